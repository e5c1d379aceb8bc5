/*
 * Computes film correlations for both sides of a vessel wall as pure functions with no shared
 * state. For an agitated vessel, agitatedVesselCorrelation first picks the constants by device and
 * agitator, and agitatedVesselNusselt then evaluates them; both should get the same Reynolds
 * number, because some constants depend on its range. The remaining functions each evaluate one
 * flow regime, and the caller picks the regime. Results pass through nusselt(), and most power
 * terms through powerProduct(), so unusable input ends as 0.
 */
#include "submodels/heat/VesselFilmCoefficients.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr double kGravity = 9.8066;  // m/s2

constexpr char kInternalCoil[] = "Internal Helical-Coil";

// The product of base^exponent; 0 when a base under a non-zero exponent is not positive or
// the product is not a finite number.
double powerProduct(std::initializer_list<std::pair<double, double>> factors) {
  double product = 1.0;
  for (const auto& [base, exponent] : factors) {
    // Skipping a zero exponent before the base is checked lets a caller switch a term off: Grashof
    // 0 with exponent 0 counts as 1 and does not zero the product.
    if (exponent == 0.0) continue;
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(base > 0.0) || !std::isfinite(base)) return 0.0;
    product *= std::pow(base, exponent);
  }
  return std::isfinite(product) ? product : 0.0;
}

// A Nusselt number that is not a positive finite number counts as 0.
double nusselt(double value) { return value > 0.0 && std::isfinite(value) ? value : 0.0; }

bool isAny(const std::string& type, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (equalsIgnoreCase(type, name)) return true;
  return false;
}

// Impeller blade factor (5 w n / (6 Da))^0.2 sin(angle)^0.7, 1 for the standard turbine.
double bladeFactor(const AgitatorShape& s) {
  // Six blades with a width of a fifth of the diameter give a ratio of 1; four such blades give
  // 0.667, and 0.667^0.2 = 0.92. A zero width, diameter or blade angle makes the whole factor 0.
  const double widthRatio =
      s.agitatorDiameter > 0.0 ? 5.0 * s.bladeWidth * s.bladeCount / (6.0 * s.agitatorDiameter) : 0.0;
  return powerProduct({{widthRatio, 0.2}, {std::sin(s.bladeAngle), 0.7}});
}

// Half the gap between agitator and wall over the vessel diameter; 1 when not positive.
double clearanceRatio(const AgitatorShape& s) {
  const double e = s.vesselDiameter > 0.0 ? (s.vesselDiameter - s.agitatorDiameter) * 0.5 / s.vesselDiameter : 0.0;
  return e > 0.0 ? e : 1.0;
}

AgitatedVesselCorrelation coilCorrelation(const std::string& agitator, const AgitatorShape& s, double bulkViscosity,
                                          bool turbineLike) {
  // An agitator matched by no branch keeps the defaults, C = F = 1 with exponents 2/3, 1/3 and
  // 0.14; jacketCorrelation does the same.
  AgitatedVesselCorrelation k;
  if (turbineLike) {
    k.C = 0.17;
    // The exponent of the viscosity ratio depends on the bulk viscosity: about 0.72 at 1 Pa s and
    // 2.97 at 0.001 Pa s.
    k.b = 0.37;
    // ln of a viscosity that is not positive: no correlation (C = 0 gives Nu 0).
    k.c = bulkViscosity > 0.0 ? std::exp(-0.206 * std::log(bulkViscosity) - 0.335) : 0.0;
    if (!(bulkViscosity > 0.0)) k.C = 0.0;
    // A missing vessel diameter gives ratio 0, which makes F and so the Nusselt number 0 without a
    // division by zero.
    const double da = s.vesselDiameter > 0.0 ? s.agitatorDiameter / s.vesselDiameter : 0.0;
    const double dc = s.vesselDiameter > 0.0 ? s.coilDiameter / s.vesselDiameter : 0.0;
    k.F = powerProduct({{da, 0.1}, {dc, 0.5}});
  } else if (isAny(agitator, {"Agitator - Propellor", "Agitator - Helical Ribbon", "Agitator - Anchor"})) {
    k.C = 0.078;
    k.a = 0.62;
  } else if (equalsIgnoreCase(agitator, "Agitator - Paddle")) {
    k.C = 0.87;
    k.a = 0.62;
  }
  return k;
}

