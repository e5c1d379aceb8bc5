// The step read from its row, its copy, reread, lookups, parallel-block answers, equipment
// membership, plan positions and resets.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "database/EmissionControlSets.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "platform/material/PureComponent.h"
#include "recipe/SfcElement.h"
#include "support/StepFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::StepFixture;

// One row of the table below: an UPDATE that sets up the database row, and the check made on the
// step read from it. A new case needs no code beyond its own row.
struct RowCase {
  const char* name;
  // Appended after the loop's baseline UPDATE, so it wins for any column both of them set. Empty
  // means the case tests the baseline itself.
  const char* update;
  // The lambdas return void, which ASSERT_* requires. A failed ASSERT therefore ends only its own
  // check, and the loop goes on to the next case.
  std::function<void(const Step&)> check;
};

TEST(StepRowTest, NullColumnsTakeTheirDefaults) {
  const RowCase cases[] = {
      {"ScaleFactor null", "UPDATE Step SET ScaleFactor = NULL",
       [](const Step& s) { EXPECT_DOUBLE_EQ(s.getScaleFactor(), 1.0); }},
      {"ScaleFactor given", "", [](const Step& s) { EXPECT_DOUBLE_EQ(s.getScaleFactor(), 2.5); }},
      {"ActivityCoefficientModel null", "UPDATE Step SET ActivityCoefficientModel = NULL",
       [](const Step& s) { EXPECT_EQ(s.getActivityCoefficientModel(), 1); }},
      {"ActivityCoefficientModel 0", "UPDATE Step SET ActivityCoefficientModel = 0",
       [](const Step& s) { EXPECT_EQ(s.getActivityCoefficientModel(), 1); }},
      {"ActivityCoefficientModel given", "", [](const Step& s) { EXPECT_EQ(s.getActivityCoefficientModel(), 3); }},
      {"OutputUOMSetID null", "", [](const Step& s) { EXPECT_EQ(s.getOutputUomSetId(), -1); }},
      {"BatchSizeBase null", "", [](const Step& s) { EXPECT_EQ(s.getBatchSizeBase(), "PureComp"); }},
      {"BatchSizeBase given", "UPDATE Step SET BatchSizeBase = 'Mixture'",
       [](const Step& s) { EXPECT_EQ(s.getBatchSizeBase(), "Mixture"); }},
      {"key input -1, input 2 zero", "UPDATE Step SET InputIntermediate2ID = 0",
       [](const Step& s) {
         EXPECT_EQ(s.getKeyInputIntermediate(), nullptr);
         // Zero in this column gives no component at all, while -1 in it, two cases further down,
         // gives an existing but empty one. The two must not be merged into one "no id" case.
         EXPECT_EQ(s.getInputIntermediate2(), nullptr);
       }},
      {"input 2 null", "", [](const Step& s) { EXPECT_EQ(s.getInputIntermediate2(), nullptr); }},
      {"input 2 -1 builds an empty component", "UPDATE Step SET InputIntermediate2ID = -1",
       [](const Step& s) {
         ASSERT_NE(s.getInputIntermediate2(), nullptr);
         // The -1 from the row does not reach the component: the empty one reports id 0.
         EXPECT_EQ(s.getInputIntermediate2()->getComponentID(), 0);
       }},
      {"average batch time seeds the batch times", "",
       [](const Step& s) {
         // The 3600 of the baseline becomes the sole entry of the batch times as well as the
         // average. The count is asserted first because the next line indexes the list.
         ASSERT_EQ(s.getBatchTimes().getCount(), 1);
         EXPECT_DOUBLE_EQ(s.getBatchTimes()[0], 3600);
         EXPECT_DOUBLE_EQ(s.getAverageBatchTime(), 3600);
       }},
      {"no average batch time", "UPDATE Step SET AverageBatchTime = NULL",
       [](const Step& s) {
         // A null average adds no entry, rather than an entry of 0, so the list stays empty while
         // the getter still answers 0.
         EXPECT_EQ(s.getBatchTimes().getCount(), 0);
         EXPECT_DOUBLE_EQ(s.getAverageBatchTime(), 0);
       }},
      {"run values start empty", "UPDATE Step SET CampaignTime = 500",
       [](const Step& s) {
         // The campaign time in the row comes back as the end of the last batch. The start has no
         // such source and stays 0.
         EXPECT_DOUBLE_EQ(s.getLastBatchEndTime(), 500);
         EXPECT_DOUBLE_EQ(s.getLastBatchStartTime(), 0);
         EXPECT_TRUE(s.isOverlapBatches());
         EXPECT_EQ(s.getLastContentsId(), 1);
         EXPECT_EQ(s.getLastStreamId(), 1);
         EXPECT_EQ(s.getActivityCoefficients().getCount(), 2);
       }},
  };
  // One database serves the whole loop, so a change made by one case is still there when the next
  // one begins.
  StepFixture fixture;
  for (const RowCase& rowCase : cases) {
    SCOPED_TRACE(rowCase.name);
    // Puts the columns that the cases change back to known values before the case's own statement
    // runs. A new case that touches another column must add it here, or its value leaks into the
    // cases after it.
    fixture.runSql(fixture.stepPath(StepFixture::kStepId),
                   std::string("UPDATE Step SET ScaleFactor = 2.5, ActivityCoefficientModel = 3, BatchSizeBase = NULL, "
                               "InputIntermediate2ID = NULL, AverageBatchTime = 3600, CampaignTime = NULL;") +
                       rowCase.update + ";");
    std::unique_ptr<Step> step = StepFixture::readStep();
    ASSERT_TRUE(step);
    rowCase.check(*step);
  }
}

