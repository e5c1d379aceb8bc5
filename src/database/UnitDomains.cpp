#include "database/UnitDomains.h"

#include <memory>
#include <string_view>

#include "database/CheckRows.h"
#include "database/FieldDataLimits.h"
#include "database/FieldDataRows.h"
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
std::string measuresOf(const std::string& kind, const std::string& basis) {
  if (kind == "Amount") return basis == "Mass" ? "a mass" : basis == "Volume" ? "a volume" : "an amount in moles";
  if (kind == "Flow") return basis == "Mass" ? "a mass flow" : basis == "Volume" ? "a volume flow" : "a molar flow";
  if (kind == "RelativeVolume") return "a volume relative to the vessel or bed";
  return quantityNoun(kind);
}

// A state variable's value: a speed, a pressure or a share of its maximum, by the unit of its
// variable.
constexpr long kStateVariableFieldType = 100416;

HeldPerDatabase<UnitDomains>& held() {
  static HeldPerDatabase<UnitDomains> domains;
  return domains;
}

}  // namespace

bool isRelativeUnit(const std::string& unit) {
  if (equalsIgnoreCase(unit, "percent")) return true;
  for (std::string_view relative : kRelativeUnits)
    if (equalsIgnoreCase(unit, relative)) return true;
  return false;
}

bool isKnownUnit(const std::string& unit) { return isRelativeUnit(unit) || findUnitIndex(unit) >= 0; }

UnitDomains::UnitDomains(dao::Database& step) {
  for (const SqlRow& row : selectRows(step, "SELECT Vocabulary, Quantity, UnitKind, Basis FROM QuantityUnit")) {
    const Vocabulary vocabulary = row[0].asText() == "UOMType" ? Vocabulary::UOMType : Vocabulary::Quantity;
    kinds_[{vocabulary, toUpperAscii(row[1].asText())}].push_back({row[2].asText(), row[3].asText()});
  }
  for (const SqlRow& row : selectRows(step, "SELECT Domain, Scope, Quantity FROM PropertyUnit"))
    propertyUnits_[{row[0].asText(), toUpperAscii(row[1].asText())}] = row[2].asText();
}

const UnitDomains* UnitDomains::of(dao::Database* step) {
  if (!step || !step->IsOpen()) return nullptr;
  return held().of(*step, [](dao::Database& database) {
    std::unique_ptr<UnitDomains> domains;
    if (database.findTable("QuantityUnit") && database.findTable("PropertyUnit")) {
      try {
        domains = std::make_unique<UnitDomains>(database);
      } catch (const dao::DaoException&) {
        // No map that can be read: the run's check of its data says so.
      }
    }
    return domains;
  });
}

void UnitDomains::releaseAll() { held().clear(); }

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
  return UnitRefusal{true, measuresOf(kind, basis)};
}

std::string UnitDomains::propertyUnitQuantity(const std::string& domain, const std::string& scope) const {
  const auto found = propertyUnits_.find({domain, toUpperAscii(scope)});
  return found == propertyUnits_.end() ? std::string() : found->second;
}

std::optional<std::string> fieldUnitRefusal(const std::string& unit, long fieldTypeID, long operationTypeID,
                                            const FieldQuantities* quantities, const UnitDomains* units) {
  const std::optional<FieldQuantity> quantity =
      quantities ? quantities->quantityOf(fieldTypeID, operationTypeID) : std::nullopt;
  const std::string holds = quantity ? ", where the field holds " + quantityNoun(quantityName(*quantity)) : std::string();
  if (!isKnownUnit(unit)) return "whose unit \"" + unit + "\" is no unit the engine knows" + holds;
  if (!quantity || !units || fieldTypeID == kStateVariableFieldType) return std::nullopt;
  const std::string name = quantityName(*quantity);
  if (name == "Amount" && isRelativeUnit(unit)) return std::nullopt;
  const std::optional<UnitRefusal> refused = units->refusal(unit, UnitDomains::Vocabulary::Quantity, name);
  if (!refused) return std::nullopt;
  return "whose unit \"" + unit + "\" measures " + refused->measures + holds;
}

bool refuseFieldUnitsOfOperation(dao::Database* step, long operationID, long operationTypeID) {
  if (!step || !step->IsOpen() || !FieldValueChecks::active()) return true;
  const FieldQuantities* quantities = FieldQuantities::of(step);
  const UnitDomains* units = UnitDomains::of(step);
  try {
    forEachCheckRow(*step,
                    "SELECT f.FieldID, f.GroupID, f.FieldTypeID, f.DoubleValue, f.UOM FROM TblFieldData AS f "
                    "JOIN TblGroupData AS g ON g.GroupID = f.GroupID WHERE g.OperationID = ?1 AND "
                    "typeof(f.UOM) = 'text' AND f.UOM <> '' ORDER BY f.FieldID",
                    {dao::Value(operationID)}, [&](const dao::Statement& row) {
                      const dao::Value stored = row.column(3);
                      if (storedValueNotGiven(stored)) return;  // a unit of no value gives nothing
                      const std::string unit = row.column(4).asText();
                      const long fieldTypeID = static_cast<long>(row.column(2).asInteger());
                      if (std::optional<std::string> refusal =
                              fieldUnitRefusal(unit, fieldTypeID, operationTypeID, quantities, units))
                        FieldValueChecks::add({static_cast<long>(row.column(0).asInteger()),
                                               static_cast<long>(row.column(1).asInteger()), fieldTypeID,
                                               shownFieldValue(stored, unit), *refusal, false, true});
                    });
  } catch (const dao::DaoException&) {
    return false;
  }
  return true;
}

}  // namespace bw
