// The time-specified batch distillation: inputs, pressures and bubble points, the time from
// rates, the duties, the liquid density of two layers, the percentage and amount splits.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "platform/material/PropertyFunctions.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::arrayOf;
using test::componentsOf;
using test::DistillationFixture;
using test::kBenzeneID;
using test::kTolueneID;
using test::kWaterID;

constexpr double kAtmosphere = 101325.0;

class BatchDistillationModelTest : public ::testing::Test {
 protected:
  // Runs the model and checks its balance.
  static void runBalanced(BatchDistillationModel& model, long modelTypeID = 13) {
    EXPECT_EQ(model.run(modelTypeID), 0);
    test::expectModelBalance(model);
  }
  // The whole liquid goes overhead.
  static void distilAll(BatchDistillationModel& model) { model.setDefaultDestination("OverHead"); }
  static const Contents& after(const Model& model) { return (*model.getContentsStates())[1]; }
  // The model's codes but the "none serves" of its two duties: the fixture has no services
  // (BatchDistillationServicesTest checks those).
  static std::vector<long> codesBesideServices(const Model& model) {
    std::vector<long> codes = test::codesOf(model);
    std::erase_if(codes, [](long code) { return code == 10000023 || code == 10000028; });
    return codes;
  }

  DistillationFixture fixture;
};

TEST_F(BatchDistillationModelTest, SettersKeepWhatTheyAreGiven) {
  BatchDistillationModel model{Contents()};
  model.setDefaultDestination("overhead");
  EXPECT_EQ(model.getDefaultDestination(), "overhead");
  model.setDefaultDestination("Top");
  EXPECT_EQ(model.getDefaultDestination(), "Bottoms");
  model.setDefaultDestination("BOTTOMS");
  EXPECT_EQ(model.getDefaultDestination(), "BOTTOMS");

  for (const auto& [given, kept] : {std::pair{"kg", "Mole"}, {"Mass", "Mass"}, {"mass", "Mole"}, {"Mole", "Mole"}}) {
    model.setComponentAmounts(componentsOf({kBenzeneID}), arrayOf({1.0}), given);
    EXPECT_EQ(model.getAmountBasis(), kept) << given;
  }

  for (double ratio : {0.0, -1.0, 2.5}) {
    model.setRefluxRatio(ratio);
    EXPECT_EQ(model.getRefluxRatio(), ratio);
  }
  model.setRefluxRatio(1e35);
  EXPECT_EQ(model.getRefluxRatio(), 2.5);

  model.setBottomsPressure(2e5);
  for (double ignored : {0.0, -5.0, 1e35}) model.setBottomsPressure(ignored);
  EXPECT_EQ(model.getBottomsPressure(), 2e5);

  // The receiver vents to the condenser pressure, which only the run may know.
  model.setReceiverVentOption(1.0);
  EXPECT_EQ(model.getReceiverVentPressure(), 1.0);
  model.setCondenserPressure(5e4);
  model.setReceiverVentOption(1.0);
  EXPECT_EQ(model.getReceiverVentPressure(), 5e4);
  for (double off : {0.0, 1e35}) {
    model.setReceiverVentOption(off);
    EXPECT_EQ(model.getReceiverVentPressure(), 1e35);
  }
}

