/*
 * Tests whether the units stored in one database's tables measure the right quantity, and appends
 * a fault for each row holding a refused unit. The check walks the class map and sends a column
 * down one of two paths: either a scope column in the row names the quantity, or the quantity
 * follows from the value that the unit belongs to. Both paths resolve the stored names, read the
 * distinct units, ask UnitDomains for a refusal and only then query the rows to be named.
 */
#include "database/UnitColumnCheck.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "database/CheckRows.h"
#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/SqlRows.h"
#include "database/UnitDomains.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

// A null becomes an empty text, so a row with a null scope is judged with an empty quantity or
// property key.
std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// How a fault names what a property's unit rows give the units of.
std::string unitRowsNoun(const UnitDomains& units, const std::string& quantity) {
  if (quantity == "MaterialHeatCapacity") return "a heat capacity";
  if (quantity == "MaterialEnergy") return "an energy per mole or per mass";
  if (quantity == "MaterialDensity") return "a density";
  return units.noun(quantity);
}

// Holds references only, so it must not outlive the arguments it was built from; checkUnitColumns
// builds and uses it within one statement.
class UnitColumns {
 public:
  UnitColumns(const ColumnClassMap& classes, const UnitDomains& units, dao::Database& database, const std::string& name,
              std::vector<ReferenceFault>& faults, const std::function<bool(const std::string&)>& holdsRows)
      : classes_(classes), units_(units), database_(database), name_(name), faults_(faults), holdsRows_(holdsRows) {}

  void check() {
    // The columns the map classes as units, by table and column upper-cased.
    std::set<std::pair<std::string, std::string>> unitColumns;
    // Gathered in a pass of its own because a value's entry may come before the entry of its unit
    // column.
    for (const ColumnClassEntry& entry : classes_.columns())
      if (entry.database == name_ && entry.kind == ColumnClassEntry::Class::Type && entry.domain == "Unit")
        unitColumns.insert({entry.table, toUpperAscii(entry.column)});
    // A unit column that gives the unit of several values (a unit's highest and lowest design
    // temperatures) is judged once, with the first of them: they are of one quantity.
    std::set<std::pair<std::string, std::string>> judged;
    std::map<std::string, bool> holds;  // by table, asked once
    for (const ColumnClassEntry& entry : classes_.columns()) {
      if (entry.database != name_) continue;
      const auto known = holds.find(entry.table);
      // The answer for a table is stored on first use, and columns of a table for which holdsRows_
      // says no are skipped.
      if (!(known != holds.end() ? known->second : holds.emplace(entry.table, holdsRows_(entry.table)).first->second))
        continue;
      // A unit column without a scope column is not judged here, but only through a value entry
      // that names it.
      if (entry.kind == ColumnClassEntry::Class::Type && entry.domain == "Unit" && !entry.scopeColumn.empty()) {
        checkTypedUnits(entry);
      } else if (entry.kind == ColumnClassEntry::Class::Value && !entry.unitColumn.empty()) {
        std::pair<std::string, std::string> unit{entry.table, toUpperAscii(entry.unitColumn)};
        // The membership test comes first, so only classed unit columns are marked as judged. With
        // upper-cased names, two values of one table naming TempUnit and TEMPUNIT give the same
        // key; the second insert reports false and that value is passed over.
        if (unitColumns.count(unit) && judged.insert(std::move(unit)).second) checkValueUnits(entry);
      }
    }
  }

 private:
  // The distinct units the column holds (none empty), each with the row's scope column.
  template <class Each>
  void forEachUnit(const std::string& table, const std::string& unit, const std::string& scope, Each&& each) {
    const std::string u = dao::quoteIdentifier(unit);
    // DISTINCT works on the pair: a unit stored under two scopes comes back twice and is judged
    // against each. Without a scope column a literal NULL is selected, so column 1 can still be
    // read.
    forEachCheckRow(database_,
                    "SELECT DISTINCT " + u + ", " + (scope.empty() ? "NULL" : dao::quoteIdentifier(scope)) + " FROM " +
                        dao::quoteIdentifier(table) + " WHERE " + u + " IS NOT NULL AND " + u + " <> ''",
                    {}, [&](const dao::Statement& row) { each(row.column(0), row.column(1)); });
  }

  // A unit set's or the units library's units: each of the quantity its scope column names.
  void checkTypedUnits(const ColumnClassEntry& entry) {
    const std::string table = storedTableName(database_, entry.table);
    const std::string unit = table.empty() ? std::string() : storedColumnName(database_, table, entry.column);
    const std::string scope = unit.empty() ? std::string() : storedColumnName(database_, table, entry.scopeColumn);
    // An empty name from one lookup skips the lookups after it, so this one test covers the table,
    // the unit and the scope.
    if (scope.empty()) return;
    forEachUnit(table, unit, scope, [&](const dao::Value& stored, const dao::Value& type) {
      const std::string quantity = textOf(type);
      const std::optional<UnitRefusal> refused =
          units_.refusal(textOf(stored), UnitDomains::Vocabulary::UOMType, quantity);
      if (!refused) return;
      const std::string what = "the " + entry.scopeColumn + " \"" + quantity + "\"";
      // The scope goes on as the stored value, not as text, so that a null still finds its rows.
      name(table, unit, stored, {{scope, type}},
           (refused->known ? "which measures " + refused->measures + ", not " + what
                           : "which is no unit the engine knows, for " + what) +
               units_.acceptedUnits(UnitDomains::Vocabulary::UOMType, quantity),
           "");
    });
  }

