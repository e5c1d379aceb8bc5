#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "equipment/ContEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FakeEquipmentUnit;
using test::FakeOperation;
using test::FakeStep;
using test::FakeUnitProcedure;
using test::Flow;
using test::kWaterID;
using test::makeFlow;

ContEquipmentUnit continuousUnit(const std::string& type = "Continuous") {
  return ContEquipmentUnit(test::TestEquipmentUnit("Filter - Continuous", type));
}

// The grid as the schedule chart builds it, step by step.
void buildGrid(ContEquipmentUnit& unit) {
  for (int j = 0; j < unit.getNumStreamTable(); ++j) {
    unit.addTimePoint(unit.getStreamTableEntry(j)->getStream()->getStartTime());
    unit.addTimePoint(unit.getStreamTableEntry(j)->getStream()->getEndTime());
  }
  unit.sortTimePoints();
  unit.buildIntervals();
  unit.buildActivityMatrix();
}

std::vector<double> timePoints(const ContEquipmentUnit& unit) {
  std::vector<double> points;
  for (int j = 0; j < unit.getTimePointCount(); ++j) points.push_back(unit.getTimePoint(j));
  return points;
}

class ContEquipmentUnitTest : public ::testing::Test {
 protected:
  // Records a stream of op leaving the unit (into `downstream`) for batch `batch`.
  void recordOut(double start, double end, IOperation* op, int batch = 1, IStep* inStep = nullptr) {
    Stream s = makeFlow({kWaterID, start, end, 0.1, &unit, &downstream, op, batch});
    unit.recordUse(nullptr, nullptr, &s, op, &up, inStep ? inStep : &step, batch, -1);
  }
  void recordIn(double start, double end, IOperation* op, int batch = 1) {
    Stream s = makeFlow({kWaterID, start, end, 0.1, &upstream, &unit, op, batch});
    unit.recordUse(nullptr, nullptr, &s, op, &up, &step, batch, 1);
  }

  test::ComponentLibrary library{true};
  test::MessageCapture messages;
  FakeEquipmentUnit upstream{1.0, "R-101"}, downstream{1.0, "TK-601"};
  FakeStep step{7, "Step"}, otherStep{8, "Step"};
  FakeUnitProcedure up{11, &step, "UP"};
  FakeOperation filter{101, "1.1. Filter", &up}, dry{102, "1.2. Dry", &up}, absent{103, "1.3. Age", &up};
  ContEquipmentUnit unit = continuousUnit();
};

TEST_F(ContEquipmentUnitTest, EntriesKeepTheirOwnCopyOfTheStream) {
  Stream s = makeFlow({kWaterID, 0.0, 10.0, 0.5, &upstream, &unit, &filter, 2});
  unit.recordUse(nullptr, nullptr, &s, &filter, &up, &step, 2, 1);
  s.setStartTime(3.0);
  s.setEndTime(4.0);
  s.setMoleFlowRate(9.0);

  const StreamTableEntry* entry = unit.getStreamTableEntry(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry->getStream(), &s);
  EXPECT_EQ(entry->getStream()->getStartTime(), 0.0);
  EXPECT_EQ(entry->getStream()->getEndTime(), 10.0);
  EXPECT_EQ(entry->getStream()->getMoleFlowRate(), 0.5);
  EXPECT_EQ(entry->getUnitProcedure(), &up);
  EXPECT_EQ(entry->getStep(), &step);
  EXPECT_EQ(entry->getBatchNumber(), 2);
  EXPECT_EQ(entry->getDirection(), 1);

  // A copied entry owns a copy of its own.
  StreamTableEntry copy(*entry);
  copy.getStream()->setEndTime(99.0);
  EXPECT_EQ(entry->getStream()->getEndTime(), 10.0);

  EXPECT_EQ(unit.getStreamTableEntry(1), nullptr);
  EXPECT_EQ(messages.count(kArrayOutOfBoundsText), 1);
}

