/*
 * Evaluates temperature correlations for material properties and integrates the two heat capacity
 * style forms over temperature. Callers pass K and get internal units, while the coefficients work
 * in stored units, so temperatures are converted on the way in and values on the way out. Most
 * evaluators hand their formula to evaluateFlat, which holds the value constant outside the
 * block's limits; vapor pressure extrapolates instead. The integrals take their flat tails from
 * the matching evaluators, so both agree outside the limits. A false result means no usable value
 * and leaves 0 in the output.
 */
#include "platform/material/Correlations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// exp() of anything above this would overflow; below the lower one it is 0 anyway.
constexpr double kMaxExponent = 700.0;

// Caps the exponent, so a huge one gives about 1e304 and not infinity.
double safeExp(double x) { return std::exp(std::min(x, kMaxExponent)); }

bool fail(double& out) {
  out = 0.0;
  return false;
}

// Last step of a calculation: an infinite or NaN result becomes a failure with 0 in the output.
bool finish(double x, double& out) {
  if (!std::isfinite(x)) return fail(out);
  out = x;
  return true;
}

// The limits of a block in K (infinite where there is none).
void limitsInKelvin(const CorrelationBlock& b, double& low, double& high) {
  low = b.tLow == kNotGiven ? -kInf : b.temperature.toInternal(b.tLow);
  high = b.tHigh == kNotGiven ? kInf : b.temperature.toInternal(b.tHigh);
  // Limits given in reverse are put in order, since std::clamp requires low <= high.
  if (low > high) std::swap(low, high);
}

double clampToLimits(const CorrelationBlock& b, double t) {
  double low, high;
  limitsInKelvin(b, low, high);
  return std::clamp(t, low, high);
}

// Evaluates f(stored temperature) at T clamped to the limits and maps it to internal units.
template <typename F>
bool evaluateFlat(const CorrelationBlock& b, double t, double& out, F f) {
  if (!b.given) return fail(out);
  // At or below 0 K the answer is 0 and counts as success, unlike a block that is not given.
  if (!(t > 0.0)) {
    out = 0.0;
    return true;
  }
  const double stored = b.temperature.toStored(clampToLimits(b, t));
  double v = 0.0;
  if (!f(stored, v) || !std::isfinite(v)) return fail(out);
  return finish(b.value.toInternal(v), out);
}

// Integral over [t1, t2] of a block whose stored antiderivative is `antiderivative`:
// flat at the limit values outside them, 0 below 0 K.
template <typename Value, typename Antiderivative>
bool integrateFlat(const CorrelationBlock& b, double t1, double t2, double& out, Value value,
                   Antiderivative antiderivative) {
  if (!b.given) return fail(out);
  // Reversed bounds are integrated the right way round and negated; the swap happens once, as the
  // inner call has its bounds in order.
  if (t2 < t1) {
    if (!integrateFlat(b, t2, t1, out, value, antiderivative)) return false;
    out = -out;
    return true;
  }
  const double a = std::max(t1, 0.0);
  const double z = std::max(t2, 0.0);
  double sum = 0.0;
  if (z > a) {
    double low, high;
    limitsInKelvin(b, low, high);
    double y = 0.0;
    // The range is split at the limits. With limits 300 and 400 K, integrating from 250 to 450 K
    // adds 50 times the value at 300, the antiderivative's difference from 300 to 400, and 50
    // times the value at 400. A range wholly below 300 K uses only this first part.
    if (a < low) {
      if (!value(b, low, y)) return fail(out);
      sum += y * (std::min(z, low) - a);
    }
    const double from = std::max(a, low), to = std::min(z, high);
    if (to > from) {
      const double s1 = b.temperature.toStored(from), s2 = b.temperature.toStored(to);
      double f1 = 0.0, f2 = 0.0;
      if (!antiderivative(s1, f1) || !antiderivative(s2, f2)) return fail(out);
      // The integral runs over K but the antiderivative over stored temperature, so dT brings in
      // the temperature scale. The value's offset is a constant in the integrand and adds offset
      // times the width in K.
      sum += b.value.scale * b.temperature.scale * (f2 - f1) + b.value.offset * (to - from);
    }
    if (z > high) {
      if (!value(b, high, y)) return fail(out);
      sum += y * (z - std::max(a, high));
    }
  }
  return finish(sum, out);
}

// ln P (stored units) of the extended Antoine form and its derivative in stored T.
bool antoine(const CorrelationBlock& b, double s, double& lnP, double& slope) {
  const double c1 = b.coefficient(1), c2 = b.coefficient(2), c3 = b.coefficient(3), c4 = b.coefficient(4),
               c5 = b.coefficient(5), c6 = b.coefficient(6), c7 = b.coefficient(7);
  const double d = s + c3;
  // The pole at s = -C3 matters only when the C2 term is present; likewise the logarithm needs a
  // positive s only when C5 is.
  if (c2 != 0.0 && d == 0.0) return false;
  if (c5 != 0.0 && s <= 0.0) return false;
  lnP = c1 + c4 * s;
  slope = c4;
  if (c2 != 0.0) {
    lnP += c2 / d;
    slope -= c2 / (d * d);
  }
  if (c5 != 0.0) {
    lnP += c5 * std::log(s);
    slope += c5 / s;
  }
  if (c6 != 0.0) {
    lnP += c6 * std::pow(s, c7);
    slope += c6 * c7 * std::pow(s, c7 - 1.0);
  }
  return std::isfinite(lnP) && std::isfinite(slope);
}

