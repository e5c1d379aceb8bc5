#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/REquipmentScheduleSet.h"
#include "equipment/EquipmentUsageRecord.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::FakeOperation;
using test::FakeStep;
using test::FakeUnitProcedure;

// A record filled by hand as the reading would fill it.
class FilledRecord : public EquipmentUsageRecord {
 public:
  explicit FilledRecord(const std::string& className = "Tote", const std::string& type = "Batch")
      : EquipmentUsageRecord(42) {
    takeClass(className, type);
  }
  using EquipmentUsageRecord::appendNumericProperty;
  using EquipmentUsageRecord::appendTextProperty;
};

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
  test::ScopedOperationDefaults defaults{{{82, 2.5}, {217, 80.0}}};  // batch capacity, fill factor %
  FakeStep step{7}, otherStep{8};
  FakeUnitProcedure up{11, &step}, otherUp{12, &otherStep};
  FakeOperation charge{101, "1.1. Charge", &up}, heat{102, "1.2. Heat", &up}, other{201, "1.1. Age", &otherUp};
};

TEST_F(EquipmentUsageRecordTest, AnUnreadRecordKeepsItsIdAndNeutralValues) {
  const EquipmentUsageRecord record(-5);
  EXPECT_EQ(record.getEquipmentId(), -5);
  for (long id : {record.getEquipmentClassId(), record.getPlantId(), record.getAreaId(), record.getFactoryId(),
                  record.getBuildingId()})
    EXPECT_EQ(id, -999999999);
  EXPECT_EQ(record.getTag(), "");
  EXPECT_EQ(record.getEquipmentType(), "");
  EXPECT_EQ(record.getCapacityBasis(), "");
  for (double limit : {record.getMaximumDesignPressure(), record.getMaximumDesignTemperature(),
                       record.getMinimumDesignPressure(), record.getMinimumDesignTemperature()})
    EXPECT_EQ(limit, 1e35);
  EXPECT_EQ(record.getOperatingCost(), 0.0);
  // No class: no type, so no batch default either.
  EXPECT_DOUBLE_EQ(record.getCapacity(), 0.001);
  EXPECT_DOUBLE_EQ(record.getMaximumFillFactor(), 0.8);
  EXPECT_EQ(record.getMinimumStirredVolume(), 1e35);
  EXPECT_EQ(record.getPurchaseCost(), 1e35);
  IOperation* untouched = &charge;
  EXPECT_EQ(record.getMaximumVolume(&untouched), 0.0);
  EXPECT_EQ(untouched, &charge);
}

TEST_F(EquipmentUsageRecordTest, PropertiesAnswerAsStoredTheFirstNameWinning) {
  FilledRecord batch("Tote", "batch");
  EXPECT_EQ(batch.getCapacityBasis(), "Volume");
  EXPECT_DOUBLE_EQ(batch.getCapacity(), 2.5);
  batch.appendNumericProperty("CAPACITY", 1e35);
  batch.appendNumericProperty("Capacity", 3.0);
  batch.appendNumericProperty("maximum fill factor (0 - 1)", 0.6);
  batch.appendNumericProperty("Purchase Cost", 12000.0);
  batch.appendTextProperty("Minimum Stirred Volume", "large");
  EXPECT_EQ(batch.getCapacity(), 1e35);
  EXPECT_EQ(batch.getMaximumFillFactor(), 0.6);
  EXPECT_EQ(batch.getPurchaseCost(), 12000.0);
  EXPECT_EQ(batch.getMinimumStirredVolume(), 1e35);

  FilledRecord continuous("Pump", "Continuous");
  EXPECT_EQ(continuous.getCapacityBasis(), "VolumeFlowRate");
  EXPECT_DOUBLE_EQ(continuous.getCapacity(), 0.001);
}

