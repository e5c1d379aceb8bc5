// Batch sizes of the fixture step from what its units held, closing a batch, and the longest
// occupancy of a batch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "properties/ReactionDataSetText.h"
#include "support/BatchUnitFixture.h"
#include "support/HostDoubles.h"
#include "support/StepBatchFixture.h"

namespace bw {
namespace {

using test::ScriptedUnit;
using test::StepBatchFixture;

const char* const kNoUnits =
    "There are no equipment units in this step!  The potential batch size of this Step cannot be calculated.";
const char* const kCannotCalculate =
    "The potential batch size for this step cannot be calculated.\n  Possible causes are:\n\t(1) There are no batch "
    "equipment units in this Step.\n\t(2) The size utilized for all batch equipment units is 0.0";

// The fixture step at BatchSize 10 kmol, with PotentialBatchSize 7 and MinimumBatchSize 3
// kept from an earlier run (its ScaleFactor is 2.5).
struct SizedStep {
  explicit SizedStep(const std::string& batchSize = "10")
      : fixture("UPDATE Step SET BatchSize = " + batchSize + ", PotentialBatchSize = 7, MinimumBatchSize = 3;") {
    fixture.build();
    step().setSimulation(&simulation);
    simulation.firstStep = &step();
    // Type 5 checks the minimum batch size: the heating's uses count for the smallest volume.
    fixture.heat->setOperationTypeId(5);
  }
  Step& step() { return *fixture.step; }

  // The unit read and reset for the run; the step uses it. The charge fills it to `first`
  // m3, the heating then takes it from there to `largest`.
  BatchEquipmentUnit* filled(long id, double first, double largest) {
    units.push_back(test::BatchUnitFixture::readUnit(id));
    BatchEquipmentUnit* unit = units.back().get();
    unit->resetForRun(&simulation);
    // Each holding carries its own id, as the run gives them.
    Contents start = test::BatchUnitFixture::liquid(first, 10);
    Contents full = test::BatchUnitFixture::liquid(largest, 20);
    start.setContentsID();
    full.setContentsID();
    test::addUse(*unit, fixture.charge, 1, 0, 10, &start);
    test::addUse(*unit, fixture.heat, 1, 10, 20, &full);
    step().addEquipmentUnit(unit);
    return unit;
  }
  ScriptedUnit* scripted(long id, double largest, IOperation* by, const std::string& type = "Batch") {
    scriptedUnits.push_back(ScriptedUnit::read(id));
    ScriptedUnit* unit = scriptedUnits.back().get();
    unit->largest = largest;
    unit->largestBy = by;
    unit->unitType = type;
    step().addEquipmentUnit(unit);
    return unit;
  }

