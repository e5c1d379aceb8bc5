/*
 * Evaluates the arithmetic of the emission estimates as functions that keep no state between
 * calls. Divisions that may meet a vanishing divisor mostly go through quotientOrZero, so a
 * degenerate input yields 0 instead of infinity. The evacuation factors return the mean through a
 * pointer, which must not be null.
 */
#include "emissions/EmissionEquations.h"

#include <algorithm>
#include <cmath>

namespace bw {

double quotientOrZero(double numerator, double denominator) {
  if (denominator == 0.0) return 0.0;
  const double q = numerator / denominator;
  return std::isfinite(q) ? q : 0.0;
}

LiquidWeights displacementLiquidWeights(double initialMoles, double addedMoles, bool aboveSurface) {
  // The negated test also sends a negative or not-a-number amount down this branch.
  if (!(addedMoles > 0.0)) return {1.0, 0.0};
  const double r = initialMoles / addedMoles;
  // The floor keeps the logarithm finite for a vessel that starts empty; r is then 0 and the
  // initial weight comes out 0. With 1 kmol on each side, r = 1 and n = 2 give 0.693 for the
  // initial liquid and 0.307 for the added one below the surface.
  const double f = std::max(initialMoles, 1e-9);
  const double n = initialMoles + addedMoles;
  const double initial = r * std::log(n / f);
  return {initial, aboveSurface ? 1.0 : 1.0 + r * std::log(f / n)};
}

double integrateOverTwentieths(const std::array<double, 21>& y) {
  // Simpson's h / 3 with h = 1/20 is the 1/60 of the return; the end point has weight 1, odd
  // points 4 and even ones 2.
  double sum = y[20];
  for (int j = 1; j < 20; ++j) sum += (j % 2 == 1 ? 4.0 : 2.0) * y[static_cast<std::size_t>(j)];
  return sum / 60.0;
}

double standardCubicFeetPerMinute(double pressure, double flow, double temperature) {
  return quotientOrZero(pressure * flow * kStandardTemperature * 60.0, temperature * kStandardPressure) *
         kCubicFeetPerCubicMetre;
}

double purgeSaturationFactor(double standardFlow) {
  return standardFlow > kLargePurgeFlow ? kLargePurgeSaturation : 1.0;
}

double saturationFractionOfOne(double transfer, double flow, double vaporFlow) {
  const double b = transfer + flow;
  const double discriminant = b * b + 4.0 * vaporFlow * transfer;
  if (discriminant < 0.0) return 0.0;
  // For transfer 1, flow 1 and vapour flow 4, b = 2 and the result is 2 / (2 + sqrt(20)) = 0.309.
  return quotientOrZero(2.0 * transfer, b + std::sqrt(discriminant));
}

std::vector<double> saturationFractionsByPasses(const std::vector<double>& transfers, double flow,
                                                const std::vector<double>& vaporFlows) {
  const std::size_t n = std::min(transfers.size(), vaporFlows.size());
  std::vector<double> theta(n, 1.0);
  for (int pass = 0; pass < kSaturationPasses; ++pass) {
    // The sum is taken once per pass from the previous fractions, so the order of the components
    // does not affect the result.
    double carried = 0.0;
    for (std::size_t j = 0; j < n; ++j) carried += vaporFlows[j] * theta[j];
    std::vector<double> next(n);
    bool settled = true;
    for (std::size_t k = 0; k < n; ++k) {
      next[k] = quotientOrZero(transfers[k], transfers[k] + flow + carried);
      settled = settled && std::fabs(next[k] - theta[k]) <= kSaturationTolerance;
    }
    theta = std::move(next);
    // Passes that run out before settling still return their last values, without a signal to the
    // caller.
    if (settled) break;
  }
  return theta;
}

std::vector<double> saturationFractions(const std::vector<double>& transfers, double flow,
                                        const std::vector<double>& vaporFlows) {
  if (transfers.size() == 1 && vaporFlows.size() == 1)
    return {saturationFractionOfOne(transfers[0], flow, vaporFlows[0])};
  return saturationFractionsByPasses(transfers, flow, vaporFlows);
}

double emptyTankSweepFactor(double volumes) { return 1.0 - std::pow(kEmptyTankSweepBase, volumes); }

double washedOutFraction(double volumes) { return 1.0 - std::exp(-volumes); }

double evacuationFactorCtg(double initialPressure, double finalPressure, double partialPressureSum, double* mean) {
  *mean = ((initialPressure + finalPressure) - 2.0 * partialPressureSum) * 0.5;
  return quotientOrZero(initialPressure - finalPressure, *mean);
}

double evacuationFactor(double initialPressure, double finalPressure, double partialPressureSum, double* mean) {
  // For pressures 100 and 50 with a sum of 20, the ends are 30 and 80, the mean is 55 and the
  // factor is 55 * 50 / 2400 = 1.146; evacuationFactorCtg gives 50 / 55 = 0.909.
  const double atEnd = finalPressure - partialPressureSum;
  const double atStart = initialPressure - partialPressureSum;
  *mean = (atEnd + atStart) * 0.5;
  return quotientOrZero(*mean * (initialPressure - finalPressure), atEnd * atStart);
}

}  // namespace bw