TEST_F(BatchDistillationModelTest, EveryOtherCodeRunsTheTimeSpecifiedDistillation) {
  auto runWith = [&](long code, std::vector<long>& codes, std::vector<double>& values, double& duration) {
    BatchDistillationModel model(DistillationFixture::liquid({{kBenzeneID, 4.0}, {kTolueneID, 6.0}}, 300.0));
    model.setComponentSplits(componentsOf({kBenzeneID}), arrayOf({80.0}), arrayOf<std::string>({"Overhead"}));
    model.setRefluxRatio(2.0);
    model.setBoilUpRate(0.01, "kmole/s");
    runBalanced(model, code);
    codes = test::codesOf(model);
    values.assign(model.getResultValues()->begin(), model.getResultValues()->end());
    duration = model.getDuration();
    EXPECT_NEAR(model.getDistillateStream().getComponentMoles(PureComponent(kBenzeneID)), 3.2, 1e-9);
  };
  std::vector<long> codes13, codes50;
  std::vector<double> values13, values50;
  double t13 = 0.0, t50 = 0.0;
  runWith(13, codes13, values13, t13);
  runWith(50, codes50, values50, t50);
  EXPECT_EQ(codes13, codes50);
  EXPECT_EQ(values13, values50);
  EXPECT_EQ(t13, t50);
  EXPECT_NEAR(t13, 3.0 * 3.2 / 0.01, 1e-6);

  // The model's own run slot passes 13.
  BatchDistillationModel model(DistillationFixture::liquid({{kBenzeneID, 4.0}, {kTolueneID, 6.0}}, 300.0));
  Model& base = model;
  base.run();
  EXPECT_NEAR(model.getDuration(), test::kDefaultDistillationTime, 0.0);
}

TEST_F(BatchDistillationModelTest, PressuresFollowEachOtherAndThePot) {
  struct Case {
    double pb, pc;
    double takenPb, takenPc;
    bool warned;
  };
  const Case cases[] = {{2e5, 3e5, 2e5, 2e5, true},   {0.0, 0.0, kAtmosphere, kAtmosphere, false},
                        {2e5, 0.0, 2e5, 2e5, false},  {0.0, 5e4, 5e4, 5e4, false},
                        {2e5, 1e5, 2e5, 1e5, false}};
  for (const Case& c : cases) {
    BatchDistillationModel model(DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0));
    model.setBottomsPressure(c.pb);
    model.setCondenserPressure(c.pc);
    runBalanced(model);
    EXPECT_EQ(model.getBottomsPressure(), c.takenPb) << c.pb << " " << c.pc;
    EXPECT_EQ(model.getCondenserPressure(), c.takenPc) << c.pb << " " << c.pc;
    const std::vector<long> codes = test::codesOf(model);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000248), c.warned ? 1 : 0);
    EXPECT_EQ(test::resultOf(model, "Bottoms Pressure"), c.takenPb);
    EXPECT_EQ(test::resultOf(model, "Condenser Pressure"), c.takenPc);
  }
}

TEST_F(BatchDistillationModelTest, TheBottomsStartAtTheirBubblePoint) {
  // Acetonitrile / nitromethane, x1 = 0.6, under 70 kPa: BUBL T gives 76.42 C.
  BatchDistillationModel model(
      DistillationFixture::liquid({{test::kAcetonitrileID, 6.0}, {test::kNitromethaneID, 4.0}}, 300.0));
  model.setBottomsPressure(7e4);
  runBalanced(model);
  EXPECT_NEAR(test::resultOf(model, "Bubble Point Temperature - Initial Bottoms Mixture"), 349.57, 0.05);
  // Nothing distils, so the bottoms end where they started.
  EXPECT_NEAR(test::resultOf(model, "Bubble Point Temperature - Final Bottoms Mixture"), 349.57, 0.05);
  EXPECT_NEAR(after(model).getTemperature(), 349.57, 0.05);

  // A given bottoms temperature and a final temperature: the final one is the bottoms'.
  BatchDistillationModel both(DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0));
  both.setBottomsTemperature(360.0);
  both.setFinalTemperature(370.0);
  runBalanced(both);
  const std::vector<long> codes = test::codesOf(both);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 10000249), codes.end());
  EXPECT_NEAR(test::resultOf(both, "Heat Duty In Bottoms"),
              DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0).getSensibleHeat(300.0, 370.0), 1e-6);
  EXPECT_EQ(after(both).getTemperature(), 370.0);
}

