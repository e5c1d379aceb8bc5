#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "emissions/EmissionEquations.h"

namespace bw {
namespace {

TEST(EmissionEquations, ADivisorOfZeroOrAnEndlessQuotientAddsNothing) {
  EXPECT_EQ(quotientOrZero(3.0, 0.0), 0.0);
  EXPECT_EQ(quotientOrZero(1e300, 1e-300), 0.0);
  EXPECT_EQ(quotientOrZero(std::numeric_limits<double>::quiet_NaN(), 2.0), 0.0);
  EXPECT_EQ(quotientOrZero(3.0, -2.0), -1.5);
}

// EIIP displacement with one liquid: X_i = xI_i Wi + xA_i Wa with r = Ni / Na,
// Wi = r ln((Ni + Na) / Ni), Wa = 1 above the surface and 1 - Wi below it.
TEST(EmissionEquations, WeightsOfTheInitialAndTheAddedLiquid) {
  struct Case {
    double initial, added;
    bool above;
    double wi, wa;
  };
  const Case cases[] = {
      {1.0, 1.0, false, std::log(2.0), 1.0 - std::log(2.0)},  // 0.69315, 0.30685
      {1.0, 1.0, true, std::log(2.0), 1.0},
      {1.0, 3.0, false, std::log(4.0) / 3.0, 1.0 - std::log(4.0) / 3.0},  // Wi = 0.46210
      {0.0, 2.0, false, 0.0, 1.0},  // nothing held before: the added liquid alone
      {0.0, 2.0, true, 0.0, 1.0},
      {2.0, 0.0, false, 1.0, 0.0},  // nothing added: the held liquid unchanged
      {2.0, 0.0, true, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    const LiquidWeights w = displacementLiquidWeights(c.initial, c.added, c.above);
    EXPECT_NEAR(w.initial, c.wi, 1e-12) << c.initial << ":" << c.added << " " << c.above;
    EXPECT_NEAR(w.added, c.wa, 1e-12) << c.initial << ":" << c.added << " " << c.above;
  }
  EXPECT_NEAR(displacementLiquidWeights(1.0, 1.0, false).initial, 0.69315, 5e-6);
  EXPECT_NEAR(displacementLiquidWeights(1.0, 3.0, false).initial, 0.46210, 5e-6);
}

// Composite Simpson's rule with h = 1/20 over y_1 .. y_20 (y_0 = 0):
// (4 y1 + 2 y2 + ... + 2 y18 + 4 y19 + y20) / 60, exact for y = j/20: 600 / 20 / 60 = 0.5.
TEST(EmissionEquations, TheQuadratureOverTwentyIncrements) {
  std::array<double, 21> y{};
  for (int j = 0; j <= 20; ++j) y[static_cast<std::size_t>(j)] = j / 20.0;
  EXPECT_DOUBLE_EQ(integrateOverTwentieths(y), 0.5);
  y[0] = 100.0;  // the start is left out
  EXPECT_DOUBLE_EQ(integrateOverTwentieths(y), 0.5);
  // The weights one by one.
  for (int j = 1; j <= 20; ++j) {
    std::array<double, 21> unit{};
    unit[static_cast<std::size_t>(j)] = 60.0;
    EXPECT_DOUBLE_EQ(integrateOverTwentieths(unit), j == 20 ? 1.0 : j % 2 == 1 ? 4.0 : 2.0) << j;
  }
  // x / (1 + x) over [0, 1] is 1 - ln 2.
  for (int j = 0; j <= 20; ++j) y[static_cast<std::size_t>(j)] = j / (20.0 + j);
  EXPECT_NEAR(integrateOverTwentieths(y), 1.0 - std::log(2.0), 5e-7);
}

// 63.1257(d)(2)(i)(B): a purge above 100 scfm (at 293 K and 101.3 kPa) leaves at 25 % of
// saturation: f = P Q 293 60 / (T 101300) 35.32 ft3/min.
TEST(EmissionEquations, PurgeFlowInStandardCubicFeetPerMinuteAndItsSaturation) {
  struct Case {
    double flow, scfm, saturation;
  };
  const Case cases[] = {{0.05, 105.96, 0.25}, {0.04, 84.768, 1.0}, {0.0471876, 100.0, 1.0}};
  for (const Case& c : cases) {
    const double f = standardCubicFeetPerMinute(101300.0, c.flow, 293.0);
    EXPECT_NEAR(f, c.scfm, 1e-3) << c.flow;
    EXPECT_EQ(purgeSaturationFactor(f), c.saturation) << c.flow;
  }
  EXPECT_EQ(purgeSaturationFactor(100.0), 1.0);
  EXPECT_EQ(purgeSaturationFactor(100.0000001), 0.25);
  // At 202600 Pa and 586 K the same flow is the same number of standard cubic feet.
  EXPECT_NEAR(standardCubicFeetPerMinute(202600.0, 0.05, 586.0), 105.96, 1e-9);
  EXPECT_EQ(standardCubicFeetPerMinute(101300.0, 0.05, 0.0), 0.0);
}

// EIIP gas-side saturation: theta = K A / (K A + Q + e theta), K A = 0.002 m/s x 2 m2,
// Q = 0.01 m3/s, e = Q x P / (P_T - S) = 0.01 x 20000 / 80000 = 0.0025 m3/s.
TEST(EmissionEquations, SaturationFractionsOfTheSweepGas) {
  const double theta = saturationFractionOfOne(0.004, 0.01, 0.0025);
  EXPECT_NEAR(theta, 0.27246, 5e-6);
  // The closed form is the fixed point (within 1e-9); the passes, which stop once a pass
  // moves no value by more than 1e-6, come within a tenth of that.
  EXPECT_NEAR(theta, 0.004 / (0.004 + 0.01 + 0.0025 * theta), 1e-9);
  EXPECT_NEAR(saturationFractionsByPasses({0.004}, 0.01, {0.0025})[0], theta, 1e-7);
  EXPECT_EQ(saturationFractions({0.004}, 0.01, {0.0025})[0], theta);
  // Without vapour flow the gas takes K A / (K A + Q); a fast transfer saturates it.
  EXPECT_NEAR(saturationFractionOfOne(0.004, 0.01, 0.0), 0.004 / 0.014, 1e-15);
  EXPECT_NEAR(saturationFractionOfOne(1e6, 0.01, 0.0025), 1.0, 1e-6);
  EXPECT_EQ(saturationFractionOfOne(0.0, 0.0, 0.0), 0.0);

  // Two components: each pass from the last one's values, until they settle.
  const std::vector<double> transfers{0.004, 0.002};
  const std::vector<double> flows{0.0025, 0.001};
  const std::vector<double> both = saturationFractions(transfers, 0.01, flows);
  ASSERT_EQ(both.size(), 2u);
  const double carried = flows[0] * both[0] + flows[1] * both[1];
  for (std::size_t k = 0; k < 2; ++k)
    EXPECT_NEAR(both[k], transfers[k] / (transfers[k] + 0.01 + carried), 2e-6) << k;
  // A slow pass count still ends with the last pass's values.
  const std::vector<double> slow = saturationFractionsByPasses({1.0, 1.0}, 0.0, {100.0, 100.0});
  EXPECT_TRUE(std::isfinite(slow[0]) && slow[0] > 0.0 && slow[0] <= 1.0);
  EXPECT_TRUE(saturationFractions({}, 0.01, {}).empty());
}

TEST(EmissionEquations, EmptyVesselSweepFactors) {
  EXPECT_DOUBLE_EQ(emptyTankSweepFactor(1.0), 0.63);  // 1 - 0.37, the guidance's rounding
  EXPECT_NEAR(washedOutFraction(1.0), 0.63212, 5e-6);
  EXPECT_EQ(emptyTankSweepFactor(0.0), 0.0);
  EXPECT_EQ(washedOutFraction(0.0), 0.0);
}

// Evacuation from 101325 to 20000 Pa over a liquid of S = 5000 Pa.
TEST(EmissionEquations, EvacuationFactors) {
  double mean = 0.0;
  // CTG: k = (Pi - Pf) / ((Pi + Pf - 2 S) / 2) = 81325 / 55662.5.
  EXPECT_NEAR(evacuationFactorCtg(101325.0, 20000.0, 5000.0, &mean), 1.46104, 5e-6);
  EXPECT_DOUBLE_EQ(mean, 55662.5);
  // ACT / AT: k = M (Pi - Pf) / ((Pf - S)(Pi - S)) = 55662.5 x 81325 / (15000 x 96325).
  EXPECT_NEAR(evacuationFactor(101325.0, 20000.0, 5000.0, &mean), 3.13297, 5e-6);
  EXPECT_DOUBLE_EQ(mean, 55662.5);
  // A final pressure equal to S: the factor's divisor vanishes, nothing is added.
  EXPECT_EQ(evacuationFactor(101325.0, 5000.0, 5000.0, &mean), 0.0);
  EXPECT_EQ(evacuationFactorCtg(5000.0, 5000.0, 5000.0, &mean), 0.0);
  EXPECT_EQ(mean, 0.0);
}

}  // namespace
}  // namespace bw
