#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "engine/ScaledValue.h"
#include "engine/Simulation.h"
#include "platform/dao/Database.h"
#include "platform/siblings/InterfaceOperation.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ScaleUpFixture.h"

namespace bw {
namespace {

using test::RunStepFixture;
using test::ScaleUpFixture;

TEST(ScaledValueTest, ThePlacesKeptFollowTheValuesSize) {
  struct Case {
    double value;
    double factor;
    double stored;
  };
  const Case cases[] = {
      {3.14159, 2, 6.2832},     {12.3456, 2, 24.691},       {123.456, 2, 246.91},
      {0.0123456, 2, 0.024691}, {1000, 0.5, 500},           {2e-7, 2, 4e-7},
      {-3.14159, 2, -6.2832},   {0.00123456, 2, 0.0024691}, {0.0, 3, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(roundScaledValue(c.value * c.factor), c.stored) << c.value << " x " << c.factor;
}

TEST(ScaledValueTest, AFactorAndItsReciprocalGiveTheValueBack) {
  for (double value : {10.0, 3.14159, 0.5, 12.3456, 0.0002})
    EXPECT_NEAR(roundScaledValue(roundScaledValue(value * 2) * 0.5), value, value * 1e-4) << value;
}

class ScaleRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameter group of an operation off the text recipe: the records scale it all the same.
    fixture.runSql(
        "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (8, 4242, 200001);\n"
        "INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM) "
        "VALUES (80, 8, 0, 100004, 9, NULL, 'kg');");
    fixture.connect();
  }
  void TearDown() override { Simulation::releaseRunSingletons(); }
  // Scales every field type of the step by the factor inside one transaction.
  bool scale(double factor) {
    dao::Database* step = getStepDB(1);
    step->BeginTrans();
    const bool scaled = simulation.scaleUpDatabaseRecords(1, factor);
    step->CommitTrans();
    return scaled;
  }
  std::vector<long> scaled() const {
    std::vector<long> ids;
    for (long id : const_cast<Simulation&>(simulation).getScaledOperations()) ids.push_back(id);
    return ids;
  }

  ScaleUpFixture fixture;
  test::MessageCapture messages;
  Simulation simulation;
};

TEST_F(ScaleRecordsTest, OnlyTheRowsThatScaleWithTheBatchAreRewritten) {
  ASSERT_TRUE(scale(2.0)) << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(fixture.value(10), "160.0");
  EXPECT_EQ(fixture.value(20), "6.2832");
  EXPECT_EQ(fixture.value(30), "10.0") << "a percentage";
  EXPECT_EQ(fixture.value(40), "5.0") << "bed volumes";
  EXPECT_EQ(fixture.value(50), "NULL");
  EXPECT_EQ(fixture.value(60), "7.0") << "a charge by a basis with a unit";
  EXPECT_EQ(fixture.value(61), "1.0");
  EXPECT_EQ(fixture.value(70) + " " + fixture.value(71) + " " + fixture.value(72), "2.0 4.0 6.0");
  EXPECT_EQ(fixture.value(80), "9.0") << "an operation off the text recipe";
  EXPECT_EQ(fixture.value(90), "24.691");
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT LongValue FROM TblFieldData WHERE FieldID = 90"), "NULL");
  // Field type by field type; the group of three rows once.
  EXPECT_EQ(scaled(),
            (std::vector<long>{RunStepFixture::kA, RunStepFixture::kB, RunStepFixture::kC, RunStepFixture::kD}));
}

TEST_F(ScaleRecordsTest, TheMultiDropPortionOfAChargeIsLeftToTheDrops) {
  // B becomes a multi-drop filter whose drop group gives an amount with a unit; group 2 is
  // one of its charge portions, group 3 its whole charge.
  fixture.runSql(
      "UPDATE Operation SET OperationTypeID = 78 WHERE OperationID = 1002;\n"
      "UPDATE TblGroupData SET GroupTypeID = 200004, GroupIndex = 300001 WHERE GroupID = 2;\n"
      "UPDATE TblGroupData SET GroupTypeID = 200004, GroupIndex = 300003 WHERE GroupID = 3;\n"
      "UPDATE TblFieldData SET UOM = 'kg' WHERE FieldID = 30;\n"
      "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex) VALUES (20, 1002, 200115, 300001);\n"
      "INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES "
      "(200, 20, 0, 100317, 4, 'kg');");
  ASSERT_TRUE(scale(2.0));
  EXPECT_EQ(fixture.value(20), "3.14159") << "a portion";
  EXPECT_EQ(fixture.value(30), "20.0") << "the whole charge";
}

TEST_F(ScaleRecordsTest, AMultiDropOperationOfTheRunsStepScalesByItsPerDropFactor) {
  // B becomes a multi-drop filter that answers 1.2 for any scale; the step is held by the
  // run only where the case says so.
  fixture.runSql("UPDATE Operation SET OperationTypeID = 78 WHERE OperationID = 1002;\n"
                 "UPDATE Step SET ScaleFactor = 1;\n"
                 "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (1, 1002);");
  test::FakeOperation filter(RunStepFixture::kB);
  filter.perDropFactor = 1.2;
  double factor = 0.0;
  EXPECT_FALSE(simulation.getMultiDropScaleFactor(1, RunStepFixture::kB, &factor, 3.0)) << "no step in the run";
  EXPECT_EQ(factor, 0.0);
  // Without the step its kept factor follows the scale.
  ASSERT_TRUE(simulation.updateStepScaleFactor(1, 3.0));
  double kept = 0.0;
  ASSERT_TRUE(CInterfaceOperation::getScaleFactor(1, RunStepFixture::kB, kept));
  EXPECT_DOUBLE_EQ(kept, 3.0);

  auto step = std::make_unique<test::FakeStep>(1);
  step->operations = {&filter};
  simulation.addStep(std::move(step), std::make_unique<test::FakeSfcElement>());
  EXPECT_FALSE(simulation.getMultiDropScaleFactor(1, RunStepFixture::kA, &factor, 3.0)) << "not a multi-drop type";
  ASSERT_TRUE(simulation.getMultiDropScaleFactor(1, RunStepFixture::kB, &factor, 3.0));
  EXPECT_DOUBLE_EQ(factor, 1.2);
  ASSERT_TRUE(simulation.updateStepScaleFactor(1, 3.0));
  ASSERT_TRUE(CInterfaceOperation::getScaleFactor(1, RunStepFixture::kB, kept));
  EXPECT_DOUBLE_EQ(kept, 3.0 * 1.2) << "the per-drop factor, not the scale";

  // Back in the recipe, its rows follow the per-drop factor, A's the scale.
  fixture.runSql("DELETE FROM ScaleInvariantOperation;");
  ASSERT_TRUE(scale(3.0));
  EXPECT_EQ(fixture.value(10), "240.0");
  EXPECT_EQ(fixture.value(20), "3.7699");
  EXPECT_EQ(fixture.value(30), "10.0") << "a percentage";
}

TEST_F(ScaleRecordsTest, TheFillsAmountPerContainerKeepsItsValue) {
  // B becomes a fill: group 2 its filling group (the amount per container), group 3 its
  // transfer group (the amount drawn, here in kg).
  fixture.runSql(
      "UPDATE Operation SET OperationTypeID = 77 WHERE OperationID = 1002;\n"
      "UPDATE TblGroupData SET GroupTypeID = 200113 WHERE GroupID = 2;\n"
      "UPDATE TblGroupData SET GroupTypeID = 200009 WHERE GroupID = 3;\n"
      "UPDATE TblFieldData SET UOM = 'kg' WHERE FieldID = 30;");
  ASSERT_TRUE(scale(2.0));
  EXPECT_EQ(fixture.value(20), "3.14159") << "the amount per container";
  EXPECT_EQ(fixture.value(30), "20.0") << "the amount drawn";
  EXPECT_EQ(fixture.value(10), "160.0");
}

TEST_F(ScaleRecordsTest, TheStepRowKeepsTheFactorsAndTheScaledBatchSize) {
  fixture.runSql(
      "UPDATE Step SET ScaleFactor = NULL, BatchSizeUpdatedByScaleFactor = NULL, BatchSize = 80;\n"
      "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (1, 1002);");
  // A step never scaled counts as scaled by 1; a scale-invariant operation keeps the
  // factors it missed, from none kept.
  ASSERT_TRUE(simulation.updateStepScaleFactor(1, 2.0));
  EXPECT_EQ(fixture.stepColumn("ScaleFactor"), "2.0");
  ASSERT_TRUE(simulation.updateStepScaleFactor(1, 3.0));
  EXPECT_EQ(fixture.stepColumn("ScaleFactor"), "6.0");
  double kept = 0;
  ASSERT_TRUE(CInterfaceOperation::getScaleFactor(1, RunStepFixture::kB, kept));
  EXPECT_DOUBLE_EQ(kept, 6.0);
  EXPECT_FALSE(CInterfaceOperation::getScaleFactor(1, RunStepFixture::kA, kept));

  test::FakeStep step(1);
  ASSERT_TRUE(simulation.updateBatchSizeUpdatedByScaleFactor(&step, 2.0));
  EXPECT_EQ(fixture.stepColumn("BatchSizeUpdatedByScaleFactor"), "80.0") << "the batch size when none was kept";
  ASSERT_TRUE(simulation.updateBatchSizeUpdatedByScaleFactor(&step, 3.0));
  EXPECT_EQ(fixture.stepColumn("BatchSizeUpdatedByScaleFactor"), "240.0");

  test::FakeStep missing(7);
  EXPECT_FALSE(simulation.updateBatchSizeUpdatedByScaleFactor(&missing, 2.0));
  EXPECT_FALSE(simulation.updateStepScaleFactor(7, 2.0));
  EXPECT_EQ(messages.count("ERROR: Could not find step in database!"), 2);
}

}  // namespace
}  // namespace bw
