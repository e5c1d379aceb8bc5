// The map of db/schema/step.sql against the schema files themselves: every column of every
// table (the run's results aside) is classed, as an id (ColumnReference) or as a type, a value
// or a text (ColumnClass), whatever its name; every field type that holds a LongValue in the
// demo has an entry; every entry names a table, column, kind, domain and quantity that exist;
// and the stored queries that join the map give one row per field row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/CategoryColumnCheck.h"
#include "database/NameDomains.h"
#include "database/TextOptions.h"
#include "engine/OperationFactory.h"
#include "foundation/EquipmentClassNames.h"
#include "support/ColumnCompareScan.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::callAround;
using test::closing;
using test::identifierBefore;
using test::isKeyword;
using test::isWordChar;

// The rows of `sql` on the file, each row's columns joined by '|'.
std::vector<std::string> rowsOf(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << path;
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
  } else {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const unsigned char* text = sqlite3_column_text(statement, i);
        row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

std::vector<std::string> fieldsOf(const std::string& row) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t bar = row.find('|', start);
    fields.push_back(row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// Builds every schema file of `schemaDir` into `work` and answers, for each but the run's
// results, "<database>.<table>.<column>" of every column of its tables (views repeat their
// tables' columns).
std::set<std::string> schemaColumns(const std::string& schemaDir, const test::TempDir& work) {
  std::set<std::string> columns;
  for (const fs::directory_entry& entry : fs::directory_iterator(schemaDir)) {
    if (entry.path().extension() != ".sql") continue;
    const std::string database = entry.path().stem().string();
    if (database == "results") continue;
    const std::string path = work.file(database + ".db");
    sqlite3* db = nullptr;
    std::ifstream in(entry.path());
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << database << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    for (const std::string& table :
         rowsOf(path, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
      for (const std::string& column : rowsOf(path, "SELECT name FROM pragma_table_info('" + table + "')"))
        columns.insert(database + "." + table + "." + column);
  }
  return columns;
}

std::string schemaDir() { return std::string(BW_SOURCE_DIR) + "/db/schema"; }

// A step database of the schema, and every schema file built beside it to look names up in.
struct BuiltSchema {
  test::TempDir dir;
  std::string step = test::makeDatabase(dir.file("step.db"), "step");
  test::TempDir work;
  BuiltSchema() { schemaColumns(schemaDir(), work); }

  bool has(const std::string& database, const std::string& table, const std::string& column) const {
    const std::string path = work.file(database + ".db");
    return fs::exists(path) &&
           !rowsOf(path, "SELECT 1 FROM pragma_table_info('" + table + "') WHERE name = '" + column + "'").empty();
  }
};

// The columns of the schema files in `schemaDir` that the map of `stepDatabase` does not
// class: neither an id of ColumnReference nor a class of ColumnClass, or a code of
// ColumnReference without its domain in ColumnClass.
std::vector<std::string> unclassedColumns(const std::string& schemaDir, const std::string& stepDatabase) {
  test::TempDir work;
  std::set<std::string> ids;
  for (const std::string& row :
       rowsOf(stepDatabase, "SELECT DatabaseName || '.' || TableName || '.' || ColumnName FROM ColumnReference "
                            "WHERE RefersTo <> 'Code'"))
    ids.insert(row);
  std::set<std::string> classed;
  for (const std::string& row :
       rowsOf(stepDatabase, "SELECT DatabaseName || '.' || TableName || '.' || ColumnName FROM ColumnClass"))
    classed.insert(row);
  std::vector<std::string> missing;
  for (const std::string& column : schemaColumns(schemaDir, work)) {
    if (classed.count(column) || ids.count(column)) continue;
    missing.push_back(column);
  }
  return missing;
}

TEST(ReferenceMapSchemaTest, EveryColumnOfTheSchemaFilesIsClassed) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  const std::vector<std::string> missing = unclassedColumns(schemaDir(), step);
  EXPECT_TRUE(missing.empty()) << "not classed by ColumnReference or ColumnClass: " << ::testing::PrintToString(missing);
}

TEST(ReferenceMapSchemaTest, AColumnAddedWithoutAClassIsFoundWhateverItsName) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  const std::string fixture = dir.file("schema");
  fs::create_directories(fixture);
  for (const fs::directory_entry& entry : fs::directory_iterator(schemaDir()))
    if (entry.path().extension() == ".sql")
      fs::copy_file(entry.path(), fixture + "/" + entry.path().filename().string());
  // Ids under names of no "ID", a code and a value, beside the file's classed QueryDefs.
  test::writeFile(fixture + "/regulatory.sql",
                  "CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);\n"
                  "CREATE TABLE CategoryMember (Category INTEGER, Material INTEGER, Kind INTEGER, Share REAL);");
  EXPECT_EQ(unclassedColumns(fixture, step),
            (std::vector<std::string>{"regulatory.CategoryMember.Category", "regulatory.CategoryMember.Kind",
                                      "regulatory.CategoryMember.Material", "regulatory.CategoryMember.Share"}));
  // A code of the reference map is classed only with its domain.
  test::runSql(step, "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES "
                     "('regulatory', 'CategoryMember', 'Kind', 'Code'), "
                     "('regulatory', 'CategoryMember', 'Material', 'Material');"
                     "INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain) VALUES "
                     "('regulatory', 'CategoryMember', 'Share', 'Value', 'Share');");
  EXPECT_EQ(unclassedColumns(fixture, step),
            (std::vector<std::string>{"regulatory.CategoryMember.Category", "regulatory.CategoryMember.Kind"}));
}

// The columns the engine compares by name that the map of `stepDatabase` does not class as
// types of their domains, as "<database>.<table>.<column>: <class> <domain>".
std::vector<std::string> nameKeyedColumnsNotTyped(const std::string& stepDatabase) {
  std::vector<std::string> wrong;
  for (const NameKeyedColumn& c : nameKeyedColumns()) {
    const std::vector<std::string> rows =
        rowsOf(stepDatabase, std::string("SELECT Class || ' ' || COALESCE(Domain, '') FROM ColumnClass WHERE ") +
                                 "DatabaseName = '" + c.database + "' AND TableName = '" + c.table +
                                 "' AND ColumnName = '" + c.column + "'");
    const std::string classed = rows.empty() ? std::string("unclassed") : rows.front();
    if (classed != std::string("Type ") + c.domain)
      wrong.push_back(std::string(c.database) + "." + c.table + "." + c.column + ": " + classed);
  }
  return wrong;
}

TEST(ReferenceMapSchemaTest, AColumnTheEngineComparesByNameIsATypeOfItsDomainNeverFreeText) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  EXPECT_EQ(nameKeyedColumnsNotTyped(step), std::vector<std::string>{});
  // A map that classes a unit type or a units library's quantity as text, as before, is found.
  const std::string fixture = test::makeDatabase(
      dir.file("fixture.db"), "step",
      "UPDATE ColumnClass SET Class = 'Text', Domain = NULL WHERE TableName = 'TblUOMSetDetail' AND "
      "ColumnName = 'UOMType';"
      "UPDATE ColumnClass SET Domain = 'Whole' WHERE TableName = 'UnitsLibrary' AND ColumnName = 'Quantity';");
  EXPECT_EQ(nameKeyedColumnsNotTyped(fixture),
            (std::vector<std::string>{"project.TblUOMSetDetail.UOMType: Text ",
                                      "project.UnitsLibrary.Quantity: Type Whole"}));
  // A class's name and the property names are the plant's own texts, judged by no domain; a
  // material's property numbers are the plant's own whole numbers.
  for (const char* column : {"equipment.EquipmentClass.ClassName", "equipment.ActualEquipmentProperty.PropertyName",
                             "catalog.CatalogEquipmentProperty.PropertyName"})
    EXPECT_EQ(rowsOf(step, std::string("SELECT Class || ' ' || COALESCE(Domain, '') FROM ColumnClass WHERE "
                                       "DatabaseName || '.' || TableName || '.' || ColumnName = '") +
                               column + "'"),
              std::vector<std::string>{"Text "})
        << column;
  for (const char* table : {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"})
    EXPECT_EQ(rowsOf(step, std::string("SELECT Class || ' ' || COALESCE(Domain, '') FROM ColumnClass WHERE "
                                       "DatabaseName = 'materials' AND ColumnName = 'MaterialPropertyID' AND "
                                       "TableName = '") +
                               table + "'"),
              std::vector<std::string>{"Type Whole"})
        << table;
  // Every class name a unit field's class list names is one the engine's role table holds.
  for (const std::string& list : rowsOf(step, "SELECT Classes FROM FieldTypeReference WHERE Classes IS NOT NULL "
                                              "UNION SELECT Classes FROM FieldTypeReferenceRule WHERE Classes IS NOT NULL"))
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t comma = std::min(list.find(',', start), list.size());
      std::string name = list.substr(start, comma - start);
      if (!name.empty() && name.front() == '!') name.erase(0, 1);
      EXPECT_TRUE(isKnownClassName(name)) << name;
      start = comma + 1;
    }
}

TEST(ReferenceMapSchemaTest, EachClassNamesAColumnDomainAndQuantityThatExist) {
  const BuiltSchema schema;
  const std::string& step = schema.step;
  const auto exists = [&](const std::string& database, const std::string& table, const std::string& column) {
    return schema.has(database, table, column);
  };
  for (const std::string& row :
       rowsOf(step,
              "SELECT c.DatabaseName, c.TableName, c.ColumnName, c.Class, COALESCE(c.Domain, ''), "
              "COALESCE(c.ScopeColumn, ''), COALESCE(c.ScopeKind, ''), COALESCE(c.ScopeOf, ''), "
              "COALESCE(c.UnitColumn, ''), COALESCE(k.TableName, ''), "
              "(SELECT count(*) FROM ColumnDomain AS d WHERE d.Domain = c.Domain), "
              "(SELECT count(*) FROM ValueQuantity AS q WHERE q.Quantity = c.Domain), "
              "(SELECT count(*) FROM PropertyQuantity AS p WHERE p.Domain = c.Domain AND p.Scope = '') "
              "FROM ColumnClass AS c LEFT JOIN ReferenceKind AS k ON k.Kind = c.ScopeKind")) {
    SCOPED_TRACE(row);
    const std::vector<std::string> v = fieldsOf(row);
    ASSERT_EQ(v.size(), 13u);
    EXPECT_TRUE(exists(v[0], v[1], v[2])) << "a column the schema does not have";
    if (v[3] == "Type") {
      EXPECT_TRUE(v[10] != "0" || v[4] == "Unit" || v[4] == "Date" || engineNameDomain(v[4]) || isCategoryDomain(v[4]))
          << "a domain with no members";
    } else if (v[3] == "Value" && v[5].empty()) {
      EXPECT_EQ(v[11], "1") << "a quantity ValueQuantity does not give";
    } else if (v[3] == "Value") {
      EXPECT_EQ(v[12], "1") << "a property domain with no quantity for every property";
    } else {
      EXPECT_TRUE(v[4].empty() && v[5].empty() && v[8].empty()) << "a text with a domain";
    }
    if (!v[5].empty()) {
      EXPECT_TRUE(exists(v[0], v[1], v[5])) << "a scope column the schema does not have";
    }
    if (!v[8].empty()) {
      EXPECT_TRUE(exists(v[0], v[1], v[8])) << "a unit column the schema does not have";
    }
    if (!v[6].empty()) {
      EXPECT_FALSE(v[9].empty()) << "a scope kind the map does not have";
      EXPECT_TRUE(exists(v[0], v[9], v[7])) << "a scope the kind's table does not have";
    }
  }
  EXPECT_TRUE(rowsOf(step,
                     "SELECT Quantity FROM PropertyQuantity EXCEPT SELECT Quantity FROM ValueQuantity")
                  .empty());
  // Every value column of a property table is bounded by a property domain the map gives.
  for (const std::string& domain :
       rowsOf(step, "SELECT DISTINCT Domain FROM PropertyQuantity EXCEPT SELECT Domain FROM ColumnClass"))
    ADD_FAILURE() << "property domain " << domain << " classes no column";
}

TEST(ReferenceMapSchemaTest, EveryEntryNamesATableColumnAndKindThatExist) {
  const BuiltSchema schema;
  const std::string& step = schema.step;
  const auto exists = [&](const std::string& database, const std::string& table, const std::string& column) {
    return schema.has(database, table, column);
  };
  for (const std::string& row : rowsOf(step,
                                       "SELECT c.DatabaseName, c.TableName, c.ColumnName, c.FilterColumn, "
                                       "k.Kind IS NULL, COALESCE(k.DatabaseName, ''), COALESCE(k.TableName, ''), "
                                       "COALESCE(k.KeyColumn, '') FROM ColumnReference AS c "
                                       "LEFT JOIN ReferenceKind AS k ON k.Kind = c.RefersTo")) {
    SCOPED_TRACE(row);
    const std::vector<std::string> v = fieldsOf(row);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[4], "0") << "an unknown kind";
    if (v[1] == "*") continue;
    EXPECT_TRUE(exists(v[0], v[1], v[2])) << "a column the schema does not have";
    if (!v[3].empty()) {
      EXPECT_TRUE(exists(v[0], v[1], v[3])) << "a filter column the schema does not have";
    }
    if (!v[5].empty()) {
      EXPECT_TRUE(exists(v[5], v[6], v[7])) << "a kind whose key the schema does not have";
    }
  }
  for (const std::string& kind : rowsOf(step,
                                        "SELECT Kind FROM ReferenceKind EXCEPT SELECT RefersTo FROM ColumnReference "
                                        "EXCEPT SELECT RefersTo FROM FieldTypeReference"))
    ADD_FAILURE() << "kind " << kind << " is named by no entry";
  EXPECT_TRUE(rowsOf(step,
                     "SELECT r.FieldTypeID FROM FieldTypeReferenceRule AS r LEFT JOIN FieldTypeReference AS t "
                     "ON t.FieldTypeID = r.FieldTypeID WHERE t.FieldTypeID IS NULL")
                  .empty());
}

TEST(ReferenceMapSchemaTest, EveryFieldTypeHoldingALongValueInTheDemoHasAnEntry) {
  const std::string demo = std::string(BW_BINARY_DIR) + "/demo/Demo";
  int steps = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(demo)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("step_", 0) != 0 || entry.path().extension() != ".db") continue;
    ++steps;
    const std::vector<std::string> unmapped =
        rowsOf(entry.path().string(),
               "SELECT DISTINCT f.FieldTypeID FROM TblFieldData AS f LEFT JOIN FieldTypeReference AS r "
               "ON r.FieldTypeID = f.FieldTypeID WHERE f.LongValue IS NOT NULL AND r.FieldTypeID IS NULL");
    EXPECT_TRUE(unmapped.empty()) << name << ": " << ::testing::PrintToString(unmapped);
  }
  EXPECT_EQ(steps, 4);
}