  StepBatchFixture fixture;
  test::FakeSimulation simulation;
  std::vector<std::unique_ptr<BatchEquipmentUnit>> units;
  std::vector<std::unique_ptr<ScriptedUnit>> scriptedUnits;
};

TEST(StepBatchSizesTest, UnitsHistoriesGiveThePotentialAndMinimumBatchSizes) {
  // 2 m3 x 0.8, stirred from 0.2 m3; COL-402: a column of 2.5 m3 (fill factor 0.8),
  // whose contents count its packing and are measured against its whole volume.
  struct Case {
    const char* what;
    std::vector<long> units;
    double smallest;  // m3 the heating starts from
    double potential, scaleFactor, minimum;
    const char* potentialUnit;
    const char* minimumUnit;
    double maxSizeUtilized;
    const char* fullestUnit;
  };
  const Case cases[] = {
      {"vessel", {101}, 0.5, 16, 1.6, 4, "R-101", "R-101", 1.0 / 1.6, "R-101"},
      {"column: its whole volume", {402}, 0.5, 25, 2.5, 3, "COL-402", "", 0.4, "COL-402"},
      {"smallest limit and largest minimum win", {402, 101}, 0.5, 16, 1.6, 4, "R-101", "R-101", 1.0 / 1.6, "R-101"},
      {"minimum above the potential is capped", {101}, 0.1, 16, 1.6, 16, "R-101", "R-101", 1.0 / 1.6, "R-101"},
  };
  for (const Case& c : cases) {
    SizedStep s;
    test::MessageCapture messages;
    for (long id : c.units) s.filled(id, c.smallest, 1.0);
    s.step().calculatePotentialBatchSize();
    EXPECT_NEAR(s.step().getPotentialBatchSize(), c.potential, 1e-9) << c.what;
    EXPECT_NEAR(s.step().getScaleFactor(), c.scaleFactor, 1e-12) << c.what;
    EXPECT_NEAR(s.step().getMinimumBatchSize(), c.minimum, 1e-9) << c.what;
    EXPECT_EQ(s.step().getPotBatchSizeLimitingEquipmentName(), c.potentialUnit) << c.what;
    EXPECT_EQ(s.step().getMinBatchSizeLimitingEquipmentName(), c.minimumUnit) << c.what;
    EXPECT_NEAR(s.step().getMaxSizeUtilized(), c.maxSizeUtilized, 1e-12) << c.what;
    EXPECT_EQ(s.step().getMaxSizeLimitingEquipmentName(), c.fullestUnit) << c.what;
    EXPECT_EQ(s.step().getMaxSizeUtilizedOperationName(), s.fixture.heat->getName()) << c.what;
    EXPECT_TRUE(messages.messages().empty()) << c.what;
  }
}

TEST(StepBatchSizesTest, EachUnitKeepsItsVolumesPerBatchSize) {
  SizedStep s;
  BatchEquipmentUnit* vessel = s.filled(101, 0.5, 1.0);
  s.step().calculatePotentialBatchSize();
  EXPECT_NEAR(vessel->getVolumePerBatchSize(), 0.1, 1e-12);
  EXPECT_NEAR(vessel->getMinimumVolumePerBatchSize(), 0.05, 1e-12);
  EXPECT_NEAR(vessel->getVolumeForBatchSize(7, 16), 1.6, 1e-9) << "the potential batch size just fills it";
}

TEST(StepBatchSizesTest, ContinuousStorageLimitsThePotentialButNeverTheSizeUtilized) {
  SizedStep s;
  s.filled(101, 0.5, 1.0);  // 16 kmol, 62.5 % used
  // 5 m3 with a fill factor of 1, full at BatchSize 10: 10 kmol, and 100 % used.
  ScriptedUnit* storage = s.scripted(603, 5, s.fixture.transfer, "ContinuousStorage");
  storage->addNumeric("Maximum Fill Factor (0 - 1)", 1.0);
  s.step().calculatePotentialBatchSize();
  EXPECT_NEAR(s.step().getPotentialBatchSize(), 10, 1e-9);
  EXPECT_EQ(s.step().getPotBatchSizeLimitingEquipmentName(), "BT-603");
  EXPECT_NEAR(s.step().getMaxSizeUtilized(), 0.625, 1e-12);
  EXPECT_EQ(s.step().getMaxSizeLimitingEquipmentName(), "R-101");
}

TEST(StepBatchSizesTest, TiesNameTheEarlierUnit) {
  SizedStep s;
  // R-201 (2 m3) holding 1 m3 and R-202 (4 m3) holding 2 m3 allow the same batch size.
  s.scripted(201, 1, s.fixture.charge);
  s.scripted(202, 2, s.fixture.heat);
  s.step().calculatePotentialBatchSize();
  EXPECT_EQ(s.step().getPotBatchSizeLimitingEquipmentName(), "R-201");
  EXPECT_EQ(s.step().getMaxSizeLimitingEquipmentName(), "R-201");
  EXPECT_EQ(s.step().getMaxSizeUtilizedOperationName(), s.fixture.charge->getName());
}

TEST(StepBatchSizesTest, ProblemsShowTheirTextAndKeepThePreviousValues) {
  {
    SizedStep s;
    test::MessageCapture messages;
    s.step().calculatePotentialBatchSize();
    ASSERT_EQ(messages.messages(), std::vector<std::string>{kNoUnits});
    EXPECT_DOUBLE_EQ(s.step().getPotentialBatchSize(), 7);
    EXPECT_DOUBLE_EQ(s.step().getScaleFactor(), 2.5);
  }
  {
    // Only an inventory location and a continuous unit, although both held material.
    SizedStep s;
    test::MessageCapture messages;
    s.scripted(501, 1, s.fixture.charge);
    s.scripted(601, 1, s.fixture.charge, "Continuous");
    s.step().calculatePotentialBatchSize();
    ASSERT_EQ(messages.messages(), std::vector<std::string>{kCannotCalculate});
    EXPECT_DOUBLE_EQ(s.step().getPotentialBatchSize(), 7);
    EXPECT_DOUBLE_EQ(s.step().getMinimumBatchSize(), 3);
    EXPECT_DOUBLE_EQ(s.step().getScaleFactor(), 2.5);
    EXPECT_DOUBLE_EQ(s.step().getMaxSizeUtilized(), 0);
    EXPECT_EQ(s.step().getMinBatchSizeLimitingEquipmentName(), "");
  }
}

TEST(StepBatchSizesTest, ABatchSizeOfZeroGivesZeroLimitsAndScaleFactorOneSilently) {
  SizedStep s("0");
  test::MessageCapture messages;
  s.filled(101, 0.5, 1.0);
  s.step().calculatePotentialBatchSize();
  EXPECT_EQ(s.step().getPotentialBatchSize(), 0);
  EXPECT_EQ(s.step().getMinimumBatchSize(), 0);
  EXPECT_EQ(s.step().getScaleFactor(), 1.0);
  EXPECT_TRUE(messages.messages().empty());
}

// A batch above the potential batch size by the vessels' 0.1 % names the unit that limits it,
// once, as a warning of the step.
TEST(StepBatchSizesTest, ABatchAboveItsPotentialBatchSizeNamesTheUnitThatLimitsIt) {
  struct Case {
    double largest;  // m3 R-101 (1.6 m3 usable) held at BatchSize 10
    bool warned;
  };
  for (const Case& c : {Case{2.0, true}, Case{1.602, true}, Case{1.601, false}, Case{1.0, false}}) {
    SCOPED_TRACE(c.largest);
    SizedStep s;
    test::MessageCapture messages;
    s.filled(101, 0.5, c.largest);
    s.step().calculatePotentialBatchSize();
    EXPECT_EQ(s.step().getWarningCount(), c.warned ? 1 : 0);
    ASSERT_EQ(messages.messages().size(), c.warned ? 1u : 0u);
    if (!c.warned) continue;
    const std::string& text = messages.messages().front();
    EXPECT_NE(text.find("more than its potential batch size of " + formatGeneral(16.0 / c.largest) + " kmol"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("a batch of 10 kmol"), std::string::npos) << text;
    EXPECT_NE(text.find("R-101 limits it"), std::string::npos) << text;
  }
}

TEST(StepBatchSizesTest, UnitsThatHeldNothingSetNoLimit) {
  SizedStep s;
  ScriptedUnit* empty = s.scripted(201, 0, nullptr);
  EXPECT_EQ(s.step().getUnitPotentialBatchSize(empty, nullptr), 1e35);
  EXPECT_EQ(s.step().getUnitMinimumBatchSize(empty), 1e35);
  empty->smallest = 0;
  EXPECT_EQ(s.step().getUnitMinimumBatchSize(empty), 0);
  empty->smallest = 0.5;  // no minimum stirred volume
  EXPECT_EQ(s.step().getUnitMinimumBatchSize(empty), 0);
}

// The step's chart run for batch 1: UP1 0..2100 s, UP2 (5 min after UP1) 2400..5100 s.
struct RunStep : SizedStep {
  RunStep() { EXPECT_EQ(step().chart().run(1), 0); }
};

TEST(StepEndBatchTest, ClosingABatchTwiceRecordsTwoTimesAndOneBatch) {
  RunStep s;
  Utf16TextStream* dbg = openRunFileInMemory(RunFile::DBG);
  s.step().endBatch(1);
  s.step().countSimulatedBatch();
  s.step().endBatch(1);
  s.step().countSimulatedBatch();
  const std::string text = utf16leToUtf8(dbg->memoryBytes().substr(2));
  closeRunFile(RunFile::DBG);

  EXPECT_DOUBLE_EQ(s.step().getLastBatchStartTime(), 0);
  EXPECT_DOUBLE_EQ(s.step().getLastBatchEndTime(), 5100);
  const Array<double> times = s.step().getBatchTimes();
  ASSERT_EQ(times.getCount(), 3);  // the row's AverageBatchTime 3600 first
  EXPECT_DOUBLE_EQ(times[1], 5100);
  EXPECT_DOUBLE_EQ(times[2], 5100);
  EXPECT_EQ(s.step().getBatchEndTimes().getCount(), 2);
  ASSERT_EQ(s.step().getSimulatedBatches().getCount(), 1);
  EXPECT_EQ(s.step().getSimulatedBatches()[0], 1);
  EXPECT_EQ(s.step().getSimulatedBatchCount(), 2);
  EXPECT_EQ(text, "\t...Done simulating Step Coupling\r\n\t...Done simulating Step Coupling\r\n");
}

TEST(StepEndBatchTest, TheFirstBatchFixesTheBottleneckAndTheReactionText) {
  RunStep s;
  ScriptedUnit* vessel = s.scripted(101, 0, nullptr);
  vessel->stepOccupancy = {{1, 1800}, {2, 4000}};
  s.step().endBatch(1);
  EXPECT_DOUBLE_EQ(s.step().getFirstBatchStartTime(), 0);
  EXPECT_DOUBLE_EQ(s.step().getAverageCycleTime(), 1800);
  EXPECT_EQ(s.step().getCycleTimeLimitingUnit(), vessel);
  EXPECT_EQ(s.step().getReactionText(), getReactionDataSetText(2) + getReactionDataSetText(1));
  EXPECT_NE(s.step().getReactionText().find("Dimerisation"), std::string::npos);

  // Later batches leave it alone, even when another unit is held longer.
  s.scripted(201, 0, nullptr)->stepOccupancy = {{1, 9000}};
  s.step().countSimulatedBatch();
  s.step().endBatch(1);
  EXPECT_EQ(s.step().getCycleTimeLimitingUnit(), vessel);
}

TEST(StepEndBatchTest, TheResimulationPassEndsAtTheOperationsOfTheBatchItself) {
  RunStep s;
  // The drying ran for batch 2 handed over from another batch: its end does not count.
  s.fixture.dry->setElementBatchNumber(2);
  s.simulation.resimulating = true;
  s.step().endBatch(1);
  EXPECT_DOUBLE_EQ(s.step().getLastBatchEndTime(), 2400 + 900);
  s.simulation.resimulating = false;
  s.step().endBatch(1);
  EXPECT_DOUBLE_EQ(s.step().getLastBatchEndTime(), 5100);
}

TEST(StepLongestOccupancyTest, BufferTanksAndSharedUnitsGiveWay) {
  struct Case {
    const char* what;
    std::vector<std::pair<long, double>> units;  // id, occupancy of batch 1
    std::vector<long> shared;
    double expected;
  };
  // 101 R-101, 201 R-201, 401 COL-401, 603 BT-603 (a buffer tank).
  const Case cases[] = {
      {"no unit", {}, {}, 0},
      {"the longest", {{101, 100}, {201, 300}, {401, 200}}, {}, 300},
      {"buffer tanks never count", {{101, 100}, {603, 900}}, {}, 100},
      {"a shared winner gives way", {{101, 100}, {201, 300}, {401, 200}}, {201}, 200},
      {"unless every other unit is shared", {{101, 100}, {201, 300}}, {101, 201}, 300},
  };
  for (const Case& c : cases) {
    SizedStep s;
    for (const auto& [id, time] : c.units) s.scripted(id, 0, nullptr)->batchOccupancy = {{1, time}};
    s.simulation.sharedExclusive = {c.shared.begin(), c.shared.end()};
    EXPECT_DOUBLE_EQ(s.step().getLongestOccupancyTime(1), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace bw
