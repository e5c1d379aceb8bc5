// Bottom heads: area and volume by type against the vessel-head tables, and the wetted
// fraction of a partly filled head against exact geometry where there is one.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "submodels/heat/VesselHead.h"

namespace bw {
namespace {

constexpr double kPi = std::numbers::pi;

// Within `relative` of `expected`.
void expectRelative(double actual, double expected, double relative, const std::string& what) {
  EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << what;
}

TEST(VesselHeadTest, AreaAndVolumeOfEachHeadForATwoMetreVessel) {
  // Inner area (m2) and volume (m3) of heads on D = 2 m; types compare ignoring case.
  const struct {
    const char* type;
    double area, volume;
  } cases[] = {
      {"ASME 6% Torispherical", 3.722848, 0.6472},
      {"2:1 Semi-Ellipsoidal", 4.33594, kPi * 8.0 / 24.0},
      {"hemispherical", 2.0 * kPi, 2.0 * kPi / 3.0},
      {"60 DEGREE CONICAL END", 6.032, 1.7992},
      {"Flat End", kPi, 0.0},
      {"Torispherical", kPi, 0.0},  // a name the tables do not know counts as flat
      {"", kPi, 0.0},
  };
  for (const auto& c : cases) {
    expectRelative(vesselHeadArea(c.type, 2.0), c.area, 1e-6, c.type);
    expectRelative(vesselHeadVolume(c.type, 2.0, 2.02), c.volume, 1e-6, c.type);
  }
  // The crown-and-knuckle head keeps the flat area and takes its own volume.
  expectRelative(vesselHeadArea("GRC (AFNOR NF-E 81-102)", 2.0), kPi, 1e-6, "GRC area");
}

TEST(VesselHeadTest, CrownAndKnuckleVolume) {
  // Crown radius Do and knuckle radius Do/10: about a tenth of D^3 (0.098966 m3 for 1 m).
  EXPECT_NEAR(crownAndKnuckleVolume(1.0, 1.0), 0.098966, 1e-6);
  EXPECT_NEAR(vesselHeadVolume("GRC (AFNOR NF-E 81-102)", 1.0, 1.0), 0.098966, 1e-6);
  // The volume grows with the cube of a scaled head.
  EXPECT_NEAR(crownAndKnuckleVolume(2.0, 2.0), 8.0 * 0.098966, 8e-6);
  // No crown, no volume.
  EXPECT_EQ(crownAndKnuckleVolume(0.0, 0.0), 0.0);
  EXPECT_EQ(crownAndKnuckleVolume(1.0, 0.0), 0.0);
}

// The height in 0..depth at which a head whose volume below a height grows with it holds
// `volume`, by bisection.
double heightHolding(const std::function<double(double)>& volumeBelow, double volume, double depth) {
  double lo = 0.0, hi = depth;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (volumeBelow(mid) < volume ? lo : hi) = mid;
  }
  return lo;
}

// Volume below height h and the area it wets, by Simpson's rule over the half-spheroid of
// radius 1 and depth 1/2 (a 2:1 head on D = 2), parametrised by the polar angle t.
double ellipsoidalWettedFraction(double fill) {
  const double b = 0.5;
  auto volumeBelow = [&](double h) { return kPi / (b * b) * (b * h * h - h * h * h / 3.0); };
  const double h = heightHolding(volumeBelow, fill * volumeBelow(b), b);
  auto area = [&](double t1) {
    const int n = 20000;
    const double dt = t1 / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
      const double t = i * dt;
      const double f = 2 * kPi * std::sin(t) * std::hypot(std::cos(t), b * std::sin(t));
      sum += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * f;
    }
    return sum * dt / 3;
  };
  return area(std::acos(1 - h / b)) / area(kPi / 2);
}

// A spherical cap of height h on radius 1 holds pi h^2 (3 - h) / 3 and wets 2 pi h: g = h.
double hemisphericalWettedFraction(double fill) {
  return heightHolding([](double h) { return kPi * h * h * (3 - h) / 3; }, fill * 2.0 * kPi / 3.0, 1.0);
}

TEST(VesselHeadTest, WettedFractionOfAHalfFullHead) {
  EXPECT_NEAR(headWettedFraction("ASME 6% Torispherical", 0.5), 0.78871, 1e-5);
  EXPECT_NEAR(headWettedFraction("2:1 Semi-Ellipsoidal", 0.5), 0.73392, 1e-5);
  EXPECT_NEAR(headWettedFraction("Hemispherical", 0.5), 0.65270, 1e-5);
  EXPECT_NEAR(headWettedFraction("60 degree Conical End", 0.5), 0.61804, 1e-5);
  // The correlations against the exact surfaces, over the whole head.
  for (double fill : {0.1, 0.5, 0.9}) {
    EXPECT_NEAR(headWettedFraction("2:1 Semi-Ellipsoidal", fill), ellipsoidalWettedFraction(fill), 1e-4) << fill;
    EXPECT_NEAR(headWettedFraction("hemispherical", fill), hemisphericalWettedFraction(fill), 1e-9) << fill;
  }
  EXPECT_EQ(headWettedFraction("GRC (AFNOR NF-E 81-102)", 0.5), 0.0);
  EXPECT_FALSE(hasWettedFraction("GRC (AFNOR NF-E 81-102)"));
  EXPECT_FALSE(hasWettedFraction("Flat End"));
  EXPECT_TRUE(hasWettedFraction("asme 6% torispherical"));
}

TEST(VesselHeadTest, WettedFractionRunsFromNothingToTheWholeHead) {
  for (const char* type : {"ASME 6% Torispherical", "2:1 Semi-Ellipsoidal", "Hemispherical", "60 degree Conical End"}) {
    SCOPED_TRACE(type);
    // An empty head (where acos(1) has no atan form) and a full one.
    EXPECT_NEAR(headWettedFraction(type, 0.0), 0.0, 1e-5);
    EXPECT_NEAR(headWettedFraction(type, 1e-12), 0.0, 1e-4);
    EXPECT_NEAR(headWettedFraction(type, 1.0), 1.0, 1e-5);
    // More liquid wets more of the head.
    double previous = headWettedFraction(type, 0.0);
    for (int i = 1; i <= 20; ++i) {
      const double g = headWettedFraction(type, i / 20.0);
      EXPECT_GT(g, previous) << i;
      previous = g;
    }
  }
}

}  // namespace
}  // namespace bw
