// The cake filtration and centrifuge operations on a real step database: their groups read,
// runs through the frame with the plots of the laws, invalid data and the factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/separation/BatchCentrifuge.h"
#include "operations/separation/BatchFilter.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/separation/SeparationOperations.h"
#include "support/CakeFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/DbFiles.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::CakeFilterFixture;

// Drives the filter and centrifuge operations by storing group and field rows for one operation,
// building the operation from them, stocking vessels and calling simulate, then checking contents,
// streams, times and result tables. Rows are stored before make, which already reads them, and
// vessels are stocked before simulate. The cases of one test share a database fixture, so the
// loops clear what the previous case stored. The last test works without a database on the shared
// table of operation creators and puts back the entry it found.
constexpr long kOp = 96;

// GoogleTest builds a new object of this class for each test, so every test has its own fixture
// and message capture. Passes of a loop inside one test do share them.
class BatchFilterTest : public ::testing::Test {
 protected:
  // Gives the first stream of the step whose description matches exactly, closing full stop
  // included, or nullptr if none does.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // A filter of the textbook case: 1e5 Pa over Rm 1e10 1/m, alpha 1e11 m/kg, 20 % moisture.
  void textbookFilter() {
    fixture.addOperation(kOp, 20, "Filter");
    fixture.addMeasuredFilter(kOp);
    const long group = fixture.addFilterGroup(kOp, test::kSlurryVesselId, test::kNutscheId);
    fixture.addValue(group, 100052, 1e5, "Pa");
    fixture.addValue(group, 100170, 1e10, "1/m");
    fixture.addSlurryGroup(kOp, 100.0, "Percent");
    fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    const long cake = fixture.addGroup(kOp, 200158);
    // The moisture that getMoisturePercent returns as 20. With 10 kg of solids it leaves 2.5 kg of
    // liquid in the cake, since 2.5 / (10 + 2.5) = 0.2.
    fixture.addValue(cake, 100048, 20.0, "percent");
    fixture.addValue(cake, 100049, 100.0, "percent");
    fixture.addValue(cake, 100008, 1e11, "m/kg");
    // The update reaches only rows already stored, so it must follow the adds above. It names no
    // operation and changes each 100182 row in the step file.
    fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET UOM = 'm/kg' WHERE FieldTypeID = 100182;");
  }

  CakeFilterFixture fixture;
  // Declared after the fixture, so it is built once the fixture exists and destroyed before it.
  test::MessageCapture shown;
};

// An id of 0 stands for a missing unit. simulate returns 0 for invalid data as well, so the return
// value alone does not tell the cases apart; the end of the sequence text does.
TEST_F(BatchFilterTest, ValidOnlyWithASourceAndAFilter) {
  struct Case {
    const char* name;
    long source, filter;
    bool valid;
  };
  for (const Case& c : {Case{"both", test::kSlurryVesselId, test::kNutscheId, true},
                        Case{"no filter", test::kSlurryVesselId, 0, false},
                        Case{"no source", 0, test::kNutscheId, false}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.addFilterGroup(kOp, c.source, c.filter);
    auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, 60);
    EXPECT_EQ(op->isDataValid(), c.valid);
    if (!c.valid) {
      // The slurry vessel is stocked even for the invalid cases, so an empty vessel cannot be what
      // ends the run.
      fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(1.0, 10.0));
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
  }
}

