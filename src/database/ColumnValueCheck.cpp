#include "database/ColumnValueCheck.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>
#include <tuple>

#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/LibraryFigureCheck.h"
#include "database/SqlRows.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

using ClassParameters = std::vector<std::pair<std::string, dao::Value>>;

std::string tableShownName(const std::string& name) {
  const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return plain ? name : "[" + name + "]";
}

// " in the materials database" for every file but the step's own.
std::string inDatabase(const std::string& database) {
  return database == "step" ? std::string() : " in the " + database + " database";
}

// A table and its columns as the file spells them; empty where the file lacks one.
struct StoredNames {
  std::string table;
  std::string column;
  std::string scope;
  std::string unit;
};

StoredNames storedNames(dao::Database& database, const ColumnClassEntry& entry) {
  StoredNames names;
  names.table = storedTableName(database, entry.table);
  if (names.table.empty()) return names;
  names.column = storedColumnName(database, names.table, entry.column);
  if (!entry.scopeColumn.empty()) names.scope = storedColumnName(database, names.table, entry.scopeColumn);
  if (!entry.unitColumn.empty()) names.unit = storedColumnName(database, names.table, entry.unitColumn);
  return names;
}

// The rows of the table the condition selects, each named by its key ("the row MaterialID
// 11530, MaterialPropertyID 1", or "row 3" by its rowid).
std::vector<std::string> rowsWhere(dao::Database& database, const std::string& table, const std::string& condition,
                                   const ClassParameters& parameters) {
  const std::vector<std::string> keys = primaryKeyColumns(database, table);
  std::string select;
  for (const std::string& key : keys) select += (select.empty() ? "" : ", ") + dao::quoteIdentifier(key);
  if (keys.empty()) select = "rowid";
  std::vector<std::string> rows;
  for (const SqlRow& row : selectRows(database,
                                      "SELECT " + select + " FROM " + dao::quoteIdentifier(table) + " WHERE " +
                                          condition + " ORDER BY " + select,
                                      parameters)) {
    std::string label = keys.empty() ? "row " : "the row ";
    for (std::size_t i = 0; i < row.size(); ++i)
      label += (i ? ", " : "") + (keys.empty() ? std::string() : keys[i] + " ") +
               (row[i].isNull() ? std::string("NULL") : row[i].asText());
    rows.push_back(std::move(label));
  }
  return rows;
}

class ColumnJudge {
 public:
  ColumnJudge(ReferenceJudge& references, const ColumnClassMap& classes, std::vector<ReferenceFault>& faults)
      : references_(references), classes_(classes), faults_(faults) {}

  void check(dao::Database& database, const ColumnClassEntry& entry) {
    const StoredNames names = storedNames(database, entry);
    if (names.column.empty() || (!entry.scopeColumn.empty() && names.scope.empty()) ||
        (!entry.unitColumn.empty() && names.unit.empty()))
      return;
    if (entry.kind == ColumnClassEntry::Class::Type) {
      checkType(database, entry, names);
    } else if (!entry.scopeColumn.empty()) {
      checkProperties(database, entry, names);
    } else if (const ValueQuantity* quantity = classes_.quantity(entry.domain)) {
      checkValues(database, entry, names, *quantity);
    }
  }

 private:
  // The map of a stored unit to internal units; `known` false for a unit the units table
  // does not hold (the reader that converts it says so), whose value is then only a number.
  struct UnitMap {
    double scale = 1.0;
    double offset = 0.0;
    bool known = true;
  };

