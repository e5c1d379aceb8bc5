// The combined heating step: the default times of a filter-dryer and of other vessels,
// heating spread over a longer charging, the short-cut for contents without liquid, the
// exchanger's circulation default, the device each mode heats through, and every mode end
// to end with its charged mass balance.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "operations/framework/ChargeSpec.h"
#include "submodels/material/SubModelHeat.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

constexpr double kCp = 75300.0;
constexpr double kLatent = 4.0e7;
constexpr double kT0 = 293.15, kTf = 353.15;

bool has(const std::vector<long>& codes, long code) {
  for (long c : codes)
    if (c == code) return true;
  return false;
}

// The vessel's balance: before, plus the streams into it, less the streams out of it (the
// charges, and the vents that fill or empty its gas space).
void expectVesselBalance(const Model& model, const Contents& before, const IEquipmentUnit* vessel) {
  std::vector<std::pair<int, std::map<long, double>>> parts{{1, test::componentTotals(before)}};
  for (const Stream& s : *model.getStreams()) {
    if (s.getToUnit() == vessel) parts.push_back({1, test::componentTotals(s)});
    if (s.getFromUnit() == vessel) parts.push_back({-1, test::componentTotals(s)});
  }
  test::expectBalance(test::componentTotals((*model.getContentsStates())[1]), test::combineTotals(parts));
}

class SubModelHeatTest : public ::testing::Test {
 protected:
  SubModelHeatTest() { fixture.useWaterThenSteam(); }

  static Contents held(double kmol, EquipmentUnit* unit) {
    Contents contents = test::testLiquid(kmol, kT0);
    contents.setEquipmentUnit(unit);
    return contents;
  }

  // kmol of Test Liquid 18 at 293.15 K from inventory over the charge time (s).
  static ChargeSpec charge(double kmol, double chargeTime) {
    Material liquid;
    liquid.createFromMaterialID(test::kTestLiquidID);
    liquid.setTemperature(kT0);
    ChargeSpec spec;
    spec.setMaterial(liquid);
    spec.setAmount(kmol);
    spec.setChargeTime(chargeTime);
    return spec;
  }

  static std::string basisOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultBases())[i] : std::string();
  }
  static double valueOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultValues())[i] : -1.0;
  }

  test::HeatSubModelFixture fixture;
  test::ScopedDisplayUnits units{{}};
};

TEST_F(SubModelHeatTest, AFilterDryerWithoutATimeCoolsForTheCakeCoolingTime) {
  // Default 263 (1 h) is set before the short-cut sizes the steam over it.
  const auto dryer = test::makeFilterDryer();
  SubModelHeat model;
  model.setContents(held(10.0, dryer.get()));
  model.setFinalTemperature(kTf);
  model.setCalculationCase(20);
  EXPECT_EQ(model.run(), 0);
  EXPECT_EQ((*model.getResultDescriptions())[0], "Cake Cooling Time");
  EXPECT_EQ(basisOf(model, "Cake Cooling Time"), "Default");
  EXPECT_EQ(valueOf(model, "Cake Cooling Time"), 3600.0);
  EXPECT_EQ(model.getDuration(), 3600.0);
  const double duty = 10.0 * kCp * (kTf - kT0);
  EXPECT_NEAR(model.getHeatDuty(), duty, 1e-4);
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  const Utility& steam = (*model.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteamID);
  EXPECT_NEAR(steam.getMolarFlowRate(), duty / (kLatent * 3600.0), 1e-12);
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTemperature(), kTf);
  EXPECT_EQ(after.getTime(), 3600.0);
  EXPECT_NEAR(valueOf(model, "Average Heat Capacity"), kCp, 1e-6);
  EXPECT_NEAR(valueOf(model, "Latent Heat"), kLatent, 1e-3);
  EXPECT_EQ(model.getResultRemarks()->getCount(), model.getResultDescriptions()->getCount());
}

TEST_F(SubModelHeatTest, TheVesselPackageKeepsTheRowsReportedBeforeIt) {
  // Mode 43 on the filter-dryer: the default cooling time steers the choice; the package's
  // rows join it.
  const auto dryer = test::makeFilterDryer();
  SubModelHeat model;
  model.setContents(held(10.0, dryer.get()));
  model.setFinalTemperature(kTf);
  model.setUtility(test::utilityWithFlow(test::kHotLiquidID, 0.5, 1));
  model.setHeatingModeAndRun(43);
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_TRUE(has(codes, 10000093));  // its flow is not worked out for the package
  EXPECT_EQ(basisOf(model, "Cake Cooling Time"), "Default");
  EXPECT_GE(test::findResultRow(model, "Average Overall Heat Transfer Coefficient"), 0);
  EXPECT_GE(test::findResultRow(model, "Average Heat Capacity"), 0);
  EXPECT_GT(model.getDuration(), 0.0);
  EXPECT_EQ(model.getUtilityOutletProfile().getCount(), model.getTimeProfile().getCount());
  EXPECT_EQ(model.getResultRemarks()->getCount(), model.getResultDescriptions()->getCount());
}