// ln of the internal pressure and its derivative in K, at T in K.
bool lnPressure(const CorrelationBlock& b, double t, double& g, double& dg) {
  double lnP = 0.0, slope = 0.0;
  if (!antoine(b, b.temperature.toStored(t), lnP, slope)) return false;
  // The slope is per stored degree; the chain rule makes it per K. With a scale of 5/9 the factor
  // is 1.8.
  const double dsdt = b.temperature.scale != 0.0 ? 1.0 / b.temperature.scale : 0.0;
  // Without an offset, ln(scale * P) is ln(scale) + ln P, so no exponential is taken and nothing
  // is capped. With an offset the pressure itself must be formed, and the slope becomes (dp/dT) /
  // p.
  if (b.value.offset == 0.0) {
    if (!(b.value.scale > 0.0)) return false;
    g = std::log(b.value.scale) + lnP;
    dg = slope * dsdt;
  } else {
    const double stored = safeExp(lnP);
    const double p = b.value.toInternal(stored);
    if (!(p > 0.0)) return false;
    g = std::log(p);
    dg = b.value.scale * stored * slope * dsdt / p;
  }
  return std::isfinite(g) && std::isfinite(dg);
}

bool polynomialAt(const CorrelationBlock& b, double s, double& v) {
  v = b.coefficient(1) +
      s * (b.coefficient(2) + s * (b.coefficient(3) + s * (b.coefficient(4) + s * b.coefficient(5))));
  return true;
}

// The constant of integration is left out because integrateFlat uses only differences.
bool polynomialIntegral(const CorrelationBlock& b, double s, double& v) {
  v = s * (b.coefficient(1) + s * (b.coefficient(2) / 2 +
                                   s * (b.coefficient(3) / 3 + s * (b.coefficient(4) / 4 + s * b.coefficient(5) / 5))));
  return true;
}

bool idealGasCpAt(const CorrelationBlock& b, double s, double& v) {
  if (s <= 0.0) return false;
  const double c3 = b.coefficient(3), c5 = b.coefficient(5);
  v = b.coefficient(1);
  if (c3 == 0.0) {
    v += b.coefficient(2);  // (x / sinh x)^2 -> 1 as x -> 0
  } else {
    const double x = c3 / s;
    const double r = x / std::sinh(x);  // 0 once sinh overflows
    v += b.coefficient(2) * r * r;
  }
  if (c5 != 0.0) {
    const double y = c5 / s;
    const double r = y / std::cosh(y);
    v += b.coefficient(4) * r * r;
  }
  return true;
}

// C1 s + C2 C3 coth(C3/s) - C4 C5 tanh(C5/s), the antiderivative of the Aly-Lee form.
bool idealGasCpIntegral(const CorrelationBlock& b, double s, double& v) {
  if (s <= 0.0) return false;
  const double c3 = b.coefficient(3), c5 = b.coefficient(5);
  v = b.coefficient(1) * s;
  // As C3 goes to 0, C3 coth(C3/s) goes to s, which matches the plain C2 that idealGasCpAt adds in
  // this case.
  if (c3 == 0.0)
    v += b.coefficient(2) * s;
  else
    v += b.coefficient(2) * c3 / std::tanh(c3 / s);
  if (c5 != 0.0) v -= b.coefficient(4) * c5 * std::tanh(c5 / s);
  return true;
}

}  // namespace

// Counts from 1, as the formulas do. A coefficient out of range or not given reads as 0, which
// drops its term from the sums.
double CorrelationBlock::coefficient(int k) const {
  if (k < 1 || k > static_cast<int>(c.size())) return 0.0;
  const double x = c[static_cast<std::size_t>(k - 1)];
  return x == kNotGiven ? 0.0 : x;
}

bool evaluateVaporPressure(const CorrelationBlock& b, double t, double& out) {
  if (!b.given) return fail(out);
  if (!(t > 0.0)) {
    out = 0.0;
    return true;
  }
  double low, high;
  limitsInKelvin(b, low, high);
  double g = 0.0, dg = 0.0;
  // 0 stands for "within the limits"; otherwise this is the limit to extrapolate from.
  const double limit = t < low && low > 0.0 ? low : (t > high ? high : 0.0);
  if (limit > 0.0) {
    // ln P linear in 1/T beyond the limit: same value and slope there.
    double gl = 0.0;
    if (!lnPressure(b, limit, gl, dg)) return fail(out);
    // For ln P = A + B/T the slope is -B/T^2, so B is -T^2 times the slope. With a limit of 300 K
    // and a slope of 0.05, B is -4500, and at 250 K ln P lies 3 below its value at the limit.
    const double s = -limit * limit * dg;
    g = gl + s * (1.0 / t - 1.0 / limit);
  } else if (!lnPressure(b, t, g, dg)) {
    return fail(out);
  }
  return finish(safeExp(g), out);
}