  static UnitMap unitMap(const dao::Value& stored) {
    const std::string unit = stored.isNull() ? std::string() : trim(stored.asText());
    if (unit.empty()) return {};
    if (findUnitIndex(unit) < 0) return {1.0, 0.0, false};
    const double zero = convertUserToInternalUnits(unit, 0.0, 1.0, 1.0);
    const double scale = convertUserToInternalUnits(unit, 1.0, 1.0, 1.0) - zero;
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(zero)) return {1.0, 0.0, false};
    return {scale, zero, true};
  }

  std::string where(const ColumnClassEntry& entry, const StoredNames& names, const std::string& row) const {
    return tableShownName(names.table) + "." + names.column + " of " + row + inDatabase(entry.database);
  }

  void add(const ColumnClassEntry& entry, const StoredNames& names, dao::Database& database, const std::string& condition,
           const ClassParameters& parameters, const std::string& shown, const std::string& reason,
           const std::string& note = std::string()) {
    for (const std::string& row : rowsWhere(database, names.table, condition, parameters))
      faults_.push_back({where(entry, names, row) + note, shown, reason, true});
  }

  void checkType(dao::Database& database, const ColumnClassEntry& entry, const StoredNames& names) {
    const std::string column = dao::quoteIdentifier(names.column);
    const std::string table = dao::quoteIdentifier(names.table);
    const bool scoped = !names.scope.empty() && classes_.scoped(entry.domain);
    if (!scoped) {
      for (const SqlRow& row :
           selectRows(database, "SELECT DISTINCT " + column + " FROM " + table + " WHERE " + column + " IS NOT NULL")) {
        if (classes_.admits(entry.domain, std::string(), row[0])) continue;
        add(entry, names, database, column + " IS :pValue", {{"pValue", row[0]}}, shownFieldValue(row[0], ""),
            "which is not " + classes_.shownMembers(entry.domain, std::string()));
      }
      return;
    }
    const std::string scope = dao::quoteIdentifier(names.scope);
    // The scope is the row's own column, or a column of the row of the kind it names.
    std::string scopeSql = "t." + scope;
    std::string from = table + " AS t";
    std::string rowScope = scope + " IS :pScope";
    std::string scopeName = names.scope;
    if (!entry.scopeKind.empty()) {
      const ReferenceKindTarget* target = references_.map().target(entry.scopeKind);
      if (!target || target->database != entry.database) return;
      const std::string kindTable = storedTableName(database, target->table);
      const std::string key = kindTable.empty() ? std::string() : storedColumnName(database, kindTable, target->keyColumn);
      const std::string of = kindTable.empty() ? std::string() : storedColumnName(database, kindTable, entry.scopeOf);
      if (key.empty() || of.empty()) return;
      from += " INNER JOIN " + dao::quoteIdentifier(kindTable) + " AS s ON s." + dao::quoteIdentifier(key) + " = t." + scope;
      scopeSql = "s." + dao::quoteIdentifier(of);
      rowScope = scope + " IN (SELECT " + dao::quoteIdentifier(key) + " FROM " + dao::quoteIdentifier(kindTable) +
                 " WHERE " + dao::quoteIdentifier(of) + " IS :pScope)";
      scopeName = of;
    }
    for (const SqlRow& row : selectRows(database, "SELECT DISTINCT t." + column + ", " + scopeSql + " FROM " + from +
                                                      " WHERE t." + column + " IS NOT NULL")) {
      const std::string scopeValue = row[1].isNull() ? std::string() : row[1].asText();
      if (classes_.admits(entry.domain, scopeValue, row[0])) continue;
      add(entry, names, database, column + " IS :pValue AND " + rowScope, {{"pValue", row[0]}, {"pScope", row[1]}},
          shownFieldValue(row[0], ""),
          "which is not " + classes_.shownMembers(entry.domain, scopeValue) + " (for " + scopeName + " " +
              (scopeValue.empty() ? "NULL" : scopeValue) + ")");
    }
  }

  // The condition that selects the refused values of a quantity stored in a unit: a text
  // that is no number, a number not finite or outside the bounds. 1e35 is not given.
  static std::string refusedCondition(const std::string& column, const ValueQuantity& quantity, const UnitMap& unit,
                                      ClassParameters& parameters) {
    double low = -DBL_MAX;
    double high = DBL_MAX;
    if (unit.known && quantity.low) low = (*quantity.low - unit.offset) / unit.scale;
    if (unit.known && quantity.high) high = (*quantity.high - unit.offset) / unit.scale;
    const bool whole = unit.known && quantity.whole && unit.scale == 1.0 && unit.offset == 0.0;
    parameters.emplace_back("pLow", low);
    parameters.emplace_back("pHigh", high);
    std::string admitted = "typeof(" + column + ") IN ('integer', 'real') AND " + column + " >= :pLow AND " + column +
                           " <= :pHigh";
    if (unit.known && quantity.above && quantity.low) admitted += " AND " + column + " > :pLow";
    if (whole) admitted += " AND " + column + " = CAST(" + column + " AS INTEGER)";
    return column + " IS NOT NULL AND " + column + " IS NOT " + formatGeneral(kNotGiven) + " AND NOT (" + admitted + ")";
  }

  static std::string reasonFor(const dao::Value& stored, const ValueQuantity& quantity, const UnitMap& unit) {
    if (!stored.isNumber()) return "which is not a number";
    const double internal = unit.scale * stored.asReal() + unit.offset;
    if (const std::optional<std::string> refusal = quantity.refusal(unit.known ? internal : stored.asReal()))
      return *refusal;
    return "which is not " + quantity.noun + " that can be used";
  }

  void checkValues(dao::Database& database, const ColumnClassEntry& entry, const StoredNames& names,
                   const ValueQuantity& quantity) {
    const std::string column = dao::quoteIdentifier(names.column);
    const std::string table = dao::quoteIdentifier(names.table);
    std::vector<dao::Value> units{dao::Value()};
    const std::string unitColumn = names.unit.empty() ? std::string() : dao::quoteIdentifier(names.unit);
    if (!unitColumn.empty()) {
      units.clear();
      for (const SqlRow& row : selectRows(database, "SELECT DISTINCT " + unitColumn + " FROM " + table + " WHERE " +
                                                        column + " IS NOT NULL"))
        units.push_back(row[0]);
    }
    for (const dao::Value& unit : units) {
      const UnitMap map = unitMap(unit);
      ClassParameters parameters;
      std::string condition = refusedCondition(column, quantity, map, parameters);
      if (!unitColumn.empty()) {
        condition += " AND " + unitColumn + " IS :pUnit";
        parameters.emplace_back("pUnit", unit);
      }
      for (const SqlRow& row :
           selectRows(database, "SELECT DISTINCT " + column + " FROM " + table + " WHERE " + condition, parameters)) {
        ClassParameters rowClassParameters{{"pValue", row[0]}};
        std::string rowCondition = column + " IS :pValue";
        if (!unitColumn.empty()) {
          rowCondition += " AND " + unitColumn + " IS :pUnit";
          rowClassParameters.emplace_back("pUnit", unit);
        }
        add(entry, names, database, rowCondition, rowClassParameters,
            shownFieldValue(row[0], unit.isNull() ? std::string() : unit.asText()), reasonFor(row[0], quantity, map));
      }
    }
  }

  // A property table: each property's value by the quantity of its number or name, one
  // select per quantity and unit for the properties that share them.
  void checkProperties(dao::Database& database, const ColumnClassEntry& entry, const StoredNames& names) {
    const std::string column = dao::quoteIdentifier(names.column);
    const std::string table = dao::quoteIdentifier(names.table);
    const std::string scope = dao::quoteIdentifier(names.scope);
    const std::string unitColumn = names.unit.empty() ? std::string("NULL") : dao::quoteIdentifier(names.unit);
    std::map<std::pair<const ValueQuantity*, std::string>, std::pair<dao::Value, std::vector<dao::Value>>> groups;
    for (const SqlRow& row : selectRows(database, "SELECT DISTINCT " + scope + ", " + unitColumn + " FROM " + table +
                                                      " WHERE " + column + " IS NOT NULL")) {
      const ValueQuantity* quantity =
          classes_.propertyQuantity(entry.domain, row[0].isNull() ? std::string() : row[0].asText());
      if (!quantity) continue;
      auto& group = groups[{quantity, row[1].isNull() ? std::string("\x01") : row[1].asText()}];
      group.first = row[1];
      group.second.push_back(row[0]);
    }
    for (const auto& [key, group] : groups) {
      const ValueQuantity& quantity = *key.first;
      const dao::Value& unit = group.first;
      const UnitMap map = unitMap(unit);
      ClassParameters parameters;
      std::string condition = refusedCondition(column, quantity, map, parameters) + " AND " + unitColumn + " IS :pUnit";
      parameters.emplace_back("pUnit", unit);
      std::string list;
      for (std::size_t i = 0; i < group.second.size(); ++i) {
        const std::string name = "pScope" + std::to_string(i);
        list += (i ? ", :" : ":") + name;
        parameters.emplace_back(name, group.second[i]);
      }
      condition += " AND " + scope + " IN (" + list + ")";
      for (const SqlRow& row : selectRows(database,
                                          "SELECT DISTINCT " + column + ", " + scope + " FROM " + table + " WHERE " +
                                              condition,
                                          parameters)) {
        std::string meaning;
        const std::string property = row[1].isNull() ? std::string() : row[1].asText();
        classes_.propertyQuantity(entry.domain, property, &meaning);
        const std::string note = " (" + (meaning.empty() ? "property \"" + property + "\"" : "the " + meaning) + ")";
        add(entry, names, database, column + " IS :pValue AND " + scope + " IS :pScope AND " + unitColumn + " IS :pUnit",
            {{"pValue", row[0]}, {"pScope", row[1]}, {"pUnit", unit}},
            shownFieldValue(row[0], unit.isNull() ? std::string() : unit.asText()), reasonFor(row[0], quantity, map),
            note);
      }
    }
  }

  ReferenceJudge& references_;
  const ColumnClassMap& classes_;
  std::vector<ReferenceFault>& faults_;
};

}  // namespace

std::vector<ReferenceFault> checkColumnClasses(ReferenceJudge& judge, const std::vector<std::string>& databases) {
  std::vector<ReferenceFault> faults;
  const ColumnClassMap classes = ColumnClassMap::read(judge.targets().database("step"));
  if (!classes.loaded() || classes.columns().empty()) {
    faults.push_back({"The column classes (ColumnClass)", "", "the step database holds none that can be read", true});
    return faults;
  }
  ColumnJudge columns(judge, classes, faults);
  for (const std::string& name : databases) {
    dao::Database* database = judge.targets().database(name);
    if (!database || !database->IsOpen()) continue;
    for (const ColumnClassEntry& entry : classes.columns()) {
      if (entry.database != name || entry.checkedByReader || entry.kind == ColumnClassEntry::Class::Text) continue;
      try {
        columns.check(*database, entry);
      } catch (const dao::DaoException& e) {
        faults.push_back({tableShownName(entry.table) + "." + entry.column + inDatabase(name), "", e.description(), true});
      }
    }
    if (name == "materials") checkLibraryFigures(*database, faults);
  }
  return faults;
}

}  // namespace bw
