// U-based heating through a vessel's jacket: the batch heating time against its closed
// form, the profiles, the condensing flow cap, the utility flow worked out from a fixed
// return temperature, and the duty with its wall and extra-heat shares.
//
// Fixture: 100 kmol of Test Liquid 18 (75300 J/(kmol K)) from 293.15 to 353.15 K in a
// flat-ended vessel whose user-defined jacket covers exactly its 5 m2 bottom.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "submodels/heat/SubModelUBasedHeat.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

constexpr double kCp = 75300.0;    // J/(kmol K), contents and media
constexpr double kLatent = 4.0e7;  // J/kmol
constexpr double kMoles = 100.0;   // kmol
constexpr double kT0 = 293.15, kTf = 353.15;
constexpr double kArea = 5.0;                         // m2
constexpr double kStart = 50.0;                       // s
constexpr double kDuty = kMoles * kCp * (kTf - kT0);  // 451.8 MJ

class SubModelUBasedHeatTest : public ::testing::Test {
 protected:
  SubModelUBasedHeatTest() { fixture.useWaterThenSteam(); }

  void prepare(SubModelUBasedHeat& sub, EquipmentUnit* vessel, double moles = kMoles) {
    Contents contents = test::testLiquid(moles, kT0);
    contents.setTime(kStart);
    contents.setEquipmentUnit(vessel);
    sub.setContents(contents);
    sub.setFinalTemperature(kTf);
    sub.setOwnerCalculationCase(33);
  }

  test::HeatSubModelFixture fixture;
  test::ScopedDisplayUnits units{{}};  // rows in internal units
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
};

TEST_F(SubModelUBasedHeatTest, HeatingTimesFollowTheBatchHeatingSolution) {
  // Condensing: t = n cp ln((Ts - T0) / (Ts - Tf)) / (Uc A) = 7.53e6 ln 2 / 5000.
  {
    SubModelUBasedHeat sub;
    prepare(sub, vessel.get());
    sub.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.02));
    sub.setCondensingServiceU(1000.0);
    sub.run();
    EXPECT_NEAR(sub.getDuration(), 1043.88, 0.01);
    EXPECT_NEAR(sub.getHeatTransferArea(), kArea, 1e-12);
    EXPECT_NEAR(sub.getHeatDuty(), kDuty, 1e-3);
    EXPECT_EQ(sub.getCondensingServiceU(), 1000.0);
    const Array<double> T = sub.getTemperatureProfile(), t = sub.getTimeProfile();
    ASSERT_EQ(T.getCount(), 21);
    ASSERT_EQ(t.getCount(), 21);
    EXPECT_EQ(T[0], kT0);
    EXPECT_NEAR(T[20], kTf, 1e-6);
    EXPECT_NEAR(t[20], kStart + sub.getDuration(), 1e-9);
    // Halfway in time: Ts - 120 exp(-ln2 / 2).
    EXPECT_NEAR(T[10], 413.15 - 120.0 / std::sqrt(2.0), 1e-6);
    EXPECT_TRUE(sub.getUtilityReturnTemperatureProfile().isEmpty());
    ASSERT_EQ(sub.getUtilities()->getCount(), 1);
    test::expectRecordedUse((*sub.getUtilities())[0], kDuty, kStart, kStart + sub.getDuration(), vessel.get());
  }
  // Sensible: K = Ul A / (F cu) = 0.066401; t = n cp ln(130 / 70) / ((1 - e^-K) F cu).
  {
    SubModelUBasedHeat sub;
    prepare(sub, vessel.get());
    sub.setUtility(test::utilityWithFlow(test::kHotLiquidID, 0.5));
    sub.setLiquidServiceU(500.0);
    sub.setDuration(7200.0);  // replaced by the heating time
    sub.run();
    EXPECT_NEAR(sub.getDuration(), 1927.14, 0.01);
    EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000088});  // the condensing U defaulted
    const Array<double> T = sub.getTemperatureProfile(), back = sub.getUtilityReturnTemperatureProfile();
    ASSERT_EQ(T.getCount(), 21);
    ASSERT_EQ(back.getCount(), 21);
    EXPECT_NEAR(T[20], kTf, 1e-6);
    // The medium leaves at T + (Ts - T) e^-K.
    EXPECT_NEAR((back[0] - kT0) / (423.15 - kT0), std::exp(-0.066401), 1e-6);
    EXPECT_NEAR((back[20] - kTf) / (423.15 - kTf), std::exp(-0.066401), 1e-6);
    // Both coefficients reported, the liquid one as given, the condensing one defaulted.
    const int liquid = test::findResultRow(sub, "Overall Heat Transfer Coefficient - Liquid Service");
    const int condensing = test::findResultRow(sub, "Overall Heat Transfer Coefficient - Condensing Service");
    ASSERT_GE(liquid, 0);
    ASSERT_GE(condensing, 0);
    EXPECT_EQ((*sub.getResultBases())[liquid], "Defined");
    EXPECT_EQ((*sub.getResultValues())[liquid], 500.0);
    EXPECT_EQ((*sub.getResultBases())[condensing], "Default");
    EXPECT_EQ((*sub.getResultValues())[condensing], test::kCondensingUDefault);
    const int area = test::findResultRow(sub, "Heat Transfer Area");
    ASSERT_GE(area, 0);
    EXPECT_NEAR((*sub.getResultValues())[area], kArea, 1e-12);
    EXPECT_EQ(sub.getResultRemarks()->getCount(), sub.getResultDescriptions()->getCount());
  }
}

