// Every type column of the demo's databases that the check judges, set NULL in one of its rows:
// an error naming the table, the column and NULL, unless the column's domain gives NULL a
// meaning (DomainNull), where the run reads it in silence. The cases come from the map and the
// demo's own tables; a database's cases share one read of the run's data.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

std::string quoted(const std::string& text) {
  std::string sql = "'";
  for (char c : text) sql += c == '\'' ? std::string("''") : std::string(1, c);
  return sql + "'";
}

std::string identifier(const std::string& name) { return "\"" + name + "\""; }

std::string shownTable(const std::string& name) {
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return "[" + name + "]";
  return name;
}

struct TypeColumn {
  std::string table, column, domain;
  bool nullMeans = false;
};

// The map's type columns of a database, those a row of the demo holds and its schema lets be NULL.
std::vector<TypeColumn> nullableTypeColumns(const std::string& map, const std::string& database,
                                            const std::string& path) {
  std::vector<TypeColumn> columns;
  for (const auto& r : test::queryRows(map, "SELECT c.TableName, c.ColumnName, c.Domain, d.Domain IS NOT NULL "
                                            "FROM ColumnClass AS c LEFT JOIN DomainNull AS d ON d.Domain = c.Domain "
                                            "WHERE c.Class = 'Type' AND c.CheckedBy = 'Map' AND c.DatabaseName = " +
                                                quoted(database) + " ORDER BY 1, 2")) {
    const std::string table = r[0], column = r[1];
    // A field row of no type is the field-row sweep's: its operation's readers meet it too.
    if (table == "TblFieldData" && column == "FieldTypeID") continue;
    if (test::queryText(path, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = " + quoted(table)) ==
        "0")
      continue;
    if (test::queryText(path, "SELECT \"notnull\" OR pk > 0 FROM pragma_table_info(" + quoted(table) + ") WHERE name = " +
                                  quoted(column)) != "0")
      continue;
    if (test::queryText(path, "SELECT count(*) FROM " + identifier(table) + " WHERE " + identifier(column) +
                                  " IS NOT NULL") == "0")
      continue;
    columns.push_back({table, column, r[2], r[3] == "1"});
  }
  return columns;
}

void sweepDatabase(const std::string& database, long stepID) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string map = demo.stepPath(stepID);
  const std::string path = database == "step"      ? map
                           : database == "project" ? demo.projectPath()
                                                   : demo.databaseDir() + database + ".db";
  const std::vector<TypeColumn> columns = nullableTypeColumns(map, database, path);
  ASSERT_FALSE(columns.empty()) << database;
  std::string edit;
  for (const TypeColumn& c : columns) {
    // One row: by its key, where the table has no rowid.
    std::string key;
    for (const auto& k : test::queryRows(path, "SELECT name FROM pragma_table_info(" + quoted(c.table) +
                                                   ") WHERE pk > 0 ORDER BY pk"))
      key += (key.empty() ? "" : ", ") + identifier(k[0]);
    if (key.empty()) key = "rowid";
    edit += "UPDATE " + identifier(c.table) + " SET " + identifier(c.column) + " = NULL WHERE (" + key +
            ") IN (SELECT " + key + " FROM " + identifier(c.table) + " WHERE " + identifier(c.column) +
            " IS NOT NULL LIMIT 1);";
  }
  test::runSql(path, edit);
  const test::DataCheck check = test::checkDemoData(demo, stepID);
  std::map<std::string, int> counts;
  for (const TypeColumn& c : columns) {
    SCOPED_TRACE(database + " " + c.table + "." + c.column + " (" + c.domain + ")");
    const std::string named = check.lineNaming({"Error: ", shownTable(c.table) + "." + c.column + " of ", " holds NULL"});
    if (c.nullMeans) {
      // Its domain takes it; an id the row's kind makes of it is the reference check's to judge.
      EXPECT_EQ(check.lineNaming({"Error: ", shownTable(c.table) + "." + c.column + " of ", " holds NULL, which is not "}),
                "")
          << "NULL has a meaning in " << c.domain;
      ++counts["NULL read as its domain's meaning"];
    } else {
      EXPECT_NE(named, "") << check.shown();
      ++counts["NULL named as an error"];
    }
  }
  for (const auto& [kind, count] : counts) std::cout << "[ counts   ] " << database << ": " << kind << ": " << count << "\n";
}

TEST(TypeNullSweepTest, EveryTypeColumnOfTheStepsNullIsNamedUnlessItsDomainGivesNullAMeaning) {
  for (long step : {1, 2, 3, 4}) sweepDatabase("step", step);
}

TEST(TypeNullSweepTest, EveryTypeColumnOfTheProjectAndLibrariesNullIsNamedUnlessItsDomainGivesNullAMeaning) {
  for (const char* database : {"project", "equipment", "materials", "catalog"}) sweepDatabase(database, 1);
}

}  // namespace
}  // namespace bw
