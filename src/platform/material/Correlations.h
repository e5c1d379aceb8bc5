#pragma once
// Temperature correlations of pure-component properties. A block keeps its elements in the
// units its unit rows name; `temperature` and `value` map those units to K and to the
// internal unit (both maps are linear: internal = scale * stored + offset).
//
//   Extended Antoine (vapour pressure):  ln P = C1 + C2/(T+C3) + C4 T + C5 ln T + C6 T^C7
//   Rackett-type density (DIPPR 105):    rho = C1 / C2^(1 + (1 - T/C3)^C4), C3 missing: Tc
//   Polynomial:                          y = C1 + C2 T + C3 T^2 + C4 T^3 + C5 T^4
//   Aly-Lee ideal-gas Cp (DIPPR 107):    Cp = C1 + C2 [(C3/T)/sinh(C3/T)]^2 + C4 [(C5/T)/cosh(C5/T)]^2
//   Heat of vaporization (DIPPR 106):    dHv = C1 (1 - Tr)^(C2 + C3 Tr + C4 Tr^2)
//   Watson heat of vaporization:         dHv = C1 ((1 - T/Tc)/(1 - C2/Tc))^(C3 + C4 (1 - T/Tc))
//   Liquid viscosity (DIPPR 101):        mu = exp(C1 + C2/T + C3 ln T + C4 T^C5)
//   Vapour viscosity, conductivity (102): y = C1 T^C2 / (1 + C3/T + C4/T^2)
// (DIPPR forms as published in Perry's Chemical Engineers' Handbook, section 2.)
//
// Outside [tLow, tHigh] every form except the vapour pressure stays at its value at the
// nearer limit; the vapour pressure continues linearly in ln P against 1/T, matching value
// and slope at the limit, so that saturation searches see a smooth monotone curve.
// A temperature at or below 0 K gives 0. No evaluation yields inf or NaN.

#include <array>
#include <string>

namespace bw {

struct LinearUnit {
  double scale = 1.0;
  double offset = 0.0;
  double toInternal(double stored) const { return scale * stored + offset; }
  double toStored(double internal) const { return scale != 0.0 ? (internal - offset) / scale : 0.0; }
};

struct CorrelationBlock {
  bool given = false;
  // C1..C7; 1e35 marks an element not given, which counts as 0.
  std::array<double, 7> c{};
  // Validity limits in the block's temperature unit; 1e35 means no limit on that side.
  double tLow = 1e35;
  double tHigh = 1e35;
  LinearUnit temperature;  // stored temperature -> K
  LinearUnit value;        // stored value -> internal unit
  std::string valueUnit;
  std::string temperatureUnit;

  double coefficient(int k) const;  // k from 1
};

// Each answers the property in internal units at T in K; `tc` is the critical temperature
// in K (1e35 when unknown). Each returns false when the block is not given or the data
// cannot give a value (then `out` is 0).
bool evaluateVaporPressure(const CorrelationBlock& b, double t, double& out);
bool evaluateDensity105(const CorrelationBlock& b, double t, double tc, double& out);
bool evaluatePolynomial(const CorrelationBlock& b, double t, double& out);
bool evaluateIdealGasCp(const CorrelationBlock& b, double t, double& out);
bool evaluateHeatOfVaporization106(const CorrelationBlock& b, double t, double tc, double& out);
bool evaluateHeatOfVaporizationWatson(const CorrelationBlock& b, double t, double tc, double& out);
bool evaluateLiquidViscosity101(const CorrelationBlock& b, double t, double& out);
bool evaluateVapor102(const CorrelationBlock& b, double t, double& out);

// The integral of a heat capacity over [t1, t2] (K), J/kmol, flat outside the limits and 0
// below 0 K. t2 < t1 gives the negative of the reversed integral.
bool integratePolynomial(const CorrelationBlock& b, double t1, double t2, double& out);
bool integrateIdealGasCp(const CorrelationBlock& b, double t1, double t2, double& out);

}  // namespace bw
