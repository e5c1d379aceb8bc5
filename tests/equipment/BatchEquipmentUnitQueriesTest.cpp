/*
 * Checks the questions a BatchEquipmentUnit answers from its table of uses: how far a use may
 * shift, how long the unit is occupied or idle, and which entry belongs to an operation, batch or
 * time. Each test fills the table with addUse, giving operation, batch, start and end, and then
 * compares answers worked out by hand from those intervals. Entry 0 is the initial state, so the
 * first added use is entry 1. Operations A and C belong to one step, X and Y to another, which
 * lets a test mix steps and batches in one unit. Some answers also depend on flags of the fake
 * simulation, step and operations, which tests change halfway through.
 */
#include <gtest/gtest.h>

#include "database/SimulationOptionSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "support/BatchUnitFixture.h"
#include "support/HostDoubles.h"

namespace bw::test {
namespace {

// Stands for "no limit" or "nothing there" in times and shifts. Code that adds to or compares such
// a result has to allow for it.
constexpr double kNone = 1e35;

class BatchUnitQueriesTest : public BatchUnitTest {
 protected:
  // The option row is only stored here. It takes part once a test opens the set BATCH, as the
  // re-simulation test does.
  BatchUnitQueriesTest()
      : BatchUnitTest("INSERT INTO SimulationOption (OptionType, JustInTimeSchedule) VALUES ('BATCH', 1);") {
    unit = resetUnit(701);
  }

