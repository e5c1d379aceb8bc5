// The heat model: short-cut heating of water with steam against the steam tables, the
// heating times of the jacket, the exchanger, the coil and the vessel package against their
// closed forms and sub-models, the edge cases of the Part, and charging that outlasts the
// heating.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "equipment/AvailableUtilities.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/thermal/BatchHeatModel.h"
#include "submodels/heat/SubModelVesselPak.h"
#include "submodels/heat/UtilitySelection.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

constexpr double kCp = 75300.0;    // J/(kmol K), the test media
constexpr double kLatent = 4.0e7;  // J/kmol
constexpr double kT0 = 293.15;
constexpr double kTf = 353.15;

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// kmol of Test Liquid 18 at 20 C from inventory over the charge time (s).
ChargeSpec testLiquidCharge(double kmol, double chargeTime) {
  Material liquid;
  liquid.createFromMaterialID(test::kTestLiquidID);
  liquid.setTemperature(kT0);
  ChargeSpec charge;
  charge.setMaterial(liquid);
  charge.setAmount(kmol);
  charge.setChargeTime(chargeTime);
  return charge;
}

class BatchHeatModelTest : public ::testing::Test {
 protected:
  // The services the heating may choose: the demo's cooling water and steam.
  BatchHeatModelTest() { useDemoServices(); }
  ~BatchHeatModelTest() override { flashCalculationOption = false; }

  void useDemoServices() { fixture.useServices({test::kCoolingWaterID, test::kSteamID}); }

  static Contents held(const Contents& contents, EquipmentUnit* unit, double time = 0.0) {
    Contents placed = contents;
    placed.setEquipmentUnit(unit);
    placed.setTime(time);
    return placed;
  }
  static double valueOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultValues())[i] : -1.0;
  }
  static std::string basisOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultBases())[i] : std::string();
  }

  test::HeatSubModelFixture fixture;
  // Rows in internal units, a volume flow as such.
  test::ScopedDisplayUnits units{{{"VolumeFlowRate", "Cubic m/s"}}};
};

TEST_F(BatchHeatModelTest, ShortCutHeatsWaterWithSteamOverTheGivenTime) {
  // 1000 kg of water from 25 to 75 C in an hour: about 4.182 kJ/(kg K) x 50 K x 1000 kg.
  const auto vessel = test::makeHeatedVessel(1e35, 1e35, 1e35);
  const double n = 1000.0 / 18.01528;
  const Contents before = held(test::makeContents({{LIQUID1, test::kWaterID, n}}, 298.15), vessel.get(), 100.0);
  BatchHeatModel model;
  model.setContents(before);
  model.setFinalTemperature(348.15);
  model.setDuration(3600.0);
  ASSERT_EQ(model.runVariant(20), 0);

  const double duty = model.getHeatDuty();
  EXPECT_NEAR(duty, 209.1e6, 0.01 * 209.1e6);
  EXPECT_NEAR(valueOf(model, "Average Heat Capacity"), duty / (n * 50.0), 1e-6 * kCp);
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_TRUE(has(codes, 10000394)) << "steam is found among the available utilities";
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  const Utility& steam = (*model.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kSteamID);
  EXPECT_EQ(steam.getServiceType(), 2);
  EXPECT_NEAR(steam.getMolarFlowRate() * steam.getLatentHeat() * 3600.0, duty, 1e-9 * duty);
  EXPECT_EQ(steam.getStartTime(), 100.0);
  EXPECT_EQ(steam.getEndTime(), 3700.0);
  EXPECT_NEAR(valueOf(model, "Latent Heat"), steam.getLatentHeat(), 1e-6);
  ASSERT_NE(model.getUsedUtility(), nullptr);
  EXPECT_EQ(model.getUsedUtility()->getMaterialId(), test::kSteamID);

  const Array<double> T = model.getTemperatureProfile(), t = model.getTimeProfile();
  ASSERT_EQ(T.getCount(), 21);
  ASSERT_EQ(t.getCount(), 21);
  EXPECT_EQ(t[0], 100.0);
  EXPECT_NEAR(t[20], 3700.0, 1e-9);
  EXPECT_NEAR(T[20], 348.15, 1e-9);
  EXPECT_TRUE(model.getUtilityFlowProfile().isEmpty());
  EXPECT_TRUE(model.getUtilityTemperatureProfile().isEmpty());

  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTemperature(), 348.15);
  EXPECT_EQ(after.getTime(), 3700.0);
  EXPECT_EQ(model.getDuration(), 3600.0);
  // Water below its bubble point at 75 C: the point is reported, no warning.
  EXPECT_GT(valueOf(model, "Bubble Point Temperature"), 348.15);
  EXPECT_FALSE(has(codes, 10000511));
  test::expectMaterialBalance(model);
  EXPECT_EQ(model.getResultRemarks()->getCount(), model.getResultDescriptions()->getCount());
}