// A copy treats its parts in three ways: streams are shared, the key input component is
// duplicated, and the chart, operations and coefficients are left out.
TEST(StepCopyTest, ACopySharesResultsSafelyAndKeepsNoChartOfItsOwn) {
  StepFixture fixture("UPDATE Step SET KeyInputIntermediateID = 40;");
  fixture.build();
  ASSERT_TRUE(fixture.step);
  // Added before the copy is made, so that both steps hold this same stream when the original is
  // destroyed further down.
  fixture.step->addStream(std::make_unique<Stream>());
  auto copy = std::make_unique<Step>(*fixture.step);
  EXPECT_DOUBLE_EQ(copy->getScaleFactor(), 1.0);
  EXPECT_EQ(copy->getUnitProcedureCount(), 0);
  EXPECT_EQ(copy->getOperationCount(), 0);
  EXPECT_EQ(copy->getOperationElementCount(), 0);
  EXPECT_EQ(copy->getActivityCoefficients().getCount(), 0);
  // The model number is carried over although the coefficient list is not, so on a copy a model of
  // 3 does not imply that coefficients are present.
  EXPECT_EQ(copy->getActivityCoefficientModel(), 3);
  EXPECT_EQ(copy->getName(), "Coupling");
  ASSERT_NE(copy->getKeyInputIntermediate(), nullptr);
  // A different pointer shows the component was duplicated; the stream below is compared the other
  // way round and must be the very same object.
  EXPECT_NE(copy->getKeyInputIntermediate(), fixture.step->getKeyInputIntermediate());
  ASSERT_EQ(copy->getStreamCount(), 1);
  EXPECT_EQ(copy->getStream(0), fixture.step->getStream(0));
  // The original goes first: the copy's stream stays valid until the copy goes too.
  fixture.step.reset();
  EXPECT_EQ(copy->getStream(0)->getBatchNumber(), 0);
  // The last holder goes here, inside the test, so a stream released twice would show up at this
  // point.
  copy.reset();
}

