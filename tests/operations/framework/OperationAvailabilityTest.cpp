/*
 * Places operations on equipment units and checks the start time that the real rule and its trial
 * twin give. Each scenario builds a step with operations, takes units for them, and lays
 * occupation records of another operation on those units before it asks for a start. The
 * parameterised tests run a scenario once for each rule, while the later ones add constraints,
 * parallel blocks and "Literal SFC" order. The real rule writes what it decides into the operation
 * and the chosen unit. The trial leaves start times and contents alone, yet it still rewires
 * requested ids and can demote a pool member.
 */
#include <gtest/gtest.h>

#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "support/SchedulingFixture.h"

namespace bw {
namespace {

using test::ScheduledOperation;
using test::SchedulingFixture;

// The real rule and its trial twin on the same scenario.
double take(Operation& operation, int batch, bool trial) {
  // Both rules return the start for the batch, so one expectation can serve both. The trial is not
  // free of side effects: tests below see requested ids and priorities changed after it.
  return trial ? operation.getAvailabilityTime(batch) : operation.setEquipmentAvailabilityTime(batch);
}

// The parameter is true for the trial and false for the real rule. Where the two differ, a test
// picks its expected value through trial().
class OperationAvailability : public ::testing::TestWithParam<bool> {
 protected:
  bool trial() const { return GetParam(); }
  SchedulingFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(RealAndTrial, OperationAvailability, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Trial" : "Real"; });

// With nothing to wait for, both rules return 0, and even the real rule leaves the stored start of
// 500 as it was. A caller must therefore not take the returned 0 for the operation's start time.
// An inventory location alone counts as no equipment here.
TEST_P(OperationAvailability, WithoutPositionsOrOnlyAnInventoryLocationTheStartIsZero) {
  ScheduledOperation& bare = fixture.addOperation(70);
  bare.setStartTime(500);
  EXPECT_EQ(take(bare, 1, trial()), 0);
  EXPECT_EQ(bare.getStartTime(), 500);

  ScheduledOperation& inventory = fixture.addOperation(71);
  fixture.take(inventory, 501);
  inventory.setStartTime(300);
  EXPECT_EQ(take(inventory, 1, trial()), 0);
}

// Pool 110 holds units 101 and 104, and both are free at 1000, so the tie goes to the first in
// pool order. The vent record that named the pool must then name the chosen unit and keep 110 as
// its requested id.
TEST_P(OperationAvailability, EqualFreePoolMembersGiveTheFirstAndRewireItsRecords) {
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  fixture.take(op, 110);
  fixture.record(fixture.batchUnit(101), &other, 1, 0, 1000);
  fixture.record(fixture.batchUnit(104), &other, 1, 0, 1000);
  AirEmissionRecord vent;
  vent.chosenUnitId = 110;
  op.addAirEmission(vent);

  // The records belong to batch 1 and the start is asked for batch 2. The real rule waits for them
  // and gives 1000, while the trial counts only unit records of the batch asked for and gives 0.
  const double start = take(op, 2, trial());
  EXPECT_EQ(start, trial() ? 0 : 1000);
  EXPECT_EQ(op.getAirEmissions()[0].chosenUnitId, 101);
  EXPECT_EQ(op.getAirEmissions()[0].requestedUnitId, 110);
  EXPECT_EQ(fixture.batchUnit(101)->getRequestedId(), 110);
  // The real rule marks the chosen unit with the batch number, here 2. The trial leaves the mark
  // at 0, so it does not claim the unit.
  EXPECT_EQ(fixture.batchUnit(101)->getSelectionPriority(), trial() ? 0 : 2);
  EXPECT_EQ(fixture.batchUnit(104)->getSelectionPriority(), 0);
}

// Serving the batch already outweighs being free earlier, which keeps a batch in one vessel.
TEST_P(OperationAvailability, AMemberServingTheBatchStaysUnlessALaterOneHoldsIt) {
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  fixture.take(op, 110);
  BatchEquipmentUnit* r101 = fixture.batchUnit(101);
  BatchEquipmentUnit* r102 = fixture.batchUnit(104);

  // R-102 already serves batch 2: it stays although R-101 is free earlier.
  fixture.record(r102, &other, 2, 0, 800);
  // Unit 104 is busy with batch 2 until 800 while 101 is idle, and the answer is still 800. No
  // later pool member carries priority 2, so nothing is demoted and the list of batch unit ids
  // stays empty.
  EXPECT_EQ(take(op, 2, trial()), 800);
  EXPECT_EQ(r102->getRequestedId(), 110);
  EXPECT_EQ(r101->getSelectionPriority(), 0);
  EXPECT_TRUE(op.getBatchUnitIds().isEmpty());
}

// Unit 101 has a record of batch 3 and would stay, but 104 comes later in the pool and carries
// priority 3, the batch asked for. So 101 steps back to 3 - 1 = 2, its id goes into the
// operation's list, and 104 is chosen. Both rules do this, the trial included.
TEST_P(OperationAvailability, AMemberServingTheBatchStepsBackWhenALaterOneCarriesTheBatch) {
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  fixture.take(op, 110);
  BatchEquipmentUnit* r101 = fixture.batchUnit(101);
  BatchEquipmentUnit* r102 = fixture.batchUnit(104);
  fixture.record(r102, &other, 1, 0, 300);
  fixture.record(r101, &other, 3, 0, 500);
  r102->setSelectionPriority(3);

  // The real rule gives 300, the end of 104's own record, and not the 500 of the unit that stepped
  // back. That record is of batch 1, so the trial gives 0.
  EXPECT_EQ(take(op, 3, trial()), trial() ? 0 : 300);  // R-102 competes on its own end
  EXPECT_EQ(r101->getSelectionPriority(), 2);
  ASSERT_EQ(op.getBatchUnitIds().getCount(), 1);
  EXPECT_EQ(op.getBatchUnitIds()[0], 101);
  EXPECT_EQ(r102->getSelectionPriority(), 3);
}

// In a plan's re-simulation pass the pool's members are dealt to the step's batches in
// turn; a batch the step does not list falls back to the pool's first member.
TEST_P(OperationAvailability, ReSimulationDealsPoolMembersToTheBatches) {
  // Dealing needs both the re-simulation flag and the step's list of batches. With batches 1 and 2
  // listed, batch 2 stands second and gets the second member, 104.
  fixture.simulation.resimulating = true;
  fixture.step.planPositions.add(1);
  fixture.step.planPositions.add(2);
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  fixture.take(op, 110);
  fixture.record(fixture.batchUnit(101), &other, 1, 0, 100);
  fixture.record(fixture.batchUnit(104), &other, 1, 0, 900);

  // Unit 101 is free at 100, so choosing the earliest free member would give 100. The real answer
  // of 900 shows that the turn decides and not the free time.
  EXPECT_EQ(take(op, 2, trial()), trial() ? 0 : 900);
  EXPECT_EQ(fixture.batchUnit(104)->getRequestedId(), 110);
  EXPECT_EQ(fixture.batchUnit(104)->getSelectionPriority(), trial() ? 0 : 2);

  EXPECT_EQ(take(op, 5, trial()), trial() ? 0 : 100);  // not a batch of the step: R-101
}

// Vessel 120 is shared and exclusive, and its records overlap no batch: batch 2 holds it until
// 3000 and batch 1 from 3000 to 5000.
TEST_P(OperationAvailability, SharedExclusiveVesselWaitsForEveryBatchOnlyInTheRealRule) {
  fixture.simulation.sharedExclusive = {120};
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  EquipmentUnit* vessel = fixture.take(op, 120);
  fixture.record(vessel, &other, 2, 0, 3000);
  fixture.record(vessel, &other, 1, 3000, 5000);

  // For batch 2 the trial stops at that batch's own end, 3000. The real rule must also let batch 1
  // finish, so its start is at least 5000; the test sets a lower bound and no exact value.
  const double start = take(op, 2, trial());
  if (trial())
    EXPECT_EQ(start, 3000);
  else
    EXPECT_GE(start, 5000);
  EXPECT_TRUE(op.usesSharedExclusiveEquipment());
}

// Choosing a unit in the real rule also extends its contents table, so the vessel's contents are
// accounted for until the operation begins.
TEST_P(OperationAvailability, ChosenBatchUnitsHoldTheirContentsUpToTheStart) {
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  EquipmentUnit* r101 = fixture.take(op, 101);
  fixture.record(r101, &other, 1, 0, 700);
  BatchEquipmentUnit* unit = fixture.batchUnit(101);
  // Counted after the other operation's record is laid, so the later comparison shows just what
  // the rule itself adds.
  const int uses = unit->getContentsTableCount();

  EXPECT_EQ(take(op, 1, trial()), 700);
  if (trial()) {
    EXPECT_EQ(unit->getContentsTableCount(), uses);
    EXPECT_EQ(op.getStartTime(), 0);
  } else {
    // One new entry, stamped with the same 700 that goes into the operation's start time. The two
    // must agree, or the contents would end before or after the operation begins.
    ASSERT_EQ(unit->getContentsTableCount(), uses + 1);
    EXPECT_EQ(unit->getLastContentsTableEntry()->getStartTime(), 700);
    EXPECT_EQ(op.getStartTime(), 700);
  }
}

// Seeds the step database with Starts-After rows, where the current operation waits for the one
// named as parameter. Operation 83 has two such rows, the second in capitals, and its result below
// shows that case does not matter.
class OperationConstraints : public ::testing::Test {
 protected:
  OperationConstraints() {
    fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId), R"sql(
INSERT INTO OperationConditionalLogicParameter (StepID, CurrentOperationID, ConditionalLogic, OperationParameterID,
    Delay, DelayUOM) VALUES
  (7, 81, 'Starts-After', 80, NULL, NULL), (7, 82, 'Starts-After', 80, 10, 'min'),
  (7, 83, 'Starts-After', 80, NULL, NULL), (7, 83, 'STARTS-AFTER', 84, NULL, NULL);
)sql");
  }
  SchedulingFixture fixture;
};

TEST_F(OperationConstraints, StartsAfterWaitsForTheOtherEndPlusItsDelayAndTheLatestWins) {
  ScheduledOperation& first = fixture.addOperation(80);
  ScheduledOperation& second = fixture.addOperation(84);
  first.setTimes(0, 1000);
  second.setTimes(0, 2000);
  // Operation 81 starts at the other's end, 1000. Operation 82 adds 10 min, so 1000 + 600 = 1600.
  // Operation 83 waits for ends at 1000 and 2000 and takes the later one.
  const struct {
    long id;
    double expected;
  } cases[] = {{81, 1000}, {82, 1600}, {83, 2000}};
  for (const auto& c : cases) {
    ScheduledOperation& op = fixture.addOperation(c.id);
    // The rows take effect once they are read into the operation, so this must come before the
    // rule is asked.
    op.readScheduleConstraints();
    fixture.take(op, 101);
    EXPECT_EQ(op.setEquipmentAvailabilityTime(1), c.expected) << c.id;
    EXPECT_EQ(op.getAvailabilityTime(1), 0) << c.id;  // the trial applies no constraint
  }
}

TEST_F(OperationConstraints, StartsAfterAnOperationNoStepHoldsHasNoEffect) {
  ScheduledOperation& other = fixture.addOperation(80);
  other.setTimes(0, 1000);
  ScheduledOperation& op = fixture.addOperation(81);
  op.readScheduleConstraints();
  // The constraint is read while 80 is still in the step and looked up again when the start is
  // computed. Finding no such operation then means no wait, so the start is 0 and not 1000.
  fixture.step.operations.erase(fixture.step.operations.begin());  // the other leaves the step
  fixture.take(op, 101);
  EXPECT_EQ(op.setEquipmentAvailabilityTime(1), 0);
}

// Opening operation 90 (R-101, free at 0) and the first operation 92 of a later series
// (V-120, free at 600 s) of one parallel block, "Literal SFC" mode; 92 may run Parallel-To
// the opener with a delay.
TEST(OperationParallelBlock, LiteralSfcOpenerWaitsForTheLaterSeriesLessItsParallelToDelay) {
  // The opener's own unit is free at once, so its start comes wholly from the later series: 600
  // without a delay and 600 - 200 = 400 with one.
  for (const bool withDelay : {false, true}) {
    SchedulingFixture fixture;
    fixture.setAlgorithm("Literal SFC");
    if (withDelay) {
      fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId), R"sql(
INSERT INTO OperationConditionalLogicParameter (StepID, CurrentOperationID, ConditionalLogic, OperationParameterID,
    Delay, DelayUOM) VALUES (7, 90, 'Parallel-To', 92, 200, 's');
)sql");
    }
    fixture.step.blocks = {{{90, 91}, {92}}};
    ScheduledOperation& opener = fixture.addOperation(90);
    ScheduledOperation& later = fixture.addOperation(92);
    ScheduledOperation& other = fixture.addOperation(95);
    // A Parallel-To row is kept by the operation named as parameter, here 92, although 90 is the
    // current one. That is why the later operation reads it and is then asked for its delay
    // towards 90.
    later.readScheduleConstraints();
    fixture.take(opener, 101);
    EquipmentUnit* vessel = fixture.take(later, 120);
    fixture.record(vessel, &other, 1, 0, 600);

