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
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/CategoryColumnCheck.h"
#include "database/NameDomains.h"
#include "database/TextOptions.h"
#include "foundation/EquipmentClassNames.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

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
  // A map that classes a unit type or a property's number as text, as before, is found.
  const std::string fixture = test::makeDatabase(
      dir.file("fixture.db"), "step",
      "UPDATE ColumnClass SET Class = 'Text', Domain = NULL WHERE TableName = 'TblUOMSetDetail' AND "
      "ColumnName = 'UOMType';"
      "UPDATE ColumnClass SET Domain = 'Whole' WHERE TableName = 'SolidsAMP' AND ColumnName = 'MaterialPropertyID';");
  EXPECT_EQ(nameKeyedColumnsNotTyped(fixture),
            (std::vector<std::string>{"materials.SolidsAMP.MaterialPropertyID: Type Whole",
                                      "project.TblUOMSetDetail.UOMType: Text "}));
  // A class's name and the property names are the plant's own texts, judged by no domain.
  for (const char* column : {"equipment.EquipmentClass.ClassName", "equipment.ActualEquipmentProperty.PropertyName",
                             "catalog.CatalogEquipmentProperty.PropertyName"})
    EXPECT_EQ(rowsOf(step, std::string("SELECT Class || ' ' || COALESCE(Domain, '') FROM ColumnClass WHERE "
                                       "DatabaseName || '.' || TableName || '.' || ColumnName = '") +
                               column + "'"),
              std::vector<std::string>{"Text "})
        << column;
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


// Plain string search over the source (a regular expression is far too slow under the
// sanitizers).
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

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

// The identifier that ends just before `end` (a `set...` call's name, say).
std::string identifierBefore(const std::string& code, std::size_t end) {
  std::size_t begin = end;
  while (begin > 0 && isWordChar(code[begin - 1])) --begin;
  return code.substr(begin, end - begin);
}