TEST_F(SubModelHeatTest, TheVesselPackageBooksItsSteamForTheWallItHeatsToo) {
  // 10 kmol from 293.15 K to 353.15 K in a vessel whose wall takes 50 % x 1000 kg x
  // 500 J/(kg K): the package's time heats both, so the steam carries both over it.
  const auto vessel = test::makeFiveSquareMetreVessel(1000.0, 50.0, 500.0);
  SubModelHeat model;
  model.setContents(held(10.0, vessel.get()));
  model.setFinalTemperature(kTf);
  model.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.05));
  model.setAgitatorSpeed(2.0 * std::numbers::pi);
  model.setHeatingModeAndRun(43);
  const double duty = (10.0 * kCp + 0.5 * 1000.0 * 500.0) * (kTf - kT0);
  EXPECT_NEAR(duty, 60.18e6, 1e-3);
  EXPECT_NEAR(model.getHeatDuty(), duty, 1e-9 * duty);
  ASSERT_GT(model.getDuration(), 0.0);
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  const Utility& steam = (*model.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteam140ID);
  EXPECT_NEAR(steam.getMolarFlowRate() * kLatent * model.getDuration(), duty, 1e-9 * duty);
  test::expectRecordedUse(steam, duty, 0.0, model.getDuration(), vessel.get());
}

TEST_F(SubModelHeatTest, AnotherVesselWithoutAUtilityTakesTheOperationTime) {
  getAvailableUtilityList().removeAll();
  const auto vessel = test::makeHeatedVessel(1e35, 1e35, 1e35);
  SubModelHeat model;
  model.setContents(held(10.0, vessel.get()));
  model.setFinalTemperature(kTf);
  model.run();
  EXPECT_EQ(test::messageCodes(model), (std::vector<long>{10000078, 10000079}));
  EXPECT_EQ(basisOf(model, "Operation Time"), "Default");
  EXPECT_EQ(valueOf(model, "Operation Time"), 3600.0);
  EXPECT_EQ(test::findResultRow(model, "Cake Cooling Time"), -1);
  EXPECT_EQ(model.getDuration(), 3600.0);
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  EXPECT_EQ((*model.getContentsStates())[1].getTemperature(), kTf);

  // At the final temperature already: no duty, no heating, still the default time.
  SubModelHeat level;
  level.setContents(held(10.0, vessel.get()));
  level.setFinalTemperature(kT0);
  level.run();
  EXPECT_EQ(level.getHeatDuty(), 0.0);
  EXPECT_EQ(test::messageCodes(level), std::vector<long>{10000079});
  EXPECT_EQ(level.getDuration(), 3600.0);
}

TEST_F(SubModelHeatTest, ChargingLongerThanTheHeatingStretchesItAndLowersTheFlow) {
  // 10 kmol held and 10 kmol charged over 1800 s; heated in 600 s the steam would take
  // Q / (L 600), spread over 1800 s a third of that.
  const auto vessel = test::makeHeatedVessel(1e35, 1e35, 1e35);
  const Contents before = held(10.0, vessel.get());
  Array<ChargeSpec> charges;
  charges.add(charge(10.0, 1800.0));
  SubModelHeat model;
  model.setContents(before);
  model.setChargeList(charges);
  model.setFinalTemperature(kTf);
  model.setDuration(600.0);
  model.run();
  const double duty = 20.0 * kCp * (kTf - kT0);
  EXPECT_NEAR(model.getHeatDuty(), duty, 1e-3);
  EXPECT_TRUE(has(test::messageCodes(model), 10000006));
  EXPECT_EQ(model.getDuration(), 1800.0);
  const Array<double> t = model.getTimeProfile();
  ASSERT_EQ(t.getCount(), 21);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_NEAR(t[10], 900.0, 1e-9);
  EXPECT_NEAR(t[20], 1800.0, 1e-9);
  // The feed's stream is booked, then the steam over the charging.
  ASSERT_GE(model.getUtilities()->getCount(), 1);
  const Utility& steam = (*model.getUtilities())[model.getUtilities()->getCount() - 1];
  EXPECT_NEAR(steam.getMolarFlowRate(), duty / (kLatent * 1800.0), 1e-12);
  EXPECT_EQ(steam.getStartTime(), 0.0);
  EXPECT_EQ(steam.getEndTime(), 1800.0);
  // Mass balance: the vessel after holds what it held and what was charged.
  const Contents& after = (*model.getContentsStates())[1];
  ASSERT_GE(model.getStreams()->getCount(), 1);
  const Stream& fed = (*model.getStreams())[0];
  EXPECT_NEAR(fed.getTotalMoles(), 10.0, 1e-9);
  expectVesselBalance(model, before, vessel.get());
  EXPECT_NEAR(after.getComponentMoles(PureComponent(test::kTestLiquidID)), 20.0, 1e-9);
  EXPECT_EQ(after.getTime(), 1800.0);
  EXPECT_EQ(after.getTemperature(), kTf);
}

