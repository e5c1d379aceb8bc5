// The distillation whose time follows from heat transfer: the heat-up through the jacket as
// the U-based sub-model gives it, then boiling the overhead at the bubble point through the
// same 5 m2, by a condensing or a sensible medium; the fallbacks to the time-specified
// distillation; the external-exchanger variant.
//
// Pot: water of the materials database in a flat-ended vessel whose jacket wets exactly its
// 5 m2 bottom; the sibling medium's steam (423.15 K, latent heat 4e7 J/kmol) and its hot
// liquid (423.15 K, 75300 J/(kmol K)).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/SubModelUBasedHeat.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

constexpr long kWater = 11450;
constexpr double kStart = 100.0;   // s
constexpr double kTs = 423.15;     // K, both media
constexpr double kArea = 5.0;      // m2
constexpr double kDefaultTime = 1800.0;
constexpr double kDefaultLiquidU = 400.0;
constexpr double kDefaultCondensingU = 800.0;
constexpr double kDefaultCirculation = 0.01;  // m3/s

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

int rowOf(const Model& model, const std::string& description) { return test::findResultRow(model, description); }

std::string basisOf(const Model& model, const std::string& description) {
  const int row = rowOf(model, description);
  return row < 0 ? std::string("none") : (*model.getResultBases())[row];
}

class BatchDistillationHeatTransferTest : public ::testing::Test {
 protected:
  BatchDistillationHeatTransferTest() { fixture.useServices({test::kMediumSteamID, test::kHotLiquidID}); }

  // kmol of water at t (K) in the 5 m2 vessel from kStart, half of it overhead at R = 0.
  Contents pot(double kmol, double t) const {
    Contents c = test::makeContents({{LIQUID1, kWater, kmol}}, t);
    c.setEquipmentUnit(vessel.get());
    c.setTime(kStart);
    c.setPressure(101325.0);
    return c;
  }
  static void halfOverhead(BatchDistillationModel& model) {
    model.setComponentSplits(test::componentsOf({kWater}), test::arrayOf({50.0}),
                             test::arrayOf<std::string>({"Overhead"}));
    model.setRefluxRatio(0.0);
  }
  // The model on 20 kmol of water at 298.15 K, half overhead, U 500 and 1000, with the medium
  // given; run with the code and balanced.
  std::unique_ptr<BatchDistillationModel> run(const Utility& medium, long code = 37, double t0 = 298.15) {
    auto model = std::make_unique<BatchDistillationModel>(pot(20.0, t0));
    halfOverhead(*model);
    model->setHeatingUtility(medium);
    model->setLiquidServiceU(500.0);
    model->setCondensingServiceU(1000.0);
    EXPECT_EQ(model->run(code), 0);
    test::expectModelBalance(*model);
    return model;
  }
  static const Utility* heatingOf(const Model& model) {
    for (const Utility& u : *model.getUtilities())
      if (u.getServiceType() != 1) return &u;
    return nullptr;
  }
  // Q_e of the run: the overhead boiled once at the bottoms' bubble point.
  static double evaporationDuty(const BatchDistillationModel& model, double tb) {
    Material overhead(model.getDistillateStream());
    overhead.setTemperature(tb);
    return model.getDistillateStream().getTotalMoles() * overhead.getHeatOfVaporization();
  }

  test::HeatSubModelFixture fixture;
  test::ScopedOperationDefaults defaults{{{42, 298.15}, {43, 101325.0}, {47, kDefaultTime}, {115, 1.5},
                                          {66, kDefaultLiquidU}, {67, kDefaultCondensingU},
                                          {36, kDefaultCirculation}}};
  test::ScopedDisplayUnits units{{}};  // rows in internal units
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
  std::unique_ptr<test::TestEquipmentUnit> exchanger = test::makeFiveSquareMetreExchanger();
};

