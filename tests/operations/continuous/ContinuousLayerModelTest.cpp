// The layer separation model: ContinuousPlantFixture's two-liquid feed drawn from R-101 over
// [0, 1000 s] through D-1 (surge volume 0.2 m3), split by a table or by a named stream of the
// step into a top and a bottom layer; each case checked per component and phase, and for
// the whole balance of the units.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousExtractModel.h"
#include "operations/framework/ConservationCheck.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousPlantFixture.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::kSodiumChlorideID;
using test::kTolueneID;
using test::kWaterID;

constexpr double kLayerFeedTime = 1000.0;    // s
constexpr double kDecanterSurgeVolume = 0.2;  // m3, D-1's
constexpr double kLayerTolerance = 1e-9 * 12.0;

double layerMolesIn(const Stream& s, PHASE phase, long id) {
  return s.getTotalMoles() * s.getPhaseFraction(phase) * s.getMoleFractionInPhase(phase, PureComponent(id));
}

template <class T>
Array<T> listOf(std::initializer_list<T> values) {
  Array<T> a;
  for (const T& v : values) a.add(v);
  return a;
}

Array<PureComponent> componentsOf(std::initializer_list<long> ids) {
  Array<PureComponent> a;
  for (long id : ids) a.add(PureComponent(id));
  return a;
}

class ContinuousLayerModelTest : public ::testing::Test {
 protected:
  ContinuousLayerModelTest() {
    reactor = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(101);
    decanter = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(720);
    drum = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(702);
    store = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(705);
  }

  // R-101 holding `held` from time 0, drawn whole through D-1.
  Stream feedOf(const Contents& held) {
    return test::ContinuousPlantFixture::drawnFeed(*reactor, *decanter, *drum, held, kLayerFeedTime, true);
  }

  // A model on the feed, the top layer to TK-702 and the bottom to INV-705.
  std::unique_ptr<ContinuousExtractModel> modelOn(const Stream& feed) {
    auto model = std::make_unique<ContinuousExtractModel>(reactor.get());
    model->setFeedStream(feed, 1.0, "kmole/s");
    model->setTopDestination(drum.get());
    model->setTopStreamData(OutletStreamData(-999999999, "Light", "T-1"));
    model->setBottomDestination(store.get());
    model->setBottomStreamData(OutletStreamData(7, "Heavy", "B-1"));
    return model;
  }

  // The layer leaving D-1 with that icon; null when none.
  const Stream* layer(const Model& model, const std::string& icon) const {
    for (const Stream& s : *model.getStreams())
      if (s.getFromUnit() == decanter.get() && s.getIconLocation() == icon) return &s;
    return nullptr;
  }

  // The layers carry the feed, component by component.
  void expectLayersCarryTheFeed(const Model& model, const Stream& feed) const {
    std::vector<std::pair<int, std::map<long, double>>> parts{{+1, test::componentTotals(feed)}};
    for (const char* icon : {"1-Top", "2-Bottom"})
      if (const Stream* s = layer(model, icon)) parts.push_back({-1, test::componentTotals(*s)});
    for (const auto& [id, kmol] : test::combineTotals(parts)) EXPECT_NEAR(kmol, 0.0, 1e-9 * 12.0) << id;
  }
  // TK-702's second pair of states (the first is R-101's) gains what the layer carries (its
  // headspace air aside).
  static void expectReceived(const Model& model, const Stream& layerStream) {
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 4);
    auto after = test::componentTotals(states[3]);
    auto before = test::componentTotals(states[2]);
    for (const auto& [id, kmol] : test::componentTotals(layerStream))
      EXPECT_NEAR(after[id] - before[id], kmol, 1e-9 * 12.0) << id;
  }
  // That, and every unit balances its streams.
  void expectLayersBalance(const Model& model, const Stream& feed) const {
    expectLayersCarryTheFeed(model, feed);
    test::expectMaterialBalance(model);
  }

  test::ContinuousPlantFixture plant;
  test::MessageCapture shown;
  std::unique_ptr<BatchEquipmentUnit> reactor, drum, store;
  std::unique_ptr<ContEquipmentUnit> decanter;
};

