/*
 * Works out the area, the volume and the wetted fraction of a vessel's bottom head from closed
 * formulas. The functions keep no state: each compares the head type text, ignoring case, with the
 * known names and falls through to a default when none matches. The crown-and-knuckle head has its
 * own volume but takes the flat disc's area and a wetted fraction of 0.
 */
#include "submodels/heat/VesselHead.h"

#include <algorithm>
#include <cmath>

#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr double kHalfPi = 1.570796326795;

// acos through atan, as the head correlations were fitted with; 0 at x = 1 and pi at -1.
double arcCosine(double x) {
  // s is the squared sine of the angle. At or beyond x = 1 or -1 it is not positive, so the next
  // line answers directly instead of dividing by zero or taking the root of a negative.
  const double s = 1.0 - x * x;
  if (s <= 0.0) return x > 0.0 ? 0.0 : 2.0 * kHalfPi;
  return kHalfPi - std::atan(x / std::sqrt(s));
}

}  // namespace

double vesselHeadArea(std::string_view headType, double diameter) {
  const double d2 = diameter * diameter;
  if (equalsIgnoreCase(headType, kHeadTorispherical)) return 0.930712 * d2;
  if (equalsIgnoreCase(headType, kHeadSemiEllipsoidal)) return 1.083985 * d2;
  if (equalsIgnoreCase(headType, kHeadHemispherical)) return kVesselPi * d2 * 0.5;
  if (equalsIgnoreCase(headType, kHeadConical)) return 1.508 * d2;
  return kVesselPi * d2 * 0.25;
}

double vesselHeadVolume(std::string_view headType, double diameter, double outerDiameter) {
  const double d3 = diameter * diameter * diameter;
  if (equalsIgnoreCase(headType, kHeadTorispherical)) return 0.0809 * d3;
  if (equalsIgnoreCase(headType, kHeadSemiEllipsoidal)) return kVesselPi * d3 / 24.0;
  if (equalsIgnoreCase(headType, kHeadHemispherical)) return kVesselPi * d3 / 12.0;
  if (equalsIgnoreCase(headType, kHeadConical)) return 0.2249 * d3;
  if (equalsIgnoreCase(headType, kHeadCrownAndKnuckle)) return crownAndKnuckleVolume(diameter, outerDiameter);
  return 0.0;
}

double crownAndKnuckleVolume(double diameter, double outerDiameter) {
  const double R = outerDiameter;
  const double r = outerDiameter / 10.0;
  // a is the distance of the knuckle circle's centre from the axis. For D = Do = 2: R = 2, r =
  // 0.2, a = 0.8 and e = sqrt(3.24 - 0.64) = 1.612.
  const double a = diameter / 2.0 - r;
  // Rounding (or a wall given thinner than nothing) must not take a root of a negative.
  const double e = std::sqrt(std::max(0.0, (R - r) * (R - r) - a * a));
  const double norm = std::sqrt((2 * e * R) * (2 * e * R) + (2 * a * R) * (2 * a * R));
  // Later steps divide by norm, r and e, so a zero in one of them ends here with no volume.
  if (norm == 0.0 || r == 0.0 || e == 0.0) return 0.0;
  // Unless e was cut to 0, q is -1 apart from rounding (in the example -7.2 / 7.2), so without the
  // clamp asin could return NaN.
  const double q = std::clamp(-(R * R + a * a + e * e - r * r) / norm, -1.0, 1.0);
  const double t1 = std::asin(q) - std::atan(-2 * a * R / (2 * e * R));
  const double u = R * std::cos(t1);
  const double c = R * std::sin(t1) + e;
  const double f = R - e + c;
  const double t3 = std::asin(std::clamp((u - a) / r, -1.0, 1.0));
  const double w = std::pow(std::max(0.0, r * r - (u - a) * (u - a)), 1.5);
  const double ar2 = a * r * r;
  return 2 * kVesselPi * (w / 3 + (kHalfPi - t3) * ar2 / 2 - std::sin(2 * t3) * ar2 / 4) +
         (kVesselPi / 6) * f * (3 * u * u + f * f) - kVesselPi * u * u * c;
}

// headWettedFraction gives 0 both for an empty head and for a type it does not cover; this test
// tells the two apart.
bool hasWettedFraction(std::string_view headType) {
  return equalsIgnoreCase(headType, kHeadTorispherical) || equalsIgnoreCase(headType, kHeadSemiEllipsoidal) ||
         equalsIgnoreCase(headType, kHeadHemispherical) || equalsIgnoreCase(headType, kHeadConical);
}

double headWettedFraction(std::string_view headType, double fill) {
  if (equalsIgnoreCase(headType, kHeadConical)) {
    // The constants pin the ends: fill 0 gives s = 0.2 and g = 0, fill 1 gives s = 1 and g = 1.
    const double s = std::cbrt(fill * 0.992 + 0.008);
    return (s * s - 0.04) / 0.96;
  }
  // y runs from 1 when empty (2 cos(pi/3)) to 0 when full (2 cos(pi/2)), so the hemispherical 1 -
  // y goes from 0 to 1.
  const double y = 2 * std::cos((arcCosine(1.0 - fill) + kVesselPi) / 3);
  if (equalsIgnoreCase(headType, kHeadTorispherical))
    return 1 - y * std::sqrt(0.644113 * y * y + 0.068) - 0.084728 * std::log(std::sqrt(9.472231 * y * y + 1) + 3.0777 * y);
  if (equalsIgnoreCase(headType, kHeadSemiEllipsoidal))
    return 1 - 0.3622735 * y * std::sqrt(3 * y * y + 1) -
           0.2091587 * std::log(std::sqrt(3 * y * y) + std::sqrt(3 * y * y + 1));
  if (equalsIgnoreCase(headType, kHeadHemispherical)) return 1 - y;
  return 0.0;
}

}  // namespace bw
