/*
 * Checks the numeric and text helpers: log mean differences, reciprocals, Gauss-Legendre
 * quadrature, bisection, short sums, GUID-based names and numbered messages. Most tests pair
 * ordinary values with those where a direct formula would divide by zero, overflow or fail to end,
 * and fix the answer given there. The bisection helper reports through a message array the caller
 * passes in, while the GUID helper's failures are caught by a MessageCapture. The message tests
 * first install a temporary table, since the formatter looks its texts up by number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <vector>

#include "foundation/EngineeringHelpers.h"
#include "foundation/IErrMsgEntry.h"
#include "support/GuidSourceOverride.h"
#include "support/HostDoubles.h"
#include "support/TemporaryMessages.h"

namespace bw {
namespace {

TEST(EngineeringHelpersTest, LogMeanTemperatureDifferenceTable) {
  struct Case {
    double a, b, c, d, expected;
  };
  // The differences are 400 - 300 = 100 and 350 - 300 = 50, and the log mean is (100 - 50) /
  // ln(100 / 50) = 72.1348. Cases with no usable logarithm expect 0, and equal differences, where
  // the formula is 0 / 0, expect the difference itself.
  const double halfOverLn2 = 50.0 / std::log(2.0);
  const Case cases[] = {
      {400, 300, 350, 300, halfOverLn2},    // 72.1348
      {350, 300, 400, 300, halfOverLn2},    // order of the ends does not matter
      {300, 400, 300, 350, -halfOverLn2},   // both differences negative
      {400, 300, 400, 300, 100},            // equal differences
      {400, 300, 250, 300, 0},              // opposite signs
      {300, 300, 350, 300, 0},              // first difference zero
      {400, 300, 300, 300, 0},              // second difference zero
      {400, 300, 300 + 5e-10, 300, 0},      // below the 1e-9 threshold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c << ", " << c.d);
    EXPECT_NEAR(logMeanTemperatureDifference(c.a, c.b, c.c, c.d), c.expected, 1e-9);
  }
  EXPECT_NEAR(logMeanTemperatureDifference(400, 300, 350, 300), 72.1348, 1e-4);
}

TEST(EngineeringHelpersTest, LogMeanStaysFiniteAtTheExtremes) {
  // Differences one rounding apart: the log of their ratio is 0 or nearly so.
  const double next = std::nextafter(100.0, 200.0);
  const double nearlyEqual = logMeanTemperatureDifference(400, 300, 300 + next, 300);
  EXPECT_TRUE(std::isfinite(nearlyEqual));
  EXPECT_NEAR(nearlyEqual, 100, 1e-9);
  // A ratio that overflows a double when formed directly.
  const double wide = logMeanTemperatureDifference(1e308, 0, 1e-8, 0);
  EXPECT_TRUE(std::isfinite(wide));
  // The direct ratio would be 1e316, beyond a double. Its infinite logarithm would turn the
  // quotient into 0, which is finite, so the check for a positive value is needed as well. The
  // true value is about 1.4e305.
  EXPECT_GT(wide, 0);
}

TEST(EngineeringHelpersTest, LogDifferenceRatioTable) {
  struct Case {
    double a, b, c, d, expected;
  };
  // The result is ln((a - b) / (c - d)). Swapping the two ends flips its sign, unlike the log
  // mean, while two negative differences still have a positive ratio and give ln 2.
  const Case cases[] = {
      {400, 300, 350, 300, std::log(2.0)},
      {300, 400, 300, 350, std::log(2.0)},
      {350, 300, 400, 300, -std::log(2.0)},
      {300, 400, 350, 300, 0},  // ratio not positive
      {300, 300, 350, 300, 0},
      {400, 300, 300, 300, 0},
      {1e308, 0, 1e-8, 0, std::log(1e308) - std::log(1e-8)},  // no overflow of the ratio
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c << ", " << c.d);
    EXPECT_NEAR(logDifferenceRatio(c.a, c.b, c.c, c.d), c.expected, 1e-9);
  }
  EXPECT_NEAR(logDifferenceRatio(400, 300, 350, 300), 0.693147, 1e-6);
}

TEST(EngineeringHelpersTest, ReciprocalOrZero) {
  EXPECT_EQ(reciprocalOrZero(0.0), 0.0);
  // Dividing by -0.0 would give minus infinity. The comparison treats 0.0 and -0.0 as equal, so
  // the sign of the returned zero is not checked.
  EXPECT_EQ(reciprocalOrZero(-0.0), 0.0);
  EXPECT_EQ(reciprocalOrZero(4.0), 0.25);
  EXPECT_EQ(reciprocalOrZero(-2.0), -0.5);
  // 1 / a subnormal overflows: answered as 0, never inf.
  EXPECT_EQ(reciprocalOrZero(1e-320), 0.0);
  EXPECT_EQ(reciprocalOrZero(std::nan("")), 0.0);
}

TEST(EngineeringHelpersTest, GaussLegendreMatchesThePublishedTable) {
  struct Case {
    int n;
    std::vector<double> nodes, weights;
  };
  const Case cases[] = {
      {2, {-0.5773502692, 0.5773502692}, {1.0, 1.0}},
      {3, {-0.7745966692, 0.0, 0.7745966692}, {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const Array<double> nodes = getGaussLegendreNodes(-1, 1, c.n);
    const Array<double> weights = getGaussLegendreWeights(-1, 1, c.n);
    // Both counts are asserted, not just expected, because the loop below indexes the arrays up to
    // n.
    ASSERT_EQ(nodes.getCount(), c.n);
    ASSERT_EQ(weights.getCount(), c.n);
    for (int i = 0; i < c.n; ++i) {
      EXPECT_NEAR(nodes[i], c.nodes[static_cast<std::size_t>(i)], 1e-10);
      EXPECT_NEAR(weights[i], c.weights[static_cast<std::size_t>(i)], 1e-10);
    }
  }
}

// Applies the rule as the sum of weight times function value. Nodes and weights come from separate
// calls and pair up by index, so both calls need the same interval and n. The plain function
// pointer accepts only lambdas without captures.
double integrate(double x1, double x2, int n, double (*g)(double)) {
  const Array<double> nodes = getGaussLegendreNodes(x1, x2, n);
  const Array<double> weights = getGaussLegendreWeights(x1, x2, n);
  double sum = 0;
  for (int i = 0; i < nodes.getCount(); ++i) sum += weights[i] * g(nodes[i]);
  return sum;
}

// An n-point rule is exact for polynomials up to degree 2n - 1, so three points integrate x^4 with
// only rounding error. With one point on 2..6, the node 4 times the length 4 gives 16.
TEST(EngineeringHelpersTest, GaussLegendreIntegratesOnAnyInterval) {
  // Three points are exact up to degree 5.
  EXPECT_NEAR(integrate(0, 1, 3, [](double x) { return x * x * x * x; }), 0.2, 1e-12);
  EXPECT_NEAR(integrate(0, std::numbers::pi, 20, [](double x) { return std::sin(x); }), 2.0, 1e-12);
  // A reversed interval integrates with the opposite sign.
  EXPECT_NEAR(integrate(1, 0, 3, [](double x) { return x * x; }), -1.0 / 3.0, 1e-12);
  // One point: the midpoint rule.
  EXPECT_NEAR(integrate(2, 6, 1, [](double x) { return x; }), 16.0, 1e-12);

  // Many points: nodes ascending inside the interval, weights summing to its length.
  const Array<double> nodes = getGaussLegendreNodes(2, 5, 64);
  const Array<double> weights = getGaussLegendreWeights(2, 5, 64);
  ASSERT_EQ(nodes.getCount(), 64);
  double total = 0;
  for (int i = 0; i < 64; ++i) {
    EXPECT_GT(nodes[i], 2.0);
    EXPECT_LT(nodes[i], 5.0);
    if (i > 0) {
      EXPECT_GT(nodes[i], nodes[i - 1]);
    }
    total += weights[i];
  }
  // The weights integrate the constant 1, so they add up to the interval length, 5 - 2 = 3.
  EXPECT_NEAR(total, 3.0, 1e-12);
}

TEST(EngineeringHelpersTest, GaussLegendreDegenerateRequests) {
  // An interval shorter than 1e-9: the single node x2 with weight 1, whatever n.
  const Array<double> nodes = getGaussLegendreNodes(1.0, 1.0 + 1e-10, 5);
  const Array<double> weights = getGaussLegendreWeights(1.0, 1.0 + 1e-10, 5);
  ASSERT_EQ(nodes.getCount(), 1);
  ASSERT_EQ(weights.getCount(), 1);
  // The node must be x2 itself, so exact equality is used here instead of a tolerance.
  EXPECT_EQ(nodes[0], 1.0 + 1e-10);
  EXPECT_EQ(weights[0], 1.0);
  // Zero or negative counts give empty arrays, so a loop over getCount() adds nothing.
  EXPECT_EQ(getGaussLegendreNodes(0, 1, 0).getCount(), 0);
  EXPECT_EQ(getGaussLegendreWeights(0, 1, -3).getCount(), 0);
}

TEST(EngineeringHelpersTest, BisectionFindsABracketedRoot) {
  Array<std::string> messages;
  int calls = 0;
  auto f = [&calls](double x) {
    ++calls;
    return x * x - 2.0;
  };
  EXPECT_NEAR(findRootByBisection(f, 0, 2, 1e-10, messages), std::sqrt(2.0), 1e-9);
  // Either orientation of the interval.
  EXPECT_NEAR(findRootByBisection(f, 2, 0, 1e-10, messages), std::sqrt(2.0), 1e-9);
  EXPECT_EQ(messages.getCount(), 0);
  // Each of the two searches may evaluate f at both ends and at up to 99 midpoints, 101 calls in
  // all.
  EXPECT_LE(calls, 2 * 101);

  // A midpoint that hits the root exactly ends the search there.
  EXPECT_EQ(findRootByBisection([](double x) { return x - 1.0; }, 0, 2, 1e-12, messages), 1.0);
  EXPECT_EQ(messages.getCount(), 0);
}

TEST(EngineeringHelpersTest, BisectionReportsAMissingBracketAndNoConvergence) {
  Array<std::string> messages;
  // No sign change: reported, and the search still runs to its tolerance.
  const double answer = findRootByBisection([](double x) { return x * x + 1.0; }, 0, 2, 1e-6, messages);
  EXPECT_TRUE(std::isfinite(answer));
  // The missing bracket is the only message: the search still converged on a point, so a finite
  // answer alone does not mean a root was found. Callers have to look at the messages.
  ASSERT_EQ(messages.getCount(), 1);
  EXPECT_EQ(messages[0], "Root can not be found in the given bisection range.");

  // A tolerance that 99 halvings cannot reach: 1e35, never a made-up root.
  messages.clear();
  int calls = 0;
  const double unconverged = findRootByBisection(
      [&calls](double x) {
        ++calls;
        return x * x - 2.0;
      },
      0, 2, 0.0, messages);
  // With a tolerance of 0 only an exact hit could end the search, and no double near the root of 2
  // gives f exactly 0. The halvings run out and the 1e35 marker is returned.
  EXPECT_EQ(unconverged, 1e35);
  ASSERT_EQ(messages.getCount(), 1);
  EXPECT_EQ(messages[0], "The biscation iteration is not converged yet!");
  EXPECT_EQ(calls, 2 + 99);
}

TEST(EngineeringHelpersTest, DotProductAndQuadraticIntegral) {
  Array<double> a, b;
  for (double v : {1.0, 2.0, 3.0}) a.add(v);
  for (double v : {4.0, 5.0}) b.add(v);
  // Only the common length counts: 1 * 4 + 2 * 5 = 14, and the unmatched 3 is ignored in either
  // order.
  EXPECT_EQ(dotProduct(a, b), 14.0);
  EXPECT_EQ(dotProduct(b, a), 14.0);
  EXPECT_EQ(dotProduct(a, Array<double>()), 0.0);

  // The integral runs over t from 0 to b - a, not from a to b.
  EXPECT_DOUBLE_EQ(integrateQuadratic(1, 2, 3, 1, 3), 2.0 + 4.0 + 8.0);
  // 3t^2 from 0 to 2 is 8, whereas from 1 to 3 it would be 26, so this case tells the two readings
  // apart. The next one has a negative upper limit: 5 * (1 - 4) = -15.
  EXPECT_DOUBLE_EQ(integrateQuadratic(0, 0, 3, 1, 3), 8.0);
  EXPECT_DOUBLE_EQ(integrateQuadratic(5, 0, 0, 4, 1), -15.0);
}

TEST(EngineeringHelpersTest, ShortUniqueTextIsTheGuidsFirst32Bits) {
  {
    // The leading zeros of data1 must be kept to fill eight digits, and data2 must not show up in
    // the text. The inner block ends the override before the checks on generated names below.
    test::GuidSourceOverride fixed([](Guid& g) {
      g.data1 = 0x00ABCDEF;
      g.data2 = 1;
      return true;
    });
    EXPECT_EQ(createShortUniqueText(), "00ABCDEF");
  }
  EXPECT_TRUE(std::regex_match(createShortUniqueText(), std::regex("[0-9A-F]{8}")));
  EXPECT_NE(createShortUniqueText(), createShortUniqueText());
}

TEST(EngineeringHelpersTest, ShortUniqueTextReportsANullOrFailedGuid) {
  test::MessageCapture capture;
  {
    // The source claims success but leaves the GUID unset, which has to count as a failure just
    // like a false return.
    test::GuidSourceOverride null([](Guid&) { return true; });
    EXPECT_EQ(createShortUniqueText(), "");
  }
  {
    test::GuidSourceOverride failing([](Guid&) { return false; });
    EXPECT_EQ(createShortUniqueText(), "");
  }
  EXPECT_EQ(capture.count("Error creating Globally Unique ID"), 2);
  // Together with the count above, this shows that each failure gives exactly one message and
  // nothing else is reported.
  EXPECT_EQ(capture.messages().size(), 2u);
}

// Tab-separated rows under a header line. The Type column becomes the prefix of the formatted
// text, as in "Error: ".
const char kMessages[] =
    "Number\tType\tVisibility\tText\n"
    "1\tError\t\tValue %1 of %2 is out of range (%3, %4).\n"
    "2\tWarning\t\t100%d sure: %s %5 %%1 %\n"
    "3\tNote\t\t%1/%2\n"
    "4\tDefault\t\t\n";

TEST(EngineeringHelpersTest, FormatErrorMessageCountsArgumentsFromTheLast) {
  test::TemporaryMessages file(kMessages);
  struct Case {
    std::string a1, a2, a3, a4, expected;
  };
  // An empty argument still holds its place, so a lone "d" in fourth position fills %4 and not %1.
  // Placeholders without a value vanish from the text even when all four are empty.
  const Case cases[] = {
      {"a", "b", "c", "d", "Error: Value a of b is out of range (c, d)."},
      {"a", "b", "c", "", "Error: Value a of b is out of range (c, )."},
      {"", "b", "", "", "Error: Value  of b is out of range (, )."},
      {"a", "", "", "", "Error: Value a of  is out of range (, )."},
      {"", "", "", "d", "Error: Value  of  is out of range (, d)."},
      {"", "", "", "", "Error: Value  of  is out of range (, )."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(formatErrorMessage(1, c.a1, c.a2, c.a3, c.a4), c.expected);
  }
}

TEST(EngineeringHelpersTest, FormatErrorMessageNeverTreatsTextsAsFormats) {
  test::TemporaryMessages file(kMessages);
  // printf conversions and anything but %1..%4 come out literally.
  EXPECT_EQ(formatErrorMessage(2, "A"), "Warning: 100%d sure: %s %5 %A %");
  // An argument's own placeholders are not filled again.
  EXPECT_EQ(formatErrorMessage(3, "%2", "x"), "Note: %2/x");
  // The inserted text is copied as it is, and the missing second argument leaves nothing after the
  // slash.
  EXPECT_EQ(formatErrorMessage(3, "%s%n%n"), "Note: %s%n%n/");
  // A known number with an empty text still gives its prefix and the space after it. The argument
  // has no placeholder to go to and is dropped.
  EXPECT_EQ(formatErrorMessage(4, "ignored"), "Default: ");
}

TEST(EngineeringHelpersTest, FormatErrorMessageForNoOrUnknownNumbers) {
  test::TemporaryMessages file(kMessages);
  // -1 stands for no message and gives an empty text whatever the arguments, while other numbers
  // not in the table, 0 included, give "Message" and the number.
  EXPECT_EQ(formatErrorMessage(-1), "");
  EXPECT_EQ(formatErrorMessage(-1, "a", "b"), "");
  EXPECT_EQ(formatErrorMessage(424242, "a"), "Message 424242");
  EXPECT_EQ(formatErrorMessage(0), "Message 0");

  // Without a message library every number is unknown.
  const IErrMsgEntry* previous = setErrorMessageLibrary(nullptr);
  EXPECT_EQ(formatErrorMessage(1, "a"), "Message 1");
  // Puts the table back while the temporary file object is still alive. The last check shows that
  // lookups work again.
  setErrorMessageLibrary(previous);
  EXPECT_EQ(formatErrorMessage(1, "a", "b", "c", "d"), "Error: Value a of b is out of range (c, d).");
}

}  // namespace
}  // namespace bw
