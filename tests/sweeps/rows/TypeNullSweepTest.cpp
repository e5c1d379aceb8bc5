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
#include <utility>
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
  std::vector<std::string> values;  // and the value it holds, as text
};

// The map's type columns of a database, those a row of the demo holds and its schema lets be
// NULL (or, for texts, any it holds a text in).
std::vector<TypeColumn> typeColumns(const std::string& map, const std::string& database, const std::string& path,
                                    bool nullable = true) {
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
    // A key's text names its row, and a row of another key is another row: the name sweeps take those.
    if (test::queryText(path, std::string("SELECT ") + (nullable ? "\"notnull\" OR " : "") +
                                  "pk > 0 FROM pragma_table_info(" + quoted(table) + ") WHERE name = " + quoted(column)) !=
        "0")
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
    const std::string held = nullable ? " IS NOT NULL" : " <> '' AND typeof(" + identifier(column) + ") = 'text'";
    for (auto row : test::queryRows(path, "SELECT " + select + ", " + identifier(column) + " FROM " + identifier(table) +
                                              " WHERE " + identifier(column) + held + " ORDER BY " + select)) {
      found.values.push_back(row.back());
      row.pop_back();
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
  const std::vector<TypeColumn> columns = typeColumns(map, database, path);
  ASSERT_FALSE(columns.empty()) << database;
  std::string edit;
  for (const TypeColumn& c : columns)
    edit += "UPDATE " + identifier(c.table) + " SET " + identifier(c.column) + " = NULL;";
  test::runSql(path, edit);
  // A material's rows are told by the steps that read the material.
  const test::DataCheck check =
      database == "materials" ? test::checkDemoSteps(demo, {1, 2, 3, 4}) : test::checkDemoData(demo, stepID);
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

// The file of a database of the copy ("step" the step's).
std::string pathOf(const test::DemoCopy& demo, const std::string& database, long stepID) {
  return database == "step"      ? demo.stepPath(stepID)
         : database == "project" ? demo.projectPath()
                                 : demo.databaseDir() + database + ".db";
}

enum class Variant { Unknown, OtherCase, TrailingBlank };

// Every text a type column of a text domain holds, given a text of no domain, the same text
// in another case and with a trailing blank: an error naming the table, column, row and text;
// another case passes only where the domain takes any case (its readers compare so, which the
// scan of the readers proves), and a text of no domain only where the domain is open (the
// plant's own texts beside those the engine acts on).
void sweepTexts(const std::string& database, long stepID) {
  const test::DemoCopy pristine(test::sweepCopyParent());
  const std::string map = pristine.stepPath(stepID);
  // The tables the schema itself fills (the map, the engine's own lists) are the engine's, not the plant's.
  const test::TempDir built;
  const std::string schema = test::makeDatabase(built.file(database + ".db"), database);
  std::vector<TypeColumn> columns;
  std::map<std::string, bool> anyCase;
  std::map<std::string, bool> open;
  for (TypeColumn& c : typeColumns(map, database, pathOf(pristine, database, stepID), false)) {
    if (test::queryText(schema, "SELECT count(*) > 0 FROM " + identifier(c.table)) == "1") continue;
    // A domain by the row's scope (a material's text by its property) is its own sweep's.
    if (test::queryText(map, "SELECT ScopeColumn IS NOT NULL FROM ColumnClass WHERE DatabaseName = " +
                                 quoted(database) + " AND TableName = " + quoted(std::as_const(c.table)) +
                                 " AND ColumnName = " + quoted(std::as_const(c.column))) == "1")
      continue;
    const auto domain = test::queryRows(map, "SELECT max(IgnoreCase), max(Open) FROM ColumnDomain WHERE Domain = " +
                                                 quoted(std::as_const(c.domain)) + " AND Members GLOB '*[A-Za-z]*'");
    if (domain.empty() || domain[0][0] == "NULL") continue;
    anyCase[c.domain] = domain[0][0] == "1";
    open[c.domain] = domain[0][1] == "1";
    columns.push_back(std::move(c));
  }
  std::map<std::string, int> counts;
  for (const Variant variant : {Variant::Unknown, Variant::OtherCase, Variant::TrailingBlank}) {
    const auto edited = [&](const std::string& text) {
      if (variant == Variant::Unknown) return std::string("Sideways");
      if (variant == Variant::TrailingBlank) return text + " ";
      std::string other = text;
      for (char& ch : other) ch = std::islower(static_cast<unsigned char>(ch)) ? static_cast<char>(std::toupper(ch))
                                                                               : static_cast<char>(std::tolower(ch));
      return other;
    };
    const test::DemoCopy demo(test::sweepCopyParent());
    const std::string path = pathOf(demo, database, stepID);
    std::string edit;
    for (const TypeColumn& c : columns)
      for (const std::string& text : c.values)
        edit += "UPDATE " + identifier(c.table) + " SET " + identifier(c.column) + " = " + quoted(edited(text)) +
                " WHERE " + identifier(c.column) + " = " + quoted(text) + ";";
    test::runSql(path, edit);
    const test::DataCheck check = test::checkDemoData(demo, stepID);
    for (const TypeColumn& c : columns)
      for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const std::string cell = shownTable(c.table) + "." + c.column + " of " + c.rows[i] +
                                 (database == "step" ? "" : " in the " + database + " database") + " holds \"" +
                                 edited(c.values[i]) + "\", which is not ";
        if (variant == Variant::OtherCase && anyCase[c.domain]) {
          EXPECT_EQ(check.lineNaming({"Error: ", cell}), "") << c.domain << " takes any case";
          ++counts["another case taken by a domain of any case"];
        } else if (variant == Variant::Unknown && open[c.domain]) {
          EXPECT_EQ(check.lineNaming({"Error: ", cell}), "") << c.domain << " takes the plant's own texts";
          ++counts["the plant's own text taken by an open domain"];
        } else {
          EXPECT_NE(check.lineNaming({"Error: ", cell}), "") << cell << " is not named; the run said:\n" << check.shown();
          ++counts["named as an error"];
        }
      }
  }
  for (const auto& [kind, count] : counts)
    std::cout << "[ counts   ] " << database << " " << stepID << ": " << kind << ": " << count << "\n";
}

TEST(TypeNullSweepTest, EveryTextOfATextDomainOutsideItInAnotherCaseOrWithATrailingBlankIsNamed) {
  for (long step : {1, 2, 3, 4}) sweepTexts("step", step);
  for (const char* database : {"project", "equipment", "materials", "catalog"}) sweepTexts(database, 1);
}

TEST(TypeNullSweepTest, EveryTypeColumnOfTheStepsNullIsNamedUnlessItsDomainGivesNullAMeaning) {
  for (long step : {1, 2, 3, 4}) sweepDatabase("step", step);
}

TEST(TypeNullSweepTest, EveryTypeColumnOfTheProjectAndLibrariesNullIsNamedUnlessItsDomainGivesNullAMeaning) {
  for (const char* database : {"project", "equipment", "materials", "catalog"}) sweepDatabase(database, 1);
}

}  // namespace
}  // namespace bw