    const double expected = withDelay ? 400 : 600;
    EXPECT_EQ(later.getParallelToDelay(90), withDelay ? 200 : 0);
    EXPECT_EQ(opener.setEquipmentAvailabilityTime(1), expected);
    EXPECT_EQ(opener.getParallelBlockStartTime(), expected);
    EXPECT_FALSE(later.isParallelToActive());  // the later series runs parallel to the opener
  }
}

// "Literal SFC" in a plan run with the interleave option: the earlier operation an
// operation waits for is that operation's object of the same batch (ending at 800 s), not
// the step's own object (ending at 100 s).
TEST(OperationLiteralSfc, ALaterOperationOfASeriesWaitsForTheEarlierOneOfItsBatch) {
  SchedulingFixture fixture;
  fixture.setAlgorithm("Literal SFC");
  fixture.simulation.runType = 1;
  fixture.simulation.interleave = true;
  fixture.step.blocks = {{{90, 91}, {92}}};
  ScheduledOperation& earlier = fixture.addOperation(90);
  earlier.setTimes(0, 100);
  ScheduledOperation& later = fixture.addOperation(91);
  fixture.take(later, 101);
  // The step's map holds a bare pointer to this object, so it must outlive the call to the rule.
  ScheduledOperation earlierOfBatch(90, &fixture.unitProcedure);
  earlierOfBatch.setTimes(0, 800);
  fixture.step.batchOperations[{90, 0, 1}] = &earlierOfBatch;
  EXPECT_EQ(later.setEquipmentAvailabilityTime(1), 800);
  EXPECT_EQ(later.getAvailabilityTime(1), 0) << "the trial waits for no operation inside a block";
}

