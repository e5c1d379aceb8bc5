/*
 * Checks the record of how one piece of equipment is used: it looks up the unit, its class and its
 * properties by id, collects the entries and time intervals of operations, and writes those
 * intervals as schedule rows. EquipmentUsageRecordTest supplies the equipment data, the operation
 * defaults and a small tree of steps, unit procedures and operations. ScheduleRowsTest builds on
 * it and adds a results database, in which the tests count and read back what was written.
 * Intervals carry each time twice, in seconds and in the user's unit, and both must stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/REquipmentScheduleSet.h"
#include "equipment/EquipmentUsageRecord.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/EquipmentFixture.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::FakeOperation;
using test::FakeStep;
using test::FakeUnitProcedure;

// Units the equipment fixture lacks: 700 of a class without a row, with properties that
// test the lookup rules; 702 of that class with no properties.
const char* const kMoreEquipmentSql = R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, VNTag, Pool)
  VALUES (700, 99, 3, NULL, NULL, 5, 'TOTE-700', 0), (702, 99, 3, 1, 1, 1, 'TOTE-702', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (700, 1, 'CAPACITY', NULL, 1e35, NULL),
  (700, 2, 'Capacity', 'Cubic m', 3, NULL),
  (700, 3, 'maximum fill factor (0 - 1)', NULL, 0.6, NULL),
  (700, 4, 'Purchase Cost', NULL, 12000, NULL),
  (700, 5, 'Minimum Stirred Volume', NULL, NULL, 'large');
)sql";

// Start and end are given in seconds and the user times are derived in hours, so 5400 becomes 1.5.
// Tests that compare user times must therefore set the display unit for time to "h". The operation
// may be null.
EquipmentUsageInterval interval(IOperation* op, int batch, double start, double end) {
  EquipmentUsageInterval i;
  i.operation = op;
  i.batchNumber = batch;
  i.startTime = start;
  i.endTime = end;
  i.userStartTime = start / 3600.0;
  i.userEndTime = end / 3600.0;
  return i;
}

class EquipmentUsageRecordTest : public ::testing::Test {
 protected:
  // The extra units go in before a test body runs, so they are there when a record looks them up.
  EquipmentUsageRecordTest() { fixture.runSql(fixture.equipmentPath(), kMoreEquipmentSql); }

  test::EquipmentFixture fixture;
  test::ScopedOperationDefaults defaults{{{82, 2.5}, {217, 80.0}}};  // batch capacity, fill factor %
  // The fakes are linked by address, so each parent is declared before its children. Charge and
  // heat belong to step 7 through procedure 11; the operation called other belongs to step 8
  // through procedure 12.
  FakeStep step{7}, otherStep{8};
  FakeUnitProcedure up{11, &step}, otherUp{12, &otherStep};
  FakeOperation charge{101, "1.1. Charge", &up}, heat{102, "1.2. Heat", &up}, other{201, "1.1. Age", &otherUp};
};

TEST_F(EquipmentUsageRecordTest, ReadsTheUnitItsClassAndItsProperties) {
  test::MessageCapture messages;
  const EquipmentUsageRecord reactor(101);
  EXPECT_EQ(reactor.getEquipmentId(), 101);
  EXPECT_EQ(reactor.getEquipmentClassId(), 1);
  EXPECT_EQ(reactor.getPlantId(), 1);
  // -999999999 stands for an id that is not known, and 1e35 below for a number not given.
  EXPECT_EQ(reactor.getAreaId(), -999999999);
  EXPECT_EQ(reactor.getFactoryId(), 20);
  EXPECT_EQ(reactor.getBuildingId(), 30);
  EXPECT_EQ(reactor.getTag(), "R-101");
  EXPECT_EQ(reactor.getClassName(), "Vessel - Reactor");
  EXPECT_EQ(reactor.getEquipmentType(), "Batch");
  EXPECT_EQ(reactor.getCapacityBasis(), "Volume");
  EXPECT_DOUBLE_EQ(reactor.getMaximumDesignPressure(), 1e6);
  EXPECT_DOUBLE_EQ(reactor.getMaximumDesignTemperature(), 423.15);
  EXPECT_EQ(reactor.getMinimumDesignPressure(), 1e35);
  EXPECT_DOUBLE_EQ(reactor.getMinimumDesignTemperature(), 263.15);
  EXPECT_EQ(reactor.getOperatingCost(), 0.0);
  EXPECT_DOUBLE_EQ(reactor.getCapacity(), 3.0);
  EXPECT_DOUBLE_EQ(reactor.getMaximumFillFactor(), 0.8);
  EXPECT_EQ(reactor.getMinimumStirredVolume(), 1e35);
  EXPECT_EQ(reactor.getPurchaseCost(), 1e35);
  // With nothing recorded the volume is 0 and the caller's pointer is left alone. It starts out at
  // charge so that any write to it would show.
  IOperation* untouched = &charge;
  EXPECT_EQ(reactor.getMaximumVolume(&untouched), 0.0);
  EXPECT_EQ(untouched, &charge);

  // The first property of a name (ignoring case) answers as stored; a stored 1e35 is a value
  // not given, for which the default stands in (no type: no batch default).
  const EquipmentUsageRecord tote(700);
  EXPECT_EQ(tote.getEquipmentType(), "");
  // The "CAPACITY" row holding 1e35 comes first, so the later "Capacity" of 3 is never reached.
  EXPECT_DOUBLE_EQ(tote.getCapacity(), 0.001);
  EXPECT_EQ(tote.getMaximumFillFactor(), 0.6);
  EXPECT_EQ(tote.getPurchaseCost(), 12000.0);
  // This property exists but has only a text and no number, so it reads as not given.
  EXPECT_EQ(tote.getMinimumStirredVolume(), 1e35);
  EXPECT_TRUE(messages.messages().empty());

  // No class row, no "Capacity": no type, so no batch default either.
  EXPECT_DOUBLE_EQ(EquipmentUsageRecord(702).getCapacity(), 0.001);
  EXPECT_DOUBLE_EQ(EquipmentUsageRecord(702).getMaximumFillFactor(), 0.8);
  const EquipmentUsageRecord tank(601);
  // This unit's basis is a flow rate, not a volume, so the batch default 2.5 does not apply and
  // 0.001 answers.
  EXPECT_EQ(tank.getCapacityBasis(), "VolumeFlowRate");
  EXPECT_DOUBLE_EQ(tank.getCapacity(), 0.001);
  // A batch unit without "Capacity" takes operation default 82.
  EXPECT_DOUBLE_EQ(EquipmentUsageRecord(501).getCapacity(), 2.5);
}

// An id without a row is no error: the record keeps the id it was asked for and holds the neutral
// value in each of the fields checked here.
TEST_F(EquipmentUsageRecordTest, AnUnknownIdKeepsItsIdAndNeutralValues) {
  const EquipmentUsageRecord record(-5);
  EXPECT_EQ(record.getEquipmentId(), -5);
  for (long id : {record.getEquipmentClassId(), record.getPlantId(), record.getAreaId(), record.getFactoryId(),
                  record.getBuildingId()})
    EXPECT_EQ(id, -999999999);
  EXPECT_EQ(record.getTag(), "");
  EXPECT_EQ(record.getClassName(), "");
  EXPECT_EQ(record.getCapacityBasis(), "");
  for (double limit : {record.getMaximumDesignPressure(), record.getMaximumDesignTemperature(),
                       record.getMinimumDesignPressure(), record.getMinimumDesignTemperature()})
    EXPECT_EQ(limit, 1e35);
  EXPECT_DOUBLE_EQ(record.getCapacity(), 0.001);
}

TEST_F(EquipmentUsageRecordTest, EndTimesByBatch) {
  EquipmentUsageRecord record{101};
  EXPECT_EQ(record.getLastEndTime(), 0.0);
  record.addInterval(interval(&charge, 1, 0.0, 100.0));
  record.addInterval(interval(&charge, 2, 200.0, 300.0));
  record.addInterval(interval(&charge, 3, 400.0, 500.0));
  struct Case {
    int batch;
    double end;
  };
  // A batch without an interval takes the end of the nearest earlier one: batch 7 answers 500, the
  // end of batch 3. Batch 0 has nothing at or before it and answers 0.
  for (const Case& c : std::vector<Case>{{2, 300.0}, {0, 0.0}, {7, 500.0}, {1, 100.0}})
    EXPECT_EQ(record.getEndTimeOfBatchOrBefore(c.batch), c.end) << c.batch;
  EXPECT_EQ(record.getStartTimeOfBatch(2), 200.0);
  // The start time has no such fallback: a batch that is missing gives 1e35.
  EXPECT_EQ(record.getStartTimeOfBatch(4), 1e35);
  EXPECT_EQ(record.getLastEndTime(), 500.0);
}

TEST_F(EquipmentUsageRecordTest, EntriesAndIntervalsGoWithTheirOperation) {
  EquipmentUsageRecord record{101};
  EquipmentUsageEntry first{&charge, 101, 1e35, 600.0, "min"};
  EquipmentUsageEntry second{&charge, 101, 60.0, 1e35, "s"};
  EquipmentUsageEntry kept{&heat, 101, 0.0, 30.0, "s"};
  record.addEntry(first);
  record.addEntry(kept);
  record.addEntry(second);
  record.addInterval(interval(&charge, 1, 0.0, 100.0));
  record.addInterval(interval(&heat, 1, 100.0, 200.0));
  record.addInterval(interval(&charge, 2, 300.0, 400.0));

  EquipmentUsageEntry found;
  // Charge has two entries and the one added first answers, with end offset 600 and unit "min".
  ASSERT_TRUE(record.findEntry(&charge, found));
  EXPECT_EQ(found.endOffset, 600.0);
  EXPECT_EQ(found.startOffsetUnit, "min");
  EXPECT_FALSE(record.findEntry(&other, found));

  // A copy is used so that the two removals can be compared from the same start. This one drops
  // both charge entries but keeps all three intervals; removeOperation() below drops the operation
  // from both lists.
  EquipmentUsageRecord entriesOnly = record;
  entriesOnly.removeOperationEntries(&charge);
  EXPECT_EQ(entriesOnly.getEntryCount(), 1);
  EXPECT_EQ(entriesOnly.getIntervalCount(), 3);

  record.removeOperation(&charge);
  EXPECT_EQ(record.getEntryCount(), 1);
  EXPECT_TRUE(record.findEntry(&heat, found));
  ASSERT_EQ(record.getIntervalCount(), 1);
  EXPECT_EQ(record.getInterval(0).operation, &heat);
  // An index past the end is allowed and gives an interval without an operation.
  EXPECT_EQ(record.getInterval(5).operation, nullptr);
}

// The arguments are start offset and duration. A start not given counts as 0, so 300 stays 300;
// otherwise they add up, 60 + 300 = 360. Without a duration there is no end either, and 1e35 has
// to come back unchanged.
TEST_F(EquipmentUsageRecordTest, ADurationBecomesAnEndOffset) {
  EXPECT_EQ(EquipmentUsageEntry::endOffsetOf(1e35, 300.0), 300.0);
  EXPECT_EQ(EquipmentUsageEntry::endOffsetOf(60.0, 300.0), 360.0);
  EXPECT_EQ(EquipmentUsageEntry::endOffsetOf(60.0, 1e35), 1e35);
}

TEST_F(EquipmentUsageRecordTest, ShiftMovesOneOperationsBatchInBothTimeUnits) {
  test::ScopedDisplayUnits units{{{"Time", "h"}}};
  EquipmentUsageRecord record{101};
  record.addInterval(interval(&charge, 1, 0.0, 3600.0));
  record.addInterval(interval(&charge, 2, 3600.0, 7200.0));
  record.addInterval(interval(&heat, 1, 3600.0, 5400.0));
  // A shift is given in seconds and must reach both sets of times: 1800 s moves the start from 0
  // to 1800 and the user start from 0 to 0.5 h. Operation and batch both have to match, so batch 2
  // of charge and batch 1 of heat stay where they are.
  record.shiftIntervals(&charge, 1, 1800.0);
  EXPECT_EQ(record.getInterval(0).startTime, 1800.0);
  EXPECT_EQ(record.getInterval(0).endTime, 5400.0);
  EXPECT_DOUBLE_EQ(record.getInterval(0).userStartTime, 0.5);
  EXPECT_DOUBLE_EQ(record.getInterval(0).userEndTime, 1.5);
  EXPECT_EQ(record.getInterval(1).startTime, 3600.0);
  EXPECT_EQ(record.getInterval(2).startTime, 3600.0);
}

TEST_F(EquipmentUsageRecordTest, OccupancySkipsIntervalsWithoutOperationAndInventoryLocations) {
  EquipmentUsageRecord record{101};
  record.addInterval(interval(nullptr, 1, 0.0, 50.0));
  record.addInterval(interval(&other, 1, 60.0, 80.0));
  record.addInterval(interval(&charge, 1, 100.0, 150.0));
  record.addInterval(interval(&heat, 1, 150.0, 260.0));
  record.addInterval(interval(&other, 1, 270.0, 300.0));
  record.addInterval(interval(&charge, 2, 400.0, 450.0));
  record.addInterval(interval(nullptr, 2, 500.0, 900.0));
  // Occupied time runs from the first start to the last end, idle gaps included: 450 - 60 = 390.
  // The intervals without an operation, at 0 to 50 and 500 to 900, must not widen it.
  EXPECT_EQ(record.getOccupiedTime(), 450.0 - 60.0);
  // A step's occupancy covers its first unbroken run of intervals. Charge and heat follow each
  // other from 100 to 260, giving 160; the interval of the other step then ends the run, so
  // charge's second batch at 400 does not count.
  EXPECT_EQ(record.getStepOccupancyTime(&step), 260.0 - 100.0);
  // The other step returns at 270 within the same batch, but only its first run from 60 to 80
  // counts.
  EXPECT_EQ(record.getStepOccupancyTime(&otherStep), 80.0 - 60.0);
  FakeStep unused{9};
  EXPECT_EQ(record.getStepOccupancyTime(&unused), 0.0);
  EXPECT_EQ(EquipmentUsageRecord(101).getOccupiedTime(), 0.0);

  // This class name is all in lower case, so the lookup of 502 also tests that inventory locations
  // are recognised that way.
  fixture.runSql(fixture.equipmentPath(),
                 "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) "
                 "VALUES (9, 'inventory location - vapor', 'Batch');"
                 "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) "
                 "VALUES (502, 9, 1, 'INV-502', 0);");
  // Both locations hold an interval of 50 s, so the zeros come from their class and not from an
  // empty record.
  for (long inventory : {501L, 502L}) {
    EquipmentUsageRecord location(inventory);
    location.addInterval(interval(&charge, 1, 100.0, 150.0));
    EXPECT_EQ(location.getOccupiedTime(), 0.0) << inventory;
    EXPECT_EQ(location.getStepOccupancyTime(&step), 0.0) << inventory;
  }
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

const char* const kNotOpened = "Database file is not opened yet!";

// A record of equipment 101 with three intervals of step 7, one of them without operation,
// written into a results database built from the template's schema.
class ScheduleRowsTest : public EquipmentUsageRecordTest {
 protected:
  // The file has to be created before it can be opened. The holder already points at the results
  // object by then, since members are built before this body runs.
  ScheduleRowsTest() {
    test::makeDatabase(path, "results");
    results.Open(path);
    record.addInterval(interval(&charge, 1, 0.0, 3600.0));
    record.addInterval(interval(nullptr, 1, 3600.0, 7200.0));
    record.addInterval(interval(&heat, 2, 7200.0, 9000.0));
  }
  // A destructor's body runs before the members are destroyed, so the shared schedule set is
  // released while the results database it worked on still exists.
  ~ScheduleRowsTest() override { CREquipmentScheduleSet::Destroy(); }

  long rows() const { return test::queryLong(path, "SELECT COUNT(*) FROM EquipmentSchedule"); }

  test::TempDir dir;
  // dir must be declared first, because the path is derived from it. Likewise holder follows
  // results, so it is gone before the database it points at.
  std::string path = dir.file("results.db");
  dao::Database results;
  test::ScopedResultsDatabase holder{&results};
  test::ScopedDisplayUnits units{{{"Time", "h"}}};
  test::MessageCapture messages;
  EquipmentUsageRecord record{101};
};

TEST_F(ScheduleRowsTest, EachIntervalWithAnOperationBecomesARow) {
  EXPECT_EQ(record.writeScheduleResults(), 1);
  EXPECT_TRUE(messages.messages().empty());
  // The record has three intervals, but the one without an operation gives no row.
  ASSERT_EQ(rows(), 2);
  // The ids are gathered by going up from the operation: heat 102 to procedure 11 to step 7. The
  // times are written in the display unit, so 7200 s and 9000 s become 2.0 and 2.5 hours.
  EXPECT_EQ(test::queryText(path,
                            "SELECT StepID || ',' || UnitProcedureID || ',' || OperationID || ',' || BatchNumber || "
                            "',' || EquipmentID || ',' || StartTime || ',' || TimeUOM || ',' || EndTime "
                            "FROM EquipmentSchedule WHERE OperationID = 102"),
            "7,11,102,2,101,2.0,h,2.5");

  // After a shift of 1800 s the next rows lie half an hour later.
  record.shiftIntervals(&charge, 1, 1800.0);
  EXPECT_EQ(record.writeScheduleResults(), 1);
  // Operation 101 was also written before the shift, so the descending rowid picks the row of the
  // latest write.
  EXPECT_EQ(test::queryText(path, "SELECT StartTime || ',' || EndTime FROM EquipmentSchedule "
                                  "WHERE OperationID = 101 ORDER BY rowid DESC LIMIT 1"),
            "0.5,1.5");
  // Writing must not alter the record's own user times.
  EXPECT_DOUBLE_EQ(record.getInterval(0).userStartTime, 0.5);
}

// Three cases answer 0. No results database at all is silent, a database that was never opened
// shows one message, and a record whose only interval lacks an operation has nothing to write.
TEST_F(ScheduleRowsTest, NothingToWriteOrNowhereToWriteAnswers0) {
  {
    // The inner block limits the replacement databases, so the last case runs against the opened
    // results database again.
    test::ScopedResultsDatabase none{nullptr};
    EXPECT_EQ(record.writeScheduleResults(), 0);
    EXPECT_TRUE(messages.messages().empty());
    dao::Database closed;
    test::ScopedResultsDatabase notOpen{&closed};
    EXPECT_EQ(record.writeScheduleResults(), 0);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{kNotOpened});
  }
  EquipmentUsageRecord empty(101);
  empty.addInterval(interval(nullptr, 1, 0.0, 10.0));
  EXPECT_EQ(empty.writeScheduleResults(), 0);
  EXPECT_EQ(rows(), 0);
}

TEST_F(ScheduleRowsTest, AFailedRowIsShownAndAnswers0) {
  // The trigger refuses only operation 101, the record's first interval, while heat's row would be
  // accepted.
  test::runSql(path,
               "CREATE TRIGGER Refuse BEFORE INSERT ON EquipmentSchedule WHEN NEW.OperationID = 101 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  EXPECT_EQ(record.writeScheduleResults(), 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  // Only the trigger's text is searched for, since the message may carry more around it.
  EXPECT_NE(messages.messages()[0].find("refused"), std::string::npos) << messages.messages()[0];
  // Heat's row must be absent too: one failed row leaves nothing of the whole write in the table.
  EXPECT_EQ(rows(), 0);
}

}  // namespace
}  // namespace bw
