#include "database/FieldDataLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "database/FieldRowColumns.h"
#include "database/HeldByRows.h"
#include "database/HeldPerDatabase.h"
#include "database/QuantityTable.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitQuantities.h"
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

// The names the step database's map (ValueQuantity) gives the engine's quantities: the bounds
// of each are the map's.
struct QuantityName {
  Quantity quantity;
  const char* name;
};

constexpr QuantityName kQuantityNames[] = {
    {Quantity::Amount, "Amount"},
    {Quantity::Time, "Time"},
    {Quantity::TimeOffset, "TimeOffset"},
    {Quantity::Flow, "Flow"},
    {Quantity::Temperature, "Temperature"},
    {Quantity::Pressure, "Pressure"},
    {Quantity::StatePressure, "StatePressure"},
    {Quantity::Percent, "Percent"},
    {Quantity::Energy, "Energy"},
    {Quantity::EnergyPerMass, "EnergyPerMass"},
    {Quantity::EnergyPerMole, "EnergyPerMole"},
    {Quantity::Power, "Power"},
    {Quantity::HeatCapacityPerMass, "HeatCapacityPerMass"},
    {Quantity::HeatCapacityPerMole, "HeatCapacityPerMole"},
    {Quantity::HeatTransferCoefficient, "HeatTransferCoefficient"},
    {Quantity::ThermalConductivity, "ThermalConductivity"},
    {Quantity::Viscosity, "Viscosity"},
    {Quantity::Density, "Density"},
    {Quantity::MolarDensity, "MolarDensity"},
    {Quantity::MolarVolume, "MolarVolume"},
    {Quantity::Length, "Length"},
    {Quantity::Area, "Area"},
    {Quantity::RotationalSpeed, "RotationalSpeed"},
    {Quantity::Angle, "Angle"},
    {Quantity::Velocity, "Velocity"},
    {Quantity::VolumeFlux, "VolumeFlux"},
    {Quantity::MassFlux, "MassFlux"},
    {Quantity::BedVolumeRate, "BedVolumeRate"},
    {Quantity::RelativeVolume, "RelativeVolume"},
    {Quantity::CakeResistance, "CakeResistance"},
    {Quantity::MediumResistance, "MediumResistance"},
    {Quantity::Frequency, "Frequency"},
    {Quantity::TemperatureRate, "TemperatureRate"},
    {Quantity::MolecularWeight, "MolecularWeight"},
    {Quantity::Force, "Force"},
    {Quantity::ForcePerLength, "ForcePerLength"},
    {Quantity::MassRatio, "MassRatio"},
    {Quantity::Acceleration, "Acceleration"},
    {Quantity::Count, "Count"},
    {Quantity::Ratio, "Ratio"},
    {Quantity::Share, "Share"},
    {Quantity::Fraction, "Fraction"},
    {Quantity::Exponent, "Exponent"},
    {Quantity::TemperatureDifference, "TemperatureDifference"},
    {Quantity::Number, "Number"},
};

// Relative units that the units table does not hold.
constexpr std::string_view kRelativeVolumeUnits[] = {"Vessel-Volume", "Bed Volume"};

// The modify-state operation's variable values: a pressure of 0 clears the unit's setting.
constexpr long kStateVariableFieldType = 100416;

constexpr long kAnyOperation = 0;
constexpr long kPackColumn = 88;
constexpr long kTabletPress = 69;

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
  long operationTypes[2];  // kAnyOperation: every operation
};

