// Reactive distillation's duties against the constant-reflux energy balance of batch
// distillation, on a medium of constant heat capacity (75300 J/(kmol K)) and latent heat
// (4e7 J/kmol) in the 5 m2 vessel, heated by that medium's steam (423.15 K, all vapour).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "equipment/Utility.h"
#include "operations/reaction/BatchReactDistillModel.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStarkModel.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

constexpr double kStart = 100.0;  // s
constexpr double kLatent = test::kTestMediumLatentHeat;
constexpr double kCp = test::kTestMediumHeatCapacity;

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

class BatchReactDistillEnergyTest : public ::testing::Test {
 protected:
  BatchReactDistillEnergyTest() { fixture.useServices({test::kMediumSteamID, test::kHotLiquidID}); }

  // kmol of the medium at t (K) in the 5 m2 vessel from kStart; a fifth of it overhead.
  std::unique_ptr<BatchReactDistillModel> model(double kmol, double t) const {
    Contents pot = test::siblingLiquid(kmol, t);
    pot.setEquipmentUnit(vessel.get());
    pot.setTime(kStart);
    pot.setPressure(101325.0);
    auto m = std::make_unique<BatchReactDistillModel>(pot);
    m->setComponentSplits(test::componentsOf({test::kSiblingMediumID}), test::arrayOf({20.0}),
                          test::arrayOf<std::string>({"Overhead"}));
    return m;
  }
  static void runBalanced(BatchReactDistillModel& m, long modelTypeID = 52) {
    EXPECT_EQ(m.runVariant(modelTypeID), 0);
    test::expectModelBalance(m);
  }
  static const Utility* heatingOf(const Model& m) {
    for (const Utility& u : *m.getUtilities())
      if (u.getServiceType() != 1) return &u;
    return nullptr;
  }

  test::HeatSubModelFixture fixture;
  test::ScopedOperationDefaults defaults{{{42, 298.15}, {43, 101325.0}, {47, 1800.0}, {115, 1.5}}};
  test::ScopedDisplayUnits units{{}};  // rows in internal units
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
};

TEST_F(BatchReactDistillEnergyTest, TheBottomsHeatThePotAndBoilUpRPlusOneTimesTheOverhead) {
  // 10 kmol at 340 K to 350 K, R = 2, 2 kmol overhead, over one hour on the medium's steam.
  auto m = model(10.0, 340.0);
  m->setBottomsTemperature(350.0);
  m->setRefluxRatio(2.0);
  m->setDistillationTime(3600.0);
  m->setHeatingUtility(Utility(test::kMediumSteamID));
  runBalanced(*m);

  const double qs = 10.0 * kCp * 10.0;           // 7.53 MJ
  const double qb = qs + 2.0 * 3.0 * kLatent;    // 247.53 MJ
  EXPECT_NEAR(qs, 7.53e6, 1e-6);
  EXPECT_NEAR(m->getBottomsDuty(), qb, 1e-9 * qb);
  EXPECT_NEAR(test::resultOf(*m, "Heat Duty In Bottoms"), 247.53e6, 1e-9 * qb);
  EXPECT_NEAR(m->getCondenserDuty(), -240e6, 1e-9 * 240e6);
  EXPECT_NEAR(test::resultOf(*m, "Heat Duty In Condenser"), -240e6, 1e-9 * 240e6);
  EXPECT_NEAR(m->getDistillateStream().getTotalMoles(), 2.0, 1e-9);

  // The steam carries the bottoms duty by its latent heat over the hour.
  const Utility* steam = heatingOf(*m);
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->getServiceType(), 2);
  EXPECT_NEAR(steam->getMolarFlowRate(), qb / (kLatent * 3600.0), 1e-12);
  EXPECT_NEAR(steam->getMolarFlowRate(), 1.7190e-3, 1e-7);
  EXPECT_NEAR(steam->getHeatDuty(), qb, 1e-9 * qb);
  EXPECT_TRUE(has(test::codesOf(*m), 10000021));
  ASSERT_NE(m->getHeatingUtilityUsed(), nullptr);
  EXPECT_EQ(m->getHeatingUtilityUsed()->getName(), steam->getName());
}