// Covers both outcomes of a reread: with the row present the lists are replaced, and with the row
// gone the component pointers are cleared while the name stays.
TEST(StepRereadTest, RereadingKeepsOneListAndAFailedRereadLeavesTheKeyFieldsNull) {
  StepFixture fixture("UPDATE Step SET KeyInputIntermediateID = 40, OutputIntermediate2ID = 41;");
  std::unique_ptr<Step> step = StepFixture::readStep();
  ASSERT_TRUE(step);
  fixture.runSql(fixture.stepPath(StepFixture::kStepId), "UPDATE Step SET StepName = 'Coupling 2';");
  // Done twice to expose lists that grow. If each read appended, three reads would leave 6
  // coefficients and 3 batch times instead of 2 and 1.
  step->reread();
  step->reread();
  EXPECT_EQ(step->getName(), "Coupling 2");
  EXPECT_EQ(step->getActivityCoefficients().getCount(), 2);
  EXPECT_EQ(step->getBatchTimes().getCount(), 1);
  EXPECT_NE(step->getKeyInputIntermediate(), nullptr);

  // With the row deleted, the next reread finds nothing to load. The component was checked as
  // non-null just above, so the null afterwards comes from this reread.
  fixture.runSql(fixture.stepPath(StepFixture::kStepId), "DELETE FROM Step;");
  step->reread();
  EXPECT_EQ(step->getKeyInputIntermediate(), nullptr);
  EXPECT_EQ(step->getOutputIntermediate2(), nullptr);
  EXPECT_EQ(step->getName(), "Coupling 2");
}

// Builds the step in the constructor, where ASSERT_* cannot be used. Tests therefore begin by
// asserting fixture.step, since step() dereferences it unchecked.
class StepLookupTest : public ::testing::Test {
 protected:
  // The SQL goes to the fixture before build() runs, so a derived class can replace the recipe
  // rows that the step is built from.
  explicit StepLookupTest(const std::string& stepSql = "") : fixture(stepSql) { fixture.build(); }
  Step& step() { return *fixture.step; }
  StepFixture fixture;
};

TEST_F(StepLookupTest, PreviousRecipeOperationSkipsStartAndThePositionsBeforeIt) {
  ASSERT_TRUE(fixture.step);
  EXPECT_EQ(step().getPreviousRecipeOperation(101), nullptr);
  EXPECT_EQ(step().getPreviousRecipeOperation(102), fixture.charge);
  EXPECT_EQ(step().getPreviousRecipeOperation(104), fixture.transfer);
  EXPECT_EQ(step().getPreviousRecipeOperation(999), nullptr);

  // Hides the transfer (103) without rebuilding or rereading the step. The answer for 104 still
  // moves back to the heating operation, so the lookup takes account of the table's current rows.
  fixture.runSql(fixture.stepPath(StepFixture::kStepId), "UPDATE TextRecipeRow SET Hidden = 1 WHERE ID = 103;");
  EXPECT_EQ(step().getPreviousRecipeOperation(104), fixture.heat);
}

TEST_F(StepLookupTest, SearchesFindTheFirstMatch) {
  ASSERT_TRUE(fixture.step);
  EXPECT_EQ(step().findOperation(104), fixture.filter);
  EXPECT_EQ(step().findOperationInUnitProcedure(12, 104), fixture.filter);
  // Operation 104 exists, but in procedure 12, so a search limited to procedure 11 must not find
  // it.
  EXPECT_EQ(step().findOperationInUnitProcedure(11, 104), nullptr);
  EXPECT_EQ(step().findUnitProcedure(12), fixture.up2);
  EXPECT_EQ(step().findUnitProcedure(99), nullptr);
  EXPECT_EQ(step().findOperationForBatch(104, 0, 0), fixture.filter);
  EXPECT_EQ(step().findOperationForBatch(104, 1, 0), nullptr);

  step().addPlanBatchTime(2, 7200);
  PlanBatchTime found;
  // The return value tells whether the batch has a planned time; the time itself comes back
  // through the second argument.
  EXPECT_TRUE(step().findPlanBatchTime(2, found));
  EXPECT_DOUBLE_EQ(found.time, 7200);
  EXPECT_FALSE(step().findPlanBatchTime(3, found));

  // A dropped batch counts as recorded: this entry alone makes hasRecordForBatch true for batch 2.
  step().addDroppedBatchRecord(2, 11, 102);
  EXPECT_TRUE(step().hasRecordForBatch(2));
  EXPECT_FALSE(step().hasRecordForBatch(1));
  EXPECT_EQ(step().getOperation(99), nullptr);
}