// Toluene "Top" 30 %, water "Bottom" 30 %: the top takes 30 % of the toluene and 70 % of the
// water from each liquid phase; the salt and the cells follow the default layer.
TEST_F(ContinuousLayerModelTest, TheTableSplitsEachPhaseAndTheRestFollowsTheDefaultLayer) {
  struct Case {
    const char* defaultText;
    bool restOnTop;
  } cases[] = {{"Top", true}, {"bottom", false}, {"Xyz", true}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultText);
    const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
    auto model = modelOn(feed);
    model->setComponentTable(componentsOf({kTolueneID, kWaterID}), listOf<std::string>({"Top", "Bottom"}),
                             listOf({30.0, 30.0}));
    model->setDefaultLayer(c.defaultText);
    ASSERT_EQ(model->run(), 0);

    const Stream* top = layer(*model, "1-Top");
    const Stream* bottom = layer(*model, "2-Bottom");
    ASSERT_TRUE(top && bottom);
    EXPECT_NEAR(layerMolesIn(*top, LIQUID1, kTolueneID), 1.2, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*top, LIQUID2, kTolueneID), 0.3, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*top, LIQUID1, kWaterID), 0.7, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*top, LIQUID2, kWaterID), 3.5, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*bottom, LIQUID1, kTolueneID), 2.8, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*bottom, LIQUID2, kWaterID), 1.5, kLayerTolerance);
    const Stream* rest = c.restOnTop ? top : bottom;
    const Stream* other = c.restOnTop ? bottom : top;
    EXPECT_NEAR(layerMolesIn(*rest, SOLID, kSodiumChlorideID), 0.5, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*rest, CELL1, kWaterID), 0.2, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*rest, CELL2, kWaterID), 0.1, kLayerTolerance);
    EXPECT_NEAR(other->getPhaseFraction(SOLID) + other->getPhaseFraction(CELL1) + other->getPhaseFraction(CELL2), 0.0,
                1e-12);
    EXPECT_TRUE(model->getMessageCodes()->isEmpty());
    expectLayersBalance(*model, feed);
  }
}

// The streams: named by the layer and the units, carrying their outlet data, both over the
// feed's interval one residence time later; the bottom first. TK-702 records the top layer,
// the inventory location nothing.
TEST_F(ContinuousLayerModelTest, TheLayersLeaveOneResidenceTimeLaterWithTheirOutletData) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
  auto model = modelOn(feed);
  model->setComponentTable(componentsOf({kWaterID}), listOf<std::string>({"Bottom"}), listOf({100.0}));
  ASSERT_EQ(model->run(), 0);

  const Stream* top = layer(*model, "1-Top");
  const Stream* bottom = layer(*model, "2-Bottom");
  ASSERT_TRUE(top && bottom);
  EXPECT_LT(bottom - model->getStreams()->begin(), top - model->getStreams()->begin());
  EXPECT_EQ(top->getDescription(), "Top layer stream from D-1 To TK-702");
  EXPECT_EQ(bottom->getDescription(), "Bottom layer stream from D-1 To INV-705");
  EXPECT_EQ(top->getToUnit(), drum.get());
  EXPECT_EQ(top->getUserLabel(), "Light");
  EXPECT_EQ(top->getCompanyCode(), "T-1");
  EXPECT_EQ(top->getStreamCategoryID(), 0);
  EXPECT_EQ(bottom->getStreamCategoryID(), 7);
  EXPECT_EQ(bottom->getUserLabel(), "Heavy");

  const double tau = kDecanterSurgeVolume / feed.getVolumeFlowRate();
  EXPECT_NEAR(model->getResidenceTime(), tau, 1e-9 * tau);
  EXPECT_NEAR(model->getDuration(), kLayerFeedTime + tau, 1e-9 * tau);
  for (const Stream* s : {top, bottom}) {
    EXPECT_NEAR(s->getStartTime(), tau, 1e-9 * tau);
    EXPECT_NEAR(s->getEndTime(), kLayerFeedTime + tau, 1e-9 * tau);
  }
  ASSERT_EQ(model->getContentsStates()->getCount(), 4);
  EXPECT_EQ((*model->getContentsStates())[0].getEquipmentUnit(), reactor.get());
  EXPECT_EQ((*model->getContentsStates())[2].getEquipmentUnit(), drum.get());
  expectReceived(*model, *top);
  expectLayersBalance(*model, feed);
}