bool evaluateDensity105(const CorrelationBlock& b, double t, double tc, double& out) {
  return evaluateFlat(b, t, out, [&](double s, double& v) {
    double c3 = b.c[2];
    // Without a positive C3 the component's critical temperature takes its place, converted from K
    // because s is in stored units.
    if (c3 == kNotGiven || c3 <= 0.0) {
      if (tc == kNotGiven || !(tc > 0.0)) return false;
      c3 = b.temperature.toStored(tc);
    }
    const double c2 = b.coefficient(2);
    if (!(c2 > 0.0) || c3 == 0.0) return false;
    // Held at 0 above C3, where a negative base with a fractional power would give NaN; for a
    // positive C4 the density there is C1 / C2.
    const double tau = std::max(0.0, 1.0 - s / c3);
    v = b.coefficient(1) / std::pow(c2, 1.0 + std::pow(tau, b.coefficient(4)));
    return true;
  });
}

bool evaluatePolynomial(const CorrelationBlock& b, double t, double& out) {
  return evaluateFlat(b, t, out, [&](double s, double& v) { return polynomialAt(b, s, v); });
}

bool evaluateIdealGasCp(const CorrelationBlock& b, double t, double& out) {
  return evaluateFlat(b, t, out, [&](double s, double& v) { return idealGasCpAt(b, s, v); });
}

bool evaluateHeatOfVaporization106(const CorrelationBlock& b, double t, double tc, double& out) {
  if (!b.given || tc == kNotGiven || !(tc > 0.0)) return fail(out);
  // Tested before the clamp: with an upper limit below tc, evaluateFlat would otherwise give the
  // value at that limit above tc too.
  if (t >= tc) {
    out = 0.0;
    return true;
  }
  return evaluateFlat(b, t, out, [&](double s, double& v) {
    // A lower limit above tc can clamp s past tc; the cap keeps the base of the power from going
    // negative.
    const double tr = std::min(1.0, b.temperature.toInternal(s) / tc);
    const double exponent = b.coefficient(2) + b.coefficient(3) * tr + b.coefficient(4) * tr * tr;
    v = b.coefficient(1) * std::pow(1.0 - tr, exponent);
    return true;
  });
}

bool evaluateHeatOfVaporizationWatson(const CorrelationBlock& b, double t, double tc, double& out) {
  if (!b.given || tc == kNotGiven || !(tc > 0.0)) return fail(out);
  if (t >= tc) {
    out = 0.0;
    return true;
  }
  return evaluateFlat(b, t, out, [&](double s, double& v) {
    // C2 is the reference temperature at which the value is C1. With tc 600 K, a reference of 300
    // K, C3 = 0.38 and C4 = 0, at 450 K w is 0.25, the ratio 0.5 and the result about 0.77 C1.
    const double reference = 1.0 - b.temperature.toInternal(b.coefficient(2)) / tc;
    if (!(reference > 0.0)) return false;
    const double w = std::max(0.0, 1.0 - b.temperature.toInternal(s) / tc);
    v = b.coefficient(1) * std::pow(w / reference, b.coefficient(3) + b.coefficient(4) * w);
    return true;
  });
}

bool evaluateLiquidViscosity101(const CorrelationBlock& b, double t, double& out) {
  return evaluateFlat(b, t, out, [&](double s, double& v) {
    if (s <= 0.0) return false;
    double x = b.coefficient(1) + b.coefficient(2) / s + b.coefficient(3) * std::log(s);
    if (b.coefficient(4) != 0.0) x += b.coefficient(4) * std::pow(s, b.coefficient(5));
    // Must come before safeExp, whose cap would turn an infinite x into a finite viscosity.
    if (!std::isfinite(x)) return false;
    v = safeExp(x);
    return true;
  });
}

bool evaluateVapor102(const CorrelationBlock& b, double t, double& out) {
  return evaluateFlat(b, t, out, [&](double s, double& v) {
    if (s <= 0.0) return false;
    const double d = 1.0 + b.coefficient(3) / s + b.coefficient(4) / (s * s);
    if (d == 0.0) return false;
    v = b.coefficient(1) * std::pow(s, b.coefficient(2)) / d;
    return true;
  });
}

bool integratePolynomial(const CorrelationBlock& b, double t1, double t2, double& out) {
  // The evaluator takes K and gives internal units for the flat tails, while the antiderivative
  // stays in stored units; integrateFlat converts only the latter.
  return integrateFlat(b, t1, t2, out, evaluatePolynomial,
                       [&](double s, double& v) { return polynomialIntegral(b, s, v); });
}

bool integrateIdealGasCp(const CorrelationBlock& b, double t1, double t2, double& out) {
  return integrateFlat(b, t1, t2, out, evaluateIdealGasCp,
                       [&](double s, double& v) { return idealGasCpIntegral(b, s, v); });
}

}  // namespace bw
