/*
 * Records when operations occupy equipment units, asks an operation about those uses, and then
 * moves it in time. A move takes the wanted end time of one batch, turns it into a shift, and
 * applies that shift to the operation, its contents entries, streams, utilities and labour of that
 * batch. In a just-in-time plan the gaps to neighbouring uses of the units can cut the shift down.
 * Uses have to be recorded before the question or the move, because both read them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/SimulationOptionSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "support/SchedulingFixture.h"

namespace bw {
namespace {

using test::FakeSfcElement;
using test::FakeSfcTransition;
using test::ScheduledOperation;
using test::SchedulingFixture;

// One stretch of unit occupation from t0 to t1, by the operation under test when own is true and
// by operation 72 otherwise. The cases list them in rising time.
struct Use {
  bool own;
  double t0;
  double t1;
};

// The answer is true when the own use starts where the previous one ends and idle time follows it.
// In the second case 100 meets 100 and the unit is free from 200 to 300; in the third the own use
// runs up to 300, where the next begins. A use in last place has no follower to test.
TEST(OperationOccupancy, StartsAtPreviousUseEndComparesTheNeighboursOfTheOwnUse) {
  const struct {
    std::vector<Use> uses;
    bool expected;
  } cases[] = {
      {{{false, 0, 100}, {true, 100, 200}, {false, 300, 400}}, false},  // the first use is never compared
      {{{false, 0, 50}, {false, 50, 100}, {true, 100, 200}, {false, 300, 400}}, true},
      {{{false, 0, 50}, {false, 50, 100}, {true, 100, 300}, {false, 300, 400}}, false},  // no idle time after
      {{{false, 0, 100}, {true, 100, 150}}, true},                                       // the last use
      {{{false, 0, 100}, {true, 120, 150}}, false},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps the uses of one case out of the next one's table.
    SchedulingFixture fixture;
    ScheduledOperation& other = fixture.addOperation(72);
    ScheduledOperation& op = fixture.addOperation(73);
    EquipmentUnit* r101 = fixture.take(op, 101);
    // The priority holds the number of the batch the unit is chosen for, so it must match the
    // batch asked about below.
    r101->setSelectionPriority(1);
    for (const Use& use : c.uses) fixture.record(r101, use.own ? &op : &other, 1, use.t0, use.t1);
    EXPECT_EQ(op.startsAtPreviousUseEnd(1), c.expected) << c.uses.size() << " uses";
    r101->setSelectionPriority(2);  // a unit chosen for another batch is not asked
    EXPECT_FALSE(op.startsAtPreviousUseEnd(1));
  }
}

TEST(OperationOccupancy, UsesOfABatchAndStartsAfterQueries) {
  SchedulingFixture fixture;
  ScheduledOperation& op = fixture.addOperation(73);
  EquipmentUnit* r101 = fixture.take(op, 101);
  EquipmentUnit* vessel = fixture.take(op, 120);
  fixture.record(r101, &op, 1, 100, 400);
  fixture.record(vessel, &op, 1, 50, 300);
  fixture.record(r101, &op, 2, 500, 900);

  // Answers span all units of the operation: batch 1 ends at the later of 400 and 300 and starts
  // at the earlier of 100 and 50.
  EXPECT_EQ(op.getLastUseEndOfBatch(1), 400);
  EXPECT_EQ(op.getEarliestStartOfBatch(1), 50);
  EXPECT_EQ(op.getEndTimeOfBatch(2), 900);
  EXPECT_EQ(op.getLastUseEndOfBatch(0), 900);  // batch 0: the operation's last use
  // A batch without uses answers 1e35 for its start but 0 for its end, so the two need different
  // tests for "none".
  EXPECT_EQ(op.getEarliestStartOfBatch(3), 1e35);
  EXPECT_EQ(op.getEndTimeOfBatch(3), 0);

  EXPECT_EQ(op.getStartsAfterTime(1), 0);
  EXPECT_FALSE(op.hasStartsAfter());
  EXPECT_EQ(op.getStartsAfterDelay(72), 0);
}

TEST(OperationOccupancy, PreviousNonInterleavedElementWalksTheStepsTransitionsBackToTheSecond) {
  SchedulingFixture fixture;
  ScheduledOperation& op = fixture.addOperation(73);
  FakeSfcElement start, interleaved, plain, own, last;
  interleaved.interleaved = true;
  FakeSfcTransition t0("T0"), t1("T1"), t2("T2");
  t0.from.add(&start);
  t1.from.add(&interleaved);
  t1.from.add(&plain);
  t2.from.add(&own);
  fixture.step.transitions.add(&t0);
  fixture.step.transitions.add(&t1);
  fixture.step.transitions.add(&t2);

  // The search finds the element's transition in the step's list and walks back from the one
  // before it. From T2 it reaches T1, passes over the interleaved element and returns plain. T0 is
  // not looked at, so its element start is never the answer.
  own.transitions.add(&t2);
  EXPECT_EQ(op.findPreviousNonInterleavedElement(&own), &plain);
  own.transitions.removeAll();
  own.transitions.add(&t1);  // the step's second transition: only the first lies before it
  EXPECT_EQ(op.findPreviousNonInterleavedElement(&own), nullptr);
  // T9 is not in the step's list, so there is no place to walk back from and the answer is null.
  FakeSfcTransition unknown("T9");
  own.transitions.removeAll();
  own.transitions.add(&unknown);
  EXPECT_EQ(op.findPreviousNonInterleavedElement(&own), nullptr);
  EXPECT_EQ(op.findPreviousNonInterleavedElement(&last), &own);  // no transitions: from the last
}

// Operation 73 ran batch 1 from 0 to 1000 s in R-101, made two streams and a utility, and
// ran batch 2 after it; operation 72 used R-101 in batch 1 too.
class OperationMove : public ::testing::Test {
 protected:
  OperationMove() {
    op.setTimes(0, 1000);
    fixture.record(r101, &op, 1, 0, 1000);
    fixture.record(r101, &op, 2, 1000, 2000);
    own.setOperation(&op);
    own.setBatchNumber(1);
    own.setStartTime(0);
    own.setEndTime(1000);
    // The copies are taken once own is complete, so each differs from it in one respect only: the
    // batch number or the operation. All three hang on op, which must pick out the right one by
    // both.
    ofBatch2 = own;
    ofBatch2.setBatchNumber(2);
    foreign = own;
    foreign.setOperation(&other);
    for (Stream* s : {&own, &ofBatch2, &foreign}) op.addStream(s);
    // The utility has its own times, but operation and batch are set on its supply stream.
    Stream* supply = utility.getSupplyStream();
    supply->setOperation(&op);
    supply->setBatchNumber(1);
    utility.setStartTime(100);
    utility.setEndTime(900);
    op.addUtility(&utility);
  }

  // Members are initialised in the order written here: the operations need the fixture, and r101
  // needs op. Changing the order would use them before they exist.
  SchedulingFixture fixture;
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
  EquipmentUnit* r101 = fixture.take(op, 101);
  Stream own, ofBatch2, foreign;
  Utility utility;
};

TEST_F(OperationMove, MoveToTimeShiftsEverythingOfTheBatchAndNothingElse) {
  // The first argument is the new end, not a distance: 1600 - 1000 gives a shift of 600, so the
  // utility's 100 to 900 becomes 700 to 1500. The entry of batch 2 stays at 1000, since a move
  // does not push later uses along.
  op.moveToTime(1600, 1);
  EXPECT_EQ(op.getStartTime(), 600);
  EXPECT_EQ(op.getEndTime(), 1600);
  BatchEquipmentUnit* unit = fixture.batchUnit(101);
  EXPECT_EQ(unit->findContentsTableEntry(&op, 1)->getStartTime(), 600);
  EXPECT_EQ(unit->findContentsTableEntry(&op, 1)->getEndTime(), 1600);
  EXPECT_EQ(unit->findContentsTableEntry(&op, 2)->getStartTime(), 1000);
  EXPECT_EQ(own.getStartTime(), 600);
  EXPECT_EQ(own.getEndTime(), 1600);
  EXPECT_EQ(ofBatch2.getEndTime(), 1000);
  EXPECT_EQ(foreign.getEndTime(), 1000);
  EXPECT_EQ(utility.getStartTime(), 700);
  EXPECT_EQ(utility.getEndTime(), 1500);
}

TEST_F(OperationMove, LabourMovesInTheDisplayTimeUnit) {
  test::ScopedDisplayUnits hours(std::map<std::string, std::string>{{"Time", "h"}});
  op.addLaborUsage({1, 0.0, 1.0});
  op.addLaborUsage({2, 1.0, 2.0});
  // The shift of 1800 s has to be converted to 0.5 h before it is added, because labour times are
  // held in the display unit. The second usage belongs to batch 2 and stays at 1.0.
  op.moveToTime(2800, 1);
  EXPECT_DOUBLE_EQ(op.getLaborUsages()[0].start, 0.5);
  EXPECT_DOUBLE_EQ(op.getLaborUsages()[0].end, 1.5);
  EXPECT_DOUBLE_EQ(op.getLaborUsages()[1].start, 1.0);
}

// A just-in-time plan with a shared-exclusive unit in the step: the batch units of the
// operation limit the shift.
class JustInTimeMove : public ::testing::Test {
 protected:
  JustInTimeMove() {
    fixture.simulation.runType = 1;
    fixture.simulation.sharedExclusive = {101};
    fixture.step.droppedBatches = {1};
    op.setTimes(1000, 2000);
    CSimulationOptionSet::Instance()->OpenSet("PLAN");
  }
  // The other operation's use of the unit in batch 1 after (or before) op's [1000, 2000].
  void useAround(long unitID, double t0, double t1) {
    // The own use has the same times as op itself, so the room to move is t0 - 2000 on the later
    // side and 1000 - t1 on the earlier side.
    EquipmentUnit* unit = fixture.take(op, unitID);
    fixture.record(unit, &op, 1, 1000, 2000);
    fixture.record(unit, &other, 1, t0, t1);
  }
  SchedulingFixture fixture;
  ScheduledOperation& other = fixture.addOperation(72);
  ScheduledOperation& op = fixture.addOperation(73);
};

TEST_F(JustInTimeMove, LaterMoveTakesTheSmallestShiftTheUnitsAllow) {
  useAround(101, 2300, 2500);
  useAround(104, 2120, 2500);
  // The request asks for 600, unit 101 leaves 300 and unit 104 leaves 120. The smallest wins,
  // giving 2000 + 120 = 2120.
  op.moveToTime(2600, 1);
  EXPECT_EQ(op.getEndTime(), 2120);
}

TEST_F(JustInTimeMove, ReSimulationTakesTheRequestWhenItIsSmaller) {
  useAround(101, 2300, 2500);
  useAround(104, 2120, 2500);
  fixture.simulation.resimulating = true;
  // The request of 100 is below both limits, 300 and 120, so during re-simulation it is met in
  // full.
  op.moveToTime(2100, 1);
  EXPECT_EQ(op.getEndTime(), 2100);
}

TEST_F(JustInTimeMove, UnitsWithoutALimitKeepTheRequest) {
  EquipmentUnit* unit = fixture.take(op, 101);
  fixture.record(unit, &op, 1, 1000, 2000);  // the batch's last use: no limit
  op.moveToTime(2600, 1);
  EXPECT_EQ(op.getEndTime(), 2600);
}

TEST_F(JustInTimeMove, AContinuousUnitListedFirstDoesNotStopTheMove) {
  // The order matters: the continuous unit comes first, so the loop over the units must pass over
  // it and still reach 101, whose limit of 300 gives 2300.
  fixture.take(op, 140);
  useAround(101, 2300, 2500);
  op.moveToTime(2600, 1);
  EXPECT_EQ(op.getEndTime(), 2300);
}

TEST_F(JustInTimeMove, EarlierMoveTakesTheShiftOfLeastMagnitude) {
  useAround(101, 0, 700);
  useAround(104, 0, 880);
  // Shifts are negative here: -600 is requested, and the units allow -300 and -120. The one
  // nearest zero is taken, and start and end move together, which keeps the length of 1000.
  op.moveEarlierToTime(1400, 1);
  EXPECT_EQ(op.getEndTime(), 1880);
  EXPECT_EQ(op.getStartTime(), 880);
}

}  // namespace
}  // namespace bw