TEST_F(BatchDistillationHeatTransferTest, SteamHeatsThePotThenBoilsTheOverheadAtItsBubblePoint) {
  const Utility steam = test::utilityWithFlow(test::kMediumSteamID, 100.0);
  const auto model = run(steam);
  const double tb = (*model->getContentsStates())[0].getBubblePointTemperature(101325.0);
  EXPECT_NEAR(tb, 373.15, 0.1);

  // The heat-up is the U-based sub-model's on the same pot.
  SubModelUBasedHeat heatUp;
  heatUp.setContents(pot(20.0, 298.15));
  heatUp.setFinalTemperature(tb);
  heatUp.setOwnerCalculationCase(37);
  heatUp.setUtility(steam);
  heatUp.setLiquidServiceU(500.0);
  heatUp.setCondensingServiceU(1000.0);
  heatUp.run();
  const double tHeat = heatUp.getDuration();
  ASSERT_GT(tHeat, 0.0);
  EXPECT_NEAR(test::resultOf(*model, "Time Required to Heat to the Bubble Point"), tHeat, 1e-9 * tHeat);

  // 10 kmol x 40.65 MJ/kmol over 1000 W/(m2 K) x 5 m2 x 50 K.
  const double tEvap = test::resultOf(*model, "Time Required to Evaporate the Top Mixture");
  EXPECT_NEAR(tEvap, 1626.0, 0.01 * 1626.0);
  EXPECT_NEAR(tEvap, evaporationDuty(*model, tb) / (1000.0 * kArea * (kTs - tb)), 1e-9 * tEvap);
  EXPECT_NEAR(model->getDuration(), tHeat + tEvap, 1e-9 * tEvap);
  EXPECT_NEAR(model->getDistillateStream().getTotalMoles(), 10.0, 1e-9);

  // The heat-up's profile, then five points while boiling.
  const Array<double> times = model->getTimeProfile(), temperatures = model->getTemperatureProfile();
  ASSERT_EQ(times.getCount(), heatUp.getTimeProfile().getCount() + 5);
  const int first = times.getCount() - 5;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(times[first + k - 1], kStart + tHeat + k * tEvap / 5.0, 1e-6) << k;
    EXPECT_EQ(temperatures[first + k - 1], tb) << k;
  }
  for (const char* area : {"Heat Transfer Area Before the Separation", "Heat Transfer Area After the Separation",
                           "Average Heat Transfer Area Used in Simulation"})
    EXPECT_NEAR(test::resultOf(*model, area), kArea, 1e-9) << area;

  // The steam carries the whole bottoms duty over the time, and its flow follows from it.
  const Utility* used = heatingOf(*model);
  ASSERT_NE(used, nullptr);
  const double qb = test::resultOf(*model, "Heat Duty In Bottoms");
  EXPECT_NEAR(used->getHeatDuty(), qb, 1e-9 * qb);
  EXPECT_NEAR(used->getEndTime(), kStart + model->getDuration(), 1e-6);
  EXPECT_NEAR(used->getMolarFlowRate(), qb / (used->getLatentHeat() * model->getDuration()), 1e-12);
  EXPECT_TRUE(has(test::codesOf(*model), 10000083));
  EXPECT_NEAR((*model->getContentsStates())[1].getTime(), kStart + model->getDuration(), 1e-6);
}

TEST_F(BatchDistillationHeatTransferTest, TheMediumLimitsTheEvaporation) {
  // Steam whose flow carries less than U A dT allows: the flow sets the time, U comes down.
  {
    const double flow = 0.002;  // kmol/s: 80 kW against 250 kW
    const auto model = run(test::utilityWithFlow(test::kMediumSteamID, flow));
    const double tb = (*model->getContentsStates())[0].getBubblePointTemperature(101325.0);
    const double tEvap = test::resultOf(*model, "Time Required to Evaporate the Top Mixture");
    EXPECT_NEAR(tEvap, evaporationDuty(*model, tb) / (flow * 4.0e7), 1e-9 * tEvap);
  }
  // A sensible medium: U_l A LMTD between its supply and return and the boiling pot.
  {
    const auto model = run(test::utilityWithFlow(test::kHotLiquidID, 1.0));
    const double tb = (*model->getContentsStates())[0].getBubblePointTemperature(101325.0);
    const Utility* used = heatingOf(*model);
    ASSERT_NE(used, nullptr);
    const double lmtd = logMeanTemperatureDifference(kTs, tb, used->getReturnTemperature(), tb);
    ASSERT_GT(lmtd, 0.0);
    const double tEvap = test::resultOf(*model, "Time Required to Evaporate the Top Mixture");
    EXPECT_NEAR(tEvap, evaporationDuty(*model, tb) / (500.0 * kArea * lmtd), 1e-9 * tEvap);
    EXPECT_FALSE(has(test::codesOf(*model), 10000083));
  }
}

