#include "database/UnitDomains.h"

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "database/CheckRows.h"
#include "database/FieldDataLimits.h"
#include "database/FieldDataRows.h"
#include "database/HeldByRows.h"
#include "database/HeldPerDatabase.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

// The units a value relative to what it acts on is given in, which the conversion leaves as
// they are (a share of a maximum, volumes of the vessel or bed), and the percentage.
constexpr std::string_view kRelativeUnits[] = {"Vessel-Volume", "Bed Volume", "% max"};

std::string basisOf(const std::string& unit) {
  switch (getUnitBasis(unit)) {
    case kUnitBasisMass: return "Mass";
    case kUnitBasisVolume: return "Volume";
    case kUnitBasisNone: return "Mole";
    default: return {};
  }
}

// What a known unit measures, as a message names it.
std::string measuresOf(const UnitDomains& domains, const std::string& kind, const std::string& basis) {
  if (kind == "Amount") return basis == "Mass" ? "a mass" : basis == "Volume" ? "a volume" : "an amount in moles";
  if (kind == "Flow") return basis == "Mass" ? "a mass flow" : basis == "Volume" ? "a volume flow" : "a molar flow";
  if (kind == "RelativeVolume") return "a volume relative to the vessel or bed";
  return domains.noun(kind);
}

// A state variable's value: a speed, a pressure or a share of its maximum, by the unit of its
// variable.
constexpr long kStateVariableFieldType = 100416;

HeldPerDatabase<std::shared_ptr<const UnitDomains>>& held() {
  static HeldPerDatabase<std::shared_ptr<const UnitDomains>> domains;
  return domains;
}

const std::vector<std::string>& domainSelects() {
  static const std::vector<std::string> selects{"SELECT Vocabulary, Quantity, UnitKind, Basis FROM QuantityUnit",
                                                "SELECT Domain, Scope, Quantity FROM PropertyUnit",
                                                "SELECT Quantity, Noun FROM ValueQuantity"};
  return selects;
}

// The field rows of a step that give a value with a unit, by operation: read in one pass and
// kept while the file holds what it held, since every operation of every batch asks.
struct UnitRow {
  long fieldID;
  long groupID;
  long fieldTypeID;
  dao::Value stored;
  std::string unit;
};
using UnitRowsByOperation = std::map<long, std::vector<UnitRow>>;

HeldPerDatabase<UnitRowsByOperation>& heldUnitRows() {
  static HeldPerDatabase<UnitRowsByOperation> rows;
  return rows;
}

}  // namespace

bool isRelativeUnit(const std::string& unit) {
  if (equalsIgnoreCase(unit, "percent")) return true;
  for (std::string_view relative : kRelativeUnits)
    if (equalsIgnoreCase(unit, relative)) return true;
  return false;
}

bool isKnownUnit(const std::string& unit) { return isRelativeUnit(unit) || findUnitIndex(unit) >= 0; }

UnitDomains::UnitDomains(dao::Database& step) : UnitDomains(selectCells(step, domainSelects())) {}

UnitDomains::UnitDomains(const std::vector<SelectedCells>& read) {
  forEachSelectedRow(read[0], [&](const SelectedRow& row) {
    const Vocabulary vocabulary = row[0].asText() == "UOMType" ? Vocabulary::UOMType : Vocabulary::Quantity;
    kinds_[{vocabulary, toUpperAscii(row[1].asText())}].push_back({row[2].asText(), row[3].asText()});
  });
  forEachSelectedRow(read[1], [&](const SelectedRow& row) {
    propertyUnits_[{row[0].asText(), toUpperAscii(row[1].asText())}] = row[2].asText();
  });
  forEachSelectedRow(read[2], [&](const SelectedRow& row) { nouns_[row[0].asText()] = row[1].asText(); });
}

std::string UnitDomains::noun(const std::string& quantity) const {
  if (quantity == "Money") return "a cost";
  const auto found = nouns_.find(quantity);
  return found == nouns_.end() ? quantity : found->second;
}