TEST_F(ContEquipmentUnitTest, AnEntryPrintsItselfToTheContentsFile) {
  Stream s = makeFlow({kWaterID, 0.0, 12.5, 0.25, &unit, &downstream, &filter, 3});
  unit.recordUse(nullptr, nullptr, &s, &filter, &up, &step, 3, -1);
  StreamTableEntry bare;
  bare.setStream(s);
  bare.set(nullptr, nullptr, 0, 1);
  unit.getStreamTableEntry(0)->print();  // closed: nothing to write to
  Utf16TextStream* con = openRunFileInMemory(RunFile::CON);
  unit.getStreamTableEntry(0)->print();
  bare.print();
  const std::string text = test::writtenText(con);
  closeRunFile(RunFile::CON);
  const std::string id = std::to_string(s.getStreamID());
  const std::string head = std::string(8 - id.size(), ' ') + id + "             0          12.5     3  -1  UP" +
                           std::string(18, ' ') + "Step" + std::string(16, ' ') + "\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("Total Mole Flow 0.25\r\n\r\n"), std::string::npos) << text;
  // Without unit procedure and step, blanks stand in their fields.
  EXPECT_NE(text.find(std::string(8 - id.size(), ' ') + id + "             0          12.5     0   1   " +
                      std::string(19, ' ') + " " + std::string(19, ' ') + "\r\n"),
            std::string::npos)
      << text;
}

TEST_F(ContEquipmentUnitTest, DestroyingTheUnitFreesItsStreamCopiesAndLeavesTheSteps) {
  {
    auto owned = std::make_unique<ContEquipmentUnit>(continuousUnit());
    for (int i = 0; i < 3; ++i) {
      Stream s = makeFlow({kWaterID, 0.0, 1.0 + i, 0.5, &upstream, owned.get(), &filter, 1});
      owned->recordUse(nullptr, nullptr, &s, &filter, &up, &step, 1, 1);
    }
    ASSERT_EQ(owned->getNumStreamTable(), 3);
  }
  // The leak checker fails the run if a copy survived; the step and unit procedure are intact.
  EXPECT_EQ(step.getId(), 7);
  EXPECT_EQ(up.getStep(), &step);
}

TEST_F(ContEquipmentUnitTest, TheSameStreamIsRecordedOnce) {
  Stream s = makeFlow({kWaterID, 0.0, 5.0, 0.1, &unit, &downstream, &filter, 1});
  unit.recordUse(nullptr, nullptr, &s, &filter, &up, &step, 1, -1);
  unit.recordUse(nullptr, nullptr, &s, &dry, nullptr, nullptr, 3, 1);  // only the stream counts
  EXPECT_EQ(unit.getNumStreamTable(), 1);

  const std::vector<std::pair<const char*, std::function<void(Stream&)>>> changes = {
      {"end time", [](Stream& c) { c.setEndTime(6.0); }},
      {"start time", [](Stream& c) { c.setStartTime(1.0); }},
      {"creating operation", [this](Stream& c) { c.setOperation(&dry); }},
      {"source unit", [this](Stream& c) { c.setFromUnits(EquipmentUnitList(&upstream)); }},
      {"destination unit", [this](Stream& c) { c.setToUnits(EquipmentUnitList(&upstream)); }},
  };
  int expected = 1;
  for (const auto& [what, apply] : changes) {
    Stream changed = s;
    apply(changed);
    unit.recordUse(nullptr, nullptr, &changed, &filter, &up, &step, 1, -1);
    EXPECT_EQ(unit.getNumStreamTable(), ++expected) << what;
  }
  // The flow rate is no part of the sameness; appending skips the check.
  Stream faster = s;
  faster.setMoleFlowRate(5.0);
  unit.recordUse(nullptr, nullptr, &faster, &filter, &up, &step, 1, -1);
  EXPECT_EQ(unit.getNumStreamTable(), expected);
  unit.appendStreamTableEntry(s, &up, &step, 1, -1);
  EXPECT_EQ(unit.getNumStreamTable(), expected + 1);
  unit.recordUse(nullptr, nullptr, nullptr, &filter, &up, &step, 1, -1);
  EXPECT_EQ(unit.getNumStreamTable(), expected + 1);
}

