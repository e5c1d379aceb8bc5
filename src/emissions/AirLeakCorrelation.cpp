/*
 * Estimates the air leaking into a vessel under vacuum as a P^m V^n, with the constants looked up
 * by correlation and pressure range. Above the pressure limit the result is empty, which callers
 * can tell from a leak of 0.
 */
#include "emissions/AirLeakCorrelation.h"

#include <array>
#include <cmath>

namespace bw {

namespace {

struct LeakRange {
  bool hei;
  double upTo;  // mmHg, exclusive except for the last range of a correlation
  double a, pressureExponent, volumeExponent;
};

// Within a correlation the rows must stay in rising pressure order, because the first that fits is
// used.
constexpr std::array<LeakRange, 8> kRanges{{
    {false, 10.0, 0.026, 0.34, 0.6},
    {false, 100.0, 0.032, 0.26, 0.6},
    {false, kLeakCorrelationPressureLimit, 0.106, 0.0, 0.6},
    {true, 1.0, 0.02521, 0.0, 0.6639},
    {true, 3.1, 0.05119, 0.0, 0.6568},
    {true, 21.0, 0.101, 0.0, 0.6579},
    {true, 90.0, 0.1451, 0.0, 0.6617},
    {true, kLeakCorrelationPressureLimit, 0.1955, 0.0, 0.663},
}};

}  // namespace

std::optional<double> airLeakRateLbPerHour(const std::string& correlation, double pressureMmHg,
                                           double volumeCubicFeet) {
  if (pressureMmHg > kLeakCorrelationPressureLimit) return std::nullopt;
  const double p = pressureMmHg > 0.0 ? pressureMmHg : 0.0;
  const double v = volumeCubicFeet > 0.0 ? volumeCubicFeet : 0.0;
  const bool hei = correlation == "HEI";
  for (const LeakRange& range : kRanges) {
    // Upper bounds are exclusive, so 10 mmHg takes the second non-HEI row; only the last row
    // accepts its own bound.
    if (range.hei != hei || (p >= range.upTo && range.upTo < kLeakCorrelationPressureLimit)) continue;
    const double pressureTerm = range.pressureExponent == 0.0 ? 1.0 : std::pow(p, range.pressureExponent);
    return range.a * pressureTerm * std::pow(v, range.volumeExponent);
  }
  return std::nullopt;
}

}  // namespace bw