// A pot without a bubble point (an oil that does not boil, or toluene under a pressure above
// its vapour pressure at 873.15 K) stays at its temperature, and so do the overhead and the
// condenser: each with its message, and no temperature that was not computed.
TEST_F(BatchDistillationModelTest, WithoutABubblePointThePotAndTheCondenserKeepTheirTemperature) {
  struct Case {
    const char* name;
    long component;
    double pressureOver873;  // the bottoms pressure over the pot's vapour pressure at 873.15 K; 0: 1 atm
  };
  const Case cases[] = {{"an oil that does not boil", test::kNonVolatileID, 0.0},
                        {"toluene beyond its vapour pressures", kTolueneID, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Contents pot = DistillationFixture::liquid({{c.component, 10.0}}, 300.0);
    BatchDistillationModel model(pot);
    if (c.pressureOver873 > 0.0) model.setBottomsPressure(c.pressureOver873 * pot.getLiquidVaporPressure(873.15));
    distilAll(model);
    runBalanced(model);
    EXPECT_TRUE(test::hasMessageCode(model, 10000250));
    EXPECT_TRUE(test::hasMessageCode(model, 10000557));
    EXPECT_EQ(after(model).getTemperature(), 300.0);
    EXPECT_EQ(model.getDistillateStream().getTemperature(), 300.0);
    EXPECT_EQ(test::rowCount(model, "Bubble Point Temperature - Condenser Mixture"), 0);
    test::expectNoValueNotComputed(model);
  }
}

// 10 kmol of overhead liquid, R = 2; the bottoms keep a non-volatile oil, whose liquid a
// boil-up rate needs.
TEST_F(BatchDistillationModelTest, TheTimeFollowsFromTheRates) {
  struct Case {
    const char* name;
    double boilUp, distillate;
    double time;
    std::vector<long> codes;
    double refluxRow;
  };
  const double t47 = test::kDefaultDistillationTime;
  const Case cases[] = {
      {"boil-up", 0.01, 0.0, 3000.0, {}, 2.0},
      {"distillate", 0.0, 0.01, 1000.0, {}, 2.0},
      {"distillate above boil-up", 0.01, 0.02, t47, {10000257, 10000258}, 0.0},
      {"distillate within boil-up", 0.03, 0.01, 1000.0, {10000257}, 2.0},
      {"none", 0.0, 0.0, t47, {10000256}, 2.0},
  };
  for (const Case& c : cases) {
    BatchDistillationModel model(DistillationFixture::liquid({{kTolueneID, 10.0}, {test::kNonVolatileID, 5.0}}, 300.0));
    model.setComponentSplits(componentsOf({kTolueneID}), arrayOf({100.0}), arrayOf<std::string>({"Overhead"}));
    model.setRefluxRatio(2.0);
    model.setBoilUpRate(c.boilUp, "kmole/s");
    model.setDistillateRate(c.distillate, "kmole/s");
    runBalanced(model);
    EXPECT_NEAR(model.getDuration(), c.time, 1e-9) << c.name;
    EXPECT_EQ(codesBesideServices(model), c.codes) << c.name;
    EXPECT_EQ(test::resultOf(model, "Reflux Ratio"), c.refluxRow) << c.name;
    EXPECT_EQ(model.getRefluxRatio(), c.refluxRow) << c.name;
    EXPECT_NEAR(model.getDistillateStream().getTotalMoles(), 10.0, 1e-9) << c.name;
  }
  // The default time is reported as such, with the default reflux ratio.
  BatchDistillationModel defaults(DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0));
  distilAll(defaults);
  runBalanced(defaults);
  EXPECT_EQ(test::resultOf(defaults, "Distillation Time"), t47);
  EXPECT_EQ((*defaults.getResultBases())[0], "Default");
  EXPECT_EQ(test::resultOf(defaults, "Reflux Ratio"), test::kDefaultRefluxRatio);
  EXPECT_EQ((*defaults.getResultBases())[1], "Default");
}