TEST_F(BatchReactDistillEnergyTest, APotAlreadyAtTfTakesTheNamedHeatingUtilityUnlessItIsColder) {
  // A pot that starts at Tf or above has no heat-up for the checks to judge: the named
  // utility serves whatever its checks, unless it is colder than the pot (cooling water
  // never boils anything up). Below Tf, and in the decanter reflux whatever its start, the
  // checks hold. A named utility that cannot serve gives way to the one the model chooses.
  struct Case {
    const char* name;
    bool decanter;
    double t;
    long named, used;
  };
  const Case cases[] = {{"steam, above Tf", false, 370.0, test::kMediumSteamID, test::kMediumSteamID},
                        {"cooling water, at Tf", false, 363.15, test::kCoolingWaterID, test::kHotLiquidID},
                        {"cooling water, below Tf", false, 340.0, test::kCoolingWaterID, test::kMediumSteamID},
                        {"decanter reflux at Tf", true, 363.15, test::kCoolingWaterID, test::kMediumSteamID}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contents pot = test::siblingLiquid(10.0, c.t);
    pot.setEquipmentUnit(vessel.get());
    pot.setTime(kStart);
    pot.setPressure(101325.0);
    std::unique_ptr<BatchReactDistillModel> m;
    if (c.decanter)
      m = std::make_unique<BatchRefluxThroughDeanAndStarkModel>(pot);
    else
      m = std::make_unique<BatchReactDistillModel>(pot);
    m->setComponentSplits(test::componentsOf({test::kSiblingMediumID}), test::arrayOf({20.0}),
                          test::arrayOf<std::string>({"Overhead"}));
    m->setBottomsTemperature(363.15);
    m->setRefluxRatio(1.0);
    m->setDistillationTime(3600.0);
    m->setHeatingUtility(Utility(c.named));
    // The decanter reflux runs by its own slot.
    EXPECT_EQ(c.decanter ? m->run() : m->runVariant(52), 0);
    test::expectModelBalance(*m);
    ASSERT_GT(m->getBottomsDuty(), 0.0);
    const std::vector<long> codes = test::codesOf(*m);
    const Utility* used = m->getHeatingUtilityUsed();
    ASSERT_NE(used, nullptr);
    const bool accepted = c.named == c.used;
    EXPECT_EQ(has(codes, 10000020), !accepted);
    EXPECT_EQ(has(codes, 10000579), !accepted) << "the named utility works the wrong way";
    EXPECT_EQ(has(codes, 10000596), !accepted);
    EXPECT_EQ(used->getMaterialId(), c.used);
    EXPECT_GT(used->getSupplyTemperature(), c.t);
    EXPECT_NEAR(used->getHeatDuty(), m->getBottomsDuty(), 1e-9 * m->getBottomsDuty());
  }
}

TEST_F(BatchReactDistillEnergyTest, ANamedSteamWithAReturnTemperatureLeavesAtItsSupply) {
  // Steam whose flow is worked out (option code 1) returned 20 K below its supply: it
  // condenses at its supply temperature, said once, and carries Qb by its latent heat.
  auto m = model(10.0, 340.0);
  m->setBottomsTemperature(350.0);
  m->setRefluxRatio(2.0);
  m->setDistillationTime(3600.0);
  Utility steam(test::kMediumSteamID);
  steam.setOptionCode(1);
  steam.setReturnTemperature(403.15);
  m->setHeatingUtility(steam);
  runBalanced(*m);
  const std::vector<long> codes = test::codesOf(*m);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000092), 1);
  EXPECT_FALSE(has(codes, 10000020));
  const Utility* used = m->getHeatingUtilityUsed();
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(used->getMaterialId(), test::kMediumSteamID);
  EXPECT_EQ(used->getReturnTemperature(), used->getSupplyTemperature());
  EXPECT_NEAR(used->getMolarFlowRate(), m->getBottomsDuty() / (kLatent * 3600.0), 1e-12);
}

// --- The heat-transfer-limited time bases ---