TEST(ReferenceMapSchemaTest, TheStoredQueriesGiveEachFieldRowOnce) {
  // 100094 has rules for several operation and group types; the queries still see one row.
  test::TempDir dir;
  const std::string step = test::makeDatabase(
      dir.file("step.db"), "step",
      "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID) VALUES (7, 1, 54);"
      "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (70, 7, 200026);"
      "INSERT INTO TblFieldData (FieldID, GroupID, FieldTypeID, LongValue) VALUES (700, 70, 100094, 1100), "
      "(701, 70, 100041, 11450);");
  const auto count = [&](const std::string& query, const std::string& parameter, long value) {
    const std::vector<std::string> sql = rowsOf(step, "SELECT Sql FROM QueryDefs WHERE Name = '" + query + "'");
    EXPECT_EQ(sql.size(), 1u);
    if (sql.empty()) return std::size_t{0};
    std::string text = sql[0];
    for (std::size_t at; (at = text.find(parameter)) != std::string::npos;)
      text.replace(at, parameter.size(), std::to_string(value));
    return rowsOf(step, text).size();
  };
  EXPECT_EQ(count("QryTblFieldDataForEquipmentID", ":EqID", -1), 1u);
  EXPECT_EQ(count("QryTblFieldDataForMaterialID", ":MatID", -1), 1u);
  std::string resolved = rowsOf(step, "SELECT Sql FROM QueryDefs WHERE Name = 'QryFieldReferencesOfOperation'").at(0);
  for (const auto& [name, value] :
       {std::pair<std::string, std::string>{":POperationTypeID", "54"}, {":POperationID", "7"}})
    for (std::size_t at; (at = resolved.find(name)) != std::string::npos;) resolved.replace(at, name.size(), value);
  // The vent group's rule, over the cell disrupter's own: any kind of unit, of the classes a
  // vented unit may have.
  const std::string classes = rowsOf(step,
                                     "SELECT Classes FROM FieldTypeReferenceRule WHERE FieldTypeID = 100094 AND "
                                     "OperationTypeID = 0 AND GroupTypeID = 200026")
                                  .at(0);
  EXPECT_EQ(rowsOf(step, resolved),
            (std::vector<std::string>{
                "700|70||100094|1100|200026|Equipment|Error|Error|0|Batch,Continuous,Storage,Pool|" + classes + "|",
                "701|70||100041|11450|200026|Material|None|Error|0|||"}));
}

