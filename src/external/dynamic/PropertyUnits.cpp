/*
 * Turns the unit text of a stored correlation into a factor to the SI molar unit by looking it up
 * in one of three tables. The three public functions differ in the table they pass to the shared
 * lookup, which applies the molecular weight as the matched entry's basis asks and then rewrites
 * the caller's unit text. A failed lookup leaves the factor at 1, so the boolean has to be read
 * before the factor is used.
 */
#include "external/dynamic/PropertyUnits.h"

#include <span>

#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr UnitFactorBasis kFixed = UnitFactorBasis::Fixed;
constexpr UnitFactorBasis kTimesMW = UnitFactorBasis::TimesMolecularWeight;
constexpr UnitFactorBasis kPerMW = UnitFactorBasis::PerMolecularWeight;

// A molecular weight below 0 means none; dividing by it needs one above 0.
bool convertByTable(std::span<const PropertyUnitFactor> table, std::string& unit, double* factor,
                    double molecularWeight) {
  *factor = 1.0;
  const std::string wanted = trim(unit);
  for (const PropertyUnitFactor& entry : table) {
    if (!equalsIgnoreCase(wanted, entry.unit)) continue;
    // This test comes before the basis is looked at, so a negative weight refuses even an entry
    // whose factor does not use it.
    if (molecularWeight < 0.0) return false;
    switch (entry.basis) {
      case UnitFactorBasis::Fixed:
        *factor = entry.factor;
        break;
      case UnitFactorBasis::TimesMolecularWeight:
        *factor = entry.factor * molecularWeight;
        break;
      case UnitFactorBasis::PerMolecularWeight:
        // The negated comparison refuses NaN as well as zero, before the factor is changed from 1.
        if (!(molecularWeight > 0.0)) return false;
        *factor = entry.factor / molecularWeight;
        break;
    }
    // For "gm/cc" and a molecular weight of 50, the factor is 1000 / 50 = 20 and the unit becomes
    // "kmol/cum".
    unit = table.front().unit;
    return true;
  }
  return false;
}

}  // namespace

// The first entry has to stay the SI unit with factor 1, because its text is what the lookup
// writes back. Further spellings can follow in any order.
const std::array<PropertyUnitFactor, 15> molarDensityUnits = {{
    {"kmol/cum", 1, kFixed},
    {"kmole/Cubic m", 1, kFixed},
    {"gm/cc", 1000, kPerMW},
    {"g/cc", 1000, kPerMW},
    {"gm/L", 1, kPerMW},
    {"g/liter", 1, kPerMW},
    {"gmol/L", 1, kFixed},
    {"gmole/Liter", 1, kFixed},
    {"kg/cum", 1, kPerMW},
    {"kg/Cubic m", 1, kPerMW},
    {"lb/cuft", 16.01846, kPerMW},
    {"lb/Cubic ft", 16.01846, kPerMW},
    {"lb/gal", 119.8264, kPerMW},
    {"lbmol/cuft", 16.01846, kFixed},
    {"lbmole/Cubic ft", 16.01846, kFixed},
}};

// "cal/gm-K" with a molecular weight of 18 gives 4186.8 x 18 = 75362.4.
const std::array<PropertyUnitFactor, 23> heatCapacityUnits = {{
    {"J/kmol-K", 1, kFixed},
    {"J/kmole-K", 1, kFixed},
    {"BTU/lbmol-R", 4186.8, kFixed},
    {"BTU/lbmole-R", 4186.8, kFixed},
    {"BTU/lb-R", 4186.8, kTimesMW},
    {"cal/gm-K", 4186.8, kTimesMW},
    {"cal/g-K", 4186.8, kTimesMW},
    {"cal/mol-K", 4186.8, kFixed},
    {"cal/mole-K", 4186.8, kFixed},
    {"J/kg-K", 1, kTimesMW},
    {"kcal/gm-K", 4186800, kTimesMW},
    {"kcal/g-K", 4186800, kTimesMW},
    {"kcal/kg-K", 4186.8, kTimesMW},
    {"kcal/kmol-K", 4186.8, kFixed},
    {"kcal/kmole-K", 4186.8, kFixed},
    {"kcal/mol-K", 4186800, kFixed},
    {"kcal/mole-K", 4186800, kFixed},
    {"KJ/kg-K", 1000, kTimesMW},
    {"KJ/kmol-K", 1000, kFixed},
    {"KJ/kmole-K", 1000, kFixed},
    {"PCU/lb-K", 4186.8, kTimesMW},
    {"PCU/lbmol-K", 4186.8, kFixed},
    {"PCU/lbmole-K", 4186.8, kFixed},
}};

const std::array<PropertyUnitFactor, 15> molarEnthalpyUnits = {{
    {"J/kmol", 1, kFixed},
    {"J/kmole", 1, kFixed},
    {"BTU/lbmol", 2326, kFixed},
    {"cal/mol", 4186.8, kFixed},
    {"cal/mole", 4186.8, kFixed},
    {"GJ/kmol", 1e9, kFixed},
    {"GJ/kmole", 1e9, kFixed},
    {"J/mol", 1000, kFixed},
    {"J/mole", 1000, kFixed},
    {"kcal/kmol", 4186.8, kFixed},
    {"kcal/kmole", 4186.8, kFixed},
    {"kcal/mol", 4186800, kFixed},
    {"kcal/mole", 4186800, kFixed},
    {"kj/kmol", 1000, kFixed},
    {"KJ/kmole", 1000, kFixed},
}};

bool convertMolarDensityToSI(std::string& unit, double* factor, double molecularWeight) {
  return convertByTable(molarDensityUnits, unit, factor, molecularWeight);
}

bool convertHeatCapacityToSI(std::string& unit, double* factor, double molecularWeight) {
  return convertByTable(heatCapacityUnits, unit, factor, molecularWeight);
}

bool convertMolarEnthalpyToSI(std::string& unit, double* factor) {
  // A weight of 0 passes the test for a negative one, and this table holds fixed factors alone, so
  // the weight does not enter the result.
  return convertByTable(molarEnthalpyUnits, unit, factor, 0.0);
}

}  // namespace bw