// Outside a block the previous operation of the recipe, in its object of the batch, holds
// the start back in the real rule whether or not the operation has a chart element of its
// own; the trial needs one.
TEST(OperationLiteralSfc, OutsideABlockThePreviousOperationOfTheBatchHoldsTheStart) {
  // Just the third case differs: a trial for an operation without a chart element ignores the
  // previous operation's end at 700 and gives 0.
  const struct {
    bool trial, ownElement;
    double start;
  } cases[] = {{false, false, 700}, {false, true, 700}, {true, false, 0}, {true, true, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.trial ? "trial" : "real") + (c.ownElement ? ", own element" : ", no element"));
    SchedulingFixture fixture;
    fixture.setAlgorithm("Literal SFC");
    fixture.simulation.runType = 1;
    fixture.simulation.interleave = true;
    test::FakeOperation previous(80);
    fixture.step.operations.push_back(&previous);
    fixture.step.previousOperations[81] = 80;
    test::FakeSfcElement previousElement(1);
    ScheduledOperation previousOfBatch(80, &fixture.unitProcedure);
    previousOfBatch.setSfcElement(&previousElement);
    previousOfBatch.setTimes(0, 700);
    // The same object is entered under both middle key values, so the lookup finds it with either
    // one.
    fixture.step.batchOperations[{80, 0, 1}] = &previousOfBatch;
    fixture.step.batchOperations[{80, 1, 1}] = &previousOfBatch;
    ScheduledOperation& op = fixture.addOperation(81);
    test::FakeSfcElement element(1);
    if (c.ownElement) op.setSfcElement(&element);
    fixture.take(op, 101);
    EXPECT_EQ(c.trial ? op.getAvailabilityTime(1) : op.setEquipmentAvailabilityTime(1), c.start);
  }
}

// Outside "Literal SFC" mode the block's schedule option decides whether the opener waits.
TEST(OperationParallelBlock, TheBlocksScheduleOptionAlignsTheOpenerOutsideLiteralSfc) {
  // The opener's unit is free at 0 and the other series' vessel at 600. Without an option row the
  // opener ignores the other series; AlignSeries 1 makes it wait until 600.
  for (const bool aligned : {false, true}) {
    SchedulingFixture fixture;
    if (aligned) {
      fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                     "INSERT INTO ParallelBlockScheduleOption (StepID, BlockID, Kind, AlignSeries, FollowSeries) "
                     "VALUES (7, 1, 'Operation', 1, 0);");
    }
    fixture.step.blocks = {{{90}, {92}}};
    ScheduledOperation& opener = fixture.addOperation(90);
    ScheduledOperation& later = fixture.addOperation(92);
    ScheduledOperation& other = fixture.addOperation(95);
    fixture.take(opener, 101);
    fixture.record(fixture.take(later, 120), &other, 1, 0, 600);
    EXPECT_EQ(opener.setEquipmentAvailabilityTime(1), aligned ? 600 : 0);
  }
}

}  // namespace
}  // namespace bw