TEST_F(ContEquipmentUnitTest, TimeGridOfOutOfOrderAndOverlappingStreams) {
  recordOut(5.0, 10.0, &filter);
  recordOut(0.0, 5.0, &dry);
  buildGrid(unit);
  EXPECT_EQ(timePoints(unit), (std::vector<double>{0.0, 5.0, 10.0}));
  ASSERT_EQ(unit.getIntervalCount(), 2);
  EXPECT_EQ(unit.getIntervalStart(0), 0.0);
  EXPECT_EQ(unit.getIntervalEnd(0), 5.0);
  EXPECT_EQ(unit.getIntervalStart(1), 5.0);
  EXPECT_EQ(unit.getIntervalEnd(1), 10.0);

  ContEquipmentUnit other = continuousUnit();
  for (auto [start, end] : {std::pair{0.0, 10.0}, std::pair{5.0, 10.0}, std::pair{7.5, 7.5}}) {
    Stream s = makeFlow({kWaterID, start, end, 0.1, &other, &downstream, &filter, 1});
    other.recordUse(nullptr, nullptr, &s, &filter, &up, &step, 1, -1);
  }
  buildGrid(other);
  EXPECT_EQ(timePoints(other), (std::vector<double>{0.0, 5.0, 7.5, 10.0}));
  // Rows are intervals, columns entries; the point stream [7.5, 7.5] is active nowhere.
  const std::vector<std::vector<bool>> expected = {{true, false, false}, {true, true, false}, {true, true, false}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(other.isActive(i, j), expected[i][j]) << i << "," << j;

  // Points stay until the tables are deleted; points equal to the last bit only once.
  other.addTimePoint(10.0);
  other.addTimePoint(10.0 + 1e-12);
  EXPECT_EQ(other.getTimePointCount(), 5);
  other.clearHistory();
  EXPECT_EQ(other.getTimePointCount(), 5);
  other.deleteContentsTableEntries();
  EXPECT_EQ(other.getTimePointCount(), 0);
  EXPECT_EQ(other.getIntervalCount(), 0);
}

TEST_F(ContEquipmentUnitTest, OccupancyTimes) {
  recordOut(2.0, 4.0, &filter, 1);
  recordOut(3.0, 8.0, &dry, 1);
  recordOut(0.5, 20.0, &filter, 2);  // another batch of the step
  recordOut(1.0, 30.0, &filter, 1, &otherStep);
  EXPECT_EQ(unit.getBatchOccupancyTime(&step, 1), 6.0);
  EXPECT_EQ(unit.getBatchOccupancyTime(&step, 2), 19.5);
  EXPECT_EQ(unit.getBatchOccupancyTime(&step, 3), 0.0);
  EXPECT_EQ(unit.getBatchOccupancyTime(nullptr, 1), 0.0);
  // Over every entry with a step, whatever is asked.
  for (IStep* asked : {static_cast<IStep*>(&step), static_cast<IStep*>(&otherStep), static_cast<IStep*>(nullptr)})
    for (int batch : {0, 1, 5}) EXPECT_EQ(unit.getStepOccupancyTime(asked, batch), 29.5);
  EXPECT_EQ(unit.getOccupiedTime(), 29.5);

  ContEquipmentUnit empty = continuousUnit();
  EXPECT_EQ(empty.getStepOccupancyTime(&step, 1), 0.0);
  EXPECT_EQ(empty.getOccupiedTime(), 0.0);
  // Entries without a step do not count for the step occupancy.
  Stream s = makeFlow({kWaterID, 1.0, 3.0, 0.1, &empty, &downstream, &filter, 1});
  empty.recordUse(nullptr, nullptr, &s, &filter, nullptr, nullptr, 1, -1);
  EXPECT_EQ(empty.getStepOccupancyTime(&step, 1), 0.0);
  EXPECT_EQ(empty.getOccupiedTime(), 2.0);
}

TEST_F(ContEquipmentUnitTest, EndTimesAndLastUse) {
  EXPECT_EQ(unit.getLastEndTime(), 0.0);
  EXPECT_EQ(unit.getLastStep(), nullptr);
  EXPECT_EQ(unit.getLastBatchNumber(), 0);
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&filter, 1), 0.0);
  EXPECT_FALSE(unit.isInUse());

  recordOut(0.0, 12.0, &filter, 1);
  recordOut(12.0, 15.0, &dry, 1);
  recordOut(2.0, 9.0, &filter, 2, &otherStep);
  EXPECT_TRUE(unit.isInUse());
  EXPECT_EQ(unit.getLastEndTime(), 15.0);
  EXPECT_EQ(unit.getLatestEndTime(), 15.0);
  EXPECT_EQ(unit.getLastEndTimeOfBatch(1), 15.0);
  EXPECT_EQ(unit.getLastEndTimeOfBatch(2), 9.0);
  EXPECT_EQ(unit.getLastEndTimeOfBatch(3), 0.0);
  EXPECT_EQ(unit.getLastStep(), &otherStep);
  EXPECT_EQ(unit.getLastBatchNumber(), 2);
  EXPECT_EQ(unit.getLastEndTimeOfOperation(&filter, 1), 12.0);
  EXPECT_EQ(unit.getLastEndTimeOfOperation(&absent, 1), 0.0);

  // The end of the entry before the operation's first entry of the batch.
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&filter, 1), 0.0);
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&dry, 1), 12.0);
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&filter, 2), 15.0);
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&absent, 1), 9.0);
  // An emission condenser of the operation on this unit makes it 0; on another unit not.
  dry.condenserUnits = {&unit};
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&dry, 1), 0.0);
  ContEquipmentUnit elsewhere = continuousUnit();
  dry.condenserUnits = {&elsewhere};
  EXPECT_EQ(unit.getEndTimeBeforeOperation(&dry, 1), 12.0);

  // A stream never ends before 0 as far as the last end goes.
  ContEquipmentUnit early = continuousUnit();
  Stream s = makeFlow({kWaterID, -5.0, -1.0, 0.1, &early, &downstream, &filter, 1});
  early.recordUse(nullptr, nullptr, &s, &filter, &up, &step, 1, -1);
  EXPECT_EQ(early.getLastEndTime(), 0.0);
}