TEST_F(BatchDistillationHeatTransferTest, WhatTheHeatTransferCannotDoFallsBackOrIsReported) {
  const Utility steam = test::utilityWithFlow(test::kMediumSteamID, 100.0);
  // The time-specified result of the same pot, for comparison.
  const auto timeSpecified = [&](double t0) {
    auto model = std::make_unique<BatchDistillationModel>(pot(20.0, t0));
    halfOverhead(*model);
    model->setHeatingUtility(steam);
    model->run(13);
    return model;
  };
  // Above its bubble point: 10000265, the initial bubble point reported, the default time.
  {
    const auto model = run(steam, 37, 380.0);
    EXPECT_TRUE(has(test::codesOf(*model), 10000265));
    EXPECT_EQ(basisOf(*model, "Bubble Point Temperature - Initial Bottoms Mixture"), "Calculated");
    EXPECT_EQ(model->getDuration(), kDefaultTime);
    EXPECT_NEAR(model->getDistillateStream().getTotalMoles(), 10.0, 1e-9);
    EXPECT_EQ(rowOf(*model, "Time Required to Evaporate the Top Mixture"), -1);
  }
  // At its bubble point and with no charges: nothing would heat it, so the overhead leaves
  // as the time-specified distillation has it, not in no time.
  {
    const double tb = pot(20.0, 298.15).getBubblePointTemperature(101325.0);
    const auto model = run(steam, 37, tb);
    const auto reference = timeSpecified(tb);
    EXPECT_EQ(model->getDuration(), reference->getDuration());
    EXPECT_EQ(model->getDuration(), kDefaultTime);
    EXPECT_NEAR(model->getDistillateStream().getTotalMoles(), 10.0, 1e-9);
    EXPECT_EQ(test::codesOf(*model), test::codesOf(*reference));
    EXPECT_EQ(rowOf(*model, "Time Required to Heat to the Bubble Point"), -1);
  }
  // No liquid: 10000445 and the time-specified result.
  {
    Contents gas = test::makeContents({{VAPOR, kWater, 1.0}}, 400.0);
    gas.setEquipmentUnit(vessel.get());
    BatchDistillationModel model(gas);
    model.setHeatingUtility(steam);
    model.run(38);
    test::expectModelBalance(model);
    const std::vector<long> codes = test::codesOf(model);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), 10000445);
    EXPECT_EQ(model.getDuration(), kDefaultTime);
  }
  // Rates are ignored, U values not given take their defaults.
  {
    BatchDistillationModel model(pot(20.0, 298.15));
    halfOverhead(model);
    model.setHeatingUtility(steam);
    model.setBoilUpRate(0.01, "kmole/s");
    model.setDistillateRate(0.01, "kmole/s");
    model.run(71);
    test::expectModelBalance(model);
    const std::vector<long> codes = test::codesOf(model);
    for (long code : {10000254L, 10000255L, 10000089L, 10000088L}) EXPECT_TRUE(has(codes, code)) << code;
    EXPECT_EQ(basisOf(model, "Heat Transfer Coefficient - Liquid"), "Default");
    EXPECT_EQ(basisOf(model, "Heat Transfer Coefficient - Vapor"), "Default");
    EXPECT_EQ(test::resultOf(model, "Heat Transfer Coefficient - Vapor"), kDefaultCondensingU);
    const double tb = (*model.getContentsStates())[0].getBubblePointTemperature(101325.0);
    const double tEvap = test::resultOf(model, "Time Required to Evaporate the Top Mixture");
    EXPECT_NEAR(tEvap, evaporationDuty(model, tb) / (kDefaultCondensingU * kArea * (kTs - tb)), 1e-9 * tEvap);
  }
}