TEST_F(SubModelUBasedHeatTest, AFlowThatCannotCondenseTheDemandLowersTheCondensingU) {
  // Uc A (Ts - T0) / L: 1000 * 5 * 120 / 4e7 = 0.015 kmol/s for the steam at 413.15 K,
  // 1000 * 5 * 130 / 4e7 = 0.01625 for the hot liquid at 423.15 K (whose latent heat is 4e7).
  struct Case {
    long service;
    double flow;
    double condensingU;
    double duration;
  };
  const double ln2 = std::log(2.0), ln130over70 = std::log(130.0 / 70.0);
  const double k = 500.0 * kArea / (0.01 * kCp);
  const Case cases[] = {
      {test::kMediumSteam140ID, 0.01, kLatent * 0.01 / (kArea * 120.0), kMoles * kCp * ln2 / (666.6666667 * kArea)},
      {test::kMediumSteam140ID, 0.02, 1000.0, 1043.88},
      {test::kHotLiquidID, 0.01, kLatent * 0.01 / (kArea * 130.0),
       kMoles * kCp * ln130over70 / ((1.0 - std::exp(-k)) * 0.01 * kCp)},
  };
  for (const Case& c : cases) {
    SubModelUBasedHeat sub;
    prepare(sub, vessel.get());
    sub.setUtility(test::utilityWithFlow(c.service, c.flow));
    sub.setCondensingServiceU(1000.0);
    sub.setLiquidServiceU(500.0);
    sub.run();
    EXPECT_NEAR(sub.getCondensingServiceU(), c.condensingU, 1e-6) << c.service << " " << c.flow;
    EXPECT_NEAR(sub.getDuration(), c.duration, 0.01) << c.service << " " << c.flow;
  }
}

TEST_F(SubModelUBasedHeatTest, AWorkedOutCondensingFlowFollowsTheTemperature) {
  // Option code 1: at 9 temperatures F = Uc A (Ts - T) / L, reached at
  // t = n cp ln((Ts - T0) / (Ts - T)) / (Uc A); booked: the time mean, which the energy
  // balance fixes at Q / (L t).
  SubModelUBasedHeat sub;
  prepare(sub, vessel.get());
  sub.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.001, 1));
  sub.setCondensingServiceU(1000.0);
  sub.run();
  const Array<double> T = sub.getTemperatureProfile(), t = sub.getTimeProfile(), F = sub.getUtilityFlowProfile();
  ASSERT_EQ(T.getCount(), 9);
  ASSERT_EQ(F.getCount(), 9);
  for (int i = 0; i <= 8; ++i) {
    EXPECT_NEAR(T[i], kT0 + i * 7.5, 1e-9);
    EXPECT_NEAR(F[i], 1000.0 * kArea * (413.15 - T[i]) / kLatent, 1e-9) << i;
    EXPECT_NEAR(t[i] - kStart, kMoles * kCp * std::log(120.0 / (413.15 - T[i])) / (1000.0 * kArea), 1e-6) << i;
  }
  EXPECT_NEAR(F[0], 0.015, 1e-12);
  EXPECT_NEAR(sub.getDuration(), 1043.88, 0.01);
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& steam = (*sub.getUtilities())[0];
  EXPECT_NEAR(steam.getMolarFlowRate(), kDuty / (kLatent * sub.getDuration()), 1e-3 * steam.getMolarFlowRate());
  test::expectRecordedUse(steam, kDuty, kStart, kStart + sub.getDuration(), vessel.get());
}