TEST_F(ContEquipmentUnitTest, GetLastUpLogsTwoLinesAndAnswersNull) {
  recordOut(0.0, 1.0, &filter);
  EXPECT_EQ(unit.getLastUP(), nullptr);  // log closed: nothing to write to
  Utf16TextStream* log = openRunFileInMemory(RunFile::LOG);
  EXPECT_EQ(unit.getLastUP(), nullptr);
  EXPECT_EQ(test::writtenText(log), "ERROR: Called ContEquipmentUnit::getLastUP\r\nReturning pointer 0\r\n");
  closeRunFile(RunFile::LOG);
}

TEST_F(ContEquipmentUnitTest, IdleTimeAfterAnOperation) {
  EXPECT_EQ(unit.getIdleTimeAfterOperation(&filter, 1), 1e35);
  FakeOperation receiver{104, "1.4. Receive", &up};
  recordOut(0.0, 10.0, &filter, 1);
  recordOut(4.0, 6.0, &filter, 1);
  recordOut(14.0, 20.0, &dry, 1);
  Stream fed = makeFlow({kWaterID, 25.0, 30.0, 0.1, &upstream, &unit, &absent, 1});
  fed.setToOperation(&receiver);
  unit.recordUse(nullptr, nullptr, &fed, &absent, &up, &step, 1, 1);

  struct Case {
    IOperation* op;
    int batch;
    double idle;
  };
  const Case cases[] = {
      // filter's last entry [4, 6] is followed by [14, 20]; its latest end is 10.
      {&filter, 1, 14.0 - 10.0},
      // dry's entry is followed by [25, 30].
      {&dry, 1, 25.0 - 20.0},
      // The receiver's stream is the last entry: its own end minus the receiver's latest
      // end of its own streams (none: 0).
      {&receiver, 1, 30.0},
      // absent created the last stream: its end minus its own latest end.
      {&absent, 1, 0.0},
      {&filter, 2, 1e35},
      {nullptr, 1, 1e35},
  };
  for (const Case& c : cases) EXPECT_EQ(unit.getIdleTimeAfterOperation(c.op, c.batch), c.idle);
}

