/*
 * Sorts the spellings of the unit table by the quantity they measure, and finds the quantity for a
 * typed unit. Each array holds one quantity's spellings, and the list of quantities views those
 * arrays without copying them. A typed unit goes through the unit table first, which ignores case,
 * and the row's own text is then searched for here exactly. A spelling must therefore match its
 * row letter for letter, and a unit added to the table needs an entry here before its quantity can
 * be found.
 */
#include "foundation/UnitQuantities.h"

#include <algorithm>

#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

// The rows' own texts, by quantity. A unit the table holds twice (the inverse lengths) is
// listed once: its first row is the one a lookup finds.
constexpr std::string_view kAmount[] = {"lb",    "kg",  "g",  "mg",       "metric tonne", "gmole",   "lbmole", "kmole",
                                        "liter", "gal", "cc", "Cubic ft", "Cubic m",      "Imp gal", "US gal", "ml"};
constexpr std::string_view kTime[] = {"day", "h", "s", "min", "month", "year", "week"};
// Mass, molar and volume flows share this one quantity, so knowing that a unit is a flow does not
// tell whether kg/h can be turned into liter/h without a density.
constexpr std::string_view kFlow[] = {
    "Cubic m/s",    "Cubic ft/s",  "Cubic m/h",  "liter/h",  "liter/s",    "gal/s", "gal/min", "gal/h", "liter/min",
    "Cubic ft/min", "Cubic m/min", "Cubic ft/h", "gal/week", "liter/week", "kg/h",  "kg/s",    "lb/h",  "lb/s",
    "kg/min",       "lb/min",      "kg/week",    "lb/week",  "g/h",        "g/min", "g/s",     "SCMH",  "gmole/s",
    "lbmole/s",     "kmole/s",     "gmole/h",    "kmole/h",  "acfm",       "scfm"};
constexpr std::string_view kTemperature[] = {"C", "F", "K", "R"};
// The gauge spellings, psig and those ending in (g), also stand in isGaugeUnit in
// UnitsOfMeasure.cpp, which adds the ambient pressure to them. A new gauge unit has to be entered
// in both places.
constexpr std::string_view kPressure[] = {
    "atm",     "bar",     "pa",    "psi",   "psia",   "psig",       "in-water", "mm-water",    "kg/sqcm", "torr",
    "mbar(a)", "mbar(g)", "mm-Hg", "in-Hg", "bar(g)", "kg/sqcm(g)", "kPa",      "in-water(g)", "kPa(g)"};
constexpr std::string_view kPercent[] = {"percent"};
constexpr std::string_view kEnergy[] = {"J", "KJ", "GJ", "cal", "BTU", "kwh", "ft-lb", "kcal", "PCU"};
// The uneven capitals matter. The search compares exact characters, so tidying kcal/Kg to kcal/kg
// here would make findQuantityOfUnit return null for that row.
constexpr std::string_view kEnergyPerMass[] = {"J/g",   "J/kg",    "KJ/kg",  "Mega J/kg",
                                               "cal/g", "kcal/Kg", "BTU/lb", "PCU/lb"};
constexpr std::string_view kEnergyPerMole[] = {"BTU/lbmol", "cal/mole", "kcal/mole", "J/kmole",
                                               "J/mole",    "kj/kmole", "GJ/kmole",  "kcal/kmole"};
constexpr std::string_view kPower[] = {"BTU/h", "J/h",    "J/min", "J/s", "kcal/h", "kcal/min", "kcal/s",
                                       "KJ/h",  "KJ/min", "KJ/s",  "kw",  "PCU/h",  "watt",     "HP"};
constexpr std::string_view kHeatCapacityPerMass[] = {"J/kg-K",   "BTU/lb-R", "cal/g-K",  "kcal/g-K",
                                                     "PCU/lb-K", "KJ/kg-K",  "kcal/kg-K"};
constexpr std::string_view kHeatCapacityPerMole[] = {"J/kmole-K",    "BTU/lbmole-R", "cal/mole-K",  "kcal/mole-K",
                                                     "PCU/lbmole-K", "KJ/kmole-K",   "kcal/kmole-K"};
// R and F forms stand side by side although a coefficient per degree has the same size in both,
// since only temperature differences count. Each is a row of its own and needs its own entry.
constexpr std::string_view kHeatTransferCoefficient[] = {
    "J/sqm-s-K",    "KJ/sqm-s-K",   "J/sqm-h-K",    "KJ/sqm-h-K",   "BTU/sqft-s-R", "BTU/sqft-h-R",
    "cal/sqcm-s-K", "kcal/sqm-s-K", "kcal/sqm-h-K", "PCU/sqft-h-K", "BTU/sqft-s-F", "BTU/sqft-h-F"};
