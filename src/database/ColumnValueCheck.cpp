#include "database/ColumnValueCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "database/CategoryColumnCheck.h"
#include "database/CheckRows.h"
#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/LibraryFigureCheck.h"
#include "database/SqlRows.h"
#include "database/UnitColumnCheck.h"
#include "database/UnitDomains.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Transaction.h"

namespace bw {

namespace {

std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// A number as SQL text that reads back as the same double.
std::string sqlNumber(double value) { return formatGeneral(value, 17); }

// The file's tables that the classes name, their columns as it spells them (looked up
// ignoring case; names taken from the classes are used only through these) and how many rows
// each holds.
class StoredTables {
 public:
  StoredTables(dao::Database& database, const std::set<std::string>& named) {
    std::string counts;
    for (const std::string& name : named) {
      const std::optional<dao::Database::TableInfo> found = database.findTable(name);
      if (!found || found->view) continue;
      Table& table = tables_[dao::upperCase(found->name)];
      if (!table.name.empty()) continue;
      table.name = found->name;
      table.index = tables_.size() - 1;
      for (const dao::Database::ColumnInfo& column : database.findColumns(found->name))
        table.columns[dao::upperCase(column.name)] = column.name;
      counts += std::string(counts.empty() ? "" : " UNION ALL ") + "SELECT " + std::to_string(table.index) +
                ", count(*) FROM " + dao::quoteIdentifier(found->name);
    }
    std::vector<long long> rows(tables_.size(), 0);
    if (!counts.empty())
      forEachCheckRow(database, counts, {}, [&](const dao::Statement& row) {
        rows[static_cast<std::size_t>(row.column(0).asInteger())] = row.column(1).asInteger();
      });
    for (auto& [key, table] : tables_) table.rows = rows[table.index];
  }
  std::string table(const std::string& name) const {
    const Table* found = find(name);
    return found ? found->name : std::string();
  }
  long long rows(const std::string& name) const {
    const Table* found = find(name);
    return found ? found->rows : 0;
  }
  std::string column(const std::string& table, const std::string& name) const {
    const Table* found = find(table);
    if (!found) return {};
    const auto column = found->columns.find(dao::upperCase(name));
    return column == found->columns.end() ? std::string() : column->second;
  }