// Whether `code` compares the text `name` (a member, perhaps reached as `m_.name` or
// `record.name`, or a parameter) to a literal, or decides it through its options, as the
// readers do: `name == "`, `name != "`, `equalsIgnoreCase(name, "`, `.is(name, "`, `.holds(name)`.
bool comparesTo(const std::string& code, const std::string& name) {
  for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if ((at > 0 && isWordChar(code[at - 1])) || (after < code.size() && isWordChar(code[after]))) continue;
    std::size_t next = after;
    while (next < code.size() && code[next] == ' ') ++next;
    if (code.compare(next, 4, "== \"") == 0 || code.compare(next, 4, "!= \"") == 0) return true;
    // The call it is the first argument of, past a path to it (`m_.`, `record->`).
    std::size_t open = at;
    while (open > 0 && (isWordChar(code[open - 1]) || code[open - 1] == '.' || code[open - 1] == '>' ||
                        code[open - 1] == '-'))
      --open;
    if (open == 0 || code[open - 1] != '(') continue;
    const std::string before = code.substr(open >= 17 ? open - 17 : 0, open >= 17 ? 16 : open - 1);
    const bool literal = code.compare(after, 3, ", \"") == 0;
    if (literal && (before.ends_with("equalsIgnoreCase") || before.ends_with(".is"))) return true;
    if (code.compare(after, 1, ")") == 0 && before.ends_with(".holds")) return true;
  }
  return false;
}

// A function a text is handed to, as which argument.
using Call = std::pair<std::string, int>;

// The calls `f(..., handle, ...)` in `code`: the functions a text is handed to, as which
// argument, and where in the code.
std::vector<std::pair<Call, std::size_t>> callsHanded(const std::string& code, const std::string& handle) {
  std::vector<std::pair<Call, std::size_t>> called;
  for (std::size_t at = code.find(handle); at != std::string::npos; at = code.find(handle, at + 1)) {
    const std::size_t after = at + handle.size();
    if ((at > 0 && isWordChar(code[at - 1])) || after >= code.size() || (code[after] != ')' && code[after] != ','))
      continue;
    // Past the path to the handle (`record.`, `spec->`).
    std::size_t from = at;
    while (from > 0 && (isWordChar(code[from - 1]) || code[from - 1] == '.' || code[from - 1] == '>' ||
                        code[from - 1] == '-' || code[from - 1] == '&' || code[from - 1] == '*'))
      --from;
    const auto [open, index] = callAround(code, from);
    if (open == std::string::npos) continue;
    const std::string function = identifierBefore(code, open);
    if (!function.empty() && !isKeyword(function)) called.push_back({{function, index}, at});
  }
  return called;
}

std::set<Call> handedTo(const std::string& code, const std::string& handle) {
  std::set<Call> called;
  for (const auto& [call, at] : callsHanded(code, handle)) called.insert(call);
  return called;
}

// The name of the function of a source file's whose body holds `at`.
std::string enclosingFunction(const std::string& code, std::size_t at) {
  const std::size_t previous = code.rfind("\n}", at);
  const std::size_t start = previous == std::string::npos ? 0 : previous + 2;
  // The first body opened after it: the function's.
  const std::size_t close = std::min(code.find(") {", start), code.find(") const {", start));
  if (close == std::string::npos || close > at) return {};
  int depth = 0;
  for (std::size_t i = close + 1; i-- > start;) {
    if (code[i] == ')') ++depth;
    if (code[i] == '(' && --depth == 0) return identifierBefore(code, i);
  }
  return {};
}

// A function's definition taking a text: its file, which parameter, its name, and its body.
struct Definition {
  std::string path;
  int index;
  std::string parameter;
  std::size_t bodyBegin, bodyEnd;
};

// The operation types whose readers the file holds: those whose class, or a class it derives
// from, the file's name begins with (the longest such name: "BatchReactDistill" before
// "BatchReact"), the framework's bases aside. Derived from the factory and the headers.
class OperationTypesOfFiles {
 public:
  explicit OperationTypesOfFiles(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> baseOf;
    std::set<std::string> framework;
    for (const auto& [path, code] : files) {
      if (fs::path(path).extension() != ".h") continue;
      for (std::size_t at = code.find("\nclass "); at != std::string::npos; at = code.find("\nclass ", at + 1)) {
        std::size_t end = at + 7;
        while (end < code.size() && isWordChar(code[end])) ++end;
        const std::string name = code.substr(at + 7, end - at - 7);
        if (path.find("/operations/framework/") != std::string::npos) framework.insert(name);
        const std::size_t line = code.find('\n', end);
        const std::size_t base = code.find(": public ", end);
        if (base == std::string::npos || base > line) continue;
        std::size_t baseEnd = base + 9;
        while (baseEnd < code.size() && isWordChar(code[baseEnd])) ++baseEnd;
        baseOf[name] = code.substr(base + 9, baseEnd - base - 9);
      }
    }
    for (long type = 1;; ++type) {
      const OperationClassRow* row = findOperationClass(type);
      if (!row) break;
      for (std::string name = row->className; !name.empty() && !framework.count(name);) {
        typesOf_[name].insert(type);
        const auto base = baseOf.find(name);
        if (base == baseOf.end() || base->second == name) break;
        name = base->second;
      }
    }
  }