TEST_F(BatchDistillationModelTest, AnEmptyOverheadTakesTheDefaultTime) {
  struct Case {
    double boilUp, distillate;
    std::vector<long> codes;
  };
  // The distillate rate is measured on the overhead's liquid: a liquid-free overhead refuses it
  // (10000255) before the time is decided, so it counts as not given there.
  const Case cases[] = {{0.01, 0.0, {10000259, 10000261, 10000263}},
                        {0.0, 0.01, {10000255, 10000256, 10000263}},
                        {0.01, 0.01, {10000255, 10000259, 10000261, 10000263}}};
  for (const Case& c : cases) {
    // No row and the default destination is the bottoms: nothing goes overhead.
    BatchDistillationModel model(DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0));
    model.setBoilUpRate(c.boilUp, "kmole/s");
    model.setDistillateRate(c.distillate, "kmole/s");
    runBalanced(model);
    EXPECT_EQ(codesBesideServices(model), c.codes);
    EXPECT_EQ(model.getDuration(), test::kDefaultDistillationTime);
    EXPECT_EQ(model.getUtilities()->getCount(), 0);
    EXPECT_EQ(model.getStreams()->getCount(), 0);
  }
}

// With the default time stored as 0 and no time or rate, the overhead cannot leave over
// no time: it stays in the pot, and the run goes on as for an empty overhead.
TEST_F(BatchDistillationModelTest, OverNoTimeTheOverheadStaysInThePot) {
  fixture.defaults.set(47, 0.0);
  const Contents pot = DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0);
  BatchDistillationModel model(pot);
  distilAll(model);
  runBalanced(model);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(codesBesideServices(model), (std::vector<long>{10000256, 10000263}));
  test::expectBalance(test::componentTotals(after(model)), {{kTolueneID, 10.0}});
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_EQ(model.getDistillateStream().getMoleFlowRate(), 0.0);
  for (const std::string& row : *model.getResultDescriptions()) EXPECT_NE(row, "Heat Duty In Condenser");
}

TEST_F(BatchDistillationModelTest, ChargesLongerThanTheDistillationSetItsTime) {
  Material toluene;
  toluene.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kTolueneID), 1.0);
  toluene.setTemperature(300.0);
  ChargeSpec charge;
  charge.setMaterial(toluene);
  charge.setAmount(2.0);
  charge.setChargeTime(600.0);
  Array<ChargeSpec> charges;
  charges.add(charge);

  Contents pot = DistillationFixture::liquid({{kBenzeneID, 5.0}}, 300.0, fixture.pot);
  pot.setTime(100.0);
  BatchDistillationModel model(pot);
  model.setChargeList(charges);
  model.setComponentSplits(componentsOf({kBenzeneID}), arrayOf({50.0}), arrayOf<std::string>({"Overhead"}));
  model.setDistillationTime(60.0);
  runBalanced(model);
  EXPECT_EQ(model.getDuration(), 600.0);
  const std::vector<long> codes = test::codesOf(model);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 10000006), codes.end());
  // The pot is split after the charges and ends at its start plus the time.
  EXPECT_NEAR(after(model).getComponentMoles(PureComponent(kTolueneID)), 2.0, 1e-9);
  EXPECT_NEAR(after(model).getComponentMoles(PureComponent(kBenzeneID)), 2.5, 1e-9);
  EXPECT_EQ(after(model).getTime(), 700.0);
  EXPECT_EQ(model.getDistillateStream().getStartTime(), 100.0);
}