 private:
  struct Table {
    std::string name;
    std::size_t index = 0;
    long long rows = 0;
    std::map<std::string, std::string> columns;
  };
  const Table* find(const std::string& name) const {
    const auto found = tables_.find(dao::upperCase(name));
    return found == tables_.end() ? nullptr : &found->second;
  }
  std::map<std::string, Table> tables_;
};

// The map of a stored unit to internal units; `known` false for a unit the units table does
// not hold (the reader that converts it says so), whose value is then only a number.
struct UnitMap {
  double scale = 1.0;
  double offset = 0.0;
  bool known = true;
};

// A difference (of temperatures) converts without its unit's offset.
UnitMap unitMapOf(const std::string& stored, bool difference) {
  const std::string unit = trim(stored);
  if (unit.empty()) return {};
  if (findUnitIndex(unit) < 0) return {1.0, 0.0, false};
  const double zero = convertUserToInternalUnits(unit, 0.0, 1.0, 1.0);
  const double scale = convertUserToInternalUnits(unit, 1.0, 1.0, 1.0) - zero;
  if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(zero)) return {1.0, 0.0, false};
  return {scale, difference ? 0.0 : zero, true};
}

// Why the stored value of the quantity, in its unit, is refused; none when admitted. 1e35
// is not given.
std::optional<std::string> valueRefusal(const dao::Value& stored, const ValueQuantity& quantity, const UnitMap& unit) {
  if (stored.isNull()) return std::nullopt;
  if (!stored.isNumber()) return "which is not a number";
  const double value = stored.asReal();
  if (value == kNotGiven) return std::nullopt;
  if (!std::isfinite(value)) return "which is not a finite number";
  if (!unit.known) return std::nullopt;
  return quantity.refusal(unit.scale * value + unit.offset);
}

// The SQL that admits a value of the quantity stored in the unit: the bounds in the select,
// so that only refused values come back.
std::string admittedSql(const std::string& column, const ValueQuantity& quantity, const UnitMap& unit) {
  std::string sql = "typeof(" + column + ") IN ('integer','real') AND abs(" + column + ") < 9e999";
  if (!unit.known) return sql;
  if (quantity.low)
    sql += " AND " + column + (quantity.above ? " > " : " >= ") + sqlNumber((*quantity.low - unit.offset) / unit.scale);
  if (quantity.high) sql += " AND " + column + " <= " + sqlNumber((*quantity.high - unit.offset) / unit.scale);
  if (quantity.smallest > 0.0) {
    // As the row-by-row judge reckons it: in internal units, 0 itself admitted.
    const bool plain = unit.scale == 1.0 && unit.offset == 0.0;
    const std::string internal =
        plain ? column : "(" + column + " * " + sqlNumber(unit.scale) + " + " + sqlNumber(unit.offset) + ")";
    sql += " AND (" + internal + " = 0 OR abs(" + internal + ") >= " + sqlNumber(quantity.smallest) + ")";
  }
  if (quantity.whole && unit.scale == 1.0 && unit.offset == 0.0)
    sql += " AND " + column + " = CAST(" + column + " AS INTEGER)";
  return sql;
}

// One classed column of a table: its names in the file and how its values are judged.
struct Column {
  const ColumnClassEntry* entry = nullptr;
  std::string value;       // quoted, "t."-qualified
  std::string other;       // the row's unit or scope ("k." for a scope of another row), or "NULL"
  std::string join;        // the join that gives a scope of another row
  std::string property;    // a property's number or name, quoted (not qualified)
  std::string scopeName;   // how a fault names the scope
  std::string rowsOther;   // the condition on a row's other column, with ?2 its value
  bool scoped = false;     // a type whose domain depends on the row's scope
  const ValueQuantity* quantity = nullptr;  // a value's quantity, when it has one alone
};

// A refused value of a column of a table, with the row's other column and why.
struct Refused {
  std::size_t column;
  dao::Value value;
  dao::Value other;
  dao::Value property;
  std::string reason;
};

// The tables of the database that its classes name, with those of the kinds their scopes
// name.
std::set<std::string> namedTables(const ColumnClassMap& classes, const ReferenceMap& references,
                                  const std::string& database) {
  std::set<std::string> tables;
  for (const ColumnClassEntry& entry : classes.columns()) {
    if (entry.database != database) continue;
    tables.insert(entry.table);
    if (entry.scopeKind.empty()) continue;
    if (const ReferenceKindTarget* target = references.target(entry.scopeKind); target && target->database == database)
      tables.insert(target->table);
  }
  return tables;
}

class DatabaseJudge {
 public:
  DatabaseJudge(ReferenceJudge& references, const ColumnClassMap& classes, dao::Database& database,
                const std::string& name, std::size_t rowsOneByOne, std::vector<ReferenceFault>& faults)
      : references_(references), classes_(classes), database_(database), name_(name), rowsOneByOne_(rowsOneByOne),
        faults_(faults), stored_(database, namedTables(classes, references.map(), name)) {}

  // How many rows the table holds (0 for one the file does not have).
  long long rowsOf(const std::string& table) const { return stored_.rows(table); }

  void check() {
    std::map<std::string, std::vector<const ColumnClassEntry*>> byTable;
    for (const ColumnClassEntry& entry : classes_.columns()) {
      if (entry.database != name_ || entry.checkedByReader || entry.kind == ColumnClassEntry::Class::Text) continue;
      // A unit is judged with the value it gives the unit of, a category by the materials'.
      if (entry.domain == "Unit" || isCategoryDomain(entry.domain)) continue;
      const std::string table = stored_.table(entry.table);
      // A table that holds no row holds nothing to judge.
      if (!table.empty() && stored_.rows(table) > 0) byTable[table].push_back(&entry);
    }
    for (const auto& [table, entries] : byTable) {
      try {
        checkTable(table, entries);
      } catch (const dao::DaoException& e) {
        faults_.push_back({name_, shownTableName(table) + inDatabaseText(name_), "", e.description(), true});
      }
    }
  }

