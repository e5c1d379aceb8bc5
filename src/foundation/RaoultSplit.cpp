/*
 * Runs the safeguarded Newton search directly in the caller's beta and keeps no state between
 * calls.
 */
#include "foundation/RaoultSplit.h"

#include <cmath>
#include <cstddef>

namespace bw {

namespace {

constexpr double kTolerance = 5e-9;
constexpr int kMaximumSteps = 50;

}  // namespace

bool solveVaporFraction(const std::vector<double>& z, const std::vector<double>& k, double& beta) {
  if (z.size() != k.size()) return false;
  beta = 0.5;
  for (int step = 0; step < kMaximumSteps; ++step) {
    double f = -1.0, slope = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      const double d = 1.0 + beta * (k[i] - 1.0);
      f += z[i] / d;
      slope += (1.0 - k[i]) * z[i] / (d * d);
    }
    if (!std::isfinite(f) || !std::isfinite(slope)) return false;
    const bool converged = std::fabs(f) <= kTolerance;
    // With every K equal to 1 and z summing to 1, f and slope are both 0: beta stays 0.5 and
    // counts as solved, and the division by slope below is avoided.
    if (slope == 0.0) return converged;
    // Within tolerance a last plain step only refines the root.
    beta = f < 0.0 && slope < 0.0 && !converged ? 0.5 * (beta + 1.0) : beta - f / slope;
    if (beta >= 1.0) beta = 1.0;
    if (beta < 0.0) beta = 0.0;
    if (converged) return true;
  }
  return false;
}

}  // namespace bw