TEST_F(EquipmentUsageRecordTest, EndTimesByBatch) {
  FilledRecord record;
  EXPECT_EQ(record.getLastEndTime(), 0.0);
  record.addInterval(interval(&charge, 1, 0.0, 100.0));
  record.addInterval(interval(&charge, 2, 200.0, 300.0));
  record.addInterval(interval(&charge, 3, 400.0, 500.0));
  struct Case {
    int batch;
    double end;
  };
  for (const Case& c : std::vector<Case>{{2, 300.0}, {0, 0.0}, {7, 500.0}, {1, 100.0}})
    EXPECT_EQ(record.getEndTimeOfBatchOrBefore(c.batch), c.end) << c.batch;
  EXPECT_EQ(record.getStartTimeOfBatch(2), 200.0);
  EXPECT_EQ(record.getStartTimeOfBatch(4), 1e35);
  EXPECT_EQ(record.getLastEndTime(), 500.0);
}

TEST_F(EquipmentUsageRecordTest, EntriesAndIntervalsGoWithTheirOperation) {
  FilledRecord record;
  EquipmentUsageEntry first{&charge, 42, 1e35, 600.0, "min"};
  EquipmentUsageEntry second{&charge, 42, 60.0, 1e35, "s"};
  EquipmentUsageEntry kept{&heat, 42, 0.0, 30.0, "s"};
  record.addEntry(first);
  record.addEntry(kept);
  record.addEntry(second);
  record.addInterval(interval(&charge, 1, 0.0, 100.0));
  record.addInterval(interval(&heat, 1, 100.0, 200.0));
  record.addInterval(interval(&charge, 2, 300.0, 400.0));

  EquipmentUsageEntry found;
  ASSERT_TRUE(record.findEntry(&charge, found));
  EXPECT_EQ(found.endOffset, 600.0);
  EXPECT_EQ(found.startOffsetUnit, "min");
  EXPECT_FALSE(record.findEntry(&other, found));

  FilledRecord entriesOnly = record;
  entriesOnly.removeOperationEntries(&charge);
  EXPECT_EQ(entriesOnly.getEntryCount(), 1);
  EXPECT_EQ(entriesOnly.getIntervalCount(), 3);

  record.removeOperation(&charge);
  EXPECT_EQ(record.getEntryCount(), 1);
  EXPECT_TRUE(record.findEntry(&heat, found));
  ASSERT_EQ(record.getIntervalCount(), 1);
  EXPECT_EQ(record.getInterval(0).operation, &heat);
  EXPECT_EQ(record.getInterval(5).operation, nullptr);
}

TEST_F(EquipmentUsageRecordTest, ADurationBecomesAnEndOffset) {
  EXPECT_EQ(EquipmentUsageEntry::endOffsetOf(1e35, 300.0), 300.0);
  EXPECT_EQ(EquipmentUsageEntry::endOffsetOf(60.0, 300.0), 360.0);
  EXPECT_EQ(EquipmentUsageEntry::endOffsetOf(60.0, 1e35), 1e35);
}

TEST_F(EquipmentUsageRecordTest, ShiftMovesOneOperationsBatchInBothTimeUnits) {
  test::ScopedDisplayUnits units{{{"Time", "h"}}};
  FilledRecord record;
  record.addInterval(interval(&charge, 1, 0.0, 3600.0));
  record.addInterval(interval(&charge, 2, 3600.0, 7200.0));
  record.addInterval(interval(&heat, 1, 3600.0, 5400.0));
  record.shiftIntervals(&charge, 1, 1800.0);
  EXPECT_EQ(record.getInterval(0).startTime, 1800.0);
  EXPECT_EQ(record.getInterval(0).endTime, 5400.0);
  EXPECT_DOUBLE_EQ(record.getInterval(0).userStartTime, 0.5);
  EXPECT_DOUBLE_EQ(record.getInterval(0).userEndTime, 1.5);
  EXPECT_EQ(record.getInterval(1).startTime, 3600.0);
  EXPECT_EQ(record.getInterval(2).startTime, 3600.0);
}

