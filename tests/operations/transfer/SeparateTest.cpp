/*
 * Tests the separation of a vessel's contents into layers, which stay in the vessel or leave for
 * other units. Helpers write a main group, a group per layer and transfer groups that find their
 * layer by a common key; separate() makes the operation from these rows, and run() executes its
 * model alone. A run feeds the vessel if the source is another unit, separates for a given or
 * default time, and then moves the layers out. The tests follow moles, times, heat and messages
 * through these stages, and two of them also look at what simulate() or reading and scaling do to
 * the operation. Rows must be written before separate() is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Stream.h"
#include "operations/transfer/BatchSeparate.h"
#include "operations/transfer/BatchSeparateModel.h"
#include "platform/material/PureComponent.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kSeparateOp = 97;
constexpr long kVessel = 1104;  // V-1104 of 10 m3, no surface area
constexpr long kSeparateSource = 101;
constexpr long kStore = 901;    // V-901
constexpr long kOther = 104;
constexpr long kWater = test::kWaterID;
constexpr long kToluene = test::kTolueneID;
constexpr double kSeparation = 1800.0;  // s

// One line of a layer's list: the percentage of this component that goes to the layer.
struct Share {
  long componentID;
  double percent;
};

double moles(const Contents& contents, long componentID) { return contents.getComponentMoles(PureComponent(componentID)); }

class SeparateTest : public ::testing::Test {
 protected:
  SeparateTest() { fixture.addOperation(kSeparateOp, 90, "Separate"); }

  // Water and toluene in the vessel (or the source), liquid at 298.15 K.
  static Contents mixture(double water = 10.0, double toluene = 5.0, double t = 298.15) {
    return test::makeContents({{LIQUID1, kWater, water}, {LIQUID1, kToluene, toluene}}, t);
  }
  // Group 200155.
  void mainGroup(long source = kVessel, const std::string& remainder = "", double time = kSeparation) {
    // With the default source the vessel is its own source and is separated in place. An empty
    // remainder or a time of 0 writes no row, which is how a test leaves them out.
    const long group = fixture.addGroup(kSeparateOp, 200155);
    fixture.addId(group, 100094, kVessel);
    fixture.addId(group, 100019, source);
    if (time > 0) fixture.addValue(group, 100068, time, "s");
    if (!remainder.empty()) fixture.addText(group, 100099, remainder);
  }
  // A layer group 200096 of key `key` (SequenceNumber 500 + key).
  long layer(long key, const std::string& name, const std::vector<Share>& shares, bool stays = false) {
    const long group = fixture.addGroup(kSeparateOp, 200096, -1, 500 + key);
    fixture.addText(group, 100043, name);
    // The component and the percentage of one share carry the same sub-index, counted from 1, so
    // that the two rows belong together.
    long sub = 1;
    for (const Share& share : shares) {
      fixture.addId(group, 100041, share.componentID, sub);
      fixture.addValue(group, 100235, share.percent, "", sub);
      ++sub;
    }
    // A layer that does not stay gets no row here, rather than a row that says no.
    if (stays) fixture.addText(group, 100409, "Yes");
    return group;
  }
  // A transfer group 200009 of the layer `key`: to the unit in `seconds` (0: not given).
  long transfer(long key, long destination, double seconds) {
    // The same 500 + key as in layer() pairs a transfer with its layer, so a key that no layer has
    // gives a transfer without a partner.
    const long group = fixture.addGroup(kSeparateOp, 200009, -1, 500 + key);
    if (destination != 0) fixture.addId(group, 100069, destination);
    if (seconds > 0) fixture.addValue(group, 100068, seconds, "s");
    return group;
  }
  std::unique_ptr<BatchSeparate> separate() { return fixture.make<BatchSeparate>(kSeparateOp, "Separate", 90); }
  // Runs the model for batch 1 without simulate(). A return code other than 0 is reported as a
  // failure, but the test still gets the model and goes on.
  std::unique_ptr<BatchSeparateModel> run(BatchSeparate& op) {
    std::unique_ptr<BatchSeparateModel> model = op.makeModel(1);
    EXPECT_EQ(model->run(), 0);
    return model;
  }
  void clear() {
    // The operation's row, added once by the constructor, stays. What a case wrote and streamed
    // goes, so that several cases can share one fixture.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.ownedStreams.clear();
    fixture.step.streams.removeAll();
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(SeparateTest, TheTolueneLayerStaysAndTheWaterLayerLeavesForTheStore) {
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, mixture());
  BatchEquipmentUnit* store = fixture.vessel(kStore);
  // Water is named as the remainder. Its layer lists no component, yet takes what the toluene
  // layer leaves, the 10 kmol of water.
  mainGroup(kVessel, "Water");
  layer(0, "Toluene", {{kToluene, 100.0}}, true);
  layer(1, "Water", {});
  transfer(1, kStore, 600.0);
  transfer(7, kOther, 60.0);  // matches no layer: ignored

  std::unique_ptr<BatchSeparate> op = separate();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getLayers().getCount(), 2);
  std::unique_ptr<BatchSeparateModel> model = run(*op);
  const Array<Contents>& layers = model->getLayerContents();
  ASSERT_EQ(layers.getCount(), 2);
  EXPECT_NEAR(moles(layers[0], kToluene), 5.0, 1e-9);
  EXPECT_NEAR(moles(layers[0], kWater), 0.0, 1e-12);
  EXPECT_NEAR(moles(layers[1], kWater), 10.0, 1e-9);
  // Two transfer groups were written, but only the one with key 1 finds a layer.
  EXPECT_EQ(model->getTransferKeys().getCount(), 1);
  // The vessel is its own source: no feed stream; one transfer stream, to the store.
  int transfers = 0;
  for (const Stream& stream : *model->getStreams()) {
    EXPECT_EQ(stream.getDescription().find("Feed stream"), std::string::npos);
    // Other streams are passed over. The count after the loop shows that one stream matched and
    // that its checks were really made.
    if (stream.getToUnit() != store || stream.getDescription() != "Transfer stream from V-1104 to V-901.") continue;
    ++transfers;
    EXPECT_NEAR(stream.getComponentMoles(PureComponent(kWater)), 10.0, 1e-9);
    // The transfer waits for the separation to end and so runs from 1800 s to 2400 s.
    EXPECT_NEAR(stream.getStartTime(), kSeparation, 1e-9);
    EXPECT_NEAR(stream.getEndTime(), kSeparation + 600.0, 1e-9);
  }
  EXPECT_EQ(transfers, 1);
  EXPECT_NEAR(model->getDuration(), kSeparation + 600.0, 1e-9);
  // State 1 is the vessel at the end, when the water layer has left.
  const Contents& after = (*model->getContentsStates())[1];
  EXPECT_NEAR(moles(after, kToluene), 5.0, 1e-9);
  EXPECT_NEAR(moles(after, kWater), 0.0, 1e-9);
  test::expectMaterialBalance(*model);

  // The operation stores the same: the water reaches the store, the toluene stays.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(moles(*store->getLastContentsAtEnd(), kWater), 10.0, 1e-9);
  EXPECT_NEAR(moles(*vessel->getLastContentsAtEnd(), kToluene), 5.0, 1e-9);
  EXPECT_NEAR(moles(*vessel->getLastContentsAtEnd(), kWater), 0.0, 1e-9);
}

TEST_F(SeparateTest, LayersAreOrderedAndSplitByComponentPercentages) {
  struct Case {
    const char* name;
    std::string remainder;
    std::vector<std::pair<std::string, std::vector<Share>>> layers;  // keys 0, 1, ...
    std::vector<std::string> order;                                  // layer names after ordering
    std::vector<double> water;                                       // kmol of water per layer
    bool above100;
    int warnings;
  };
  // Shares of a component above 100 % in total are scaled down: 70 and 50 make 120, so 10 kmol of
  // water become 5.83 and 4.17 and nothing is left for the last layer. Below 100 % the last layer
  // gets the difference, 10 - 3 = 7 kmol in the second case, although it lists 90 %.
  const std::vector<Case> cases = {
      {"70 and 50 on two non-last layers", "",
       {{"A", {{kWater, 70.0}}}, {"B", {{kWater, 50.0}}}, {"C", {{kWater, 10.0}}}},
       {"A", "B", "C"}, {10.0 * 70.0 / 120.0, 10.0 * 50.0 / 120.0, 0.0}, true, 0},
      {"the last layer takes the rest, whatever it lists", "",
       {{"A", {{kWater, 30.0}}}, {"B", {{kWater, 90.0}}}},
       {"A", "B"}, {3.0, 7.0}, false, 0},
      {"the remainder named first goes last", "rest",
       {{"REST", {}}, {"B", {{kWater, 20.0}}}, {"C", {{kWater, 30.0}}}},
       {"B", "C", "REST"}, {2.0, 3.0, 5.0}, false, 0},
      {"a layer without components is dropped", "",
       {{"A", {{kWater, 40.0}}}, {"Empty", {}}, {"C", {{kWater, 10.0}}}},
       {"A", "C"}, {4.0, 6.0}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    fixture.vessel(kVessel, mixture());
    // The remainder is matched without regard to case, so rest finds REST and moves it behind B
    // and C. It may list no component, while another layer without one is dropped with a warning.
    mainGroup(kVessel, c.remainder);
    for (std::size_t key = 0; key < c.layers.size(); ++key) {
      // Each layer stays in the vessel, so these cases need no transfer groups.
      layer(static_cast<long>(key), c.layers[key].first, c.layers[key].second, true);
    }
    std::unique_ptr<BatchSeparate> op = separate();
    std::unique_ptr<BatchSeparateModel> model = run(*op);
    // The number of layers left after any are dropped. It has to match before the loop compares
    // them index by index.
    ASSERT_EQ(model->getLayers().getCount(), static_cast<int>(c.order.size()));
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(model->getLayers()[static_cast<int>(i)].getText100043(), c.order[i]);
      EXPECT_NEAR(moles(model->getLayerContents()[static_cast<int>(i)], kWater), c.water[i], 1e-9);
    }
    // Toluene, listed by no layer but the last, goes to the last.
    EXPECT_NEAR(moles(model->getLayerContents()[static_cast<int>(c.order.size()) - 1], kToluene), 5.0, 1e-9);
    EXPECT_EQ(test::hasMessageCode(*model, 10000554), c.above100);
    const Array<std::string>& texts = *model->getMessages();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) {
                              return t == "Warning: No separation data is specified for layer: Empty. Computations "
                                          "for this layer will not be performed!";
                            }),
              c.warnings);
    // Texts and codes are kept in separate arrays, and a message has to add to both.
    EXPECT_EQ(texts.getCount(), model->getMessageCodes()->getCount());
    test::expectMaterialBalance(*model);
  }
}

TEST_F(SeparateTest, AmountLayersTakeTheirAmountsInTurnAndTheLastTheRest) {
  fixture.vessel(kVessel, mixture());
  fixture.vessel(kStore);
  fixture.vessel(kOther);
  mainGroup(kVessel);
  // Listing 100 % water does not hand over all 10 kmol here: the amount of 2 kmole set on the next
  // line limits the cut and leaves 8 for the last layer.
  const long first = layer(0, "Water cut", {{kWater, 100.0}});
  fixture.addValue(first, 100004, 2.0, "kmole");
  fixture.addText(first, 100236, "mole");
  const long second = layer(1, "Toluene cut", {{kToluene, 100.0}});
  // About 1 kmol of toluene, given as a mass to show that both bases can be mixed in one
  // separation.
  fixture.addValue(second, 100004, 1.0 * 92.141, "kg");
  fixture.addText(second, 100236, "mass");
  layer(2, "Rest", {{kWater, 0.0}});
  transfer(0, kStore, 100.0);
  transfer(1, kOther, 250.0);
  transfer(2, kVessel, 50.0);  // back into the vessel: it stays

  std::unique_ptr<BatchSeparate> op = separate();
  std::unique_ptr<BatchSeparateModel> model = run(*op);
  const Array<Contents>& layers = model->getLayerContents();
  ASSERT_EQ(layers.getCount(), 3);
  EXPECT_NEAR(moles(layers[0], kWater), 2.0, 1e-9);
  EXPECT_NEAR(moles(layers[0], kToluene), 0.0, 1e-12);
  EXPECT_NEAR(layers[1].getMass(), 92.141, 1e-6);
  EXPECT_NEAR(moles(layers[2], kWater), 8.0, 1e-9);
  // About 5 - 1 = 4 kmol. The exact quotient uses the component's own molecular weight, from which
  // 92.141 may differ in the last digits.
  EXPECT_NEAR(moles(layers[2], kToluene), 5.0 - 92.141 / PureComponent(kToluene).getMolecularWeight(), 1e-9);
  EXPECT_TRUE(test::hasMessageCode(*model, 10000565));
  // The transfers end 100 s and 250 s after the separation: the longer one counts.
  EXPECT_NEAR(model->getDuration(), kSeparation + 250.0, 1e-9);
  test::expectMaterialBalance(*model);
}

TEST_F(SeparateTest, TheFeedChargeTakesItsShareOfTheSource) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kmol;
    bool capped;
  };
  // The source holds 15 kmol of liquid and 0.5 kmol of nitrogen. 50 percent is 7.5 kmol, half of
  // the liquid and not of the 15.5 kmol in total. The liquid weighs about 641 kg, so 2000 kg asks
  // for more than there is and is held to 15 kmol, just as 150 percent is.
  const Case cases[] = {
      {"50 Percent", 50.0, "Percent", 7.5, false},
      {"150 percent is held to all of it", 150.0, "percent", 15.0, true},
      {"an amount above what the source holds", 2000.0, "kg", 15.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // Nitrogen in the source's gas space is never charged.
    Contents source = mixture();
    source += test::makeContents({{VAPOR, 11488, 0.5}});
    fixture.vessel(kSeparateSource, source);
    fixture.vessel(kVessel);
    mainGroup(kSeparateSource, "", kSeparation);
    const long feed = fixture.addGroup(kSeparateOp, 200004, 300003);
    fixture.addValue(feed, 100004, c.amount, c.unit);
    layer(0, "All", {{kWater, 100.0}}, true);
    std::unique_ptr<BatchSeparate> op = separate();
    std::unique_ptr<BatchSeparateModel> model = run(*op);
    ASSERT_FALSE(model->getStreams()->isEmpty());
    // The feed is the first stream the model makes. The assertion above keeps this index from
    // reaching into an empty array.
    const Stream& feedStream = (*model->getStreams())[0];
    EXPECT_EQ(feedStream.getDescription(), "Feed stream from R-101 to V-1104.");
    EXPECT_NEAR(feedStream.getTotalMoles(), c.kmol, 1e-9);
    EXPECT_EQ(test::hasMessageCode(*model, 10000300), c.capped);
    EXPECT_NEAR(feedStream.getComponentMoles(PureComponent(11488)), 0.0, 1e-12);
    // No time or flow: the charge's volume at the default volumetric flow 279.
    EXPECT_TRUE(test::hasMessageCode(*model, 10000216));
    const auto row = test::lastRow(*model, "Volumetric Flow Rate");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->basis, "Default");
    const double seconds = feedStream.getEndTime() - feedStream.getStartTime();
    // Moles over molar density are the volume charged, and the time multiplied by the default flow
    // must give the same volume.
    EXPECT_NEAR(seconds * ChargeTransferFixture::defaultValue(279),
                feedStream.getTotalMoles() / feedStream.getDensity(), 1e-6 * seconds);
    // The separation begins when the feed has ended, so the two times add up; the layer stays and
    // adds no transfer time.
    EXPECT_NEAR(model->getDuration(), seconds + kSeparation, 1e-6);
    test::expectMaterialBalance(*model);
  }
}

TEST_F(SeparateTest, IsothermalHoldsTheStartTemperatureAgainstTheHeatEffectAndTheHeatRate) {
  const double t0 = 320.0;
  fixture.vessel(kVessel, mixture(10.0, 5.0, t0));
  mainGroup(kVessel);
  layer(0, "All", {{kWater, 100.0}}, true);
  fixture.addText(fixture.addGroup(kSeparateOp, 200086), 100192, "Isothermal");
  const long effect = fixture.addGroup(kSeparateOp, 200007);
  // With TotalContents the 2000 J/kg apply to the whole mass of about 641 kg, which makes about
  // 1.28 MJ.
  fixture.addText(effect, 100022, "TotalContents");
  fixture.addValue(effect, 100132, 2000.0, "J/kg");
  const long loss = fixture.addGroup(kSeparateOp, 200085);
  fixture.addValue(loss, 100184, -500.0, "watt");

  std::unique_ptr<BatchSeparate> op = separate();
  std::unique_ptr<BatchSeparateModel> model = run(*op);
  // The mixture at its default temperature will do here, as the mass does not depend on
  // temperature.
  const double mass = mixture().getNonVaporMass();
  EXPECT_NEAR(model->getHeatEffect(), 2000.0 * mass, 1e-6 * mass);
  // A rate of -500 W takes 9e5 J out of the contents in 1800 s. To hold the temperature the duty
  // has to supply this heat and to remove the 1.28 MJ of the heat effect, which leaves about -0.38
  // MJ.
  EXPECT_NEAR(model->getHeatLoss(), -500.0 * kSeparation, 1e-6);
  // n [h(T0) - h(T0)] + Q_rxn - Q_eff - Q_loss
  EXPECT_NEAR(model->getHeatDuty(), -2000.0 * mass + 500.0 * kSeparation, 1e-6 * mass);
  EXPECT_DOUBLE_EQ(model->getFinalTemperature(), t0);
  EXPECT_NEAR((*model->getContentsStates())[1].getTemperature(), t0, 1e-9);
  for (const char* name : {"Heat Effect", "Heat Loss"}) {
    const auto row = test::lastRow(*model, name);
    ASSERT_TRUE(row.has_value()) << name;
    EXPECT_EQ(row->basis, "Calculated");
  }
  // No reaction was given, so no row may claim a heat for it.
  EXPECT_FALSE(test::lastRow(*model, "Reaction Heat").has_value());
  test::expectMaterialBalance(*model);
}

TEST_F(SeparateTest, HeatNoTemperatureOfTheLayersHoldsIsAnError) {
  // Some 1.5 MJ/K at 320 K: losing 1e6 W over the separation takes them below 0 K, gaining
  // 1e9 W above 100000 K. They keep their temperature, and the run hears of it.
  struct Case {
    const char* mode;
    long group;  // of the rate 100184
    double rate;  // W
  };
  // Over 1800 s, -1e6 W is -1.8e9 J, which at 1.5 MJ/K means some 1200 K down from 320 K. 1e9 W is
  // 1.8e12 J, or some 1.2 million K up.
  const Case cases[] = {{"Adiabatic", 200085, -1e6}, {"", 200086, 1e9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    clear();
    fixture.vessel(kVessel, mixture(10.0, 5.0, 320.0));
    mainGroup(kVessel);
    layer(0, "All", {{kWater, 100.0}}, true);
    const long thermal = fixture.addGroup(kSeparateOp, 200086);
    // The second case has no mode and so writes no text row for it.
    if (*c.mode) fixture.addText(thermal, 100192, c.mode);
    // A rate for 200086 goes into the group made just above, and one for 200085 gets a group of
    // its own. Group 200086 therefore exists once in both cases.
    fixture.addValue(c.group == 200086 ? thermal : fixture.addGroup(kSeparateOp, c.group), 100184, c.rate, "watt");
    std::unique_ptr<BatchSeparate> op = separate();
    std::unique_ptr<BatchSeparateModel> model = run(*op);
    const std::vector<long> codes(model->getMessageCodes()->begin(), model->getMessageCodes()->end());
    // Counted and not merely looked for, so that an error reported twice fails as well.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000945L), 1);
    EXPECT_NEAR((*model->getContentsStates())[1].getTemperature(), 320.0, 1e-9);
    test::expectMaterialBalance(*model);
  }
}

TEST_F(SeparateTest, AReferenceAreaWithoutASurfaceAreaScalesByItself) {
  fixture.vessel(kVessel, mixture());
  mainGroup(kVessel);
  layer(0, "All", {{kWater, 100.0}}, true);
  const long loss = fixture.addGroup(kSeparateOp, 200085);
  fixture.addValue(loss, 100184, 300.0, "watt");
  // The vessel has no surface area to set against the reference of 4 m2. The rate then counts
  // unscaled, 300 W * 1800 s = 5.4e5 J, and a message tells of it.
  fixture.addValue(loss, 100190, 4.0, "Square m");
  std::unique_ptr<BatchSeparate> op = separate();
  std::unique_ptr<BatchSeparateModel> model = run(*op);
  EXPECT_TRUE(test::hasMessageCode(*model, 10000308));
  EXPECT_NEAR(model->getHeatLoss(), 300.0 * kSeparation, 1e-6);
}

TEST_F(SeparateTest, ADefaultSeparationTimeAndADefaultLayerTransfer) {
  fixture.vessel(kVessel, mixture());
  // The 0.0 leaves the time row out, so the separation takes the default 280.
  mainGroup(kVessel, "", 0.0);
  layer(0, "Organic", {{kToluene, 100.0}}, true);
  layer(1, "Aqueous", {{kWater, 100.0}});  // no transfer group: a stream without destination
  std::unique_ptr<BatchSeparate> op = separate();
  std::unique_ptr<BatchSeparateModel> model = run(*op);
  const double separation = ChargeTransferFixture::defaultValue(280);
  const auto row = test::lastRow(*model, "Separation Time");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->basis, "Default");
  EXPECT_TRUE(test::hasMessageCode(*model, 10000422));
  const Stream* out = nullptr;
  // The toluene layer stays in the vessel, so a stream that carries water to no unit is the
  // aqueous layer leaving.
  for (const Stream& stream : *model->getStreams())
    if (stream.getToUnit() == nullptr && stream.getComponentMoles(PureComponent(kWater)) > 0.0) out = &stream;
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(out->getComponentMoles(PureComponent(kWater)), 10.0, 1e-9);
  const double seconds = out->getEndTime() - out->getStartTime();
  // The volume of the 10 kmol over the default flow 279 gives the transfer time, by the same
  // default that a feed without time or flow takes.
  EXPECT_NEAR(seconds * ChargeTransferFixture::defaultValue(279), 10.0 / out->getDensity(), 1e-6 * seconds);
  EXPECT_NEAR(model->getDuration(), separation + seconds, 1e-6);
  test::expectMaterialBalance(*model);
}

TEST_F(SeparateTest, ReadingPairsTheGroupsAndScalingDoublesTheLayerAmounts) {
  mainGroup(kSeparateSource, "Rest");
  fixture.addValue(fixture.addGroup(kSeparateOp, 200004, 300003), 100004, 50.0, "Percent");
  const long extra = fixture.addCharge(kSeparateOp, kWater, 18.015, "kg", 300001);  // SequenceNumber 300001
  // The last argument, 300001, equals the SequenceNumber of the extra charge and gives this
  // utility to that charge. The group below, with 300041 and 7, belongs to the operation itself.
  fixture.addId(fixture.addGroup(kSeparateOp, 200011, 300002, 300001), 100090, 30003);  // the extra charge's utility
  fixture.addId(fixture.addGroup(kSeparateOp, 200011, 300041, 7), 100090, 30001);       // the operation's
  const long cut = layer(0, "Cut", {{kWater, 100.0}});
  fixture.addValue(cut, 100004, 40.0, "kg");
  layer(1, "Rest", {});
  (void)extra;

  std::unique_ptr<BatchSeparate> op = separate();
  // The vessels were never filled in this test: reading the rows and scaling need no contents.
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getRemainderLayerName(), "Rest");
  EXPECT_DOUBLE_EQ(op->getFeedCharge()->getAmount(), 50.0);
  ASSERT_EQ(op->getAdditionalCharges().getCount(), 1);
  ASSERT_NE(op->getAdditionalCharges()[0].getUtility(), nullptr);
  EXPECT_EQ(op->getAdditionalCharges()[0].getUtility()->getMaterialId(), 30003);
  ASSERT_NE(op->getUtility(), nullptr);
  EXPECT_EQ(op->getUtility()->getMaterialId(), 30001);
  EXPECT_EQ(op->getLayerKeys()[0], 0);
  EXPECT_EQ(op->getLayerKeys()[1], 1);

  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getLayers()[0].getValue100004(), 80.0);
  EXPECT_EQ(op->getLayers()[0].getUnit100004(), "kg");
  // This layer was given no amount, which reads as 1e35. Scaling has to leave that value alone, as
  // a doubled one would no longer mean that nothing was given.
  EXPECT_EQ(op->getLayers()[1].getValue100004(), 1e35);
  // A percentage of the source grows with the source by itself, so it is not scaled.
  EXPECT_DOUBLE_EQ(op->getFeedCharge()->getAmount(), 50.0);
  // The charge's amount is held in kmol, about 1 before scaling and 2 after, while the layer's
  // amount above stays in its kg.
  EXPECT_NEAR(op->getAdditionalCharges()[0].getAmount(), 2.0 * 18.015 / PureComponent(kWater).getMolecularWeight(), 1e-9);
}

TEST_F(SeparateTest, WithoutAVesselOrASourceNothingRuns) {
  const long group = fixture.addGroup(kSeparateOp, 200155);
  // Field 100019 for the source is left out, and the vessel alone does not make the data valid.
  fixture.addId(group, 100094, kVessel);
  std::unique_ptr<BatchSeparate> op = separate();
  EXPECT_FALSE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
  // simulate() returned 0, so the sequence text and the missing streams are what show that nothing
  // ran.
  EXPECT_EQ(fixture.step.getStreamCount(), 0);
}

TEST_F(SeparateTest, AnEmptySourceSeparatesNothing) {
  fixture.vessel(kVessel);
  fixture.vessel(kSeparateSource);
  mainGroup(kSeparateSource);
  layer(0, "All", {{kWater, 100.0}});
  std::unique_ptr<BatchSeparate> op = separate();
  std::unique_ptr<BatchSeparateModel> model = run(*op);
  EXPECT_TRUE(test::hasMessageCode(*model, 10000002));
  EXPECT_TRUE(model->getLayerContents().isEmpty());
  // Four states are kept although nothing moved, and the balance below still has to hold on them.
  EXPECT_EQ(model->getContentsStates()->getCount(), 4);
  test::expectMaterialBalance(*model);
}

}  // namespace
}  // namespace bw
