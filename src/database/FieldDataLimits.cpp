#include "database/FieldDataLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "database/FieldRowColumns.h"
#include "database/HeldPerDatabase.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"

namespace bw {

// What a value holds: told by its unit, or by its field where it comes without one.
enum class FieldQuantity : int {
  Other,
  Amount,
  Time,
  TimeOffset,
  Flow,
  Temperature,
  Pressure,
  StatePressure,
  Percent,
  Energy,
  EnergyPerMass,
  EnergyPerMole,
  Power,
  HeatCapacityPerMass,
  HeatCapacityPerMole,
  HeatTransferCoefficient,
  ThermalConductivity,
  Viscosity,
  Density,
  MolarDensity,
  MolarVolume,
  Length,
  Area,
  RotationalSpeed,
  Angle,
  Velocity,
  VolumeFlux,
  MassFlux,
  BedVolumeRate,
  RelativeVolume,
  CakeResistance,
  MediumResistance,
  Frequency,
  TemperatureRate,
  MolecularWeight,
  Force,
  ForcePerLength,
  MassRatio,
  Acceleration,
  Count,
  Ratio,
  Share,
  Fraction,
  Exponent,
  TemperatureDifference,
  Number,
};

namespace {

using Quantity = FieldQuantity;

// A quantity's range in its internal unit (FieldDataLimits.h gives the reasons).
struct Limits {
  Quantity quantity;
  const char* name;  // as the map names it
  const char* what;
  double lowest;    // -largest for a quantity of either sign
  bool zeroAdmitted;
  double smallest;  // a value nearer 0 than this, and not 0, is too small to compute with; 0: none
  double largest;   // in magnitude
  const char* unit;  // shown after a limit; "" for none
};

constexpr double kNone = 0.0;

constexpr Limits kLimits[] = {
    {Quantity::Amount, "Amount", "an amount", 0, true, 1e-9, 1e9, "kg"},
    {Quantity::Time, "Time", "a time", 0, true, kShortestTime, kLongestTime, "s"},
    {Quantity::TimeOffset, "TimeOffset", "a time", -kLongestTime, true, kShortestTime, kLongestTime, "s"},
    {Quantity::Flow, "Flow", "a flow", 0, true, 1e-12, 1e6, "kg/s"},
    {Quantity::Temperature, "Temperature", "a temperature", 1, false, kNone, 10000, "K"},
    {Quantity::Pressure, "Pressure", "a pressure", 0, false, 0.1, 1e9, "Pa"},
    {Quantity::StatePressure, "StatePressure", "a pressure", 0, true, 0.1, 1e9, "Pa"},
    {Quantity::Percent, "Percent", "a percentage", 0, true, kNone, 100, ""},
    {Quantity::Energy, "Energy", "an energy", -1e15, true, kNone, 1e15, "J"},
    {Quantity::EnergyPerMass, "EnergyPerMass", "an energy per mass", -1e9, true, kNone, 1e9, "J/kg"},
    {Quantity::EnergyPerMole, "EnergyPerMole", "an energy per mole", -1e12, true, kNone, 1e12, "J/kmol"},
    {Quantity::Power, "Power", "a power", -1e9, true, kNone, 1e9, "W"},
    {Quantity::HeatCapacityPerMass, "HeatCapacityPerMass", "a heat capacity", 0, true, kNone, 1e6, "J/(kg K)"},
    {Quantity::HeatCapacityPerMole, "HeatCapacityPerMole", "a heat capacity", 0, true, kNone, 1e9, "J/(kmol K)"},
    {Quantity::HeatTransferCoefficient, "HeatTransferCoefficient", "a heat-transfer coefficient", 0, true, kNone, 1e6,
     "W/(m2 K)"},
    {Quantity::ThermalConductivity, "ThermalConductivity", "a thermal conductivity", 0, true, kNone, 1e4, "W/(m K)"},
    {Quantity::Viscosity, "Viscosity", "a viscosity", 0, true, kNone, 1e9, "Pa s"},
    {Quantity::Density, "Density", "a density", 0, true, kNone, 1e5, "kg/m3"},
    {Quantity::MolarDensity, "MolarDensity", "a molar density", 0, true, kNone, 1e4, "kmol/m3"},
    {Quantity::MolarVolume, "MolarVolume", "a molar volume", 0, true, kNone, 1e6, "m3/kmol"},
    {Quantity::Length, "Length", "a length", 0, true, 1e-12, 1e5, "m"},
    {Quantity::Area, "Area", "an area", 0, true, 1e-12, 1e7, "m2"},
    {Quantity::RotationalSpeed, "RotationalSpeed", "a speed", 0, true, 1e-6, 1e6, "rad/s"},
    {Quantity::Angle, "Angle", "an angle", -1e4, true, kNone, 1e4, "rad"},
    {Quantity::Velocity, "Velocity", "a velocity", 0, true, 1e-12, 1e4, "m/s"},
    {Quantity::VolumeFlux, "VolumeFlux", "a flux", 0, true, 1e-12, 10, "m3/(m2 s)"},
    {Quantity::MassFlux, "MassFlux", "a mass flux", 0, true, 1e-12, 1e4, "kg/(m2 s)"},
    {Quantity::BedVolumeRate, "BedVolumeRate", "a rate", 0, true, 1e-9, 1, "bed volumes/s"},
    {Quantity::RelativeVolume, "RelativeVolume", "a number of volumes", 0, true, 1e-9, 1e4, ""},
    {Quantity::CakeResistance, "CakeResistance", "a cake resistance", 0, true, 1, 1e20, "m/kg"},
    {Quantity::MediumResistance, "MediumResistance", "a resistance", 0, true, 1, 1e16, "1/m"},
    {Quantity::Frequency, "Frequency", "a frequency", 0, true, 1e-9, 1e6, "1/s"},
    {Quantity::TemperatureRate, "TemperatureRate", "a rate of temperature change", -1e3, true, kNone, 1e3, "K/s"},
    {Quantity::MolecularWeight, "MolecularWeight", "a molecular weight", 0, true, 0.1, 1e10, "kg/kmol"},
    {Quantity::Force, "Force", "a force", 0, true, kNone, 1e9, "N"},
    {Quantity::ForcePerLength, "ForcePerLength", "a force per length", 0, true, kNone, 1e9, "N/m"},
    {Quantity::MassRatio, "MassRatio", "a mass ratio", 0, true, kNone, 1e6, ""},
    {Quantity::Acceleration, "Acceleration", "an acceleration", 0, true, kNone, 1e7, "g"},
    {Quantity::Count, "Count", "a count", 0, true, kNone, 1000, ""},
    {Quantity::Ratio, "Ratio", "a ratio", 0, true, kNone, 1e6, ""},
    {Quantity::Share, "Share", "a share", 0, true, kNone, 1e6, ""},
    {Quantity::Fraction, "Fraction", "a fraction", 0, true, kNone, 1, ""},
    {Quantity::Exponent, "Exponent", "an exponent", -10, true, kNone, 10, ""},
    {Quantity::TemperatureDifference, "TemperatureDifference", "a temperature difference", -1e4, true, kNone, 1e4, "K"},
    {Quantity::Number, "Number", "a number", -1e20, true, kNone, 1e20, ""},
};

// The units the units table holds for each quantity, by their rows' own texts (lookups
// ignore case). Money and the dimensionless rows tell no quantity.
struct UnitsOf {
  Quantity quantity;
  std::initializer_list<std::string_view> texts;
};

const UnitsOf kUnits[] = {
    {Quantity::Amount,
     {"lb", "kg", "g", "mg", "metric tonne", "gmole", "lbmole", "kmole", "liter", "gal", "cc", "Cubic ft", "Cubic m",
      "Imp gal", "US gal", "ml"}},
    {Quantity::Time, {"day", "h", "s", "min", "month", "year", "week"}},
    {Quantity::Flow,
     {"Cubic m/s", "Cubic ft/s", "Cubic m/h", "liter/h", "liter/s", "gal/s", "gal/min", "gal/h", "liter/min",
      "Cubic ft/min", "Cubic m/min", "Cubic ft/h", "gal/week", "liter/week", "kg/h", "kg/s", "lb/h", "lb/s", "kg/min",
      "lb/min", "kg/week", "lb/week", "g/h", "g/min", "g/s", "SCMH", "gmole/s", "lbmole/s", "kmole/s", "gmole/h",
      "kmole/h", "acfm", "scfm"}},
    {Quantity::Temperature, {"C", "F", "K", "R"}},
    {Quantity::Pressure,
     {"atm", "bar", "pa", "psi", "psia", "psig", "in-water", "mm-water", "kg/sqcm", "torr", "mbar(a)", "mbar(g)",
      "mm-Hg", "in-Hg", "bar(g)", "kg/sqcm(g)", "kPa", "in-water(g)", "kPa(g)"}},
    {Quantity::Percent, {"percent"}},
    {Quantity::Energy, {"J", "KJ", "GJ", "cal", "BTU", "kwh", "ft-lb", "kcal", "PCU"}},
    {Quantity::EnergyPerMass, {"J/g", "J/kg", "KJ/kg", "Mega J/kg", "cal/g", "kcal/Kg", "BTU/lb", "PCU/lb"}},
    {Quantity::EnergyPerMole,
     {"BTU/lbmol", "cal/mole", "kcal/mole", "J/kmole", "J/mole", "kj/kmole", "GJ/kmole", "kcal/kmole"}},
    {Quantity::Power,
     {"BTU/h", "J/h", "J/min", "J/s", "kcal/h", "kcal/min", "kcal/s", "KJ/h", "KJ/min", "KJ/s", "kw", "PCU/h", "watt",
      "HP"}},
    {Quantity::HeatCapacityPerMass, {"J/kg-K", "BTU/lb-R", "cal/g-K", "kcal/g-K", "PCU/lb-K", "KJ/kg-K", "kcal/kg-K"}},
    {Quantity::HeatCapacityPerMole,
     {"J/kmole-K", "BTU/lbmole-R", "cal/mole-K", "kcal/mole-K", "PCU/lbmole-K", "KJ/kmole-K", "kcal/kmole-K"}},
    {Quantity::HeatTransferCoefficient,
     {"J/sqm-s-K", "KJ/sqm-s-K", "J/sqm-h-K", "KJ/sqm-h-K", "BTU/sqft-s-R", "BTU/sqft-h-R", "cal/sqcm-s-K",
      "kcal/sqm-s-K", "kcal/sqm-h-K", "PCU/sqft-h-K", "BTU/sqft-s-F", "BTU/sqft-h-F"}},
    {Quantity::ThermalConductivity,
     {"watt/m-K", "BTU-ft/h-sqft-R", "kcal-m/h-sqm-K", "BTU-in/h-sqft-R", "cal-cm/s-sqcm-K", "kw/m-K"}},
    {Quantity::Viscosity, {"cp", "lb/ft-h", "poise", "N-s/sqm"}},
    {Quantity::Density,
     {"kg/Cubic m", "g/cc", "g/liter", "lb/Cubic ft", "lb/gal", "g/Cubic m", "g/ml", "kg/liter", "lb/Imp gal",
      "lb/US gal"}},
    {Quantity::MolarDensity,
     {"kmole/Cubic m", "lbmole/Cubic ft", "gmole/Liter", "gmole/cc", "gmole/Cubic m", "gmole/ml", "kmole/liter",
      "lbmole/Imp gal", "lbmole/US gal", "lbmole/gal"}},
    {Quantity::MolarVolume, {"Cubic m/kmole", "Cubic ft/lbmole", "Cc/gmole"}},
    {Quantity::Length, {"cm", "ft", "in", "m", "mm", "micron", "microinch"}},
    {Quantity::Area, {"Square m", "Square cm", "Square Inch", "Square Ft"}},
    {Quantity::RotationalSpeed, {"Rev/s", "Rev/min", "Rev/h", "Rad/s", "Rad/min", "Rad/h"}},
    {Quantity::Angle, {"Radian", "Degree"}},
    {Quantity::Velocity, {"m/s", "m/h", "cm/s", "cm/h", "in/s", "in/h", "ft/s", "ft/h"}},
    {Quantity::VolumeFlux,
     {"Cubic ft/sqft-h", "Cubic ft/sqft-min", "Cubic ft/sqft-s", "Cubic m/sqm-h", "Cubic m/sqm-min", "Cubic m/sqm-s",
      "gal/sqft-h", "gal/sqft-min", "gal/sqft-s", "liter/sqcm-h", "liter/sqcm-min", "liter/sqcm-s", "liter/sqm-h",
      "liter/sqm-min", "liter/sqm-s", "Cubic m/sqcm-h", "Cubic m/sqcm-min", "Cubic m/sqcm-s"}},
    {Quantity::MassFlux,
     {"kg/sqm-h", "kg/sqm-min", "kg/sqm-s", "kg/sqm-week", "lb/sqft-h", "lb/sqft-min", "lb/sqft-s", "lb/sqft-week"}},
    {Quantity::BedVolumeRate, {"Bed Volume/h", "Bed Volume/s"}},
    {Quantity::RelativeVolume, {"bed volume"}},
    {Quantity::CakeResistance, {"m/kg", "cm/gr", "in/lb", "ft/lb"}},
    {Quantity::MediumResistance, {"1/cm", "1/ft", "1/in", "1/m", "1/mm"}},
    {Quantity::Frequency, {"/h", "/min", "/s"}},
    {Quantity::TemperatureRate, {"C/h", "C/min", "F/h", "F/min"}},
    {Quantity::MolecularWeight, {"g/mol"}},
    {Quantity::Force, {"N", "kN", "kgf", "lbf"}},
    {Quantity::ForcePerLength, {"kgf/cm", "kgf/m", "kN/m", "lbf/ft", "lbf/in", "N/cm", "N/m"}},
    {Quantity::MassRatio, {"kg/kg"}},
    {Quantity::Acceleration, {"g-force"}},
};

// Relative units that the units table does not hold.
constexpr std::string_view kRelativeVolumeUnits[] = {"Vessel-Volume", "Bed Volume"};

constexpr long kDefaultingFieldTypes[] = {100018, 100027, 100036, 100045, 100068, 100080, 100136, 100351};
// The modify-state operation's variable values: a pressure of 0 clears the unit's setting.
constexpr long kStateVariableFieldType = 100416;

constexpr long kAnyOperation = 0;
constexpr long kPackColumn = 88;
constexpr long kTabletPress = 69;
constexpr long kWashCake = 24;
constexpr long kFilterDry = 81;
constexpr long kCoat = 74;

// What a field's meaning admits beyond its quantity's range.
enum class Admits { Quantity, AboveZero, AtLeastZero, AtLeastOne, FractionAboveZero, PercentAboveZero };

// The smallest void fraction and percentage these fields compute with: a packed bed of
// voids below a thousandth holds no liquid, and a tenth of a thousandth of a percent
// concentrates a millionfold, the largest ratio.
constexpr double kSmallestFraction = 1e-3;
constexpr double kSmallestPercent = 1e-4;

struct FieldRule {
  long fieldTypeID;
  Admits admits;
  bool takesDefault;
  long operationTypes[2];  // kAnyOperation: every operation
};

// The first rule of the field type whose operation types hold the operation applies.
constexpr FieldRule kFieldRules[] = {
    // resin and buffer packed: not given packs the defaults
    {100004, Admits::AboveZero, true, {kPackColumn}},
    {100007, Admits::Quantity, false, {}},                          // a cake's compressibility exponent
    {100008, Admits::AboveZero, true, {}},                          // specific cake resistance
    {100018, Admits::AboveZero, true, {}},                          // flow of a charge or feed
    {100025, Admits::Quantity, false, {}},                          // heat of reaction per mass of the key component
    {100040, Admits::AboveZero, true, {}},                          // spray rate of a coating stage
    {100045, Admits::AtLeastZero, false, {kWashCake, kFilterDry}},  // washes: not given would be none
    {100045, Admits::AtLeastZero, true, {}},                        // purges, operators
    {100062, Admits::AtLeastZero, true, {}},                        // reflux ratio
    {100080, Admits::AboveZero, true, {}},                          // gas flow
    {100082, Admits::AtLeastZero, false, {}},                       // yield mass fractions: shares of the reacting mass
    {100150, Admits::AtLeastOne, true, {}},                         // homogenizer passes
    {100155, Admits::AboveZero, true, {}},                          // permeate flux
    {100156, Admits::AtLeastOne, false, {}},                        // concentration factor
    {100170, Admits::AboveZero, true, {}},                          // filter medium resistance
    {100183, Admits::AboveZero, true, {}},                          // column loading rate
    {100190, Admits::AboveZero, true, {}},                          // reference area of a heat loss or input: a divisor
    // Stages: not given would drop the coater's stage records for one default stage; the
    // fluid-bed dryer then runs the records it has.
    {100213, Admits::AtLeastOne, false, {kCoat}},
    {100213, Admits::AtLeastOne, true, {}},
    {100232, Admits::AtLeastZero, true, {}},   // area for drying: 0 is not given, its default
    {100233, Admits::AtLeastZero, true, {}},   // constant drying mass flux: 0 is its default
    {100235, Admits::AtLeastZero, false, {}},  // a component's share of a layer, cut or amount
    {100238, Admits::AtLeastZero, true, {}},   // size-class bounds
    {100239, Admits::AtLeastZero, true, {}},
    {100240, Admits::AtLeastZero, true, {}},                   // size-class fractions
    {100242, Admits::AboveZero, true, {}},                     // tablet or capsule mass
    {100244, Admits::AboveZero, true, {kTabletPress}},         // press speed
    {100244, Admits::AtLeastZero, true, {}},                   // mill, vessel and machine speeds
    {100271, Admits::AtLeastZero, false, {}},                  // bed volumes of a column charge
    {100281, Admits::AtLeastZero, true, {}},                   // linear velocity of a column charge
    {100318, Admits::AboveZero, true, {}},                     // impeller speed
    {100337, Admits::PercentAboveZero, true, {}},              // coating efficiency
    {100341, Admits::AtLeastZero, true, {}},                   // a vent's additional gas volume: 0 adds none
    {100344, Admits::FractionAboveZero, true, {kPackColumn}},  // void fraction
    {100349, Admits::AboveZero, true, {}},                     // inlet air flow
    {100407, Admits::PercentAboveZero, false, {}},             // retentate as a percentage of the feed
};

constexpr std::size_t kShownTextLength = 40;

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view text) {
  return std::find(std::begin(list), std::end(list), text) != std::end(list);
}

template <std::size_t N>
bool listed(const long (&list)[N], long value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

const FieldRule* ruleOf(long fieldTypeID, long operationTypeID) {
  for (const FieldRule& rule : kFieldRules) {
    if (rule.fieldTypeID != fieldTypeID) continue;
    const bool everyOperation = rule.operationTypes[0] == kAnyOperation;
    if (everyOperation || (operationTypeID != kAnyOperation && listed(rule.operationTypes, operationTypeID)))
      return &rule;
  }
  return nullptr;
}

const Limits& limitsOf(Quantity quantity) {
  for (const Limits& limits : kLimits)
    if (limits.quantity == quantity) return limits;
  return kLimits[0];  // not reached: every quantity but Other has its limits
}

// The quantity of a unit the units table holds, by its row's own text.
Quantity quantityOfUnit(const std::string& unit) {
  if (unit.empty()) return Quantity::Other;
  for (std::string_view relative : kRelativeVolumeUnits)
    if (equalsIgnoreCase(unit, std::string(relative))) return Quantity::RelativeVolume;
  const int row = findUnitIndex(unit);
  if (row < 0) return Quantity::Other;
  const std::string_view text = getUnitTable()[static_cast<std::size_t>(row)].text;
  for (const UnitsOf& units : kUnits)
    if (std::find(units.texts.begin(), units.texts.end(), text) != units.texts.end()) return units.quantity;
  return Quantity::Other;
}

// How many decades a value lies from the end of its quantity's range at which it makes an
// operation take longest; none for a quantity that sets no duration. A rate at which material
// moves, a column runs or a machine turns (flow, column rate, flux, velocity, speed,
// frequency) is slowest at its smallest; a time or a resistance to flow at its largest; an
// amount at either end (a charge's mass at its largest, a tablet's at its smallest, which
// makes the most tablets).
// `fast`: the end at which it makes an operation take shortest instead (a rate at its
// largest, a time or a resistance at its smallest).
std::optional<double> decadesFromSlowEnd(Quantity quantity, double value, const Limits& limits, bool fast = false) {
  if (!(value > 0)) return std::nullopt;
  const double fromLargest = std::log10(limits.largest / value);
  const std::optional<double> fromSmallest =
      limits.smallest > 0 ? std::optional<double>(std::log10(value / limits.smallest)) : std::nullopt;
  switch (quantity) {
    case Quantity::Flow:
    case Quantity::BedVolumeRate:
    case Quantity::VolumeFlux:
    case Quantity::MassFlux:
    case Quantity::Velocity:
    case Quantity::RotationalSpeed:
    case Quantity::Frequency:
      return fast ? std::optional<double>(fromLargest) : fromSmallest;
    case Quantity::Time:
    case Quantity::CakeResistance:
    case Quantity::MediumResistance:
      return fast ? fromSmallest : std::optional<double>(fromLargest);
    case Quantity::Amount:
      return fromSmallest ? std::min(*fromSmallest, fromLargest) : fromLargest;
    default:
      return std::nullopt;
  }
}

// The quantity whose units a quantity takes with a narrower range; Other for none.
Quantity narrowed(Quantity quantity) {
  if (quantity == Quantity::TimeOffset) return Quantity::Time;
  if (quantity == Quantity::StatePressure) return Quantity::Pressure;
  return Quantity::Other;
}

// What the value holds: its unit's quantity, narrowed where its field's is a narrower one of
// it; without a unit its field's, as the map gives it.
Quantity quantityOf(const std::string& unit, long fieldTypeID, long operationTypeID, const FieldQuantities* map) {
  const Quantity byUnit = quantityOfUnit(unit);
  const Quantity byField =
      map ? map->quantityOf(fieldTypeID, operationTypeID).value_or(Quantity::Other) : Quantity::Other;
  if (byUnit == Quantity::Pressure && fieldTypeID == kStateVariableFieldType) return Quantity::StatePressure;
  if (unit.empty()) return byField;
  if (byUnit != Quantity::Other && narrowed(byField) == byUnit) return byField;
  return byUnit;
}

// A limit as the messages show it: 1e9, 0.001, 10000.
std::string shownLimit(double limit) {
  const double exponent = std::round(std::log10(limit));
  if (limit == std::pow(10.0, exponent) && (exponent > 4 || exponent < -3))
    return "1e" + std::to_string(static_cast<int>(exponent));
  return formatGeneral(limit);
}

// The internal unit of an amount or a flow follows the unit's basis: kg, kmol or m3.
std::string internalUnit(const Limits& limits, const std::string& unit) {
  if (limits.quantity != Quantity::Amount && limits.quantity != Quantity::Flow) return limits.unit;
  const char* perTime = limits.quantity == Quantity::Flow ? "/s" : "";
  switch (getUnitBasis(unit)) {
    case kUnitBasisVolume:
      return std::string("m3") + perTime;
    case kUnitBasisNone:
      return std::string("kmol") + perTime;
    default:
      return std::string("kg") + perTime;
  }
}

std::string withUnit(double limit, const std::string& unit) {
  return shownLimit(limit) + (unit.empty() ? "" : " " + unit);
}

// Why the quantity's range refuses the value, in its internal unit; none when it admits it.
std::optional<std::string> refusedByQuantity(double value, const Limits& limits, const std::string& unit) {
  const std::string shownUnit = internalUnit(limits, unit);
  const std::string what = limits.what;
  if (value < limits.lowest || (value == 0 && limits.lowest == 0 && !limits.zeroAdmitted)) {
    if (limits.lowest == 0) return what + (limits.zeroAdmitted ? " below 0" : " of 0 " + shownUnit + " or less");
    if (limits.lowest > 0) return what + " below " + withUnit(limits.lowest, shownUnit);
  }
  if (std::fabs(value) > limits.largest) {
    if (limits.lowest < 0) return what + " of magnitude above " + withUnit(limits.largest, shownUnit);
    return what + " above " + withUnit(limits.largest, shownUnit);
  }
  if (value != 0 && std::fabs(value) < limits.smallest)
    return what + " nearer 0 than " + withUnit(limits.smallest, shownUnit) + ", too small to compute with";
  return std::nullopt;
}

// Why a field's meaning refuses the value; none when it admits it.
std::optional<std::string> refusedByMeaning(Admits admits, double value) {
  switch (admits) {
    case Admits::Quantity:
      break;
    case Admits::AboveZero:
      if (!(value > 0)) return "a value of 0 or less";
      break;
    case Admits::AtLeastZero:
      if (value < 0) return "a value below 0";
      break;
    case Admits::AtLeastOne:
      if (value < 1) return "a value below 1";
      break;
    case Admits::FractionAboveZero:
      if (!(value > 0 && value <= 1)) return "a fraction outside 0 (excluded) to 1";
      if (value < kSmallestFraction) return "a fraction below 0.001, too small to compute with";
      break;
    case Admits::PercentAboveZero:
      if (!(value > 0 && value <= 100)) return "a percentage outside 0 (excluded) to 100";
      if (value < kSmallestPercent) return "a percentage below 0.0001, too small to compute with";
      break;
  }
  return std::nullopt;
}

// Six significant digits, or as many more as give the number back: 1e9 + 1 is not "1e+09".
std::string shownNumber(double value) {
  constexpr int kMostDigits = 17;  // enough for any double
  for (int digits = 6; digits < kMostDigits; ++digits) {
    std::string shown = formatGeneral(value, digits);
    if (parseDouble(shown) == value) return shown;
  }
  return formatGeneral(value, kMostDigits);
}

// The stored number, when the value is one (an integer, a real, or a text that is one).
std::optional<double> storedNumber(const dao::Value& stored) {
  if (stored.type() == dao::Value::Type::Text) return parseDouble(stored.text());
  return stored.asReal();
}

// A quantity by the name a map row gives it; Other when the engine has none of that name.
Quantity quantityNamed(const std::string& name) {
  for (const Limits& limits : kLimits)
    if (name == limits.name) return limits.quantity;
  return Quantity::Other;
}

HeldPerDatabase<FieldQuantities>& heldQuantities() {
  static HeldPerDatabase<FieldQuantities> held;
  return held;
}

UnquantifiedFieldObserver& unquantifiedObserver() {
  static UnquantifiedFieldObserver observer = nullptr;
  return observer;
}

}  // namespace

FieldQuantities::FieldQuantities(dao::Database& step) {
  for (const SqlRow& row : selectRows(step, "SELECT FieldTypeID, OperationTypeID, Quantity FROM FieldTypeQuantity")) {
    const long fieldTypeID = static_cast<long>(row[0].asInteger());
    const long operationTypeID = row[1].isNull() ? 0 : static_cast<long>(row[1].asInteger());
    const std::string name = row[2].asText();
    if (const Quantity quantity = quantityNamed(name); quantity != Quantity::Other)
      rows_[{fieldTypeID, operationTypeID}] = quantity;
    else
      unknown_.push_back(std::to_string(fieldTypeID) + " in " + std::to_string(operationTypeID) + ": " + name);
  }
}

const FieldQuantities* FieldQuantities::of(dao::Database* step) {
  if (!step || !step->IsOpen()) return nullptr;
  return heldQuantities().of(*step, [](dao::Database& database) {
    std::unique_ptr<FieldQuantities> quantities;
    if (database.findTable("FieldTypeQuantity")) {
      try {
        quantities = std::make_unique<FieldQuantities>(database);
      } catch (const dao::DaoException&) {
        // No map that can be read: the run's check of its references says so.
      }
    }
    return quantities;
  });
}

void FieldQuantities::releaseAll() { heldQuantities().clear(); }

std::optional<FieldQuantity> FieldQuantities::quantityOf(long fieldTypeID, long operationTypeID) const {
  if (operationTypeID != kAnyOperation) {
    if (const auto own = rows_.find({fieldTypeID, operationTypeID}); own != rows_.end()) return own->second;
  }
  if (const auto every = rows_.find({fieldTypeID, kAnyOperation}); every != rows_.end()) return every->second;
  return std::nullopt;
}

UnquantifiedFieldObserver setUnquantifiedFieldObserver(UnquantifiedFieldObserver observer) {
  return std::exchange(unquantifiedObserver(), observer);
}

void notifyUnquantifiedField(long fieldTypeID, long operationTypeID, long groupID) {
  if (unquantifiedObserver()) unquantifiedObserver()(fieldTypeID, operationTypeID, groupID);
}

bool storedValueNotGiven(const dao::Value& stored) {
  if (stored.isNull()) return true;
  if (stored.type() == dao::Value::Type::Text) {
    const std::string text = trim(stored.text());
    if (text.empty()) return true;
    const std::optional<double> number = parseDouble(text);
    return number && *number == kParameterNotGiven;
  }
  return stored.asReal() == kParameterNotGiven;
}

FieldValueJudgement judgeFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                    long operationTypeID, const FieldQuantities* quantities) {
  FieldValueJudgement judgement;
  if (storedValueNotGiven(stored)) return judgement;
  const std::optional<double> number = storedNumber(stored);
  if (!number || !std::isfinite(*number)) {
    judgement.refusal = !number ? "not a number" : "not a finite number";
    return judgement;
  }
  const FieldRule* rule = ruleOf(fieldTypeID, operationTypeID);
  if (const Quantity quantity = quantityOf(unit, fieldTypeID, operationTypeID, quantities);
      quantity != Quantity::Other) {
    // In the quantity's internal unit (no material applied); a relative unit as given.
    const bool converts = quantityOfUnit(unit) != Quantity::Other && quantity != Quantity::RelativeVolume &&
                          quantity != Quantity::Percent;
    const double value = converts ? convertUserToInternalUnits(unit, *number, 0.0, 0.0) : *number;
    const Limits& limits = limitsOf(quantity);
    judgement.refusal = refusedByQuantity(value, limits, unit);
    judgement.rateDecades = decadesFromSlowEnd(quantity, value, limits);
    judgement.fastDecades = decadesFromSlowEnd(quantity, value, limits, true);
  }
  if (!judgement.refusal && rule) judgement.refusal = refusedByMeaning(rule->admits, *number);
  if (judgement.refusal) {
    judgement.rateDecades.reset();
    judgement.fastDecades.reset();
  }
  return judgement;
}

std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID, const FieldQuantities* quantities) {
  return judgeFieldValue(stored, unit, fieldTypeID, operationTypeID, quantities).refusal;
}

std::optional<std::string> impossibleEnergyPerMass(double value) {
  return refusedByQuantity(value, limitsOf(Quantity::EnergyPerMass), "");
}

bool isTimeUnit(const std::string& unit) { return quantityOfUnit(unit) == Quantity::Time; }

bool isAmountUnit(const std::string& unit) { return quantityOfUnit(unit) == Quantity::Amount; }

std::string shownFieldValue(const dao::Value& stored, const std::string& unit) {
  std::string shown;
  if (stored.type() == dao::Value::Type::Text) {
    const std::string& text = stored.text();
    shown = "\"" + text.substr(0, kShownTextLength) + (text.size() > kShownTextLength ? "..." : "") + "\"";
  } else {
    shown = shownNumber(stored.asReal());
  }
  return unit.empty() ? shown : shown + " " + unit;
}

bool fieldTakesDefault(long fieldTypeID, long operationTypeID) {
  if (const FieldRule* rule = ruleOf(fieldTypeID, operationTypeID)) return rule->takesDefault;
  return listed(kDefaultingFieldTypes, fieldTypeID);
}

}  // namespace bw