TEST_F(StepLookupTest, ScaleInvariantOperationsAreNotScalable) {
  ASSERT_TRUE(fixture.step);
  Array<long> invariant;
  invariant.add(102);
  step().setScaleInvariantOperationIds(invariant);
  EXPECT_TRUE(step().isScaleInvariantOperation(102));
  // True means the operation is scale invariant and was left out, not that it was added. The
  // heating operation is 102, the id listed above, so the list stays empty.
  EXPECT_TRUE(step().addScalableOperation(fixture.heat));
  EXPECT_EQ(step().getScalableOperations().getCount(), 0);
  EXPECT_FALSE(step().addScalableOperation(fixture.charge));
  // A second run's models add it again: it is scaled once all the same.
  EXPECT_FALSE(step().addScalableOperation(fixture.charge));
  ASSERT_EQ(step().getScalableOperations().getCount(), 1);
  EXPECT_EQ(step().getScalableOperations()[0], fixture.charge);
}

// Pins down what callers get when the recipe has no blocks: false, or 0 where an operation id is
// returned.
TEST_F(StepLookupTest, WithoutBlocksEveryBlockQueryAnswersFalseOrZero) {
  ASSERT_TRUE(fixture.step);
  step().setUpParallelBlocks();
  EXPECT_FALSE(step().hasParallelBlocks());
  Array<long> out;
  // The 5 is there to be removed: the list must come back empty even when the answer is false.
  out.add(5);
  // A value no lookup would give, so the check below can tell that a failed lookup leaves the
  // caller's variable untouched.
  long blockID = -7;
  double time = -7;
  EXPECT_FALSE(step().areTwoOperationsInParallel(102, 103, out));
  EXPECT_FALSE(step().getParallelBlockId(102, blockID));
  EXPECT_EQ(blockID, -7);
  EXPECT_EQ(step().getPrevOpIdInSeries(103), 0);
  EXPECT_FALSE(step().isFirstOpInNonFirstSeries(103));
  EXPECT_FALSE(step().isFirstOperationInFirstSeries(102));
  EXPECT_FALSE(step().isNonFirstOpInSeries(103));
  EXPECT_FALSE(step().isOperationInParallelBlock(102));
  EXPECT_FALSE(step().getParallelBlockStartOperations(102, out));
  EXPECT_EQ(out.getCount(), 0);
  EXPECT_FALSE(step().getParallelBlockStartTime(102, 0, 0, time));
}

class ParallelStepTest : public StepLookupTest {
 protected:
  // P, Start Parallel, Series, X, Series, Y, End Parallel, Z with P 101, X 102, Y 103, Z 104.
  ParallelStepTest()
      : StepLookupTest(R"sql(
DELETE FROM TextRecipeRow;
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label) VALUES
  (7, 1, 11, 'Unit Procedure', 'UP1'), (7, 2, 101, 'Operation', 'P'), (7, 3, 500, 'Start Parallel', ''),
  (7, 4, 0, 'Series', ''), (7, 5, 102, 'Operation', 'X'), (7, 6, 0, 'Series', ''),
  (7, 7, 103, 'Operation', 'Y'), (7, 8, 0, 'End Parallel', ''), (7, 9, 104, 'Operation', 'Z');
)sql") {}
};

TEST_F(ParallelStepTest, BranchesAfterEachSeriesLineRunInParallel) {
  ASSERT_TRUE(fixture.step);
  // Asked of the class by step id, before any blocks are set up, so it needs no prepared step.
  EXPECT_TRUE(Step::hasStartParallelRow(StepFixture::kStepId));
  step().setUpParallelBlocks();
  ASSERT_TRUE(step().hasParallelBlocks());
  Array<long> starts;
  EXPECT_TRUE(step().areTwoOperationsInParallel(102, 103, starts));
  // P and Z stand before and after the block, so they run in series with it and with each other.
  EXPECT_FALSE(step().areTwoOperationsInParallel(101, 104, starts));
  // Asking about one operation gives the first operation of each branch, its own included, in row
  // order: X (102), then Y (103).
  ASSERT_TRUE(step().getParallelBlockStartOperations(102, starts));
  ASSERT_EQ(starts.getCount(), 2);
  EXPECT_EQ(starts[0], 102);
  EXPECT_EQ(starts[1], 103);
  long blockID = 0;
  EXPECT_TRUE(step().getParallelBlockId(103, blockID));
  // The block takes its id from the Start Parallel row, 500.
  EXPECT_EQ(blockID, 500);
  EXPECT_TRUE(step().isFirstOperationInFirstSeries(102));
  EXPECT_TRUE(step().isFirstOpInNonFirstSeries(103));
  EXPECT_FALSE(step().isOperationInParallelBlock(104));
  EXPECT_FALSE(step().getParallelBlockStartOperations(104, starts));

  // A hidden start line: no blocks; the structure made earlier stays.
  fixture.runSql(fixture.stepPath(StepFixture::kStepId), "UPDATE TextRecipeRow SET Hidden = 1 WHERE ID = 500;");
  step().setUpParallelBlocks();
  // The flag and the block structure are separate: this turns false while 102 is still reported as
  // inside a block, so neither answer can stand in for the other.
  EXPECT_FALSE(step().hasParallelBlocks());
  EXPECT_TRUE(step().isOperationInParallelBlock(102));
}