TEST_F(BatchHeatModelTest, EachModeHeatsInTheTimeOfItsClosedForm) {
  // 100 kmol of Test Liquid 18 (75300 J/(kmol K), 55.5 kmol/m3) from 20 to 80 C in the 5 m2
  // flat-bottomed vessel.
  const auto vessel = test::makeFiveSquareMetreVessel();
  const auto exchanger = test::makeFiveSquareMetreExchanger();
  const auto coil = test::makeTenTurnCoil();
  const double n = 100.0;
  const double pathLength = 10.0 * std::numbers::pi * 2.0;
  const double coilVolume = pathLength * std::numbers::pi * 0.04 * 0.04 / 4.0;
  const double coilArea = 0.05 * std::numbers::pi * pathLength * (n / 55.5) / (10.0 - coilVolume);
  struct Case {
    int mode;
    long service;
    double flow;      // kmol/s of the utility
    double duration;  // s, expected
    double tolerance;
  };
  // Condensing at 140 C, Uc 1000: t = n cp ln 2 / (Uc A). The exchanger: hot liquid at 0.5
  // kmol/s, Ul 500, the contents circulated at 0.2 kmol/s, given in Cubic m/h.
  const Case cases[] = {
      {33, test::kMediumSteam140ID, 0.02, n * kCp * std::log(2.0) / (1000.0 * 5.0), 0.01},
      {36, test::kMediumSteam140ID, 0.1, n * kCp * std::log(2.0) / (1000.0 * coilArea), 1e-6},
      {35, test::kHotLiquidID, 0.5, 2082.75, 0.05},
  };
  EXPECT_NEAR(cases[0].duration, 1043.88, 0.01);
  for (const Case& c : cases) {
    const Contents before = held(test::testLiquid(n, kT0), vessel.get());
    BatchHeatModel model;
    model.setContents(before);
    model.setFinalTemperature(kTf);
    model.setUtility(test::utilityWithFlow(c.service, c.flow));
    model.setCondensingServiceU(1000.0);
    model.setLiquidServiceU(500.0);
    model.setHeatingDevice(c.mode == 36 ? coil.get() : nullptr);
    model.setHeatExchangerUnit(exchanger.get());
    model.setCirculationRate(0.2 / 55.5 * 3600.0);
    model.setCirculationRateUnit("Cubic m/h");
    model.setFlowArrangement("CounterCurrent");
    ASSERT_EQ(model.runVariant(c.mode), 0);
    EXPECT_NEAR(model.getDuration(), c.duration, c.tolerance) << c.mode;
    const Array<double> T = model.getTemperatureProfile(), t = model.getTimeProfile();
    ASSERT_FALSE(T.isEmpty()) << c.mode;
    EXPECT_NEAR(T[T.getCount() - 1], kTf, 1e-6) << c.mode;
    EXPECT_NEAR(t[t.getCount() - 1], c.duration, c.tolerance) << c.mode;
    EXPECT_NEAR(model.getHeatDuty(), n * kCp * (kTf - kT0), 1e-3) << c.mode;
    ASSERT_NE(model.getUsedUtility(), nullptr) << c.mode;
    EXPECT_EQ(model.getUsedUtility()->getMaterialId(), c.service) << c.mode;
    EXPECT_EQ((*model.getContentsStates())[1].getTime(), model.getDuration()) << c.mode;
    if (c.mode == 35) {
      EXPECT_EQ(basisOf(model, "Volumetric Flowrate through Heat Exchanger"), "Defined");
      EXPECT_NEAR(valueOf(model, "Volumetric Flowrate through Heat Exchanger"), 0.2 / 55.5, 1e-12);
    }
  }
}

