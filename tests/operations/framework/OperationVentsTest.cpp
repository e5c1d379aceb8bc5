#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/FieldDataEquipmentFieldType.h"
#include "database/VaporEmissionDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/RunFiles.h"
#include "support/SchedulingFixture.h"

namespace bw {
namespace {

using test::FakeEmissionControlPath;
using test::FakeEmissionServices;
using test::ScheduledOperation;
using test::SchedulingFixture;

// Operation 100 vents R-101 through group 10 (model 24 "Mass Balance Closure", a leak of
// 1 m3/h of air, closure components 11488 and 11507 with a third amount row that has no
// component, composition 11488 : 2 and 11507 : 6) with the shared group 11, and names two paths for
// R-101 (groups 12, 13). Operation 101's vent group switches air emissions off. Operations
// 101 and 102 have no vent of their own; their charge groups name R-102, for which the
// operation type's defaults give model 3 and the plant a default path 9.
const char* const kVentSql = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (10, 100, 200026, 300001, 1), (11, 100, 200026, 300072, 2), (12, 100, 200117, 300001, 1),
  (13, 100, 200117, 300002, 2), (14, 101, 200026, 300001, 1), (20, 102, 200004, 300001, 1),
  (21, 101, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (10, 1, 100094, NULL, 101, NULL, NULL), (10, 1, 100107, NULL, 24, NULL, NULL),
  (10, 1, 100103, 1, NULL, 'Cubic m/h', NULL),
  (10, 1, 100041, NULL, 11488, NULL, NULL), (10, 2, 100041, NULL, 11507, NULL, NULL),
  (10, 1, 100004, 2, NULL, 'kmole', NULL), (10, 2, 100004, 3, NULL, 'kmole', NULL), (10, 3, 100004, 5, NULL, 'kmole', NULL),
  (10, 1, 100343, NULL, 11488, NULL, NULL), (10, 2, 100343, NULL, 11507, NULL, NULL),
  (10, 1, 100344, 2, NULL, NULL, NULL), (10, 2, 100344, 6, NULL, NULL, NULL), (10, 3, 100344, 4, NULL, NULL, NULL),
  (11, 1, 100298, NULL, 3, NULL, NULL),
  (11, 1, 100311, NULL, 66, NULL, NULL), (11, 2, 100311, NULL, 55, NULL, NULL), (11, 1, 100308, 0.9, NULL, NULL, NULL),
  (12, 1, 100299, NULL, 5, NULL, NULL), (12, 1, 100019, NULL, 101, NULL, NULL),
  (13, 1, 100299, NULL, 6, NULL, NULL), (13, 1, 100019, NULL, 101, NULL, NULL),
  (14, 1, 100094, NULL, 101, NULL, NULL), (14, 1, 100301, NULL, NULL, NULL, 'Yes'),
  (20, 1, 100019, NULL, 104, NULL, NULL), (21, 1, 100019, NULL, 104, NULL, NULL);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel) VALUES
  (100, 1, 4, 41, 'Vent'), (101, 1, 4, 41, 'Quiet'), (102, 1, 4, 41, 'Charge');
)sql";

const char* const kVentProjectSql = R"sql(
INSERT INTO [PREFER-VaporEmissionModel] (OperationTypeID, EquipmentFieldTypeID, SequenceNumber, AirEmissionModelID)
  VALUES (4, 100019, 1, 3);
INSERT INTO [PREFER-DefaultECP] (EquipmentID, EmissionControlPathID) VALUES (104, 9);
)sql";

class OperationVents : public ::testing::Test {
 protected:
  OperationVents() {
    fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId), kVentSql);
    fixture.runSql(fixture.projectPath(), kVentProjectSql);
    fixture.simulation.airEmission = 1;
    fixture.simulation.emissionServices = &services;
    fixture.step.activityCoefficients.add({66, 0.4});
  }
  ~OperationVents() override {
    CVaporEmissionDefaultsSet::Destroy();
    CFieldDataEquipmentFieldType::Destroy();
  }
  // Reads the operation as the step readers do.
  void read(Operation& op) {
    op.readCommonData();
    op.addDefaultAirEmissionRecords();
    op.addDefaultEmissionControlPaths();
  }
  SchedulingFixture fixture;
  FakeEmissionServices services;
};