TEST_F(SubModelUBasedHeatTest, AWorkedOutSensibleFlowReturnsTheMediumAtItsFixedTemperature) {
  // The hot liquid (423.15 K) returns at 383.15 K: F(T) = Ul A / (cu ln((Ts - T) / (Tr - T)))
  // and dt = n cp ln(...) dT / ((Ts - Tr) Ul A), integrated here by Simpson's rule.
  const double ts = 423.15, tr = 383.15, ul = 500.0;
  Utility hot = test::utilityWithFlow(test::kHotLiquidID, 0.5, 1);
  hot.setReturnTemperature(tr);
  SubModelUBasedHeat sub;
  prepare(sub, vessel.get());
  sub.setUtility(hot);
  sub.setLiquidServiceU(ul);
  sub.run();
  const auto g = [&](double T) { return std::log((ts - T) / (tr - T)); };
  double integral = 0.0;
  const int n = 2000;
  const double h = (kTf - kT0) / n;
  for (int i = 0; i <= n; ++i) integral += (i == 0 || i == n ? 1.0 : i % 2 ? 4.0 : 2.0) * g(kT0 + i * h);
  integral *= h / 3.0;
  EXPECT_NEAR(sub.getDuration(), kMoles * kCp * integral / ((ts - tr) * ul * kArea), 1e-6);
  const Array<double> F = sub.getUtilityFlowProfile();
  ASSERT_EQ(F.getCount(), 9);
  EXPECT_NEAR(F[0], ul * kArea / (kCp * g(kT0)), 1e-12);
  EXPECT_NEAR(F[8], ul * kArea / (kCp * g(kTf)), 1e-12);
  // The booked flow carries the duty over the time: F cu (Ts - Tr) t = Q.
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& used = (*sub.getUtilities())[0];
  EXPECT_EQ(used.getReturnTemperature(), tr);
  EXPECT_NEAR(used.getMolarFlowRate(), kDuty / (kCp * (ts - tr) * sub.getDuration()), 2e-3 * used.getMolarFlowRate());
}

TEST_F(SubModelUBasedHeatTest, TheWallAndTheExtraHeatJoinTheDutyAndTheHeatCapacity) {
  // Wall: 50 % of 2000 kg at 500 J/(kg K), 0.5 MJ/K: 30 MJ over 60 K, for owners 33 and 36.
  const double wall = 0.5 * 2000.0 * 500.0;
  struct Case {
    int owner;
    double extraHeat;
    double duty;
  };
  const Case cases[] = {
      {33, 0.0, kDuty + 60.0 * wall}, {36, 0.0, kDuty + 60.0 * wall}, {20, 0.0, kDuty}, {35, 0.0, kDuty},
      {20, 1e8, kDuty + 1e8},
  };
  const auto walled = test::makeFiveSquareMetreVessel(2000.0, 50.0, 500.0);
  for (const Case& c : cases) {
    SubModelUBasedHeat sub;
    prepare(sub, walled.get());
    sub.setOwnerCalculationCase(c.owner);
    sub.setExtraHeat(c.extraHeat);
    sub.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.1));
    sub.setCondensingServiceU(1000.0);
    sub.run();
    EXPECT_NEAR(sub.getHeatDuty(), c.duty, 1e-3) << c.owner;
    // Every joule of the duty takes its share of the time: t = Q / (Tf - T0) ln 2 / (Uc A).
    EXPECT_NEAR(sub.getDuration(), c.duty / (kTf - kT0) * std::log(2.0) / (1000.0 * kArea), 1e-6) << c.owner;
  }
  // An empty vessel takes no share per mole (never NaN) and wets no area.
  SubModelUBasedHeat empty;
  prepare(empty, walled.get(), 0.0);
  empty.setExtraHeat(1e8);
  empty.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.1));
  empty.run();
  EXPECT_TRUE(std::isfinite(empty.getHeatDuty()));
  EXPECT_EQ(test::messageCodes(empty).back(), 10000536);
  EXPECT_EQ(empty.getDuration(), 0.0);
  EXPECT_TRUE(empty.getUtilities()->isEmpty());
}

TEST_F(SubModelUBasedHeatTest, WithoutUtilitiesOrAVesselNothingIsHeated) {
  // No utility named and none available: the duty alone.
  getAvailableUtilityList().removeAll();
  SubModelUBasedHeat none;
  prepare(none, vessel.get());
  none.run();
  EXPECT_EQ(test::messageCodes(none), std::vector<long>{10000078});
  EXPECT_NEAR(none.getHeatDuty(), kDuty, 1e-3);
  EXPECT_EQ(none.getHeatTransferArea(), 1e35);
  EXPECT_EQ(none.getDuration(), 0.0);

  // Contents that no vessel holds wet nothing.
  SubModelUBasedHeat loose;
  prepare(loose, nullptr);
  loose.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.02));
  loose.setDuration(600.0);
  loose.run();
  EXPECT_EQ(test::messageCodes(loose), (std::vector<long>{10000089, 10000088, 10000536}));
  EXPECT_EQ(loose.getDuration(), 0.0);
  EXPECT_TRUE(loose.getUtilities()->isEmpty());
}

}  // namespace
}  // namespace bw
