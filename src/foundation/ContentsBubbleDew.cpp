// Saturation temperatures of held contents: the bubble point of the liquid and the dew
// point of the vapour.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Bisection.h"
#include "foundation/Contents.h"

namespace bw {

namespace {

constexpr double kNotComputed = 1e35;
constexpr double kLowestTemperature = 100.0;              // K
constexpr double kLowestNonAbsoluteTemperature = 273.15;  // K, correlations in C or F
constexpr double kHighestTemperature = 873.15;            // K
constexpr double kFirstGuess = 486.575;                   // K, midway between 100 and 873.15

// Bubble point: Newton with a central difference of step h, shrinking by 0.975 to 1e-5 K.
constexpr double kBubbleTolerance = 1e-8;  // Pa
constexpr int kBubbleMaximumSteps = 101;
constexpr double kFirstDifferenceStep = 0.5;
constexpr double kStepShrink = 0.975;
constexpr double kSmallestDifferenceStep = 1e-5;
// The last iterate counts as a bubble point only this close to the pressure (relative).
constexpr double kBubbleAcceptance = 1e-6;

// Dew point: a bracket widened from 200..600 K, then bisection to 0.1 K.
constexpr double kDewLow = 200.0;
constexpr double kDewHigh = 600.0;
constexpr double kWidening = 1.6;
constexpr int kDewMaximumWidenings = 98;
constexpr int kDewMaximumHalvings = 100;
constexpr double kDewTolerance = 0.1;  // K

struct VaporComponent {
  PureComponent component;
  double moles;
  double tc;
};

// sum over the components with a vapour pressure of Y_i / Psat_i(T) - 1 / P, Y the vapour
// renormalised over the components below their critical temperature at T.
double dewResidual(const std::vector<VaporComponent>& vapour, double t, double pressure) {
  double condensable = 0.0;
  for (const VaporComponent& v : vapour)
    if (v.tc >= t) condensable += v.moles;
  double sum = 0.0;
  if (condensable > 0.0) {
    for (const VaporComponent& v : vapour) {
      if (v.tc < t) continue;
      const double psat = v.component.getVaporPressure(t);
      if (psat > 0.0) sum += v.moles / condensable / psat;
    }
  }
  return sum - 1.0 / pressure;
}

}  // namespace

bool Contents::hasNonAbsoluteTemperatureUnits() const {
  for (const Composition& c : getCompositionListInPhase(LIQUID1))
    if (c.getComponent().checkForNonAbsoluteTemperatureUnits()) return true;
  return false;
}

double Contents::getBubblePointTemperature(double pressure, bool useActivity) const {
  const double lowest = hasNonAbsoluteTemperatureUnits() ? kLowestNonAbsoluteTemperature : kLowestTemperature;
  if (pressure == 0.0) pressure = getPressure();
  if (!std::isfinite(pressure) || !(pressure > 0.0) || pressure >= kNotComputed) return kNotComputed;
  auto pv = [&](double t) { return getLiquidVaporPressure(t, useActivity); };

  const double own = getTemperature();
  if (pv(own) == pressure) return own;
  // No liquid that boils (no vapour pressure at all), or a pressure beyond what it reaches
  // between the lower bound and 873.15 K: there is no bubble point to give.
  if (!(pressure < pv(kHighestTemperature)) || !(pressure > pv(lowest))) return kNotComputed;

  double t = kFirstGuess;
  double h = kFirstDifferenceStep;
  double f = pv(t) - pressure;
  for (int step = 0; step < kBubbleMaximumSteps && std::fabs(f) > kBubbleTolerance; ++step) {
    const double slope = (pv(t + h) - pv(t - h)) / (2.0 * h);
    // A flat curve gives no step; the search keeps to the range it was bracketed in.
    if (!(slope != 0.0) || !std::isfinite(slope)) break;
    t = std::clamp(t - f / slope, lowest, kHighestTemperature);
    f = pv(t) - pressure;
    h = h > kSmallestDifferenceStep ? h * kStepShrink : kSmallestDifferenceStep;
  }
  // A search that ends away from the pressure has found no bubble point.
  if (!(std::fabs(f) <= kBubbleAcceptance * pressure)) return kNotComputed;
  return t;
}

double Contents::getDewPointTemperature(double pressure) const {
  if (!std::isfinite(pressure) || !(pressure > 0.0) || pressure >= kNotComputed) return kNotComputed;
  std::vector<VaporComponent> vapour;
  for (const PureComponent& c : getPureComponentList())
    vapour.push_back({c, getComponentMolesInPhase(VAPOR, c), c.getCriticalTemperature()});
  auto g = [&](double t) { return dewResidual(vapour, t, pressure); };

  double low = kDewLow, high = kDewHigh;
  double gLow = g(low), gHigh = g(high);
  for (int widenings = 0; gLow * gHigh >= 0.0; ++widenings) {
    if (widenings == kDewMaximumWidenings) return kNotComputed;
    if (std::fabs(gHigh) > std::fabs(gLow)) {
      const double wider = low + kWidening * (low - high);
      // Never down to absolute zero: halve the lower end instead.
      low = wider > 0.0 ? wider : 0.5 * low;
      gLow = g(low);
    } else {
      high += kWidening * (high - low);
      gHigh = g(high);
    }
  }

  // Bisection from the end where the vapour is above its dew point.
  double base = gLow < 0.0 ? low : high;
  const double other = gLow < 0.0 ? high : low;
  if (!bisectFromNonPositive(base, other, kDewTolerance, kDewMaximumHalvings, g)) return kNotComputed;
  return base;
}

}  // namespace bw