TEST_F(SubModelHeatTest, SolidsDissolveByTheGivenPercentagesBeforeTheHeating) {
  // 10 kmol of liquid and 10 kmol of solid; a flat percentage or one per component.
  const auto dryer = test::makeFilterDryer();
  struct Case {
    double flat;
    double componentPercent;
    double solidLeft;
  };
  const Case cases[] = {{50.0, 0.0, 5.0}, {1e35, 30.0, 7.0}};
  for (const Case& c : cases) {
    Contents cake = test::makeContents({{LIQUID1, test::kTestLiquidID, 10.0}, {SOLID, test::kTestLiquidID, 10.0}}, kT0);
    cake.setEquipmentUnit(dryer.get());
    SubModelHeat model;
    model.setContents(cake);
    model.setFinalTemperature(kTf);
    model.setDuration(1800.0);
    model.setPercentSolidsDissolved(c.flat);
    if (c.componentPercent > 0.0) {
      Array<PureComponent> components;
      components.add(PureComponent(test::kTestLiquidID));
      Array<double> percents;
      percents.add(c.componentPercent);
      model.setPhaseChangeComponents(components, percents);
    }
    model.run();
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getPhaseMoles(SOLID), c.solidLeft, 1e-9) << c.flat;
    EXPECT_NEAR(after.getPhaseMoles(LIQUID1), 20.0 - c.solidLeft, 1e-9) << c.flat;
    expectVesselBalance(model, cake, dryer.get());
    EXPECT_EQ(after.getTemperature(), kTf);
    EXPECT_EQ(model.getDuration(), 1800.0);
  }
}

TEST_F(SubModelHeatTest, ContentsWithoutLiquidOrSolidTakeTheShortCutInEveryMode) {
  const auto vessel = test::makeFiveSquareMetreVessel();
  const auto exchanger = test::makeFiveSquareMetreExchanger();
  for (int mode : {33, 35, 36, 43}) {
    Contents vapour = test::makeContents({{VAPOR, test::kSiblingMediumID, 1.0}}, 400.0);
    vapour.setEquipmentUnit(vessel.get());
    SubModelHeat model;
    model.setContents(vapour);
    model.setFinalTemperature(410.0);
    model.setHeatExchangerUnit(exchanger.get());
    model.setHeatingModeAndRun(mode);
    const std::vector<long> codes = test::messageCodes(model);
    ASSERT_FALSE(codes.empty()) << mode;
    EXPECT_EQ(codes[0], 10000444) << mode;
    EXPECT_TRUE(has(codes, 10000394)) << mode;  // the short-cut's search
    ASSERT_EQ(model.getUtilities()->getCount(), 1) << mode;
    const Utility& steam = (*model.getUtilities())[0];
    EXPECT_EQ(steam.getMaterialId(), test::kMediumSteamID) << mode;
    // The time from the steam's own flow: Q / (L F).
    EXPECT_NEAR(model.getDuration(), model.getHeatDuty() / (kLatent * steam.getMolarFlowRate()), 1e-6) << mode;
    EXPECT_EQ(model.getHeatTransferArea(), 1e35) << mode;
  }
}

TEST_F(SubModelHeatTest, TheExchangerCirculatesTheDefaultFlowWhenNoneIsGiven) {
  const auto vessel = test::makeFiveSquareMetreVessel();
  const auto exchanger = test::makeFiveSquareMetreExchanger();
  const char* description = "Volumetric Flowrate through Heat Exchanger";
  struct Case {
    double flow;  // Cubic m/h; 0 not given
    const char* basis;
    double circulation;  // kmol/s
  };
  const Case cases[] = {{0.0, "Default", 5.0 / 3600.0 * 55.5}, {10.0, "Defined", 10.0 / 3600.0 * 55.5}};
  for (const Case& c : cases) {
    SubModelHeat model;
    model.setContents(held(100.0, vessel.get()));
    model.setFinalTemperature(kTf);
    model.setUtility(test::utilityWithFlow(test::kHotLiquidID, 0.5));
    model.setLiquidServiceU(500.0);
    model.setHeatExchangerUnit(exchanger.get());
    model.setExchangerFlowRate(c.flow);
    model.setExchangerFlowUnit("Cubic m/h");
    model.setFlowArrangement("CounterCurrent");
    model.setHeatingModeAndRun(35);
    EXPECT_EQ(has(test::messageCodes(model), 10000090), c.flow == 0.0);
    EXPECT_EQ(basisOf(model, description), c.basis);
    EXPECT_NEAR(valueOf(model, description), c.circulation, 1e-12);
    // The exchanger's time at that circulation (counter-current, Cu = 37650 W/K).
    const double cw = c.circulation * kCp, cu = 0.5 * kCp;
    const double g = std::exp(2500.0 * (1.0 / cu - 1.0 / cw));
    EXPECT_NEAR(model.getDuration(), std::log(130.0 / 70.0) * 100.0 * (cw * g / cu - 1.0) / ((g - 1.0) * c.circulation),
                1e-6)
        << c.basis;
    EXPECT_EQ(model.getHeatTransferArea(), 5.0);
  }
}