  // Empty for a file of no operation's (a helper several share, a sub-model).
  std::set<long> of(const std::string& path) const {
    const std::string stem = fs::path(path.substr(0, path.find('#'))).stem().string();
    const std::set<long>* best = nullptr;
    std::size_t length = 0;
    for (const auto& [name, types] : typesOf_)
      if (name.size() > length && stem.rfind(name, 0) == 0) {
        best = &types;
        length = name.size();
      }
    return best ? *best : std::set<long>{};
  }

  // The types of a site ("<file>#<function>"): its file's, or, for a helper's function, those
  // of the files that call it.
  std::set<long> of(const std::string& site, const std::map<std::string, std::string>& files) const {
    std::set<long> types = of(site);
    const std::size_t hash = site.find('#');
    if (!types.empty() || hash == std::string::npos || hash + 1 == site.size()) return types;
    const std::string call = site.substr(hash + 1) + "(";
    for (const auto& [path, code] : files) {
      if (path == site.substr(0, hash)) continue;
      for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1))
        if (at == 0 || !isWordChar(code[at - 1])) {
          const std::set<long> own = of(path);
          types.insert(own.begin(), own.end());
          break;
        }
    }
    return types;
  }

 private:
  std::map<std::string, std::set<long>> typesOf_;
};

// A field text the operations compare: by each file that reads it or hands it on to a
// comparison (what says which operation types compare it), where it is compared.
struct ComparedText {
  std::map<std::string, std::set<std::string>> placesBySite;
  // The group a site's text is read in, where its reader names one group type.
  std::map<std::string, long> groupBySite;
};

// Whether the files declare `name` a text or a list of texts.
bool declaredText(const std::vector<const std::string*>& codes, const std::string& name) {
  for (const std::string* code : codes)
    for (const char* type : {"std::string ", "Array<std::string> ", "std::vector<std::string> "}) {
      const std::string declared = type + name;
      for (std::size_t at = code->find(declared); at != std::string::npos; at = code->find(declared, at + 1))
        if (at + declared.size() < code->size() && !isWordChar((*code)[at + declared.size()])) return true;
    }
  return false;
}

