// The Rayleigh relations of a simple batch distillation against the textbook's binary form,
// and the bounded bisection of the end-point searches.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "operations/thermal/RayleighSplit.h"

namespace bw {
namespace {

// Binary A/B, 5 kmol each, alpha_A = 2.5 to the key B; 1 kmol of B distils. By hand:
// A_W = 5 (4/5)^2.5 = 2.86217, W = 6.86217, x_A,W = 0.41709, ln(F/W) = 0.37656.
constexpr double kAlpha = 2.5;

// The textbook's integrated form for a binary of constant alpha:
//   ln(F/W) = [ln(x_F/x_W) + alpha ln((1 - x_W)/(1 - x_F))] / (alpha - 1).
double binaryRayleighRightSide(double xF, double xW, double alpha) {
  return (std::log(xF / xW) + alpha * std::log((1.0 - xW) / (1.0 - xF))) / (alpha - 1.0);
}

TEST(RayleighSplitTest, TheKeyFormMatchesTheTextbookBinary) {
  const double a = rayleighKeyBottoms(5.0, kAlpha, 5.0, 4.0);
  EXPECT_NEAR(a, 2.86217, 1e-5);
  const double w = a + 4.0;
  EXPECT_NEAR(w, 6.86217, 1e-5);
  EXPECT_NEAR(a / w, 0.41709, 1e-5);
  EXPECT_NEAR(std::log(10.0 / w), 0.37656, 1e-5);
  EXPECT_NEAR(binaryRayleighRightSide(0.5, a / w, kAlpha), 0.37656, 1e-5);
}

TEST(RayleighSplitTest, TheTotalFormFindsTheSameBottoms) {
  // 3.13783 kmol distil: W = 6.86217 kmol, r = 10 / W, x_B,W = 4 / W = 0.582906.
  const std::vector<RayleighComponent> listed{{0.5, kAlpha}};
  const double w = 10.0 - 3.13783;
  const double x = solveRayleighKeyFraction(listed, 0.5, 10.0 / w, 0.0);
  EXPECT_NEAR(x, 0.582906, 1e-6);
  EXPECT_NEAR(w * x, 4.0, 1e-5);
  EXPECT_NEAR(w * rayleighBottomsFraction(listed[0], 0.5, 10.0 / w, x), 2.86217, 1e-5);
  EXPECT_NEAR(rayleighTotalSum(listed, 0.5, 10.0 / w, 0.0, x), 1.0, 2e-8);
}

TEST(RayleighSplitTest, EqualVolatilitiesKeepTheRatioOfTheBottoms) {
  // Every component keeps N_B / N0 = 0.6 of itself.
  const std::vector<RayleighComponent> listed{{0.3, 1.0}, {0.2, 1.0}};
  const double ratio = 10.0 / 6.0;
  const double x = solveRayleighKeyFraction(listed, 0.5, ratio, 0.0);
  EXPECT_NEAR(6.0 * x, 5.0 * 0.6, 1e-7);
  for (const RayleighComponent& c : listed)
    EXPECT_NEAR(6.0 * rayleighBottomsFraction(c, 0.5, ratio, x), 10.0 * c.initialFraction * 0.6, 1e-7);
  EXPECT_NEAR(rayleighKeyBottoms(3.0, 1.0, 4.0, 2.4), 3.0 * 0.6, 1e-12);
  // Others staying in the bottoms take their share (1 - S) r: of 6 kmol left, 1 is theirs.
  const double withOthers = solveRayleighKeyFraction({{0.3, 1.0}, {0.2, 1.0}}, 0.4, ratio, 0.1 * ratio);
  EXPECT_NEAR(6.0 * withOthers, 4.0 * 5.0 / 9.0, 1e-7);
}

TEST(RayleighSplitTest, LimitsGiveAmountsNeverNotANumber) {
  struct Case {
    double n0, alpha, keyInitial, keyBottoms, kept;
  };
  const Case cases[] = {
      {5.0, 2.5, 5.0, 0.0, 0.0},     // no key left: a lighter component is gone
      {5.0, 0.0, 5.0, 0.0, 5.0},     // alpha 0 does not boil
      {5.0, -1.0, 5.0, 2.0, 5.0},    // never more than the pot held
      {0.0, 2.5, 5.0, 4.0, 0.0},     // nothing to keep
      {5.0, 2.5, 0.0, 0.0, 5.0},     // no key: the relation does not apply
      {5.0, 1e35, 5.0, 5.0, 5.0},    // a volatility still marked: nothing of the key went
      {5.0, 1e35, 5.0, 4.999, 0.0},  // ... and it all goes as soon as some key does
  };
  for (const Case& c : cases) {
    const double kept = rayleighKeyBottoms(c.n0, c.alpha, c.keyInitial, c.keyBottoms);
    EXPECT_TRUE(std::isfinite(kept));
    EXPECT_NEAR(kept, c.kept, 1e-9) << c.alpha << " " << c.keyBottoms;
  }
  // Trace components add nothing, and x = 0 is never taken for a logarithm.
  EXPECT_EQ(rayleighBottomsFraction({1e-10, 2.0}, 0.5, 2.0, 0.3), 0.0);
  EXPECT_EQ(rayleighBottomsFraction({0.5, 2.0}, 0.5, 2.0, 0.0), 0.0);
  const double x = solveRayleighKeyFraction({{0.5, 2.0}}, 0.5, 1e6, 0.0);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_GT(x, 0.0);
}

TEST(RayleighSplitTest, TheSearchMeetsItsToleranceOrStopsAtItsLimit) {
  int calls = 0;
  auto square = [&](double x) {
    ++calls;
    return x * x;
  };
  double x = 0.0;
  EXPECT_TRUE(searchEndPoint(0.0, 3.0, 2.0, 1e-9, 100, square, x));
  EXPECT_NEAR(x * x, 2.0, 1e-9);
  // Falling quantities are searched from either end.
  EXPECT_TRUE(searchEndPoint(3.0, 0.0, 2.0, 1e-9, 100, square, x));
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-9);
  EXPECT_FALSE(searchEndPoint(0.0, 3.0, 2.0, 1e-9, 100, [](double v) { return -v * v; }, x));

  // A jump over the target: 100 halvings, then the last estimate next to the jump.
  calls = 0;
  auto step = [&](double v) {
    ++calls;
    return v < 1.0 / 3.0 ? 0.0 : 1.0;
  };
  EXPECT_FALSE(searchEndPoint(0.0, 1.0, 0.5, 1e-6, 100, step, x));
  EXPECT_EQ(calls, 101);
  EXPECT_NEAR(x, 1.0 / 3.0, 1e-15);
  EXPECT_LT(x, 1.0 / 3.0);
  // Already met at the start.
  EXPECT_TRUE(searchEndPoint(0.25, 1.0, 0.0, 1e-6, 100, step, x));
  EXPECT_EQ(x, 0.25);
}

}  // namespace
}  // namespace bw