TEST_F(BatchHeatModelTest, TheVesselPackageStepKeepsOnlyItsOwnRows) {
  // Test Medium 18 boils near 100 C: its bubble point is reported before the heating, and
  // the package's rows replace it. The time is the package's own on the chosen utility.
  const auto vessel = test::makeJacketedVessel();
  const Contents before = held(test::siblingLiquid(100.0, kT0), vessel.get());
  BatchHeatModel model;
  model.setContents(before);
  model.setFinalTemperature(kTf);
  model.setUtility(test::utilityWithFlow(test::kHotLiquidID, 0.5, 1));
  model.setAgitatorSpeed(2.0 * std::numbers::pi);
  ASSERT_EQ(model.runVariant(43), 0);
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_TRUE(has(codes, 10000093)) << "the worked-out flow is switched off";
  EXPECT_EQ(test::findResultRow(model, "Bubble Point Temperature"), -1);
  EXPECT_GE(test::findResultRow(model, "Average Overall Heat Transfer Coefficient"), 0);
  EXPECT_GE(test::findResultRow(model, "Average Heat Capacity"), 0);

  // The same package on the same utility, run by hand.
  Utility hot = test::utilityWithFlow(test::kHotLiquidID, 0.5, 0);
  SubModelVesselPak package(&before, kTf);
  package.setHeatingDeviceUnit(nullptr);
  package.setAgitatorSpeed(2.0 * std::numbers::pi);
  package.setUtility(hot);
  package.run();
  ASSERT_GT(package.getDuration(), 0.0);
  EXPECT_NEAR(model.getDuration(), package.getDuration(), 1e-3 * package.getDuration());
  EXPECT_EQ(model.getUtilityTemperatureProfile().getCount(), model.getTimeProfile().getCount());
  ASSERT_NE(model.getUsedUtility(), nullptr);
  EXPECT_EQ(model.getUsedUtility()->getEndTime(), model.getDuration());
  EXPECT_EQ(model.getResultRemarks()->getCount(), model.getResultDescriptions()->getCount());
}

TEST_F(BatchHeatModelTest, TheVesselPackageBooksItsSteamForTheWallItHeatsToo) {
  // 10 kmol from 293.15 K to 353.15 K; the wall takes 50 % x 1000 kg x 500 J/(kg K). The
  // package's time heats both: the steam's flow carries both over it.
  const auto vessel = test::makeFiveSquareMetreVessel(1000.0, 50.0, 500.0);
  BatchHeatModel model;
  model.setContents(held(test::testLiquid(10.0, kT0), vessel.get()));
  model.setFinalTemperature(kTf);
  model.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.05));
  model.setAgitatorSpeed(2.0 * std::numbers::pi);
  ASSERT_EQ(model.runVariant(43), 0);
  const double duty = (10.0 * kCp + 0.5 * 1000.0 * 500.0) * (kTf - kT0);
  EXPECT_NEAR(model.getHeatDuty(), duty, 1e-9 * duty);
  ASSERT_GT(model.getDuration(), 0.0);
  ASSERT_NE(model.getUsedUtility(), nullptr);
  const Utility& steam = *model.getUsedUtility();
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteam140ID);
  EXPECT_NEAR(steam.getMolarFlowRate() * kLatent * model.getDuration(), duty, 1e-9 * duty);
  test::expectRecordedUse(steam, duty, 0.0, model.getDuration(), vessel.get());
  test::expectMaterialBalance(model);
}

