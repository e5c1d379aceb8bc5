// The continuous still's model: R-101's contents drawn over [0, 1000 s] into S-1 (surge
// volume 0.05 m3), the distillate to T-1 and the bottoms to T-2 one residence time later.
// Steam serves the reboiler and cooling water the condenser C-1. Each case balances the
// products against the feed and every unit's states against its streams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/continuous/ContinuousDistillationModel.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/FlashCalculationOption.h"
#include "support/ContinuousPlantFixture.h"
#include "support/DistillationFixture.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/UtilityFixture.h"
#include "support/VleMaterials.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kSodiumChlorideID;
using test::kTolueneID;
using test::kWaterID;

constexpr double kFeedTime = 1000.0;  // s
constexpr double kLatentHeatOfWater = 40.65e6;  // J/kmol at 373.15 K, steam tables
// Steam tables: the heat of vaporization of the fixture's steam as it is supplied (water at
// 423.15 K: 2113.8 kJ/kg), and liquid water's enthalpy rise from 300 K to its boiling point
// at 101325 Pa (h_f 112.57 to 419.10 kJ/kg).
constexpr double kWaterMolecularWeight = 18.015;  // kg/kmol
constexpr double kLatentHeatOfSteam = 2113.8e3 * kWaterMolecularWeight;              // J/kmol
constexpr double kWaterHeatedFrom300K = (419.10e3 - 112.57e3) * kWaterMolecularWeight;  // J/kmol

double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }
double componentKgOf(long id, double kmol) { return kmol * PureComponent(id).getMolecularWeight(); }

class ContinuousDistillationModelTest : public ::testing::Test {
 protected:
  ContinuousDistillationModelTest() {
    plant.addStill();
    reactor = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(101);
    still = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(711);
    condenser = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(712);
    t1 = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(713);
    t2 = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(714);
  }

  // R-101 holding `held` from time 0, drawn whole over [0, 1000 s] into S-1.
  Stream feedOf(const Contents& held, double pressure = 0) {
    Contents start = held;
    start.setEquipmentUnit(reactor.get());
    start.setPressure(pressure);
    reactor->resetHistory(nullptr, std::make_unique<Contents>(start));
    t1->resetHistory(nullptr, std::make_unique<Contents>());
    t2->resetHistory(nullptr, std::make_unique<Contents>());
    reactor->startUse(0.0, 1);
    Stream feed(static_cast<const Material&>(start));
    feed.initInterval(0.0, kFeedTime);
    feed.setMoleFlowRate(start.getNonVaporMoles() / kFeedTime);
    feed.setFromUnits(EquipmentUnitList(reactor.get()));
    feed.setToUnits(EquipmentUnitList(still.get()));
    return feed;
  }

  // A model on that feed with the still, both outlets and the condenser set.
  std::unique_ptr<ContinuousDistillationModel> modelOf(const Stream& feed) {
    auto model = std::make_unique<ContinuousDistillationModel>(reactor.get());
    model->setProcessUnit(still.get());
    model->setFeedStream(feed, 1000.0, "kg/h");
    model->setBottomsOutlet(t2.get(), OutletStreamData(-999999999, "Bottoms", "B-1"));
    model->setDistillateOutlet(t1.get(), OutletStreamData(7, "Distillate", "D-1"));
    model->setCondenserUnit(condenser.get());
    return model;
  }

  // The water of the feed split: `percent` of it to the distillate.
  static void splitWater(ContinuousDistillationModel& model, double percent) {
    model.setComponentTable(test::componentsOf({kWaterID}), test::arrayOf<std::string>({"Overhead"}),
                            test::arrayOf<double>({percent}));
  }

  const Stream* productOf(const Model& model, const std::string& icon) const {
    for (const Stream& s : *model.getStreams())
      if (s.getFromUnit() == still.get() && s.getIconLocation() == icon) return &s;
    return nullptr;
  }
  const Stream* distillateOf(const Model& model) const { return productOf(model, "1-Top"); }
  const Stream* bottomsOf(const Model& model) const { return productOf(model, "2-Bottom"); }

