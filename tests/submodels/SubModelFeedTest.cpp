/*
 * Checks the time side of a feed and its bookkeeping: how portions are placed, which flow applies
 * when time and rate are missing or both given, how streams are labelled, and what a run adds to
 * the lists. Most tests build charges by hand or read them from the fixture, run them into a
 * receiver holding 1 kmol and compare streams, states and codes. The last two also go through a
 * small batch model, whose charging method hands its results back through the caller's lists and
 * moves its own vessel contents forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "operations/framework/BatchModel.h"
#include "submodels/material/SubModelFeed.h"
#include "support/ContentsTestSupport.h"
#include "support/FeedFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::FeedFixture;

// Held in SI units, as the model computes with it. The same value appears in the results as 5
// because the fixture sets the display unit to cubic metres per hour.
constexpr double kDefaultFlow = 5.0 / 3600.0;  // m3/s, 5 Cubic m/h

// Gives the codes in list order for a comparison of the whole list, which also catches messages
// that a test did not expect.
std::vector<long> codesOf(const Model& model) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::vector<long>(codes.begin(), codes.end());
}

// An empty list adds up to exactly 0, so a test may compare with == when nothing should have been
// charged.
double totalMoles(const Array<Stream>& streams) {
  double total = 0.0;
  for (const Stream& s : streams) total += s.getTotalMoles();
  return total;
}

// Provides oil charges from inventory and a standard run into R-102. Display units and operation
// defaults are set for the life of the test, so expected numbers don't depend on settings
// elsewhere.
class SubModelFeedTest : public ::testing::Test {
 protected:
  SubModelFeedTest() { testOil.createFromMaterialID(FeedFixture::kTestOilID); }

  // kmol of Test Oil from inventory, without a label or units.
  ChargeSpec oilCharge(double kmol) const {
    // No time and no flow rate are set. Unless the test adds one of them, the charge runs at the
    // default flow and raises 10000422.
    ChargeSpec charge;
    charge.setMaterial(testOil);
    charge.setAmount(kmol);
    return charge;
  }

  // Runs the charges into R-102 holding 1 kmol of Test Oil at t0.
  void runFeed(SubModelFeed& feed, const std::vector<ChargeSpec>& charges, double t0 = 0.0) {
    Array<ChargeSpec> list;
    for (const ChargeSpec& c : charges) list.add(c);
    receiving = FeedFixture::oil(1.0, fixture.receiver);
    // The start of the run is the time of the receiving contents: streams, final state and
    // cake-free charges alike count from it, while the duration does not include it.
    receiving.setTime(t0);
    feed.setOperation(&fixture.feed);
    feed.setBatchNumber(1);
    feed.setContents(receiving);
    feed.setChargeSpecs(list);
    // A return of 0 does not mean that material moved: the test of a charge without any time
    // passes here as well and shows its error only in the codes.
    EXPECT_EQ(feed.run(), 0);
  }

  FeedFixture fixture;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {36, kDefaultFlow}}};
  // Affects how the flow is reported in the results, not how it is computed.
  test::ScopedDisplayUnits units{{{"VolumeFlowRate", "Cubic m/h"}}};
  Material testOil;
  Contents receiving;
};

// With room to spare, a portion waits its lead time, runs, and is followed by the interval. In the
// first case 6 kmol / 0.01 = 600 s make three portions of 200 s, starting at 10, then 10 + 200 +
// 60 + 10 = 280, then 550. Where the spacing does not fit it is dropped, and the portions follow
// each other without a gap.
TEST_F(SubModelFeedTest, PortionsAreSpacedByLeadTimesAndIntervalsWhileTheyFit) {
  const struct {
    const char* name;
    // A 0 stands for a value that is not given. In the third case two lead times and one interval
    // would need 120 s of the 100 available; in the last, a count of 2.5 is cut to 2 portions.
    double chargeTime, flowRate, portions, interval, lead;
    // The length of this list is also the expected number of portions, and it divides the 6 kmol
    // in the checks below.
    std::vector<double> starts;
    double length;  // s per portion
    std::vector<long> codes;
  } cases[] = {
      {"fits the flow", 0, 0.01, 3, 60, 10, {10, 280, 550}, 200, {}},
      {"flow too fast", 0, 0.05, 3, 60, 10, {0, 40, 80}, 40, {10000421, 10000539}},
      {"time too short", 100, 0, 2, 60, 30, {0, 50}, 50, {10000224, 10000538}},
      {"fractional count", 100, 0, 2.5, 0, 0, {0, 50}, 50, {}},
  };
  for (const auto& c : cases) {
    ChargeSpec charge = oilCharge(6.0);
    charge.setChargeTime(c.chargeTime);
    charge.setFlowRate(c.flowRate);
    charge.setPortionCount(c.portions);
    charge.setPortionInterval(c.interval);
    charge.setPortionLeadTime(c.lead);
    SubModelFeed feed;
    runFeed(feed, {charge});
    SCOPED_TRACE(c.name);
    const Array<Stream>& streams = *feed.getStreams();
    ASSERT_EQ(streams.getCount(), static_cast<int>(c.starts.size()));
    for (int k = 0; k < streams.getCount(); ++k) {
      EXPECT_NEAR(streams[k].getStartTime(), c.starts[static_cast<std::size_t>(k)], 1e-9);
      EXPECT_NEAR(streams[k].getEndTime() - streams[k].getStartTime(), c.length, 1e-9);
      EXPECT_NEAR(streams[k].getTotalMoles(), 6.0 / static_cast<double>(c.starts.size()), 1e-9);
    }
    EXPECT_EQ(codesOf(feed), c.codes);
    const Contents& after = (*feed.getContentsStates())[1];
    EXPECT_NEAR(after.getMoles(), 7.0, 1e-9);
    // The duration reaches to the end of the last portion, gaps included: 550 + 200 = 750 s in the
    // first case. It equals the end time here because the run starts at 0.
    EXPECT_NEAR(feed.getDuration(), streams[streams.getCount() - 1].getEndTime(), 1e-9);
    EXPECT_NEAR(after.getTime(), feed.getDuration(), 1e-9);
  }
}

// Without a time or a flow rate, or with both, the flow is the default volumetric flow at
// the material's density: 6 kmol / (5 m3/h x 8 kmol/m3) = 540 s.
TEST_F(SubModelFeedTest, WithoutOneOfTimeAndFlowTheDefaultFlowRateTimesTheCharge) {
  // The first pass gives neither value. The second gives both, and they disagree: 6 kmol at 0.01
  // kmol/s would take 600 s, not 100. Both passes must end up with the default flow and the same
  // single code.
  for (double chargeTime : {0.0, 100.0}) {
    ChargeSpec charge = oilCharge(6.0);
    charge.setChargeTime(chargeTime);
    if (chargeTime > 0) charge.setFlowRate(0.01);
    SubModelFeed feed;
    runFeed(feed, {charge});
    SCOPED_TRACE(chargeTime);
    EXPECT_EQ(codesOf(feed), std::vector<long>({10000422}));
    ASSERT_EQ(feed.getResultDescriptions()->getCount(), 1);
    EXPECT_EQ((*feed.getResultDescriptions())[0], "Volumetric flowrate for Test Oil");
    EXPECT_EQ((*feed.getResultBases())[0], "Default");
    EXPECT_EQ((*feed.getResultUnits())[0], "Cubic m/h");
    EXPECT_NEAR((*feed.getResultValues())[0], 5.0, 1e-9);
    ASSERT_EQ(feed.getStreams()->getCount(), 1);
    const Stream& stream = (*feed.getStreams())[0];
    // Traced through: 5 m3/h x 8 kmol/m3 = 40 kmol/h, and 6 / 40 = 0.15 h = 540 s.
    EXPECT_NEAR(stream.getEndTime() - stream.getStartTime(), 540.0, 1e-6);
    EXPECT_NEAR(stream.getTotalMoles(), 6.0, 1e-9);
    EXPECT_NEAR((*feed.getContentsStates())[1].getMoles(), 7.0, 1e-9);
  }
}

// Without a time, a flow rate or a default flow the portions get no duration: nothing is
// charged, and that is an error naming the charge, not a quiet zero.
TEST_F(SubModelFeedTest, AChargeThatGetsNoTimeIsAnError) {
  // Takes away the last fallback, so no duration can be worked out for the charge.
  defaults.set(36, 0.0);
  SubModelFeed feed;
  runFeed(feed, {oilCharge(6.0)});
  EXPECT_EQ(codesOf(feed), std::vector<long>({10000422, 10000913}));
  // The texts are in the order of the codes, so index 1 is the text of 10000913, the error itself,
  // and not of the notice about the missing flow.
  EXPECT_NE((*feed.getMessages())[1].find("Test Oil"), std::string::npos);
  EXPECT_EQ(totalMoles(*feed.getStreams()), 0.0);
  EXPECT_NEAR((*feed.getContentsStates())[1].getMoles(), 1.0, 1e-12);
}

TEST_F(SubModelFeedTest, StreamsStartAtTheReceiverTimeAndNameTheirUnits) {
  ChargeSpec charge = fixture.read(FeedFixture::kDrawnGroup);  // "Drawn", 2 portions, 0.01 kmol/s
  SubModelFeed feed;
  runFeed(feed, {charge}, 1000.0);
  const Array<Stream>& streams = *feed.getStreams();
  ASSERT_EQ(streams.getCount(), 2);
  EXPECT_NEAR(streams[0].getStartTime(), 1000.0, 1e-9);
  // At 0.01 kmol/s the 5 kmol take 500 s, or 250 s per portion. The second portion starts at 1000
  // + 250, and the final state stands at 1000 + 500, while the duration stays 500.
  EXPECT_NEAR(streams[1].getStartTime(), 1250.0, 1e-9);
  EXPECT_EQ(streams[0].getDescription(), "Feed stream to R-102.");
  EXPECT_EQ(streams[0].getUserLabel(), "Drawn (part 1 of 2)");
  EXPECT_EQ(streams[1].getUserLabel(), "Drawn (part 2 of 2)");
  EXPECT_EQ(streams[0].getToUnit(), fixture.receiver);
  EXPECT_NEAR(feed.getDuration(), 500.0, 1e-9);
  EXPECT_NEAR((*feed.getContentsStates())[1].getTime(), 1500.0, 1e-9);

  // One portion carries the label itself.
  charge.setPortionCount(0);
  SubModelFeed single;
  // A count of 0 is treated as one portion, so the label goes without the "part 1 of 2" ending.
  runFeed(single, {charge});
  ASSERT_EQ(single.getStreams()->getCount(), 1);
  EXPECT_EQ((*single.getStreams())[0].getUserLabel(), "Drawn");
}

TEST_F(SubModelFeedTest, VapourChargedIntoAUnitIsRecordedAsItsComponents) {
  Material nitrogen;
  nitrogen.createFromMaterialID(test::kNitrogenID);
  ChargeSpec gas;
  gas.setMaterial(nitrogen);
  gas.setAmount(0.5);
  gas.setChargeTime(60);
  // The unit may already list components, so the test compares with the count taken before the run
  // instead of a fixed number.
  const int before = fixture.receiver->getReactionComponentIds().getCount();
  SubModelFeed feed;
  runFeed(feed, {gas, oilCharge(1.0)});
  const Array<long> ids = fixture.receiver->getReactionComponentIds();
  // One entry more, though two charges went in: the nitrogen vapour is recorded at the end of the
  // list, while the liquid oil adds nothing.
  ASSERT_EQ(ids.getCount(), before + 1);
  EXPECT_EQ(ids[ids.getCount() - 1], test::kNitrogenID);
  test::expectBalance(test::componentTotals((*feed.getContentsStates())[1]),
                      {{FeedFixture::kTestOilID, 2.0}, {test::kNitrogenID, 0.5}});
}

// A second run works on the rewritten charges and appends to every list.
TEST_F(SubModelFeedTest, ASecondRunAppends) {
  ChargeSpec charge = oilCharge(2.0);
  charge.setChargeTime(100);
  SubModelFeed feed;
  runFeed(feed, {charge});
  // Called without the helper on purpose of the check: setting the contents again would put the
  // receiver back to 1 kmol. This run goes on from the first one's end, from 3 kmol to 5 and from
  // 100 s to 200.
  feed.run();
  const Array<Contents>& states = *feed.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[2].getMoles(), 3.0, 1e-9);
  EXPECT_NEAR(states[3].getMoles(), 5.0, 1e-9);
  ASSERT_EQ(feed.getStreams()->getCount(), 2);
  EXPECT_NEAR((*feed.getStreams())[1].getStartTime(), 100.0, 1e-9);
  EXPECT_NEAR(feed.getDuration(), 200.0, 1e-9);
}

// Gives the abstract calculation an empty body so that the model can be created, and opens the
// vessel contents to the tests, which call the charging method directly.
class TestBatchModel : public BatchModel {
 public:
  int runCalculation() override { return 0; }
  using BatchModel::chargeList_;
  using BatchModel::vesselContents_;
};

TEST_F(SubModelFeedTest, NoChargesChangeNothing) {
  SubModelFeed feed;
  // Without charges a run still records its pair of states, equal in amount and time, so code that
  // reads index 1 works here too.
  runFeed(feed, {}, 300.0);
  const Array<Contents>& states = *feed.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_EQ(states[1].getMoles(), states[0].getMoles());
  EXPECT_EQ(states[1].getTime(), 300.0);
  EXPECT_EQ(feed.getDuration(), 0.0);
  EXPECT_TRUE(feed.getStreams()->isEmpty());
  EXPECT_TRUE(feed.getSourceStates().isEmpty());
  EXPECT_TRUE(feed.getPassThroughStates().isEmpty());

  TestBatchModel model;
  model.setContents(receiving);
  Array<Contents> sources, passThrough, filters;
  // The lists and the duration start with contents of their own. This shows that charging nothing
  // leaves the caller's values as they are, neither cleared nor added to.
  sources.add(receiving);
  Array<Stream> streams;
  streams.add(Stream());
  Array<Utility> utilities;
  double duration = 42.0;
  model.chargeMaterials(sources, passThrough, filters, streams, utilities, duration);
  EXPECT_EQ(sources.getCount(), 1);
  EXPECT_EQ(streams.getCount(), 1);
  EXPECT_EQ(duration, 42.0);
  EXPECT_EQ(model.vesselContents_.getMoles(), receiving.getMoles());
}

// 5 kmol asked of a source holding 3: 3 drawn, 2 made up from inventory, each in two
// portions; only the inventory portions carry the label.
TEST_F(SubModelFeedTest, ASplitChargeMovesItsDrawAndItsMakeUpExactly) {
  BatchEquipmentUnit* source = fixture.unit(711);
  ASSERT_NE(source, nullptr);
  ChargeSpec charge = fixture.read(FeedFixture::kDrawnGroup);
  const Contents sourceBefore = FeedFixture::oil(3.0, source);
  charge.setSourceContents(sourceBefore);
  Array<ChargeSpec> charges;
  charges.add(charge);

  TestBatchModel model;
  model.setOperation(&fixture.feed);
  const Contents vesselBefore = FeedFixture::oil(1.0, fixture.receiver);
  model.setContents(vesselBefore);
  model.setChargeList(charges);
  Array<Contents> sources, passThrough, filters;
  Array<Stream> streams;
  Array<Utility> utilities;
  double duration = 0.0;
  model.chargeMaterials(sources, passThrough, filters, streams, utilities, duration);

  // Inventory portions come first, at 0 and 1 with 2 / 2 = 1 kmol each, then the drawn ones at 2
  // and 3 with 3 / 2 = 1.5 each. Only the latter name a sending unit.
  ASSERT_EQ(streams.getCount(), 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const bool inventory = k < 2;
    EXPECT_EQ(streams[k].getUserLabel(), inventory ? "Drawn (part " + std::to_string(k + 1) + " of 2)" : "");
    EXPECT_NEAR(streams[k].getTotalMoles(), inventory ? 1.0 : 1.5, 1e-9);
    EXPECT_EQ(streams[k].getFromUnit(), inventory ? nullptr : source);
  }
  ASSERT_EQ(sources.getCount(), 2);
  EXPECT_EQ(sources[0].getMoles(), sourceBefore.getMoles());
  EXPECT_NEAR(sources[1].getMoles(), 0.0, 1e-9);
  // The source's final state is stamped with the end of its last draw, which is the last stream in
  // the list.
  EXPECT_NEAR(sources[1].getTime(), streams[3].getEndTime(), 1e-9);
  EXPECT_GT(duration, 0.0);
  // The receiver gains what its streams carry; the source loses what it gave.
  test::expectBalance(test::componentTotals(model.vesselContents_),
                      test::combineTotals({{1, test::componentTotals(vesselBefore)},
                                           {1, {{FeedFixture::kTestOilID, totalMoles(streams)}}}}));
  // The balance above uses the streams' own total, so it would also hold if they carried too much
  // or too little. This line ties that total to the 5 kmol asked for.
  EXPECT_NEAR(totalMoles(streams), 5.0, 1e-9);
  test::expectBalance(test::componentTotals(sources[1]),
                      test::combineTotals({{1, test::componentTotals(sources[0])},
                                           {-1, {{FeedFixture::kTestOilID, 3.0}}}}));
}

}  // namespace
}  // namespace bw
