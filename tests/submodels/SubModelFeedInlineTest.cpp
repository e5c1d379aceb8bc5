// A charge through an in-line filter, which keeps the cake, and an in-line heat exchanger,
// which sets the temperature: the streams through each unit, the filter's states and the
// balance over the receiving vessel, the filter and the source.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelFeed.h"
#include "support/ContentsTestSupport.h"
#include "support/NeighbourFakes.h"
#include "support/TransferFixture.h"

namespace bw {
namespace {

using test::TransferFixture;

// These two settle the cake when a charge gives no percentages of its own: the solids kept,
// divided by the dry share of the wet cake. For 100 kg of slurry with 10 kg of salt that is 10 /
// (1 - 0.5) = 20 kg of cake and 80 kg of filtrate.
constexpr double kCakeSolidsDefault = 100.0;   // percent of the solids kept
constexpr double kCakeMoistureDefault = 50.0;  // percent liquid in the wet cake
constexpr double kSlurrySaltShare = 0.1;       // of the slurry's mass

// Adds up the kmol of each component over the whole list. A component missing from some streams
// needs no special care, since the map starts a new entry at zero.
std::map<long, double> totalsOf(const Array<Stream>& streams) {
  std::map<long, double> sum;
  for (const Stream& s : streams)
    for (const auto& [id, kmol] : test::componentTotals(s)) sum[id] += kmol;
  return sum;
}

// Mass rather than moles, because the filter's split is set in percent by mass. Moles in kmol
// times molecular weight in kg per kmol gives kg.
double totalMass(const Array<Stream>& streams) {
  double kg = 0.0;
  for (const Stream& s : streams) kg += s.getTotalMoles() * s.getMolecularWeight();
  return kg;
}

// The feed's list operations, for lists the run never builds.
class ExposedFeed : public SubModelFeed {
 public:
  using SubModelFeed::mergeStreamPairs;
  using SubModelFeed::runHeatExchanger;
};

// Runs charges through in-line units and closes the balance around them. The filter and the slurry
// are looked up once per test and shared by the charges that the helpers build.
class SubModelFeedInlineTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the fixture and the operation defaults are
  // already in place when the material and the unit are looked up.
  SubModelFeedInlineTest() {
    slurryMaterial.createFromMaterialID(TransferFixture::kSlurryID);
    filter = fixture.equipment(801);
  }

  // kg of Test Slurry from inventory over the charge time, through F-801.
  ChargeSpec slurryCharge(double kg, double chargeTime, double portions = 1) const {
    ChargeSpec charge;
    charge.setMaterial(slurryMaterial);
    // The charge counts in kmol while the tests think in kg, so the mass is divided by the
    // molecular weight here. A mass of 0 gives an amount of 0, which one test replaces afterwards.
    charge.setAmount(kg / slurryMaterial.getMolecularWeight());
    charge.setChargeTime(chargeTime);
    charge.setPortionCount(portions);
    // These contents hold no material and serve to name the unit: they put the filter in the path
    // of the charge and start its cake at nothing.
    Contents held;
    held.setEquipmentUnit(filter);
    charge.setFilterContents(held);
    return charge;
  }

  // Runs the charges into R-102 holding 1 kmol of Test Oil.
  void runFeed(SubModelFeed& feed, const std::vector<ChargeSpec>& charges) {
    // Kept in a member so that tests can compare the receiver after the run with what it held
    // before.
    receiving = TransferFixture::oil(1.0, fixture.receiver);
    fixture.runCharges(feed, receiving, charges);
  }

  // What the receiving vessel and the filters gained is what was charged.
  void expectChargedBalance(SubModelFeed& feed, const std::map<long, double>& charged) {
    // Takes the state after with weight 1 and the state before with weight -1, so the sum is the
    // net gain per component. It reads the first pair of the receiver and therefore fits a feed
    // that has run once. A source is not part of the sum; tests that draw from one check its
    // states separately.
    const Array<Contents>& states = *feed.getContentsStates();
    std::vector<std::pair<int, std::map<long, double>>> gained{{1, test::componentTotals(states[1])},
                                                               {-1, test::componentTotals(states[0])}};
    const Array<Contents> filters = feed.getFilterStates();
    // Filter states come as pairs, before at an even index and after at the next. The bound i + 1
    // keeps the loop from reading past the end of the list.
    for (int i = 0; i + 1 < filters.getCount(); i += 2) {
      gained.push_back({1, test::componentTotals(filters[i + 1])});
      gained.push_back({-1, test::componentTotals(filters[i])});
    }
    test::expectBalance(test::combineTotals(gained), charged, 1e-9);
  }