  // The products carry the feed, and every unit with states balances its streams.
  void expectBalanced(const Model& model, const Stream& feed) const {
    double out = 0.0;
    for (const Stream* s : {distillateOf(model), bottomsOf(model)})
      if (s) out += kg(*s);
    EXPECT_NEAR(out, kg(feed), 1e-9 * kg(feed));
    EXPECT_TRUE(findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}).empty());
  }

  // The steam serves the reboiler's duty, that and no other, and condenses over the utility's
  // time to give it: duty / latent heat.
  static void expectSteamTaken(const Utility& steam, double reboilerDuty) {
    EXPECT_EQ(steam.getMaterialId(), test::kSteamID);
    EXPECT_EQ(steam.getHeatDuty(), reboilerDuty);
    const double kmol = steam.getMolarFlowRate() * (steam.getEndTime() - steam.getStartTime());
    EXPECT_NEAR(kmol, reboilerDuty / kLatentHeatOfSteam, 0.01 * reboilerDuty / kLatentHeatOfSteam);
  }

  static double componentKg(const Stream& s, long id) {
    const PureComponent c(id);
    double kmol = 0;
    for (PHASE phase : {LIQUID1, LIQUID2, VAPOR, SOLID})
      kmol += s.getTotalMoles() * s.getPhaseFraction(phase) * s.getMoleFractionInPhase(phase, c);
    return kmol * c.getMolecularWeight();
  }

  test::ContinuousPlantFixture plant;
  test::VleMaterials materials;
  // Ambient, reflux ratio, and what the utility choice needs: the services' mass and volume
  // flows (151, 65), the minimum approach (16), the two service coefficients (66, 67) and
  // the area (113).
  test::ScopedOperationDefaults defaults{{{42, 298.15}, {43, 101325.0}, {115, test::kDefaultRefluxRatio},
                                          {16, test::kMinimumApproachDefault}, {66, test::kLiquidUDefault},
                                          {67, test::kCondensingUDefault}, {113, test::kAreaDefault},
                                          {151, test::kMassFlowDefault}, {65, test::kVolumeFlowDefault}}};
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Energy", "J"}, {"Temperature", "K"}, {"Pressure", "Pa"}}};
  test::MessageCapture shown;
  std::unique_ptr<BatchEquipmentUnit> reactor, condenser, t1, t2;
  std::unique_ptr<ContEquipmentUnit> still;
};

TEST_F(ContinuousDistillationModelTest, PressuresAreGivenDefaultedFromEachOtherOrTakenFromTheFeed) {
  struct Case {
    const char* name;
    double feedPressure, pb, pc;  // Pa; 0 not given
    double expectedPb, expectedPc;
    const char *bottomsBasis, *condenserBasis;
    bool clamped;
  };
  for (const Case& c : {Case{"none, feed at 0: ambient", 0, 0, 0, 101325, 101325, "Default", "Default", false},
                        Case{"none: the feed's", 2e5, 0, 0, 2e5, 2e5, "Default", "Default", false},
                        Case{"both", 0, 2e5, 1.5e5, 2e5, 1.5e5, "Defined", "Defined", false},
                        Case{"condenser above bottoms", 0, 2e5, 3e5, 2e5, 2e5, "Defined", "Defined", true},
                        Case{"only the bottoms", 0, 1.5e5, 0, 1.5e5, 1.5e5, "Defined", "Default", false},
                        Case{"only the condenser", 0, 0, 1.2e5, 1.2e5, 1.2e5, "Default", "Defined", false}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 300.0), c.feedPressure);
    auto model = modelOf(feed);
    model->setBottomsPressure(c.pb);
    model->setCondenserPressure(c.pc);
    model->run();
    const auto pb = test::lastRow(*model, "Bottoms Pressure");
    const auto pc = test::lastRow(*model, "Condenser Pressure");
    ASSERT_TRUE(pb && pc);
    EXPECT_DOUBLE_EQ(pb->value, c.expectedPb);
    EXPECT_DOUBLE_EQ(pc->value, c.expectedPc);
    EXPECT_EQ(pb->basis, c.bottomsBasis);
    EXPECT_EQ(pc->basis, c.condenserBasis);
    EXPECT_EQ(test::hasMessageCode(*model, 10000248), c.clamped);
    expectBalanced(*model, feed);
  }
}