TEST_F(ContEquipmentUnitTest, ShiftStreamsMovesTheOperationsCopiesOfTheBatch) {
  Stream original = makeFlow({kWaterID, 0.0, 10.0, 0.1, &unit, &downstream, &filter, 1});
  unit.recordUse(nullptr, nullptr, &original, &filter, &up, &step, 1, -1);
  recordOut(10.0, 12.0, &dry, 1);
  recordOut(20.0, 30.0, &filter, 2);
  unit.shiftStreams(&filter, 1, 2.5);
  EXPECT_EQ(unit.getStreamTableEntry(0)->getStream()->getStartTime(), 2.5);
  EXPECT_EQ(unit.getStreamTableEntry(0)->getStream()->getEndTime(), 12.5);
  EXPECT_EQ(unit.getStreamTableEntry(1)->getStream()->getStartTime(), 10.0);
  EXPECT_EQ(unit.getStreamTableEntry(2)->getStream()->getStartTime(), 20.0);
  EXPECT_EQ(original.getStartTime(), 0.0);
}

// A semi-continuous operation running in a continuous unit takes along the feeds that
// semi-continuous charging operations send it into that unit, of its own batch only.
TEST_F(ContEquipmentUnitTest, ShiftStreamsTakesAlongTheSemiContinuousFeedsOfASemiContinuousOperation) {
  test::TestEquipmentUnit vessel("Reactor", "Batch");
  test::FakeContOperation mixer(110, "1.10. Mix", &up, &unit);
  test::FakeContOperation elsewhere(111, "1.11. Hold", &up, &vessel);
  test::FakeOperation feed(112, "1.12. Feed", &up), batchFeed(113, "1.13. Pour", &up), bare(114, "1.14. Pass", &up);
  feed.mode = "SEMI-CONTINUOUS";
  feed.chargeCount = 1;
  batchFeed.chargeCount = 1;
  bare.mode = "Semi-Continuous";
  // Feeds, each received by `to`, feed j from j s to j + 10 s (distinct, so each is recorded).
  struct Feed {
    IOperation* from;
    IOperation* to;
    int batch;
    IEquipmentUnit* into;
  };
  const std::vector<Feed> feeds = {
      {&feed, &mixer, 1, &unit},        // 0: moves
      {&batchFeed, &mixer, 1, &unit},   // 1: a batch operation's feed
      {&bare, &mixer, 1, &unit},        // 2: its operation charges nothing
      {&feed, &mixer, 2, &unit},        // 3: another batch
      {&feed, &dry, 1, &unit},          // 4: received by another operation
      {&feed, &mixer, 1, &downstream},  // 5: a feed into another unit
      {&feed, &elsewhere, 1, &unit},    // 6: received by an operation running in a batch unit
  };
  for (std::size_t j = 0; j < feeds.size(); ++j) {
    const Feed& f = feeds[j];
    const double start = static_cast<double>(j);
    Stream s = makeFlow({kWaterID, start, start + 10.0, 0.1, &upstream, f.into, f.from, f.batch});
    s.setToOperation(f.to);
    unit.recordUse(nullptr, nullptr, &s, f.from, &up, &step, f.batch, 1);
  }
  recordOut(7.0, 17.0, &mixer);

  unit.shiftStreams(&mixer, 1, 4.0);
  unit.shiftStreams(&elsewhere, 1, 4.0);
  const std::vector<double> moved = {4, 1, 2, 3, 4, 5, 6, 11};
  ASSERT_EQ(unit.getNumStreamTable(), static_cast<int>(moved.size()));
  for (std::size_t j = 0; j < moved.size(); ++j) {
    const Stream* s = unit.getStreamTableEntry(static_cast<int>(j))->getStream();
    EXPECT_EQ(s->getStartTime(), moved[j]) << j;
    EXPECT_EQ(s->getEndTime() - s->getStartTime(), 10.0) << j;
  }
}

