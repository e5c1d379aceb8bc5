// The reference map of db/schema/step.sql against the schema files themselves: every id
// column of every table (a column whose name ends in "ID") and every field type that holds a
// LongValue in the demo has an entry, every entry names a table, column and kind that exist,
// and the stored queries that join the map give one row per field row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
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

bool endsWithId(const std::string& name) { return name.size() >= 2 && name.compare(name.size() - 2, 2, "ID") == 0; }

// Builds every schema file of `schemaDir` into `work` and answers, for each, "<database>.<table>.<column>"
// of every id column of its tables (views repeat their tables' columns).
std::set<std::string> idColumns(const std::string& schemaDir, const test::TempDir& work) {
  std::set<std::string> columns;
  for (const fs::directory_entry& entry : fs::directory_iterator(schemaDir)) {
    if (entry.path().extension() != ".sql") continue;
    const std::string database = entry.path().stem().string();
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
        if (endsWithId(column)) columns.insert(database + "." + table + "." + column);
  }
  return columns;
}

// The id columns of the schema files in `schemaDir` that the map of `stepDatabase` lacks.
std::vector<std::string> unmappedIdColumns(const std::string& schemaDir, const std::string& stepDatabase) {
  test::TempDir work;
  std::set<std::string> mapped;
  for (const std::string& row :
       rowsOf(stepDatabase, "SELECT DatabaseName || '.' || TableName || '.' || ColumnName FROM ColumnReference"))
    mapped.insert(row);
  std::vector<std::string> missing;
  for (const std::string& column : idColumns(schemaDir, work)) {
    const std::string database = column.substr(0, column.find('.'));
    if (!mapped.count(column) && !mapped.count(database + ".*.*")) missing.push_back(column);
  }
  return missing;
}

std::string schemaDir() { return std::string(BW_SOURCE_DIR) + "/db/schema"; }

TEST(ReferenceMapSchemaTest, EveryIdColumnOfTheSchemaFilesHasAnEntry) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  const std::vector<std::string> missing = unmappedIdColumns(schemaDir(), step);
  EXPECT_TRUE(missing.empty()) << "no entry in ColumnReference for " << ::testing::PrintToString(missing);
}

TEST(ReferenceMapSchemaTest, AnIdColumnAddedWithoutAnEntryIsFound) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  const std::string fixture = dir.file("schema");
  fs::create_directories(fixture);
  for (const fs::directory_entry& entry : fs::directory_iterator(schemaDir()))
    if (entry.path().extension() == ".sql")
      fs::copy_file(entry.path(), fixture + "/" + entry.path().filename().string());
  test::writeFile(fixture + "/regulatory.sql",
                  "CREATE TABLE RegulatoryCategory (CategoryID INTEGER PRIMARY KEY, Name TEXT);\n"
                  "CREATE TABLE CategoryMember (CategoryID INTEGER, MaterialID INTEGER, Share REAL);");
  EXPECT_EQ(unmappedIdColumns(fixture, step),
            (std::vector<std::string>{"regulatory.CategoryMember.CategoryID", "regulatory.CategoryMember.MaterialID",
                                      "regulatory.RegulatoryCategory.CategoryID"}));
}

TEST(ReferenceMapSchemaTest, EveryEntryNamesATableColumnAndKindThatExist) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  test::TempDir work;
  const std::set<std::string> columns = idColumns(schemaDir(), work);
  const auto exists = [&](const std::string& database, const std::string& table, const std::string& column) {
    const std::string path = work.file(database + ".db");
    if (!fs::exists(path)) return false;
    return !rowsOf(path, "SELECT 1 FROM pragma_table_info('" + table + "') WHERE name = '" + column + "'").empty();
  };
  for (const std::string& row : rowsOf(step,
                                       "SELECT c.DatabaseName, c.TableName, c.ColumnName, c.FilterColumn, "
                                       "k.Kind IS NULL, COALESCE(k.DatabaseName, ''), COALESCE(k.TableName, ''), "
                                       "COALESCE(k.KeyColumn, '') FROM ColumnReference AS c "
                                       "LEFT JOIN ReferenceKind AS k ON k.Kind = c.RefersTo")) {
    SCOPED_TRACE(row);
    std::vector<std::string> v;
    for (std::size_t start = 0;;) {
      const std::size_t bar = row.find('|', start);
      v.push_back(row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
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
  // The vent group's rule: any kind of unit, of the classes an operation's own unit may have.
  const std::string classes = rowsOf(step, "SELECT Classes FROM FieldTypeReference WHERE FieldTypeID = 100094").at(0);
  EXPECT_EQ(rowsOf(step, resolved),
            (std::vector<std::string>{
                "700|70||100094|1100|200026|Equipment|Error|Error|0|Batch,Continuous,Storage,Pool|" + classes,
                "701|70||100041|11450|200026|Material|None|Error|0||"}));
}

}  // namespace
}  // namespace bw
