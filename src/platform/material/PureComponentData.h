#pragma once
// The constants and correlation blocks of one material of the materials database, as a
// loader fills them: constants in internal units (K, Pa, kg/kmol), correlation blocks in
// their stored units with the maps to internal units (see Correlations.h). A value not
// given is 1e35; a block not given has `given` false.

#include <array>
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

// A correlation's parameters as the materials database stores them (1e35 where not given)
// with its unit texts as stored ("" where none): for most, the property's unit, then the
// temperature's.
struct StoredParameters {
  std::vector<double> values;
  std::vector<std::string> units;

  // 1e35 and "" outside the set.
  double value(int i) const {
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 1e35;
  }
  const std::string& unit(int k) const {
    static const std::string none;
    return k >= 0 && k < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(k)] : none;
  }
};

// The kinds of the stored unit texts of a correlation: the property's and the temperature's.
enum PropVarType { kPropVarProperty = 0, kPropVarTemperature = 1 };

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

  // What the property generator's input takes of the material. The lookup flag says that
  // these data stand for the material there (its master row's [RuntimeParamLookup] reads
  // "Yes" or "1").
  bool lookupParams = false;
  // THRSWT(1..8) and TRNSWT(1..5), 1e35 where not given.
  std::array<double, 8> thermoSwitches = filledNotGiven<8>();
  std::array<double, 5> transportSwitches = filledNotGiven<5>();
  // Constants in internal units; as stored where they have no unit.
  double criticalVolume = 1e35;             // m3/kmol
  double freezingPoint = 1e35;              // K
  double heatOfFormation = 1e35;            // J/kmol
  double gibbsEnergyOfFormation = 1e35;     // J/kmol
  double acentricFactor = 1e35;
  double dipoleMoment = 1e35;               // as stored
  double specificGravity = 1e35;
  double apiGravity = 1e35;
  double heatOfCombustion = 1e35;           // J/kmol
  double standardLiquidVolume = 1e35;       // m3/kmol
  double liquidVolumeAtBoilingPoint = 1e35; // m3/kmol
  double heatOfVaporizationAtBoilingPoint = 1e35;  // J/kmol
  double solidHeatOfFormation = 1e35;       // J/kmol
  double solidGibbsEnergyOfFormation = 1e35;  // J/kmol
  // The formula: atomic numbers (13825 where not given) and atom counts (1e35).
  std::array<short, 10> atomNumbers = {13825, 13825, 13825, 13825, 13825, 13825, 13825, 13825, 13825, 13825};
  std::array<double, 10> atomCounts = filledNotGiven<10>();
  // Correlation parameters as stored.
  StoredParameters solidDensityParameters;        // DNSDIP
  StoredParameters liquidDensityParameters;       // DNLDIP
  StoredParameters antoineParameters;             // PLXANT (pressure unit first)
  StoredParameters heatOfVaporizationParameters;  // DHVLDP
  StoredParameters solidCpParameters;             // CPSDIP
  StoredParameters liquidCpParameters;            // CPLDIP
  StoredParameters idealGasCpParameters;          // CPIGDP
  StoredParameters waterSolubilityParameters;     // WATSOL (the temperature unit alone)
  StoredParameters solidVolumeParameters;         // VSPOLY
  StoredParameters cpspo1Parameters;              // CPSPO1
  StoredParameters solidAntoineParameters;        // PSANT (pressure unit first)
  StoredParameters cpigParameters;                // CPIG
  StoredParameters watsonParameters;              // DHVLWT
  StoredParameters liquidViscosityParameters;     // MULDIP
  StoredParameters vaporViscosityParameters;      // MUVDIP
  StoredParameters liquidConductivityParameters;  // KLDIP
  StoredParameters vaporConductivityParameters;   // KVDIP
  StoredParameters surfaceTensionParameters;      // SIGDIP
  // Inorganic heat-capacity polynomials: ten values and four units (temperature, enthalpy,
  // two heat capacities) per set.
  std::array<StoredParameters, 7> solidInorganic;
  std::array<StoredParameters, 2> liquidInorganic;
  std::array<StoredParameters, 3> idealGasInorganic;

  template <std::size_t N>
  static constexpr std::array<double, N> filledNotGiven() {
    std::array<double, N> values{};
    for (double& v : values) v = 1e35;
    return values;
  }

  bool getLookupParams() const { return lookupParams; }
  // i from 1.
  double getTHRSWT(int i) const { return i >= 1 && i <= 8 ? thermoSwitches[static_cast<std::size_t>(i - 1)] : 1e35; }
  double getTRNSWT(int i) const { return i >= 1 && i <= 5 ? transportSwitches[static_cast<std::size_t>(i - 1)] : 1e35; }

  double getMolecularWeight() const { return molecularWeight; }
  double getTCrit() const { return criticalTemperature; }
  double getPCrit() const { return criticalPressure; }
  double getVCrit() const { return criticalVolume; }
  double getZCrit() const { return criticalCompressibility; }
  double getTFreeze() const { return freezingPoint; }
  double getTBoil() const { return boilingPoint; }
  double getDHForm() const { return heatOfFormation; }
  double getDGForm() const { return gibbsEnergyOfFormation; }
  double getAcentricFact() const { return acentricFactor; }
  double getDipoleMoment() const { return dipoleMoment; }
  double getSG() const { return specificGravity; }
  double getAPI() const { return apiGravity; }
  double getHCom() const { return heatOfCombustion; }
  double getVLStd() const { return standardLiquidVolume; }
  double getRKTZRA() const { return rackettParameter; }
  double getVLAtTB() const { return liquidVolumeAtBoilingPoint; }
  double getDHVLAtTB() const { return heatOfVaporizationAtBoilingPoint; }
  double getDHFormSolid() const { return solidHeatOfFormation; }
  double getDGFormSolid() const { return solidGibbsEnergyOfFormation; }
  // i from 0 to 9.
  short getAtomNo(int i) const { return i >= 0 && i < 10 ? atomNumbers[static_cast<std::size_t>(i)] : short{13825}; }
  double getNoAtom(int i) const { return i >= 0 && i < 10 ? atomCounts[static_cast<std::size_t>(i)] : 1e35; }

  // Correlation parameters, i from 0; units by kind (WATSOL has its temperature unit only).
  double getSolDensParam(int i) const { return solidDensityParameters.value(i); }
  const std::string& getSolDensUOM(PropVarType k) const { return solidDensityParameters.unit(k); }
  double getLiqDensParam(int i) const { return liquidDensityParameters.value(i); }
  const std::string& getLiqDensUOM(PropVarType k) const { return liquidDensityParameters.unit(k); }
  double getAntParam(int i) const { return antoineParameters.value(i); }
  const std::string& getAntUOM(PropVarType k) const { return antoineParameters.unit(k); }
  double getDHVLParam(int i) const { return heatOfVaporizationParameters.value(i); }
  const std::string& getDHVLUOM(PropVarType k) const { return heatOfVaporizationParameters.unit(k); }
  double getCPSolParam(int i) const { return solidCpParameters.value(i); }
  const std::string& getCPSolUOM(PropVarType k) const { return solidCpParameters.unit(k); }
  double getCPLiqParam(int i) const { return liquidCpParameters.value(i); }
  const std::string& getCPLiqUOM(PropVarType k) const { return liquidCpParameters.unit(k); }
  double getCPIdealGasParam(int i) const { return idealGasCpParameters.value(i); }
  const std::string& getCPIdealGasUOM(PropVarType k) const { return idealGasCpParameters.unit(k); }
  double getWatSolParam(int i) const { return waterSolubilityParameters.value(i); }
  const std::string& getWatSolUOM() const { return waterSolubilityParameters.unit(0); }
  double getVSolParam(int i) const { return solidVolumeParameters.value(i); }
  const std::string& getVSolUOM(PropVarType k) const { return solidVolumeParameters.unit(k); }
  double getCPSPO1Param(int i) const { return cpspo1Parameters.value(i); }
  const std::string& getCPSPO1UOM(PropVarType k) const { return cpspo1Parameters.unit(k); }
  double getSolAntParam(int i) const { return solidAntoineParameters.value(i); }
  const std::string& getSolAntUOM(PropVarType k) const { return solidAntoineParameters.unit(k); }
  double getCPIGParam(int i) const { return cpigParameters.value(i); }
  const std::string& getCPIGUOM(PropVarType k) const { return cpigParameters.unit(k); }
  double getDHVLWTParam(int i) const { return watsonParameters.value(i); }
  const std::string& getDHVLWTUOM(PropVarType k) const { return watsonParameters.unit(k); }
  double getMuLDIP(int i) const { return liquidViscosityParameters.value(i); }
  const std::string& getMuLUOM(PropVarType k) const { return liquidViscosityParameters.unit(k); }
  double getMuVDIP(int i) const { return vaporViscosityParameters.value(i); }
  const std::string& getMuVUOM(PropVarType k) const { return vaporViscosityParameters.unit(k); }
  double getKLDIP(int i) const { return liquidConductivityParameters.value(i); }
  const std::string& getKLUOM(PropVarType k) const { return liquidConductivityParameters.unit(k); }
  double getKVDIP(int i) const { return vaporConductivityParameters.value(i); }
  const std::string& getKVUOM(PropVarType k) const { return vaporConductivityParameters.unit(k); }
  double getSurfTensParam(int i) const { return surfaceTensionParameters.value(i); }
  const std::string& getSurfTensUOM(PropVarType k) const { return surfaceTensionParameters.unit(k); }
  // set from 1 (solid 1..7, liquid 1..2, ideal gas 1..3), j from 0 to 9, k from 0 to 3.
  double getSolidInorganicParam(int set, int j) const { return inorganicSet(solidInorganic, set).value(j); }
  const std::string& getSolidInorganicUOM(int set, int k) const { return inorganicSet(solidInorganic, set).unit(k); }
  double getLiquidInorganicParam(int set, int j) const { return inorganicSet(liquidInorganic, set).value(j); }
  const std::string& getLiquidInorganicUOM(int set, int k) const { return inorganicSet(liquidInorganic, set).unit(k); }
  double getIdealGasInorganicParam(int set, int j) const { return inorganicSet(idealGasInorganic, set).value(j); }
  const std::string& getIdealGasInorganicUOM(int set, int k) const {
    return inorganicSet(idealGasInorganic, set).unit(k);
  }

 private:
  template <std::size_t N>
  static const StoredParameters& inorganicSet(const std::array<StoredParameters, N>& sets, int set) {
    static const StoredParameters none;
    return set >= 1 && set <= static_cast<int>(N) ? sets[static_cast<std::size_t>(set - 1)] : none;
  }
};

}  // namespace bw