 private:
  // The column's names in the file; no column where the file lacks one.
  std::optional<Column> columnOf(const std::string& table, const ColumnClassEntry& entry, std::size_t index) const {
    Column column;
    column.entry = &entry;
    const std::string value = stored_.column(table, entry.column);
    if (value.empty()) return std::nullopt;
    column.value = "t." + dao::quoteIdentifier(value);
    column.other = "NULL";
    column.rowsOther = "?2 IS NULL";
    const bool property = entry.kind == ColumnClassEntry::Class::Value && !entry.scopeColumn.empty();
    if (entry.kind == ColumnClassEntry::Class::Value && !property) {
      column.quantity = classes_.quantity(entry.domain);
      if (!column.quantity) return std::nullopt;
    }
    if (!entry.unitColumn.empty()) {
      const std::string unit = stored_.column(table, entry.unitColumn);
      if (unit.empty()) return std::nullopt;
      column.other = "t." + dao::quoteIdentifier(unit);
      column.rowsOther = dao::quoteIdentifier(unit) + " IS ?2";
    }
    column.scoped = entry.kind == ColumnClassEntry::Class::Type && !entry.scopeColumn.empty() &&
                    classes_.scoped(entry.domain);
    if (!column.scoped && !property) return column;
    const std::string scope = stored_.column(table, entry.scopeColumn);
    if (scope.empty()) return std::nullopt;
    column.scopeName = entry.scopeColumn;
    if (property) {
      // The property's number or name beside its unit: the unit stays the row's other column.
      column.property = dao::quoteIdentifier(scope);
      return column;
    }
    column.other = "t." + dao::quoteIdentifier(scope);
    column.rowsOther = dao::quoteIdentifier(scope) + " IS ?2";
    if (entry.scopeKind.empty()) return column;
    // The scope is a column of the row of the kind the scope column names: a row cut off from
    // it is the reference map's to report.
    const ReferenceKindTarget* target = references_.map().target(entry.scopeKind);
    if (!target || target->database != name_) return std::nullopt;
    const std::string kindTable = stored_.table(target->table);
    const std::string key = stored_.column(kindTable, target->keyColumn);
    const std::string of = stored_.column(kindTable, entry.scopeOf);
    if (key.empty() || of.empty()) return std::nullopt;
    const std::string alias = "k" + std::to_string(index);
    column.other = alias + "." + dao::quoteIdentifier(of);
    column.join = " LEFT JOIN " + dao::quoteIdentifier(kindTable) + " AS " + alias + " ON " + alias + "." +
                  dao::quoteIdentifier(key) + " = t." + dao::quoteIdentifier(scope);
    column.rowsOther = dao::quoteIdentifier(scope) + " IN (SELECT " + dao::quoteIdentifier(key) + " FROM " +
                       dao::quoteIdentifier(kindTable) + " WHERE " + dao::quoteIdentifier(of) + " IS ?2)";
    column.scopeName = entry.scopeOf;
    return column;
  }

  bool isProperty(const Column& column) const {
    return column.entry->kind == ColumnClassEntry::Class::Value && !column.entry->scopeColumn.empty();
  }

  // A property's quantity, kept for the check: a property table repeats its properties.
  const ValueQuantity* propertyQuantity(const std::string& domain, const std::string& property) {
    std::string key = domain + "\x1f" + property;
    const auto found = properties_.find(key);
    if (found != properties_.end()) return found->second;
    return properties_.emplace(std::move(key), classes_.propertyQuantity(domain, property)).first->second;
  }

  const UnitMap& unitMap(const dao::Value& stored, const ValueQuantity& quantity) {
    std::pair<std::string, bool> key{textOf(stored), quantity.difference};
    auto found = units_.find(key);
    if (found == units_.end()) found = units_.emplace(key, unitMapOf(key.first, key.second)).first;
    return found->second;
  }

  // Why the column's value in its row (with the row's other column, and a property's scope)
  // is refused; none when admitted.
  std::optional<std::string> refusal(const Column& column, const dao::Value& value, const dao::Value& other,
                                     const dao::Value& scope) {
    const ColumnClassEntry& entry = *column.entry;
    if (entry.kind == ColumnClassEntry::Class::Type) {
      const std::string within = column.scoped ? textOf(other) : std::string();
      if (column.scoped && other.isNull()) return std::nullopt;  // cut off from the row of its scope
      if (classes_.admits(entry.domain, within, value)) return std::nullopt;
      std::string reason;
      if (const std::optional<std::string> near = classes_.nearMember(entry.domain, within, value)) {
        // Any other text would be the plant's own: this one is nearly a text the engine acts on.
        reason = "which is not \"" + *near + "\" as the engine reads it, though it differs only in case or " +
                 "surrounding blanks";
      } else {
        reason = "which is not " + classes_.shownMembers(entry.domain, within);
      }
      if (column.scoped) reason += " (for " + column.scopeName + " " + within + ")";
      return reason;
    }
    if (column.quantity) return valueRefusal(value, *column.quantity, unitMap(other, *column.quantity));
    // A named property left blank is not given, as its readers take it.
    if (value.type() == dao::Value::Type::Text && trim(value.text()).empty()) return std::nullopt;
    const ValueQuantity* quantity = propertyQuantity(entry.domain, textOf(scope));
    return quantity ? valueRefusal(value, *quantity, unitMap(other, *quantity)) : std::nullopt;
  }