TEST_F(ContinuousDistillationModelTest, TheBottomsBoilAtTheFeedsBubblePointOrAtTheFeedsTemperatureWithoutOne) {
  struct Case {
    const char* name;
    Contents feed;
    double given;  // K; 0 not given
    const char* description;
    const char* basis;
    double expected, tolerance;
    bool noBubblePoint;
  };
  Contents salt;
  salt.setTemperature(310.0);
  salt.addComponentToPhase(SOLID, PureComponent(kSodiumChlorideID), 1.0);
  for (const Case& c :
       {Case{"water", test::ContinuousPlantFixture::waterFeed(2.0, 300.0), 0,
             "Bubble Point Temperature - Bottoms Mixture", "Calculated", 373.15, 0.1, false},
        Case{"benzene and toluene", test::ContinuousPlantFixture::benzeneTolueneFeed(2.0, 300.0), 0,
             "Bubble Point Temperature - Bottoms Mixture", "Calculated", 365.3, 0.5, false},
        Case{"salt alone", salt, 0, "Bottoms Temperature", "Default", 310.0, 1e-9, true},
        Case{"given", test::ContinuousPlantFixture::waterFeed(2.0, 300.0), 380.0, "Bottoms Temperature", "Defined",
             380.0, 1e-9, false}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(c.feed);
    auto model = modelOf(feed);
    model->setBottomsTemperature(c.given);
    model->run();
    const auto row = test::lastRow(*model, c.description);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, c.basis);
    EXPECT_NEAR(row->value, c.expected, c.tolerance);
    EXPECT_NEAR(model->getBottomsTemperature(), c.expected, c.tolerance);
    EXPECT_EQ(test::messageText(*model, 10000557).find("the bottoms") != std::string::npos, c.noBubblePoint);
    ASSERT_NE(bottomsOf(*model), nullptr);
    EXPECT_DOUBLE_EQ(bottomsOf(*model)->getTemperature(), model->getBottomsTemperature());
    expectBalanced(*model, feed);
  }
}

// 2 kmol of water, half distilled at R = 2 with a total condenser: D = 1 kmol, and
// Qc = -(R + 1) D l, Qr = (R + 1) D l + F cp (Tb - T_F), l = 40.65 MJ/kmol; a feed at
// 298.15 K needs 2 x 5.660 MJ more to reach its boiling point (h_f 419.1 - 104.9 kJ/kg).
TEST_F(ContinuousDistillationModelTest, TheDutiesFollowTheTotalCondenserBalances) {
  struct Case {
    const char* name;
    double feedT;
    double reboiler, condenser;  // J
  };
  for (const Case& c : {Case{"a boiling feed", 373.15, 3 * kLatentHeatOfWater, -3 * kLatentHeatOfWater},
                        Case{"a cold feed", 298.15, 3 * kLatentHeatOfWater + 2 * 5.660e6, -3 * kLatentHeatOfWater}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, c.feedT));
    auto model = modelOf(feed);
    splitWater(*model, 50.0);
    model->setRefluxRatio(2.0);
    model->run();
    ASSERT_NE(distillateOf(*model), nullptr);
    EXPECT_NEAR(distillateOf(*model)->getTotalMoles(), 1.0, 1e-9);
    EXPECT_NEAR(test::lastRow(*model, "Heat Duty")->value, c.reboiler, 0.01 * c.reboiler);
    EXPECT_NEAR(test::lastRow(*model, "Heat Duty In Condenser")->value, c.condenser, 0.01 * -c.condenser);
    EXPECT_EQ(test::lastRow(*model, "Heat Duty")->basis, "Calculated");
    const auto ratio = test::lastRow(*model, "Reflux Ratio");
    ASSERT_TRUE(ratio);
    EXPECT_EQ(ratio->basis, "Defined");
    EXPECT_EQ(ratio->value, 2.0);
    expectBalanced(*model, feed);
  }
}