// The field texts the operations compare, as their code reads them: every field type a reader
// reads into a member or a local (`readFieldText(F, &member_`, `readText(..., F, member_)`,
// `text(F, &basis`) that the reader's files (its own, its model's: the files of its folder
// whose names begin with its own; a local, its own file only) compare to a literal, or hand to
// a function (as any of its arguments, directly or through the member's getter anywhere) that
// compares its parameter, hands it on to one that does, or keeps it in a member its folder
// compares or hands on. Derived from the source, so that a comparison added to a reader or to
// the model it feeds shows here.
std::map<long, ComparedText> comparedFieldTexts(const std::map<std::string, std::string>& files) {
  struct Place {
    std::string folder, stem, name;
  };
  std::map<std::string, Place> places;
  for (const auto& [path, code] : files) {
    const fs::path file(path);
    places[path] = {file.parent_path().string(), file.stem().string(), file.filename().string()};
  }
  struct Member {
    std::string name, path;
    const std::string* code;
  };
  // The files of the folder of `of` whose names begin with the prefix.
  std::map<std::pair<std::string, std::string>, std::vector<Member>> folders;
  const auto inFolder = [&](const std::string& of, const std::string& stemPrefix) -> const std::vector<Member>& {
    const std::string& folder = places[of].folder;
    auto known = folders.find({folder, stemPrefix});
    if (known != folders.end()) return known->second;
    auto& found = folders[{folder, stemPrefix}];
    for (const auto& [other, code] : files)
      if (const Place& place = places[other]; place.folder == folder && place.stem.rfind(stemPrefix, 0) == 0)
        found.push_back({place.name, other, &code});
    return found;
  };
  // Every definition of a function with a text parameter, by name.
  std::map<std::string, std::vector<Definition>> definitions;
  for (const auto& [path, code] : files)
    for (const char* head : {"const std::string& ", "std::string_view ", "const Array<std::string>& "}) {
      const std::string h = head;
      for (std::size_t at = code.find(h); at != std::string::npos; at = code.find(h, at + 1)) {
        if (at == 0 || (code[at - 1] != '(' && code[at - 1] != ' ' && code[at - 1] != '\n')) continue;
        const auto [open, index] = callAround(code, at);
        if (open == std::string::npos) continue;
        const std::string name = identifierBefore(code, open);
        std::size_t end = at + h.size();
        while (end < code.size() && isWordChar(code[end])) ++end;
        const std::string parameter = code.substr(at + h.size(), end - at - h.size());
        const std::size_t close = closing(code, open, '(', ')');
        if (name.empty() || isKeyword(name) || parameter.empty() || close == std::string::npos) continue;
        const std::size_t body = code.find('{', close);
        if (body == std::string::npos || code.find(';', close) < body) continue;
        const std::size_t bodyEnd = closing(code, body, '{', '}');
        if (bodyEnd == std::string::npos) continue;
        definitions[name].push_back({path, index, parameter, body, bodyEnd});
      }
    }
  // The getters (`name() const { return member; }`) of a member in the files, and the calls
  // anywhere they are handed to, with the file of each call.
  std::map<std::string, std::set<std::pair<Call, std::string>>> getterCache;
  const auto gettersHandedTo = [&](const std::string& member, const std::vector<Member>& where) {
    std::set<std::pair<Call, std::string>> calls;
    const std::string getterTail = "() const { return " + member + "; }";
    for (const Member& file : where)
      for (std::size_t g = file.code->find(getterTail); g != std::string::npos; g = file.code->find(getterTail, g + 1)) {
        const std::string getter = identifierBefore(*file.code, g);
        if (getter.empty()) continue;
        auto known = getterCache.find(getter);
        if (known == getterCache.end()) {
          known = getterCache.emplace(getter, std::set<std::pair<Call, std::string>>{}).first;
          for (const auto& [other, any] : files)
            for (const auto& [call, at] : callsHanded(any, getter + "()"))
              known->second.insert({call, other + "#" + enclosingFunction(any, at)});
        }
        calls.insert(known->second.begin(), known->second.end());
      }
    return calls;
  };
  // What a call with the text as argument `index` compares it against, as places.
  std::map<Call, std::set<std::string>> callCache;
  std::function<void(const Call&, std::set<std::string>&)> callTargets;
  callTargets = [&](const Call& call, std::set<std::string>& into) {
    if (const auto known = callCache.find(call); known != callCache.end()) {
      into.insert(known->second.begin(), known->second.end());
      return;
    }
    callCache[call];  // a recursion ends here
    std::set<std::string> where;
    const auto defined = definitions.find(call.first);
    if (defined == definitions.end()) return;
    for (const Definition& d : defined->second) {
      if (d.index != call.second) continue;
      const std::string& code = files.at(d.path);
      const std::string body = code.substr(d.bodyBegin, d.bodyEnd - d.bodyBegin + 1);
      const std::string& file = places[d.path].name;
      // The parameter, and each element of it a loop takes (`for (const std::string& t : list)`).
      std::vector<std::string> names{d.parameter};
      const std::string loop = " : " + d.parameter + ")";
      for (std::size_t k = body.find(loop); k != std::string::npos; k = body.find(loop, k + 1))
        if (const std::string element = identifierBefore(body, k); !element.empty()) names.push_back(element);
      for (const std::string& name : names) {
        if (comparesTo(body, name)) where.insert(file + " (" + call.first + ")");
        for (const Call& next : handedTo(body, name))
          if (next != call) callTargets(next, where);
        // Kept in a member (`basis_ = basis;`, `rate_.basis = basis;`, `mode = basis;`), not a
        // local declared with it.
        for (const std::string& kept : {" = " + name + ";", " += " + name + ";"})
        for (std::size_t k = body.find(kept); k != std::string::npos; k = body.find(kept, k + 1)) {
          const std::string member = identifierBefore(body, k);
          if (member.empty()) continue;
          const std::size_t begin = k - member.size();
          const bool field = begin > 0 && body[begin - 1] == '.';  // `rate_.basis`
          std::size_t before = begin;
          while (before > 0 && body[before - 1] == ' ') --before;
          const bool statement = before > 0 && (body[before - 1] == '{' || body[before - 1] == ';' ||
                                                body[before - 1] == '\n' || body[before - 1] == '}');
          if (member.back() != '_' && !field && !statement) continue;
          for (const Member& other : inFolder(d.path, "")) {
            if (comparesTo(*other.code, member)) where.insert(other.name + " (" + member + ")");
            for (const Call& next : handedTo(*other.code, member))
              if (next != call) callTargets(next, where);
          }
          for (const auto& [next, from] : gettersHandedTo(member, inFolder(d.path, "")))
            if (next != call) callTargets(next, where);
        }
      }
    }
    callCache[call] = where;
    into.insert(where.begin(), where.end());
  };
  const OperationTypesOfFiles typesOf(files);
  std::vector<Member> everyFile;
  std::vector<const std::string*> everyCode;
  for (const auto& [path, code] : files) {
    everyFile.push_back({places[path].name, path, &code});
    everyCode.push_back(&code);
  }
  // The members a statement keeps the text of `handle` in (`componentPhases_ = yields.phases;`).
  const auto keptIn = [](const std::string& code, const std::string& handle) {
    std::vector<std::string> kept;
    for (std::size_t at = code.find(handle); at != std::string::npos; at = code.find(handle, at + 1)) {
      if (code.compare(at + handle.size(), 1, ";") != 0 || (at > 0 && isWordChar(code[at - 1]))) continue;
      const std::size_t k = at >= 3 && code.compare(at - 3, 3, " = ") == 0    ? at - 3
                            : at >= 4 && code.compare(at - 4, 4, " += ") == 0 ? at - 4
                                                                              : std::string::npos;
      if (k == std::string::npos) continue;
      const std::string member = identifierBefore(code, k);
      if (!member.empty() && member.back() == '_' && member != handle) kept.push_back(member);
    }
    return kept;
  };
  // Where the text `handle` (a member, a local, or a path to one: `yields_.phases`) holds is
  // compared in the files `scope`, handed on to a comparison, or kept in a member that is; by
  // site (`site`, or the file of each find where it is empty).
  using Found = std::map<std::string, std::set<std::string>>;
  std::set<std::pair<std::string, std::string>> followed;  // a member kept back and forth
  std::function<void(const std::string&, const std::vector<Member>&, const std::string&, Found&)> follow;
  follow = [&](const std::string& handle, const std::vector<Member>& scope, const std::string& site, Found& found) {
    for (const Member& file : scope) {
      std::set<std::string> where;
      if (comparesTo(*file.code, handle)) where.insert(file.name + " (" + handle + ")");
      for (const Call& call : handedTo(*file.code, handle)) callTargets(call, where);
      const std::string& at = site.empty() ? file.path : site;
      if (!where.empty()) found[at].insert(where.begin(), where.end());
      for (const std::string& member : keptIn(*file.code, handle))
        if (followed.insert({file.path, member}).second)
          follow(member, inFolder(file.path, places[file.path].stem), at, found);
    }
    if (handle.find_first_of(".-(") != std::string::npos) return;
    for (const auto& [call, from] : gettersHandedTo(handle, scope)) {
      std::set<std::string> where;
      callTargets(call, where);
      if (!where.empty()) found[from].insert(where.begin(), where.end());
    }
  };
  // The type a variable is declared with in the files (`YieldLists lists;`,
  // `KineticReactorInputs kinetic_;`): a class's name, empty where none is.
  const auto typeOf = [](const std::vector<Member>& scope, const std::string& name) -> std::string {
    for (const Member& file : scope) {
      const std::string& code = *file.code;
      for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const std::size_t after = at + name.size();
        if (at == 0 || isWordChar(code[at - 1]) || after >= code.size() || isWordChar(code[after])) continue;
        // Not a comment's word ("Every record starts ...").
        const std::size_t line = code.rfind('\n', at);
        if (code.find("//", line == std::string::npos ? 0 : line) < at) continue;
        std::size_t before = at;
        if (code[before - 1] != ' ') continue;
        --before;
        while (before > 0 && (code[before - 1] == '&' || code[before - 1] == '*')) --before;
        const std::string type = identifierBefore(code, before);
        if (!type.empty() && std::isupper(static_cast<unsigned char>(type.front())) &&
            (type.size() == before || code[before - type.size() - 1] != ':'))
          return type;
      }
    }
    return {};
  };
  // The variables of a class (`YieldLists yields_;`, `const ReactorStopTargets& targets`) in
  // every file, with where each is declared, and its getters (`getYieldLists()`) as names
  // ending in "()".
  struct Variable {
    std::string path, name;
    std::size_t at;
  };
  std::map<std::string, std::vector<Variable>> variablesCache;
  const auto variablesOf = [&](const std::string& type) -> const std::vector<Variable>& {
    if (const auto known = variablesCache.find(type); known != variablesCache.end()) return known->second;
    std::vector<Variable>& found = variablesCache[type];
    for (const auto& [path, code] : files)
      for (std::size_t at = code.find(type); at != std::string::npos; at = code.find(type, at + 1)) {
        std::size_t end = at + type.size();
        if ((at > 0 && (isWordChar(code[at - 1]) || code[at - 1] == ':')) || end >= code.size() ||
            isWordChar(code[end]))
          continue;
        while (end < code.size() && (code[end] == '&' || code[end] == '*')) ++end;
        if (end >= code.size() || code[end] != ' ') continue;
        std::size_t nameEnd = ++end;
        while (nameEnd < code.size() && isWordChar(code[nameEnd])) ++nameEnd;
        if (nameEnd == end || nameEnd + 1 >= code.size()) continue;
        std::string name = code.substr(end, nameEnd - end);
        if (code.compare(nameEnd, 3, "() ") == 0) {
          name += "()";
        } else if (std::string(";=),{").find(code[nameEnd]) == std::string::npos &&
                   code.compare(nameEnd, 2, " =") != 0) {
          continue;
        }
        found.push_back({path, name, end});
      }
    return found;
  };
  // The class whose body holds `at` in a header (`struct KineticReactorInputs {`), if any.
  const auto enclosingClass = [](const std::string& code, std::size_t at) -> std::string {
    for (const char* head : {"\nstruct ", "\nclass "})
      for (std::size_t k = code.rfind(head, at); k != std::string::npos; k = k == 0 ? std::string::npos : code.rfind(head, k - 1)) {
        const std::size_t nameAt = k + std::string(head).size();
        std::size_t end = nameAt;
        while (end < code.size() && isWordChar(code[end])) ++end;
        const std::size_t open = code.find('{', end);
        if (open == std::string::npos || open > at || code.find(';', end) < open) continue;
        if (closing(code, open, '{', '}') > at) return code.substr(nameAt, end - nameAt);
      }
    return {};
  };
  // A text kept in a member of a class (`tail` of `yields_.phases`, `validPhases` of
  // `kinetic_.validPhases`), followed through every variable of the class: in the files of
  // the class that holds a marked member, a local's own file, and, for a member of another
  // class, through that class's variables in turn. Found at the read's site where an
  // operation's file reads it, else at the variable's.
  std::function<void(const std::string&, const std::string&, const std::string&, Found&, int)> followClass;
  std::map<std::string, Found> classCache;
  std::map<std::pair<std::string, std::size_t>, std::string> ownerCache;
  followClass = [&](const std::string& type, const std::string& tail, const std::string& readSite, Found& into,
                    int depth) {
    if (depth > 2) return;
    const bool readByOperation = !typesOf.of(readSite).empty();
    const std::string key = type + "|" + tail + "|" + (readByOperation ? readSite : std::string());
    if (const auto known = classCache.find(key); known != classCache.end()) {
      for (const auto& [site, where] : known->second) into[site].insert(where.begin(), where.end());
      return;
    }
    classCache[key];  // a recursion ends here
    Found found;
    for (const Variable& v : variablesOf(type)) {
      const std::string& code = files.at(v.path);
      const bool header = fs::path(v.path).extension() == ".h";
      const std::string site = readByOperation ? readSite
                               : header || v.name.back() == '_' ? v.path
                                                                : v.path + "#" + enclosingFunction(code, v.at);
      if (v.name.ends_with("()")) {
        follow(v.name + "." + tail, everyFile, site, found);
        continue;
      }
      if (v.name.back() != '_' && header) {
        auto owner = ownerCache.find({v.path, v.at});
        if (owner == ownerCache.end()) owner = ownerCache.emplace(std::pair{v.path, v.at}, enclosingClass(code, v.at)).first;
        if (!owner->second.empty() && owner->second != type)
          followClass(owner->second, v.name + "." + tail, readSite, found, depth + 1);
        continue;
      }
      const std::vector<Member> own{{places[v.path].name, v.path, &code}};
      const std::vector<Member>& scope = v.name.back() == '_' ? inFolder(v.path, places[v.path].stem) : own;
      follow(v.name + "." + tail, scope, site, found);
      follow(v.name + "->" + tail, scope, site, found);
    }
    classCache[key] = found;
    for (const auto& [site, where] : found) into[site].insert(where.begin(), where.end());
  };
  // The readers that compare the row's text themselves (`readFieldFlag`: `.is(set->m_StringValue,
  // "Yes")`), by name.
  std::set<std::string> comparingReaders;
  for (const auto& [path, code] : files)
    for (std::size_t v = code.find("m_StringValue"); v != std::string::npos; v = code.find("m_StringValue", v + 1)) {
      const std::size_t begin = code.find_last_of(";{}", v) + 1;
      const std::size_t end = code.find(';', v);
      if (comparesTo(code.substr(begin, end - begin), "m_StringValue"))
        if (const std::string reader = enclosingFunction(code, v); !reader.empty()) comparingReaders.insert(reader);
    }
  const auto isFieldAt = [](const std::string& text, std::size_t at) {
    if ((at > 0 && isWordChar(text[at - 1])) || at + 6 > text.size() || text.compare(at, 3, "100") != 0) return false;
    return text.substr(at, 6).find_first_not_of("0123456789") == std::string::npos &&
           (at + 6 == text.size() || !isWordChar(text[at + 6]));
  };
  const auto isPathChar = [](const std::string& text, std::size_t i) {
    return isWordChar(text[i]) || text[i] == '.' || (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '>') ||
           (text[i] == '>' && i > 0 && text[i - 1] == '-');
  };
  // The path that ends just before `end` (`lists.phases`, `record->basis`).
  const auto pathBefore = [&](const std::string& text, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && isPathChar(text, begin - 1)) --begin;
    return text.substr(begin, end - begin);
  };
  // The group type a read at `at` is in, where its function names one (`200015`,
  // `kRemovalGroup`) or, naming none, its files define one only (`kYieldGroupType` of a
  // helper handed the group): 0 where that is not one.
  const auto groupOfRead = [&](const std::string& path, std::size_t at) -> long {
    const std::vector<Member>& own = inFolder(path, places[path].stem);
    std::map<std::string, long> constants;  // `kRemovalGroup = 200122;`
    for (const Member& file : own)
      for (std::size_t k = file.code->find(" = 200"); k != std::string::npos; k = file.code->find(" = 200", k + 1))
        if (file.code->compare(k + 9, 1, ";") == 0 &&
            file.code->substr(k + 3, 6).find_first_not_of("0123456789") == std::string::npos)
          constants[identifierBefore(*file.code, k)] = std::stol(file.code->substr(k + 3, 6));
    const std::string& code = files.at(path);
    const std::size_t previous = code.rfind("\n}", at);
    const std::size_t begin = previous == std::string::npos ? 0 : previous + 2;
    const std::string body = " " + code.substr(begin, code.find("\n}", at) - begin) + " ";
    std::set<long> named;
    for (std::size_t k = body.find("200"); k != std::string::npos; k = body.find("200", k + 1))
      if ((k == 0 || !isWordChar(body[k - 1])) && k + 6 <= body.size() &&
          body.substr(k, 6).find_first_not_of("0123456789") == std::string::npos &&
          (k + 6 == body.size() || !isWordChar(body[k + 6])))
        named.insert(std::stol(body.substr(k, 6)));
    for (const auto& [name, group] : constants)
      for (std::size_t k = body.find(name); k != std::string::npos; k = body.find(name, k + 1))
        if (!isWordChar(body[k - 1]) && !isWordChar(body[k + name.size()])) named.insert(group);
    if (named.empty())
      for (const auto& [name, group] : constants) named.insert(group);
    return named.size() == 1 ? *named.begin() : 0;
  };
  std::map<std::string, bool> declaredAnywhere;
  std::map<long, ComparedText> compared;
  for (const auto& [path, text] : files) {
    // Every six-figure field type followed by the member or local it is read into.
    for (std::size_t at = text.find("100"); at != std::string::npos; at = text.find("100", at + 1)) {
      if (!isFieldAt(text, at)) continue;
      const std::string field = text.substr(at, 6);
      // A unit's name is judged as a unit.
      const auto [open, index] = callAround(text, at);
      if (open != std::string::npos && identifierBefore(text, open).find("Unit") != std::string::npos) continue;
      Found found;
      followed.clear();
      std::string member;
      std::size_t next = at + 6;
      if (text.compare(next, 2, ", ") == 0) {
        next += 2;
        // A list each row's text is added to (`F, [&] { list_.add(fields->m_StringValue); }`).
        const bool list = text.compare(next, 6, "[&] { ") == 0;
        if (list) next += 6;
        if (next < text.size() && text[next] == '&') ++next;
        std::size_t end = next;
        while (end < text.size() && isPathChar(text, end)) ++end;
        std::string path = text.substr(next, end - next);
        if (list) {
          const std::size_t value = text.find("m_StringValue", end);
          if (path.ends_with(".add") && text.compare(end, 1, "(") == 0 && value != std::string::npos &&
              text.find(';', end) > value)
            member = path.substr(0, path.size() - 4);
        } else if (end < text.size() && (text[end] == ')' || text[end] == ',' || text[end] == '}')) {
          member = path;
        }
      }
      // A list of texts the list accessor reads (`phases_ = lists.texts(F);`).
      if (member.empty() && open != std::string::npos && identifierBefore(text, open) == "texts") {
        std::size_t s = open;
        while (s > 0 && isPathChar(text, s - 1)) --s;
        if (s >= 3 && text.compare(s - 3, 3, " = ") == 0) member = pathBefore(text, s - 3);
      }
      // Declared a text in the reader's files (a member without a mark, in its header); a
      // member of a class, in that class's.
      std::vector<const std::string*> codes;
      for (const Member& file : inFolder(path, places[path].stem)) codes.push_back(file.code);
      const auto declared = [&](const std::string& held) {
        const std::size_t mark = held.find_last_of(".>");
        if (mark == std::string::npos) return declaredText(codes, held);
        const std::string last = held.substr(mark + 1);
        auto known = declaredAnywhere.find(last);
        if (known == declaredAnywhere.end()) known = declaredAnywhere.emplace(last, declaredText(everyCode, last)).first;
        return known->second;
      };
      if (member.empty() || std::isdigit(static_cast<unsigned char>(member.front())) || !declared(member))
        member.clear();
      // Else the row's text taken in the statements that follow, before the next field is
      // read: kept (`basis = fields->m_StringValue`), added to a list, compared, or handed on.
      if (member.empty()) {
        std::size_t limit = std::min(text.size(), at + 300);
        for (std::size_t k = at + 6; k < limit; ++k)
          if (isFieldAt(text, k)) limit = k;
        const std::size_t v = text.find("m_StringValue", at + 6);
        // Not a test of the row for a text (`IsFieldNull(&fields->m_StringValue)`).
        if (v != std::string::npos && v < limit &&
            text.substr(text.find_last_of(";{}", v) + 1, v - text.find_last_of(";{}", v)).find("IsFieldNull(") ==
                std::string::npos) {
          std::size_t s = v;
          while (s > 0 && (isPathChar(text, s - 1) || (text[s - 1] == ')' && s > 1 && text[s - 2] == '(')))
            s -= text[s - 1] == ')' ? 2 : 1;
          const std::size_t begin = text.find_last_of(";{}", v) + 1;
          const std::size_t end = text.find(';', v);
          if (s >= 3 && text.compare(s - 3, 3, " = ") == 0) {
            member = pathBefore(text, s - 3);
          } else if (s >= 5 && text.compare(s - 5, 5, ".add(") == 0) {
            member = pathBefore(text, s - 5);
          } else if (comparesTo(text.substr(begin, end - begin), "m_StringValue")) {
            found[path].insert(places[path].name + " (" + field + ")");
          } else if (const auto [callOpen, callIndex] = callAround(text, s); callOpen != std::string::npos) {
            const std::string function = identifierBefore(text, callOpen);
            if (!function.empty() && !isKeyword(function)) {
              std::set<std::string> where;
              callTargets({function, callIndex}, where);
              if (!where.empty()) found[path].insert(where.begin(), where.end());
            }
          }
        }
      }
      // Or read by a reader that compares it itself.
      if (open != std::string::npos && comparingReaders.count(identifierBefore(text, open)))
        found[path].insert(places[path].name + " (" + identifierBefore(text, open) + ")");
      if (!member.empty()) {
        const std::size_t dot = member.find_first_of(".-");
        const std::string root = member.substr(0, dot);
        // A member is compared in the reader's files, a local in its own.
        const bool local = root.back() != '_';
        const std::vector<Member> own{{places[path].name, path, &text}};
        const std::vector<Member>& readerFiles = local ? own : inFolder(path, places[path].stem);
        if (declared(member)) {
          follow(member, readerFiles, path, found);
          if (dot != std::string::npos)
            if (const std::string type = typeOf(inFolder(path, places[path].stem), root); !type.empty())
              followClass(type, member.substr(member[dot] == '.' ? dot + 1 : dot + 2), path, found, 0);
        }
      }
      if (found.empty()) continue;
      ComparedText& entry = compared[std::stol(field)];
      const long group = groupOfRead(path, at);
      for (const auto& [site, where] : found) {
        entry.placesBySite[site].insert(where.begin(), where.end());
        if (group != 0) entry.groupBySite[site] = group;
      }
    }
  }
  return compared;
}