// 5 kmol at 340 K to Tf = 363.15 K, 60 K below the steam: 1 kmol overhead at R = 1, U 500
// and 1000, so that boiling it takes 1 x 2 x 4e7 / (1000 x 5 x 60) s.
TEST_F(BatchReactDistillEnergyTest, TheJacketHeatsThePotThenBoilsTheOverheadThroughTheSameArea) {
  const double te = 1.0 * 2.0 * kLatent / (1000.0 * 5.0 * 60.0);
  EXPECT_NEAR(te, 266.67, 0.005);
  struct Case {
    const char* name;
    double flow;  // kmol/s of steam
    double expectedTe;
  };
  // A flow that cannot carry Uc A dT / L lowers Uc to F L / (A dT): te = n (R + 1) L / (F L).
  const Case cases[] = {{"ample steam", 100.0, te}, {"steam at 1e-3 kmol/s", 1e-3, 2000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(5.0, 340.0);
    m->setBottomsTemperature(363.15);
    m->setRefluxRatio(1.0);
    m->setLiquidServiceU(500.0);
    m->setCondensingServiceU(1000.0);
    m->setHeatingUtility(test::utilityWithFlow(test::kMediumSteamID, c.flow));
    runBalanced(*m, 91);

    const double tEvap = test::resultOf(*m, "Time Required to Evaporate the Top Mixture");
    EXPECT_NEAR(tEvap, c.expectedTe, 1e-6 * c.expectedTe);
    const double tHeat = test::resultOf(*m, "Time Required to Heat to the Bubble Point");
    EXPECT_GT(tHeat, 0.0);
    EXPECT_NEAR(m->getDuration(), tHeat + tEvap, 1e-9 * (tHeat + tEvap));
    EXPECT_NEAR(test::resultOf(*m, "Average Heat Transfer Area Used in Simulation"), 5.0, 1e-6);
    // Five points te / 5 apart at Tf end the profile.
    const Array<double> times = m->getTimeProfile(), temperatures = m->getTemperatureProfile();
    ASSERT_GE(times.getCount(), 6);
    ASSERT_EQ(temperatures.getCount(), times.getCount());
    const int last = times.getCount() - 1;
    EXPECT_NEAR(times[last], kStart + tHeat + tEvap, 1e-6 * (tHeat + tEvap));
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(times[last - k] - times[last - k - 1], tEvap / 5.0, 1e-6 * tEvap) << k;
      EXPECT_EQ(temperatures[last - k], 363.15) << k;
    }
    // The steam's flow carries the whole bottoms duty over the duration.
    const Utility* steam = heatingOf(*m);
    ASSERT_NE(steam, nullptr);
    EXPECT_NEAR(steam->getMolarFlowRate() * kLatent * m->getDuration(), m->getBottomsDuty(),
                1e-9 * m->getBottomsDuty());
    EXPECT_TRUE(has(test::codesOf(*m), 10000083));
  }
}

TEST_F(BatchReactDistillEnergyTest, ASensibleMediumBoilsTheOverheadOnItsLogMeanDifference) {
  // Hot liquid whose flow is worked out (option code 1), supplied 60 K above Tf = 363.15 K
  // and returned 30 K above it:
  // LMTD = 30 / ln 2 = 43.281 K, so 1 kmol at R = 1 boils in 2 x 4e7 / (500 x 5 x 43.281) s.
  const double lmtd = 30.0 / std::log(2.0);
  EXPECT_NEAR(lmtd, 43.281, 5e-4);
  auto m = model(5.0, 340.0);
  m->setBottomsTemperature(363.15);
  m->setRefluxRatio(1.0);
  m->setLiquidServiceU(500.0);
  m->setCondensingServiceU(1000.0);
  Utility hot = test::utilityWithFlow(test::kHotLiquidID, 10.0, 1);
  hot.setReturnTemperature(393.15);
  m->setHeatingUtility(hot);
  runBalanced(*m, 91);

  const Utility* used = m->getHeatingUtilityUsed();
  ASSERT_NE(used, nullptr);
  EXPECT_NE(used->getServiceType(), 2);
  EXPECT_NEAR(used->getSupplyTemperature() - 363.15, 60.0, 1e-9);
  EXPECT_NEAR(used->getReturnTemperature() - 363.15, 30.0, 1e-9);
  const double te = 1.0 * 2.0 * kLatent / (500.0 * 5.0 * lmtd);
  EXPECT_NEAR(test::resultOf(*m, "Time Required to Evaporate the Top Mixture"), te, 1e-6 * te);
}