TEST_F(ContinuousDistillationModelTest, AGivenCondenserTemperatureSubcoolsTheDistillateButNeverHeatsIt) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 373.15));
  auto saturated = modelOf(feed);
  splitWater(*saturated, 50.0);
  saturated->run();
  const double bubblePoint = test::lastRow(*saturated, "Bubble Point Temperature - Condenser Mixture")->value;
  EXPECT_NEAR(bubblePoint, 373.15, 0.1);
  EXPECT_EQ(saturated->getCondenserTemperature(), bubblePoint);

  auto subcooled = modelOf(feed);
  splitWater(*subcooled, 50.0);
  subcooled->setCondenserTemperature(363.15);
  subcooled->run();
  // D's sensible heat from T* down to Tc: about 1 kmol x 75.5 kJ/(kmol K) x -10 K.
  const Contents distillate = test::DistillationFixture::liquid({{kWaterID, 1.0}}, bubblePoint);
  EXPECT_NEAR(subcooled->getCondenserDuty() - saturated->getCondenserDuty(),
              distillate.getSensibleHeat(bubblePoint, 363.15), 1e-6 * kLatentHeatOfWater);
  EXPECT_NEAR(subcooled->getCondenserDuty() - saturated->getCondenserDuty(), -0.755e6, 0.05e6);
  EXPECT_DOUBLE_EQ(distillateOf(*subcooled)->getTemperature(), 363.15);
  EXPECT_FALSE(test::hasMessageCode(*subcooled, 10000262));

  auto heated = modelOf(feed);
  splitWater(*heated, 50.0);
  heated->setCondenserTemperature(390.0);
  heated->run();
  EXPECT_TRUE(test::hasMessageCode(*heated, 10000262));
  EXPECT_EQ(heated->getCondenserTemperature(), bubblePoint);
  EXPECT_DOUBLE_EQ(heated->getCondenserDuty(), saturated->getCondenserDuty());
  for (const Model* m : {saturated.get(), subcooled.get(), heated.get()}) expectBalanced(*m, feed);
}

TEST_F(ContinuousDistillationModelTest, WithoutARefluxRatioTheDefaultIsReportedWithoutAUnit) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 373.15));
  auto model = modelOf(feed);
  splitWater(*model, 50.0);
  model->run();
  const auto ratio = test::lastRow(*model, "Reflux Ratio");
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->basis, "Default");
  EXPECT_EQ(ratio->unit, "");
  EXPECT_EQ(ratio->value, test::kDefaultRefluxRatio);
  EXPECT_NEAR(model->getCondenserDuty(), -(test::kDefaultRefluxRatio + 1) * kLatentHeatOfWater, 0.01 * 2.5 * kLatentHeatOfWater);
  expectBalanced(*model, feed);
}

// A cold feed, so that the reboiler heats it up to its boiling point: 2 kmol of water from
// 300 K, 1 kmol of it boiled up R + 1 = 2.5 times at the default reflux ratio.
TEST_F(ContinuousDistillationModelTest, SteamServesTheReboilerAndCoolingWaterTheCondenserInThatOrder) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 300.0));
  auto model = modelOf(feed);
  splitWater(*model, 50.0);
  model->run();
  const double duty = (test::kDefaultRefluxRatio + 1) * 1.0 * kLatentHeatOfWater + 2.0 * kWaterHeatedFrom300K;
  EXPECT_NEAR(model->getReboilerDuty(), duty, 0.01 * duty);
  ASSERT_EQ(model->getUtilities()->getCount(), 2);
  expectSteamTaken((*model->getUtilities())[0], model->getReboilerDuty());
  EXPECT_EQ((*model->getUtilities())[1].getMaterialId(), test::kCoolingWaterID);
  EXPECT_TRUE(test::hasMessageCode(*model, 10000394));
  EXPECT_TRUE(test::hasMessageCode(*model, 10000245));
  EXPECT_FALSE(test::hasMessageCode(*model, 10000024));
  expectBalanced(*model, feed);
}

// A feed at its own boiling point needs the reboiler only to boil the distillate up, (R + 1)
// times 1 kmol at the default reflux ratio: the duty is that whichever side of the bubble
// point the feed's temperature rounds to, so steam serves it. Without any available utility
// the positive duty goes unserved with 10000081, never in silence.
TEST_F(ContinuousDistillationModelTest, AFeedAtItsBoilingPointTakesSteamForItsPositiveDuty) {
  const double pressure = 101325.0;
  const double boiling = test::ContinuousPlantFixture::waterFeed(2.0, 373.15).getBubblePointTemperature(pressure);
  ASSERT_NEAR(boiling, 373.15, 0.1);
  struct Case {
    const char* name;
    double offset;  // K from the bubble point
    bool utilities;
  } cases[] = {{"3 mK above", 0.003, true}, {"at it", 0.0, true}, {"3 mK below", -0.003, true},
               {"no utility available", 0.003, false}};
  const Array<Utility> available = getAvailableUtilityList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.utilities) getAvailableUtilityList().removeAll();
    const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, boiling + c.offset), pressure);
    auto model = modelOf(feed);
    splitWater(*model, 50.0);
    model->run();
    getAvailableUtilityList() = available;
    const double duty = (test::kDefaultRefluxRatio + 1) * 1.0 * kLatentHeatOfWater;
    EXPECT_NEAR(model->getReboilerDuty(), duty, 0.01 * duty);
    if (c.utilities) {
      ASSERT_GT(model->getUtilities()->getCount(), 0);
      expectSteamTaken((*model->getUtilities())[0], model->getReboilerDuty());
    } else {
      EXPECT_EQ(model->getUtilities()->getCount(), 0);
    }
    EXPECT_EQ(test::hasMessageCode(*model, 10000081), !c.utilities);
    expectBalanced(*model, feed);
  }
}