// The compared field texts without options where they are compared: "<field>" where no
// operation type has its options, "<field> of operation type <type>" where the operation type
// whose file reads it (or hands it on to the comparison) has none; a helper no operation's file
// owns needs the options of every operation type. Each with the places it is compared.
std::vector<std::string> textsWithoutOptions(const std::map<long, ComparedText>& compared,
                                             const std::map<std::string, std::string>& files) {
  const OperationTypesOfFiles typesOf(files);
  // The type's own options (in some group), or every operation's in every group: every
  // operation's options for one group leave the field unjudged in the type's other groups.
  const auto given = [](long type, long field, long group) {
    for (const FieldTextOptionsEntry& entry : fieldTextOptionsEntries())
      if (entry.fieldType == field &&
          (entry.operationType == type ||
           (entry.operationType == 0 && (entry.groupType == 0 || (group != 0 && entry.groupType == group)))))
        return true;
    return false;
  };
  std::vector<std::string> missing;
  for (const auto& [field, text] : compared) {
    std::string shown;
    std::set<std::string> all;
    for (const auto& [site, where] : text.placesBySite) all.insert(where.begin(), where.end());
    for (const std::string& place : all) shown += " " + place;
    bool any = false;
    for (const FieldTextOptionsEntry& entry : fieldTextOptionsEntries()) any = any || entry.fieldType == field;
    if (!any) {
      missing.push_back(std::to_string(field) + ":" + shown);
      continue;
    }
    for (const auto& [site, where] : text.placesBySite) {
      std::string compared;
      for (const std::string& place : where) compared += " " + place;
      const std::string file = fs::path(site).filename().string();
      const std::set<long> types = typesOf.of(site, files);
      const auto read = text.groupBySite.find(site);
      const long group = read == text.groupBySite.end() ? 0 : read->second;
      if (types.empty() && !given(0, field, group))
        missing.push_back(std::to_string(field) + " of every operation type, read in " + file + ":" + compared);
      for (const long type : types)
        if (!given(type, field, group))
          missing.push_back(std::to_string(field) + " of operation type " + std::to_string(type) + ", read in " +
                            file + ":" + compared);
    }
  }
  return missing;
}

