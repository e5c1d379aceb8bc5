#pragma once
// The numbers and closed forms of the filling, sweep, purge, pressure-change and
// gas-evolution emission estimates, kept apart from the model so that each can be checked
// by hand. Units: K, Pa, m3, s, kmol; flows in m3/s.
//
// Sources: 40 CFR 63.1257(d)(2)(i) (pharmaceutical MACT, subpart GGG) and 63.11950
// (chemical manufacturing area sources, subpart VVVVVV) for the equations of vapour
// displacement, purging, depressurization and gas evolution; the 1994 Alternative Control
// Techniques document for batch processes (EPA-453/R-93-017) for the empty-vessel sweep;
// the Emission Inventory Improvement Program, volume II chapter 16 (1999), for the
// displacement with a changing liquid and the gas-side saturation of a sweep.

#include <array>
#include <cmath>
#include <vector>

#include "foundation/NumericHelpers.h"

namespace bw {

// The gas constant of every emission equation: J/(kmol K), that is Pa m3/(kmol K).
inline constexpr double kEmissionGasConstant = 8314.4;

// Empty-vessel sweep (ACT): the vapour left after m swept vessel volumes is 0.37^m of the
// start; the guidance rounds e^-1 to 0.37, and the results keep that rounding.
inline constexpr double kEmptyTankSweepBase = 0.37;

// MACT purge, 63.1257(d)(2)(i)(B): a purge flow above 100 standard cubic feet per minute
// (at 293 K and 101.3 kPa) leaves at 25 % of saturation.
inline constexpr double kCubicFeetPerCubicMetre = 35.32;  // ft3/m3, as the rule converts
inline constexpr double kStandardTemperature = 293.0;     // K
inline constexpr double kStandardPressure = 101.3e3;      // Pa (101.3 kPa)
inline constexpr double kLargePurgeFlow = 100.0;          // scfm
inline constexpr double kLargePurgeSaturation = 0.25;     // fraction of saturation

// EIIP sweep of a filled vessel: the saturation fractions of several components are found
// by at most 20 passes, each value within 1e-6 of its previous pass.
inline constexpr int kSaturationPasses = 20;
inline constexpr double kSaturationTolerance = 1e-6;

// num / den; 0 for a zero divisor or a result that is not finite, so that a term whose
// divisor vanishes adds nothing.
double quotientOrZero(double numerator, double denominator);

// EIIP displacement with one liquid: the weights of the initial (Ni kmol) and of the added
// (Na kmol) liquid in the effective mole fraction X_i = xI_i Wi + xA_i Wa, with r = Ni / Na,
// f = max(Ni, 1e-9), N = Ni + Na:
//   Wi = r ln(N / f);  Wa = 1 above the surface, 1 + r ln(f / N) = 1 - Wi below it.
// Na = 0 (nothing added) keeps the initial fractions: Wi = 1, Wa = 0.
struct LiquidWeights {
  double initial;
  double added;
};
LiquidWeights displacementLiquidWeights(double initialMoles, double addedMoles, bool aboveSurface);

// Composite Simpson's rule over the twenty increments of the two-liquid EIIP displacement:
// (4 y1 + 2 y2 + 4 y3 + ... + 2 y18 + 4 y19 + y20) / 60; y0 is left out (it is 0).
double integrateOverTwentieths(const std::array<double, 21>& y);

// MACT purge: the purge flow Q (m3/s at the vessel's P and T) in standard cubic feet per
// minute, P Q 293 60 / (T 101300) 35.32, and the saturation fraction it leaves at.
double standardCubicFeetPerMinute(double pressure, double flow, double temperature);
double purgeSaturationFactor(double standardFlow);

// EIIP sweep of a filled vessel: the saturation fraction theta_k of each emitting component
// in the sweep gas leaving the vapour space, from
//   theta_k = K_k A / (K_k A + Q + sum_j e_j theta_j),
// K_k A the gas-side transfer (m3/s) over the liquid surface, Q the sweep flow and e_j the
// saturated vapour flow of component j (m3/s). One component: the positive root of
// e theta^2 + (KA + Q) theta - KA = 0, written 2 KA / ((KA + Q) + sqrt((KA + Q)^2 + 4 e KA)),
// which stays exact as e tends to 0. Several: at most kSaturationPasses passes from theta = 1,
// each from the previous pass's values.
double saturationFractionOfOne(double transfer, double flow, double vaporFlow);
std::vector<double> saturationFractionsByPasses(const std::vector<double>& transfers, double flow,
                                                const std::vector<double>& vaporFlows);
std::vector<double> saturationFractions(const std::vector<double>& transfers, double flow,
                                        const std::vector<double>& vaporFlows);

// Empty-vessel sweeps: the share of the start's vapour washed out by `volumes` swept vessel
// volumes, 1 - 0.37^m (ACT) and 1 - e^-m (EIIP and MACT, 63.1257(d)(2)(i)(H)).
double emptyTankSweepFactor(double volumes);
double washedOutFraction(double volumes);

// Evacuation: the factor k in n_i = x_i P_i Vf / (R T) k, with S the partial-pressure sum:
//   1978 CTG:       k = (Pi - Pf) / M,  M = (Pi + Pf - 2 S) / 2;
//   1994 ACT / AT:  k = M (Pi - Pf) / ((Pf - S)(Pi - S)),  M = ((Pf - S) + (Pi - S)) / 2.
// `mean` receives M, whose sign the caller reports.
double evacuationFactorCtg(double initialPressure, double finalPressure, double partialPressureSum, double* mean);
double evacuationFactor(double initialPressure, double finalPressure, double partialPressureSum, double* mean);

}  // namespace bw