TEST_F(BatchHeatModelTest, EdgeCasesOfTheHeatingSteps) {
  const auto vessel = test::makeFiveSquareMetreVessel(1000.0, 100.0, 500.0);
  const auto exchanger = test::makeFiveSquareMetreExchanger();
  const double defaultTime = test::ChargeTransferFixture::defaultValue(14);
  const double defaultFlow = test::ChargeTransferFixture::defaultValue(36);
  struct Case {
    const char* name;
    int mode;
    Contents contents;
    double finalTemperature;
    double duration;       // given; 0 none
    bool noUtilities;      // only cooling water available
    bool flashOn;
    std::vector<long> expected;  // message numbers that must be there
    std::vector<long> absent;    // and those that must not
  };
  const Contents liquid = test::testLiquid(10.0, kT0);
  const Contents vapour = test::makeContents({{VAPOR, test::kSiblingMediumID, 1.0}}, 400.0);
  const Contents water = test::makeContents({{LIQUID1, test::kWaterID, 10.0}}, kT0);
  const Case cases[] = {
      {"no duty, time given", 20, liquid, kT0, 600.0, false, false, {}, {10000079, 10000394}},
      {"no duty, no time", 20, liquid, kT0, 0.0, false, false, {10000079}, {10000394}},
      {"vapour only", 33, vapour, 410.0, 0.0, false, false, {10000444, 10000394}, {}},
      {"package without utility", 43, liquid, kTf, 0.0, true, false, {10000081, 10000079}, {}},
      {"exchanger without rate", 35, liquid, kTf, 0.0, false, false, {10000090}, {}},
      {"no heating step", 99, liquid, kTf, 0.0, false, false, {10000079}, {10000394}},
      {"water past its bubble point", 20, water, 380.0, 600.0, false, false, {10000511}, {}},
      {"the same with the flash on", 20, water, 380.0, 600.0, false, true, {}, {10000511}},
  };
  for (const Case& c : cases) {
    if (c.noUtilities) {
      Array<Utility> coolingOnly;
      for (const Utility& utility : getAvailableUtilityList())
        if (utility.getMaterialId() == test::kCoolingWaterID) coolingOnly.add(utility);
      getAvailableUtilityList() = coolingOnly;
    }
    flashCalculationOption = c.flashOn;
    BatchHeatModel model;
    const Contents before = held(c.contents, vessel.get());
    model.setContents(before);
    model.setFinalTemperature(c.finalTemperature);
    model.setDuration(c.duration);
    model.setHeatExchangerUnit(exchanger.get());
    model.setLiquidServiceU(500.0);
    ASSERT_EQ(model.runVariant(c.mode), 0) << c.name;
    const std::vector<long> codes = test::messageCodes(model);
    for (long code : c.expected) EXPECT_TRUE(has(codes, code)) << c.name << ": " << code;
    for (long code : c.absent) EXPECT_FALSE(has(codes, code)) << c.name << ": " << code;
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_EQ(after.getTemperature(), c.finalTemperature) << c.name;
    EXPECT_EQ(after.getTime(), model.getDuration()) << c.name;
    if (std::string(c.name).rfind("no duty", 0) == 0 || c.mode == 99 || c.noUtilities) {
      EXPECT_EQ(model.getDuration(), c.duration > 0.0 ? c.duration : defaultTime) << c.name;
      EXPECT_TRUE(model.getUtilities()->isEmpty()) << c.name;
      EXPECT_TRUE(model.getTemperatureProfile().isEmpty()) << c.name;
      EXPECT_EQ(basisOf(model, "Operation Time"), c.duration > 0.0 ? "" : "Default") << c.name;
    }
    if (c.mode == 33) {
      // The short-cut without the wall's heat: the duty is the vapour's alone.
      EXPECT_NEAR(model.getHeatDuty(), before.getMoles() * before.getHeatPerMole(400.0, 410.0), 1e-6) << c.name;
      ASSERT_EQ(model.getUtilities()->getCount(), 1) << c.name;
      EXPECT_EQ(model.getTimeProfile().getCount(), 21) << c.name;
    }
    if (c.mode == 35) {
      EXPECT_EQ(basisOf(model, "Volumetric Flowrate through Heat Exchanger"), "Default") << c.name;
      EXPECT_NEAR(valueOf(model, "Volumetric Flowrate through Heat Exchanger"), defaultFlow, 1e-12) << c.name;
      EXPECT_GT(model.getDuration(), 0.0) << c.name;
    }
    test::expectMaterialBalance(model);
    if (c.noUtilities) useDemoServices();
  }
}