TEST_F(OperationVents, VentGroupGivesItsRecordAndOnePathPerVentedUnit) {
  ScheduledOperation& op = fixture.addOperation(100);
  op.setOperationTypeId(4);
  read(op);

  ASSERT_EQ(op.getAirEmissions().getCount(), 1);
  const AirEmissionRecord record = op.getAirEmissions()[0];
  EXPECT_EQ(record.chosenUnitId, 101);
  EXPECT_EQ(record.airEmissionModelID, 24);
  EXPECT_NEAR(record.leakRate, 1.1354e-5, 1.1354e-8);  // ideal gas at 298.15 K, 101325 Pa
  ASSERT_EQ(record.closureIn.getCount(), 2);           // the third row has no component
  EXPECT_EQ(record.closureIn[1].component.getComponentID(), 11507);
  EXPECT_EQ(record.closureIn[1].amount, 3);
  ASSERT_EQ(record.composition.getCount(), 2);  // the third amount has no component
  EXPECT_EQ(record.composition[0].getComponent().getComponentID(), 11488);
  EXPECT_DOUBLE_EQ(record.composition[0].getMoleFraction(), 0.25);
  EXPECT_DOUBLE_EQ(record.composition[1].getMoleFraction(), 0.75);
  EXPECT_EQ(record.activityModelCode, 2);  // from the shared group, 1-based there
  ASSERT_EQ(record.activityCoefficients.getCount(), 2);
  EXPECT_EQ(record.activityCoefficients[0].value, 0.9);
  EXPECT_EQ(record.activityCoefficients[1].componentId, 55);
  EXPECT_EQ(record.activityCoefficients[1].value, 1.0);
  EXPECT_EQ(record.pendingMessageId, 0);

  ASSERT_EQ(op.getEmissionPathCount(), 1);  // the second group names the same unit
  EXPECT_EQ(static_cast<FakeEmissionControlPath*>(op.getEmissionPath(0))->pathId, 5);
  EXPECT_TRUE(op.hasVents());
  EXPECT_TRUE(op.calculatesVentEmissions());
}

TEST_F(OperationVents, WithTheOptionOffNothingIsReadAndEarlierPathsGo) {
  fixture.simulation.airEmission = 0;
  ScheduledOperation& op = fixture.addOperation(100);
  op.addEmissionPath(std::make_unique<FakeEmissionControlPath>(101));
  op.setVented(true);
  read(op);
  EXPECT_EQ(op.getAirEmissions().getCount(), 0);
  EXPECT_EQ(op.getEmissionPathCount(), 0);
  EXPECT_FALSE(op.hasVents());
}

TEST_F(OperationVents, AVentThatSkipsEmissionsBuildsNothingButTheDefaultRecords) {
  ScheduledOperation& op = fixture.addOperation(101);
  op.setOperationTypeId(4);
  fixture.take(op, 104);
  read(op);
  EXPECT_TRUE(op.skipsAirEmissions());
  ASSERT_EQ(op.getAirEmissions().getCount(), 1);  // a default record, no record of the vent
  EXPECT_EQ(op.getAirEmissions()[0].chosenUnitId, 104);
  EXPECT_EQ(op.getEmissionPathCount(), 0);  // and no default path
}

TEST_F(OperationVents, WithoutVentsTheDefaultsGiveARecordWithItsMessageAndThePlantsPath) {
  ScheduledOperation& op = fixture.addOperation(102);
  op.setOperationTypeId(4);
  fixture.take(op, 104);
  read(op);
  ASSERT_EQ(op.getAirEmissions().getCount(), 1);
  const AirEmissionRecord record = op.getAirEmissions()[0];
  EXPECT_EQ(record.chosenUnitId, 104);
  EXPECT_EQ(record.airEmissionModelID, 3);
  EXPECT_EQ(record.pendingMessageId, 10000567);
  EXPECT_NE(record.pendingMessageText.find("Model 3"), std::string::npos);
  ASSERT_EQ(op.getEmissionPathCount(), 1);
  EXPECT_EQ(static_cast<FakeEmissionControlPath*>(op.getEmissionPath(0))->pathId, 9);
  EXPECT_TRUE(op.hasVents());
}