TEST_F(SubModelHeatTest, ModeThirtySixHeatsThroughTheCoilItNames) {
  // Jacket: the user-defined one over the 5 m2 bottom. Coil: 10 turns of 50 mm tube on a
  // 2 m circle, wetted as far as 100 kmol (1.8018 m3) fill the room the coil leaves.
  const auto vessel = test::makeFiveSquareMetreVessel();
  const auto coil = test::makeTenTurnCoil();
  const double pathLength = 10.0 * std::numbers::pi * 2.0;
  const double coilVolume = pathLength * std::numbers::pi * 0.04 * 0.04 / 4.0;
  const double coilArea = 0.05 * std::numbers::pi * pathLength * (100.0 / 55.5) / (10.0 - coilVolume);
  for (int mode : {33, 36}) {
    SubModelHeat model;
    model.setContents(held(100.0, vessel.get()));
    model.setFinalTemperature(kTf);
    model.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.1));
    model.setCondensingServiceU(1000.0);
    model.setHeatingDeviceUnit(coil.get());
    model.setHeatingModeAndRun(mode);
    const double area = mode == 33 ? 5.0 : coilArea;
    EXPECT_NEAR(model.getHeatTransferArea(), area, 1e-9) << mode;
    // t = n cp ln 2 / (Uc A).
    EXPECT_NEAR(model.getDuration(), 100.0 * kCp * std::log(2.0) / (1000.0 * area), 1e-6) << mode;
  }
}

TEST_F(SubModelHeatTest, EveryModeChargesHeatsAndBalances) {
  // 50 kmol held at 293.15 K, 50 kmol charged over 600 s, heated to 353.15 K with steam at
  // 413.15 K (0.05 kmol/s) through the jacket, the coil or the exchanger.
  const auto vessel = test::makeJacketedVessel();
  const auto exchanger = test::makeFiveSquareMetreExchanger();
  const auto coil = test::makeTenTurnCoil();
  for (int mode : {20, 33, 35, 36, 43}) {
    const Contents before = held(50.0, vessel.get());
    Array<ChargeSpec> charges;
    charges.add(charge(50.0, 600.0));
    SubModelHeat model;
    model.setContents(before);
    model.setChargeList(charges);
    model.setFinalTemperature(kTf);
    model.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.05));
    model.setCondensingServiceU(1000.0);
    model.setHeatExchangerUnit(exchanger.get());
    model.setHeatingDeviceUnit(coil.get());
    model.setAgitatorSpeed(2.0 * std::numbers::pi);
    EXPECT_EQ(model.setHeatingModeAndRun(mode), 0);

    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 2) << mode;
    const Contents& after = states[1];
    ASSERT_GE(model.getStreams()->getCount(), 1) << mode;
    const Stream& fed = (*model.getStreams())[0];
    EXPECT_NEAR(fed.getTotalMoles(), 50.0, 1e-9) << mode;
    expectVesselBalance(model, before, vessel.get());
    EXPECT_NEAR(after.getComponentMoles(PureComponent(test::kTestLiquidID)), 100.0, 1e-9) << mode;
    EXPECT_EQ(after.getTemperature(), kTf) << mode;
    EXPECT_NEAR(model.getHeatDuty(), 100.0 * kCp * (kTf - kT0), 1e-3) << mode;
    EXPECT_GT(model.getDuration(), 0.0) << mode;
    EXPECT_EQ(after.getTime(), std::max(model.getDuration(), 600.0)) << mode;
    ASSERT_EQ(model.getUtilities()->getCount(), 1) << mode;
    EXPECT_EQ((*model.getUtilities())[0].getMaterialId(), test::kMediumSteam140ID) << mode;
    const Array<double> T = model.getTemperatureProfile();
    ASSERT_FALSE(T.isEmpty()) << mode;
    EXPECT_NEAR(T[T.getCount() - 1], kTf, 1e-6) << mode;
    EXPECT_FALSE(has(test::messageCodes(model), 10000444)) << mode;
    EXPECT_EQ(model.getResultRemarks()->getCount(), model.getResultDescriptions()->getCount()) << mode;
  }
}

}  // namespace
}  // namespace bw