TEST_F(EquipmentUsageRecordTest, OccupancySkipsIntervalsWithoutOperationAndInventoryLocations) {
  FilledRecord record;
  record.addInterval(interval(nullptr, 1, 0.0, 50.0));
  record.addInterval(interval(&other, 1, 60.0, 80.0));
  record.addInterval(interval(&charge, 1, 100.0, 150.0));
  record.addInterval(interval(&heat, 1, 150.0, 260.0));
  record.addInterval(interval(&other, 1, 270.0, 300.0));
  record.addInterval(interval(&charge, 2, 400.0, 450.0));
  record.addInterval(interval(nullptr, 2, 500.0, 900.0));
  EXPECT_EQ(record.getOccupiedTime(), 450.0 - 60.0);
  EXPECT_EQ(record.getStepOccupancyTime(&step), 260.0 - 100.0);
  EXPECT_EQ(record.getStepOccupancyTime(&otherStep), 80.0 - 60.0);
  FakeStep unused{9};
  EXPECT_EQ(record.getStepOccupancyTime(&unused), 0.0);
  EXPECT_EQ(FilledRecord().getOccupiedTime(), 0.0);

  for (const char* inventory : {"Inventory Location", "inventory location - vapor"}) {
    FilledRecord location(inventory, "Batch");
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

// A record of equipment 42 with three intervals of step 7, one of them without operation,
// written into a results database built from the template's schema.
class ScheduleRowsTest : public EquipmentUsageRecordTest {
 protected:
  ScheduleRowsTest() {
    test::makeDatabase(path, "results");
    results.Open(path);
    record.addInterval(interval(&charge, 1, 0.0, 3600.0));
    record.addInterval(interval(nullptr, 1, 3600.0, 7200.0));
    record.addInterval(interval(&heat, 2, 7200.0, 9000.0));
  }
  ~ScheduleRowsTest() override { CREquipmentScheduleSet::Destroy(); }

  long rows() const { return test::queryLong(path, "SELECT COUNT(*) FROM EquipmentSchedule"); }

  test::TempDir dir;
  std::string path = dir.file("results.db");
  dao::Database results;
  test::ScopedResultsDatabase holder{&results};
  test::ScopedDisplayUnits units{{{"Time", "h"}}};
  test::MessageCapture messages;
  FilledRecord record;
};

TEST_F(ScheduleRowsTest, EachIntervalWithAnOperationBecomesARow) {
  EXPECT_EQ(record.writeScheduleResults(), 1);
  EXPECT_TRUE(messages.messages().empty());
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(test::queryText(path,
                            "SELECT StepID || ',' || UnitProcedureID || ',' || OperationID || ',' || BatchNumber || "
                            "',' || EquipmentID || ',' || StartTime || ',' || TimeUOM || ',' || EndTime "
                            "FROM EquipmentSchedule WHERE OperationID = 102"),
            "7,11,102,2,42,2.0,h,2.5");

  // After a shift of 1800 s the next rows lie half an hour later.
  record.shiftIntervals(&charge, 1, 1800.0);
  EXPECT_EQ(record.writeScheduleResults(), 1);
  EXPECT_EQ(test::queryText(path, "SELECT StartTime || ',' || EndTime FROM EquipmentSchedule "
                                  "WHERE OperationID = 101 ORDER BY rowid DESC LIMIT 1"),
            "0.5,1.5");
  EXPECT_DOUBLE_EQ(record.getInterval(0).userStartTime, 0.5);
}

TEST_F(ScheduleRowsTest, NothingToWriteOrNowhereToWriteAnswers0) {
  {
    test::ScopedResultsDatabase none{nullptr};
    EXPECT_EQ(record.writeScheduleResults(), 0);
    EXPECT_TRUE(messages.messages().empty());
    dao::Database closed;
    test::ScopedResultsDatabase notOpen{&closed};
    EXPECT_EQ(record.writeScheduleResults(), 0);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{kNotOpened});
  }
  FilledRecord empty;
  empty.addInterval(interval(nullptr, 1, 0.0, 10.0));
  EXPECT_EQ(empty.writeScheduleResults(), 0);
  EXPECT_EQ(rows(), 0);
}

TEST_F(ScheduleRowsTest, AFailedRowIsShownAndAnswers0) {
  test::runSql(path,
               "CREATE TRIGGER Refuse BEFORE INSERT ON EquipmentSchedule WHEN NEW.OperationID = 101 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  EXPECT_EQ(record.writeScheduleResults(), 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("refused"), std::string::npos) << messages.messages()[0];
  EXPECT_EQ(rows(), 0);
}

}  // namespace
}  // namespace bw