// The operation holds R-102 (vented, default path 9) and V-120. Reading the path's devices
// adds twelve units to the operation's list, which moves the list's storage while paths are
// still being added for the units it held.
TEST_F(OperationVents, DefaultPathsAreAddedForTheUnitsHeldBeforeAnyDeviceIsLookedUp) {
  test::DeviceLookupEmissionServices lookingUp;
  std::string rows;
  for (long id = 2001; id <= 2012; ++id) {
    const std::string text = std::to_string(id);
    rows += (rows.empty() ? "(" : ", (") + text + ", 1, 1, 'D-" + text + "', 0)";
    lookingUp.deviceIds.push_back(id);
  }
  fixture.runSql(fixture.equipmentPath(),
                 "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES " +
                     rows + ";");
  fixture.simulation.emissionServices = &lookingUp;
  ScheduledOperation& op = fixture.addOperation(102);
  op.setOperationTypeId(4);
  op.readCommonData();  // R-102 from the charge group
  op.addDefaultAirEmissionRecords();
  fixture.take(op, 120);
  op.addDefaultEmissionControlPaths();

  ASSERT_EQ(op.getEmissionPathCount(), 1);
  EXPECT_EQ(op.getEmissionPath(0)->getEquipmentId(), 104);
  EXPECT_EQ(static_cast<FakeEmissionControlPath*>(op.getEmissionPath(0))->pathId, 9);
  EXPECT_EQ(op.getEquipmentUnitCount(), 14);  // the two units and the twelve devices
  EXPECT_TRUE(op.hasVents());
}

TEST_F(OperationVents, WithoutEmissionServicesRecordsAreReadAndTheLogSaysNoPathWasBuilt) {
  fixture.simulation.emissionServices = nullptr;
  Utf16TextStream* log = openRunFileInMemory(RunFile::LOG);
  ScheduledOperation& op = fixture.addOperation(100);
  op.setDisplayName("Vent", 1, 3);
  read(op);
  EXPECT_EQ(op.getAirEmissions().getCount(), 1);
  EXPECT_EQ(op.getEmissionPathCount(), 0);
  EXPECT_FALSE(op.hasVents());
  EXPECT_FALSE(log->memoryBytes().empty());
  closeRunFile(RunFile::LOG);
}

TEST_F(OperationVents, ScalingAndReplacingRecords) {
  ScheduledOperation& op = fixture.addOperation(100);
  read(op);
  op.scaleAirEmissionAmounts(2);
  EXPECT_EQ(op.getAirEmissions()[0].closureIn[0].amount, 4);
  EXPECT_EQ(op.getAirEmissions()[0].closureOut.getCount(), 0);
  AirEmissionRecord replaced;
  replaced.airEmissionModelID = 7;
  op.setAirEmissionRecord(replaced, 0);
  EXPECT_EQ(op.getAirEmissions()[0].airEmissionModelID, 7);
}

// Operation 110 lists R-101 (its own unit), V-120 (a unit another operation names) and
// V-901 (storage nobody else names, from 10 min for 1 h) as auxiliary equipment and needs
// an operator; operation 112 lists V-901 as well.
const char* const kAuxiliarySql = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (30, 110, 200089, 300001, 1), (31, 111, 200004, 300001, 1), (32, 112, 200089, 300001, 1),
  (33, 110, 200070, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (30, 1, 100094, NULL, 101, NULL, NULL), (30, 2, 100094, NULL, 120, NULL, NULL), (30, 3, 100094, NULL, 901, NULL, NULL),
  (30, 3, 100006, 10, NULL, 'min', NULL), (30, 3, 100014, 1, NULL, 'h', NULL),
  (31, 1, 100019, NULL, 120, NULL, NULL), (32, 1, 100094, NULL, 901, NULL, NULL),
  (33, 1, 100157, NULL, 1, NULL, NULL), (33, 1, 100045, 2, NULL, NULL, NULL);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (7, 110, 'Operation', 0, 'Charge', 'solvent');
)sql";

class OperationAuxiliary : public ::testing::Test {
 protected:
  OperationAuxiliary() { fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId), kAuxiliarySql); }
  SchedulingFixture fixture;
};