  // The order of these members matters: otherUp points to otherStep, the operations point to their
  // procedures, and the unit, declared last, is destroyed before the operations its table refers
  // to.
  MessageCapture messages;
  FakeStep otherStep{6};
  FakeUnitProcedure otherUp{12, &otherStep};
  FakeOperation a{31, "1.1. A", &up};
  FakeOperation c{32, "1.2. C", &up};
  FakeOperation x{33, "1.1. X", &otherUp};
  FakeOperation y{34, "1.2. Y", &otherUp};
  std::unique_ptr<BatchEquipmentUnit> unit;
};

// A [0,10] and C [50,60] of batch 1, X [12,20] and Y [35,45] of batch 2, after entry 0.
class ShiftTest : public BatchUnitQueriesTest {
 protected:
  // Added in order of time, the uses become entries 1 (A), 2 (X), 3 (Y) and 4 (C). The tests below
  // rely on these indexes.
  ShiftTest() {
    addUse(*unit, &a, 1, 0, 10);
    addUse(*unit, &x, 2, 12, 20);
    addUse(*unit, &y, 2, 35, 45);
    addUse(*unit, &c, 1, 50, 60);
  }
};

// A request that would overlap another batch is cut back. A ends at 10 and X starts at 12, so a
// shift of 5 is cut to 2. In the last case a shift of 30 would put A on [30,40], over Y. The gap
// from 20 to 35 holds A's length of 10, so A may end at 35, a shift of 35 - 10 = 25.
TEST_F(ShiftTest, AllowedShiftsStopAtTheUsesOfOtherBatches) {
  EXPECT_DOUBLE_EQ(unit->getAllowedLaterShift(&a, 1, 5.0), 2.0);
  EXPECT_DOUBLE_EQ(unit->getAllowedEarlierShift(&c, 1, -20.0), -15.0);
  // Without an overlap the gap to the batch's next (or previous) use is the limit.
  EXPECT_DOUBLE_EQ(unit->getAllowedLaterShift(&a, 1, 0.5), 40.0);
  // C moved by -2 lies on [48,58], clear of Y, so the limit reaches back to the end of A: 10 - 50
  // = -40.
  EXPECT_DOUBLE_EQ(unit->getAllowedEarlierShift(&c, 1, -2.0), -40.0);
  // The batch's last use may move later without limit, its first earlier.
  EXPECT_EQ(unit->getAllowedLaterShift(&c, 1, 5.0), kNone);
  EXPECT_EQ(unit->getAllowedEarlierShift(&a, 1, -5.0), kNone);
  // An operation without a use in the batch takes the request.
  EXPECT_EQ(unit->getAllowedLaterShift(&a, 2, 7.0), 7.0);
  EXPECT_EQ(unit->getAllowedEarlierShift(&y, 1, -7.0), -7.0);
  // A move onto Y takes the gap between X and Y, which holds A.
  EXPECT_DOUBLE_EQ(unit->getAllowedLaterShift(&a, 1, 30.0), 25.0);
}

TEST_F(BatchUnitQueriesTest, NoGapLongEnoughMeansNoLimit) {
  unit->clearHistory();
  addUse(*unit, &a, 1, 0, 40);
  addUse(*unit, &x, 2, 41, 50);
  addUse(*unit, &y, 2, 51, 60);
  addUse(*unit, &c, 1, 70, 80);
  EXPECT_DOUBLE_EQ(unit->getAllowedLaterShift(&a, 1, 5.0), 30.0);  // no overlap: the batch's own gap
  // A lasts 40, while the gaps after it, 40 to 41, 50 to 51 and 60 to 70, last 1, 1 and 10. With
  // no gap to offer, the answer is kNone and not the requested 15.
  EXPECT_EQ(unit->getAllowedLaterShift(&a, 1, 15.0), kNone);
}

TEST_F(ShiftTest, ShiftedUsesAreFoundWhereTheyNowLie) {
  // A now lies on [2,12] and touches X, which starts at 12, so nothing is left of the 2 it had
  // before.
  unit->shiftUse(&a, 1, 2.0);
  EXPECT_DOUBLE_EQ(unit->getAllowedLaterShift(&a, 1, 5.0), 0.0);
  Array<ContentsHistoryEntry> span;
  unit->getBatchSpanEntries(2, span);
  ASSERT_EQ(span.getCount(), 2);
  EXPECT_EQ(span[0].getOperation(), &x);
  // The span runs from the batch's first use to its last and takes in the other batches' uses
  // between them. The array is refilled on each call, as the empty result for batch 3 shows.
  unit->getBatchSpanEntries(1, span);
  EXPECT_EQ(span.getCount(), 4);  // A, X, Y, C
  unit->getBatchSpanEntries(3, span);
  EXPECT_EQ(span.getCount(), 0);
}

TEST_F(ShiftTest, LastUseQueries) {
  struct Case {
    const char* what;
    double actual;
    double expected;
  };
  // Absent batches have no common answer: the end of batch 3 is 0, but its start is kNone. An
  // operation without a use in the batch is treated as coming after the whole table, so the end
  // before it is 60. The first idle time is 10, where A ends and X has not yet started.
  const Case cases[] = {
      {"last end", unit->getLastEndTime(), 60},
      {"latest end", unit->getLatestEndTime(), 60},
      {"last end of batch 2", unit->getLastEndTimeOfBatch(2), 45},
      {"last end of batch 3", unit->getLastEndTimeOfBatch(3), 0},
      {"last end up to batch 1", unit->getLastEndTimeUpToBatch(1), 60},
      {"end before last use", unit->getEndTimeBeforeLastUse(), 45},
      {"start of batch 2", unit->getStartTimeOfBatch(2), 12},
      {"start of batch 3", unit->getStartTimeOfBatch(3), kNone},
      {"end before C", unit->getEndTimeBeforeOperation(&c, 1), 45},
      {"end before A", unit->getEndTimeBeforeOperation(&a, 1), 0},
      {"end before an absent use", unit->getEndTimeBeforeOperation(&c, 7), 60},
      {"first idle time", unit->getFirstIdleTime(1), 10},
  };
  for (const Case& q : cases) EXPECT_DOUBLE_EQ(q.actual, q.expected) << q.what;
  // The last batch number is that of the last entry, C, and not the highest number in the table,
  // which is 2.
  EXPECT_EQ(unit->getLastBatchNumber(), 1);
  EXPECT_EQ(unit->getLastUP(), &up);
  EXPECT_EQ(unit->getLastStep(), &step);
  EXPECT_EQ(unit->findFirstUseStartingFrom(30)->getOperation(), &y);
  // No use starts at or after 99, so the search falls back to the last use instead of returning
  // null. The search by end time falls back to entry 0 in the same way.
  EXPECT_EQ(unit->findFirstUseStartingFrom(99)->getOperation(), &c);
  // Y ends at 45, just too late for 44, which leaves X with its end at 20.
  EXPECT_EQ(unit->findLastUseEndingBy(44)->getOperation(), &x);
  EXPECT_EQ(unit->findLastUseEndingBy(-1), unit->getContentsTableEntry(0));
  EXPECT_EQ(unit->getContentsTableEntriesOfBatch(2).getCount(), 2);
  EXPECT_EQ(unit->getContentsAtStartOfBatch(2), unit->getContentsTableEntry(2)->getContentsAtStart());
  EXPECT_EQ(unit->getContentsAtStartOfBatch(9), nullptr);
  // Each batch's first use in table order, the last use (not yet indexed) included.
  for (int batch = 0; batch <= 3; ++batch) {
    Contents* first = nullptr;
    // Walking backwards lets each earlier match overwrite a later one, so the batch's first use
    // remains. Batch 3 has no entry and stays null.
    for (int j = unit->getContentsTableCount() - 1; j >= 0; --j)
      if (unit->getContentsTableEntry(j)->getBatchNumber() == batch) first = unit->getContentsTableEntry(j)->getContentsAtStart();
    EXPECT_EQ(unit->getContentsAtStartOfBatch(batch), first) << "batch " << batch;
  }
  ContentsHistoryEntry* found = nullptr;
  // Several entries carry the same contents id, and the first of them in the table is returned.
  ASSERT_TRUE(unit->findUseEndingWithContents(unit->getContentsTableEntry(3)->getContentsAtEnd()->getContentsID(), found));
  EXPECT_EQ(found, unit->getContentsTableEntry(0));  // the snapshots are copies of the initial air
  EXPECT_FALSE(unit->findUseEndingWithContents(-5, found));
}

// The gap from 10 to 15 counts only if the use before it leaves more than vapour. After gas the
// occupied time is 10 + 5 = 15, after liquid it is the whole 20.
TEST_F(BatchUnitQueriesTest, OccupiedTimeLeavesOutTheTimeAfterAVapourOnlyUse) {
  Contents gas = BatchUnitFixture::air(10);
  Contents full = BatchUnitFixture::liquid(1.0, 10);
  addUse(*unit, &a, 1, 0, 10, &gas);
  addUse(*unit, &c, 1, 15, 20, &full);
  EXPECT_DOUBLE_EQ(unit->getOccupiedTime(), 15.0);
  auto other = resetUnit(702);
  addUse(*other, &a, 1, 0, 10, &full);
  addUse(*other, &c, 1, 15, 20, &full);
  EXPECT_DOUBLE_EQ(other->getOccupiedTime(), 20.0);
  other->clearHistory();
  EXPECT_EQ(other->getOccupiedTime(), 0.0);
  // Unlike the emptied table just before, a reset one holds entry 0, and the occupied time must
  // still be 0.
  other->resetForRun(&simulation);
  EXPECT_EQ(other->getOccupiedTime(), 0.0);  // entry 0 has no operation
}

// C has no use in either unit, so an ordinary unit answers with its last end, 10. Unit 601 answers
// 0, and so does unit 701 once C lists it among its condensers.
TEST_F(BatchUnitQueriesTest, BufferTanksAndCondensersAreNeverWaitedFor) {
  auto tank = resetUnit(601);
  addUse(*tank, &a, 1, 0, 10);
  EXPECT_EQ(tank->getEndTimeBeforeOperation(&c, 1), 0.0);
  addUse(*unit, &a, 1, 0, 10);
  EXPECT_EQ(unit->getEndTimeBeforeOperation(&c, 1), 10.0);
  c.condenserUnits.push_back(unit.get());
  EXPECT_EQ(unit->getEndTimeBeforeOperation(&c, 1), 0.0);
}

TEST_F(BatchUnitQueriesTest, StepOccupancyRunsOnAcrossBatchesBatchOccupancyDoesNot) {
  addUse(*unit, &a, 1, 0, 10);
  addUse(*unit, &c, 2, 10, 30);
  addUse(*unit, &x, 1, 40, 50);
  // The walk starts at A and goes on through C, although C is of batch 2, because both belong to
  // the step. It stops at X of the other step: 30 - 0 = 30. The batch occupancy stops after A, at
  // 10.
  EXPECT_DOUBLE_EQ(unit->getStepOccupancyTime(&step, 1), 30.0);
  EXPECT_DOUBLE_EQ(unit->getBatchOccupancyTime(&step, 1), 10.0);
  EXPECT_DOUBLE_EQ(unit->getStepOccupancyTime(&otherStep, 1), 10.0);
  EXPECT_EQ(unit->getStepOccupancyTime(&step, 3), 0.0);
  // Shared-exclusive: the walk stays in the batch.
  simulation.sharedExclusive.insert(701);
  // C is now left out, as it belongs to batch 2, and the step occupancy falls from 30 to the 10 of
  // A alone.
  EXPECT_DOUBLE_EQ(unit->getStepOccupancyTime(&step, 1), 10.0);
  EXPECT_DOUBLE_EQ(unit->getBatchOccupancyTime(&step, 1), 10.0);
  EXPECT_DOUBLE_EQ(unit->getBatchOccupancyTime(&step, 2), 20.0);
  EXPECT_DOUBLE_EQ(unit->getBatchOccupancyTime(&otherStep, 1), 10.0);
}

TEST_F(BatchUnitQueriesTest, ASharedBatchSpanStartingInAnotherBatchOccupiesNothing) {
  addUse(*unit, &x, 1, 0, 5);
  addUse(*unit, &c, 2, 5, 10);
  addUse(*unit, &a, 1, 10, 20);
  // Without sharing, the uses of X and C are passed over and A counts from 10 to 20.
  EXPECT_DOUBLE_EQ(unit->getBatchOccupancyTime(&step, 1), 10.0);
  simulation.sharedExclusive.insert(701);
  // The span of batch 1 is X, C, A; the step's first use in it is C, of batch 2.
  EXPECT_EQ(unit->getBatchOccupancyTime(&step, 1), 0.0);
}

TEST_F(BatchUnitQueriesTest, IdleTimesAroundAUse) {
  addUse(*unit, &a, 1, 5, 10);
  addUse(*unit, &c, 1, 25, 30);
  // Both answers are the same gap, from A's end at 10 to C's start at 25, seen from either side.
  EXPECT_DOUBLE_EQ(unit->getIdleTimeBeforeUse(&c, 1), 15.0);
  EXPECT_DOUBLE_EQ(unit->getIdleTimeAfterUse(&a, 1), 15.0);
  EXPECT_EQ(unit->getIdleTimeAfterUse(&c, 1), kNone);
  // An operation without a use in the unit gets 0, while a last use with nothing after it gets
  // kNone. The two cases must not be mixed up.
  EXPECT_EQ(unit->getIdleTimeAfterUse(&x, 1), 0.0);
  EXPECT_EQ(unit->getIdleTimeBeforeUse(&x, 1), 0.0);
  // A starts-after relation measures from the time the relation allows.
  c.startsAfter = true;
  // The idle time before C now counts from 20 and not from A's end at 10: 25 - 20 = 5.
  step.startsAfterTime = 20.0;
  EXPECT_DOUBLE_EQ(unit->getIdleTimeBeforeUse(&c, 1), 5.0);
  // Dependents that start after A measure to their earliest start.
  step.startsAfterDependents.insert(a.getId());
  // The earliest dependent start, 18, comes before C's start at 25, so the idle time after A is 18
  // - 10 = 8 and no longer 15.
  step.earliestDependentStart = 18.0;
  EXPECT_DOUBLE_EQ(unit->getIdleTimeAfterUse(&a, 1), 8.0);
  unit->clearHistory();
  addUse(*unit, &a, 1, 5, 10);
  // With A as the sole use there is nothing before it to measure from.
  EXPECT_EQ(unit->getIdleTimeBeforeUse(&a, 1), kNone);
}

TEST_F(BatchUnitQueriesTest, AReSimulationWithJustInTimeLeavesNoIdleTimeBeforeALaterBatch) {
  // Without the open set the just-in-time flag stored by the fixture's row would not apply, and
  // the checks below would test nothing.
  ASSERT_TRUE(CSimulationOptionSet::Instance()->OpenSet("BATCH"));
  addUse(*unit, &a, 1, 0, 10);
  addUse(*unit, &x, 2, 30, 40);
  addUse(*unit, &c, 1, 50, 60);
  EXPECT_DOUBLE_EQ(unit->getIdleTimeAfterUse(&a, 1), 20.0);
  // The next use, X, is of a later batch, so the 20 between A's end and X's start drops to 0 in a
  // re-simulation.
  simulation.resimulating = true;
  EXPECT_EQ(unit->getIdleTimeAfterUse(&a, 1), 0.0);
  // Shared-exclusive: only the batch's last use loses its idle time.
  simulation.sharedExclusive.insert(701);
  // A is not the last use of batch 1, since C follows at 50, so it keeps its 20. X is the last of
  // batch 2 and loses its idle time.
  EXPECT_DOUBLE_EQ(unit->getIdleTimeAfterUse(&a, 1), 20.0);
  EXPECT_EQ(unit->getIdleTimeAfterUse(&x, 2), 0.0);
}

TEST_F(BatchUnitQueriesTest, AVapourInventoryLocationWaitsForTheStepsBatchUnits) {
  auto vent = resetUnit(854);
  auto other = resetUnit(702);
  addUse(*other, &c, 1, 0, 70);
  // The step must list its units, for the vent's answer depends on uses recorded in the others.
  step.units = {vent.get(), unit.get(), other.get()};
  addUse(*unit, &a, 1, 0, 40);
  c.units = {vent.get(), other.get()};
  addUse(*vent, &a, 1, 0, 10);
  addUse(*vent, &c, 1, 20, 30);
  // In the vent itself the gap from A to C is just 20 - 10 = 10. The result instead matches the
  // end of C in unit 702, at 70.
  EXPECT_DOUBLE_EQ(vent->getIdleTimeAfterUse(&a, 1), 70.0);
  IOperation* following = nullptr;
  // The unit itself is an inventory location: no single-unit use follows in it.
  EXPECT_FALSE(vent->findFollowingSingleUnitUse(&a, 1, &following));
  // The vent has two uses in its table and still does not count as in use, while unit 701 does
  // with one.
  EXPECT_FALSE(vent->isInUse());
  EXPECT_TRUE(unit->isInUse());
}

TEST_F(BatchUnitQueriesTest, TheFollowingUseMustBeTheLastAndRunInThisUnitAlone) {
  addUse(*unit, &a, 1, 0, 10);
  addUse(*unit, &c, 1, 10, 20);
  IOperation* following = nullptr;
  EXPECT_FALSE(unit->findFollowingSingleUnitUse(&a, 1, &following));  // C runs in no unit
  c.units = {unit.get()};
  ASSERT_TRUE(unit->findFollowingSingleUnitUse(&a, 1, &following));
  EXPECT_EQ(following, &c);
  // The batch must match too: A has no use in batch 2. In the next check C is the last use, so
  // nothing follows it.
  EXPECT_FALSE(unit->findFollowingSingleUnitUse(&a, 2, &following));
  EXPECT_FALSE(unit->findFollowingSingleUnitUse(&c, 1, &following));
}

TEST_F(BatchUnitQueriesTest, LookupsByOperationBatchAndElement) {
  FakeSfcElement element(7);
  a.sfcElement = &element;
  addUse(*unit, &a, 1, 0, 10);
  addUse(*unit, &c, 1, 10, 20);
  addUse(*unit, &a, 2, 20, 30);
  // Batch 0 means any batch and gives the latest use, entry 3 and not entry 1.
  EXPECT_EQ(unit->findUse(&a, 0), unit->getContentsTableEntry(3));
  EXPECT_EQ(unit->findUse(&a, 1), unit->getContentsTableEntry(1));
  EXPECT_EQ(unit->findContentsTableEntry(&c, 2), nullptr);
  EXPECT_EQ(unit->findUse(&x, 0), nullptr);
  // The lookup goes by the element of each use's operation, so both uses of A are found, over two
  // batches, and C's is not.
  const Array<ContentsHistoryEntry*> ofElement = unit->getEntriesOfElementBatch(7);
  ASSERT_EQ(ofElement.getCount(), 2);
  EXPECT_EQ(ofElement[1], unit->getContentsTableEntry(3));
}

// The lookups by operation and batch answer from an index of the table; they follow a use
// still being recorded, a use taken back and batch numbers changed afterwards.
TEST_F(BatchUnitQueriesTest, LookupsFollowEveryChangeOfTheTable) {
  addUse(*unit, &a, 1, 0, 10);
  addUse(*unit, &c, 1, 10, 20);
  addUse(*unit, &a, 2, 20, 30);
  EXPECT_EQ(unit->findContentsTableEntry(&a, 2), unit->getContentsTableEntry(3));
  const Array<ContentsHistoryEntry*> first = unit->getContentsTableEntriesOfBatch(1);
  ASSERT_EQ(first.getCount(), 2);
  EXPECT_EQ(first[0], unit->getContentsTableEntry(1));
  EXPECT_EQ(first[1], unit->getContentsTableEntry(2));

  // A use started and looked for before the operation records it.
  unit->startUse(30, 3);
  EXPECT_EQ(unit->findContentsTableEntry(&c, 3), nullptr);
  EXPECT_EQ(unit->getContentsTableEntriesOfBatch(3).getCount(), 1);
  // This is a copy, so recordUse gets contents that do not lie in the table it is changing.
  Contents start = *unit->getLastContentsAtStart();
  unit->recordUse(&start, &start, nullptr, &c, &up, up.getStep(), 3, 0);
  EXPECT_EQ(unit->findContentsTableEntry(&c, 3), unit->getContentsTableEntry(4));

  // Discarding frees index 4, and the next use, A of batch 3, takes it. An index kept from before
  // would still give C for that entry.
  unit->discardLastUse();
  EXPECT_EQ(unit->findContentsTableEntry(&c, 3), nullptr);
  addUse(*unit, &a, 3, 30, 40);
  addUse(*unit, &y, 3, 40, 50);
  EXPECT_EQ(unit->findContentsTableEntry(&a, 3), unit->getContentsTableEntry(4));
  EXPECT_EQ(unit->getContentsTableEntriesOfBatch(3).getCount(), 2);

  // The number set on the entry is applied to the batch in a second step. Entry 1 moves from batch
  // 1 to 5, and entry 2, which was given no such number, stays in batch 1.
  unit->getContentsTableEntry(1)->setInterleavedBatchNumber(5);
  unit->applyInterleavedBatchNumbers();
  EXPECT_EQ(unit->findContentsTableEntry(&a, 1), nullptr);
  EXPECT_EQ(unit->findContentsTableEntry(&a, 5), unit->getContentsTableEntry(1));
  ASSERT_EQ(unit->getContentsTableEntriesOfBatch(1).getCount(), 1);
  EXPECT_EQ(unit->getContentsTableEntriesOfBatch(1)[0], unit->getContentsTableEntry(2));
}

}  // namespace
}  // namespace bw::test
