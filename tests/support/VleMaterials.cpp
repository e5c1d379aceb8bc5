/*
 * Builds the components the vapour-liquid tests run on and puts them in a material library when a
 * VleMaterials is constructed. One table of Antoine constants feeds two paths. On the first, the
 * constants are rewritten as ln P correlations and stored with each component; on the second,
 * antoinePressure evaluates them directly in their own units. A test can thus compare what the
 * library yields with a value that did not pass through the stored form, and a changed table row
 * moves both together.
 */
#include "support/VleMaterials.h"

#include <cmath>

namespace bw::test {

namespace {

constexpr double kPascalPerMmHg = 101325.0 / 760.0;
constexpr double kPascalPerKilopascal = 1000.0;
constexpr double kCelsiusOffset = 273.15;

struct Antoine {
  long id;
  double a, b, c;
  bool naturalKilopascal = false;  // ln P[kPa] in place of log10 P[mmHg]
};

// Temperatures are in C in both forms; a row that omits the last value is in log10 and mmHg.
// Ammonia has no row.
constexpr Antoine kAntoine[] = {
    {kBenzeneID, 6.90565, 1211.033, 220.790},        {kTolueneID, 6.95464, 1344.800, 219.482},
    {kWaterID, 8.07131, 1730.63, 233.426},           {kEthaneID, 6.80266, 656.40, 256.00},
    {kEthanolID, 8.20417, 1642.89, 230.300},         {kHydrogenID, 6.41824, 99.395, 280.876},
    {kAcetonitrileID, 14.2724, 2945.47, 224.00, true}, {kNitromethaneID, 14.2043, 2972.64, 209.00, true},
};

const Antoine* antoineOf(long id) {
  for (const Antoine& a : kAntoine)
    if (a.id == id) return &a;
  return nullptr;
}

// The id must have a row in kAntoine, as the row is used without a null test. For acetonitrile the
// block is 21.180, -2945.47, -49.15, which at 348.15 K gives exp(21.180 - 2945.47 / 299), about
// 83.2 kPa.
CorrelationBlock antoineFor(long id, double tLow, double tHigh) {
  const Antoine* a = antoineOf(id);
  if (!a->naturalKilopascal) return antoineBlock(a->a, a->b, a->c, tLow, tHigh);
  // ln P[Pa] = A + ln 1000 - B / (T + C - 273.15).
  return siBlock({a->a + std::log(kPascalPerKilopascal), -a->b, a->c - kCelsiusOffset}, tLow, tHigh);
}

// A liquid with constant heat capacity (J/(kmol K)) and a latent heat of C1 (1 - Tr)^0.38.
PureComponentData solvent(long id, const char* name, const char* cas, double mw, double tc, double pc, double tb,
                          double heatCapacity, double latentHeatC1) {
  PureComponentData d;
  d.materialID = d.constantsMaterialID = id;
  d.name = name;
  d.casCode = cas;
  d.phase = "Liquid1";
  d.molecularWeight = mw;
  d.criticalTemperature = tc;
  d.criticalPressure = pc;
  d.boilingPoint = tb;
  d.vaporPressure = antoineFor(id, 250.0, tc);
  d.liquidHeatCapacity = siBlock({heatCapacity}, 1e35, 1e35);
  // Falls to zero at tc. For acetonitrile at its boiling point Tr is 0.650, so 4.436e7 *
  // 0.350^0.38 is about 2.98e7 J/kmol.
  d.heatOfVaporization = siBlock({latentHeatC1, 0.38}, 200.0, tc);
  return d;
}

PureComponentData acetonitrileData() {
  PureComponentData d = solvent(kAcetonitrileID, "Acetonitrile", "75058", 41.0519, 545.5, 4.85e6, 354.75, 91400.0,
                                4.436e7);
  // About 18.9 kmol/m3 at 298.15 K, which is 777 kg/m3.
  d.liquidDensity = siBlock({1.3064, 0.22597, 545.5, 0.28678}, 229.32, 545.5);
  d.idealGasHeatCapacity = siBlock({52000.0, 0.0, 1000.0, 0.0, 1000.0}, 200.0, 1500.0);
  return d;
}

PureComponentData nitromethaneData() {
  PureComponentData d = solvent(kNitromethaneID, "Nitromethane", "75525", 61.0400, 588.15, 6.31e6, 374.35, 106000.0,
                                4.994e7);
  // DIPPR 105 with C2 = 1 and C4 = 0: 18.4 kmol/m3 at every temperature.
  d.liquidDensity = siBlock({18.4, 1.0, 5000.0, 0.0}, 1e35, 1e35);
  d.idealGasHeatCapacity = siBlock({57000.0, 0.0, 1000.0, 0.0, 1000.0}, 200.0, 1500.0);
  return d;
}

// Sets no vapour pressure: the constructor adds one to ethane and hydrogen before they enter the
// library, and ammonia stays without.
PureComponentData gas(long id, const char* name, const char* alias, const char* cas, double mw, double tc, double pc,
                      double tb, CorrelationBlock idealGasCp) {
  PureComponentData d;
  d.materialID = d.constantsMaterialID = id;
  d.name = name;
  d.alias = alias;
  d.casCode = cas;
  d.phase = "Gas";
  d.molecularWeight = mw;
  d.criticalTemperature = tc;
  d.criticalPressure = pc;
  d.boilingPoint = tb;
  d.idealGasHeatCapacity = idealGasCp;
  return d;
}

PureComponentData ethanolData() {
  PureComponentData d;
  d.materialID = d.constantsMaterialID = kEthanolID;
  d.name = "Ethanol";
  d.alias = "C2H5OH";
  d.casCode = "64175";
  d.phase = "Liquid1";
  d.molecularWeight = 46.069;
  d.criticalTemperature = 513.92;
  d.criticalPressure = 6.148e6;
  d.criticalCompressibility = 0.24;
  d.boilingPoint = 351.44;
  // Kept in the units it was entered in.
  const Antoine* a = antoineOf(kEthanolID);
  CorrelationBlock& vp = d.vaporPressure;
  vp.given = true;
  // Only the logarithm's base changes here, giving 18.891 and -3782.9; C stays as tabulated
  // because the block's own unit conversions carry the 273.15 and the mmHg factor. Adding either
  // to the coefficients as well would count it twice.
  vp.c = {a->a * std::log(10.0), -a->b * std::log(10.0), a->c, 0, 0, 0, 0};
  // These limits are in C, like the correlation, unlike the K limits of the other blocks; 240 C is
  // 513.15 K, just under the critical temperature.
  vp.tLow = -2.0;
  vp.tHigh = 240.0;
  vp.temperature = {1.0, kCelsiusOffset};
  vp.value = {kPascalPerMmHg, 0.0};
  vp.temperatureUnit = "C";
  vp.valueUnit = "mmHg";
  d.liquidDensity = siBlock({1.648, 0.27627, 513.92, 0.2331}, 159.05, 513.92);
  d.liquidHeatCapacity = siBlock({102640, -139.63, -0.030341, 0.0020386}, 159.05, 390);
  d.idealGasHeatCapacity = siBlock({49200, 145770, 1662.8, 93900, 744.7}, 200, 1500);
  return d;
}

}  // namespace

// Changing the base multiplies A and B by ln 10, while the pressure unit only adds to A. Water
// becomes 23.478, -3984.9, -39.724, about 101.3 kPa at 373.15 K.
CorrelationBlock antoineBlock(double a, double b, double c, double tLow, double tHigh) {
  const double ln10 = std::log(10.0);
  return siBlock({a * ln10 + std::log(kPascalPerMmHg), -b * ln10, c - kCelsiusOffset}, tLow, tHigh);
}

VleMaterials::VleMaterials() {
  library_.add(constantCpLiquidData());
  PureComponentData benzene = benzeneData();
  // Replaces the vapour pressure that came with the shared data, so that the library agrees with
  // antoinePressure; toluene and water get the same treatment.
  benzene.vaporPressure = antoineFor(kBenzeneID, 250.0, 560.0);
  library_.add(benzene);
  PureComponentData toluene = tolueneData();
  toluene.vaporPressure = antoineFor(kTolueneID, 250.0, 590.0);
  library_.add(toluene);
  PureComponentData water = waterData();
  water.vaporPressure = antoineFor(kWaterID, 274.0, 640.0);
  library_.add(water);
  PureComponentData ethane = gas(kEthaneID, "Ethane", "C2H6", "74840", 30.069, 305.32, 4.872e6, 184.55,
                                 siBlock({40326, 134220, 1655.5, 73223, 752.87}, 200, 1500));
  ethane.vaporPressure = antoineFor(kEthaneID, 130.0, 305.32);
  library_.add(ethane);
  library_.add(gas(kAmmoniaID, "Ammonia", "NH3", "7664417", 17.031, 405.65, 1.1278e7, 239.82,
                   siBlock({33427, 48980, 2036, 22560, 882}, 100, 1500)));
  library_.add(ethanolData());
  PureComponentData hydrogen = gas(kHydrogenID, "Hydrogen", "H2", "1333740", 2.016, 33.19, 1.313e6, 20.38,
                                   siBlock({27617, 9560, 2466, 3760, 567.6}, 250, 1500));
  // The range ends below the critical 33.19 K, so hydrogen at ordinary temperatures is far outside
  // it.
  hydrogen.vaporPressure = antoineFor(kHydrogenID, 21.0, 32.0);
  library_.add(hydrogen);
  library_.add(acetonitrileData());
  library_.add(nitromethaneData());
}

// Ignores the validity limits of the stored blocks, so it also extrapolates. A component without a
// row, such as ammonia, gives 0.
double VleMaterials::antoinePressure(long componentID, double temperature) {
  const Antoine* a = antoineOf(componentID);
  if (!a) return 0.0;
  if (a->naturalKilopascal) return std::exp(a->a - a->b / (temperature - kCelsiusOffset + a->c)) * kPascalPerKilopascal;
  return std::pow(10.0, a->a - a->b / (temperature - kCelsiusOffset + a->c)) * kPascalPerMmHg;
}

}  // namespace bw::test
