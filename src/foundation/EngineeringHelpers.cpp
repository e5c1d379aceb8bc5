/*
 * Does small numeric jobs (logarithmic differences, Gauss-Legendre quadrature, bisection, sums)
 * and builds message texts and short identifiers. The functions keep no state here between calls.
 * Quadrature nodes and weights come from one shared rule builder but are returned by separate
 * calls, so both calls need the same limits and order before the weights can be summed against
 * values at the nodes. Input that cannot be computed mostly yields zero or empty text, while
 * bisection reports through its message list.
 */
#include "foundation/EngineeringHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/IErrMsgEntry.h"
#include "foundation/UniqueIds.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr double kSmallDifference = 1e-9;
constexpr double kNotComputed = 1e35;

// ln(p / q) for p, q of one sign, taken as a difference of logarithms so that a very
// large or very small ratio cannot overflow.
double logOfRatio(double p, double q) { return std::log(std::fabs(p)) - std::log(std::fabs(q)); }

// Zero and NaN match neither sign, so a ratio that passes this test is positive and has a real
// logarithm.
bool sameSign(double p, double q) { return (p > 0 && q > 0) || (p < 0 && q < 0); }

struct GaussLegendreRule {
  Array<double> nodes;
  Array<double> weights;
};

// P_n(z) by the recurrence j P_j = (2j - 1) z P_{j-1} - (j - 1) P_{j-2}, and its
// derivative n (z P_n - P_{n-1}) / (z^2 - 1); false where the derivative is not defined.
bool evaluateLegendre(int n, double z, double& value, double& derivative) {
  // After each pass p1 holds P_j and p2 holds P_{j-1}. For n = 2 and z = 0.5, p1 goes 1, 0.5,
  // -0.125 and the derivative is 1.5.
  double p1 = 1.0, p2 = 0.0;
  for (int j = 1; j <= n; ++j) {
    const double p3 = p2;
    p2 = p1;
    p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
  }
  value = p1;
  const double zSquaredLessOne = z * z - 1.0;
  if (zSquaredLessOne == 0) return false;
  derivative = n * (z * p1 - p2) / zSquaredLessOne;
  // A zero slope is refused too, because the caller divides by it.
  return derivative != 0;
}

GaussLegendreRule makeGaussLegendreRule(double x1, double x2, int n) {
  GaussLegendreRule rule;
  // A width under 1e-9 gives the single node x2 with weight 1, so a weighted sum returns the
  // integrand's value there, not an area.
  if (std::fabs(x2 - x1) < kSmallDifference) {
    rule.nodes.add(x2);
    rule.weights.add(1.0);
    return rule;
  }
  if (n < 1) return rule;

  constexpr int kMaxNewtonSteps = 100;
  std::vector<double> x(static_cast<std::size_t>(n)), w(static_cast<std::size_t>(n));
  const double xm = 0.5 * (x2 + x1);
  const double xl = 0.5 * (x2 - x1);
  // The roots are symmetric: find the upper half and mirror them.
  for (int i = 1; i <= (n + 1) / 2; ++i) {
    // This cosine estimate starts Newton close to the i-th root, counted down from 1, so each pass
    // settles on a different root.
    double z = std::cos(3.14159265359 * (i - 0.25) / (n + 0.5));
    double value = 0, derivative = 0;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
      if (!evaluateLegendre(n, z, value, derivative)) break;
      const double previous = z;
      z = previous - value / derivative;
      if (std::fabs(z - previous) <= 1e-10) break;
    }
    // The weight takes the slope at the root itself, not at the last Newton iterate.
    double weight = 0;
    if (evaluateLegendre(n, z, value, derivative)) weight = (x2 - x1) / ((1.0 - z * z) * derivative * derivative);
    // For odd n the last pass has i - 1 equal to n - i, so the middle node is written twice at z
    // near 0, the midpoint.
    x[static_cast<std::size_t>(i - 1)] = xm - xl * z;
    x[static_cast<std::size_t>(n - i)] = xm + xl * z;
    w[static_cast<std::size_t>(i - 1)] = weight;
    w[static_cast<std::size_t>(n - i)] = weight;
  }
  for (int i = 0; i < n; ++i) {
    rule.nodes.add(x[static_cast<std::size_t>(i)]);
    rule.weights.add(w[static_cast<std::size_t>(i)]);
  }
  return rule;
}

}  // namespace

double logMeanTemperatureDifference(double a, double b, double c, double d) {
  const double dT1 = a - b;
  if (std::fabs(dT1) < kSmallDifference) return 0;
  const double dT2 = c - d;
  if (std::fabs(dT2) < kSmallDifference) return 0;
  if (!sameSign(dT1, dT2)) return 0;
  // Equal differences would make the quotient below 0 / 0; their mean is the difference itself.
  // Otherwise, 40 and 20 give 20 / ln 2, about 28.85.
  if (dT1 == dT2) return dT1;
  const double lnRatio = logOfRatio(dT1, dT2);
  // Differences a rounding apart: the log-mean is either of them.
  if (lnRatio == 0) return dT1;
  return (dT1 - dT2) / lnRatio;
}