// With no outlet data the layers go nowhere: no To unit, category 0, empty labels, and
// descriptions that end after the decanter's tag.
TEST_F(ContinuousLayerModelTest, WithoutOutletsTheLayersHaveNoDestination) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
  ContinuousExtractModel model(reactor.get());
  model.setFeedStream(feed, 1.0, "kmole/s");
  model.setComponentTable(componentsOf({kWaterID}), listOf<std::string>({"Liquid2"}), listOf({100.0}));
  ASSERT_EQ(model.run(), 0);
  const Stream* top = layer(model, "1-Top");
  const Stream* bottom = layer(model, "2-Bottom");
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(bottom->getDescription(), "Bottom layer stream from D-1");
  EXPECT_EQ(top->getDescription(), "Top layer stream from D-1");
  for (const Stream* s : {top, bottom}) {
    EXPECT_EQ(s->getToUnit(), nullptr);
    EXPECT_EQ(s->getStreamCategoryID(), 0);
    EXPECT_EQ(s->getUserLabel(), "");
    EXPECT_EQ(s->getCompanyCode(), "");
  }
  EXPECT_NEAR(layerMolesIn(*bottom, LIQUID1, kWaterID) + layerMolesIn(*bottom, LIQUID2, kWaterID), 6.0,
              kLayerTolerance);
  expectLayersBalance(model, feed);
}

// A layer text outside the codes, or a component without a percent, leaves its component
// to the default layer, and the components after it keep their own codes; "Solid" and
// "Vapor" steer nothing either.
TEST_F(ContinuousLayerModelTest, AnUnknownLayerTextOrAMissingPercentLeavesOnlyItsComponentUnlisted) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
  auto model = modelOn(feed);
  model->setComponentTable(componentsOf({kSodiumChlorideID, kTolueneID, kWaterID, test::kBenzeneID}),
                           listOf<std::string>({"Xyz", "Solid", "top", "Bottom"}), listOf({50.0, 50.0, 40.0}));
  model->setDefaultLayer("Bottom");
  EXPECT_EQ(model->getLayerCodes().getCount(), 4);
  EXPECT_EQ(model->getLayerCodes()[0], ContinuousExtractModel::kUnlisted);
  EXPECT_EQ(model->getLayerCodes()[1], ContinuousExtractModel::kSolidLayer);
  EXPECT_EQ(model->getLayerCodes()[2], ContinuousExtractModel::kTopLayer);
  EXPECT_EQ(model->getLayerCodes()[3], ContinuousExtractModel::kUnlisted) << "a code without a percent";
  ASSERT_EQ(model->run(), 0);

  const Stream* top = layer(*model, "1-Top");
  const Stream* bottom = layer(*model, "2-Bottom");
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(layerMolesIn(*top, LIQUID1, kWaterID), 0.4, kLayerTolerance);
  EXPECT_NEAR(layerMolesIn(*top, LIQUID2, kWaterID), 2.0, kLayerTolerance);
  EXPECT_NEAR(layerMolesIn(*top, LIQUID1, kTolueneID) + layerMolesIn(*top, LIQUID2, kTolueneID), 0.0,
              kLayerTolerance);
  EXPECT_NEAR(layerMolesIn(*bottom, SOLID, kSodiumChlorideID), 0.5, kLayerTolerance);
  EXPECT_NEAR(layerMolesIn(*bottom, LIQUID1, kTolueneID), 4.0, kLayerTolerance);
  expectLayersBalance(*model, feed);
}