// Benzene and toluene, 1 kmol each, with 20 % of the toluene listed for the overhead.
TEST_F(ContinuousDistillationModelTest, TheTableSendsListedPercentsAndTheRestByTheDefaultProduct) {
  struct Case {
    const char* name;
    const char* product;
    const char* defaultProduct;
    double benzeneUp, tolueneUp;  // kmol to the distillate
  };
  for (const Case& c : {Case{"unlisted to the bottoms", "Overhead", "Bottoms", 0.0, 0.2},
                        Case{"unlisted to the distillate", "Overhead", "OVERHEAD", 1.0, 0.2},
                        Case{"bottoms percent", "Bottoms", "Overhead", 1.0, 0.8},
                        Case{"an unknown product follows the default", "Middle", "Overhead", 1.0, 1.0},
                        Case{"an unknown default is the bottoms", "Overhead", "Top", 0.0, 0.2}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(test::ContinuousPlantFixture::benzeneTolueneFeed(2.0, 300.0));
    auto model = modelOf(feed);
    model->setComponentTable(test::componentsOf({kTolueneID}), test::arrayOf<std::string>({c.product}),
                             test::arrayOf<double>({20.0}));
    model->setDefaultProduct(c.defaultProduct);
    model->run();
    const Stream* top = distillateOf(*model);
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(componentKg(*top, kBenzeneID), componentKgOf(kBenzeneID, c.benzeneUp), 1e-9);
    EXPECT_NEAR(componentKg(*top, kTolueneID), componentKgOf(kTolueneID, c.tolueneUp), 1e-9);
    expectBalanced(*model, feed);
  }
}

// A percent above 100 is scaled to all of the component (10000429); a negative or
// non-finite one is a counted error naming the component and moves none of it. Neither
// gives a product a negative amount.
TEST_F(ContinuousDistillationModelTest, PercentsOutsideZeroToHundredAreBoundedWithAMessage) {
  struct Case {
    const char* name;
    const char* product;
    double percent;
    double tolueneUp;  // kmol of the feed's 1 kmol to the distillate
    long message;
  };
  for (const Case& c : {Case{"bottoms above 100", "Bottoms", 150.0, 0.0, 10000429},
                        Case{"overhead above 100", "Overhead", 150.0, 1.0, 10000429},
                        Case{"negative overhead", "Overhead", -20.0, 0.0, 10000916},
                        Case{"negative bottoms", "Bottoms", -20.0, 1.0, 10000916},
                        Case{"not a number", "Overhead", std::nan(""), 0.0, 10000916}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(test::ContinuousPlantFixture::benzeneTolueneFeed(2.0, 300.0));
    auto model = modelOf(feed);
    model->setComponentTable(test::componentsOf({kTolueneID}), test::arrayOf<std::string>({c.product}),
                             test::arrayOf<double>({c.percent}));
    model->setDefaultProduct("Overhead");
    model->run();
    EXPECT_TRUE(test::hasMessageCode(*model, c.message));
    const auto& codes = *model->getMessageCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), c.message), 1);
    if (c.message == 10000916) {
      const auto& texts = *model->getMessages();
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                              [](const std::string& t) { return t.find("Toluene") != std::string::npos; }));
    }
    // Benzene goes up by default, so the distillate always leaves; the bottoms only when
    // some toluene stays.
    const Stream* top = distillateOf(*model);
    const Stream* bottom = bottomsOf(*model);
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(componentKg(*top, kTolueneID), componentKgOf(kTolueneID, c.tolueneUp), 1e-9);
    EXPECT_NEAR(bottom ? componentKg(*bottom, kTolueneID) : 0.0, componentKgOf(kTolueneID, 1.0 - c.tolueneUp), 1e-9);
    for (const Stream* s : {top, bottom}) {
      if (!s) continue;
      for (PHASE phase : {LIQUID1, LIQUID2, VAPOR, SOLID}) EXPECT_GE(s->getPhaseFraction(phase), 0.0);
    }
    expectBalanced(*model, feed);
  }
}