TEST_F(ContEquipmentUnitTest, TruncateHistoryCutsAtTheFirstUseOfALaterOperation) {
  recordOut(0.0, 1.0, &filter);
  recordOut(1.0, 2.0, &dry);
  recordOut(2.0, 3.0, &filter);
  recordOut(3.0, 4.0, &absent);
  Array<long> ids;
  for (long id : {101L, 103L, 102L}) ids.add(id);

  struct Case {
    int first;
    int kept;
  };
  for (const Case& c : {Case{3, 4}, Case{2, 1}, Case{1, 1}, Case{0, 0}}) {
    ContEquipmentUnit copy(unit);
    copy.truncateHistory(ids, c.first);
    EXPECT_EQ(copy.getNumStreamTable(), c.kept) << "first " << c.first;
  }
  unit.truncateHistory(Array<long>(), 0);
  EXPECT_EQ(unit.getNumStreamTable(), 4);
}

// What a refused operation's unit was sent stays in it until a reset, or until the history
// is cut for the operation that kept it or the one that sent it.
TEST_F(ContEquipmentUnitTest, KeptMaterialStaysUntilItsOperationsAreCutOrTheUnitReset) {
  EXPECT_EQ(unit.getKeptContents().getMoles(), 0.0);
  const Stream fromFilter = makeFlow({kWaterID, 0.0, 10.0, 0.5, &upstream, &unit, &filter, 1});
  const Stream fromAbsent = makeFlow({kWaterID, 0.0, 4.0, 0.25, &upstream, &unit, &absent, 1});
  const auto keepBoth = [&](ContEquipmentUnit& u) {
    u.keepReceived(fromFilter, dry.getId());
    u.keepReceived(fromAbsent, 203);
  };
  keepBoth(unit);
  EXPECT_DOUBLE_EQ(unit.getKeptContents().getMoles(), 6.0);
  EXPECT_DOUBLE_EQ(ContEquipmentUnit(unit).getKeptContents().getMoles(), 6.0) << "a copy keeps it too";

  Array<long> ids;
  for (long id : {101L, 102L, 203L}) ids.add(id);  // filter, dry, the second holder
  struct Case {
    int first;
    double kept;  // kmol
  } cases[] = {{3, 6.0}, {2, 5.0}, {1, 0.0}, {0, 0.0}};
  for (const Case& c : cases) {
    ContEquipmentUnit copy = continuousUnit();
    keepBoth(copy);
    copy.truncateHistory(ids, c.first);
    EXPECT_DOUBLE_EQ(copy.getKeptContents().getMoles(), c.kept) << "first " << c.first;
  }
  unit.resetForRun(nullptr);
  EXPECT_EQ(unit.getKeptContents().getMoles(), 0.0);
}

