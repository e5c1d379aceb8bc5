// The dry operation: its groups read from a real step database, its run through the frame
// (which checks the balance of every unit), its invalid data and its specific values.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchDry.h"
#include "support/DryerFixture.h"
#include "support/InvalidDataLine.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::DryerFixture;

// Drives one dry operation from rows in a step database to its results. A test writes group and
// field rows, may give FD-301 and V-801 their contents, and then calls the fixture's make, which
// already reads the rows once; so rows and deletions must come before make, or be followed by
// another readData. After simulate, the results are spread over the operation, the streams and
// utilities of the step, and the last contents of the units. The last test skips the database rows
// and goes through the engine's table of operation classes.
constexpr long kOp = 98;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchDryTest : public ::testing::Test {
 protected:
  // The operation is registered before a test adds groups, since addGroup refers to it by kOp;
  // type 18 is also the key of the engine's class table and of the field record.
  BatchDryTest() { fixture.addOperation(kOp, 18, "Dry"); }

  // Group 200041: FD-301 (none for 0) at 350 K and 1 atm for 2 h, 95 % recovered.
  long dryerGroup(long dryer = test::kDryerId) {
    const long group = fixture.addGroup(kOp, 200041);
    // With 0 the group itself is still written and only its equipment field is left out, which is
    // a different case from having no dryer group at all.
    if (dryer != 0) fixture.addId(group, 100094, dryer);
    fixture.addValue(group, 100065, 350.0, "K");
    fixture.addValue(group, 100051, 101325.0, "Pa");
    // Fields are stored in the unit given here and read back converted: 2 h becomes a drying time
    // of 7200 s, while 95 percent stays 95.
    fixture.addValue(group, 100068, 2.0, "h");
    fixture.addValue(group, 100047, 95.0, "percent");
    return group;
  }
  // The receiver V-801, the moisture record, CD-701 at 283.15 K and the two utilities.
  void otherGroups(long condenser = test::kCondenserId) {
    const long transfer = fixture.addGroup(kOp, 200009);
    fixture.addId(transfer, 100069, test::kReceiverId);
    // This text comes back as the user label of the condensate stream, and the 5 of field 100092
    // as its category.
    fixture.addText(transfer, 100033, "Condensate");
    fixture.addText(transfer, 100091, "CN-1");
    fixture.addId(transfer, 100092, 5);
    const long moisture = fixture.addGroup(kOp, 200158);
    fixture.addValue(moisture, 100048, 5.0, "percent");
    fixture.addText(moisture, 100231, "Dry");
    const long group = fixture.addGroup(kOp, 200031);
    fixture.addId(group, 100012, condenser);
    fixture.addValue(group, 100046, 283.15, "K");
    // Field 100051 is also written in the dryer group, there with 101325 Pa. The different value
    // shows which of the two groups a reader took it from.
    fixture.addValue(group, 100051, 90000.0, "Pa");
    // Both utility groups have type 200011 and differ only by group index: 300041 gives the
    // heating utility and 300015 the condenser utility.
    fixture.addId(fixture.addGroup(kOp, 200011, 300041), 100090, test::kSteamID);
    fixture.addId(fixture.addGroup(kOp, 200011, 300015), 100090, test::kBrineID);
  }
  const Stream* stream(const std::string& description) const {
    // The match is on the full description and the first hit wins. The result is null when the run
    // made no such stream, so tests check it before use.
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }

  DryerFixture fixture;
};

// A field the record of operation fields does not list fails the test that reads it, through
// readData alone as through the run's read of the operation's parameters.
TEST_F(BatchDryTest, AFieldTheRecordDoesNotListFailsATestThatCallsReadDataAlone) {
  // The groups are complete, so the missing row in the field record is the only cause of the
  // failure expected below.
  dryerGroup();
  otherGroups();
  fixture.runSql(fixture.stepPath(DryerFixture::kStepId),
                 "DELETE FROM OperationField WHERE OperationTypeID = 18 AND GroupTypeID = 200041 AND "
                 "FieldTypeID = 100065");
  // The read happens inside make, so make is the statement under test. The macro passes only if
  // exactly one non-fatal failure is raised and its text contains the given words; the operation
  // built on the way is dropped at once.
  EXPECT_NONFATAL_FAILURE(fixture.make<BatchDry>(kOp, "Dry", 18), "read field 100065 of group");
}