TEST_F(BatchReactDistillEnergyTest, AnEmptyOverheadCondensesNothingWithoutAMessage) {
  // Nothing goes overhead: through the jacket and through the exchanger the condenser
  // carries no duty, sizes no coolant and says nothing about it.
  std::unique_ptr<test::TestEquipmentUnit> exchanger = test::makeFiveSquareMetreExchanger();
  for (long type : {91L, 92L}) {
    SCOPED_TRACE(type);
    auto m = model(5.0, 340.0);
    m->setComponentSplits(test::componentsOf({test::kSiblingMediumID}), test::arrayOf({0.0}),
                          test::arrayOf<std::string>({"Overhead"}));
    m->setBottomsTemperature(363.15);
    m->setRefluxRatio(1.0);
    m->setLiquidServiceU(500.0);
    m->setCondensingServiceU(1000.0);
    if (type == 92) m->setHeatExchangerUnit(exchanger.get());
    m->setHeatingUtility(test::utilityWithFlow(test::kMediumSteamID, 100.0));
    runBalanced(*m, type);
    EXPECT_EQ(m->getDistillateStream().getTotalMoles(), 0.0);
    EXPECT_EQ(m->getCondenserDuty(), 0.0);
    EXPECT_EQ(test::resultOf(*m, "Heat Duty In Condenser"), 0.0);
    EXPECT_FALSE(has(test::codesOf(*m), 10000263));
    EXPECT_EQ(m->getCoolingUtilityUsed(), nullptr);
    // The pot was still heated to Tf.
    EXPECT_GT(m->getBottomsDuty(), 0.0);
  }
}

TEST_F(BatchReactDistillEnergyTest, APotThatCannotBeHeatedFallsBackToTheGivenTime) {
  struct Case {
    const char* name;
    double kmol, t, tf;
    long code;
    double duration;
  };
  // Nothing liquid: the given hour; hotter than Tf: the default time.
  const Case cases[] = {{"no liquid", 0.0, 340.0, 363.15, 10000446, 3600.0},
                        {"hotter than Tf", 5.0, 370.0, 363.15, 10000265, 1800.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(c.kmol, c.t);
    m->setBottomsTemperature(c.tf);
    m->setDistillationTime(3600.0);
    m->setHeatingUtility(test::utilityWithFlow(test::kMediumSteamID, 100.0));
    runBalanced(*m, 91);
    const std::vector<long> codes = test::codesOf(*m);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), c.code), 1);
    EXPECT_EQ(m->getDuration(), c.duration);
    // Rows of the abandoned attempt are gone: each appears once.
    const Array<std::string>& rows = *m->getResultDescriptions();
    for (const char* row : {"Reflux Ratio", "Heat Duty In Bottoms", "Bottoms Pressure"})
      EXPECT_LE(std::count(rows.begin(), rows.end(), std::string(row)), 1) << row;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string("Reflux Ratio")), 1);
    EXPECT_TRUE(m->getTimeProfile().isEmpty());
  }
}

TEST_F(BatchReactDistillEnergyTest, TheExchangerWithoutAFlowCirculatesTheDefault) {
  // A sensible medium through the 5 m2 exchanger.
  std::unique_ptr<test::TestEquipmentUnit> exchanger = test::makeFiveSquareMetreExchanger();
  auto m = model(5.0, 340.0);
  m->setBottomsTemperature(363.15);
  m->setRefluxRatio(1.0);
  m->setHeatExchangerUnit(exchanger.get());
  m->setHeatingUtility(test::utilityWithFlow(test::kHotLiquidID, 1.0));
  runBalanced(*m, 92);
  const std::vector<long> codes = test::codesOf(*m);
  EXPECT_TRUE(has(codes, 10000090));
  EXPECT_TRUE(has(codes, 10000089));
  EXPECT_TRUE(has(codes, 10000088));
  const int row = test::findResultRow(*m, "Volumetric Flowrate through Heat Exchanger");
  ASSERT_GE(row, 0);
  EXPECT_EQ((*m->getResultBases())[row], "Default");
  // One utility flow per profile point, to plot.
  EXPECT_FALSE(m->getTimeProfile().isEmpty());
  EXPECT_EQ(m->getUtilityFlowProfile().getCount(), m->getTimeProfile().getCount());
  // The exchanger's area: no vessel areas are reported.
  EXPECT_LT(test::findResultRow(*m, "Average Heat Transfer Area Used in Simulation"), 0);
  EXPECT_LT(test::findResultRow(*m, "Heat Transfer Area After the Separation"), 0);
}

}  // namespace
}  // namespace bw