  TransferFixture fixture;
  // Entries 52 and 12 supply the two cake percentages, and 36 the flow for charges that give no
  // time. The expected masses in the tests rest on these values.
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {36, 5.0 / 3600.0},
                                          {52, kCakeSolidsDefault},
                                          {12, kCakeMoistureDefault}}};
  Material slurryMaterial;
  EquipmentUnit* filter = nullptr;
  Contents receiving;
};

// All the salt stays with as much oil, 20 kg of the 100; the filtrate goes on.
TEST_F(SubModelFeedInlineTest, AFilterWithoutCakePercentagesKeepsTheDefaultCake) {
  ASSERT_NE(filter, nullptr);
  // Without solids there would be no cake to measure, and the mass checks below would fail for a
  // reason that has nothing to do with the filter.
  ASSERT_GT(slurryMaterial.getPhaseFraction(SOLID), 0.0);
  SubModelFeed feed;
  runFeed(feed, {slurryCharge(100.0, 600.0)});

  EXPECT_EQ(std::vector<std::string>(feed.getResultDescriptions()->begin(), feed.getResultDescriptions()->end()),
            (std::vector<std::string>{"Percent Solids Separated in Cake", "Percent Moisture in Cake"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ((*feed.getResultBases())[i], "Default");
    EXPECT_EQ((*feed.getResultUnits())[i], "Percent");
  }
  EXPECT_EQ((*feed.getResultValues())[0], kCakeSolidsDefault);
  EXPECT_EQ((*feed.getResultValues())[1], kCakeMoistureDefault);
  EXPECT_TRUE(feed.getMessageCodes()->isEmpty());

  const Array<Stream>& streams = *feed.getStreams();
  ASSERT_EQ(streams.getCount(), 2);
  // The charge shows as two streams: one into the filter, without a sending unit because it comes
  // from inventory, and one from the filter to the receiver carrying what the cake did not keep.
  EXPECT_EQ(streams[0].getToUnit(), filter);
  EXPECT_EQ(streams[0].getFromUnit(), nullptr);
  EXPECT_NEAR(streams[0].getTotalMoles() * streams[0].getMolecularWeight(), 100.0, 1e-9);
  EXPECT_EQ(streams[1].getFromUnit(), filter);
  EXPECT_EQ(streams[1].getToUnit(), fixture.receiver);
  EXPECT_NEAR(streams[1].getTotalMoles() * streams[1].getMolecularWeight(), 80.0, 1e-9);

  const Array<Contents> filters = feed.getFilterStates();
  ASSERT_EQ(filters.getCount(), 2);
  EXPECT_EQ(filters[1].getEquipmentUnit(), filter);
  EXPECT_NEAR(filters[1].getMass(), 20.0, 1e-9);
  // The solids in the cake are 100 x 0.1 = 10 kg, the whole salt of the slurry. The other 10 kg of
  // the cake are the oil held back as moisture.
  EXPECT_NEAR(filters[1].getPhaseMass(SOLID), 100.0 * kSlurrySaltShare, 1e-9);
  EXPECT_EQ(filters[1].getTime(), 600.0);
  EXPECT_NEAR((*feed.getContentsStates())[1].getMass() - receiving.getMass(), 80.0, 1e-9);
  // Closes the balance per component: the filtrate in the vessel plus the cake in the filter must
  // equal the inlet stream, which total masses alone would not prove.
  expectChargedBalance(feed, test::componentTotals(streams[0]));
}

// Both cakes gather in the same unit, 20 kg from the first charge and 10 from the second, so a
// single pair has to span both: empty before, 30 kg after.
TEST_F(SubModelFeedInlineTest, ChargesThroughOneFilterLeaveOnePairWithEveryCake) {
  SubModelFeed feed;
  runFeed(feed, {slurryCharge(100.0, 600.0), slurryCharge(50.0, 900.0)});
  const Array<Contents> filters = feed.getFilterStates();
  ASSERT_EQ(filters.getCount(), 2);
  EXPECT_EQ(filters[0].getEquipmentUnit(), filter);
  EXPECT_NEAR(filters[0].getMass(), 0.0, 1e-12);
  EXPECT_NEAR(filters[1].getMass(), 30.0, 1e-9);
  // The pair closes with the later of the two ends, 900 s. The charges run side by side; one after
  // the other they would end at 1500 s.
  EXPECT_EQ(filters[1].getTime(), 900.0);
  // The two streams into the filter are what was charged.
  Array<Stream> inlets;
  for (const Stream& s : *feed.getStreams())
    if (s.getToUnit() == filter) inlets.add(s);
  ASSERT_EQ(inlets.getCount(), 2);
  EXPECT_NEAR(totalMass(inlets), 150.0, 1e-9);
  expectChargedBalance(feed, totalsOf(inlets));
}

// Of 90 kg of slurry the cake keeps 9 kg of salt and 9 of oil. The remaining 72 kg leave in three
// equal portions of 24 kg, each lasting 600 / 3 = 200 s.
TEST_F(SubModelFeedInlineTest, PortionsThroughAFilterShareTheFiltrateEvenly) {
  SubModelFeed feed;
  ChargeSpec charge = slurryCharge(90.0, 600.0, 3);
  // A second unit in the filter path. It gets its own pair of states, listed after the pair of
  // F-801, which is why the checks at the end look at indices 2 and 3.
  Contents second;
  second.setEquipmentUnit(fixture.unit(711));
  charge.setSecondFilterContents(second);
  runFeed(feed, {charge});

  Array<Stream> filtrate;
  for (const Stream& s : *feed.getStreams())
    if (s.getFromUnit() == filter) filtrate.add(s);
  ASSERT_EQ(filtrate.getCount(), 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(filtrate[k].getDescription(), "Stream from F-801 to R-102.");
    EXPECT_NEAR(filtrate[k].getStartTime(), 200.0 * k, 1e-9);
    EXPECT_NEAR(filtrate[k].getEndTime(), 200.0 * (k + 1), 1e-9);
    EXPECT_NEAR(filtrate[k].getTotalMoles(), filtrate[0].getTotalMoles(), 1e-12);
  }
  EXPECT_NEAR(totalMass(filtrate), 72.0, 1e-9);
  // The second unit's pair closes with the charge.
  const Array<Contents> filters = feed.getFilterStates();
  ASSERT_EQ(filters.getCount(), 4);
  EXPECT_EQ(filters[2].getEquipmentUnit(), fixture.unit(711));
  EXPECT_EQ(filters[3].getTime(), 600.0);
}

// 5 kmol asked of a source holding 3: two portions of 1 kmol from inventory and two of
// 1.5 kmol drawn enter the exchanger; they leave it paired, at its outlet temperature.
TEST_F(SubModelFeedInlineTest, InventoryAndSourcePortionsLeaveTheExchangerPaired) {
  BatchEquipmentUnit* source = fixture.unit(711);
  ChargeSpec charge = fixture.read(TransferFixture::kHeatedChargeGroup);
  ASSERT_NE(charge.getUnit100023(), nullptr);
  const Contents sourceBefore = TransferFixture::oil(3.0, source);
  charge.setSourceContents(sourceBefore);
  SubModelFeed feed;
  runFeed(feed, {charge});

  Array<Stream> into, outlets;
  // Sorts by destination: whatever does not enter the exchanger is taken for an outlet. The counts
  // that follow would catch a stream that belongs to neither group.
  for (const Stream& s : *feed.getStreams()) (s.getToUnit() == charge.getUnit100023() ? into : outlets).add(s);
  ASSERT_EQ(into.getCount(), 4);
  ASSERT_EQ(outlets.getCount(), 2);
  // Inlets are listed with the inventory portions first, at 0 and 1, and the source portions at 2
  // and 3. Outlet k therefore joins inlets k and k + 2: 1 + 1.5 = 2.5 kmol, with the times of the
  // inventory portion.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(outlets[k].getFromUnit(), charge.getUnit100023());
    EXPECT_EQ(outlets[k].getToUnit(), fixture.receiver);
    EXPECT_EQ(outlets[k].getTemperature(), TransferFixture::kOutletTemperature);
    EXPECT_NEAR(outlets[k].getTotalMoles(), into[k].getTotalMoles() + into[k + 2].getTotalMoles(), 1e-9);
    EXPECT_NEAR(outlets[k].getTotalMoles(), 2.5, 1e-9);
    EXPECT_EQ(outlets[k].getStartTime(), into[k].getStartTime());
    EXPECT_EQ(outlets[k].getEndTime(), into[k].getEndTime());
  }
  test::expectBalance(totalsOf(outlets), totalsOf(into));
  expectChargedBalance(feed, {{TransferFixture::kTestOilID, 5.0}});
  const Array<Contents> sources = feed.getSourceStates();
  ASSERT_EQ(sources.getCount(), 2);
  EXPECT_NEAR(sources[1].getMoles(), 0.0, 1e-9);
}

// The vapour of a charge passes the filter with the filtrate; the cake keeps none of it.
TEST_F(SubModelFeedInlineTest, TheVapourOfAChargePassesTheFilterWithTheFiltrate) {
  const Contents wet = test::makeContents({{LIQUID1, TransferFixture::kTestOilID, 1.0}, {VAPOR, test::kNitrogenID, 1.0}});
  // Used for its filter and its charge time only; the material and the amount are replaced right
  // after. The 2 kmol of the new amount split into 1 of oil and 1 of nitrogen.
  ChargeSpec charge = slurryCharge(0.0, 600.0);
  charge.setMaterial(wet);
  charge.setAmount(2.0);
  SubModelFeed feed;
  runFeed(feed, {charge});
  const std::map<long, double> charged{{TransferFixture::kTestOilID, 1.0}, {test::kNitrogenID, 1.0}};
  expectChargedBalance(feed, charged);
  // The check before this one counts receiver and filter together and would pass with vapour stuck
  // in the cake. This one looks at the receiver alone, which must have gained all of it.
  test::expectBalance(test::combineTotals({{1, test::componentTotals((*feed.getContentsStates())[1])},
                                           {-1, test::componentTotals(receiving)}}),
                      charged);
}

// The stream carries a rate, not an amount, so the kmol are spread over its duration. The end must
// lie after the start, or the division has no usable result.
Stream oilStream(double kmol, double start, double end) {
  Stream s(TransferFixture::oil(1.0));
  s.setStartTime(start);
  s.setEndTime(end);
  s.setMoleFlowRate(kmol / (end - start));
  return s;
}

// Merging an inventory part and a source part keeps the vapour of either.
TEST_F(SubModelFeedInlineTest, MergedPairsKeepTheirVapour) {
  Stream wet(test::makeContents({{LIQUID1, TransferFixture::kTestOilID, 1.0}, {VAPOR, test::kNitrogenID, 1.0}}));
  wet.setStartTime(0.0);
  wet.setEndTime(100.0);
  // The contents hold 1 kmol of oil and 1 of nitrogen, so 2 kmol over 100 s passes exactly that
  // amount. The dry stream then adds 1 kmol of oil, giving 2 and 1 after the merge.
  wet.setMoleFlowRate(2.0 / 100.0);
  Array<Stream> a, b;
  a.add(wet);
  b.add(oilStream(1.0, 0.0, 100.0));
  const Array<Stream> merged = ExposedFeed::mergeStreamPairs(a, b);
  ASSERT_EQ(merged.getCount(), 1);
  test::expectBalance(totalsOf(merged), {{TransferFixture::kTestOilID, 2.0}, {test::kNitrogenID, 1.0}});
}

// Lists of different length must not lose their tail. The first streams pair up to 1 + 4 = 5 kmol;
// the second and third have no partner and come through with their own 2 and 3 kmol and their own
// times.
TEST_F(SubModelFeedInlineTest, UnequalListsKeepTheirMaterial) {
  Array<Stream> three, one;
  for (int k = 0; k < 3; ++k) three.add(oilStream(1.0 + k, 100.0 * k, 100.0 * (k + 1)));
  one.add(oilStream(4.0, 0.0, 50.0));
  // Both argument orders are tried, because a loop bounded by the length of one list would drop
  // streams in one order only.
  for (bool shorterFirst : {false, true}) {
    SCOPED_TRACE(shorterFirst);
    const Array<Stream> merged =
        shorterFirst ? ExposedFeed::mergeStreamPairs(one, three) : ExposedFeed::mergeStreamPairs(three, one);
    ASSERT_EQ(merged.getCount(), 3);
    EXPECT_NEAR(merged[0].getTotalMoles(), 5.0, 1e-9);
    EXPECT_NEAR(merged[1].getTotalMoles(), 2.0, 1e-9);
    EXPECT_NEAR(merged[2].getTotalMoles(), 3.0, 1e-9);
    EXPECT_EQ(merged[2].getStartTime(), 200.0);
  }

  // Through the exchanger each outlet carries its own inlet.
  ChargeSpec charge = fixture.read(TransferFixture::kHeatedChargeGroup);
  ExposedFeed feed;
  // The exchanger step is called directly, without a run, so the test has to give the feed its
  // receiving contents itself.
  feed.setContents(TransferFixture::oil(1.0, fixture.receiver));
  Array<Utility> records;
  const Array<Stream> outlets = feed.runHeatExchanger(charge, three, records);
  ASSERT_EQ(outlets.getCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(outlets[k].getTotalMoles(), three[k].getTotalMoles(), 1e-9) << k;
    EXPECT_EQ(outlets[k].getTemperature(), TransferFixture::kOutletTemperature);
  }
}

}  // namespace
}  // namespace bw