const UnitDomains* UnitDomains::of(dao::Database* step) {
  if (!step || !step->IsOpen()) return nullptr;
  const std::shared_ptr<const UnitDomains>* domains = held().of(*step, [](dao::Database& database) {
    std::unique_ptr<std::shared_ptr<const UnitDomains>> domains;
    if (database.findTable("QuantityUnit") && database.findTable("PropertyUnit") &&
        database.findTable("ValueQuantity")) {
      try {
        domains = std::make_unique<std::shared_ptr<const UnitDomains>>(
            processHeld<UnitDomains>().of(database, domainSelects(), [](const std::vector<SelectedCells>& read) {
              return std::make_shared<const UnitDomains>(read);
            }));
      } catch (const dao::DaoException&) {
        // No map that can be read: the run's check of its data says so.
      }
    }
    return domains;
  });
  return domains ? domains->get() : nullptr;
}

void UnitDomains::releaseAll() {
  held().clear();
  heldUnitRows().clear();
}

std::optional<UnitRefusal> UnitDomains::refusal(const std::string& unit, Vocabulary vocabulary,
                                                const std::string& quantity) const {
  if (!isKnownUnit(unit)) return UnitRefusal{};
  // "% max" is a share of a maximum the conversion leaves as given: a percentage.
  const std::string kind = equalsIgnoreCase(unit, "% max") ? std::string("Percent") : unitQuantityName(unit);
  const std::string basis = kind == "Amount" || kind == "Flow" ? basisOf(unit) : std::string();
  const auto rows = kinds_.find({vocabulary, toUpperAscii(quantity)});
  if (rows == kinds_.end()) {
    if (equalsIgnoreCase(kind, quantity)) return std::nullopt;
  } else {
    for (const Kind& admitted : rows->second)
      if (admitted.kind == "Any" || (admitted.kind == kind && (admitted.basis.empty() || admitted.basis == basis)))
        return std::nullopt;
  }
  return UnitRefusal{true, measuresOf(*this, kind, basis)};
}

std::string UnitDomains::propertyUnitQuantity(const std::string& domain, const std::string& scope) const {
  const auto found = propertyUnits_.find({domain, toUpperAscii(scope)});
  return found == propertyUnits_.end() ? std::string() : found->second;
}

std::string acceptedUnitsText(const std::function<bool(const std::string&)>& accepts) {
  // More than this many make no line a user reads: the list of every unit tells them.
  constexpr std::size_t kMostListed = 40;
  constexpr char kEveryUnit[] = "docs/units.md lists the units the engine knows";
  std::vector<std::string> accepted;
  const auto table = getUnitTable();
  for (std::size_t row = 0; row < table.size(); ++row) {
    const std::string text(table[row].text);
    // A text the table holds twice is found at its first row only.
    if (findUnitIndex(text) == static_cast<int>(row) && accepts(text)) accepted.push_back(text);
  }
  // A relative unit the table holds too ("bed volume") is listed once, as the table spells it.
  for (std::string_view relative : kRelativeUnits)
    if (findUnitIndex(std::string(relative)) < 0 && accepts(std::string(relative))) accepted.emplace_back(relative);
  if (accepted.empty()) return std::string("; ") + kEveryUnit;
  if (accepted.size() > kMostListed)
    return "; " + std::to_string(accepted.size()) + " units are accepted: " + kEveryUnit;
  std::string list;
  for (const std::string& text : accepted) list += (list.empty() ? "" : ", ") + text;
  return "; accepted: " + list;
}

std::string UnitDomains::acceptedUnits(Vocabulary vocabulary, const std::string& quantity) const {
  return acceptedUnitsText([&](const std::string& unit) { return !refusal(unit, vocabulary, quantity); });
}