// Every field text a reader compares to a literal has its options (TextOptions) for every
// operation type that reads and compares it, the options the run's check judges the text by:
// none is taken as "any other text" in silence.
TEST(ReferenceMapSchemaTest, EveryFieldTextAReaderComparesHasItsOptions) {
  const std::map<std::string, std::string> files = test::sourceFiles(std::string(BW_SOURCE_DIR) + "/src");
  const std::map<long, ComparedText> compared = comparedFieldTexts(files);
  // The scan sees the readers: the heat mode React reads and its model compares.
  ASSERT_TRUE(compared.count(100058)) << "the scan found no reader";
  // And the texts handed on: the still's end point its model compares, the arrangement the
  // exchanger's setter compares, the location read through a getter, the amount basis a
  // sub-model keeps and compares, the phase list a helper reads and a sub-model decides, the
  // layer list handed as one of several arguments, the heat-effect basis an external
  // operation keeps in a member without a mark and its model hands on, a phase list each
  // row's text is added to, a basis its model appends to a member.
  for (const long handed : {100194L, 100114L, 100234L, 100236L, 100186L, 100050L, 100022L, 100189L, 100191L})
    ASSERT_TRUE(compared.count(handed)) << "the scan missed field " << handed << ", handed on to a model";
  std::size_t sites = 0;
  for (const auto& [field, text] : compared) sites += text.placesBySite.size();
  std::cout << "[ scan     ] " << compared.size() << " field types compared, read or handed on at " << sites
            << " sites\n";
  EXPECT_EQ(textsWithoutOptions(compared, files), std::vector<std::string>{});
}