TEST_F(ContEquipmentUnitTest, FlowVolumesAndSizing) {
  test::TestEquipmentUnit base("Filter - Continuous", "Continuous");
  base.addNumeric("Maximum Fill Factor (0 - 1)", 0.8);
  ContEquipmentUnit sized(base);
  FakeOperation counted{105, "1.5. Transfer", &up};
  counted.checkMinimumBatchSize = true;
  IOperation* reached = &absent;
  EXPECT_EQ(sized.getMaximumVolume(&reached), 0.0);
  EXPECT_EQ(reached, nullptr);
  EXPECT_EQ(sized.getMinimumVolume(), 1e35);

  // Streams into a unit of another tag do not count; a stream without destination does.
  auto record = [&](ContEquipmentUnit& into, double volumeRate, IEquipmentUnit* to, IOperation* op) {
    Stream s = makeFlow({kWaterID, 0.0, 1.0, 0.1, &upstream, to, op, 1});
    s.setVolumeFlowRate(volumeRate);
    into.appendStreamTableEntry(s, &up, &step, 1, 1);
  };
  FakeEquipmentUnit sameTag{1.0, ""}, otherTag{1.0, "F-9"};
  record(sized, 0.002, &sameTag, &filter);
  record(sized, 0.004, nullptr, &counted);
  record(sized, 0.004, &sameTag, &dry);  // a tie keeps the first
  record(sized, 0.009, &otherTag, &counted);
  record(sized, 0.001, &sameTag, &counted);
  EXPECT_DOUBLE_EQ(sized.getMaximumVolume(&reached), 0.004);
  EXPECT_EQ(reached, &counted);
  EXPECT_DOUBLE_EQ(sized.getMinimumVolume(), 0.001);
  sized.sizeToMaximumVolume();
  EXPECT_DOUBLE_EQ(sized.getCapacityProperty(), 0.004 / 0.8);

  // On a unit of basis "Volume" nothing counts and the capacity becomes 0.
  test::TestEquipmentUnit volumeBase("Filter - Continuous", "Batch");
  volumeBase.addNumeric("Maximum Fill Factor (0 - 1)", 0.8);
  ContEquipmentUnit volumeBased(volumeBase);
  ASSERT_EQ(volumeBased.getCapacityBasis(), "Volume");
  record(volumeBased, 0.5, nullptr, &counted);
  EXPECT_EQ(volumeBased.getMaximumVolume(&reached), 0.0);
  EXPECT_EQ(volumeBased.getMinimumVolume(), 1e35);
  volumeBased.sizeToMaximumVolume();
  EXPECT_EQ(volumeBased.getCapacityProperty(), 0.0);

  // Without a fill factor (no property, no project default) no capacity follows.
  record(unit, 0.004, nullptr, &counted);
  ASSERT_EQ(unit.getMaximumFillFactor(), 0.0);
  unit.sizeToMaximumVolume();
  EXPECT_EQ(unit.getCapacityProperty(), 1e35);
}

TEST_F(ContEquipmentUnitTest, OccupancyRecordsJoinAnOperationsOutflowsOfABatch) {
  recordOut(0.0, 5.0, &filter, 1);
  recordOut(3.0, 8.0, &filter, 1);
  std::vector<OccupancyRecord> records = unit.buildOccupancyRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].operationId, 101);
  EXPECT_EQ(records[0].batchNumber, 1);
  EXPECT_EQ(records[0].startTime, 0.0);
  EXPECT_EQ(records[0].endTime, 8.0);
  // Only the extension pass moves the record's stream; both outflows were grouped first.
  EXPECT_EQ(records[0].stream, unit.getStreamTableEntry(0)->getStream());

  // An inflow of the batch reaches back before the outflows; other operations and batches
  // get records of their own; streams that pass the unit by make none.
  ContEquipmentUnit fed = continuousUnit();
  auto add = [&](double start, double end, IEquipmentUnit* from, IEquipmentUnit* to, IOperation* op, int batch) {
    Stream s = makeFlow({kWaterID, start, end, 0.1, from, to, op, batch});
    fed.recordUse(nullptr, nullptr, &s, op, &up, &step, batch, from == &fed ? -1 : 1);
  };
  add(1.0, 2.0, &upstream, &fed, &absent, 1);
  add(3.0, 6.0, &fed, &downstream, &filter, 1);
  add(4.0, 9.0, &fed, &downstream, &dry, 1);
  add(0.0, 50.0, &upstream, &downstream, &filter, 1);
  add(10.0, 12.0, &upstream, &fed, &absent, 2);
  add(12.0, 15.0, &fed, &downstream, &filter, 2);
  records = fed.buildOccupancyRecords();
  ASSERT_EQ(records.size(), 3u);
  struct Expected {
    long op;
    int batch;
    double start, end;
  };
  // The second record resumes after the first one's scan and so misses the batch's inflow.
  const Expected expected[] = {{101, 1, 1.0, 6.0}, {102, 1, 4.0, 9.0}, {101, 2, 10.0, 15.0}};
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(records[r].operationId, expected[r].op) << r;
    EXPECT_EQ(records[r].batchNumber, expected[r].batch) << r;
    EXPECT_EQ(records[r].startTime, expected[r].start) << r;
    EXPECT_EQ(records[r].endTime, expected[r].end) << r;
  }
}