// Two rows that send more than all of a component up are scaled to all of it (10000429).
TEST_F(ContinuousLayerModelTest, SharesAboveAllOfAComponentAreScaledWithAMessage) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
  auto model = modelOn(feed);
  model->setComponentTable(componentsOf({kTolueneID, kTolueneID}), listOf<std::string>({"Top", "Liquid1"}),
                           listOf({60.0, 70.0}));
  model->setDefaultLayer("Bottom");
  ASSERT_EQ(model->run(), 0);
  EXPECT_TRUE(test::hasMessageCode(*model, 10000429));
  const Stream* top = layer(*model, "1-Top");
  ASSERT_TRUE(top);
  EXPECT_NEAR(layerMolesIn(*top, LIQUID1, kTolueneID), 4.0, kLayerTolerance);
  EXPECT_NEAR(layerMolesIn(*top, LIQUID2, kTolueneID), 1.0, kLayerTolerance);
  EXPECT_NEAR(top->getTotalMoles(), 5.0, kLayerTolerance);
  expectLayersBalance(*model, feed);
}

// The feed's vapour settles into neither layer: it leaves with the top, whose stream then
// carries it, and the units still balance.
TEST_F(ContinuousLayerModelTest, TheFeedsVapourLeavesWithTheTopLayer) {
  Contents held = test::ContinuousPlantFixture::twoLiquidFeed();
  held += test::makeContents({{VAPOR, kWaterID, 0.3}}, 298.15);
  const Stream feed = feedOf(held);
  ASSERT_NEAR(feed.getTotalMoles() * feed.getPhaseFraction(VAPOR), 0.3, 1e-9);
  auto model = modelOn(feed);
  model->setComponentTable(componentsOf({kWaterID}), listOf<std::string>({"Bottom"}), listOf({100.0}));
  ASSERT_EQ(model->run(), 0);
  const Stream* top = layer(*model, "1-Top");
  const Stream* bottom = layer(*model, "2-Bottom");
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(layerMolesIn(*top, VAPOR, kWaterID), 0.3, kLayerTolerance);
  EXPECT_NEAR(bottom->getPhaseFraction(VAPOR), 0.0, 1e-12);
  EXPECT_NEAR(layerMolesIn(*bottom, LIQUID1, kWaterID) + layerMolesIn(*bottom, LIQUID2, kWaterID), 6.0,
              kLayerTolerance);
  expectLayersBalance(*model, feed);
}

class ContinuousNamedLayerTest : public ContinuousLayerModelTest {
 protected:
  // A stream of the step: the feed's toluene over the layers' interval shifted by `shift`.
  Stream namedStream(const Stream& feed, double kmolToluene, double kmolWater, double shift) const {
    Contents named = test::makeContents({{LIQUID1, kTolueneID, kmolToluene}, {LIQUID2, kWaterID, kmolWater}}, 298.15);
    Stream s = createStreamFromContents(named);
    const double tau = kDecanterSurgeVolume / feed.getVolumeFlowRate();
    s.initInterval(shift + tau, kLayerFeedTime + shift + tau);
    s.setMoleFlowRate(named.getMoles() / kLayerFeedTime);
    s.setUserLabel("Light phase");
    return s;
  }
};

// The named stream is the top layer for "top" in any case, else the bottom; that layer keeps
// no To unit (the named stream reaches its unit itself), so its destination records no gain
// from it and every unit balances. A stream at the layers' own times passes; one a
// residence time early, or late, is a warning (10000223).
TEST_F(ContinuousNamedLayerTest, TheNamedStreamIsItsLayerAndIsTimedAgainstTheLayers) {
  struct Case {
    const char* layerText;
    double shiftInTau;
    bool namedOnTop;
    bool warned;
  } cases[] = {{"top", 0.0, true, false}, {"TOP", -2.0, true, true}, {"Bottom", 1.0, false, true},
               {"Liquid1", 0.0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerText) + " " + std::to_string(c.shiftInTau));
    const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
    const double tau = kDecanterSurgeVolume / feed.getVolumeFlowRate();
    const Stream named = namedStream(feed, 3.0, 0.5, c.shiftInTau * tau);
    auto model = modelOn(feed);
    model->setLayerStream("Light phase", c.layerText, &named);
    ASSERT_EQ(model->run(), 0);
    EXPECT_EQ(test::hasMessageCode(*model, 10000223), c.warned);

    const Stream* namedLayer = layer(*model, c.namedOnTop ? "1-Top" : "2-Bottom");
    const Stream* rest = layer(*model, c.namedOnTop ? "2-Bottom" : "1-Top");
    ASSERT_TRUE(namedLayer && rest);
    EXPECT_EQ(namedLayer->getToUnit(), nullptr);
    EXPECT_NE(rest->getToUnit(), nullptr);
    EXPECT_NEAR(layerMolesIn(*namedLayer, LIQUID1, kTolueneID), 3.0, kLayerTolerance);
    EXPECT_NEAR(layerMolesIn(*namedLayer, LIQUID2, kWaterID), 0.5, kLayerTolerance);
    EXPECT_NEAR(namedLayer->getTotalMoles(), 3.5, kLayerTolerance);
    EXPECT_NEAR(rest->getTotalMoles(), 11.8 - 3.5, kLayerTolerance);
    expectLayersBalance(*model, feed);
    // The named layer's destination gains nothing from it; TK-702 takes the rest when that
    // is the top layer.
    const Array<Contents>& states = *model->getContentsStates();
    const IEquipmentUnit* namedDestination = c.namedOnTop ? drum.get() : store.get();
    for (const Contents& state : states) EXPECT_NE(state.getEquipmentUnit(), namedDestination);
    if (c.namedOnTop)
      EXPECT_EQ(states.getCount(), 2) << "R-101 alone";
    else
      expectReceived(*model, *rest);
    EXPECT_TRUE(findConservationFaults(states, *model->getStreams(), {}).empty());
  }
}

