/*
 * Checks the property correlations at and beyond the ends of their temperature ranges, and with
 * coefficients that cannot give a value. Each function returns whether it has a value and writes
 * the number through its last argument. Vapour pressure is extrapolated past its limits, while the
 * other forms tested there hold their end value. Integrals are compared with a constant or with a
 * numerical sum.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/material/Correlations.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

TEST(CorrelationTest, VapourPressureContinuesSmoothlyBeyondItsLimits) {
  const CorrelationBlock b = test::waterData().vaporPressure;  // 273.16 .. 647.096 K
  for (double limit : {273.16, 647.096}) {
    double below = 0, at = 0, above = 0;
    const double h = 1e-4;
    ASSERT_TRUE(evaluateVaporPressure(b, limit - h, below));
    ASSERT_TRUE(evaluateVaporPressure(b, limit, at));
    ASSERT_TRUE(evaluateVaporPressure(b, limit + h, above));
    // Equal steps in ln P on both sides mean no jump and no kink: with h = 1e-4, slopes differing
    // by more than 1e-5 per K would fail.
    EXPECT_NEAR(std::log(above) - std::log(at), std::log(at) - std::log(below), 1e-9) << limit;
  }
  // Beyond the limit ln P is linear in 1/T.
  double p1 = 0, p2 = 0, p3 = 0;
  evaluateVaporPressure(b, 700.0, p1);
  evaluateVaporPressure(b, 800.0, p2);
  evaluateVaporPressure(b, 1000.0, p3);
  EXPECT_NEAR((std::log(p2) - std::log(p1)) / (1 / 800.0 - 1 / 700.0),
              (std::log(p3) - std::log(p2)) / (1 / 1000.0 - 1 / 800.0), 1e-6);
  double zero = 1;
  // At 0 K, where 1/T has no value, the pressure is 0 and counts as a result. Starting from 1
  // shows that it was written.
  EXPECT_TRUE(evaluateVaporPressure(b, 0.0, zero));
  EXPECT_EQ(zero, 0.0);
  double huge = 0;
  EXPECT_TRUE(evaluateVaporPressure(b, 1e9, huge));
  EXPECT_TRUE(std::isfinite(huge));
}

TEST(CorrelationTest, OtherFormsStayFlatBeyondTheirLimits) {
  const PureComponentData w = test::waterData();
  double at = 0, beyond = 0;
  evaluatePolynomial(w.liquidHeatCapacity, 533.15, at);
  evaluatePolynomial(w.liquidHeatCapacity, 900.0, beyond);
  EXPECT_EQ(at, beyond);
  double integral = 0;
  ASSERT_TRUE(integratePolynomial(w.liquidHeatCapacity, 533.15, 633.15, integral));
  // Heat capacity is constant above 533.15 K, so the integral over the next 100 K is a plain
  // product.
  EXPECT_NEAR(integral, 100.0 * at, 1e-6 * integral);
  ASSERT_TRUE(integratePolynomial(w.liquidHeatCapacity, -50.0, 0.0, integral));
  EXPECT_EQ(integral, 0.0);  // nothing below 0 K
  double low = 0, lower = 0;
  evaluateLiquidViscosity101(w.liquidViscosity, 273.16, low);
  evaluateLiquidViscosity101(w.liquidViscosity, 100.0, lower);
  EXPECT_EQ(low, lower);
}

TEST(CorrelationTest, AlyLeeIntegralMatchesQuadrature) {
  const CorrelationBlock b = test::benzeneData().idealGasHeatCapacity;
  double integral = 0;
  ASSERT_TRUE(integrateIdealGasCp(b, 300.0, 900.0, integral));
  double sum = 0;
  const int n = 6000;
  for (int i = 0; i < n; ++i) {
    double cp = 0;
    // Midpoint rule with steps of 600 / 6000 = 0.1 K, the first at 300.05 K.
    evaluateIdealGasCp(b, 300.0 + (i + 0.5) * 600.0 / n, cp);
    sum += cp * 600.0 / n;
  }
  EXPECT_NEAR(integral, sum, 1e-7 * sum);
}

TEST(CorrelationTest, MissingBlocksAndSingularDataGiveNoValue) {
  CorrelationBlock none;
  double out = 5;
  EXPECT_FALSE(evaluatePolynomial(none, 300.0, out));
  EXPECT_EQ(out, 0.0);
  EXPECT_FALSE(evaluateVaporPressure(none, 300.0, out));
  // C3 missing in the density form: the critical temperature stands in; without it, nothing.
  CorrelationBlock rho = test::siBlock({5.459, 0.30542, 1e35, 0.081}, 273.16, 647.13);
  double withTc = 0, fullBlock = 0;
  EXPECT_TRUE(evaluateDensity105(rho, 298.15, 647.13, withTc));
  evaluateDensity105(test::siBlock({5.459, 0.30542, 647.13, 0.081}, 273.16, 647.13), 298.15, 1e35, fullBlock);
  EXPECT_DOUBLE_EQ(withTc, fullBlock);
  EXPECT_FALSE(evaluateDensity105(rho, 298.15, 1e35, out));
  // A pole of the Antoine form inside the range gives no value, never inf.
  CorrelationBlock pole = test::siBlock({10, -1000, -300}, 1e35, 1e35);
  // With C = -300 the denominator T + C is 0 at exactly 300 K.
  EXPECT_FALSE(evaluateVaporPressure(pole, 300.0, out));
  EXPECT_EQ(out, 0.0);
  // Watson form: the reference temperature must lie below Tc.
  CorrelationBlock watson = test::siBlock({4.0e7, 373.15, 0.38}, 1e35, 1e35);
  EXPECT_TRUE(evaluateHeatOfVaporizationWatson(watson, 373.15, 647.1, out));
  // At the reference temperature the ratio (Tc - T) / (Tc - Tref) is 1, which leaves the first
  // coefficient.
  EXPECT_DOUBLE_EQ(out, 4.0e7);
  // Above Tc there is no latent heat, so 0 is a valid result here, unlike the 0 that comes with
  // false.
  EXPECT_TRUE(evaluateHeatOfVaporizationWatson(watson, 700.0, 647.1, out));
  EXPECT_EQ(out, 0.0);
}

}  // namespace
}  // namespace bw