constexpr std::string_view kThermalConductivity[] = {"watt/m-K",        "BTU-ft/h-sqft-R", "kcal-m/h-sqm-K",
                                                     "BTU-in/h-sqft-R", "cal-cm/s-sqcm-K", "kw/m-K"};
constexpr std::string_view kViscosity[] = {"cp", "lb/ft-h", "poise", "N-s/sqm"};
// The plain gal, the Imp gal and the US gal are separate spellings; how large each one is depends
// on its row's factor, not on anything here.
constexpr std::string_view kDensity[] = {"kg/Cubic m", "g/cc", "g/liter",  "lb/Cubic ft", "lb/gal",
                                         "g/Cubic m",  "g/ml", "kg/liter", "lb/Imp gal",  "lb/US gal"};
constexpr std::string_view kMolarDensity[] = {"kmole/Cubic m", "lbmole/Cubic ft", "gmole/Liter", "gmole/cc",
                                              "gmole/Cubic m", "gmole/ml",        "kmole/liter", "lbmole/Imp gal",
                                              "lbmole/US gal", "lbmole/gal"};
constexpr std::string_view kMolarVolume[] = {"Cubic m/kmole", "Cubic ft/lbmole", "Cc/gmole"};
constexpr std::string_view kLength[] = {"cm", "ft", "in", "m", "mm", "micron", "microinch"};
constexpr std::string_view kArea[] = {"Square m", "Square cm", "Square Inch", "Square Ft"};
constexpr std::string_view kRotationalSpeed[] = {"Rev/s", "Rev/min", "Rev/h", "Rad/s", "Rad/min", "Rad/h"};
constexpr std::string_view kAngle[] = {"Radian", "Degree"};
constexpr std::string_view kVelocity[] = {"m/s", "m/h", "cm/s", "cm/h", "in/s", "in/h", "ft/s", "ft/h"};
constexpr std::string_view kVolumeFlux[] = {
    "Cubic ft/sqft-h", "Cubic ft/sqft-min", "Cubic ft/sqft-s", "Cubic m/sqm-h",  "Cubic m/sqm-min",  "Cubic m/sqm-s",
    "gal/sqft-h",      "gal/sqft-min",      "gal/sqft-s",      "liter/sqcm-h",   "liter/sqcm-min",   "liter/sqcm-s",
    "liter/sqm-h",     "liter/sqm-min",     "liter/sqm-s",     "Cubic m/sqcm-h", "Cubic m/sqcm-min", "Cubic m/sqcm-s"};
constexpr std::string_view kMassFlux[] = {"kg/sqm-h",  "kg/sqm-min",  "kg/sqm-s",  "kg/sqm-week",
                                          "lb/sqft-h", "lb/sqft-min", "lb/sqft-s", "lb/sqft-week"};
constexpr std::string_view kBedVolumeRate[] = {"Bed Volume/h", "Bed Volume/s"};
// tryConvertUserToInternalUnits returns a value in this unit as entered, before it looks at the
// table.
constexpr std::string_view kRelativeVolume[] = {"bed volume"};
constexpr std::string_view kCakeResistance[] = {"m/kg", "cm/gr", "in/lb", "ft/lb"};
constexpr std::string_view kMediumResistance[] = {"1/cm", "1/ft", "1/in", "1/m", "1/mm"};
// Written with a bare slash, unlike the inverse lengths above, which begin with 1.
constexpr std::string_view kFrequency[] = {"/h", "/min", "/s"};
// These are changes per time, so the zero point of the scale plays no part, as it does for the
// plain temperatures.
constexpr std::string_view kTemperatureRate[] = {"C/h", "C/min", "F/h", "F/min"};
constexpr std::string_view kMolecularWeight[] = {"g/mol"};
// The trailing f is what separates kgf and lbf from the amounts kg and lb.
constexpr std::string_view kForce[] = {"N", "kN", "kgf", "lbf"};
constexpr std::string_view kForcePerLength[] = {"kgf/cm", "kgf/m", "kN/m", "lbf/ft", "lbf/in", "N/cm", "N/m"};
constexpr std::string_view kMassRatio[] = {"kg/kg"};
// A plain g is already the gram among the amounts, so the multiple of gravity needs a longer text.
constexpr std::string_view kAcceleration[] = {"g-force"};