AgitatedVesselCorrelation jacketCorrelation(const std::string& agitator, const AgitatorShape& s, double re,
                                            bool turbineLike) {
  AgitatedVesselCorrelation k;
  if (turbineLike) {
    k.F = bladeFactor(s);
    // For a baffled vessel the logarithmic form below joins the two constants: it gives 0.54 at Re
    // 400, 0.64 at 2000 and 0.74 at 10000.
    if (s.baffleWidth <= 0.0 || re <= 400.0)
      k.C = 0.54;
    else if (re >= 10000.0)
      k.C = 0.74;
    else
      k.C = 0.0621 * std::log(re) + 0.16793;
  } else if (equalsIgnoreCase(agitator, "Agitator - Propellor")) {
    const double p = s.pitchRatio;
    // F is 1 at a pitch ratio of 1 and 0.82 at 0.5; a pitch ratio of 0 gives F = 0 and so no film.
    k.F = p + 0.29 != 0.0 ? 1.29 * p / (p + 0.29) : 0.0;
    k.C = 0.5;
  } else if (equalsIgnoreCase(agitator, "Agitator - Paddle")) {
    k.F = bladeFactor(s);
    // Baffled paddles use these constants at every Reynolds number. Unbaffled ones leave them
    // above 4000, where C falls from 0.45 to reach 0.36 at 10000.
    if (s.baffleWidth > 0.0 || re <= 4000.0) {
      k.C = 0.415;
      k.c = 0.24;
    } else if (re >= 10000.0) {
      k.C = 0.36;
    } else {
      k.C = 1.2646 - 0.0982 * std::log(re);
    }
  } else if (equalsIgnoreCase(agitator, "Agitator - Helical Ribbon")) {
    // A pitch ratio that is not given becomes 1, which drops out of the power terms.
    const double p = s.pitchRatio > 0.0 ? s.pitchRatio : 1.0;
    const double e = clearanceRatio(s);
    if (re <= 130.0) {
      // Wall clearance counts only in this slow regime: a ratio of 0.05 raises F by 0.05^-0.22 =
      // 1.93.
      k.F = powerProduct({{p, -0.28}, {e, -0.22}});
      k.C = 0.248;
      k.a = 0.5;
    } else {
      k.F = powerProduct({{p, -0.25}});
      k.C = 0.238;
    }
  } else if (equalsIgnoreCase(agitator, "Agitator - Anchor")) {
    const double e = clearanceRatio(s);
    if (re > 135.0) {
      k.C = 0.32;
    } else {
      // r measures the effect of wall clearance, with 1 as neutral. A ratio of 0.01 gives r =
      // 1.17, and 0.05 gives 0.73. The factors below weaken it as Re rises: r = 1.17 makes F 1.16
      // up to Re 9 but 1.05 above, and beyond 135 clearance has no effect.
      const double r =
          e < 0.02 ? 1.46 * (1.0 - std::pow(e, 0.221 * std::exp(-52.7 * e) + 0.222)) : 0.2714 / std::pow(e, 0.33);
      if (re <= 9.0) {
        k.C = 0.98;
        k.F = (r - 1.0) * 0.9423 + 1.0;
        k.a = 1.0 / 3.0;
      } else {
        k.C = 0.5;
        k.F = (r - 1.0) * 0.28269 + 1.0;
        k.a = 0.69;
      }
    }
  }
  return k;
}

}  // namespace

AgitatedVesselCorrelation agitatedVesselCorrelation(const std::string& deviceType, const std::string& agitatorType,
                                                    const AgitatorShape& shape, double reynolds, double bulkViscosity) {
  const bool turbineLike = isAny(agitatorType, {"Agitator - Turbine", "Agitator - 3 Blade Retreat Impeller",
                                                "Agitator - Impeller", "Agitator - Blade"});
  // Any device type other than the internal coil is treated as a jacket. Only the coil branch uses
  // the bulk viscosity, and only the jacket branch the Reynolds number.
  if (equalsIgnoreCase(deviceType, kInternalCoil))
    return coilCorrelation(agitatorType, shape, bulkViscosity, turbineLike);
  return jacketCorrelation(agitatorType, shape, reynolds, turbineLike);
}

double agitatedVesselNusselt(const AgitatedVesselCorrelation& k, double reynolds, double prandtl,
                             double viscosityRatio) {
  return nusselt(k.C * k.F * powerProduct({{reynolds, k.a}, {prandtl, k.b}, {viscosityRatio, k.c}}));
}

double jacketNaturalConvectionNusselt(double rayleigh) {
  // Zero and negative values land in this branch, where powerProduct turns them into 0. The bounds
  // are not smoothed: at 1e4 the result steps from 8.6 to 5.9.
  if (rayleigh <= 1e4) return nusselt(1.36 * powerProduct({{rayleigh, 0.2}}));
  if (rayleigh > 1e9) return nusselt(0.13 * std::cbrt(rayleigh));
  return nusselt(0.59 * std::pow(rayleigh, 0.25));
}