// make has read the groups once already, so the readData below is a second read. If it appended
// instead of replacing, there would be two wash charges, six size classes and six cell names.
TEST_F(BatchFilterTest, ReadsItsGroupsOnceWhateverTheReads) {
  textbookFilter();
  fixture.addCharge(kOp, test::kTestLiquidID, 2.0, "kmole", -1);
  const long sizes = fixture.addGroup(kOp, 200100);
  const double bounds[][2] = {{0.0, 10.0}, {10.0, 20.0}, {20.0, 40.0}};
  // The fractions are divided by their sum: 1 + 1 + 2 = 4 gives 0.25, 0.25 and 0.5. The incomplete
  // fourth row enters neither the sum nor the count.
  const double fractions[] = {1.0, 1.0, 2.0};
  for (long i = 0; i < 3; ++i) {
    fixture.addValue(sizes, 100238, bounds[i][0], "micron", i + 1);
    fixture.addValue(sizes, 100239, bounds[i][1], "micron", i + 1);
    fixture.addValue(sizes, 100240, fractions[i], "", i + 1);
  }
  fixture.addValue(sizes, 100238, 40.0, "micron", 4);  // no upper size, no fraction: no class
  const long cells = fixture.addGroup(kOp, 200076);
  // Type 2 yields the name CELL2 and type 3 an empty name. The empty names keep their places, so a
  // name's index still matches its row.
  const long types[] = {3, 2, 3};
  for (long row = 0; row < 3; ++row) {
    fixture.addId(cells, 100153, types[row], row + 1);
    fixture.addValue(cells, 100047, 50.0, "", row + 1);
  }
  auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, 60);
  op->readData(nullptr);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getWashCharges().getCount(), 1);
  ASSERT_NE(op->getInputs().getSlurryCharge(), nullptr);
  EXPECT_DOUBLE_EQ(op->getFiltrationPressure(), 1e5);
  EXPECT_DOUBLE_EQ(op->getInputs().getMoisturePercent(), 20.0);
  const Array<SizeDistributionElement>& classes = op->getInputs().getSizeDistribution();
  ASSERT_EQ(classes.getCount(), 3);
  EXPECT_DOUBLE_EQ(classes[0].fraction, 0.25);
  EXPECT_DOUBLE_EQ(classes[1].fraction, 0.25);
  EXPECT_DOUBLE_EQ(classes[2].fraction, 0.5);
  // The bounds are stored in micron and held in metres, so 40 micron becomes 40e-6.
  EXPECT_NEAR(classes[2].upper, 40e-6, 1e-15);
  const Array<std::string>& names = op->getInputs().getCellNames();
  ASSERT_EQ(names.getCount(), 3);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[1], "CELL2");
  EXPECT_EQ(names[2], "");
}

TEST_F(BatchFilterTest, AReadWithoutTheCakeGroupForgetsItsMoisture) {
  textbookFilter();
  auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, 60);
  ASSERT_DOUBLE_EQ(op->getInputs().getMoisturePercent(), 20.0);
  // Only the group row goes; its field rows stay in TblFieldData and must not count without their
  // group.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData WHERE GroupTypeID = 200158;");
  op->readData(nullptr);
  EXPECT_EQ(op->getInputs().getCakeRecord(), nullptr);
  // 1e35 marks a number that was not given. The 20 from the first read must not survive the
  // second.
  EXPECT_EQ(op->getInputs().getMoisturePercent(), 1e35);
}

// Nothing is filtered on a guess: the fault keeps the operation from simulating.
TEST_F(BatchFilterTest, SizeFractionsSummingToZeroAreAnErrorThatStopsTheFilter) {
  textbookFilter();
  // A single class with fraction 0 makes the sum 0, by which nothing can be normalised. The class
  // list therefore stays empty and the fault is already recorded by the read, before simulate is
  // called.
  const long sizes = fixture.addGroup(kOp, 200100);
  fixture.addValue(sizes, 100238, 0.0, "micron");
  fixture.addValue(sizes, 100239, 10.0, "micron");
  fixture.addValue(sizes, 100240, 0.0, "");
  auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, 60);
  EXPECT_TRUE(op->getInputs().getSizeDistribution().isEmpty());
  EXPECT_TRUE(op->hasInvalidatingDataFault());
  const auto faults = op->readFaultMessages();
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].first, 10000931);
  EXPECT_NE(faults[0].second.find("fractions summing to 0"), std::string::npos) << faults[0].second;
  fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
  ASSERT_EQ(op->simulate(1), 0);
  // Since simulate returns 0 here too, the empty stream list is what shows that no slurry was
  // moved.
  EXPECT_EQ(fixture.step.getStreamCount(), 0);
}

TEST_F(BatchFilterTest, AStepDatabaseThatCannotBeReadLeavesTheDataInvalid) {
  textbookFilter();
  auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, 60);
  ASSERT_TRUE(op->isDataValid());
  // Queries that name the table fail from here on. The operation was valid before, so the repeated
  // reads must raise the fault and not keep relying on what the first read found.
  fixture.runSql(fixture.stepPath(7), "ALTER TABLE TblGroupData RENAME TO TblGroupDataGone;");
  op->readCommonData();
  op->readData(nullptr);
  EXPECT_TRUE(op->hasInvalidatingDataFault());
  fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
  bool named = false;
  for (const std::string& text : shown.messages()) named = named || text.find("200013") != std::string::npos;
  EXPECT_TRUE(named);
}