// The order is part of the result: getUnitQuantities shows it to callers, and findQuantityOfUnit
// returns the first quantity that holds a text, so a spelling entered under two quantities would
// be found under the earlier one. Names have to stay distinct for the same reason. Each span takes
// its length from its array, so adding a spelling needs no change here.
constexpr UnitQuantity kQuantities[] = {
    {"Amount", "Amount (mass, moles or volume)", kAmount},
    {"Time", "Time", kTime},
    {"Flow", "Flow (mass, molar or volume)", kFlow},
    {"Temperature", "Temperature", kTemperature},
    {"Pressure", "Pressure", kPressure},
    {"Percent", "Percentage", kPercent},
    {"Energy", "Energy", kEnergy},
    {"EnergyPerMass", "Energy per mass", kEnergyPerMass},
    {"EnergyPerMole", "Energy per mole", kEnergyPerMole},
    {"Power", "Power", kPower},
    {"HeatCapacityPerMass", "Heat capacity per mass", kHeatCapacityPerMass},
    {"HeatCapacityPerMole", "Heat capacity per mole", kHeatCapacityPerMole},
    {"HeatTransferCoefficient", "Heat-transfer coefficient", kHeatTransferCoefficient},
    {"ThermalConductivity", "Thermal conductivity", kThermalConductivity},
    {"Viscosity", "Viscosity", kViscosity},
    {"Density", "Density", kDensity},
    {"MolarDensity", "Molar density", kMolarDensity},
    {"MolarVolume", "Molar volume", kMolarVolume},
    {"Length", "Length", kLength},
    {"Area", "Area", kArea},
    {"RotationalSpeed", "Rotational speed", kRotationalSpeed},
    {"Angle", "Angle", kAngle},
    {"Velocity", "Velocity", kVelocity},
    {"VolumeFlux", "Volume flux", kVolumeFlux},
    {"MassFlux", "Mass flux", kMassFlux},
    {"BedVolumeRate", "Bed volumes per time", kBedVolumeRate},
    {"RelativeVolume", "Bed volumes", kRelativeVolume},
    {"CakeResistance", "Specific cake resistance", kCakeResistance},
    {"MediumResistance", "Filter medium resistance", kMediumResistance},
    {"Frequency", "Frequency", kFrequency},
    {"TemperatureRate", "Rate of temperature change", kTemperatureRate},
    {"MolecularWeight", "Molecular weight", kMolecularWeight},
    {"Force", "Force", kForce},
    {"ForcePerLength", "Force per length", kForcePerLength},
    {"MassRatio", "Mass ratio", kMassRatio},
    {"Acceleration", "Acceleration (multiples of g)", kAcceleration},
};

}  // namespace

// The list and the arrays behind it last as long as the process, so callers may keep the span and
// pointers to its entries.
std::span<const UnitQuantity> getUnitQuantities() { return kQuantities; }

// The name must match exactly: "Temperature" is found, "temperature" is not. Titles are not
// searched, so "Energy per mass" gives null where "EnergyPerMass" succeeds.
const UnitQuantity* findUnitQuantity(std::string_view name) {
  for (const UnitQuantity& quantity : kQuantities)
    if (quantity.name == name) return &quantity;
  return nullptr;
}

// The row's own text stands in for the typed one, which is how case is ignored: a typed "KPA"
// reaches the row kPa, and kPa is then found among the pressures.
const UnitQuantity* findQuantityOfUnit(const std::string& unit) {
  const int row = findUnitIndex(unit);
  // Has to come before the cast below, which would turn -1 into a huge index.
  if (row < 0) return nullptr;
  const std::string_view text = getUnitTable()[static_cast<std::size_t>(row)].text;
  for (const UnitQuantity& quantity : kQuantities)
    if (std::find(quantity.spellings.begin(), quantity.spellings.end(), text) != quantity.spellings.end())
      return &quantity;
  // The table knows the unit but no quantity lists it, as with a currency.
  return nullptr;
}

std::string listSpellings(const UnitQuantity& quantity) {
  std::string list;
  // The separator goes in front of each spelling but the first: "C", then "C, F". A quantity
  // without spellings gives an empty text.
  for (std::string_view spelling : quantity.spellings) list += (list.empty() ? "" : ", ") + std::string(spelling);
  return list;
}

}  // namespace bw
