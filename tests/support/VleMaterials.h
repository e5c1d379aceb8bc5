#pragma once
// Components for vapour-liquid tests, with vapour pressures from published Antoine constants
// (log10 P[mmHg] = A - B / (t[C] + C)), stored in the material library's extended Antoine
// form: in K and Pa, ln P = A ln 10 + ln(101325/760) - B ln 10 / (T + C - 273.15); one
// component keeps its correlation in C and mmHg, as data entered in those units are kept.
//
//   benzene  6.90565 / 1211.033 / 220.790     toluene  6.95464 / 1344.800 / 219.482
//   water    8.07131 / 1730.63 / 233.426      ethane   6.80266 / 656.40 / 256.00
//   ethanol  8.20417 / 1642.89 / 230.300 (stored in C and mmHg)
//   hydrogen 6.41824 / 99.395 / 280.876 (from 3.54314 / 99.395 / 7.726 in bar and K)
// and, in the textbook's natural-log form ln P[kPa] = A - B / (t[C] + C) (Smith, Van Ness and
// Abbott, Introduction to Chemical Engineering Thermodynamics, 7th ed., Table B.2):
//   acetonitrile 14.2724 / 2945.47 / 224.00   nitromethane 14.2043 / 2972.64 / 209.00
// (at 75 C: 83.21 and 41.98 kPa; a liquid of x1 = 0.6 boils at 76.42 C under 70 kPa). Their
// other constants are round handbook values: heat capacity and latent heat only roughly.
// Beside them: nitrogen (Tc 126.2 K) and oxygen of the published set, a non-volatile liquid,
// and ammonia, whose CAS code "7664417" makes the property system's chemistry "C-1".

#include "support/MaterialTestData.h"

namespace bw::test {

inline constexpr long kEthanolID = 11710;
inline constexpr long kEthaneID = 11711;
inline constexpr long kAmmoniaID = 11712;
inline constexpr long kHydrogenID = 11713;
inline constexpr long kAcetonitrileID = 11714;
inline constexpr long kNitromethaneID = 11715;
inline constexpr long kNonVolatileID = kConstantCpLiquidID;

// A vapour-pressure block of Antoine constants in mmHg and C, valid between tLow and tHigh K.
CorrelationBlock antoineBlock(double a, double b, double c, double tLow, double tHigh);

// Installs the published set (air included) with the components above while it lives.
class VleMaterials {
 public:
  VleMaterials();

  // Adds or replaces a component while the set lives.
  void add(const PureComponentData& data) { library_.add(data); }

  // The vapour pressure of a fixture component by its Antoine constants, Pa at T in K.
  static double antoinePressure(long componentID, double temperature);

 private:
  ComponentLibrary library_{true};
};

}  // namespace bw::test