  void checkTable(const std::string& table, const std::vector<const ColumnClassEntry*>& entries) {
    std::vector<Column> columns;
    for (const ColumnClassEntry* entry : entries)
      if (std::optional<Column> column = columnOf(table, *entry, columns.size())) columns.push_back(std::move(*column));
    if (columns.empty()) return;
    // Distinct refusals: each is named with all its rows.
    std::map<std::pair<std::size_t, std::string>, Refused> refused;
    // Values a column's rows repeat are judged once.
    std::vector<std::unordered_set<std::string>> judged(columns.size());
    std::string key;
    const auto judge = [&](std::size_t i, const dao::Value& value, const dao::Value& other, const dao::Value& scope) {
      // A type's NULL is judged by its domain; a value's NULL is no value given.
      if (value.isNull() && columns[i].entry->kind != ColumnClassEntry::Class::Type) return;
      key.clear();
      appendCheckKey(key, value);
      appendCheckKey(key, other);
      appendCheckKey(key, scope);
      if (!judged[i].insert(key).second) return;
      if (std::optional<std::string> reason = refusal(columns[i], value, other, scope))
        refused.try_emplace({i, key}, Refused{i, value, other, scope, std::move(*reason)});
    };
    if (static_cast<std::size_t>(stored_.rows(table)) <= rowsOneByOne_) {
      // A small table is read once, every row judged as it comes.
      std::string select;
      std::string joins;
      for (const Column& column : columns) {
        select += (select.empty() ? "" : ", ") + column.value + ", " + column.other + ", " +
                  (isProperty(column) ? "t." + column.property : std::string("NULL"));
        joins += column.join;
      }
      forEachCheckRow(database_, "SELECT " + select + " FROM " + dao::quoteIdentifier(table) + " AS t" + joins, {},
                      [&](const dao::Statement& row) {
                        for (std::size_t i = 0; i < columns.size(); ++i) {
                          const int at = static_cast<int>(3 * i);
                          judge(i, row.column(at), row.column(at + 1), row.column(at + 2));
                        }
                      });
    } else {
      for (std::size_t i = 0; i < columns.size(); ++i) selectRefused(table, columns[i], i, judge);
    }
    for (const auto& [key, r] : refused) name(table, columns[r.column], r);
  }

  // A large table: a select per column that gives back its refused values, or only its
  // distinct values where their judging needs the domain: the bounds of each unit, and each
  // property's by its number or name, in the select.
  template <class Judge>
  void selectRefused(const std::string& table, const Column& column, std::size_t i, Judge& judge) {
    const std::string from = " FROM " + dao::quoteIdentifier(table) + " AS t";
    const std::string& c = column.value;
    std::string given = " WHERE " + c + " IS NOT NULL AND " + c + " IS NOT 1e35";
    if (column.entry->kind == ColumnClassEntry::Class::Type) {
      forEachCheckRow(database_,
                      "SELECT DISTINCT " + c + ", " + column.other + from + column.join,
                      {}, [&](const dao::Statement& row) { judge(i, row.column(0), row.column(1), dao::Value()); });
      return;
    }
    const bool property = isProperty(column);
    const std::string scope = property ? "t." + column.property : std::string("NULL");
    // A named property left blank is not given, as its readers take it.
    if (property) given += " AND NOT (typeof(" + c + ") = 'text' AND trim(" + c + ") = '')";
    // What each unit (and property) admits, one CASE branch per quantity and unit.
    std::map<std::pair<const ValueQuantity*, std::string>, std::pair<dao::Value, std::vector<dao::Value>>> groups;
    forEachCheckRow(database_, "SELECT DISTINCT " + column.other + ", " + scope + from + given, {},
                    [&](const dao::Statement& row) {
                      const ValueQuantity* quantity =
                          column.quantity ? column.quantity : propertyQuantity(column.entry->domain, textOf(row.column(1)));
                      if (!quantity) return;
                      auto& group = groups[{quantity, row.column(0).isNull() ? std::string("\x01")
                                                                                : row.column(0).asText()}];
                      group.first = row.column(0);
                      group.second.push_back(row.column(1));
                    });
    std::string branches;
    std::vector<dao::Value> parameters;
    for (const auto& [key, group] : groups) {
      parameters.push_back(group.first);
      branches += " WHEN " + column.other + " IS ?" + std::to_string(parameters.size());
      if (property) {
        std::string list;
        for (const dao::Value& property : group.second) {
          parameters.push_back(property);
          list += (list.empty() ? "?" : ", ?") + std::to_string(parameters.size());
        }
        branches += " AND " + scope + " IN (" + list + ")";
      }
      branches += " THEN " + admittedSql(c, *key.first, unitMap(group.first, *key.first));
    }
    if (branches.empty()) return;
    forEachCheckRow(database_,
                    "SELECT DISTINCT " + c + ", " + column.other + ", " + scope + from + given + " AND NOT (CASE" +
                        branches + " ELSE 1 END)",
                    parameters,
                    [&](const dao::Statement& row) { judge(i, row.column(0), row.column(1), row.column(2)); });
  }