namespace {

// fieldUnitRefusal's reason, without the units the field accepts.
std::optional<std::string> fieldUnitReason(const std::string& unit, long fieldTypeID, const ValueQuantity* quantity,
                                           const UnitDomains* units) {
  const std::string holds = quantity ? ", where the field holds " + quantity->noun : std::string();
  if (!isKnownUnit(unit)) return "whose unit \"" + unit + "\" is no unit the engine knows" + holds;
  if (!quantity || !units || fieldTypeID == kStateVariableFieldType) return std::nullopt;
  const std::string& name = quantity->name;
  if (name == "Amount" && isRelativeUnit(unit)) return std::nullopt;
  const std::optional<UnitRefusal> refused = units->refusal(unit, UnitDomains::Vocabulary::Quantity, name);
  if (!refused) return std::nullopt;
  return "whose unit \"" + unit + "\" measures " + refused->measures + holds;
}

}  // namespace

std::optional<std::string> fieldUnitRefusal(const std::string& unit, long fieldTypeID, long operationTypeID,
                                            const FieldQuantities* quantities, const UnitDomains* units) {
  const ValueQuantity* quantity = quantities ? quantities->quantityOf(fieldTypeID, operationTypeID) : nullptr;
  std::optional<std::string> reason = fieldUnitReason(unit, fieldTypeID, quantity, units);
  if (!reason) return reason;
  // The units the field takes, where the map tells them; else where the engine's units are.
  if (quantity && units && fieldTypeID != kStateVariableFieldType)
    return *reason + acceptedUnitsText([&](const std::string& candidate) {
      return !fieldUnitReason(candidate, fieldTypeID, quantity, units);
    });
  return *reason + acceptedUnitsText([](const std::string&) { return false; });
}

bool refuseFieldUnitsOfOperation(dao::Database* step, long operationID, long operationTypeID) {
  if (!step || !step->IsOpen() || !FieldValueChecks::active()) return true;
  bool read = true;
  const UnitRowsByOperation* byOperation = heldUnitRows().of(*step, [&](dao::Database& database) {
    auto rows = std::make_unique<UnitRowsByOperation>();
    try {
      forEachCheckRow(database,
                      "SELECT g.OperationID, f.FieldID, f.GroupID, f.FieldTypeID, f.DoubleValue, f.UOM FROM "
                      "TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID WHERE "
                      "f.DoubleValue IS NOT NULL ORDER BY f.FieldID",
                      {}, [&](const dao::Statement& row) {
                        dao::Value stored = row.column(4);
                        if (storedValueNotGiven(stored)) return;  // a unit of no value gives nothing
                        (*rows)[static_cast<long>(row.column(0).asInteger())].push_back(
                            {static_cast<long>(row.column(1).asInteger()), static_cast<long>(row.column(2).asInteger()),
                             static_cast<long>(row.column(3).asInteger()), std::move(stored),
                             row.column(5).isNull() ? std::string() : row.column(5).asText()});
                      });
    } catch (const dao::DaoException&) {
      read = false;
      rows.reset();
    }
    return rows;
  });
  if (!read) heldUnitRows().clear();  // the next operation tries again and says so too
  if (!byOperation) return false;
  const auto found = byOperation->find(operationID);
  if (found == byOperation->end()) return true;
  const FieldQuantities* quantities = FieldQuantities::of(step);
  const UnitDomains* units = UnitDomains::of(step);
  for (const UnitRow& row : found->second) {
    // A value without a unit is read in the internal one: told whether it is read now or later.
    if (row.unit.empty()) {
      if (std::optional<std::string> taken =
              unitTakenForUnitless(row.stored, row.unit, row.fieldTypeID, operationTypeID, quantities);
          taken && !impossibleFieldValue(row.stored, row.unit, row.fieldTypeID, operationTypeID, quantities))
        FieldValueChecks::addUnitless(
            {row.fieldID, row.groupID, row.fieldTypeID, shownFieldValue(row.stored, row.unit), *taken});
      continue;
    }
    if (std::optional<std::string> refusal =
            fieldUnitRefusal(row.unit, row.fieldTypeID, operationTypeID, quantities, units))
      FieldValueChecks::add({row.fieldID, row.groupID, row.fieldTypeID, shownFieldValue(row.stored, row.unit),
                             *refusal});
  }
  return true;
}

}  // namespace bw