double coilNaturalConvectionNusselt(double prandtl, double grashof, double viscosityRatio) {
  const double rayleigh = prandtl * grashof;
  // Prandtl is checked on its own because two negative inputs would give a positive Rayleigh
  // number and still break the logarithm.
  if (!(prandtl > 0.0) || !(rayleigh > 0.0)) return 0.0;
  const double u = std::log(prandtl), v = std::log(rayleigh);
  return nusselt(std::exp(0.118 * v + 0.0922 * u + 0.0545 - 0.0147 * u * u + 0.00485 * v * v) *
                 powerProduct({{viscosityRatio, 0.137}}));
}

double laminarAnnulusNusselt(double reynolds, double prandtl, double viscosityRatio, double x, double r, double grashof,
                             double grashofExponent) {
  // With exponent 0 the Grashof number is ignored, whatever its value; with 0.05, a value of 1e6
  // doubles the result and one that is not positive makes it 0.
  return nusselt(1.02 * powerProduct({{reynolds, 0.45},
                                      {prandtl, 1.0 / 3.0},
                                      {viscosityRatio, 0.14},
                                      {x, 0.4},
                                      {r, 0.8},
                                      {grashof, grashofExponent}}));
}

double laminarNusselt(double reynolds, double prandtl, double viscosityRatio, double x, double grashof,
                      double grashofExponent) {
  // Re 1000, Pr 8 and x 0.008 multiply to 64, whose cube root is 4, so the result is 7.44 at a
  // viscosity ratio of 1.
  return nusselt(1.86 * powerProduct({{reynolds, 1.0 / 3.0},
                                      {prandtl, 1.0 / 3.0},
                                      {viscosityRatio, 0.14},
                                      {x, 1.0 / 3.0},
                                      {grashof, grashofExponent}}));
}

double laminarCoilNusselt(double reynolds, double prandtl, double viscosityRatio, double x) {
  // At Re 1000, Pr 8, x 0.125 and viscosity ratio 1 this is 1.86 * 20 * 0.25 = 9.3.
  return nusselt(1.86 *
                 powerProduct({{reynolds, 1.0 / 3.0}, {prandtl, 1.0 / 3.0}, {viscosityRatio, 0.14}, {x, 2.0 / 3.0}}));
}

double turbulentNusselt(double reynolds, double prandtl, double viscosityRatio, double factor) {
  // The factor multiplies outside the power terms, so a zero or negative one is caught by
  // nusselt() and gives 0.
  return nusselt(0.027 * factor * powerProduct({{reynolds, 0.8}, {prandtl, 1.0 / 3.0}, {viscosityRatio, 0.14}}));
}

double transitionNusselt(double reynolds, double laminar, double turbulent) {
  if (!(reynolds > 0.0)) return 0.0;
  const double lnRe = std::log(reynolds), lnLow = std::log(2100.0), lnHigh = std::log(10000.0);
  // The weights add up to 1 and are equal at Re 4583, where 10 and 80 blend to 45. They are not
  // clamped, so one turns negative outside 2100 to 10000; call this only within that range.
  return nusselt((lnRe - lnHigh) / (lnLow - lnHigh) * laminar + (lnRe - lnLow) / (lnHigh - lnLow) * turbulent);
}

double condensingFilmReynolds(double massFlux, double viscosity) {
  return viscosity > 0.0 ? massFlux / viscosity : 0.0;
}

double condensingFilmCoefficient(double massFlux, double density, double conductivity, double viscosity) {
  // Both values are divisors below, so this check must come first.
  if (!(massFlux > 0.0) || !(viscosity > 0.0)) return 0.0;
  const double group = density * density * conductivity * conductivity * conductivity * kGravity;
  // With viscosity 3e-4, a flux of 0.1 gives 333 and the laminar form, 0.12 gives 400 and the
  // turbulent one. Eight times the flux halves the laminar coefficient but doubles the turbulent
  // one.
  if (condensingFilmReynolds(massFlux, viscosity) <= 350.0)
    return nusselt(1.333 * powerProduct({{group / (massFlux * viscosity * 3.0), 1.0 / 3.0}}));
  return nusselt(0.021 * powerProduct({{group * massFlux / (viscosity * viscosity * viscosity), 1.0 / 3.0}}));
}

}  // namespace bw
