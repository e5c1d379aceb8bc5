/*
 * Resolves equipment ids into units for an operation and checks what the operation, its step and
 * the facility hold afterwards. A lookup tries the step first, then the facility, and then builds
 * the unit from the database; the unit found is entered in the operation's list. An id may name a
 * single unit or a pool, and kind, emission paths and the simulation's AirEmission option can
 * refuse it. Later tests cover the emission paths and records, pool demotion and the plan step's
 * start, which work on the same operation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "equipment/EquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/DebugTrace.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/OperationFixture.h"

namespace bw {
namespace {

using test::FakeEmissionControlPath;
using test::OperationFixture;

// Units 101 and 104 are put in the facility in advance and together form pool 110. Operations a
// and b belong to one unit procedure, so a unit taken by one can be found by the other through the
// step.
class OperationEquipment : public ::testing::Test {
 protected:
  OperationEquipment() {
    r101 = fixture.addFacilityUnit(101);
    r102 = fixture.addFacilityUnit(104);
  }
  // The trace flag is global, so it is cleared here; otherwise a test that switches it on would
  // make later ones print.
  ~OperationEquipment() override { debugTrace = 0; }

  OperationFixture fixture;
  EquipmentUnit* r101 = nullptr;
  EquipmentUnit* r102 = nullptr;
  BatchOperation a{50, "Charge", &fixture.unitProcedure};
  BatchOperation b{51, "Heat", &fixture.unitProcedure};
};

// The unit is shared and remembers the id of its latest request, while the operation's list
// remembers the first one. The two can differ, so they answer different questions.
TEST_F(OperationEquipment, SameIdTwiceGivesOneUnitAndUpdatesItsRequestedId) {
  EquipmentUnitList first = a.getEquipmentUnits(101, "Batch");
  ASSERT_EQ(first.getCount(), 1);
  EXPECT_EQ(first[0], r101);
  EXPECT_EQ(r101->getRequestedId(), 0);

  // The pool brings both members, but 101 is already in the list, so the count goes from 1 to 2
  // and not to 3. On the unit itself the requested id changes to 110.
  EquipmentUnitList pool = a.getEquipmentUnits(110, "Batch");
  ASSERT_EQ(pool.getCount(), 2);
  EXPECT_EQ(pool[0], r101);
  EXPECT_EQ(pool[1], r102);
  EXPECT_EQ(r101->getRequestedId(), 110);
  EXPECT_EQ(a.getUsedUnitCount(), 2);
  EXPECT_EQ(a.getRequestedId(0), 0);  // the list keeps the id the unit was first taken through
  EXPECT_EQ(a.getRequestedId(1), 110);

  // Asking for 101 directly sets the unit's requested id back to 0 and adds nothing to the list.
  EXPECT_EQ(a.getEquipmentUnits(101, "Batch")[0], r101);
  EXPECT_EQ(a.getUsedUnitCount(), 2);
  EXPECT_EQ(a.getEquipmentUnitCount(), 2);
  EXPECT_EQ(r101->getRequestedId(), 0);
  // The search goes by the ids in the list, so 101 is found under 0 and 104 under 110, although
  // both belong to the pool.
  EXPECT_EQ(a.getUnitsRequestedThrough(110).getCount(), 1);
  EXPECT_EQ(a.getUnitsRequestedThrough(0).getCount(), 1);
}

// Here the pool is the first request, so both members are listed under 110, in pool order.
TEST_F(OperationEquipment, PoolGivesEveryMemberRequestedThroughIt) {
  EquipmentUnitList units = b.getEquipmentUnits(110, "Batch");
  ASSERT_EQ(units.getCount(), 2);
  EquipmentUnitList through = b.getUnitsRequestedThrough(110);
  ASSERT_EQ(through.getCount(), 2);
  EXPECT_EQ(through[0], r101);
  EXPECT_EQ(through[1], r102);
}

TEST_F(OperationEquipment, SecondOperationTakesTheUnitFromTheStep) {
  debugTrace = 1;
  testing::internal::CaptureStdout();
  a.getEquipmentUnits(101, "Batch");
  const std::string first = testing::internal::GetCapturedStdout();
  EXPECT_EQ(first, "Found Equipment Unit in Facility\r\n");
  ASSERT_EQ(fixture.step.getEquipmentUnitCount(), 1);

  // The first call also entered the unit in the step, which is searched before the facility. The
  // second operation gets the same object and the step's count stays at 1.
  testing::internal::CaptureStdout();
  EquipmentUnitList units = b.getEquipmentUnits(101, "Batch");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Found Equipment Unit in Step\r\n");
  ASSERT_EQ(units.getCount(), 1);
  EXPECT_EQ(units[0], r101);
  EXPECT_EQ(fixture.step.getEquipmentUnitCount(), 1);
  EXPECT_EQ(b.getUsedUnitCount(), 1);
}

TEST_F(OperationEquipment, TracesStaySilentWhileTheFlagIsOff) {
  testing::internal::CaptureStdout();
  a.getEquipmentUnits(101, "Batch");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(OperationEquipment, IdsThatGiveNoUnit) {
  // While AirEmission is off, a path for unit 104 hides that unit from lookups, which gives one of
  // the cases below.
  a.addEmissionPath(std::make_unique<FakeEmissionControlPath>(104));
  struct Case {
    long id;
    const char* why;
  };
  // -1 is the stored queries' "any": asked for, it took the database's first unit, 101.
  for (const Case& c : {Case{0, "zero"}, Case{-999999999, "missing"}, Case{-1, "the queries' any"},
                        Case{104, "vented while AirEmission is off"},
                        Case{12345, "not in the database"}, Case{951, "type neither Batch nor Continuous"}}) {
    EXPECT_EQ(a.getEquipmentUnits(c.id, "Batch").getCount(), 0) << c.why;
  }
  // A refused id leaves no trace in the operation. The same id 104 is accepted as soon as the
  // option is on, so a refusal is not remembered either.
  EXPECT_EQ(a.getUsedUnitCount(), 0);
  EXPECT_EQ(a.getEquipmentUnitCount(), 0);

  fixture.simulation.airEmission = 1;
  EXPECT_EQ(a.getEquipmentUnits(104, "Batch").getCount(), 1);
}

TEST_F(OperationEquipment, AFieldTakesOnlyTheKindOfUnitItAsksFor) {
  // Adds a continuous filter that is not in the facility, so its first accepted lookup has to
  // build it from the database.
  test::runSql(fixture.equipmentPath(),
               "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES "
               "(40, 'Filter - Continuous', 'Continuous');"
               "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
               "(621, 40, 1, 'CF-621', 0);");
  struct Case {
    long id;
    const char* kind;
    bool poolAllowed;
    int units;
  };
  // 101 a reactor, 601 a buffer tank (a continuous class), 621 a continuous filter, 110 the
  // pool of 101 and 104.
  const Case cases[] = {
      {101, "Batch", true, 1},       {601, "Batch", true, 1},       {621, "Batch", true, 0},
      {621, "Continuous", true, 1},  {601, "Continuous", true, 1},  {101, "Continuous", true, 0},
      {621, kAnyUnitKind, true, 1},  {101, kAnyUnitKind, true, 1},  {110, "Batch", true, 2},
      {110, "Batch", false, 0},      {101, "Batch", false, 1},      {-1, "Batch", true, 0},
      {0, "Batch", true, 0},         {-999999999, "Batch", true, 0}, {12345, kAnyUnitKind, true, 0},
  };
  long id = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " as " + c.kind + (c.poolAllowed ? "" : ", no pool"));
    // A new operation for each case keeps its used count free of units from earlier cases.
    BatchOperation op(++id, "Op", &fixture.unitProcedure);
    EXPECT_EQ(op.getFieldEquipmentUnits(100094, 1, c.id, c.kind, c.poolAllowed).getCount(), c.units);
    // A unit refused is not the operation's.
    EXPECT_EQ(op.getUsedUnitCount(), c.units);
  }
  // A unit the operation holds already is refused all the same where its kind does not fit.
  BatchOperation op(++id, "Op", &fixture.unitProcedure);
  // The first field accepts the continuous filter, so the operation holds it. The second field
  // expects another kind and must refuse it, which means that the kind is checked even for a unit
  // already in the list.
  ASSERT_EQ(op.getFieldEquipmentUnits(100023, 1, 621, op.unitKindForField(100023)).getCount(), 1);
  EXPECT_EQ(op.getFieldEquipmentUnits(100094, 1, 621, op.unitKindForField(100094)).getCount(), 0);
}

// A path without a unit id covers all units, so with AirEmission off even 101 is hidden. The
// general check finds this path, while hasEmissionControlPathFor wants one that names the unit.
TEST_F(OperationEquipment, EveryUnitPathHidesEveryId) {
  a.addEmissionPath(std::make_unique<FakeEmissionControlPath>());
  EXPECT_EQ(a.getEquipmentUnits(101, "Batch").getCount(), 0);
  EXPECT_TRUE(a.hasEmissionPath(101));
  EXPECT_FALSE(a.hasEmissionControlPathFor(101));
}

// Position 1 is just past the end and -1 lies before the start. Both give null and a message, so
// callers must be ready for null.
TEST_F(OperationEquipment, GetEquipmentUnitOutsideTheListIsNullWithAMessage) {
  test::MessageCapture messages;
  a.getEquipmentUnits(101, "Batch");
  EXPECT_EQ(a.getEquipmentUnit(0), r101);
  EXPECT_EQ(a.getEquipmentUnit(1), nullptr);
  EXPECT_EQ(a.getEquipmentUnit(-1), nullptr);
  EXPECT_EQ(messages.count("Error accessing Equipment Unit in Operation"), 2);
}

// Inventory location 501 is entered in the list like any other unit and is left out of the second
// count alone, giving 2 and 1.
TEST_F(OperationEquipment, InventoryLocationsDoNotCount) {
  fixture.addFacilityUnit(501);
  a.getEquipmentUnits(101, "Batch");
  a.getEquipmentUnits(501, "Batch");
  EXPECT_EQ(a.getEquipmentUnitCount(), 2);
  EXPECT_EQ(a.countNonInventoryUnits(), 1);
}

TEST_F(OperationEquipment, EmissionCondenserNeedsOptionVentsClassAndAnActiveDevice) {
  EquipmentUnit* condenser = fixture.addFacilityUnit(701);
  EquipmentUnit* storage = fixture.addFacilityUnit(901);
  a.getEquipmentUnits(701, "Batch");
  a.getEquipmentUnits(901, "Batch");
  auto path = std::make_unique<FakeEmissionControlPath>(-999999999);
  // Each position pairs a unit id with whether the device there is active. Both are active here,
  // so the storage vessel can fail on its class only.
  path->positions = {{701, true}, {901, true}};
  a.addEmissionPath(std::move(path));
  // The conditions are met one at a time: the option, then the vents. The answer turns true when
  // the last of them holds.
  EXPECT_FALSE(a.usesEmissionCondenser(condenser));  // AirEmission off
  fixture.simulation.airEmission = 1;
  EXPECT_FALSE(a.usesEmissionCondenser(condenser));  // no vents
  a.setVented(true);
  EXPECT_TRUE(a.usesEmissionCondenser(condenser));
  EXPECT_FALSE(a.usesEmissionCondenser(storage));  // class 12
  EXPECT_FALSE(a.usesEmissionCondenser(nullptr));
  EXPECT_FALSE(a.usesOnlyBufferTanksOrCondensers());  // the storage vessel counts as other

  BatchOperation c(52, "Vent", &fixture.unitProcedure);
  EXPECT_FALSE(c.usesOnlyBufferTanksOrCondensers());
  auto off = std::make_unique<FakeEmissionControlPath>(701);
  // The device is inactive, so the condenser does not count although the option and vents are on.
  // It then also fails the check for buffer tanks and condensers, as would an operation without
  // units.
  off->positions = {{701, false}};
  c.addEmissionPath(std::move(off));
  c.setVented(true);
  c.getEquipmentUnits(701, "Batch");
  EXPECT_FALSE(c.usesEmissionCondenser(condenser));
  EXPECT_FALSE(c.usesOnlyBufferTanksOrCondensers());
}

// A unit found in neither step nor facility is built once, handed to the facility and entered in
// the step. The facility starts with two units, so the new one stands at index 2, and all three
// places share the same object.
TEST_F(OperationEquipment, UnitsNewToTheRunAreMadeOnceAndOwnedByTheFacility) {
  BatchOperation c(52, "Feed", &fixture.unitProcedure);
  debugTrace = 1;
  testing::internal::CaptureStdout();
  EquipmentUnitList tank = c.getEquipmentUnits(601, "Continuous");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Found Equipment Unit in Database\r\n");
  ASSERT_EQ(tank.getCount(), 1);
  EquipmentUnit* unit = c.getEquipmentUnit(0);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->getTag(), "TK-601");
  EXPECT_EQ(unit->getUnitType(), "Continuous");
  ASSERT_EQ(fixture.facility.getEquipmentUnitCount(), 3);
  EXPECT_EQ(fixture.facility.getEquipmentUnit(2), unit);
  ASSERT_EQ(fixture.step.getEquipmentUnitCount(), 1);
  EXPECT_EQ(fixture.step.getEquipmentUnit(0), unit);

  // A batch unit for a "Batch" class; a storage unit asked for by kind, whatever the type.
  EquipmentUnitList vessel = c.getEquipmentUnits(701, "Batch");
  ASSERT_EQ(vessel.getCount(), 1);
  EXPECT_EQ(c.getEquipmentUnit(1)->getUnitType(), "Batch");
  EXPECT_EQ(fixture.facility.getEquipmentUnitCount(), 4);
  // The kind is matched without regard to case, and the built unit gets the proper spelling. A
  // storage kind decides the type of unit made, ahead of the class's own type.
  EquipmentUnitList storage = b.getEquipmentUnits(901, "continuousstorage");
  ASSERT_EQ(storage.getCount(), 1);
  EXPECT_EQ(b.getEquipmentUnit(0)->getUnitType(), "ContinuousStorage");
  EXPECT_EQ(fixture.facility.getEquipmentUnitCount(), 5);
}

TEST_F(OperationEquipment, BufferTankAloneCounts) {
  fixture.addFacilityUnit(601);
  a.getEquipmentUnits(601, "Batch");
  EXPECT_TRUE(a.usesOnlyBufferTanksOrCondensers());
}

// This question has a side effect: a unit that is found is added to the operation even when the
// answer is no. Units 701 and 101 give a count of 2, and the unknown 12345 adds nothing.
TEST_F(OperationEquipment, EcdClassEquipmentRegistersTheUnit) {
  fixture.addFacilityUnit(701);
  EXPECT_TRUE(a.isEcdClassEquipment(701));
  EXPECT_FALSE(a.isEcdClassEquipment(101));
  EXPECT_FALSE(a.isEcdClassEquipment(12345));
  EXPECT_EQ(a.getUsedUnitCount(), 2);
}

TEST_F(OperationEquipment, EmissionPathLookupsAndReplacement) {
  a.addEmissionPath(std::make_unique<FakeEmissionControlPath>(104));
  a.addEmissionPath(std::make_unique<FakeEmissionControlPath>(101));
  a.addEmissionPath(std::make_unique<FakeEmissionControlPath>());
  // A path that names the unit comes before the general one, wherever it stands in the list. Unit
  // 999 has no path of its own and falls back to the general path at index 2.
  EXPECT_EQ(a.findEmissionPath(101), a.getEmissionPath(1));
  EXPECT_EQ(a.findEmissionPath(999), a.getEmissionPath(2));
  EXPECT_EQ(a.findEmissionPathOfUnit(r102), a.getEmissionPath(0));
  EXPECT_TRUE(a.hasEmissionPathForUnit(r101));
  EXPECT_FALSE(a.hasEmissionControlPathFor(999));

  auto replacement = std::make_unique<FakeEmissionControlPath>(101);
  // Ownership moves into the operation on the next call, so the plain pointer is kept to recognise
  // the new path afterwards.
  IEmissionControlPath* raw = replacement.get();
  // The new path takes the position of the old one, index 1, and the old one is handed back to the
  // caller. The general path is not treated as a match, so the count stays at 3.
  auto replaced = a.replaceEmissionPath(r101, std::move(replacement));
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0]->getEquipmentId(), 101);
  EXPECT_EQ(a.getEmissionPath(1), raw);
  EXPECT_EQ(a.getEmissionPathCount(), 3);

  auto unused = a.replaceEmissionPath(fixture.addFacilityUnit(701), std::make_unique<FakeEmissionControlPath>(701));
  ASSERT_EQ(unused.size(), 1u);  // no path of that unit: handed back
  EXPECT_EQ(a.getEmissionPathCount(), 3);
}

TEST_F(OperationEquipment, AirEmissionRecordLookup) {
  AirEmissionRecord record;
  record.chosenUnitId = 101;
  record.modelName = "1978 CTG Evacuation";
  record.leakRate = 0.002;
  record.lossOnDrying = 12.5;
  a.addAirEmission(record);
  EXPECT_EQ(a.getAirEmissionModelName(0), "1978 CTG Evacuation");
  EXPECT_EQ(a.getAirEmissionLeakRate(0), 0.002);
  EXPECT_EQ(a.getAirEmissionLossOnDrying(0), 12.5);
  // A rate that was not set reads 1e35, and so does a rate of a record that does not exist. The
  // caller cannot tell the two apart by the value; names give empty text for a bad index.
  EXPECT_EQ(a.getAirEmissionSweepRate(0), 1e35);
  EXPECT_EQ(a.getAirEmissionLeakRate(1), 1e35);
  EXPECT_EQ(a.getAirEmissionModelName(-1), "");
  EXPECT_TRUE(a.hasAirEmissionRecordFor(101));
  EXPECT_FALSE(a.hasAirEmissionRecordFor(104));
  EXPECT_EQ(a.getAirEmissions().getCount(), 1);
}

// True means that the unit at the given position may stay. With batch 3 and unit 104 still
// unmarked, 101 stays and nothing changes.
TEST_F(OperationEquipment, DemotePoolUnitStepsBackOnlyWhenALaterUnitHoldsTheValue) {
  a.getEquipmentUnits(110, "Batch");
  EXPECT_TRUE(a.demotePoolUnit(3, 110, 0));
  EXPECT_EQ(r101->getSelectionPriority(), 0);
  r102->setSelectionPriority(3);
  // Now 104 carries 3, so 101 must give way: its priority becomes 3 - 1 = 2 and its id is noted in
  // the operation.
  EXPECT_FALSE(a.demotePoolUnit(3, 110, 0));
  EXPECT_EQ(r101->getSelectionPriority(), 2);
  ASSERT_EQ(a.getBatchUnitIds().getCount(), 1);
  EXPECT_EQ(a.getBatchUnitIds()[0], 101);
  // An unknown pool or a position outside the list finds nothing to demote and also answers true.
  EXPECT_TRUE(a.demotePoolUnit(3, 999, 0));
  EXPECT_TRUE(a.demotePoolUnit(3, 110, 7));
}

// The plan step's start is a lower limit: 100 is raised to 500 and 900 stays. When batches may
// overlap the limit is dropped, and 100 is left as it is while the call still reports success.
TEST_F(OperationEquipment, RaiseToPlanStepStart) {
  fixture.step.startTime = 500;
  double start = 100;
  EXPECT_TRUE(a.raiseToPlanStepStart(&start));
  EXPECT_EQ(start, 500);
  start = 900;
  EXPECT_TRUE(a.raiseToPlanStepStart(&start));
  EXPECT_EQ(start, 900);
  fixture.step.overlapBatches = true;
  start = 100;
  EXPECT_TRUE(a.raiseToPlanStepStart(&start));
  EXPECT_EQ(start, 100);
  // Built without a unit procedure, this operation has no step to ask, so the call reports false.
  BatchOperation orphan;
  EXPECT_FALSE(orphan.raiseToPlanStepStart(&start));
}

}  // namespace
}  // namespace bw
