#pragma once
// Free helpers that the models and result writers share: heat-exchanger temperature
// driving forces, a guarded reciprocal, numbered message texts, a short unique text, and a
// few numerical routines (bisection, Gauss-Legendre quadrature, dot product, the integral
// of a quadratic).

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Array.h"

namespace bw {

// Log-mean temperature difference of dT1 = a - b and dT2 = c - d (K):
//   LMTD = (dT1 - dT2) / ln(dT1 / dT2), and dT1 when the two are equal.
// 0 when either difference is below 1e-9 K in size or the two have opposite signs.
// Callers pass (utility supply T, process T, utility return T, process T).
double logMeanTemperatureDifference(double a, double b, double c, double d);

// ln((a - b) / (c - d)); 0 when |a - b| < 1e-9, |c - d| < 1e-9 or the ratio is not positive.
double logDifferenceRatio(double a, double b, double c, double d);

// 1 / x; 0 when x is 0 or 1 / x would not be a finite number.
double reciprocalOrZero(double x);

// A message text with its placeholders %1..%4 replaced by the arguments in order. A
// placeholder past the arguments given becomes empty; every other character, '%' included,
// is copied as it stands, and argument texts are never scanned again.
std::string fillMessagePlaceholders(std::string_view format, std::span<const std::string> arguments);

// The text of a numbered message: "<type>: <format text filled with the arguments>". The
// arguments are counted from a4 down to the last non-empty one, so an empty a1 before a
// non-empty a2 is passed on as empty. -1 (no message) gives ""; a number the message
// library does not know gives "Message <number>".
std::string formatErrorMessage(long messageID, const std::string& a1 = {}, const std::string& a2 = {},
                               const std::string& a3 = {}, const std::string& a4 = {});

// The first 32 bits of a new GUID as eight upper-case hexadecimal digits; when no GUID can
// be made, the message "Error creating Globally Unique ID" and an empty text.
std::string createShortUniqueText();
// The same text without the message; false (text unchanged) when no GUID can be made.
bool tryCreateShortUniqueText(std::string& text);

// Bisection for a root of f in [a, b], halving at most 99 times and stopping once the step
// is below `tolerance` or f is exactly 0. A range whose ends do not bracket a sign change
// adds "Root can not be found in the given bisection range." to `messages` and searches
// anyway; without convergence it adds "The biscation iteration is not converged yet!" and
// answers 1e35.
double findRootByBisection(const std::function<double(double)>& f, double a, double b, double tolerance,
                           Array<std::string>& messages);

// Gauss-Legendre quadrature on [x1, x2] with n points: the integral of g is about
// sum(weights[i] * g(nodes[i])). The nodes, in ascending order, are the roots of the
// Legendre polynomial P_n mapped onto [x1, x2], found by Newton's method (at most 100 steps
// per root); the weights are (x2 - x1) / ((1 - z^2) P_n'(z)^2). An interval shorter than
// 1e-9 gives the single node x2 with weight 1; n below 1 gives no nodes.
Array<double> getGaussLegendreNodes(double x1, double x2, int n);
Array<double> getGaussLegendreWeights(double x1, double x2, int n);

// Sum of a[i] * b[i] over the shorter of the two arrays.
double dotProduct(const Array<double>& a, const Array<double>& b);

// With L = b - a: c0 L + c1 L^2 / 2 + c2 L^3 / 3, the integral of c0 + c1 t + c2 t^2 over
// t from 0 to L.
double integrateQuadratic(double c0, double c1, double c2, double a, double b);

}  // namespace bw
