/*
 * These tests check how a continuous storage tank turns its inflows and outflows into a holdup at
 * each point in time. recordUse adds streams to the tank's table; computeHoldup then lays a grid
 * over the times at which streams start or end, adds up the material interval by interval and cuts
 * outflows that ask for more than is there. The queries on holdups, batches and volumes read that
 * result, so a stream recorded later shows up in them only after another computeHoldup. The
 * remaining tests cover loading streams from a step, copying, and the diagnostic texts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "equipment/ContinuousStorage.h"
#include "foundation/RunFiles.h"
#include "support/ContentsTestSupport.h"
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
using test::kBenzeneID;
using test::kConstantCpLiquidID;
using test::kWaterID;
using test::makeFlow;

// Gathers the holdups into a vector, so a test compares their number and values at once.
std::vector<double> holdupMoles(const ContinuousStorage& tank) {
  std::vector<double> moles;
  for (int k = 0; k < tank.getContentsCount(); ++k) moles.push_back(tank.getContentsList(k).getMoles());
  return moles;
}

std::vector<double> timePoints(const ContinuousStorage& tank) {
  std::vector<double> points;
  for (int k = 0; k < tank.getTimePointCount(); ++k) points.push_back(tank.getTimePoint(k));
  return points;
}

Array<double> arrayOf(std::initializer_list<double> values) {
  Array<double> a;
  for (double v : values) a.add(v);
  return a;
}

// The tank is declared last and so destroyed first, while the units, steps and operations its
// entries refer to still exist.
class ContinuousStorageTest : public ::testing::Test {
 protected:
  ContinuousStorageTest() { library.add(test::constantCpLiquidData()); }
  ~ContinuousStorageTest() override { closeRunFiles(); }

  // Inflows run from the reactor to the tank under `transfer`, outflows from the tank to the
  // crystallizer under `draw`. The batch argument matters for inflows only; an outflow has batch
  // 0.
  Stream flow(double start, double end, double rate, bool in, long component = kWaterID, int batch = 1) {
    return in ? makeFlow({component, start, end, rate, &reactor, &tank, &transfer, batch})
              : makeFlow({component, start, end, rate, &tank, &crystallizer, &draw, 0});
  }
  // Records with direction 1. The holdups do not change until computeHoldup is called.
  void inflow(double start, double end, double rate, long component = kWaterID, int batch = 1) {
    Stream s = flow(start, end, rate, true, component, batch);
    tank.recordUse(nullptr, nullptr, &s, &transfer, &up, &step, batch, 1);
  }
  // Records with direction -1 and batch 0, under a step and procedure other than the inflow's, so
  // a test can tell which side an answer came from.
  void outflow(double start, double end, double rate, long component = kWaterID) {
    Stream s = flow(start, end, rate, false, component);
    tank.recordUse(nullptr, nullptr, &s, &draw, &drawUp, &drawStep, 0, -1);
  }

  test::ComponentLibrary library{true};
  test::MessageCapture messages;
  FakeEquipmentUnit reactor{1.0, "R-101"}, crystallizer{1.0, "CR-1"};
  FakeStep step{7}, drawStep{9};
  FakeUnitProcedure up{11, &step}, drawUp{31, &drawStep};
  FakeOperation transfer{101, "1.4. Transfer", &up}, draw{301, "1.1. Crystallize", &drawUp};
  ContinuousStorage tank{test::TestEquipmentUnit("Buffer Tank", "Batch")};
};

// Holdups exist only after computeHoldup: before it the first and last are null. Without streams
// the grid has no points, yet there is still one empty holdup, which is both first and last. Code
// that pairs holdups with time points must allow for this case.
TEST_F(ContinuousStorageTest, WithoutStreamsOneEmptyHoldup) {
  EXPECT_EQ(tank.getFirstContents(), nullptr);
  EXPECT_EQ(tank.getLastContents(), nullptr);
  EXPECT_EQ(tank.getContentsAtBatchEnd(1), nullptr);
  tank.computeHoldup();
  EXPECT_EQ(tank.getTimePointCount(), 0);
  ASSERT_EQ(tank.getContentsCount(), 1);
  ASSERT_NE(tank.getFirstContents(), nullptr);
  EXPECT_EQ(tank.getFirstContents()->getMoles(), 0.0);
  EXPECT_EQ(tank.getLastContents(), tank.getFirstContents());
  EXPECT_EQ(tank.getContentsAtBatchEnd(1), nullptr);
  EXPECT_FALSE(tank.isInUse());
  EXPECT_TRUE(messages.messages().empty());

  // Indexes outside the grid: points answer 0 quietly, intervals and holdups with the
  // array's message.
  EXPECT_EQ(tank.getTimePoint(-1), 0.0);
  EXPECT_EQ(tank.getTimePoint(0), 0.0);
  EXPECT_EQ(tank.getStartTimeMatrix(0), 0.0);
  EXPECT_EQ(tank.getEndTimeMatrix(0), 0.0);
  EXPECT_EQ(tank.getContentsList(1).getMoles(), 0.0);
  // One message each from the interval's start, the interval's end and the holdup list; the two
  // time point queries add none.
  EXPECT_EQ(messages.count(kArrayOutOfBoundsText), 3);
}

TEST_F(ContinuousStorageTest, HoldupFollowsTheInflowsAndOutflows) {
  inflow(0.0, 10.0, 1.0);
  // Computed here and again after the outflow is added: the second run starts over from the stream
  // table and does not add to the first result.
  tank.computeHoldup();
  EXPECT_EQ(timePoints(tank), (std::vector<double>{0.0, 10.0}));
  EXPECT_EQ(holdupMoles(tank), (std::vector<double>{0.0, 10.0}));
  EXPECT_EQ(tank.getContentsList(1).getTime(), 10.0);
  EXPECT_EQ(tank.getTimePoint(2), 0.0);

  outflow(5.0, 10.0, 0.5);
  tank.computeHoldup();
  EXPECT_EQ(timePoints(tank), (std::vector<double>{0.0, 5.0, 10.0}));
  std::vector<double> moles = holdupMoles(tank);
  ASSERT_EQ(moles.size(), 3u);
  // 1 kmol/s for 5 s gives 5 kmol; from then on the net rate is 1 - 0.5, so 5 + 0.5 x 5 = 7.5 kmol
  // at 10 s.
  EXPECT_DOUBLE_EQ(moles[1], 5.0);
  EXPECT_DOUBLE_EQ(moles[2], 7.5);
  // Interval k runs from point k to point k + 1, so there is one interval fewer than there are
  // points.
  EXPECT_EQ(tank.getStartTimeMatrix(1), 5.0);
  EXPECT_EQ(tank.getEndTimeMatrix(1), 10.0);
  // Every holdup is a contents of its own with the time of its point.
  EXPECT_EQ(tank.getContentsList(0).getTime(), 0.0);
  EXPECT_EQ(tank.getContentsList(1).getTime(), 5.0);
  EXPECT_NE(tank.getContentsList(1).getContentsID(), tank.getContentsList(2).getContentsID());
  EXPECT_NE(tank.getContentsList(0).getContentsID(), 0);
}

TEST_F(ContinuousStorageTest, EachComponentBalancesInflowAgainstOutflow) {
  inflow(0.0, 10.0, 1.0);
  inflow(0.0, 4.0, 0.25, kBenzeneID, 2);
  outflow(2.0, 8.0, 0.5);
  outflow(6.0, 10.0, 0.05, kBenzeneID);
  tank.computeHoldup();
  ASSERT_EQ(timePoints(tank), (std::vector<double>{0.0, 2.0, 4.0, 6.0, 8.0, 10.0}));
  // The time a stream has flowed by t: zero before its start a, and no more than b - a after its
  // end. Multiplied by the rate it gives the expected amount without using the grid. At 8 s, water
  // is 8 - 0.5 x 6 = 5 and benzene 0.25 x 4 - 0.05 x 2 = 0.9 kmol.
  auto inRange = [](double t, double a, double b) { return std::max(0.0, std::min(t, b) - a); };
  for (int k = 0; k < tank.getContentsCount(); ++k) {
    const double t = tank.getTimePoint(k);
    const double water = 1.0 * inRange(t, 0, 10) - 0.5 * inRange(t, 2, 8);
    const double benzene = 0.25 * inRange(t, 0, 4) - 0.05 * inRange(t, 6, 10);
    std::map<long, double> expected;
    // A component with nothing in the tank is left out of the expected balance, so the map is
    // empty at time 0.
    if (water > 0) expected[kWaterID] = water;
    if (benzene > 0) expected[kBenzeneID] = benzene;
    SCOPED_TRACE("time " + std::to_string(t));
    test::expectBalance(test::componentTotals(tank.getContentsList(k)), expected);
  }
}

TEST_F(ContinuousStorageTest, TimePointsSetFromOutsideRefineTheGrid) {
  inflow(0.0, 5.0, 1.0);
  // Setting the points replaces the grid and leaves no holdups. The point 2.5 belongs to no
  // stream, but it survives both computations that follow: computeHoldup merges the streams' times
  // into the points already there.
  tank.setTimePoints(arrayOf({0.0, 2.5, 5.0}));
  EXPECT_EQ(tank.getTimePointCount(), 3);
  EXPECT_EQ(tank.getContentsCount(), 0);  // holdups wait for computeHoldup
  tank.computeHoldup();
  EXPECT_EQ(timePoints(tank), (std::vector<double>{0.0, 2.5, 5.0}));
  EXPECT_DOUBLE_EQ(tank.getContentsList(1).getMoles(), tank.getContentsList(2).getMoles() / 2);
  EXPECT_EQ(tank.getTimePoints().getCount(), 3);

  // A stream whose start equals its end adds a point and no material.
  inflow(4.0, 4.0, 7.0);
  tank.computeHoldup();
  EXPECT_EQ(timePoints(tank), (std::vector<double>{0.0, 2.5, 4.0, 5.0}));
  EXPECT_DOUBLE_EQ(tank.getContentsList(3).getMoles(), 5.0);
  EXPECT_DOUBLE_EQ(tank.getContentsList(2).getMoles(), 4.0);
}

// Entries are not matched by stream: the same stream recorded twice is two entries and counts as 2
// x 10 kmol. A caller that wants it once has to record it once.
TEST_F(ContinuousStorageTest, RecordingTheSameInflowTwiceDoublesTheHoldup) {
  Stream s = flow(0.0, 10.0, 1.0, true);
  tank.recordUse(nullptr, nullptr, &s, &transfer, &up, &step, 1, 1);
  tank.recordUse(nullptr, nullptr, &s, &transfer, &up, &step, 1, 1);
  tank.computeHoldup();
  EXPECT_EQ(tank.getStreamTableCount(), 2);
  EXPECT_DOUBLE_EQ(tank.getLastContents()->getMoles(), 20.0);
}

// An outflow never carries what the tank does not hold: the outflows draw in the order they
// were recorded, the one that asks for more is cut to what is left (over its whole span, its
// rate being one), and each cut is an error of the drawing step naming the tank, the
// interval where it ran short and what the cut took off the streams. Every holdup is what flowed in less what the cut outflows
// carried, component by component.
TEST_F(ContinuousStorageTest, AnOverdrawIsCutToWhatTheTankHoldsAndCountedAsAnError) {
  // One stream of a case, with its times, rate and component. Its place in the `in` or `out` list
  // gives the direction.
  struct Leg {
    double start, end, rate;  // s, s, kmol/s
    long component;
  };
  // In the first case the tank has 5 kmol at 5 s and gains 5 more, but 3.0 x 5 = 15 are asked for,
  // so 10 remain over 5 s: rate 2.0, cut 5. In the third, 10 kmol must cover 1.5 x 10 = 15. The
  // shortage shows only after 5 s, yet the rate drops to 1.0 from the start, because a stream has
  // one rate for its whole span.
  struct Case {
    const char* name;
    std::vector<Leg> in, out;
    std::vector<double> keptRates;  // kmol/s, per outflow
    std::vector<std::string> errors;
  } cases[] = {
      {"beyond the holdup",
       {{0, 10, 1.0, kWaterID}, {0, 10, 0.1, kBenzeneID}},
       {{5, 10, 3.0, kWaterID}},
       {2.0},
       {"between 5 s and 10 s: they are cut by 5 kmol"}},
      {"the later of two outflows gives way",
       {{0, 10, 1.0, kWaterID}},
       {{0, 10, 0.6, kWaterID}, {0, 10, 0.6, kWaterID}},
       {0.6, 0.4},
       {"between 0 s and 10 s: they are cut by 2 kmol"}},
      {"a cut reaches back over the stream's earlier interval",
       {{0, 5, 2.0, kWaterID}},
       {{0, 10, 1.5, kWaterID}},
       {1.0},
       {"between 5 s and 10 s: they are cut by 5 kmol"}},
      {"a component the tank never held",
       {{0, 10, 1.0, kWaterID}},
       {{0, 10, 0.1, kBenzeneID}, {2, 4, 0.5, kWaterID}},
       {0.0, 0.5},
       {"between 0 s and 2 s: they are cut by 1 kmol"}},
      {"within the holdup", {{0, 10, 1.0, kWaterID}}, {{5, 10, 1.0, kWaterID}}, {1.0}, {}},
  };
  // In the fourth case the whole benzene stream of 0.1 x 10 = 1 kmol is cut, while the message
  // names only the first interval that ran short, 0 to 2 s. That interval ends at 2 s because the
  // water outflow starts there and adds a point.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's tank, so each case starts with an empty stream table. The step that
    // counts errors is new for each case too, and the messages are cleared.
    ContinuousStorage tank{test::TestEquipmentUnit("Buffer Tank", "Batch")};
    FakeStep counting{9};
    messages.clear();
    for (const Leg& leg : c.in) {
      Stream s = flow(leg.start, leg.end, leg.rate, true, leg.component);
      tank.recordUse(nullptr, nullptr, &s, &transfer, &up, &step, 1, 1);
    }
    for (const Leg& leg : c.out) {
      Stream s = flow(leg.start, leg.end, leg.rate, false, leg.component);
      // Only the outflows are recorded under `counting`, so the count below shows that an error is
      // charged to the step that draws and not to the one that fills.
      tank.recordUse(nullptr, nullptr, &s, &draw, &drawUp, &counting, 0, -1);
    }
    tank.computeHoldup();

    std::vector<double> kept;
    // Inflows were recorded first and entries keep that order, so the outflows start at index
    // c.in.size(). Their rates are read back from the table because the cut is made on the
    // recorded streams.
    for (int j = static_cast<int>(c.in.size()); j < tank.getStreamTableCount(); ++j)
      kept.push_back(tank.getStreamTableEntry(j)->getStream()->getMoleFlowRate());
    ASSERT_EQ(kept.size(), c.keptRates.size());
    for (std::size_t j = 0; j < kept.size(); ++j) EXPECT_NEAR(kept[j], c.keptRates[j], 1e-12) << "outflow " << j;

    auto inRange = [](double t, double a, double b) { return std::max(0.0, std::min(t, b) - a); };
    for (int k = 0; k < tank.getContentsCount(); ++k) {
      const double t = tank.getTimePoint(k);
      std::map<long, double> expected;
      for (const Leg& leg : c.in) expected[leg.component] += leg.rate * inRange(t, leg.start, leg.end);
      for (std::size_t j = 0; j < c.out.size(); ++j)
        expected[c.out[j].component] -= kept[j] * inRange(t, c.out[j].start, c.out[j].end);
      SCOPED_TRACE("time " + std::to_string(t));
      // With the rates that were kept, no component may fall below zero at any point; the
      // tolerance allows for rounding only.
      for (const auto& [id, kmol] : expected) EXPECT_GE(kmol, -1e-9) << "component " << id;
      test::expectBalance(test::componentTotals(tank.getContentsList(k)), expected, 1e-9);
    }

    EXPECT_EQ(counting.messageCount(StepMessageCounter::Error), static_cast<int>(c.errors.size()));
    ASSERT_EQ(messages.messages().size(), c.errors.size());
    for (std::size_t e = 0; e < c.errors.size(); ++e)
      EXPECT_EQ(messages.messages()[e], "Error: Continuous storage  holds less than its outflows ask for " + c.errors[e] +
                                            " to what it holds.");
    // Cut once, the outflows ask for nothing more: a second computation counts nothing.
    tank.computeHoldup();
    EXPECT_EQ(counting.messageCount(StepMessageCounter::Error), static_cast<int>(c.errors.size()));
  }
}

TEST_F(ContinuousStorageTest, AnEntryOfNoDirectionIsLoggedAndSkipped) {
  // The log has to be open before computeHoldup runs, since the line about the skipped entry is
  // written during the computation.
  Utf16TextStream* log = openRunFileInMemory(RunFile::LOG);
  inflow(0.0, 10.0, 1.0);
  // Taken as an inflow, this stream would add 40 kmol; the last holdup stays at 10 because its
  // entry has direction 0.
  Stream odd = flow(0.0, 10.0, 4.0, true);
  tank.appendStreamTableEntry(odd, &up, &step, 1, 0);
  tank.computeHoldup();
  EXPECT_DOUBLE_EQ(tank.getLastContents()->getMoles(), 10.0);
  EXPECT_EQ(test::writtenText(log),
            "ERROR! Could not find Stream type 0 for Stream " + std::to_string(odd.getStreamID()) + "\r\n");
}

TEST_F(ContinuousStorageTest, ReloadFromStepTakesTheStepsInflowsOfThisTank) {
  test::FakeSimulation simulation;
  step.simulation = &simulation;
  Stream toTank = flow(0.0, 5.0, 1.0, true, kWaterID, 3);
  // This stream leaves the tank for the reactor. The reload takes only streams that end at this
  // tank, so two of the three are loaded.
  Stream elsewhere = makeFlow({kWaterID, 0.0, 5.0, 1.0, &tank, &reactor, &transfer, 1});
  Stream secondBatch = flow(5.0, 9.0, 1.0, true, kWaterID, 4);
  for (Stream* s : {&toTank, &elsewhere, &secondBatch}) step.streams.add(s);
  outflow(0.0, 1.0, 0.1);  // emptied first

  tank.reloadFromStep(&step);
  EXPECT_TRUE(tank.isResetDone());
  ASSERT_EQ(tank.getStreamTableCount(), 2);
  const int batches[] = {3, 4};
  for (int j = 0; j < 2; ++j) {
    const StreamTableEntry* entry = tank.getStreamTableEntry(j);
    EXPECT_EQ(entry->getDirection(), 1);
    // The batch numbers come from the streams themselves, in the order the step lists them.
    EXPECT_EQ(entry->getBatchNumber(), batches[j]);
    EXPECT_EQ(entry->getStep(), &step);
    EXPECT_EQ(entry->getUnitProcedure(), &up);
  }
  EXPECT_EQ(tank.getLastUP(), &up);

  // A second step replaces the first one's streams.
  FakeStep next{8};
  // The stream's operation belongs to a procedure of the first step, but its entry must name
  // `next`: the step comes from the reload's argument and not from the operation.
  Stream fromNext = flow(10.0, 12.0, 1.0, true, kWaterID, 1);
  next.streams.add(&fromNext);
  tank.reloadFromStep(&next);
  ASSERT_EQ(tank.getStreamTableCount(), 1);
  EXPECT_EQ(tank.getStreamTableEntry(0)->getStep(), &next);
  // Taken in without the reset, the first step's streams join the second's.
  tank.addStepStreams(&step);
  EXPECT_EQ(tank.getStreamTableCount(), 3);
  EXPECT_EQ(tank.getStreamTableEntry(2)->getStep(), &step);
  // A null step still empties the table and then adds nothing.
  tank.reloadFromStep(nullptr);
  EXPECT_EQ(tank.getStreamTableCount(), 0);
}

// The answer is the holdup at the start of the batch's last interval, not at its end. Batch 1
// flows from 0 to 5 s, so it gets the empty first holdup; batch 2 flows from 5 to 10 s and gets
// the 5 kmol present at 5 s, not the final 10. A batch without a stream gives null.
TEST_F(ContinuousStorageTest, ContentsAtBatchEndIsTheHoldupWhereTheBatchsLastIntervalStarts) {
  inflow(0.0, 5.0, 1.0, kWaterID, 1);
  inflow(5.0, 10.0, 1.0, kWaterID, 2);
  tank.computeHoldup();
  ASSERT_NE(tank.getContentsAtBatchEnd(1), nullptr);
  EXPECT_EQ(tank.getContentsAtBatchEnd(1), tank.getFirstContents());
  ASSERT_NE(tank.getContentsAtBatchEnd(2), nullptr);
  EXPECT_DOUBLE_EQ(tank.getContentsAtBatchEnd(2)->getMoles(), 5.0);
  EXPECT_EQ(tank.getContentsAtBatchEnd(3), nullptr);
}

TEST_F(ContinuousStorageTest, HoldupAtBatchStartIsTheHoldupWhenTheBatchsEarliestStreamStarts) {
  inflow(0.0, 5.0, 1.0, kWaterID, 1);
  inflow(8.0, 10.0, 1.0, kWaterID, 2);
  inflow(5.0, 7.0, 1.0, kWaterID, 2);  // recorded later, starts earlier
  EXPECT_EQ(tank.getHoldupAtBatchStart(2), nullptr) << "no holdup computed yet";
  tank.computeHoldup();
  EXPECT_EQ(tank.getHoldupAtBatchStart(1), tank.getFirstContents());
  ASSERT_NE(tank.getHoldupAtBatchStart(2), nullptr);
  // The earliest start counts, not the first recorded: batch 2 has streams starting at 8 s and at
  // 5 s, and 5 s wins. By then batch 1 has brought in 5 kmol.
  EXPECT_EQ(tank.getHoldupAtBatchStart(2)->getTime(), 5.0);
  EXPECT_DOUBLE_EQ(tank.getHoldupAtBatchStart(2)->getMoles(), 5.0);
  EXPECT_EQ(tank.getHoldupAtBatchStart(3), nullptr) << "a batch without an entry";
}

TEST_F(ContinuousStorageTest, EndTimesLastUseAndHistoryCuts) {
  EXPECT_EQ(tank.getLastEndTime(), 0.0);
  EXPECT_EQ(tank.getLastUP(), nullptr);
  EXPECT_EQ(tank.getLastStream(), nullptr);
  inflow(0.0, 10.0, 1.0, kWaterID, 1);
  inflow(2.0, 4.0, 1.0, kWaterID, 2);
  outflow(3.0, 6.0, 0.1);
  // "Last" means recorded last, here the outflow ending at 6 s, while "latest" is the greatest end
  // time of all entries, 10 s. The batch, step, procedure and stream below also come from the
  // entry recorded last.
  EXPECT_EQ(tank.getLastEndTime(), 6.0);
  EXPECT_EQ(tank.getLatestEndTime(), 10.0);
  EXPECT_EQ(tank.getLastEndTimeOfBatch(1), 10.0);
  EXPECT_EQ(tank.getLastEndTimeOfBatch(2), 4.0);
  EXPECT_EQ(tank.getLastEndTimeOfBatch(5), 0.0);
  EXPECT_EQ(tank.getLastBatchNumber(), 0);
  EXPECT_EQ(tank.getLastStep(), &drawStep);
  EXPECT_EQ(tank.getLastUP(), &drawUp);
  EXPECT_EQ(tank.getLastStream()->getEndTime(), 6.0);
  EXPECT_EQ(tank.getOccupiedTime(), 10.0);
  // A null step and a batch number that was never recorded still give the whole 10 s.
  EXPECT_EQ(tank.getStepOccupancyTime(nullptr, 9), 10.0);
  EXPECT_EQ(tank.getBatchOccupancyTime(&step, 2), 2.0);
  // The end of the entry recorded just before the draw, which is batch 2's at 4 s, and not the
  // latest end so far, which is 10 s.
  EXPECT_EQ(tank.getEndTimeBeforeOperation(&draw, 0), 4.0);
  EXPECT_EQ(tank.getStreamTableEntriesOfBatch(0).getCount(), 1);
  // Asked with 0, the query returns both transfer entries although they belong to batches 1 and 2.
  EXPECT_EQ(tank.getStreamTableEntriesOfOperation(&transfer, 0).getCount(), 2);

  // The tank's table is loaded afresh by each continuous pass: re-simulation cuts nothing.
  Array<long> ids;
  ids.add(101);
  tank.truncateHistory(ids, 0);
  tank.clearHistory();
  EXPECT_EQ(tank.getStreamTableCount(), 3);
}

TEST_F(ContinuousStorageTest, LargestHoldupVolumeSizesTheTank) {
  test::TestEquipmentUnit base("Buffer Tank", "Batch");
  // The fill factor is set before the tank is built from `base`, since the tank takes its
  // properties from it at construction.
  base.addNumeric("Maximum Fill Factor (0 - 1)", 0.8);
  ContinuousStorage sized(base);
  Stream in = flow(0.0, 10.0, 1.0, true, kConstantCpLiquidID);
  Stream out = flow(5.0, 10.0, 0.5, false, kConstantCpLiquidID);
  sized.recordUse(nullptr, nullptr, &in, &transfer, &up, &step, 1, 1);
  sized.recordUse(nullptr, nullptr, &out, &draw, &drawUp, &drawStep, 0, -1);
  sized.computeHoldup();
  // Starts as a real operation so that the null checked below is seen to be written by the call;
  // the storage names no operation for its largest volume.
  IOperation* reached = &draw;
  EXPECT_DOUBLE_EQ(sized.getMaximumVolume(&reached), 7.5 / 8.0);
  EXPECT_EQ(reached, nullptr);
  EXPECT_EQ(sized.getMinimumVolume(), 1e35);
  sized.sizeToMaximumVolume();
  // The largest holdup is 10 - 2.5 = 7.5 kmol, or 0.9375 m3 at 8 kmol/m3. Dividing by the fill
  // factor 0.8 gives a capacity of 1.171875 m3, which that holdup fills to exactly 0.8.
  EXPECT_DOUBLE_EQ(sized.getCapacityProperty(), 7.5 / 8.0 / 0.8);

  // Built from a unit of type "Continuous", the tank reports a volume of 0 although it has taken
  // in 10 kmol.
  ContinuousStorage flowBased{test::TestEquipmentUnit("Buffer Tank", "Continuous")};
  flowBased.recordUse(nullptr, nullptr, &in, &transfer, &up, &step, 1, 1);
  flowBased.computeHoldup();
  EXPECT_EQ(flowBased.getMaximumVolume(&reached), 0.0);
}

TEST_F(ContinuousStorageTest, CopiesAreDeepAndTheStoredValueStaysBehind) {
  inflow(0.0, 10.0, 1.0);
  tank.computeHoldup();
  tank.setStoredValue(42.0);
  tank.addCompositeStream(flow(0.0, 1.0, 1.0, true));
  ContinuousStorage copy(tank);
  // The copy gets streams, composite streams and holdups of its own, but its stored value starts
  // at 0.
  EXPECT_EQ(copy.getStoredValue(), 0.0);
  EXPECT_EQ(copy.getStreamTableCount(), 1);
  EXPECT_EQ(copy.getCompositeStreamCount(), 1);
  EXPECT_EQ(copy.getContentsCount(), 2);
  EXPECT_NE(copy.getStreamTableEntry(0), tank.getStreamTableEntry(0));
  // Changing the copy's stream must not reach the original, whose end time stays at 10 s.
  copy.getStreamTableEntry(0)->getStream()->setEndTime(20.0);
  EXPECT_EQ(tank.getStreamTableEntry(0)->getStream()->getEndTime(), 10.0);

  ContinuousStorage assigned{test::TestEquipmentUnit("Buffer Tank", "Batch")};
  // Assignment differs from copy construction: the assigned tank has no stream table entries
  // afterwards.
  assigned = tank;
  EXPECT_EQ(assigned.getStreamTableCount(), 0);
  EXPECT_EQ(assigned.getUnitType(), "ContinuousStorage");

  // Clears more than the name says: the stored value, composite streams, stream table, time points
  // and holdups all go.
  tank.deleteContentsTableEntries();
  EXPECT_EQ(tank.getStoredValue(), 0.0);
  EXPECT_EQ(tank.getCompositeStreamCount(), 0);
  EXPECT_EQ(tank.getStreamTableCount(), 0);
  EXPECT_EQ(tank.getTimePointCount(), 0);
  EXPECT_EQ(tank.getContentsCount(), 0);
}

TEST_F(ContinuousStorageTest, DiagnosticAndHoldupTexts) {
  inflow(0.0, 10.0, 1.0);
  outflow(4.0, 10.0, 0.25);
  tank.computeHoldup();
  // Closed files take nothing and nothing breaks.
  tank.writeIntervalTable();
  tank.writeHoldupCsv(dataResultFile(0));
  // The answer is 2 whether or not the file is open, so it does not depend on the text being
  // written.
  EXPECT_EQ(tank.writeIncidenceMatrix(), 2);

  Utf16TextStream* data = openRunFileInMemory(RunFile::DATA1);
  tank.writeHoldupCsv(dataResultFile(0));
  // Each line is a time and the holdup then: 1 x 4 = 4 kmol at 4 s, and 4 + 0.75 x 6 = 8.5 at 10
  // s. File index 0 is DATA1, and index 1 below is DATA2.
  EXPECT_EQ(test::writtenText(data), "0,0\r\n4,4\r\n10,8.5\r\n");
  // A plain fill over [0, 10] at 1 kmol/s, byte for byte.
  ContinuousStorage filled{test::TestEquipmentUnit("Buffer Tank", "Batch")};
  Stream fill = flow(0.0, 10.0, 1.0, true);
  filled.recordUse(nullptr, nullptr, &fill, &transfer, &up, &step, 1, 1);
  filled.computeHoldup();
  Utf16TextStream* second = openRunFileInMemory(RunFile::DATA2);
  filled.writeHoldupCsv(dataResultFile(1));
  std::string expected("\xFF\xFE", 2);  // byte-order mark, then each ASCII character as two bytes
  // The braces build a string of exactly two characters, so the zero byte is kept; appending a
  // string literal would stop at it.
  for (char c : std::string("0,0\r\n10,10\r\n")) expected += std::string{c, '\0'};
  EXPECT_EQ(second->memoryBytes(), expected);

  // Opened only now, so the file holds just the three writes that follow and nothing from the
  // earlier calls. In the matrix a line is an interval and a column a stream: the outflow is 0 in
  // the first interval and 1 in the second.
  Utf16TextStream* dbg = openRunFileInMemory(RunFile::DBG);
  tank.writeIntervalTable();
  EXPECT_EQ(tank.writeIncidenceMatrix(), 2);
  tank.writeTimeList();
  EXPECT_EQ(test::writtenText(dbg),
            "\r\n\r\nCalculating Stream Composite for Continuous Storage Unit \r\n\r\n"
            "   Initial Time     Final Time Initial Holdup   Final Holdup\r\n"
            "              0              4              0              4\r\n"
            "              4             10              4            8.5\r\n"
            "\r\n"
            "\r\nPrinting the Stream Incidence Matrix\r\n"
            "1\t0\t\r\n"
            "1\t1\t\r\n"
            "Printing Time List: \r\n"
            "Number of time elements: 3\r\n"
            "0\t0\r\n"
            "1\t4\r\n"
            "2\t10\r\n"
            "\r\n\r\n");
}

}  // namespace
}  // namespace bw