TEST_F(BatchDistillationModelTest, TheCondenserTakesTheLatentHeatOfTheBoiledOverhead) {
  // 10 kmol of water boiled three times at 101325 Pa: 30 kmol x 40.65 MJ/kmol (steam tables).
  const Contents water = DistillationFixture::liquid({{kWaterID, 10.0}}, 298.15);
  struct Case {
    double tc;
    bool lowered;
  };
  double latentDuty = 0.0;
  for (const Case& c : {Case{0.0, false}, Case{400.0, true}, Case{350.0, false}}) {
    BatchDistillationModel model(water);
    distilAll(model);
    model.setRefluxRatio(2.0);
    model.setCondenserTemperature(c.tc);
    runBalanced(model);
    const double duty = test::resultOf(model, "Heat Duty In Condenser");
    const Stream& distillate = model.getDistillateStream();
    const double bubblePoint = test::resultOf(model, "Bubble Point Temperature - Condenser Mixture");
    EXPECT_NEAR(bubblePoint, 373.15, 0.05);
    const std::vector<long> codes = test::codesOf(model);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000262), c.lowered ? 1 : 0);
    Material atBubblePoint(distillate);
    atBubblePoint.setTemperature(bubblePoint);
    const double latent = -10.0 * 3.0 * atBubblePoint.getHeatOfVaporization();
    if (c.tc != 350.0) {
      latentDuty = duty;
      EXPECT_NEAR(duty, latent, 1e-9 * std::fabs(latent)) << c.tc;
      EXPECT_NEAR(duty, -1219.5e6, 0.01 * 1219.5e6);
      EXPECT_NEAR(distillate.getTemperature(), bubblePoint, 1e-9);
    } else {
      // Sub-cooled to 350 K.
      const double cp = getAveragedProperty(atBubblePoint, "HeatCapacity", bubblePoint, 350.0);
      EXPECT_NEAR(duty, latentDuty + 10.0 * cp * (350.0 - bubblePoint), 1e-9 * std::fabs(duty));
      EXPECT_EQ(distillate.getTemperature(), 350.0);
    }
  }
}

TEST_F(BatchDistillationModelTest, TheBottomsHeatTheirLiquidAndBoilTheOverhead) {
  // Water from 298.15 K to its boiling point (10 kmol x 18.015 x 314.2 kJ/kg = 56.6 MJ), then
  // boiled three times (1219.5 MJ), by the steam tables.
  BatchDistillationModel model(DistillationFixture::liquid({{kWaterID, 10.0}}, 298.15));
  distilAll(model);
  model.setRefluxRatio(2.0);
  runBalanced(model);
  EXPECT_NEAR(test::resultOf(model, "Heat Duty In Bottoms"), 1276.1e6, 0.01 * 1276.1e6);
  EXPECT_NEAR(test::resultOf(model, "Bubble Point Temperature - Initial Bottoms Mixture"), 373.15, 0.05);
}

TEST_F(BatchDistillationModelTest, TwoLiquidLayersAddTheirVolumes) {
  // Two non-volatile layers of 55.5 and 24.7 kmol/m3 stay; benzene goes overhead.
  for (auto [id, density] : {std::pair{11721L, 55.5}, {11722L, 24.7}}) {
    PureComponentData d = test::constantCpLiquidData();
    d.materialID = d.constantsMaterialID = id;
    d.liquidDensity.c[0] = density;
    fixture.materials.add(d);
  }
  Contents pot = DistillationFixture::liquid({{11721, 1.0}, {kBenzeneID, 2.0}}, 300.0);
  pot.addComponentToPhase(LIQUID2, PureComponent(11722), 1.0);
  BatchDistillationModel model(pot);
  model.setComponentSplits(componentsOf({kBenzeneID}), arrayOf({100.0}), arrayOf<std::string>({"Overhead"}));
  model.setRefluxRatio(2.0);
  model.setBoilUpRate(1.0, "Cubic m/h");
  runBalanced(model);
  const double density = 55.5 * 24.7 * 2.0 / (55.5 + 24.7);
  EXPECT_NEAR(density, 34.19, 0.005);
  EXPECT_NEAR(model.getDuration(), 3.0 * 2.0 / (density / 3600.0), 1e-9 * model.getDuration());
}