// Each row reaches the step by a different route, or by none. Unit 103 passes its condensate on to
// 501, yet is not itself counted as used.
TEST_F(StepLookupTest, EquipmentBelongsThroughParametersPoolsDevicesAndCondensate) {
  ASSERT_TRUE(fixture.step);
  const struct {
    long unit;
    bool used;
    const char* why;
  } cases[] = {
      {101, true, "named by an operation"},
      {201, true, "in a pool an operation names"},
      {202, true, "in the same pool"},
      {301, true, "a device of an emission-control path"},
      {501, true, "takes a flash device's condensate"},
      {401, false, "nothing"},
      {103, false, "a flash device itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(step().usesEquipment(c.unit), c.used) << c.unit;
  }
  // The condensate check narrowed its own calls only: the flash device finds its row.
  CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance();
  ASSERT_TRUE(flash->OpenSet(103, ""));
  ASSERT_FALSE(flash->IsEOF());
  EXPECT_EQ(flash->m_CondensateDestinationID, 501);
}

// Positions are counted from 1 over all rows of the plan, not just this step's. In plan 3 the step
// holds rows 1, 3 and 4, and step 42 takes up position 2.
TEST(StepPlanTest, PlanPositionsCountTheRowsOfTheStep) {
  StepFixture fixture;
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (3, 7), (3, 42), (3, 7), (3, 7), (4, 42);");
  std::unique_ptr<Step> step = StepFixture::readStep();
  ASSERT_TRUE(step);
  step->readPlanPositions(3);
  const Array<int> positions = step->getPlanPositions();
  ASSERT_EQ(positions.getCount(), 3);
  EXPECT_EQ(positions[0], 1);
  EXPECT_EQ(positions[1], 3);
  EXPECT_EQ(positions[2], 4);
  // A plan without rows leaves the positions as they were.
  step->readPlanPositions(99);
  EXPECT_EQ(step->getPlanPositions().getCount(), 3);
  // Plan 4 has a row, but for another step. That empties the positions, unlike a plan with no rows
  // at all, which leaves them alone.
  step->readPlanPositions(4);
  EXPECT_EQ(step->getPlanPositions().getCount(), 0);
}

// Clearing happens in two stages: clearCalculatedResults resets the batch size, scale, times and
// records, and resetResults then drops the streams, utilities and services.
TEST_F(StepLookupTest, ResetsClearTheRunAndKeepTheRow) {
  ASSERT_TRUE(fixture.step);
  // The run gives the operations simulated batches, so that the later check on the charge
  // operation has something to clear.
  ASSERT_EQ(fixture.step->chart().run(1), 0);
  step().addStream(std::make_unique<Stream>());
  step().addAirEmissionStream(std::make_unique<Stream>());
  step().addUtility(std::make_unique<Utility>());
  step().addEquipmentService(std::make_unique<EquipmentServiceSpec>());
  step().addDroppedBatchRecord(1, 11, 101);

  step().clearCalculatedResults();
  EXPECT_DOUBLE_EQ(step().getBatchSize(), 0);
  EXPECT_DOUBLE_EQ(step().getScaleFactor(), 1.0);
  EXPECT_EQ(step().getBatchTimes().getCount(), 0);
  EXPECT_FALSE(step().hasRecordForBatch(1));
  EXPECT_EQ(step().getStreamCount(), 1);  // results stay until resetResults
  EXPECT_EQ(step().getName(), "Coupling");

  step().refreshBatchTimes(1);
  EXPECT_DOUBLE_EQ(step().getLastBatchStartTime(), 0);
  step().resetResults();
  EXPECT_EQ(step().getStreamCount(), 0);
  EXPECT_EQ(step().getAirEmissionStreamCount(), 0);
  EXPECT_EQ(step().getUtilityCount(), 0);
  EXPECT_EQ(step().getEquipmentServiceCount(), 0);
  // The reset reaches down into the operations too; otherwise batch 1 would still count as
  // simulated.
  EXPECT_FALSE(fixture.charge->hasSimulatedBatch(1));
  EXPECT_EQ(step().getKeyOperationIds().getCount(), 0);
}

TEST_F(StepLookupTest, ChartResetsGiveTokensBackAndEmptyTheActiveLists) {
  ASSERT_TRUE(fixture.step);
  // Shows the list is filled before the reset, so that the 0 below proves something.
  EXPECT_GT(fixture.up1->chart().getOperationIds().getCount(), 0);
  step().resetActiveLists();
  EXPECT_EQ(fixture.up1->chart().getOperationIds().getCount(), 0);
  EXPECT_EQ(step().chart().getActiveCount(), 0);
  // The return value is the number of tokens given back.
  EXPECT_EQ(step().resetTransitionTokens(), 3);

  // Empties the step's chart and that of its unit procedure, but the operations themselves stay in
  // the step, as the last check shows.
  step().clearCharts();
  EXPECT_EQ(step().getOperationTransitionCount(), 0);
  EXPECT_EQ(step().getOperationElementCount(), 0);
  EXPECT_EQ(step().chart().getElementCount(), 0);
  EXPECT_EQ(fixture.up1->getSfcTable().getElementCount(), 0);
  EXPECT_EQ(step().getOperationCount(), 8);
}

TEST_F(StepLookupTest, RefreshOfAnUnrunBatchGivesZeroTimesAndLeavesTheElements) {
  ASSERT_TRUE(fixture.step);
  ASSERT_EQ(fixture.step->chart().run(1), 0);
  // Kept to show that refreshing a batch that never ran does not overwrite the times held by the
  // chart's elements.
  const double up1End = fixture.up1Element->getEndTime();
  step().refreshBatchTimes(5);
  EXPECT_DOUBLE_EQ(step().getLastBatchStartTime(), 0);
  EXPECT_DOUBLE_EQ(step().getLastBatchEndTime(), 0);
  EXPECT_DOUBLE_EQ(fixture.up1Element->getEndTime(), up1End);

  step().refreshBatchTimes(1);
  EXPECT_DOUBLE_EQ(step().getLastBatchStartTime(), 0);
  // The elements were left intact by the refresh for batch 5, so batch 1 can still be worked out
  // from them: 2400 + 2700 = 5100.
  EXPECT_DOUBLE_EQ(step().getLastBatchEndTime(), 2400 + 2700);
}

TEST_F(StepLookupTest, VisitedUnitsLeaveTheActiveListOnce) {
  ASSERT_TRUE(fixture.step);
  test::TestEquipmentUnit a;
  test::TestEquipmentUnit b;
  Array<EquipmentUnit*> list;
  list.add(&a);
  list.add(&b);
  list.add(&a);
  // The caller keeps its own count beside the list, and the call must lower both together, here
  // from 3 to 2.
  int count = 3;
  EXPECT_EQ(a.getVisitedMark(), 0);
  // Only the first match goes: a, b, a becomes b, a. The unit's visited mark rises from 0 to 1 in
  // the same call.
  step().removeFromEquipmentActiveList(list, &count, &a);
  EXPECT_EQ(a.getVisitedMark(), 1);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(list.getCount(), 2);
  EXPECT_EQ(list[0], &b);
  EXPECT_EQ(list[1], &a);
}

}  // namespace
}  // namespace bw
