// Every type column of the demo's databases that the check judges, set NULL in every row that
// holds a value: an error naming the table, the column, the row and NULL, unless the column's
// domain is one whose NULL this test knows to have a meaning, where the run reads it in
// silence. Which domains those are is the test's own list, not the map's. The cases come from
// the map's type columns and the demo's own tables; a database's cases share one read of the
// run's data.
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

// The domains whose NULL stands for something: no unit (the value's own), no number, no date,
// no group index (the operation's one group of its type), no databank (the user's own
// material), no text, the rule for every operation, no table (a kind the engine knows), and
// no scheduling option (the usual rules).
const std::set<std::string> kNullMeaningDomains{"Unit",         "Whole",       "Date",     "GroupIndex",
                                                "Databank",     "MaterialText", "MapSeverity", "Database",
                                                "AlgorithmOption"};

struct TypeColumn {
  std::string table, column, domain;
  bool nullMeans = false;
  std::vector<std::string> rows;  // how the check names each row that holds a value
};

// The map's type columns of a database, those a row of the demo holds and its schema lets be NULL.
std::vector<TypeColumn> nullableTypeColumns(const std::string& map, const std::string& database,
                                            const std::string& path) {
  std::vector<TypeColumn> columns;
  for (const auto& r : test::queryRows(map, "SELECT TableName, ColumnName, Domain FROM ColumnClass "
                                            "WHERE Class = 'Type' AND CheckedBy = 'Map' AND DatabaseName = " +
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
    // The row as the check names it: by its key, or its rowid where it has none.
    std::vector<std::string> keys;
    for (const auto& k : test::queryRows(path, "SELECT name FROM pragma_table_info(" + quoted(table) +
                                                   ") WHERE pk > 0 ORDER BY pk"))
      keys.push_back(k[0]);
    std::string select;
    for (const std::string& key : keys) select += (select.empty() ? "" : ", ") + identifier(key);
    if (keys.empty()) select = "rowid";
    TypeColumn found{table, column, r[2], kNullMeaningDomains.contains(r[2]), {}};
    for (const auto& row : test::queryRows(path, "SELECT " + select + " FROM " + identifier(table) + " WHERE " +
                                                     identifier(column) + " IS NOT NULL ORDER BY " + select)) {
      std::string label = keys.empty() ? "row " : "the row ";
      for (std::size_t i = 0; i < row.size(); ++i) label += (i ? ", " : "") + (keys.empty() ? "" : keys[i] + " ") + row[i];
      found.rows.push_back(label);
    }
    if (found.rows.empty()) continue;
    columns.push_back(std::move(found));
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
  for (const TypeColumn& c : columns)
    edit += "UPDATE " + identifier(c.table) + " SET " + identifier(c.column) + " = NULL;";
  test::runSql(path, edit);
  const test::DataCheck check = test::checkDemoData(demo, stepID);
  std::map<std::string, int> counts;
  for (const TypeColumn& c : columns) {
    SCOPED_TRACE(database + " " + c.table + "." + c.column + " (" + c.domain + ")");
    for (const std::string& row : c.rows) {
      const std::string cell = shownTable(c.table) + "." + c.column + " of " + row +
                               (database == "step" ? "" : " in the " + database + " database") + " holds NULL";
      if (c.nullMeans) {
        // Its domain takes it; an id the row's kind makes of it is the reference check's to judge.
        EXPECT_EQ(check.lineNaming({"Error: ", cell + ", which is not "}), "") << "NULL has a meaning in " << c.domain;
        ++counts["NULL read as its domain's meaning"];
      } else {
        EXPECT_NE(check.lineNaming({"Error: ", cell}), "") << cell << " is not named; the run said:\n" << check.shown();
        ++counts["NULL named as an error"];
      }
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