// A fixture of two operations that read the same field type and compare it to their own
// literals, with options for one only; and texts handed to helpers of several arguments.
TEST(ReferenceMapSchemaTest, TheScanNeedsTheOptionsOfEachOperationTypeThatComparesAText) {
  const std::string react = std::string(BW_SOURCE_DIR) + "/src/operations/reaction/";
  const std::string custom = std::string(BW_SOURCE_DIR) + "/src/external/spreadsheet/";
  // 100022 has options for Age (1) and the external operation (63), none for Vent (31);
  // 100058's are every operation's; 100999 has none.
  std::map<std::string, std::string> files = {
      {react + "BatchVent.h", "class BatchVent {\n  std::string basis_;\n  std::string shape_;\n  std::string mode_;\n};\n"},
      {react + "BatchAge.h", "class BatchAge {\n  std::string basis_;\n  std::string mode_;\n};\n"},
      {react + "BatchVent.cpp",
       "void BatchVent::readData() {\n  readFieldText(100022, &basis_, fields);\n"
       "  model.setSplit(components_, basis_, 3);\n  readFieldText(100999, &shape_, fields);\n"
       "  helper(1, shape_);\n}\n"},
      {react + "BatchVentModel.cpp",
       "void BatchVentModel::setSplit(const Array<PureComponent>& c, const std::string& layer, int n) {\n"
       "  if (equalsIgnoreCase(layer, \"Top\")) top_ = true;\n}\n"
       "void helper(int n, std::string_view text) {\n  for (const std::string& t : text) use(t);\n}\n"
       "void use(const std::string& each) {\n  if (each == \"Round\") round_ = true;\n}\n"},
      {react + "BatchAge.cpp",
       "void BatchAge::readData() {\n  readFieldText(100022, &basis_, fields);\n"
       "  if (basis_ == \"Feed\") feed_ = true;\n  readFieldText(100058, &mode_, fields);\n"
       "  if (mode_ == \"Heat\") heat_ = true;\n}\n"},
      {custom + "BatchCustom.cpp",
       "void BatchCustom::readData() {\n  std::string basis;\n  readFieldText(100022, &basis, fields);\n"
       "  model->setHeatEffectBasis(basis);\n}\n"},
      {custom + "BatchCustomModel.h",
       "class BatchCustomModel {\n  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis = basis; }\n"
       "  std::string heatEffectBasis;\n};\n"},
      {custom + "BatchCustomModel.cpp",
       "void BatchCustomModel::run() {\n  effect.setBasis(heatEffectBasis);\n}\n"
       "void SubModelHeatEffect::setBasis(const std::string& basis) {\n"
       "  if (textoptions::heatEffectBases().holds(basis)) basis_ = basis;\n}\n"},
  };
  const std::map<long, ComparedText> compared = comparedFieldTexts(files);
  EXPECT_EQ(textsWithoutOptions(compared, files),
            (std::vector<std::string>{"100022 of operation type 31, read in BatchVent.cpp: BatchVentModel.cpp (setSplit)",
                                      "100999: BatchVentModel.cpp (use)"}));
  // The external operation's local, kept in its model's member and handed on to a sub-model.
  ASSERT_TRUE(compared.count(100022));
  EXPECT_EQ(compared.at(100022).placesBySite.at(custom + "BatchCustom.cpp"),
            std::set<std::string>{"BatchCustomModel.cpp (setBasis)"});
  // Vent comparing a field every operation has options for: nothing is missing.
  files.erase(react + "BatchVent.cpp");
  files[react + "BatchVent.cpp"] = "void BatchVent::readData() {\n  readFieldText(100058, &mode_, fields);\n"
                                     "  model.setMode(1, mode_);\n}\n";
  files[react + "BatchVentModel.cpp"] =
      "void BatchVentModel::setMode(int n, const std::string& mode) {\n  if (mode == \"Sideways\") odd_ = true;\n}\n";
  EXPECT_EQ(textsWithoutOptions(comparedFieldTexts(files), files), std::vector<std::string>{});
}

// A text kept in a member of a class: a helper's returned lists whose phases an operation's
// model compares, and a member of a member whose text a writer in another folder compares.
TEST(ReferenceMapSchemaTest, TheScanFollowsATextKeptInAMemberOfAClass) {
  const std::string src = std::string(BW_SOURCE_DIR) + "/src/";
  std::map<std::string, std::string> files = {
      {src + "operations/framework/Lists.h",
       "struct PhaseLists {\n  Array<std::string> phases;\n};\ninline constexpr long kListGroup = 200015;\n"},
      {src + "operations/framework/Lists.cpp",
       "PhaseLists readLists(long groupID) {\n  PhaseLists lists;\n  forEachRow(fields, stepID, groupID, 100050, true,\n"
       "             [&](const CFieldDataSet& row) { lists.phases.add(row.m_StringValue); });\n  return lists;\n}\n"},
      {src + "operations/reaction/BatchVent.h",
       "class BatchVent : public Operation {\n  PhaseLists lists_;\n  Inputs inputs_;\n};\n"},
      {src + "operations/reaction/BatchVent.cpp",
       "void BatchVent::readData() {\n  lists_ = readLists(group);\n  model.setPhases(lists_.phases);\n"
       "  readFieldText(100283, &inputs_.validPhases, fields, stepID, groupID);\n}\n"},
      {src + "operations/reaction/BatchVentModel.cpp",
       "void BatchVentModel::setPhases(const Array<std::string>& phases) {\n"
       "  for (const std::string& p : phases) use(p);\n}\nvoid use(const std::string& p) {\n"
       "  if (p == \"SOLID\") solid_ = true;\n}\n"},
      {src + "external/dynamic/Inputs.h", "struct Inputs {\n  std::string validPhases;\n};\n"},
      {src + "external/dynamic/Writer.h", "class Writer {\n  const Inputs& inputs_;\n};\n"},
      {src + "external/dynamic/Writer.cpp",
       "void Writer::write() {\n  if (inputs_.validPhases == \"Liquid-Only\") one_ = true;\n}\n"},
  };
  // The lists are read in the yield group, whose phases every operation has options for.
  EXPECT_EQ(textsWithoutOptions(comparedFieldTexts(files), files),
            std::vector<std::string>{"100283 of operation type 31, read in BatchVent.cpp: Writer.cpp (inputs_.validPhases)"});
  // Read in a group of no options for every operation, the phases need the vent's own.
  files[src + "operations/framework/Lists.h"] =
      "struct PhaseLists {\n  Array<std::string> phases;\n};\ninline constexpr long kListGroup = 200001;\n";
  EXPECT_EQ(textsWithoutOptions(comparedFieldTexts(files), files),
            (std::vector<std::string>{"100050 of operation type 31, read in BatchVent.h: BatchVentModel.cpp (use)",
                                      "100283 of operation type 31, read in BatchVent.cpp: Writer.cpp (inputs_.validPhases)"}));
}

}  // namespace
}  // namespace bw
