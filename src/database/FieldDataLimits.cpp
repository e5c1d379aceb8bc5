#include "database/FieldDataLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Value.h"

namespace bw {

namespace {

enum class Quantity { Other, Amount, Time, Flow, Temperature, Pressure, Percent };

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

// Field types that hold a percentage whatever unit they name, and offsets in time that may
// lie before the operation's start.
constexpr long kPercentFieldTypes[] = {100047, 100048, 100049};
constexpr long kTimeOffsetFieldTypes[] = {100001, 100006};
constexpr long kDefaultingFieldTypes[] = {100018, 100027, 100036, 100045, 100068, 100080, 100136, 100351};

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view text) {
  return std::find(std::begin(list), std::end(list), text) != std::end(list);
}

template <std::size_t N>
bool listed(const long (&list)[N], long value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The quantity of a unit the units table holds, by its row's own text (lookups ignore case).
Quantity quantityOf(const std::string& unit) {
  if (unit.empty()) return Quantity::Other;
  const int row = findUnitIndex(unit);
  if (row < 0) return Quantity::Other;
  const std::string_view text = getUnitTable()[static_cast<std::size_t>(row)].text;
  if (text == "percent") return Quantity::Percent;
  if (listed(kAmountUnits, text)) return Quantity::Amount;
  if (listed(kTimeUnits, text)) return Quantity::Time;
  if (listed(kFlowUnits, text)) return Quantity::Flow;
  if (listed(kTemperatureUnits, text)) return Quantity::Temperature;
  if (listed(kPressureUnits, text)) return Quantity::Pressure;
  return Quantity::Other;
}

// The stored number, when the value is one (an integer, a real, or a text that is one).
std::optional<double> storedNumber(const dao::Value& stored) {
  if (stored.type() == dao::Value::Type::Text) return parseDouble(stored.text());
  return stored.asReal();
}

}  // namespace

std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID) {
  if (stored.isNull()) return std::nullopt;
  const std::optional<double> number = storedNumber(stored);
  if (!number) return "not a number";
  if (!std::isfinite(*number)) return "not a finite number";
  Quantity quantity = quantityOf(unit);
  if (quantity == Quantity::Other && unit.empty() && listed(kPercentFieldTypes, fieldTypeID))
    quantity = Quantity::Percent;
  if (quantity == Quantity::Other) return std::nullopt;
  // In the quantity's internal unit: kg, kmol or m3 (no material applied), s, K, Pa.
  const double value = quantity == Quantity::Percent ? *number : convertUserToInternalUnits(unit, *number, 0.0, 0.0);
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
      if (!(value > 0)) return "a pressure of 0 Pa or less";
      break;
    case Quantity::Percent:
      if (value < 0 || value > 100) return "a percentage outside 0 to 100";
      break;
    case Quantity::Other:
      break;
  }
  return std::nullopt;
}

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

bool fieldTakesDefault(long fieldTypeID) { return listed(kDefaultingFieldTypes, fieldTypeID); }

}  // namespace bw
