// The air dryer's energy balance and headspace: the roots against the closed form of
// constant heat capacities, the searches' bounds, and the gas the headspace keeps.

#include <gtest/gtest.h>

#include "operations/solids/AirDryBalance.h"
#include "operations/transfer/GasSpace.h"
#include "support/AirDryerFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"

namespace bw {
namespace {

constexpr double kReference = 298.15;          // K
constexpr double kSolidHeatCapacity = 100000.0;  // J/(kmol K), the test solid
constexpr double kLiquidHeatCapacity = 75300.0;  // J/(kmol K), Test Liquid 18

class AirDryBalanceTest : public ::testing::Test {
 protected:
  // 1 kmol of the test solid as the cake, 2 kmol of Test Liquid 18 as the exhaust: both
  // with constant heat capacities. 7 MJ come in.
  AirDryBalanceTest() {
    balance.extraHeat = 1e6;
    balance.gasHeat = 5e6;
    balance.materialHeat = 1e6;
    balance.referenceTemperature = kReference;
    balance.cake = &cake;
    balance.exhaust = &exhaust;
  }
  double heatIn() const { return balance.extraHeat + balance.gasHeat + balance.materialHeat; }

  test::AirDryerFixture fixture;
  Contents cake = test::componentContents(test::kTestSolidID, SOLID, 1.0, 320.0);
  Contents exhaust = test::componentContents(test::kTestLiquidID, LIQUID1, 2.0, 330.0);
  AirDryEnergyBalance balance;
};

TEST_F(AirDryBalanceTest, TheRootsCloseTheBalanceOfConstantHeatCapacities) {
  // Td given: f(Tc) = 0.
  double cakeTemperature = 0.0;
  ASSERT_EQ(findCakeTemperature(balance, 330.0, 300.0, cakeTemperature), AirDrySearch::kFound);
  const double exhaustHeat = 2.0 * kLiquidHeatCapacity * (330.0 - kReference);
  EXPECT_NEAR(cakeTemperature, kReference + (heatIn() - exhaustHeat) / (1.0 * kSolidHeatCapacity), 0.01);
  EXPECT_NEAR(balance.cakeResidual(cakeTemperature, 330.0), 0.0, 0.01 * kSolidHeatCapacity);

  // Td not given: g(Td) = 0 for the cake at 310 K.
  double exhaustTemperature = 0.0;
  ASSERT_EQ(findExhaustTemperature(balance, 310.0, exhaustTemperature), AirDrySearch::kFound);
  const double cakeHeat = 1.0 * kSolidHeatCapacity * (310.0 - kReference);
  EXPECT_NEAR(exhaustTemperature, kReference + (heatIn() - cakeHeat) / (2.0 * kLiquidHeatCapacity), 0.01);
  EXPECT_NEAR(balance.exhaustResidual(exhaustTemperature, 310.0), 0.0, 0.02 * kLiquidHeatCapacity);
}

TEST_F(AirDryBalanceTest, ARootOutsideTheSearchedRangeIsNotFound) {
  // The cake's root lies at 320.18 K; the exhaust's, for the cake at 310 K, 38.6 K above it.
  double t = -1.0;
  // Nothing to heat in the cake: f never changes sign.
  const Contents empty;
  AirDryEnergyBalance vapourOnly = balance;
  vapourOnly.cake = &empty;
  EXPECT_EQ(findCakeTemperature(vapourOnly, 330.0, 300.0, t), AirDrySearch::kNoSignChange);
  // The downward search stops 5 K below the material's temperature.
  EXPECT_EQ(findCakeTemperature(balance, 330.0, 328.0, t), AirDrySearch::kNoSignChange);
  EXPECT_EQ(findCakeTemperature(balance, 330.0, 322.0, t), AirDrySearch::kFound);
  EXPECT_NEAR(t, kReference + (heatIn() - 2.0 * kLiquidHeatCapacity * (330.0 - kReference)) / kSolidHeatCapacity,
              0.01);
  // The upward search ends after 40 passes of 5 K: a root 202 K above the cake is beyond
  // it, one 198 K above is inside.
  for (const auto& [rise, expected] : {std::pair{198.0, AirDrySearch::kFound}, {202.0, AirDrySearch::kNoSignChange}}) {
    SCOPED_TRACE(rise);
    AirDryEnergyBalance hot = balance;
    hot.extraHeat = 2.0 * kLiquidHeatCapacity * (310.0 + rise - kReference) +
                    kSolidHeatCapacity * (310.0 - kReference) - balance.gasHeat - balance.materialHeat;
    t = -1.0;
    EXPECT_EQ(findExhaustTemperature(hot, 310.0, t), expected);
    if (expected == AirDrySearch::kFound) {
      EXPECT_NEAR(t, 310.0 + rise, 0.01);
    }
  }
}

class AirDryHeadspaceTest : public ::testing::Test {
 protected:
  // 40 kg of the test solid at t (K) in D-1 (2 m3) and 5 kmol of nitrogen leaving at 340 K.
  AirDryHeadspace headspaceFor(double t) {
    cake = test::componentContents(test::kTestSolidID, SOLID, 0.4, t);
    cake.setEquipmentUnit(fixture.vessel(test::kAirDryerId));
    AirDryHeadspace h;
    h.cake = &cake;
    h.exhaust = &exhaust;
    h.freeVolume = freeVolume(cake, test::kAirDryerCapacity);
    h.pressure = 101325.0;
    h.exhaustTemperature = 340.0;
    return h;
  }

  test::AirDryerFixture fixture;
  Contents cake;
  Contents exhaust = test::componentContents(test::kNitrogenID, VAPOR, 5.0, 340.0);
};

TEST_F(AirDryHeadspaceTest, TheHeadspaceHoldsTheIdealGasAndNoMoreThanTheExhaust) {
  AirDryHeadspace h;
  h.exhaust = &exhaust;
  h.freeVolume = 1.0;
  h.pressure = 101325.0;
  EXPECT_NEAR(h.molesAt(300.0), 0.040622, 0.040622e-4);
  const Contents little = test::componentContents(test::kNitrogenID, VAPOR, 0.01, 340.0);
  h.exhaust = &little;
  EXPECT_DOUBLE_EQ(h.molesAt(300.0), 0.01);
}

TEST_F(AirDryHeadspaceTest, ACoolerCakeEndsAtTheDryingPressureAndAWarmerOneTakesTheGasAtTheExhaustTemperature) {
  double moles = 0.0;
  const AirDryHeadspace cool = headspaceFor(320.0);
  const Contents after = fillHeadspace(cool, moles);
  EXPECT_NEAR(after.getPressure(), 101325.0, 1.0);
  // The gas, cooled by the cake, fills the space with more than at 340 K, less than at 320 K.
  EXPECT_GT(moles, cool.molesAt(340.0));
  EXPECT_LT(moles, cool.molesAt(320.0));
  EXPECT_NEAR(after.getComponentMoles(PureComponent(test::kNitrogenID)), moles, 1e-12);
  EXPECT_EQ(after.getEquipmentUnit(), fixture.vessel(test::kAirDryerId));

  for (double t : {340.0, 345.0}) {
    SCOPED_TRACE(t);
    const AirDryHeadspace warm = headspaceFor(t);
    const Contents held = fillHeadspace(warm, moles);
    EXPECT_DOUBLE_EQ(moles, warm.molesAt(340.0));
    EXPECT_DOUBLE_EQ(held.getPressure(), 101325.0);
  }
}

}  // namespace
}  // namespace bw