TEST_F(BatchDryTest, ReadsEveryGroupAndDriesTheCakeThroughTheFrame) {
  dryerGroup();
  otherGroups();
  BatchEquipmentUnit* dryer = fixture.vessel(test::kDryerId, DryerFixture::wetCake(40.0, 10.0, 330.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  std::unique_ptr<BatchDry> op = fixture.make<BatchDry>(kOp, "Dry", 18);
  op->readData(nullptr);  // twice: nothing doubles
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getDryerUnit(), dryer);
  // The second read must leave one set of records, so the values from here on hold after two
  // passes over the same rows.
  EXPECT_EQ(op->getCondenserUnit()->getTag(), "CD-701");
  // The two specific values are the condenser group's temperature and pressure, not the dryer's
  // 350 K and 101325 Pa.
  EXPECT_DOUBLE_EQ(op->getSpecificValue1(), 283.15);
  EXPECT_DOUBLE_EQ(op->getSpecificValue2(), 90000.0);
  EXPECT_DOUBLE_EQ(op->getDryingTime(), 7200.0);
  // None of the fields written gives a rate, only a time, and the rate then reads as 0.
  EXPECT_DOUBLE_EQ(op->getDryingRate(), 0.0);
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  EXPECT_EQ(op->getHeatingUtility()->getName(), "Steam");
  ASSERT_NE(op->getCondenserUtility(), nullptr);
  EXPECT_EQ(op->getCondenserUtility()->getName(), "Brine");
  ASSERT_NE(op->getMoistureSpec(), nullptr);
  EXPECT_EQ(op->getMoistureSpec()->getText100231(), "Dry");

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 7200.0, 1e-9);
  // Descriptions are built from the unit tags, so finding this one also proves the source and the
  // destination.
  const Stream* condensate = stream("Condensed liquid stream from FD-301 to V-801.");
  ASSERT_NE(condensate, nullptr);
  EXPECT_EQ(condensate->getUserLabel(), "Condensate");
  EXPECT_EQ(condensate->getStreamCategoryID(), 5);
  // The condensate leaves at the condenser's temperature, not at the drying temperature of 350 K.
  EXPECT_NEAR(condensate->getTemperature(), 283.15, 1e-9);
  EXPECT_NE(stream("Product loss stream from FD-301."), nullptr);
  // 5 % of the cake's liquid-bearing mass is water.
  const Contents* dried = dryer->getLastContentsAtEnd();
  // Moles in the liquid phase times molecular weight give the water's mass. The share is on the
  // wet basis, as the non-vapor mass includes the water: 5 kg of water with 95 kg of solid gives
  // 0.05, where a dry basis would give 5 / 95 = 0.0526.
  const double water = dried->getComponentMolesInPhase(LIQUID1, PureComponent(test::kWaterID)) *
                       test::kWaterMolecularWeight;
  EXPECT_NEAR(water / dried->getNonVaporMass(), 0.05, 1e-9);
  EXPECT_GT(receiver->getLastContentsAtEnd()->getMass(), 9.0);
  // Steam heats, brine condenses.
  bool steam = false, brine = false;
  // The flags are or-ed, so a later utility with another name cannot clear a match already found.
  for (const auto& utility : fixture.step.utilities) {
    steam = steam || utility->getName() == "Steam";
    brine = brine || utility->getName() == "Brine";
  }
  EXPECT_TRUE(steam);
  EXPECT_TRUE(brine);
}