  // Names every row of a refused value.
  void name(const std::string& table, const Column& column, const Refused& r) {
    const ColumnClassEntry& entry = *column.entry;
    std::string condition = dao::quoteIdentifier(stored_.column(table, entry.column)) + " IS ?1";
    std::vector<dao::Value> values{r.value};
    if (column.other != "NULL") {
      condition += " AND " + column.rowsOther;
      values.push_back(r.other);
    }
    std::string note;
    if (isProperty(column)) {
      std::string meaning;
      const std::string property = textOf(r.property);
      classes_.propertyQuantity(entry.domain, property, &meaning);
      note = " (" + (meaning.empty() ? "property \"" + property + "\"" : "the " + meaning) + ")";
      condition += " AND " + column.property + " IS ?" + std::to_string(values.size() + 1);
      values.push_back(r.property);
    }
    const std::string shown =
        r.value.isNull() ? "NULL" : shownFieldValue(r.value, entry.unitColumn.empty() ? std::string() : textOf(r.other));
    for (const CheckRow& row : checkRows(database_, table, condition, values)) {
      faults_.push_back({name_, shownTableName(table) + "." + stored_.column(table, entry.column) + " of " + row.label +
                             inDatabaseText(name_) + note,
                         shown, r.reason, true});
      faults_.back().table = table;
      faults_.back().rowID = row.id;
      if (name_ == "materials") faults_.back().material = row.material;
    }
  }

  ReferenceJudge& references_;
  const ColumnClassMap& classes_;
  dao::Database& database_;
  std::string name_;
  std::size_t rowsOneByOne_;
  std::vector<ReferenceFault>& faults_;
  StoredTables stored_;
  std::map<std::pair<std::string, bool>, UnitMap> units_;
  std::unordered_map<std::string, const ValueQuantity*> properties_;
};

}  // namespace

std::vector<ReferenceFault> checkColumnClasses(ReferenceJudge& judge, const std::vector<std::string>& databases,
                                               std::size_t rowsJudgedOneByOne) {
  std::vector<ReferenceFault> faults;
  const std::shared_ptr<const ColumnClassMap> held = ColumnClassMap::held(judge.targets().database("step"));
  const ColumnClassMap& classes = *held;
  if (!classes.loaded() || classes.columns().empty()) {
    faults.push_back({"step", "The column classes (ColumnClass)", "", "the step database holds none that can be read", true});
    return faults;
  }
  const UnitDomains* units = UnitDomains::of(judge.targets().database("step"));
  if (!units)
    faults.push_back({"step", "The units of the quantities (QuantityUnit, PropertyUnit)", "",
                      "the step database holds none that can be read", true, {}, {}, {}, {}});
  for (const std::string& name : databases) {
    dao::Database* database = judge.targets().database(name);
    if (!database || !database->IsOpen()) continue;
    // One read of the file for all its selects, as a reference database is read a moment.
    const dao::ReadTransaction reads(database, true);
    try {
      DatabaseJudge values(judge, classes, *database, name, rowsJudgedOneByOne, faults);
      values.check();
      if (units)
        checkUnitColumns(classes, *units, *database, name, faults,
                         [&values](const std::string& table) { return values.rowsOf(table) > 0; });
      checkCategoryColumns(classes, *database, name, judge.targets().database("materials"), faults);
    } catch (const dao::DaoException& e) {
      faults.push_back({name, "The tables" + inDatabaseText(name), "", e.description(), true});
    }
    if (name == "materials") checkLibraryFigures(*database, classes, faults);
  }
  return faults;
}

}  // namespace bw