TEST_F(BatchDistillationHeatTransferTest, ChargesThatLastLongerSpreadTheDistillationOverThem) {
  // 1 kmol of water charged over 20000 s, far longer than heating and boiling take: the
  // distillation lasts as long, its profile stretches about its start, and the medium
  // carries the same heat over the longer time.
  constexpr double kCharging = 20000.0;
  Material water;
  water.createFromMaterialID(kWater);
  water.setTemperature(298.15);
  ChargeSpec charge;
  charge.setMaterial(water);
  charge.setAmount(1.0);
  charge.setChargeTime(kCharging);
  Array<ChargeSpec> charges;
  charges.add(charge);
  struct Case {
    const char* name;
    Utility medium;
  };
  const Case cases[] = {{"steam", test::utilityWithFlow(test::kMediumSteamID, 100.0)},
                        {"hot liquid", test::utilityWithFlow(test::kHotLiquidID, 1.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchDistillationModel model(pot(20.0, 298.15));
    halfOverhead(model);
    model.setChargeList(charges);
    model.setHeatingUtility(c.medium);
    model.setLiquidServiceU(500.0);
    model.setCondensingServiceU(1000.0);
    ASSERT_EQ(model.run(37), 0);
    test::expectModelBalance(model);
    const double tHeat = test::resultOf(model, "Time Required to Heat to the Bubble Point");
    const double tEvap = test::resultOf(model, "Time Required to Evaporate the Top Mixture");
    const double t = tHeat + tEvap;
    ASSERT_GT(tHeat, 0.0);
    ASSERT_GT(tEvap, 0.0);
    ASSERT_LT(t, kCharging);
    EXPECT_EQ(model.getDuration(), kCharging);
    EXPECT_NEAR((*model.getContentsStates())[1].getTime(), kStart + kCharging, 1e-6);
    EXPECT_NEAR(model.getDistillateStream().getTotalMoles(), 10.5, 1e-9);

    const Array<double> times = model.getTimeProfile();
    ASSERT_GE(times.getCount(), 5);
    const double stretch = kCharging / t;
    EXPECT_EQ(times[0], kStart);
    for (int k = 1; k <= 5; ++k)
      EXPECT_NEAR(times[times.getCount() - 6 + k], kStart + (tHeat + k * tEvap / 5.0) * stretch, 1e-6) << k;

    const Utility* used = heatingOf(model);
    ASSERT_NE(used, nullptr);
    const double qb = test::resultOf(model, "Heat Duty In Bottoms");
    EXPECT_NEAR(used->getHeatDuty(), qb, 1e-9 * qb);
    EXPECT_DOUBLE_EQ(used->getStartTime(), kStart);
    EXPECT_NEAR(used->getEndTime(), kStart + kCharging, 1e-6);
    if (used->getServiceType() == 2)
      EXPECT_NEAR(used->getMolarFlowRate(), qb / (used->getLatentHeat() * kCharging), 1e-12);
    else
      EXPECT_NEAR(used->getMolarFlowRate(), 1.0 / stretch, 1e-12);
  }
}

TEST_F(BatchDistillationHeatTransferTest, NoHeatingMediumLeavesTheOverheadInThePot) {
  // Nothing to heat with: no heat-up time and nothing to boil over; nothing distils.
  fixture.useServices({});
  BatchDistillationModel model(pot(20.0, 298.15));
  halfOverhead(model);
  model.setLiquidServiceU(500.0);
  model.setCondensingServiceU(1000.0);
  model.run(37);
  test::expectModelBalance(model);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(model.getDistillateStream().getTotalMoles(), 0.0);
  EXPECT_NEAR((*model.getContentsStates())[1].getMoles(), 20.0, 1e-9);
  EXPECT_TRUE(has(test::codesOf(model), 10000263));
}

TEST_F(BatchDistillationHeatTransferTest, AnExternalExchangerHeatsByCirculation) {
  // A sensible medium through the 5 m2 exchanger, no circulation flow given.
  BatchDistillationModel model(pot(20.0, 298.15));
  halfOverhead(model);
  model.setHeatingUtility(test::utilityWithFlow(test::kHotLiquidID, 1.0));
  model.setLiquidServiceU(500.0);
  model.setCondensingServiceU(1000.0);
  model.setHeatExchangerUnit(exchanger.get());
  EXPECT_EQ(model.run(93), 0);
  test::expectModelBalance(model);
  EXPECT_TRUE(has(test::codesOf(model), 10000090));
  const int circulationRow = rowOf(model, "Volumetric Flowrate through Heat Exchanger");
  ASSERT_GE(circulationRow, 0);
  EXPECT_EQ(circulationRow, rowOf(model, "Heat Transfer Coefficient - Vapor") + 1);
  EXPECT_EQ(basisOf(model, "Volumetric Flowrate through Heat Exchanger"), "Default");
  EXPECT_EQ(rowOf(model, "Average Heat Transfer Area Used in Simulation"), -1);

  // One utility flow per profile point, the evaporation's flow Q_e / (cp (Ts - Tr) t_evap).
  const Array<double> times = model.getTimeProfile(), flows = model.getUtilityFlowProfile();
  ASSERT_GT(times.getCount(), 5);
  EXPECT_EQ(flows.getCount(), times.getCount());
  const Utility* used = heatingOf(model);
  ASSERT_NE(used, nullptr);
  const double tb = (*model.getContentsStates())[0].getBubblePointTemperature(101325.0);
  const double tEvap = test::resultOf(model, "Time Required to Evaporate the Top Mixture");
  const double ts = used->getSupplyTemperature(), tr = used->getReturnTemperature();
  const double cp = getAveragedProperty(*used->getSupplyStream(), "HeatCapacity", tr, ts);
  const double expected = evaporationDuty(model, tb) / (cp * (ts - tr) * tEvap);
  for (int i = flows.getCount() - 5; i < flows.getCount(); ++i) EXPECT_NEAR(flows[i], expected, 1e-9 * expected);
}

TEST_F(BatchDistillationHeatTransferTest, ModelNinetyEightSplitsByVolatilitiesWhenItHasThem) {
  // Benzene over toluene at alpha 2.5 to a total of 4 kmol overhead: the Rayleigh split; the
  // same pot without volatilities keeps to its percentages.
  const auto still = [&](bool withVolatilities) {
    Contents c = test::makeContents({{LIQUID1, test::kBenzeneID, 5.0}, {LIQUID1, test::kTolueneID, 5.0}}, 298.15);
    c.setEquipmentUnit(vessel.get());
    c.setTime(kStart);
    auto model = std::make_unique<BatchDistillationModel>(c);
    model->setComponentSplits(test::componentsOf({test::kBenzeneID}), test::arrayOf({40.0}),
                              test::arrayOf<std::string>({"Overhead"}));
    if (withVolatilities) {
      model->setKeyComponent(PureComponent(test::kTolueneID));
      model->setRelativeVolatilities(test::componentsOf({test::kBenzeneID}), test::arrayOf({2.5}));
      model->setEndPointType("Total");
      model->setEndPointAmount(4.0, "kmole");
    }
    model->setHeatingUtility(test::utilityWithFlow(test::kMediumSteamID, 100.0));
    model->setHeatExchangerUnit(exchanger.get());
    model->run(98);
    test::expectModelBalance(*model);
    return model;
  };
  const auto percentages = still(false);
  EXPECT_NEAR(percentages->getDistillateStream().getComponentMoles(PureComponent(test::kBenzeneID)), 2.0, 1e-9);
  EXPECT_NEAR(percentages->getDistillateStream().getComponentMoles(PureComponent(test::kTolueneID)), 0.0, 1e-12);
  const auto rayleigh = still(true);
  const Stream& d = rayleigh->getDistillateStream();
  EXPECT_NEAR(d.getTotalMoles(), 4.0, 1e-6);
  // What stays follows B / 5 = (T / 5)^2.5 with B + T = 6 kmol: T = 3.678597 kmol.
  EXPECT_NEAR(d.getComponentMoles(PureComponent(test::kTolueneID)), 5.0 - 3.678597035, 1e-6);
  EXPECT_NEAR(d.getComponentMoles(PureComponent(test::kBenzeneID)), 5.0 - 2.321402965, 1e-6);
}

}  // namespace
}  // namespace bw