// The first rule of the field type whose operation types hold the operation applies.
constexpr FieldRule kFieldRules[] = {
    // resin and buffer packed: not given packs the defaults
    {100004, Admits::AboveZero, {kPackColumn}},
    {100007, Admits::Quantity, {}},                        // a cake's compressibility exponent
    {100008, Admits::AboveZero, {}},                       // specific cake resistance
    {100018, Admits::AtLeastZero, {}},                     // flow of a charge or transfer: 0 is not given
    {100025, Admits::Quantity, {}},                        // heat of reaction per mass of the key component
    {100040, Admits::AboveZero, {}},                       // spray rate of a coating stage
    {100045, Admits::AtLeastZero, {}},                     // washes, purges, operators
    {100062, Admits::AtLeastZero, {}},                     // reflux ratio
    {100080, Admits::AboveZero, {}},                       // gas flow
    {100082, Admits::AtLeastZero, {}},                     // yield mass fractions: shares of the reacting mass
    {100150, Admits::AtLeastOne, {}},                      // homogenizer passes
    {100155, Admits::AboveZero, {}},                       // permeate flux
    {100156, Admits::AtLeastOne, {}},                      // concentration factor
    {100170, Admits::AboveZero, {}},                       // filter medium resistance
    {100183, Admits::AboveZero, {}},                       // column loading rate
    {100190, Admits::AboveZero, {}},                       // reference area of a heat loss or input: a divisor
    {100213, Admits::AtLeastOne, {}},                      // stages
    {100232, Admits::AtLeastZero, {}},                     // area for drying: 0 is not given, its default
    {100233, Admits::AtLeastZero, {}},                     // constant drying mass flux: 0 is its default
    {100235, Admits::AtLeastZero, {}},                     // a component's share of a layer, cut or amount
    {100238, Admits::AtLeastZero, {}},                     // size-class bounds
    {100239, Admits::AtLeastZero, {}},
    {100240, Admits::AtLeastZero, {}},                     // size-class fractions
    {100242, Admits::AboveZero, {}},                       // tablet or capsule mass
    {100244, Admits::AboveZero, {kTabletPress}},           // press speed
    {100244, Admits::AtLeastZero, {}},                     // mill, vessel and machine speeds
    {100271, Admits::AtLeastZero, {}},                     // bed volumes of a column charge
    {100281, Admits::AtLeastZero, {}},                     // linear velocity of a column charge
    {100318, Admits::AboveZero, {}},                       // impeller speed
    {100337, Admits::PercentAboveZero, {}},                // coating efficiency
    {100341, Admits::AtLeastZero, {}},                     // a vent's additional gas volume: 0 adds none
    {100344, Admits::FractionAboveZero, {kPackColumn}},    // void fraction
    {100349, Admits::AboveZero, {}},                       // inlet air flow
    {100407, Admits::PercentAboveZero, {}},                // retentate as a percentage of the feed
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

// A quantity by the name a map row gives it; Other when the engine names none so.
Quantity quantityNamed(const std::string& name) {
  for (const QuantityName& named : kQuantityNames)
    if (name == named.name) return named.quantity;
  return Quantity::Other;
}

// The quantity of a unit the units table holds, by its row's own text.
Quantity quantityOfUnit(const std::string& unit) {
  if (unit.empty()) return Quantity::Other;
  for (std::string_view relative : kRelativeVolumeUnits)
    if (equalsIgnoreCase(unit, std::string(relative))) return Quantity::RelativeVolume;
  const UnitQuantity* quantity = findQuantityOfUnit(unit);
  return quantity ? quantityNamed(std::string(quantity->name)) : Quantity::Other;
}

// How many decades a value lies from the end of its quantity's range at which it makes an
// operation take longest; none for a quantity that sets no duration. A rate at which material
// moves, a column runs or a machine turns (flow, column rate, flux, velocity, speed,
// frequency) is slowest at its smallest; a time or a resistance to flow at its largest; an
// amount at either end (a charge's mass at its largest, a tablet's at its smallest, which
// makes the most tablets).
// `fast`: the end at which it makes an operation take shortest instead (a rate at its
// largest, a time or a resistance at its smallest).
std::optional<double> decadesFromSlowEnd(Quantity quantity, double value, const ValueQuantity& bounds,
                                         bool fast = false) {
  if (!(value > 0)) return std::nullopt;
  const std::optional<double> fromLargest =
      bounds.high && *bounds.high > 0 ? std::optional<double>(std::log10(*bounds.high / value)) : std::nullopt;
  const std::optional<double> fromSmallest =
      bounds.smallest > 0 ? std::optional<double>(std::log10(value / bounds.smallest)) : std::nullopt;
  switch (quantity) {
    case Quantity::Flow:
    case Quantity::BedVolumeRate:
    case Quantity::VolumeFlux:
    case Quantity::MassFlux:
    case Quantity::Velocity:
    case Quantity::RotationalSpeed:
    case Quantity::Frequency:
      return fast ? fromLargest : fromSmallest;
    case Quantity::Time:
    case Quantity::CakeResistance:
    case Quantity::MediumResistance:
      return fast ? fromSmallest : fromLargest;
    case Quantity::Amount:
      if (fromSmallest && fromLargest) return std::min(*fromSmallest, *fromLargest);
      return fromLargest ? fromLargest : fromSmallest;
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

// What a value holds, with the bounds the map gives it.
struct HeldQuantity {
  Quantity quantity = Quantity::Other;  // the engine's name for it, where it has one
  const ValueQuantity* bounds = nullptr;
};

// A limit as the messages show it: 1e9, 0.001, 10000.
std::string shownLimit(double limit) {
  const double exponent = std::round(std::log10(limit));
  if (limit == std::pow(10.0, exponent) && (exponent > 4 || exponent < -3))
    return "1e" + std::to_string(static_cast<int>(exponent));
  return formatGeneral(limit);
}

// The internal unit of an amount or a flow follows the unit's basis: kg, kmol or m3.
std::string internalUnit(const HeldQuantity& held, const std::string& unit) {
  if (held.quantity != Quantity::Amount && held.quantity != Quantity::Flow) return held.bounds->unit;
  const char* perTime = held.quantity == Quantity::Flow ? "/s" : "";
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
std::optional<std::string> refusedByQuantity(double value, const ValueQuantity& q, const std::string& shownUnit) {
  const std::string& what = q.noun;
  // A quantity of either sign is bounded in magnitude.
  const bool symmetric = q.low && q.high && *q.low < 0 && *q.low == -*q.high;
  if (q.low && !symmetric && (value < *q.low || (q.above && value == *q.low))) {
    if (*q.low == 0) return what + (q.above ? " of 0 " + shownUnit + " or less" : " below 0");
    return what + " below " + withUnit(*q.low, shownUnit);
  }
  if (q.high && (symmetric ? std::fabs(value) : value) > *q.high)
    return what + (symmetric ? " of magnitude above " : " above ") + withUnit(*q.high, shownUnit);
  if (value != 0 && std::fabs(value) < q.smallest)
    return what + " nearer 0 than " + withUnit(q.smallest, shownUnit) + ", too small to compute with";
  if (q.whole && value != std::floor(value)) return what + " that is not a whole number";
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

HeldPerDatabase<std::shared_ptr<const FieldQuantities>>& heldQuantities() {
  static HeldPerDatabase<std::shared_ptr<const FieldQuantities>> held;
  return held;
}

const std::vector<std::string>& quantitySelects() {
  static const std::vector<std::string> selects{kValueQuantitySelect,
                                                "SELECT FieldTypeID, OperationTypeID, Quantity FROM FieldTypeQuantity"};
  return selects;
}

UnquantifiedFieldObserver& unquantifiedObserver() {
  static UnquantifiedFieldObserver observer = nullptr;
  return observer;
}

}  // namespace

FieldQuantities::FieldQuantities(dao::Database& step) : FieldQuantities(selectCells(step, quantitySelects())) {}

FieldQuantities::FieldQuantities(const std::vector<SelectedCells>& read) : table_(valueQuantitiesOf(read[0])) {
  for (const QuantityName& named : kQuantityNames) {
    const auto found = table_.find(named.name);
    if (found == table_.end()) {
      missing_.push_back(named.name);
      continue;
    }
    const auto at = static_cast<std::size_t>(named.quantity);
    if (byQuantity_.size() <= at) byQuantity_.resize(at + 1, nullptr);
    byQuantity_[at] = &found->second;
  }
  forEachSelectedRow(read[1], [&](const SelectedRow& row) {
    const long fieldTypeID = static_cast<long>(row[0].asInteger());
    const long operationTypeID = row[1].isNull() ? 0 : static_cast<long>(row[1].asInteger());
    const std::string name = row[2].asText();
    if (const auto found = table_.find(name); found != table_.end())
      rows_[{fieldTypeID, operationTypeID}] = &found->second;
    else
      unknown_.push_back(std::to_string(fieldTypeID) + " in " + std::to_string(operationTypeID) + ": " + name);
  });
}

const FieldQuantities* FieldQuantities::of(dao::Database* step) {
  if (!step || !step->IsOpen()) return nullptr;
  const std::shared_ptr<const FieldQuantities>* held = heldQuantities().of(*step, [](dao::Database& database) {
    std::unique_ptr<std::shared_ptr<const FieldQuantities>> quantities;
    if (database.findTable("FieldTypeQuantity") && database.findTable("ValueQuantity")) {
      try {
        std::shared_ptr<const FieldQuantities> made =
            processHeld<FieldQuantities>().of(database, quantitySelects(), [](const std::vector<SelectedCells>& read) {
              return std::make_shared<const FieldQuantities>(read);
            });
        // A quantity of the engine's units the map does not bound leaves their values unbounded.
        if (made->missingQuantities().empty())
          quantities = std::make_unique<std::shared_ptr<const FieldQuantities>>(std::move(made));
      } catch (const dao::DaoException&) {
        // No map that can be read: the run's check of its references says so.
      }
    }
    return quantities;
  });
  return held ? held->get() : nullptr;
}

void FieldQuantities::releaseAll() { heldQuantities().clear(); }

const ValueQuantity* FieldQuantities::quantityOf(long fieldTypeID, long operationTypeID) const {
  if (operationTypeID != kAnyOperation) {
    if (const auto own = rows_.find({fieldTypeID, operationTypeID}); own != rows_.end()) return own->second;
  }
  if (const auto every = rows_.find({fieldTypeID, kAnyOperation}); every != rows_.end()) return every->second;
  return nullptr;
}

const ValueQuantity* FieldQuantities::quantity(const std::string& name) const {
  const auto found = table_.find(name);
  return found == table_.end() ? nullptr : &found->second;
}

const ValueQuantity* FieldQuantities::boundsOf(FieldQuantity quantity) const {
  const auto at = static_cast<std::size_t>(quantity);
  return at < byQuantity_.size() ? byQuantity_[at] : nullptr;
}

namespace {

// What the value holds: its unit's quantity, narrowed where its field's is a narrower one of
// it; without a unit its field's, as the map gives it. No bounds without the map.
HeldQuantity heldQuantityOf(const std::string& unit, long fieldTypeID, long operationTypeID,
                            const FieldQuantities* map) {
  if (!map) return {};
  const Quantity byUnit = quantityOfUnit(unit);
  const ValueQuantity* field = map->quantityOf(fieldTypeID, operationTypeID);
  const HeldQuantity byField{field ? quantityNamed(field->name) : Quantity::Other, field};
  const auto engine = [&](Quantity quantity) { return HeldQuantity{quantity, map->boundsOf(quantity)}; };
  if (byUnit == Quantity::Pressure && fieldTypeID == kStateVariableFieldType) return engine(Quantity::StatePressure);
  if (unit.empty()) return byField;
  if (byUnit == Quantity::Other) return {};
  if (narrowed(byField.quantity) == byUnit) return byField;
  return engine(byUnit);
}

}  // namespace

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
  if (const HeldQuantity held = heldQuantityOf(unit, fieldTypeID, operationTypeID, quantities); held.bounds) {
    // In the quantity's internal unit (no material applied); a relative unit as given.
    const bool converts = quantityOfUnit(unit) != Quantity::Other && held.quantity != Quantity::RelativeVolume &&
                          held.quantity != Quantity::Percent;
    const double value = converts ? convertUserToInternalUnits(unit, *number, 0.0, 0.0) : *number;
    judgement.refusal = refusedByQuantity(value, *held.bounds, internalUnit(held, unit));
    judgement.rateDecades = decadesFromSlowEnd(held.quantity, value, *held.bounds);
    judgement.fastDecades = decadesFromSlowEnd(held.quantity, value, *held.bounds, true);
  }
  // A field's meaning may bound it tighter than its quantity's smallest: the tighter bound names it.
  const bool tooSmall = judgement.refusal && judgement.refusal->ends_with("too small to compute with");
  if ((!judgement.refusal || tooSmall) && rule)
    if (std::optional<std::string> byMeaning = refusedByMeaning(rule->admits, *number)) judgement.refusal = byMeaning;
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

namespace {

// What the units table holds for a quantity: units of more than one size (a value without a
// unit is then one a user may have meant in any of them), and whether 0 is the same amount in
// every one of them (no unit with an offset, as Celsius has), so that a 0 reads alike whatever
// unit was meant.
struct UnitSizes {
  bool differing = false;
  bool zeroAlike = true;
};

UnitSizes unitSizesOf(Quantity quantity) {
  static const std::vector<UnitSizes> sizes = [] {
    std::vector<UnitSizes> answers;
    for (const UnitQuantity& units : getUnitQuantities()) {
      const auto at = static_cast<std::size_t>(quantityNamed(std::string(units.name)));
      if (answers.size() <= at) answers.resize(at + 1);
      std::optional<std::pair<double, double>> first;
      for (std::string_view text : units.spellings) {
        // Two points tell a factor and an offset apart (C and K share a factor).
        const std::string name(text);
        const std::pair<double, double> size{convertUserToInternalUnits(name, 1.0, 0.0, 0.0),
                                             convertUserToInternalUnits(name, 2.0, 0.0, 0.0)};
        if (!first) first = size;
        else if (*first != size) answers[at].differing = true;
        if (convertUserToInternalUnits(name, 0.0, 1.0, 1.0) != 0.0) answers[at].zeroAlike = false;
      }
    }
    return answers;
  }();
  const auto at = static_cast<std::size_t>(quantity);
  return at < sizes.size() ? sizes[at] : UnitSizes{};
}

}  // namespace

std::optional<std::string> unitTakenForUnitless(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID, const FieldQuantities* quantities) {
  if (!unit.empty() || !quantities || storedValueNotGiven(stored)) return std::nullopt;
  const HeldQuantity held = heldQuantityOf(unit, fieldTypeID, operationTypeID, quantities);
  if (!held.bounds) return std::nullopt;
  const Quantity base = narrowed(held.quantity) != Quantity::Other ? narrowed(held.quantity) : held.quantity;
  const UnitSizes sizes = unitSizesOf(base);
  if (!sizes.differing) return std::nullopt;
  if (stored.type() != dao::Value::Type::Text && stored.asReal() == 0.0 && sizes.zeroAlike) return std::nullopt;
  // An amount or a flow without a unit counts moles.
  if (base == Quantity::Amount) return std::string("kmol");
  if (base == Quantity::Flow) return std::string("kmol/s");
  return held.bounds->unit;
}

std::optional<std::string> refusedInQuantity(double value, const ValueQuantity& quantity) {
  return refusedByQuantity(value, quantity, quantity.unit);
}

std::string unitQuantityName(const std::string& unit) {
  const Quantity quantity = quantityOfUnit(unit);
  if (quantity != Quantity::Other) return quantityName(quantity);
  // The units table's rows no quantity above groups are its currencies.
  return findUnitIndex(unit) >= 0 ? "Money" : std::string();
}

std::string quantityName(FieldQuantity quantity) {
  for (const QuantityName& named : kQuantityNames)
    if (named.quantity == quantity) return named.name;
  return {};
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


}  // namespace bw