// No stream of that label: the whole liquid goes up (10000221). A stream holding the whole
// feed: its layer is empty and the other takes everything (10000222). A stream holding
// more of one component than the feed: its layer holds only what the feed has.
TEST_F(ContinuousNamedLayerTest, AMissingOrOversizedNamedStreamStillKeepsTheFeedWhole) {
  {
    const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
    auto model = modelOn(feed);
    model->setLayerStream("Light phase", "Bottom", nullptr);
    ASSERT_EQ(model->run(), 0);
    EXPECT_TRUE(test::hasMessageCode(*model, 10000221));
    EXPECT_EQ(layer(*model, "2-Bottom"), nullptr);
    ASSERT_NE(layer(*model, "1-Top"), nullptr);
    EXPECT_NEAR(layer(*model, "1-Top")->getTotalMoles(), 11.8, kLayerTolerance);
    EXPECT_EQ(layer(*model, "1-Top")->getToUnit(), drum.get()) << "the table's layer keeps its destination";
    expectLayersBalance(*model, feed);
  }
  {
    const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
    Stream whole = feed;
    whole.setUserLabel("Light phase");
    auto model = modelOn(feed);
    model->setLayerStream("Light phase", "Top", &whole);
    ASSERT_EQ(model->run(), 0);
    EXPECT_TRUE(test::hasMessageCode(*model, 10000222));
    EXPECT_EQ(layer(*model, "1-Top"), nullptr);
    ASSERT_NE(layer(*model, "2-Bottom"), nullptr);
    EXPECT_NEAR(layer(*model, "2-Bottom")->getTotalMoles(), 11.8, kLayerTolerance);
    expectLayersBalance(*model, feed);
  }
  {
    const Stream feed = feedOf(test::ContinuousPlantFixture::twoLiquidFeed());
    const Stream named = namedStream(feed, 9.0, 0.5, 0.0);
    auto model = modelOn(feed);
    model->setTopDestination(nullptr);
    model->setLayerStream("Light phase", "Top", &named);
    ASSERT_EQ(model->run(), 0);
    EXPECT_FALSE(test::hasMessageCode(*model, 10000222));
    const Stream* top = layer(*model, "1-Top");
    const Stream* bottom = layer(*model, "2-Bottom");
    ASSERT_TRUE(top && bottom);
    EXPECT_NEAR(layerMolesIn(*top, LIQUID1, kTolueneID), 4.0, kLayerTolerance) << "no more than the feed holds";
    EXPECT_NEAR(layerMolesIn(*bottom, LIQUID1, kTolueneID), 0.0, kLayerTolerance);
    EXPECT_NEAR(top->getTotalMoles() + bottom->getTotalMoles(), 11.8, kLayerTolerance);
    expectLayersBalance(*model, feed);
  }
}

}  // namespace
}  // namespace bw
