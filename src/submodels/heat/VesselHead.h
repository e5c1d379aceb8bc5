#pragma once
// Inner area (m2) and volume (m3) of a vessel's bottom head from the internal diameter D (m),
// by head type (compared ignoring case), with the coefficients of the usual vessel-head
// tables (Perry's Chemical Engineers' Handbook, section 10, "Dished heads"):
//
//   "ASME 6% Torispherical"     A = 0.930712 D^2        V = 0.0809 D^3
//   "2:1 Semi-Ellipsoidal"      A = 1.083985 D^2        V = pi D^3 / 24
//   "Hemispherical"             A = pi D^2 / 2          V = pi D^3 / 12
//   "60 degree Conical End"     A = 1.508 D^2           V = 0.2249 D^3
//   "GRC (AFNOR NF-E 81-102)"   A = pi D^2 / 4          V = crown-and-knuckle volume
//   any other ("Flat End")      A = pi D^2 / 4          V = 0
//
// pi is the rounded kVesselPi with which the coefficients were tabulated.

#include <string_view>

namespace bw {

inline constexpr double kVesselPi = 3.14159265359;

inline constexpr char kHeadTorispherical[] = "ASME 6% Torispherical";
inline constexpr char kHeadSemiEllipsoidal[] = "2:1 Semi-Ellipsoidal";
inline constexpr char kHeadHemispherical[] = "Hemispherical";
inline constexpr char kHeadConical[] = "60 degree Conical End";
inline constexpr char kHeadCrownAndKnuckle[] = "GRC (AFNOR NF-E 81-102)";
inline constexpr char kHeadFlat[] = "Flat End";

double vesselHeadArea(std::string_view headType, double diameter);
// Do (m) is the outer diameter, which only the crown-and-knuckle head uses.
double vesselHeadVolume(std::string_view headType, double diameter, double outerDiameter);

// Volume of a crown-and-knuckle head with crown radius R = Do and knuckle radius r = Do/10:
// the knuckle torus section plus the crown's spherical segment, from where the two circles
// meet (a = D/2 - r, e = sqrt((R - r)^2 - a^2)):
//   q = -(R^2 + a^2 + e^2 - r^2) / sqrt((2eR)^2 + (2aR)^2), within -1..1
//   t1 = asin(q) - atan(-a/e); u = R cos t1; c = R sin t1 + e; f = R - e + c
//   t3 = asin((u - a)/r); w = (r^2 - (u - a)^2)^1.5
//   V = 2 pi (w/3 + (pi/2 - t3) a r^2/2 - sin(2 t3) a r^2/4) + (pi/6) f (3u^2 + f^2) - pi u^2 c
// About 0.099 D^3 for D = Do. A head with no crown (Do = 0) has no volume.
double crownAndKnuckleVolume(double diameter, double outerDiameter);

// Fraction g (0..1) of the head's area wetted by liquid filling `fill` (V / Vh, 0..1) of the
// head, with y = 2 cos((acos(1 - fill) + pi) / 3):
//   torispherical       g = 1 - y sqrt(0.644113 y^2 + 0.068) - 0.084728 ln(sqrt(9.472231 y^2 + 1) + 3.0777 y)
//   2:1 semi-ellipsoidal g = 1 - 0.3622735 y sqrt(3y^2 + 1) - 0.2091587 ln(sqrt(3y^2) + sqrt(3y^2 + 1))
//   hemispherical       g = 1 - y (the spherical cap's height over the radius)
//   60 degree conical   g = (s^2 - 0.04) / 0.96, s = (0.992 fill + 0.008)^(1/3)
// 0 for any other head type, whose wetted part is not worked out.
double headWettedFraction(std::string_view headType, double fill);
// True for the four head types above.
bool hasWettedFraction(std::string_view headType);

}  // namespace bw