// The field texts the operations compare, as their code reads them: every field type a reader
// reads into a member (`readFieldText(F, &member_`, `readText(..., F, member_)`, `text(F,
// &member_`) that the reader's files (its own, its model's: the files of its folder whose names
// begin with its own) compare to a literal, or hand on to a setter (in the reader's folder, or
// anywhere through the member's getter) that compares its argument or keeps it in a member its
// folder compares. Derived from the source, so that a comparison added to a reader or to the
// model it feeds shows here.
std::map<long, std::set<std::string>> comparedFieldTexts(const std::string& sourceDir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceDir)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    files[entry.path().string()] = text.str();
  }
  struct Place {
    std::string folder, stem, name;
  };
  std::map<std::string, Place> places;
  for (const auto& [path, code] : files) {
    const fs::path file(path);
    places[path] = {file.parent_path().string(), file.stem().string(), file.filename().string()};
  }
  // The files of the folder of `of` whose names begin with the prefix.
  std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, const std::string*>>> folders;
  const auto inFolder = [&](const std::string& of, const std::string& stemPrefix) -> const auto& {
    const std::string& folder = places[of].folder;
    auto known = folders.find({folder, stemPrefix});
    if (known != folders.end()) return known->second;
    auto& found = folders[{folder, stemPrefix}];
    for (const auto& [other, code] : files)
      if (const Place& place = places[other]; place.folder == folder && place.stem.rfind(stemPrefix, 0) == 0)
        found.emplace_back(place.name, &code);
    return found;
  };
  // The calls `f(... handle)` in `code` (`set...` ones only where `setters`): the functions a
  // text is handed to.
  const auto handedTo = [](const std::string& code, const std::string& handle, bool setters = true) {
    std::set<std::string> called;
    for (std::size_t at = code.find(handle); at != std::string::npos; at = code.find(handle, at + 1)) {
      const std::size_t after = at + handle.size();
      if ((at > 0 && isWordChar(code[at - 1])) || after >= code.size() || code[after] != ')') continue;
      // Back to the call's open bracket, on the line, past the path to the handle.
      std::size_t open = at;
      while (open > 0 && code[open - 1] != '(' && code[open - 1] != ';' && code[open - 1] != '\n') --open;
      if (open == 0 || code[open - 1] != '(') continue;
      const std::string setter = identifierBefore(code, open - 1);
      if (!setter.empty() && (!setters || setter.rfind("set", 0) == 0)) called.insert(setter);
    }
    return called;
  };
  // Where each function taking one text is defined: the name and where its parameter begins.
  std::map<std::string, std::vector<std::pair<std::string, std::size_t>>> definitions;
  const std::string parameterHead = "(const std::string& ";
  for (const auto& [path, code] : files)
    for (std::size_t at = code.find(parameterHead); at != std::string::npos; at = code.find(parameterHead, at + 1))
      if (const std::string name = identifierBefore(code, at); !name.empty())
        definitions[name].emplace_back(path, at + parameterHead.size());
  // The setter's definitions (`setX(const std::string& p) ... {body}`): where the body
  // compares its argument, or keeps it in a member its folder compares.
  std::map<std::string, std::set<std::string>> setterCache;
  std::function<void(const std::string&, std::set<std::string>&)> setterTargets;
  setterTargets = [&](const std::string& setter, std::set<std::string>& into) {
    if (const auto known = setterCache.find(setter); known != setterCache.end()) {
      into.insert(known->second.begin(), known->second.end());
      return;
    }
    std::set<std::string>& where = setterCache[setter];
    const auto defined = definitions.find(setter);
    if (defined == definitions.end()) return;
    for (const auto& [path, nameAt] : defined->second) {
      const std::string& code = files.at(path);
      const std::size_t nameEnd = code.find(')', nameAt);
      const std::size_t open = code.find('{', nameEnd);
      if (nameEnd == std::string::npos || open == std::string::npos || code.find(';', nameEnd) < open) continue;
      const std::string parameter = code.substr(nameAt, nameEnd - nameAt);
      const std::size_t close = code.find("\n}", open);
      const std::size_t line = code.find('\n', open);
      const std::size_t stop = code.find('}', open) < line ? code.find('}', open) : close;
      const std::string body = code.substr(open, stop == std::string::npos ? std::string::npos : stop - open);
      const std::string& file = places[path].name;
      if (comparesTo(body, parameter)) where.insert(file + " (" + setter + ")");
      // Handed on to a function that compares it (`settlingFraction(text)`).
      std::set<std::string> further;
      for (const std::string& next : handedTo(body, parameter, false))
        if (next != setter) setterTargets(next, further);
      where.insert(further.begin(), further.end());
      const std::string kept = " = " + parameter + ";";
      for (std::size_t k = body.find(kept); k != std::string::npos; k = body.find(kept, k + 1)) {
        const std::string member = identifierBefore(body, k);
        const bool field = k > member.size() && body[k - member.size() - 1] == '.';  // `rate_.basis`
        if (member.empty() || (member.back() != '_' && !field)) continue;
        for (const auto& [name, folderCode] : inFolder(path, ""))
          if (comparesTo(*folderCode, member)) where.insert(name + " (" + member + ")");
      }
    }
    into.insert(where.begin(), where.end());
  };
  std::map<std::string, std::set<std::string>> getterCache;  // the setters each getter feeds
  std::map<long, std::set<std::string>> compared;
  for (const auto& [path, text] : files) {
    // Every six-figure field type followed by the member it is read into.
    for (std::size_t at = text.find("100"); at != std::string::npos; at = text.find("100", at + 1)) {
      if ((at > 0 && isWordChar(text[at - 1])) || at + 6 > text.size()) continue;
      const std::string field = text.substr(at, 6);
      if (field.find_first_not_of("0123456789") != std::string::npos || isWordChar(text[at + 6])) continue;
      std::size_t next = at + 6;
      if (text.compare(next, 2, ", ") != 0) continue;
      next += 2;
      if (next < text.size() && text[next] == '&') ++next;
      std::size_t end = next;
      while (end < text.size() && isWordChar(text[end])) ++end;
      if (end >= text.size() || (text[end] != ')' && text[end] != ',' && text[end] != '}')) continue;
      const std::string member = text.substr(next, end - next);
      if (member.empty() || member.back() != '_') continue;  // a local the reader hands on by value
      std::set<std::string>& where = compared[std::stol(field)];
      const auto& readerFiles = inFolder(path, places[path].stem);
      std::set<std::string> setters;
      const std::string getterTail = "() const { return " + member + "; }";
      for (const auto& [name, code] : readerFiles) {
        if (comparesTo(*code, member)) where.insert(name + " (" + member + ")");
        for (const std::string& setter : handedTo(*code, member)) setters.insert(setter);
        for (std::size_t g = code->find(getterTail); g != std::string::npos; g = code->find(getterTail, g + 1)) {
          const std::string getter = identifierBefore(*code, g);
          if (getter.empty()) continue;
          // Handed on anywhere through the getter.
          auto known = getterCache.find(getter);
          if (known == getterCache.end()) {
            known = getterCache.emplace(getter, std::set<std::string>{}).first;
            for (const auto& [other, any] : files)
              for (const std::string& setter : handedTo(any, getter + "()")) known->second.insert(setter);
          }
          setters.insert(known->second.begin(), known->second.end());
        }
      }
      for (const std::string& setter : setters) setterTargets(setter, where);
      if (where.empty()) compared.erase(std::stol(field));
    }
  }
  return compared;
}

// Every field text a reader compares to a literal has its options (TextOptions), the options
// the run's check judges the text by: none is taken as "any other text" in silence.
TEST(ReferenceMapSchemaTest, EveryFieldTextAReaderComparesHasItsOptions) {
  const std::map<long, std::set<std::string>> compared = comparedFieldTexts(std::string(BW_SOURCE_DIR) + "/src");
  // The scan sees the readers: the heat mode React reads and its model compares.
  ASSERT_TRUE(compared.count(100058)) << "the scan found no reader";
  // And the texts handed on: the still's end point its model compares, the arrangement the
  // exchanger's setter compares, the location read through a getter, the amount basis a
  // sub-model keeps and compares.
  for (const long handed : {100194L, 100114L, 100234L, 100236L})
    ASSERT_TRUE(compared.count(handed)) << "the scan missed field " << handed << ", handed on to a model";
  std::set<long> given;
  for (const FieldTextOptionsEntry& entry : fieldTextOptionsEntries()) given.insert(entry.fieldType);
  for (const auto& [field, where] : compared) {
    std::string shown;
    for (const std::string& place : where) shown += " " + place;
    EXPECT_TRUE(given.count(field)) << "field " << field << " is compared to a literal with no options:" << shown;
  }
}

}  // namespace
}  // namespace bw
