// The film-coefficient correlations of the vessel package against published forms and
// hand-worked numbers, and the numerical steps of its heating time: the Cash-Karp step, the
// bounded trial repetition and the reported profile.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "submodels/heat/HeatingIntegration.h"
#include "submodels/heat/VesselFilmCoefficients.h"

namespace bw {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr char kJacket[] = "Jacket - Conventional";

// A standard six-blade turbine (blade width Da / 5, blades at 90 degree) in a baffled or
// unbaffled vessel: its shape factor is 1.
AgitatorShape standardTurbine(double baffleWidth) {
  AgitatorShape s;
  s.agitatorDiameter = 1.0;
  s.vesselDiameter = 3.0;
  s.bladeWidth = 0.2;
  s.bladeCount = 6.0;
  s.bladeAngle = kPi / 2.0;
  s.baffleWidth = baffleWidth;
  return s;
}

TEST(VesselFilmCoefficientsTest, AgitatedJacketedVesselFollowsChiltonDrewJebens) {
  // Baffled, fully turbulent: Nu = 0.74 Re^(2/3) Pr^(1/3), by hand 0.74 * 2154.4347 * 1.7099759.
  const AgitatedVesselCorrelation baffled =
      agitatedVesselCorrelation(kJacket, "Agitator - Turbine", standardTurbine(0.1), 1e5, 1e-3);
  EXPECT_NEAR(baffled.F, 1.0, 1e-12);
  EXPECT_NEAR(agitatedVesselNusselt(baffled, 1e5, 5.0, 1.0), 2726.18, 0.01);
  // The viscosity correction enters with 0.14.
  EXPECT_NEAR(agitatedVesselNusselt(baffled, 1e5, 5.0, 2.0) / agitatedVesselNusselt(baffled, 1e5, 5.0, 1.0),
              std::pow(2.0, 0.14), 1e-12);

  struct Case {
    const char* agitator;
    double baffleWidth, reynolds;
    double C, c;
  };
  const Case cases[] = {
      // Unbaffled turbine: 0.54 at any Re.
      {"Agitator - Turbine", 0.0, 50.0, 0.54, 0.14},
      {"agitator - turbine", 0.0, 5000.0, 0.54, 0.14},
      {"Agitator - Impeller", 0.0, 1e6, 0.54, 0.14},
      // Baffled turbine: 0.54 up to Re 400, 0.74 from 10000, log-linear between (meeting both).
      {"Agitator - Blade", 0.1, 400.0, 0.54, 0.14},
      {"Agitator - 3 Blade Retreat Impeller", 0.1, 400.0001, 0.0621 * std::log(400.0001) + 0.16793, 0.14},
      {"Agitator - Turbine", 0.1, 9999.999, 0.7399, 0.14},
      {"Agitator - Turbine", 0.1, 1000.0, 0.0621 * std::log(1000.0) + 0.16793, 0.14},
      // Baffled paddle: 0.415 with the viscosity exponent 0.24 at any Re.
      {"Agitator - Paddle", 0.1, 100.0, 0.415, 0.24},
      {"Agitator - Paddle", 0.1, 50000.0, 0.415, 0.24},
      // Unbaffled paddle: 0.415 up to 4000, 0.36 from 10000.
      {"Agitator - Paddle", 0.0, 20000.0, 0.36, 0.14},
      {"Agitator - Paddle", 0.0, 6000.0, 1.2646 - 0.0982 * std::log(6000.0), 0.14},
  };
  for (const Case& c : cases) {
    const AgitatedVesselCorrelation k =
        agitatedVesselCorrelation(kJacket, c.agitator, standardTurbine(c.baffleWidth), c.reynolds, 1e-3);
    EXPECT_NEAR(k.C, c.C, 1e-4) << c.agitator << " Re " << c.reynolds;
    EXPECT_EQ(k.c, c.c) << c.agitator << " Re " << c.reynolds;
    EXPECT_NEAR(k.a, 2.0 / 3.0, 1e-15) << c.agitator;
  }
}

TEST(VesselFilmCoefficientsTest, ShapeFactorsAndClearancesOfTheOtherAgitators) {
  AgitatorShape s = standardTurbine(0.0);
  // A pitched turbine: sin(45 degree)^0.7, blades twice as wide: 2^0.2.
  s.bladeAngle = kPi / 4.0;
  s.bladeWidth = 0.4;
  EXPECT_NEAR(agitatedVesselCorrelation(kJacket, "Agitator - Turbine", s, 1e5, 1e-3).F,
              std::pow(2.0, 0.2) * std::pow(std::sin(kPi / 4.0), 0.7), 1e-12);
  // A propeller of pitch ratio 1.5: 1.29 * 1.5 / 1.79.
  s.pitchRatio = 1.5;
  const AgitatedVesselCorrelation propeller = agitatedVesselCorrelation(kJacket, "Agitator - Propellor", s, 1e5, 1e-3);
  EXPECT_NEAR(propeller.F, 1.29 * 1.5 / 1.79, 1e-12);
  EXPECT_EQ(propeller.C, 0.5);
  // A ribbon or anchor as wide as the vessel takes the clearance ratio 1.
  AgitatorShape wide = s;
  wide.agitatorDiameter = wide.vesselDiameter;
  wide.pitchRatio = 0.0;  // pitch 1
  const AgitatedVesselCorrelation ribbon =
      agitatedVesselCorrelation(kJacket, "Agitator - Helical Ribbon", wide, 50.0, 1.0);
  EXPECT_NEAR(ribbon.F, 1.0, 1e-12);
  EXPECT_EQ(ribbon.a, 0.5);
  const AgitatedVesselCorrelation anchor = agitatedVesselCorrelation(kJacket, "Agitator - Anchor", wide, 5.0, 1.0);
  EXPECT_NEAR(anchor.F, (0.2714 - 1.0) * 0.9423 + 1.0, 1e-12);
  EXPECT_EQ(anchor.C, 0.98);
  // Over a coil a turbine's viscosity exponent follows the bulk viscosity.
  AgitatorShape coil = standardTurbine(0.0);
  coil.coilDiameter = 2.4;
  const AgitatedVesselCorrelation overCoil =
      agitatedVesselCorrelation("Internal Helical-Coil", "Agitator - Turbine", coil, 1e5, 1e-3);
  EXPECT_NEAR(overCoil.c, std::exp(-0.206 * std::log(1e-3) - 0.335), 1e-12);
  EXPECT_NEAR(overCoil.F, std::pow(1.0 / 3.0, 0.1) * std::pow(0.8, 0.5), 1e-12);
  EXPECT_EQ(overCoil.b, 0.37);
  // No bulk viscosity: no correlation, Nu 0 and never NaN.
  EXPECT_EQ(
      agitatedVesselNusselt(agitatedVesselCorrelation("Internal Helical-Coil", "Agitator - Turbine", coil, 1e5, 0.0),
                            1e5, 5.0, 1.0),
      0.0);
}

TEST(VesselFilmCoefficientsTest, NaturalConvectionRangesMeetTheirLimits) {
  // 1e4 in the first range, 1e9 in the middle one.
  EXPECT_NEAR(jacketNaturalConvectionNusselt(1e4), 8.5810, 1e-4);
  EXPECT_NEAR(jacketNaturalConvectionNusselt(1e9), 104.918, 1e-3);
  EXPECT_NEAR(jacketNaturalConvectionNusselt(1e10), 0.13 * std::cbrt(1e10), 1e-9);
  EXPECT_NEAR(jacketNaturalConvectionNusselt(1e6), 0.59 * std::pow(1e6, 0.25), 1e-9);
  // No density difference: no convection, never NaN.
  EXPECT_EQ(jacketNaturalConvectionNusselt(0.0), 0.0);
  EXPECT_EQ(jacketNaturalConvectionNusselt(-5.0), 0.0);
  EXPECT_EQ(coilNaturalConvectionNusselt(5.0, 0.0, 1.0), 0.0);
  // The coil's form at Pr 1, Ra e (u = 0, v = 1): exp(0.118 + 0.0545 + 0.00485).
  EXPECT_NEAR(coilNaturalConvectionNusselt(1.0, std::exp(1.0), 1.0), std::exp(0.118 + 0.0545 + 0.00485), 1e-12);
}

TEST(VesselFilmCoefficientsTest, DeviceSideFormsFollowSiederTateAndTheirBlend) {
  // Sieder-Tate laminar and the turbulent form, by hand.
  EXPECT_NEAR(laminarNusselt(1000.0, 5.0, 1.0, 0.01, 1e6, 0.0), 1.86 * std::cbrt(1000.0 * 5.0 * 0.01), 1e-12);
  EXPECT_NEAR(turbulentNusselt(20000.0, 5.0, 1.0, 1.0), 0.027 * std::pow(20000.0, 0.8) * std::cbrt(5.0), 1e-9);
  EXPECT_NEAR(laminarCoilNusselt(1000.0, 5.0, 1.0, 0.03), 1.86 * std::cbrt(5000.0) * std::pow(0.03, 2.0 / 3.0), 1e-12);
  // A jacket fed at the bottom adds Gr^0.05.
  const double gr = 3e7;
  EXPECT_NEAR(laminarNusselt(1000.0, 5.0, 1.0, 0.01, gr, 0.05) / laminarNusselt(1000.0, 5.0, 1.0, 0.01, gr, 0.0),
              std::pow(gr, 0.05), 1e-12);
  EXPECT_NEAR(laminarAnnulusNusselt(1000.0, 5.0, 1.0, 0.01, 1.04, gr, 0.05) /
                  laminarAnnulusNusselt(1000.0, 5.0, 1.0, 0.01, 1.04, gr, 0.0),
              std::pow(gr, 0.05), 1e-12);
  // ... which is 0 without a density difference.
  EXPECT_EQ(laminarNusselt(1000.0, 5.0, 1.0, 0.01, 0.0, 0.05), 0.0);
  EXPECT_GT(laminarNusselt(1000.0, 5.0, 1.0, 0.01, 0.0, 0.0), 0.0);
  // The blend weighs both equally at sqrt(2100 * 10000) and is each form at its end.
  EXPECT_NEAR(transitionNusselt(std::sqrt(2100.0 * 10000.0), 10.0, 30.0), 20.0, 1e-9);
  EXPECT_NEAR(transitionNusselt(4582.58, 10.0, 30.0), 20.0, 1e-4);
  EXPECT_NEAR(transitionNusselt(2100.0, 10.0, 30.0), 10.0, 1e-12);
  EXPECT_NEAR(transitionNusselt(10000.0, 10.0, 30.0), 30.0, 1e-12);
  // A negative annulus width or flow ratio is no film, never NaN.
  EXPECT_EQ(laminarAnnulusNusselt(1000.0, 5.0, 1.0, 0.0, -1.0, gr, 0.0), 0.0);
}

TEST(VesselFilmCoefficientsTest, CondensingFilmMatchesNusseltOnAVerticalWall) {
  // Saturated water at 373.15 K condensing on a 1 m wall 10 K colder. Nusselt's mean
  // coefficient h = 0.943 (rho^2 g hfg k^3 / (mu L dT))^(1/4); the film then carries
  // G = h L dT / hfg per metre of perimeter.
  const double rho = 958.4, k = 0.679, mu = 2.82e-4, hfg = 2.257e6, g = 9.8066;
  const double nusselt = 0.943 * std::pow(rho * rho * g * hfg * k * k * k / (mu * 1.0 * 10.0), 0.25);
  const double flux = nusselt * 1.0 * 10.0 / hfg;
  ASSERT_LT(condensingFilmReynolds(flux, mu), 350.0);
  EXPECT_NEAR(condensingFilmCoefficient(flux, rho, k, mu), nusselt, 0.002 * nusselt);

  // G / mu = 350 is still laminar; just above it the turbulent form.
  const double group = rho * rho * k * k * k * g;
  const double atLimit = 350.0 * mu;
  EXPECT_NEAR(condensingFilmCoefficient(atLimit, rho, k, mu), 1.333 * std::cbrt(group / (3.0 * atLimit * mu)), 1e-6);
  const double above = 350.001 * mu;
  EXPECT_NEAR(condensingFilmCoefficient(above, rho, k, mu), 0.021 * std::cbrt(group * above / (mu * mu * mu)), 1e-6);
  // Nothing condensing: no film.
  EXPECT_EQ(condensingFilmCoefficient(0.0, rho, k, mu), 0.0);
}

// ---- Heating-time numerics ----

TEST(HeatingIntegrationTest, CashKarpStepIsFifthOrderWithAFourthOrderEstimate) {
  // Quadrature of a polynomial: the fifth-order result is exact up to degree 4, the
  // fourth-order companion up to degree 3.
  const auto cubic = [](double x, double) { return 4.0 * x * x * x; };
  const auto quartic = [](double x, double) { return 5.0 * x * x * x * x; };
  const CashKarpStep c = cashKarpStep(cubic, 0.0, 0.0, 0.0, 1.0);
  EXPECT_NEAR(c.y, 1.0, 1e-14);
  EXPECT_NEAR(c.error, 0.0, 1e-14);
  const CashKarpStep q = cashKarpStep(quartic, 0.0, 0.0, 0.0, 1.0);
  EXPECT_NEAR(q.y, 1.0, 1e-14);
  EXPECT_GT(std::fabs(q.error), 1e-4);
  // Decay: the estimate bounds the fifth-order error.
  const auto decay = [](double, double y) { return -y; };
  const CashKarpStep d = cashKarpStep(decay, 0.0, 1.0, -1.0, 0.5);
  EXPECT_NEAR(d.y, std::exp(-0.5), 1e-6);
  EXPECT_LT(std::fabs(d.y - std::exp(-0.5)), std::fabs(d.error));
}

TEST(HeatingIntegrationTest, TrialsLengthenUntilTheTargetAndStopAfterTwentyRepetitions) {
  // The temperature change grows with the trial time; 100 s reach the target.
  std::vector<double> trials;
  const auto linear = [&](double t) {
    trials.push_back(t);
    return std::min(t / 100.0, 1.0);
  };
  // Half the change first: doubled, where the factor (fraction + 0.1) would shrink it.
  EXPECT_EQ(repeatTrialIntegrations(50.0, linear), 2);
  EXPECT_EQ(trials, (std::vector<double>{50.0, 100.0}));
  // From 0.9 on the factor is fraction + 0.1.
  trials.clear();
  EXPECT_EQ(repeatTrialIntegrations(95.0, linear), 3);
  ASSERT_EQ(trials.size(), 3u);
  EXPECT_NEAR(trials[1], 95.0 * 1.05, 1e-12);
  EXPECT_NEAR(trials[2], 95.0 * 1.05 * (0.9975 + 0.1), 1e-12);
  // A change that is never reached: the first trial and twenty repetitions.
  int calls = 0;
  EXPECT_EQ(repeatTrialIntegrations(10.0, [&](double) { return ++calls, 0.5; }), 21);
  EXPECT_EQ(calls, 21);
}

HeatingProfile linearRaw(int points, double step, double t0, double slope) {
  HeatingProfile raw;
  for (int i = 0; i < points; ++i) {
    raw.times.add(i * step);
    raw.temperatures.add(t0 + slope * i * step);
    raw.outlets.add(400.0 - i);
  }
  return raw;
}

TEST(HeatingIntegrationTest, TheProfileKeepsShortRunsAndResamplesLongOnesEndingExactlyAtTheTarget) {
  // 10 raw points 10 s apart rising 1 K/s from 300 K; 365 K is crossed between 60 and 70 s.
  const HeatingProfile shortRun = finishHeatingProfile(linearRaw(10, 10.0, 300.0, 1.0), 365.0, 1000.0);
  ASSERT_EQ(shortRun.times.getCount(), 8);  // points 0..6 and the crossing
  EXPECT_EQ(shortRun.times[0], 1000.0);
  EXPECT_EQ(shortRun.times[6], 1060.0);
  EXPECT_EQ(shortRun.temperatures[7], 365.0);
  EXPECT_NEAR(shortRun.times[7], 1065.0, 1e-12);
  EXPECT_NEAR(shortRun.outlets[7], 400.0 - 6.5, 1e-12);

  // 50 raw points: the crossing at 401.5 s (index 41); 30 even points up to it, then it.
  const HeatingProfile longRun = finishHeatingProfile(linearRaw(50, 10.0, 300.0, 0.2), 380.3, 0.0);
  ASSERT_EQ(longRun.times.getCount(), 31);
  const double crossing = 80.3 / 0.2;
  for (int i = 0; i < 30; ++i) {
    EXPECT_NEAR(longRun.times[i], i * crossing / 30.0, 1e-9);
    EXPECT_NEAR(longRun.temperatures[i], 300.0 + 0.2 * longRun.times[i], 1e-9);
    EXPECT_NEAR(longRun.outlets[i], 400.0 - longRun.times[i] / 10.0, 1e-9);
  }
  EXPECT_NEAR(longRun.times[30], crossing, 1e-9);
  EXPECT_EQ(longRun.temperatures[30], 380.3);
  for (int i = 1; i < 31; ++i) EXPECT_GT(longRun.times[i], longRun.times[i - 1]);

  // Cooling crosses downward the same way.
  const HeatingProfile cooling = finishHeatingProfile(linearRaw(5, 10.0, 350.0, -1.0), 335.0, 0.0);
  ASSERT_EQ(cooling.times.getCount(), 3);
  EXPECT_NEAR(cooling.times[2], 15.0, 1e-12);

  // Never crossing: the points stand and the last takes the target.
  const HeatingProfile shortOfIt = finishHeatingProfile(linearRaw(4, 10.0, 300.0, 1.0), 400.0, 5.0);
  ASSERT_EQ(shortOfIt.times.getCount(), 4);
  EXPECT_EQ(shortOfIt.times[3], 35.0);
  EXPECT_EQ(shortOfIt.temperatures[3], 400.0);
  // Ending on it exactly: the same.
  const HeatingProfile onIt = finishHeatingProfile(linearRaw(4, 10.0, 300.0, 1.0), 330.0, 0.0);
  ASSERT_EQ(onIt.times.getCount(), 4);
  EXPECT_EQ(onIt.temperatures[3], 330.0);
  EXPECT_TRUE(finishHeatingProfile(HeatingProfile(), 330.0, 0.0).times.isEmpty());
}

}  // namespace
}  // namespace bw