TEST_F(BatchDistillationModelTest, PercentagesSplitBothLiquids) {
  const PureComponent benzene(kBenzeneID);
  struct Case {
    const char* destination;
    double overheadShare;
  };
  for (const Case& c : {Case{"Overhead", 0.3}, Case{"Bottoms", 0.7}, Case{"Elsewhere", 0.0}}) {
    Contents pot = fixture.twoLiquidPot();
    pot.addComponentToPhase(LIQUID1, benzene, 0.5);
    BatchDistillationModel model(pot);
    model.setComponentSplits(componentsOf({kBenzeneID}), arrayOf({30.0}), arrayOf<std::string>({c.destination}));
    runBalanced(model);
    for (PHASE phase : {LIQUID1, LIQUID2})
      EXPECT_NEAR(after(model).getComponentMolesInPhase(phase, benzene),
                  (1.0 - c.overheadShare) * pot.getComponentMolesInPhase(phase, benzene), 1e-9)
          << c.destination;
    EXPECT_NEAR(model.getDistillateStream().getTotalMoles(), c.overheadShare * 1.5, 1e-9) << c.destination;
  }
}

TEST_F(BatchDistillationModelTest, OverheadByDefaultTakesEveryLiquid) {
  Contents pot = fixture.twoLiquidPot();
  pot.addComponentToPhase(VAPOR, PureComponent(test::kNitrogenID), 0.2);
  pot.addComponentToPhase(SOLID, PureComponent(test::kSodiumChlorideID), 0.3);
  BatchDistillationModel model(pot);
  model.setDefaultDestination("OverHead");
  runBalanced(model);
  test::expectBalance(test::componentTotals(model.getDistillateStream()),
                      {{kWaterID, 6.0}, {kTolueneID, 4.0}, {kBenzeneID, 1.0}});
  EXPECT_NEAR(after(model).getComponentMoles(PureComponent(test::kSodiumChlorideID)), 0.3, 1e-9);
  EXPECT_EQ(after(model).getPhaseMoles(LIQUID1) + after(model).getPhaseMoles(LIQUID2), 0.0);
}

TEST_F(BatchDistillationModelTest, AnAmountOfListedComponentsGoesOverheadInItsShares) {
  BatchDistillationModel model(DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0));
  model.setComponentAmounts(componentsOf({kBenzeneID, kTolueneID}), arrayOf({1.0, 3.0}), "Mass");
  model.setAmountToDistil(100.0, "kg");
  model.setAmountLocation("Overhead");
  runBalanced(model);
  const Stream& distillate = model.getDistillateStream();
  EXPECT_NEAR(distillate.getComponentMoles(PureComponent(kBenzeneID)) * PureComponent(kBenzeneID).getMolecularWeight(),
              25.0, 1e-9);
  EXPECT_NEAR(distillate.getComponentMoles(PureComponent(kTolueneID)) * PureComponent(kTolueneID).getMolecularWeight(),
              75.0, 1e-9);

  // The same amount measured in the bottoms leaves the rest overhead.
  BatchDistillationModel kept(DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0));
  kept.setComponentAmounts(componentsOf({kBenzeneID, kTolueneID}), arrayOf({1.0, 3.0}), "Mass");
  kept.setAmountToDistil(100.0, "kg");
  kept.setAmountLocation("Pot");
  runBalanced(kept);
  EXPECT_NEAR(after(kept).getComponentMoles(PureComponent(kBenzeneID)) * PureComponent(kBenzeneID).getMolecularWeight(),
              25.0, 1e-9);
}

TEST_F(BatchDistillationModelTest, EveryStreamCarriesMaterial) {
  // A pot outside any unit has no vent; no empty stream is kept.
  BatchDistillationModel model(DistillationFixture::liquid({{kTolueneID, 10.0}}, 300.0));
  distilAll(model);
  runBalanced(model);
  ASSERT_EQ(model.getStreams()->getCount(), 1);
  for (const Stream& s : *model.getStreams()) EXPECT_GT(s.getTotalMoles(), 0.0);
}

}  // namespace
}  // namespace bw