TEST_F(BatchHeatModelTest, ChargingLongerThanTheHeatingSpreadsItOverTheCharging) {
  // 10 kmol held, 10 kmol charged over 2 h, heated in 1 h: the heating takes the 2 h, its
  // profile stretched twofold and the steam's flow halved.
  const auto vessel = test::makeHeatedVessel(1e35, 1e35, 1e35);
  const Contents before = held(test::testLiquid(10.0, kT0), vessel.get(), 50.0);
  Array<ChargeSpec> charges;
  charges.add(testLiquidCharge(10.0, 7200.0));

  BatchHeatModel model;
  model.setContents(before);
  model.setChargeList(charges);
  model.setFinalTemperature(kTf);
  model.setDuration(3600.0);
  ASSERT_EQ(model.runVariant(20), 0);
  EXPECT_TRUE(has(test::messageCodes(model), 10000006));
  EXPECT_EQ(model.getDuration(), 7200.0);
  const Array<double> t = model.getTimeProfile();
  ASSERT_EQ(t.getCount(), 21);
  EXPECT_EQ(t[0], 50.0);
  EXPECT_NEAR(t[1] - t[0], 2.0 * 3600.0 / 20.0, 1e-9);
  EXPECT_NEAR(t[20], 7250.0, 1e-9);
  const double duty = 20.0 * kCp * (kTf - kT0);
  ASSERT_NE(model.getUsedUtility(), nullptr);
  const Utility& steam = *model.getUsedUtility();
  EXPECT_NEAR(steam.getMolarFlowRate(), duty / (steam.getLatentHeat() * 3600.0) / 2.0, 1e-12);
  EXPECT_EQ(steam.getStartTime(), 50.0);
  EXPECT_EQ(steam.getEndTime(), 7250.0);
  // The last utility of the list is the heating one, whatever the charges brought.
  const Array<Utility>& utilities = *model.getUtilities();
  EXPECT_EQ(utilities[utilities.getCount() - 1].getMaterialId(), steam.getMaterialId());
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTime(), 7250.0);
  EXPECT_NEAR(after.getComponentMoles(PureComponent(test::kTestLiquidID)), 20.0, 1e-9);
  test::expectMaterialBalance(model);
}

TEST_F(BatchHeatModelTest, NoTimeAtAllDerivesNoFlowAndTakesTheChargingTime) {
  // Contents the package cannot work a time out for (no vessel holds them), and a default
  // heating time of 0: the steam's flow is not derived over no time, and the charging sets
  // the time without stretching the profile by an infinite ratio.
  fixture.project().runSql(fixture.project().projectPath(),
                           "UPDATE [PREFER-OperationDefaults] SET CurrentDefaultValue = 0 WHERE OPDefaultID = 14;");
  COperationDefaultsSet::Destroy();
  Array<ChargeSpec> charges;
  charges.add(testLiquidCharge(10.0, 600.0));
  BatchHeatModel model;
  model.setContents(held(test::testLiquid(10.0, kT0), nullptr));
  model.setChargeList(charges);
  model.setFinalTemperature(kTf);
  ASSERT_EQ(model.runVariant(43), 0);
  ASSERT_NE(model.getUsedUtility(), nullptr);
  const Utility& steam = *model.getUsedUtility();
  EXPECT_EQ(steam.getServiceType(), 2);
  EXPECT_EQ(steam.getMolarFlowRate(), 0.0);
  EXPECT_EQ(steam.getReturnTemperature(), steam.getSupplyTemperature());
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_FALSE(has(codes, 10000083));
  EXPECT_TRUE(has(codes, 10000006));
  EXPECT_EQ(model.getDuration(), 600.0);
  for (double t : model.getTimeProfile()) EXPECT_TRUE(std::isfinite(t));
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTime(), 600.0);
  EXPECT_NEAR(after.getComponentMoles(PureComponent(test::kTestLiquidID)), 20.0, 1e-9);
  COperationDefaultsSet::Destroy();
}

}  // namespace
}  // namespace bw
