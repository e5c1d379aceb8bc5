#pragma once
// The units in which the property generator's input recognises stored correlation data, with
// their factors to the SI molar unit the file declares (the first entry of each list). A
// factor per mass needs the component's molecular weight.

#include <array>
#include <string>

namespace bw {

enum class UnitFactorBasis {
  Fixed,                 // factor
  TimesMolecularWeight,  // factor x MW
  PerMolecularWeight,    // factor / MW
};

struct PropertyUnitFactor {
  const char* unit;
  double factor;
  UnitFactorBasis basis;
};

// To kmol/cum, J/kmol-K and J/kmol.
extern const std::array<PropertyUnitFactor, 15> molarDensityUnits;
extern const std::array<PropertyUnitFactor, 23> heatCapacityUnits;
extern const std::array<PropertyUnitFactor, 15> molarEnthalpyUnits;

// Each sets the factor to 1, trims the unit and looks it up without regard to case. Found
// (with a molecular weight not negative, and above 0 where the factor divides by it): the
// factor, the unit replaced by the list's SI unit, true. Otherwise false, the unit as it was.
bool convertMolarDensityToSI(std::string& unit, double* factor, double molecularWeight);
bool convertHeatCapacityToSI(std::string& unit, double* factor, double molecularWeight);
bool convertMolarEnthalpyToSI(std::string& unit, double* factor);

}  // namespace bw