TEST_F(ContinuousDistillationModelTest, MissingPercentsAndProductsCountAsZeroAndBottoms) {
  auto model = modelOf(feedOf(test::ContinuousPlantFixture::benzeneTolueneFeed(2.0, 300.0)));
  model->setComponentTable(test::componentsOf({kTolueneID, kBenzeneID}), test::arrayOf<std::string>({"Overhead"}),
                           test::arrayOf<double>({1e35, 40.0}));
  model->setDefaultProduct("overhead");
  EXPECT_EQ(model->getDefaultProduct(), "overhead");
  ASSERT_EQ(model->getComponentProducts().getCount(), 2);
  EXPECT_EQ(model->getComponentProducts()[1], "Bottoms");
  EXPECT_EQ(model->getComponentPercents()[0], 0.0);
}

TEST_F(ContinuousDistillationModelTest, AnEmptyDistillateHasNoCondenserButTheBottomsStillLeave) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 300.0));
  auto model = modelOf(feed);
  model->run();  // no table: everything to the bottoms
  EXPECT_TRUE(test::hasMessageCode(*model, 10000263));
  EXPECT_EQ(distillateOf(*model), nullptr);
  ASSERT_NE(bottomsOf(*model), nullptr);
  EXPECT_FALSE(test::lastRow(*model, "Heat Duty In Condenser"));
  EXPECT_FALSE(test::lastRow(*model, "Bubble Point Temperature - Condenser Mixture"));
  ASSERT_EQ(model->getUtilities()->getCount(), 1);
  EXPECT_EQ((*model->getUtilities())[0].getMaterialId(), test::kSteamID);
  expectBalanced(*model, feed);
}

// The streams of the batch that a named stream can be, against 2 kmol of water fed over
// [0, 1000 s]; the products run over [tau, 1000 + tau].
TEST_F(ContinuousDistillationModelTest, ANamedStreamIsOneProductAndTheRestTheOther) {
  struct Case {
    const char* name;
    bool found;
    double kmol;       // of water in the named stream
    double shift;      // its times against the feed's, in residence times
    const char* product;
    double distillateKmol;
    std::vector<long> codes;
  };
  for (const Case& c : {Case{"missing: everything overhead", false, 0, 1, "Bottoms", 2.0, {10000221}},
                        Case{"the distillate at the products' times", true, 0.5, 1, "overhead", 0.5, {}},
                        Case{"the bottoms at the products' times", true, 0.5, 1, "Bottoms", 1.5, {}},
                        Case{"the whole feed leaves the named product empty", true, 2.0, 1, "Overhead", 0.0,
                             {10000222}},
                        Case{"at the feed's times less tau", true, 0.5, -1, "Overhead", 0.5, {10000223}}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 373.15));
    auto model = modelOf(feed);
    // The residence time of this feed, from a run without a named stream.
    auto plain = modelOf(feed);
    plain->run();
    const double tau = plain->getResidenceTime();
    ASSERT_GT(tau, 1.0);

    Stream named = createStreamFromContents(test::ContinuousPlantFixture::waterFeed(c.kmol, 373.15));
    named.initInterval(c.shift * tau, kFeedTime + c.shift * tau);
    named.setMoleFlowRate(c.kmol / kFeedTime);
    model->setNamedStream("Dry", c.product, c.found ? &named : nullptr);
    model->run();
    for (long code : {10000221L, 10000222L, 10000223L})
      EXPECT_EQ(test::hasMessageCode(*model, code), std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end())
          << code;
    const Stream* top = distillateOf(*model);
    EXPECT_NEAR(top ? top->getTotalMoles() : 0.0, c.distillateKmol, 1e-9);
    // The named product names no receiver (the named stream reaches it itself), so the
    // receiver takes nothing in from it; every unit balances.
    if (c.found && c.kmol < 2.0) {
      const Stream* namedProduct = equalsIgnoreCase(c.product, "Overhead") ? top : bottomsOf(*model);
      ASSERT_NE(namedProduct, nullptr);
      EXPECT_EQ(namedProduct->getToUnit(), nullptr);
      IEquipmentUnit* receiver = equalsIgnoreCase(c.product, "Overhead") ? t1.get() : t2.get();
      bool recorded = false;
      for (const Contents& state : *model->getContentsStates()) recorded |= state.getEquipmentUnit() == receiver;
      EXPECT_FALSE(recorded);
    }
    expectBalanced(*model, feed);
  }
}