TEST_F(ContEquipmentUnitTest, ResetCopyAndAssignment) {
  recordOut(0.0, 5.0, &filter);
  buildGrid(unit);
  unit.setSelectionPriority(4);

  ContEquipmentUnit copy(unit);
  EXPECT_EQ(copy.getNumStreamTable(), 1);
  EXPECT_EQ(copy.getTimePointCount(), 2);
  EXPECT_NE(copy.getStreamTableEntry(0), unit.getStreamTableEntry(0));
  copy.shiftStreams(&filter, 1, 1.0);
  EXPECT_EQ(unit.getStreamTableEntry(0)->getStream()->getStartTime(), 0.0);

  ContEquipmentUnit assigned = continuousUnit();
  recordOut(5.0, 6.0, &dry);
  assigned = unit;
  EXPECT_EQ(assigned.getNumStreamTable(), 0);
  EXPECT_EQ(assigned.getTimePointCount(), 0);
  EXPECT_EQ(assigned.getUnitType(), "Continuous");

  test::FakeSimulation simulation;
  unit.resetForRun(&simulation);
  EXPECT_EQ(unit.getNumStreamTable(), 0);
  EXPECT_EQ(unit.getTimePointCount(), 0);
  EXPECT_EQ(unit.getSelectionPriority(), 0);
  EXPECT_TRUE(unit.isResetDone());
}

TEST_F(ContEquipmentUnitTest, ListsOfEntriesByBatchAndOperation) {
  recordOut(0.0, 1.0, &filter, 1);
  recordOut(1.0, 2.0, &dry, 2);
  Stream interleaved = makeFlow({kWaterID, 2.0, 3.0, 0.1, &unit, &downstream, &filter, 2});
  interleaved.setInterleavedBatchNumber(5);
  unit.recordUse(nullptr, nullptr, &interleaved, &filter, &up, &step, 2, -1);

  Array<StreamTableEntry*> ofBatch = unit.getStreamTableEntriesOfBatch(2);
  ASSERT_EQ(ofBatch.getCount(), 2);
  EXPECT_EQ(ofBatch[0], unit.getStreamTableEntry(1));
  EXPECT_EQ(ofBatch[1], unit.getStreamTableEntry(2));
  EXPECT_EQ(unit.getStreamTableEntriesOfBatch(3).getCount(), 0);

  Array<StreamTableEntry*> ofOperation = unit.getStreamTableEntriesOfOperation(&filter, 5);
  ASSERT_EQ(ofOperation.getCount(), 1);
  EXPECT_EQ(ofOperation[0], unit.getStreamTableEntry(2));
  EXPECT_EQ(unit.getStreamTableEntriesOfOperation(&filter, 0).getCount(), 1);
  EXPECT_EQ(unit.getStreamTableEntriesOfOperation(&dry, 5).getCount(), 0);
}

}  // namespace
}  // namespace bw