TEST_F(BatchDryTest, WithoutADryerTheDataAreInvalid) {
  // 0 writes a dryer group without its equipment field; -1 writes no group.
  for (long dryer : {0L, -1L}) {
    SCOPED_TRACE(dryer);
    // Both passes share one step database, so the rows of the first must go before the second;
    // otherwise the -1 case would still find a group.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    if (dryer == 0) dryerGroup(0);
    std::unique_ptr<BatchDry> op = fixture.make<BatchDry>(kOp, "Dry", 18);
    EXPECT_FALSE(op->isDataValid());
    EXPECT_EQ(op->getDryerUnit(), nullptr);
    // Invalid data are no error of the run: simulate still returns 0, and the refusal shows in the
    // sequence text and in the absence of streams.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

// A condenser group without equipment: no condenser and no condenser utility, yet the
// emission models still read its temperature and pressure.
TEST_F(BatchDryTest, ACondenserGroupWithoutEquipmentStillGivesItsValues) {
  dryerGroup();
  // This number is stored as the equipment ID and reads as no equipment. The brine group is still
  // written, so the missing condenser alone must suppress the utility.
  otherGroups(-999999999);
  fixture.vessel(test::kDryerId, DryerFixture::wetCake(40.0, 10.0, 330.0));
  fixture.vessel(test::kReceiverId);
  std::unique_ptr<BatchDry> op = fixture.make<BatchDry>(kOp, "Dry", 18);
  EXPECT_EQ(op->getCondenserUnit(), nullptr);
  EXPECT_EQ(op->getCondenserUtility(), nullptr);
  EXPECT_DOUBLE_EQ(op->getSpecificValue1(), 283.15);
  EXPECT_DOUBLE_EQ(op->getSpecificValue2(), 90000.0);
  ASSERT_EQ(op->simulate(1), 0);
  // With nothing to condense it, the vapor goes to V-801 as it is, and the condensate stream of
  // the normal run must not appear.
  EXPECT_NE(stream("Vapor stream from FD-301 to V-801."), nullptr);
  EXPECT_EQ(stream("Condensed liquid stream from FD-301 to V-801."), nullptr);
  for (const auto& utility : fixture.step.utilities) EXPECT_NE(utility->getName(), "Brine");
}

TEST_F(BatchDryTest, ReadingAgainReplacesTheRecordsAndScalingChangesNothing) {
  dryerGroup();
  otherGroups();
  std::unique_ptr<BatchDry> op = fixture.make<BatchDry>(kOp, "Dry", 18);
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  // The factor of 2 must leave time, temperature, recovery and moisture as read, since none of
  // them is an amount.
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getDryingTime(), 7200.0);
  EXPECT_DOUBLE_EQ(op->getDryingTemperature(), 350.0);
  EXPECT_DOUBLE_EQ(op->getProductRecovery(), 95.0);
  EXPECT_DOUBLE_EQ(op->getMoistureSpec()->getMoisturePercent(), 5.0);

  // Selects the transfer group and, of the two utility groups, only the heating one with index
  // 300041.
  const std::string dropped = "SELECT GroupID FROM TblGroupData WHERE GroupTypeID = 200009 OR "
                              "(GroupTypeID = 200011 AND GroupIndex = 300041)";
  // The fields go first because the subquery looks up the groups; with the groups deleted first it
  // would find none and their fields would stay behind.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID IN (" + dropped +
                                          "); DELETE FROM TblGroupData WHERE GroupID IN (" + dropped + ");");
  // Reading again must clear records whose rows are gone, not merely overwrite those still
  // present. The brine group was not dropped, so its utility is still there.
  op->readData(nullptr);
  EXPECT_EQ(op->getHeatingUtility(), nullptr);
  EXPECT_EQ(op->getTransferSpec(), nullptr);
  ASSERT_NE(op->getCondenserUtility(), nullptr);
}

TEST_F(BatchDryTest, ADryerWithoutHistoryHasNothingToDry) {
  dryerGroup();
  std::unique_ptr<BatchDry> op = fixture.make<BatchDry>(kOp, "Dry", 18);
  // The dryer group alone makes the data valid; the receiver, moisture, condenser and utility
  // groups are optional.
  ASSERT_TRUE(op->isDataValid());
  // No contents were given to FD-301, so the run ends normally with a message instead of an error
  // code.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(has(op->getMessageIDs(), 10000002));
}

TEST_F(BatchDryTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(18);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  // The created operation has not read any data yet, which is why its dryer unit is still null
  // below.
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchDry*>(op.get()), nullptr);
  EXPECT_EQ(dynamic_cast<BaseOPBatchDry*>(op.get())->getDryerUnit(), nullptr);
}

}  // namespace
}  // namespace bw