double logDifferenceRatio(double a, double b, double c, double d) {
  const double top = a - b;
  const double bottom = c - d;
  if (std::fabs(top) < kSmallDifference || std::fabs(bottom) < kSmallDifference) return 0;
  if (!sameSign(top, bottom)) return 0;
  return logOfRatio(top, bottom);
}

double reciprocalOrZero(double x) {
  if (x == 0) return 0;
  // A subnormal x can overflow to infinity here, which also becomes 0, as does NaN.
  const double r = 1.0 / x;
  return std::isfinite(r) ? r : 0;
}

std::string fillMessagePlaceholders(std::string_view format, std::span<const std::string> arguments) {
  std::string text;
  text.reserve(format.size());
  for (std::size_t i = 0; i < format.size();) {
    const std::size_t mark = std::min(format.find('%', i), format.size());
    text.append(format.data() + i, mark - i);
    i = mark;
    if (i == format.size()) break;
    if (i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '4') {
      const std::size_t k = static_cast<std::size_t>(format[i + 1] - '1');
      // A placeholder without an argument vanishes: "%1-%3" with the two arguments A and B gives
      // "A-". Inserted text is not scanned again.
      if (k < arguments.size()) text += arguments[k];
      i += 2;
      continue;
    }
    // A percent sign not followed by 1 to 4 is ordinary text.
    text += format[i++];
  }
  return text;
}

std::string formatErrorMessage(long messageID, const std::string& a1, const std::string& a2, const std::string& a3,
                               const std::string& a4) {
  if (messageID == -1) return {};
  std::string typeText, formatText;
  const IErrMsgEntry* library = getErrorMessageLibrary();
  if (!library || !library->getErrorMessage(messageID, typeText, formatText))
    return "Message " + std::to_string(messageID);
  const std::array<std::string, 4> arguments{a1, a2, a3, a4};
  std::size_t counted = arguments.size();
  while (counted > 0 && arguments[counted - 1].empty()) --counted;
  return typeText + ": " + fillMessagePlaceholders(formatText, std::span(arguments.data(), counted));
}

bool tryCreateShortUniqueText(std::string& text) {
  Guid guid;
  if (!createGuid(guid)) return false;
  char buffer[16];
  // Only the GUID's first field is kept, as eight hexadecimal digits, so distinct GUIDs can give
  // the same text.
  std::snprintf(buffer, sizeof buffer, "%08lX", static_cast<unsigned long>(guid.data1));
  text = buffer;
  return true;
}

std::string createShortUniqueText() {
  std::string text;
  if (!tryCreateShortUniqueText(text)) {
    showMessage("Error creating Globally Unique ID");
    return {};
  }
  return text;
}

double findRootByBisection(const std::function<double(double)>& f, double a, double b, double tolerance,
                           Array<std::string>& messages) {
  const double fa = f(a);
  const double fb = f(b);
  const bool bracketed = (fa < 0 && fb > 0) || (fa > 0 && fb < 0);
  // The search still runs after this message and may return an ordinary number, so callers must
  // check the messages.
  if (!bracketed) messages.add("Root can not be found in the given bisection range.");
  // Keep f negative at x, so x approaches the root from its negative side.
  double x = fa < 0 ? a : b;
  // The step is signed and points from x to the other end; halving it from a width of 1 with
  // tolerance 0.01 stops after seven steps.
  double dx = fa < 0 ? b - a : a - b;
  for (int i = 0; i < 99; ++i) {
    dx *= 0.5;
    const double mid = x + dx;
    const double fm = f(mid);
    if (fm <= 0) x = mid;
    if (std::fabs(dx) < tolerance || fm == 0) return x;
  }
  messages.add("The biscation iteration is not converged yet!");
  return kNotComputed;
}

Array<double> getGaussLegendreNodes(double x1, double x2, int n) { return makeGaussLegendreRule(x1, x2, n).nodes; }

Array<double> getGaussLegendreWeights(double x1, double x2, int n) {
  return makeGaussLegendreRule(x1, x2, n).weights;
}

double dotProduct(const Array<double>& a, const Array<double>& b) {
  // Surplus elements of the longer array are ignored.
  const int n = std::min(a.getCount(), b.getCount());
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

double integrateQuadratic(double c0, double c1, double c2, double a, double b) {
  // The coefficients apply to the offset from a, not to x itself: 1, 2, 3 over 1 to 3 give 2 + 4 +
  // 8 = 14.
  const double length = b - a;
  return c0 * length + c1 * length * length / 2.0 + c2 * length * length * length / 3.0;
}

}  // namespace bw