  // A value's units: each of the value's quantity, a property's by the row's property.
  void checkValueUnits(const ColumnClassEntry& entry) {
    const std::string table = storedTableName(database_, entry.table);
    const std::string unit = table.empty() ? std::string() : storedColumnName(database_, table, entry.unitColumn);
    const std::string value = unit.empty() ? std::string() : storedColumnName(database_, table, entry.column);
    if (value.empty()) return;
    const bool property = !entry.scopeColumn.empty();
    const std::string scope = property ? storedColumnName(database_, table, entry.scopeColumn) : std::string();
    // An empty scope ends the check only for a property, whose quantity depends on it; other
    // values go on without one.
    if (property && scope.empty()) return;
    forEachUnit(table, unit, scope, [&](const dao::Value& stored, const dao::Value& of) {
      std::string quantity = entry.domain;
      std::string meaning;
      std::string what;
      if (property) {
        const std::string key = textOf(of);
        std::string valueQuantity;
        // The call also fills the meaning and the value's quantity through the pointers. Its
        // result may be null, in which case the noun comes from UnitDomains below.
        const ValueQuantity* held = classes_.propertyQuantity(entry.domain, key, &meaning, &valueQuantity);
        quantity = units_.propertyUnitQuantity(entry.domain, key);
        // The quantity of the property's unit rows takes precedence over that of the value itself,
        // which serves only when the rows give none.
        if (!quantity.empty()) {
          what = ", where the property's rows are in units of " + unitRowsNoun(units_, quantity);
        } else {
          quantity = valueQuantity;
          what = ", where " + entry.column + " holds " + (held ? held->noun : units_.noun(quantity));
        }
        if (meaning.empty()) meaning = "property \"" + key + "\"";
      } else {
        const ValueQuantity* held = classes_.quantity(quantity);
        what = ", where " + entry.column + " holds " + (held ? held->noun : units_.noun(quantity));
      }
      // Without a quantity there is nothing to judge the unit against, so it is passed over and
      // not reported.
      if (quantity.empty()) return;
      const std::optional<UnitRefusal> refused =
          units_.refusal(textOf(stored), UnitDomains::Vocabulary::Quantity, quantity);
      if (!refused) return;
      name(table, unit, stored, property ? std::vector<std::pair<std::string, dao::Value>>{{scope, of}}
                                         : std::vector<std::pair<std::string, dao::Value>>{},
           (refused->known ? "which measures " + refused->measures + what : "which is no unit the engine knows" + what) +
               units_.acceptedUnits(UnitDomains::Vocabulary::Quantity, quantity),
           meaning.empty() ? std::string() : " (" + meaning + ")");
    });
  }

  // Names every row holding the unit (with the scope's value).
  void name(const std::string& table, const std::string& unit, const dao::Value& stored,
            const std::vector<std::pair<std::string, dao::Value>>& also, const std::string& reason,
            const std::string& note) {
    // IS is used because an equals sign never matches a null, and the scope's value may be null.
    std::string condition = dao::quoteIdentifier(unit) + " IS ?1";
    std::vector<dao::Value> values{stored};
    for (const auto& [column, value] : also) {
      values.push_back(value);
      // The size is taken after the push, so the number fits the value's place: the first extra
      // column gets ?2, after the unit's ?1.
      condition += " AND " + dao::quoteIdentifier(column) + " IS ?" + std::to_string(values.size());
    }
    for (const CheckRow& row : checkRows(database_, table, condition, values)) {
      faults_.push_back({name_, shownTableName(table) + "." + unit + " of " + row.label + inDatabaseText(name_) + note,
                         "\"" + textOf(stored) + "\"", reason, true, {}, {}, {}, {}});
      // These fields are set on the fault just appended, so nothing may be pushed in between.
      faults_.back().table = table;
      faults_.back().rowID = row.id;
      if (name_ == "materials") faults_.back().material = row.material;
    }
  }

  const ColumnClassMap& classes_;
  const UnitDomains& units_;
  dao::Database& database_;
  const std::string& name_;
  std::vector<ReferenceFault>& faults_;
  const std::function<bool(const std::string&)>& holdsRows_;
};

}  // namespace

// Faults are added to the end of the caller's list, and those already in it are kept.
void checkUnitColumns(const ColumnClassMap& classes, const UnitDomains& units, dao::Database& database,
                      const std::string& name, std::vector<ReferenceFault>& faults,
                      const std::function<bool(const std::string&)>& holdsRows) {
  UnitColumns(classes, units, database, name, faults, holdsRows).check();
}

}  // namespace bw