// The model decides the plots: 60 writes types 3 and 4, 61 writes 3 and 5, and 63 writes none, so
// its pass ends before the curve checks.
TEST_F(BatchFilterTest, LawVariantsWriteTheirPlotsInDisplayUnits) {
  struct Case {
    long model;
    const char* plots;
  };
  for (const Case& c : {Case{60, "3,4"}, Case{61, "3,5"}, Case{63, ""}}) {
    SCOPED_TRACE(c.model);
    // The counts below span whole tables, and textbookFilter adds the operation again under the
    // same id, so both databases are cleared for each case.
    fixture.runSql(fixture.resultsPath, "DELETE FROM PlotTable; DELETE FROM CurveTable; DELETE FROM xyTable;");
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation "
                                        "WHERE OperationID = " + std::to_string(kOp) + ";");
    textbookFilter();
    auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, c.model);
    op->setModelTypeId(c.model);
    fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
    BatchEquipmentUnit* filter = fixture.vessel(test::kNutscheId);
    fixture.vessel(test::kFiltrateReceiverId);
    ASSERT_EQ(op->simulate(1), 0);
    ASSERT_TRUE(op->writeOperationDetails());
    // GROUP_CONCAT over no rows gives NULL, which IFNULL turns into the empty text expected for
    // model 63. The inner ORDER BY puts the types in the order of the expected text.
    EXPECT_EQ(fixture.resultText("SELECT IFNULL(GROUP_CONCAT(PlotTypeID), '') FROM (SELECT * FROM PlotTable "
                                 "ORDER BY PlotTypeID)"),
              c.plots);
    if (c.model == 63) continue;
    EXPECT_EQ(fixture.resultText("SELECT COUNT(*) FROM CurveTable"), "2");
    EXPECT_EQ(fixture.resultText("SELECT COUNT(*) FROM xyTable"), "22");
    EXPECT_EQ(fixture.resultText("SELECT COUNT(DISTINCT EquipmentID) || ':' || MIN(EquipmentID) FROM PlotTable"),
              "1:" + std::to_string(test::kNutscheId));
    // The last depth point in the display unit of length, the curve found by its plot.
    const std::string lengthUnit = fixture.resultText("SELECT yUOM FROM PlotTable WHERE PlotTypeID = 3");
    // Descending x puts the end of the curve first. The value is converted back to internal units
    // because the depth profile is held in them.
    const double lastDepth = std::stod(fixture.resultText(
        "SELECT yValue FROM xyTable JOIN CurveTable USING (CurveID) JOIN PlotTable USING (PlotID) "
        "WHERE PlotTypeID = 3 ORDER BY xValue DESC LIMIT 1"));
    EXPECT_NEAR(convertUserToInternalUnits(lengthUnit, lastDepth, 1.0, 1.0),
                op->getCakeDepthProfile()[op->getCakeDepthProfile().getCount() - 1], 1e-9);
    if (c.model == 60) {
      EXPECT_NEAR(op->getSlurryTransferTime(), 5100.0, 1e-6);
      // The solids stay on the filter whole, with 2.5 kg of liquid at 20 % moisture; the other
      // 1000 kg of the 1002.5 kg leaves as mother liquor.
      EXPECT_NEAR(filter->getLastContentsAtEnd()->getPhaseMass(SOLID), 10.0, 1e-9);
      EXPECT_NEAR(filter->getLastContentsAtEnd()->getPhaseMass(LIQUID1), 2.5, 1e-9);
      ASSERT_NE(stream("Mother Liquor stream from F-861 to V-863."), nullptr);
    }
  }
}

