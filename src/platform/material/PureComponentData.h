#pragma once
// The constants and correlation blocks of one material of the materials database, as a
// loader fills them: constants in internal units (K, Pa, kg/kmol), correlation blocks in
// their stored units with the maps to internal units (see Correlations.h). A value not
// given is 1e35; a block not given has `given` false.

#include <string>
#include <vector>

#include "platform/material/Correlations.h"

namespace bw {

// One row of a mixture's composition: a component, the phase it is in and its share by
// mass (kg per kg of the material).
struct MaterialCompositionRow {
  long componentID = -999999999;
  std::string phase;
  double massParts = 0.0;
};

// One particle size class of a mixture's phase: the sizes bounding it (m) and the share of
// the phase's mass in it.
struct MaterialSizeRow {
  std::string phase;
  double lowerSize = 0.0;
  double upperSize = 0.0;
  double fraction = 0.0;
};

struct PureComponentData {
  // Identity (master row of the material itself).
  long materialID = -999999999;
  std::string name;
  std::string alias;
  std::string casCode;                              // without dashes
  long materialTypeID = 1;                          // 1 pure component, 2 mixture, 3 cell, 4 utility, 5 pseudocomponent
  double availableTemperature = 1e35;               // K
  double availablePressure = 1e35;                  // Pa
  std::vector<MaterialCompositionRow> composition;  // mixtures only
  std::vector<MaterialSizeRow> sizeDistribution;    // mixtures only

  // Constants (of the material that row 469 names, when it names one).
  long constantsMaterialID = -999999999;
  std::string phase;                      // as stored ("Liquid1", "Solid", "Gas", ...)
  double molecularWeight = 1e35;          // kg/kmol
  double criticalTemperature = 1e35;      // K
  double criticalPressure = 1e35;         // Pa
  double criticalCompressibility = 1e35;  // Zc
  double boilingPoint = 1e35;             // K
  double rackettParameter = 1e35;         // ZRA
  double voidFraction = 1e35;             // packing void fraction, 0..1

  // Price and environmental figures (of the material itself, not redirected): cost per kmol
  // (currency of the master row's unit); BOD, COD, ThOD, TOC and nitrogen in kg per kg of
  // material (properties 65 to 69); heat content in J/kmol (property 70).
  double cost = 1e35;
  double bod = 1e35;
  double cod = 1e35;
  double thod = 1e35;
  double toc = 1e35;
  double nitrogen = 1e35;
  double btuContent = 1e35;
  std::vector<std::string> regulatoryCategories;  // properties 4 to 13, the given ones in order

  // Correlation blocks.
  CorrelationBlock vaporPressure;              // PLXANT, Pa
  CorrelationBlock liquidDensity;              // DNLDIP, kmol/m3
  CorrelationBlock solidDensity;               // DNSDIP, kmol/m3
  CorrelationBlock liquidHeatCapacity;         // CPLDIP, J/(kmol K)
  CorrelationBlock solidHeatCapacity;          // CPSDIP, J/(kmol K)
  CorrelationBlock idealGasHeatCapacity;       // CPIGDP, J/(kmol K)
  CorrelationBlock heatOfVaporization;         // DHVLDP, J/kmol
  CorrelationBlock heatOfVaporizationWatson;   // DHVLWT, J/kmol
  CorrelationBlock liquidViscosity;            // MULDIP, Pa s
  CorrelationBlock vaporViscosity;             // MUVDIP, Pa s
  CorrelationBlock liquidThermalConductivity;  // KLDIP, W/(m K)
  CorrelationBlock vaporThermalConductivity;   // KVDIP, W/(m K)
};

}  // namespace bw