TEST_F(OperationAuxiliary, OwnUnitsAreReportedOthersBecomeUnitsOrStorageIntervals) {
  ScheduledOperation& op = fixture.addOperation(110);
  fixture.take(op, 101);
  op.readAuxiliaryEquipment();

  ASSERT_EQ(op.getMessageIds().getCount(), 1);
  EXPECT_EQ(op.getMessageIds()[0], 10000571);
  EXPECT_NE(op.getMessageTexts()[0].find("R-101"), std::string::npos);
  ASSERT_EQ(op.getAuxiliaryUnits().getCount(), 1);
  EXPECT_EQ(op.getAuxiliaryUnits()[0]->getId(), 120);
  ASSERT_EQ(op.getStorageUsageRecords().getCount(), 1);
  EquipmentUsageRecord* storage = op.getStorageUsageRecords()[0];
  EXPECT_EQ(storage->getEquipmentId(), 901);
  EquipmentUsageEntry entry;
  ASSERT_TRUE(storage->findEntry(&op, entry));
  EXPECT_EQ(entry.startOffset, 600);
  EXPECT_EQ(entry.endOffset, 4200);
  EXPECT_EQ(fixture.facility.ownedUsageRecords.size(), 1U);
  EXPECT_EQ(fixture.step.usageRecords.size(), 1U);

  ScheduledOperation& second = fixture.addOperation(112);
  second.readAuxiliaryEquipment();
  ASSERT_EQ(second.getStorageUsageRecords().getCount(), 1);
  EXPECT_EQ(second.getStorageUsageRecords()[0], storage);  // one record per storage item
  EXPECT_EQ(fixture.facility.ownedUsageRecords.size(), 1U);
  EXPECT_EQ(storage->getEntryCount(), 2);

  op.readAuxiliaryEquipment();  // reading again replaces the operation's entries
  EXPECT_EQ(storage->getEntryCount(), 2);
}

TEST_F(OperationAuxiliary, IdsThatNameNoUnitAreNeitherUnitsNorStorage) {
  // -1 asked the queries for any unit (R-101, the first); 9999 became storage of nothing.
  fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                 "UPDATE TblFieldData SET LongValue = -1 WHERE GroupID = 30 AND SubGroupIndex = 2 AND FieldTypeID = "
                 "100094; UPDATE TblFieldData SET LongValue = 9999 WHERE GroupID = 30 AND SubGroupIndex = 3 AND "
                 "FieldTypeID = 100094;");
  ScheduledOperation& op = fixture.addOperation(110);
  fixture.take(op, 101);
  op.readAuxiliaryEquipment();
  EXPECT_TRUE(op.getAuxiliaryUnits().isEmpty());
  EXPECT_TRUE(op.getStorageUsageRecords().isEmpty());
  EXPECT_EQ(op.getEquipmentUnitCount(), 1);  // its own R-101 only
  EXPECT_TRUE(fixture.facility.ownedUsageRecords.empty());
}

TEST_F(OperationAuxiliary, ResetKeepsTheParametersAndTakesTheTextRecipeName) {
  ScheduledOperation& op = fixture.addOperation(110);
  op.readCommonData();
  fixture.take(op, 101);
  op.readAuxiliaryEquipment();
  AirEmissionRecord vent;
  op.addAirEmission(vent);
  op.addEmissionPath(std::make_unique<FakeEmissionControlPath>(101));
  op.addLaborUsage({1, 0, 1});
  ASSERT_EQ(op.getLaborRequirements().getCount(), 1);

  op.resetResults();
  EXPECT_EQ(op.getName(), "Charge solvent");
  EXPECT_TRUE(op.getLaborUsages().isEmpty());
  EXPECT_TRUE(op.getMessageIds().isEmpty());
  EXPECT_TRUE(op.getAuxiliaryUnits().isEmpty());
  EXPECT_EQ(op.getLaborRequirements().getCount(), 1);
  EXPECT_EQ(op.getAirEmissions().getCount(), 1);
  EXPECT_EQ(op.getEmissionPathCount(), 1);
  EquipmentUsageEntry entry;
  EXPECT_FALSE(op.getStorageUsageRecords()[0]->findEntry(&op, entry));  // the plant forgets its uses
}

}  // namespace
}  // namespace bw