TEST_F(BatchFilterTest, ScaledSlurryIsTheStoredOne) {
  textbookFilter();
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET DoubleValue = 100, UOM = 'kg' WHERE FieldTypeID = 100004;");
  auto op = fixture.make<BatchFilter>(kOp, "Filter", 20, 63);
  // The factor must not be applied a second time in simulate: the store then holds 200 kg, and a
  // remembered factor of 2 would draw 400 kg.
  op->scale(2.0);
  // The scale-up rewrites the store; simulate reads the stored amount once.
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET DoubleValue = 200 WHERE FieldTypeID = 100004;");
  fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
  fixture.vessel(test::kNutscheId);
  fixture.vessel(test::kFiltrateReceiverId);
  ASSERT_EQ(op->simulate(1), 0);
  const Stream* slurry = stream("Slurry stream from V-1104.");
  ASSERT_NE(slurry, nullptr);
  EXPECT_NEAR(slurry->getTotalMoles() * test::kSiblingMolecularWeight, 200.0, 1e-6);
}

TEST_F(BatchFilterTest, CentrifugeRunsOnTheFeedTimeWithItsExtraTime) {
  struct Case {
    const char* name;
    double extra;
    double duration;
  };
  // The extra time is in seconds and is stored below in minutes, 600 / 60 = 10. It lengthens the
  // operation to 2000 + 600 = 2600 s, while the slurry transfer time stays 2000 s.
  for (const Case& c : {Case{"extra", 600.0, 2600.0}, Case{"no extra", 0.0, 2000.0}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.resultsPath, "DELETE FROM PlotTable;");
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.addOperation(kOp + static_cast<long>(c.extra), 10, "Spin");
    // The id differs between the cases, 696 and 96, because the Operation rows are not cleared in
    // this loop.
    const long op_id = kOp + static_cast<long>(c.extra);
    const long units = fixture.addGroup(op_id, 200008);
    fixture.addId(units, 100083, test::kCentrifugeId);
    fixture.addId(units, 100019, test::kSlurryVesselId);
    if (c.extra > 0.0) fixture.addValue(fixture.addGroup(op_id, 200002), 100116, c.extra / 60.0, "min");
    fixture.addSlurryGroup(op_id, 100.0, "Percent");
    fixture.addOutletGroup(op_id, test::kFiltrateReceiverId);
    auto op = fixture.make<BatchCentrifuge>(op_id, "Spin", 10, 16);
    ASSERT_TRUE(op->isDataValid());
    EXPECT_EQ(op->getCentrifugeUnitID(), test::kCentrifugeId);
    // The amount is a volume times the molar density, so the vessel holds 2 m3; over 2000 s that
    // is a feed of 1e-3 m3/s.
    fixture.vessel(test::kSlurryVesselId, test::componentContents(test::kTestLiquidID, LIQUID1, 2.0 * test::kSiblingDensity));
    fixture.vessel(test::kCentrifugeId);
    fixture.vessel(test::kFiltrateReceiverId);
    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_NEAR(op->getSlurryTransferTime(), 2000.0, 1e-6);
    EXPECT_NEAR(op->getEndTime() - op->getStartTime(), c.duration, 1e-6);
    ASSERT_TRUE(op->writeOperationDetails());
    EXPECT_EQ(fixture.resultText("SELECT COUNT(*) FROM PlotTable"), "0");
  }
}

TEST(SeparationOperationsTest, InstallsEachCreatorAndKeepsAnInstalledOne) {
  struct Case {
    long type;
    OperationCreator family;
  };
  for (const Case& c : {Case{10, &createOperationOf<BatchCentrifuge>}, Case{20, &createOperationOf<BatchFilter>},
                        Case{21, &createOperationOf<BatchFilterInPlace>}}) {
    SCOPED_TRACE(c.type);
    OperationCreator previous = nullptr;
    // Registration fills only an empty entry, so the entry is emptied first and its old creator
    // kept in previous.
    ASSERT_TRUE(setOperationCreator(c.type, nullptr, &previous));
    registerSeparationOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, c.family);
    // Setting a creator directly replaces the one in place, unlike registration, which must leave
    // the BatchFilter creator set next untouched.
    ASSERT_TRUE(setOperationCreator(c.type, &createOperationOf<BatchCentrifuge>));
    ASSERT_TRUE(setOperationCreator(c.type, &createOperationOf<BatchFilter>));
    registerSeparationOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, &createOperationOf<BatchFilter>);
    // The table outlives the test, so the creator found at the start goes back for the tests that
    // run later.
    setOperationCreator(c.type, previous);
  }
}

}  // namespace
}  // namespace bw