// A named stream holding material the feed lacks: only what the feed holds leaves.
TEST_F(ContinuousDistillationModelTest, ANamedStreamTakesOnlyWhatTheFeedHolds) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 373.15));
  auto model = modelOf(feed);
  Stream named = createStreamFromContents(
      test::DistillationFixture::liquid({{kWaterID, 0.5}, {kTolueneID, 3.0}}, 373.15));
  named.initInterval(0, kFeedTime);
  named.setMoleFlowRate(3.5 / kFeedTime);
  model->setNamedStream("Dry", "Overhead", &named);
  model->run();
  const Stream* top = distillateOf(*model);
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(componentKg(*top, kTolueneID), 0.0, 1e-12);
  EXPECT_NEAR(top->getTotalMoles(), 0.5, 1e-9);
  double out = kg(*top) + (bottomsOf(*model) ? kg(*bottomsOf(*model)) : 0.0);
  EXPECT_NEAR(out, kg(feed), 1e-9 * kg(feed));
}

TEST_F(ContinuousDistillationModelTest, TheProductsAreDescribedTimedAndTemperedByTheirEnds) {
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 300.0));
  auto model = modelOf(feed);
  splitWater(*model, 50.0);
  model->setCondenserTemperature(350.0);
  model->run();
  const double tau = model->getResidenceTime();
  ASSERT_GT(tau, 0.0);
  const Stream* top = distillateOf(*model);
  const Stream* bottom = bottomsOf(*model);
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(top->getDescription(), "Distillate stream from S-1 to T-1.");
  EXPECT_EQ(bottom->getDescription(), "Bottoms stream from S-1 to T-2.");
  EXPECT_EQ(top->getToUnit(), t1.get());
  EXPECT_EQ(bottom->getToUnit(), t2.get());
  EXPECT_DOUBLE_EQ(top->getTemperature(), 350.0);
  EXPECT_DOUBLE_EQ(bottom->getTemperature(), model->getBottomsTemperature());
  EXPECT_EQ(top->getUserLabel(), "Distillate");
  EXPECT_EQ(top->getCompanyCode(), "D-1");
  EXPECT_EQ(top->getStreamCategoryID(), 7);
  EXPECT_EQ(bottom->getStreamCategoryID(), 0);
  for (const Stream* s : {top, bottom}) {
    EXPECT_NEAR(s->getStartTime(), tau, 1e-9);
    EXPECT_NEAR(s->getEndTime(), kFeedTime + tau, 1e-9);
    EXPECT_NEAR(s->getMoleFlowRate(), s->getTotalMoles() / kFeedTime, 1e-12);
  }
  expectBalanced(*model, feed);
}

TEST_F(ContinuousDistillationModelTest, TheProductsCarryTheFeedsVapour) {
  Contents held = test::ContinuousPlantFixture::waterFeed(2.0, 373.15);
  held.addComponentToPhase(VAPOR, PureComponent(kBenzeneID), 0.1);
  Stream feed = feedOf(held);
  feed.setMoleFlowRate(held.getMoles() / kFeedTime);
  auto model = modelOf(feed);
  splitWater(*model, 50.0);
  model->run();
  const Stream* bottom = bottomsOf(*model);
  ASSERT_NE(bottom, nullptr);
  EXPECT_NEAR(componentKg(*bottom, kBenzeneID), componentKgOf(kBenzeneID, 0.1), 1e-9);
  EXPECT_NEAR(kg(*distillateOf(*model)) + kg(*bottom), kg(feed), 1e-9 * kg(feed));
}

TEST_F(ContinuousDistillationModelTest, AFlashOnAStillAtItsDefaultPressureIsReportedAndTheFlagCleared) {
  struct FlashOn {
    FlashOn() { flashCalculationOption = true; }
    ~FlashOn() { flashCalculationOption = false; }
  } flash;
  ASSERT_EQ(still->isDefaultPressureEnabled(), 1);
  const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(2.0, 300.0));
  auto model = modelOf(feed);
  splitWater(*model, 50.0);
  model->run();
  EXPECT_NE(test::messageText(*model, 10000328).find("S-1"), std::string::npos);
  EXPECT_EQ(still->isDefaultPressureEnabled(), 0);
  EXPECT_TRUE(findConservationFaults(*model->getContentsStates(), *model->getStreams(), {}).empty());
}

}  // namespace
}  // namespace bw
