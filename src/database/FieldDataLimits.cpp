#include "database/FieldDataLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "database/FieldRowColumns.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Value.h"

namespace bw {

namespace {

enum class Quantity { Other, Amount, Time, Flow, Temperature, Pressure, Percent, NotNegative };

// What a field's meaning admits beyond its unit's quantity.
enum class Admits { AboveZero, AtLeastZero, AtLeastOne, FractionAboveZero, PercentAboveZero };

constexpr double kLargestAmount = 1e9;  // kg, kmol or m3
constexpr double kLongestTime = 1e9;    // s
constexpr double kLowestTemperature = 1.0;       // K
constexpr double kHighestTemperature = 10000.0;  // K
constexpr std::size_t kShownTextLength = 40;

constexpr std::string_view kAmountUnits[] = {
    "lb", "kg", "g", "mg", "metric tonne", "gmole", "lbmole", "kmole",
    "liter", "gal", "cc", "Cubic ft", "Cubic m", "Imp gal", "US gal", "ml"};
constexpr std::string_view kTimeUnits[] = {"day", "h", "s", "min", "month", "year", "week"};
constexpr std::string_view kFlowUnits[] = {
    "Cubic m/s", "Cubic ft/s", "Cubic m/h", "liter/h", "liter/s", "gal/s", "gal/min", "gal/h", "liter/min",
    "Cubic ft/min", "Cubic m/min", "Cubic ft/h", "gal/week", "liter/week", "kg/h", "kg/s", "lb/h", "lb/s",
    "kg/min", "lb/min", "kg/week", "lb/week", "g/h", "g/min", "g/s", "SCMH", "gmole/s", "lbmole/s",
    "kmole/s", "gmole/h", "kmole/h", "acfm", "scfm"};
constexpr std::string_view kTemperatureUnits[] = {"C", "F", "K", "R"};
constexpr std::string_view kPressureUnits[] = {
    "atm", "bar", "pa", "psi", "psia", "psig", "in-water", "mm-water", "kg/sqcm", "torr",
    "mbar(a)", "mbar(g)", "mm-Hg", "in-Hg", "bar(g)", "kg/sqcm(g)", "kPa", "in-water(g)", "kPa(g)"};
// Lengths, areas, speeds, velocities, fluxes, column rates, resistances and bed volumes.
constexpr std::string_view kNotNegativeUnits[] = {
    "cm", "ft", "in", "m", "mm", "micron", "microinch",
    "Square m", "Square cm", "Square Inch", "Square Ft",
    "Rev/s", "Rev/min", "Rev/h", "Rad/s", "Rad/min", "Rad/h",
    "m/s", "m/h", "cm/s", "cm/h", "in/s", "in/h", "ft/s", "ft/h",
    "Cubic ft/sqft-h", "Cubic ft/sqft-min", "Cubic ft/sqft-s", "Cubic m/sqm-h", "Cubic m/sqm-min", "Cubic m/sqm-s",
    "gal/sqft-h", "gal/sqft-min", "gal/sqft-s", "liter/sqcm-h", "liter/sqcm-min", "liter/sqcm-s", "liter/sqm-h",
    "liter/sqm-min", "liter/sqm-s", "Cubic m/sqcm-h", "Cubic m/sqcm-min", "Cubic m/sqcm-s", "kg/sqm-h",
    "kg/sqm-min", "kg/sqm-s", "kg/sqm-week", "lb/sqft-h", "lb/sqft-min", "lb/sqft-s", "lb/sqft-week",
    "Bed Volume/h", "Bed Volume/s", "bed volume",
    "m/kg", "cm/gr", "in/lb", "ft/lb", "1/cm", "1/ft", "1/in", "1/m", "1/mm"};
// Relative units that the units table does not hold.
constexpr std::string_view kRelativeVolumeUnits[] = {"Vessel-Volume", "Bed Volume"};

// Field types that hold a percentage whatever unit they name, and offsets in time that may
// lie before the operation's start.
constexpr long kPercentFieldTypes[] = {100047, 100048, 100049};
constexpr long kTimeOffsetFieldTypes[] = {100001, 100006};
constexpr long kDefaultingFieldTypes[] = {100018, 100027, 100036, 100045, 100068, 100080, 100136, 100351};
// The modify-state operation's variable values: a pressure of 0 clears the unit's setting.
constexpr long kStateVariableFieldType = 100416;

constexpr long kAnyOperation = 0;
constexpr long kPackColumn = 88;
constexpr long kTabletPress = 69;
constexpr long kWashCake = 24;
constexpr long kFilterDry = 81;
constexpr long kCoat = 74;

struct FieldRule {
  long fieldTypeID;
  Admits admits;
  bool takesDefault;
  long operationTypes[2];  // kAnyOperation: every operation
};

// The first rule of the field type whose operation types hold the operation applies.
constexpr FieldRule kFieldRules[] = {
    {100004, Admits::AboveZero, true, {kPackColumn}},  // resin and buffer packed: not given packs the defaults
    {100008, Admits::AboveZero, true, {}},   // specific cake resistance
    {100018, Admits::AboveZero, true, {}},   // flow of a charge or feed
    {100040, Admits::AboveZero, true, {}},   // spray rate of a coating stage
    {100045, Admits::AtLeastZero, false, {kWashCake, kFilterDry}},  // washes: not given would be none
    {100045, Admits::AtLeastZero, true, {}},  // purges, operators
    {100062, Admits::AtLeastZero, true, {}},  // reflux ratio
    {100080, Admits::AboveZero, true, {}},    // gas flow
    {100082, Admits::AtLeastZero, false, {}},  // yield mass fractions: shares of the reacting mass
    {100150, Admits::AtLeastOne, true, {}},   // homogenizer passes
    {100155, Admits::AboveZero, true, {}},    // permeate flux
    {100156, Admits::AtLeastOne, false, {}},  // concentration factor
    {100170, Admits::AboveZero, true, {}},    // filter medium resistance
    {100183, Admits::AboveZero, true, {}},    // column loading rate
    {100190, Admits::AboveZero, true, {}},    // reference area of a heat loss or input: a divisor
    // Stages: not given would drop the coater's stage records for one default stage; the
    // fluid-bed dryer then runs the records it has.
    {100213, Admits::AtLeastOne, false, {kCoat}},
    {100213, Admits::AtLeastOne, true, {}},
    {100232, Admits::AtLeastZero, true, {}},  // area for drying: 0 is not given, its default
    {100233, Admits::AtLeastZero, true, {}},  // constant drying mass flux: 0 is not given, its default
    {100235, Admits::AtLeastZero, false, {}},  // a component's share of a layer, cut or amount
    {100238, Admits::AtLeastZero, true, {}},  // size-class bounds and fractions
    {100239, Admits::AtLeastZero, true, {}},
    {100240, Admits::AtLeastZero, true, {}},
    {100242, Admits::AboveZero, true, {}},                 // tablet or capsule mass
    {100244, Admits::AboveZero, true, {kTabletPress}},     // press speed
    {100244, Admits::AtLeastZero, true, {}},               // mill, vessel and machine speeds
    {100271, Admits::AtLeastZero, false, {}},              // bed volumes of a column charge
    {100281, Admits::AtLeastZero, true, {}},               // linear velocity of a column charge
    {100318, Admits::AboveZero, true, {}},                 // impeller speed
    {100337, Admits::PercentAboveZero, true, {}},          // coating efficiency
    {100341, Admits::AtLeastZero, true, {}},               // a vent's additional gas volume: 0 adds none
    {100344, Admits::FractionAboveZero, true, {kPackColumn}},  // void fraction
    {100349, Admits::AboveZero, true, {}},                 // inlet air flow
    {100407, Admits::PercentAboveZero, false, {}},         // retentate as a percentage of the feed
};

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

// Why a field's meaning refuses the value; none when it admits it.
std::optional<std::string> refusedByMeaning(Admits admits, double value) {
  switch (admits) {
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
      break;
    case Admits::PercentAboveZero:
      if (!(value > 0 && value <= 100)) return "a percentage outside 0 (excluded) to 100";
      break;
  }
  return std::nullopt;
}

// The quantity of a unit the units table holds, by its row's own text (lookups ignore case).
Quantity quantityOf(const std::string& unit) {
  if (unit.empty()) return Quantity::Other;
  for (std::string_view relative : kRelativeVolumeUnits)
    if (equalsIgnoreCase(unit, std::string(relative))) return Quantity::NotNegative;
  const int row = findUnitIndex(unit);
  if (row < 0) return Quantity::Other;
  const std::string_view text = getUnitTable()[static_cast<std::size_t>(row)].text;
  if (text == "percent") return Quantity::Percent;
  if (listed(kAmountUnits, text)) return Quantity::Amount;
  if (listed(kTimeUnits, text)) return Quantity::Time;
  if (listed(kFlowUnits, text)) return Quantity::Flow;
  if (listed(kTemperatureUnits, text)) return Quantity::Temperature;
  if (listed(kPressureUnits, text)) return Quantity::Pressure;
  if (listed(kNotNegativeUnits, text)) return Quantity::NotNegative;
  return Quantity::Other;
}

// The stored number, when the value is one (an integer, a real, or a text that is one).
std::optional<double> storedNumber(const dao::Value& stored) {
  if (stored.type() == dao::Value::Type::Text) return parseDouble(stored.text());
  return stored.asReal();
}

// Why the unit's quantity refuses the value; none when it admits it.
std::optional<std::string> refusedByQuantity(double number, const std::string& unit, long fieldTypeID) {
  Quantity quantity = quantityOf(unit);
  if (quantity == Quantity::Other && unit.empty() && listed(kPercentFieldTypes, fieldTypeID))
    quantity = Quantity::Percent;
  if (quantity == Quantity::Other) return std::nullopt;
  // In the quantity's internal unit: kg, kmol or m3 (no material applied), s, K, Pa; the
  // signs of the others are those of the stored number.
  const bool converted = quantity != Quantity::Percent && quantity != Quantity::NotNegative;
  const double value = converted ? convertUserToInternalUnits(unit, number, 0.0, 0.0) : number;
  switch (quantity) {
    case Quantity::Amount:
      if (value < 0) return "an amount below 0";
      if (value > kLargestAmount) return "an amount above 1e9 kg";
      break;
    case Quantity::Time:
      if (value < 0 && !listed(kTimeOffsetFieldTypes, fieldTypeID)) return "a time below 0";
      if (std::fabs(value) > kLongestTime) return "a time beyond 1e9 s";
      break;
    case Quantity::Flow:
      if (value < 0) return "a flow below 0";
      break;
    case Quantity::Temperature:
      if (!(value >= kLowestTemperature && value <= kHighestTemperature)) return "a temperature outside 1 to 10000 K";
      break;
    case Quantity::Pressure:
      if (fieldTypeID == kStateVariableFieldType) {
        if (value < 0) return "a pressure below 0 Pa";
      } else if (!(value > 0)) {
        return "a pressure of 0 Pa or less";
      }
      break;
    case Quantity::Percent:
      if (value < 0 || value > 100) return "a percentage outside 0 to 100";
      break;
    case Quantity::NotNegative:
      if (value < 0) return "a value below 0";
      break;
    case Quantity::Other:
      break;
  }
  return std::nullopt;
}

}  // namespace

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

std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID) {
  if (storedValueNotGiven(stored)) return std::nullopt;
  const std::optional<double> number = storedNumber(stored);
  if (!number) return "not a number";
  if (!std::isfinite(*number)) return "not a finite number";
  if (std::optional<std::string> reason = refusedByQuantity(*number, unit, fieldTypeID)) return reason;
  if (const FieldRule* rule = ruleOf(fieldTypeID, operationTypeID)) return refusedByMeaning(rule->admits, *number);
  return std::nullopt;
}

bool isTimeUnit(const std::string& unit) { return quantityOf(unit) == Quantity::Time; }

bool isAmountUnit(const std::string& unit) { return quantityOf(unit) == Quantity::Amount; }

std::string shownFieldValue(const dao::Value& stored, const std::string& unit) {
  std::string shown;
  if (stored.type() == dao::Value::Type::Text) {
    const std::string& text = stored.text();
    shown = "\"" + text.substr(0, kShownTextLength) + (text.size() > kShownTextLength ? "..." : "") + "\"";
  } else {
    shown = formatGeneral(stored.asReal());
  }
  return unit.empty() ? shown : shown + " " + unit;
}

bool fieldTakesDefault(long fieldTypeID, long operationTypeID) {
  if (const FieldRule* rule = ruleOf(fieldTypeID, operationTypeID)) return rule->takesDefault;
  return listed(kDefaultingFieldTypes, fieldTypeID);
}

}  // namespace bw
