// Every text of the demo that lands in a results text column (ColumnResultText), swept
// through the run's check of its data: each cell one character longer than its results
// column leaves it, with what its row adds, is an error naming the table, column, row and
// length, and the run stops before anything simulates; each cell at exactly that length is
// passed and the run goes on to simulate. The cases come from the demo's own rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/ResultsTextLimits.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string literal(const std::string& text) {
  std::string sql = "'";
  for (char c : text) sql += c == '\'' ? std::string("''") : std::string(1, c);
  return sql + "'";
}

std::string name(const std::string& identifier) { return "\"" + identifier + "\""; }

// Characters, not bytes: the results count characters.
long characters(const std::string& text) {
  long count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// One text column of the map in one kind of row, with each shape it lands in and the
// characters of the results column that takes it.
struct Landed {
  std::string database, table, column, filterColumn, filterValue;
  std::vector<std::pair<std::string, long>> shapes;
};

std::vector<Landed> landedTexts(const std::string& step) {
  std::map<std::string, Landed> texts;
  for (const auto& r : test::queryRows(
           step, "SELECT m.DatabaseName, m.TableName, m.ColumnName, m.FilterColumn, m.FilterValue, m.Shape, "
                 "m.ResultsTable, m.ResultsColumn, coalesce(c.Class, 'unclassed') FROM ColumnResultText AS m "
                 "LEFT JOIN ColumnClass AS c ON c.DatabaseName = m.DatabaseName AND c.TableName = m.TableName "
                 "AND c.ColumnName = m.ColumnName")) {
    const std::string column = r[0] + "." + r[1] + "." + r[2];
    // A name of a domain is bounded by its domain; only free text needs the map.
    EXPECT_EQ(r[8], "Text") << column << " lands in the results but is no free text";
    const std::optional<int> limit = resultsTextLimit(r[6], r[7]);
    EXPECT_TRUE(limit.has_value()) << r[6] << "." << r[7] << " is no results text column";
    if (!limit) continue;
    Landed& text = texts[column + "|" + r[4]];
    text = {r[0], r[1], r[2], r[3], r[4], text.shapes};
    text.shapes.emplace_back(r[5], *limit);
  }
  std::vector<Landed> list;
  for (auto& [key, text] : texts) list.push_back(text);
  return list;
}

// A cell of a landed text: its row's key, its label as a fault names it, and the characters
// left for it once the shape's other parts (the row's own values) are in.
struct Cell {
  std::string where;  // SQL condition on the key
  std::string label;  // "the row K v, ..." or "row N"
  long room = 0;
};

// What a shape adds to a text: characters that stand as they are, and the row's columns.
struct ShapeParts {
  long fixed = 0;
  std::vector<std::string> others;  // the row's columns it takes
};

ShapeParts partsOf(const std::string& shape) {
  ShapeParts parts;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] != '{') {
      parts.fixed += (static_cast<unsigned char>(shape[i]) & 0xC0) != 0x80;
      continue;
    }
    const std::size_t close = shape.find('}', i);
    const std::string part = shape.substr(i + 1, close - i - 1);
    if (!part.empty() && part[0] == '#')
      parts.fixed += std::stol(part.substr(1));  // a number's most digits
    else if (!part.empty())
      parts.others.push_back(part);
    i = close;
  }
  return parts;
}

std::vector<Cell> cellsOf(const std::string& path, const Landed& text) {
  std::vector<std::string> keys;
  for (const auto& r : test::queryRows(path, "SELECT name FROM pragma_table_info(" + literal(text.table) +
                                                 ") WHERE pk > 0 ORDER BY pk"))
    keys.push_back(r[0]);
  std::string select;
  for (const std::string& key : keys.empty() ? std::vector<std::string>{"rowid"} : keys)
    select += (select.empty() ? "" : ", ") + (key == "rowid" ? key : name(key));
  const std::size_t keyCount = keys.empty() ? 1 : keys.size();
  std::vector<ShapeParts> shapes;
  for (const auto& [shape, limit] : text.shapes) {
    shapes.push_back(partsOf(shape));
    for (const std::string& other : shapes.back().others) select += ", coalesce(CAST(" + name(other) + " AS TEXT), '')";
  }
  std::string sql = "SELECT " + select + " FROM " + name(text.table);
  if (!text.filterColumn.empty()) sql += " WHERE " + name(text.filterColumn) + " = " + literal(text.filterValue);
  std::vector<Cell> cells;
  for (const auto& r : test::queryRows(path, sql)) {
    Cell cell;
    cell.label = keys.empty() ? "row " + r[0] : "the row ";
    for (std::size_t k = 0; k < keys.size(); ++k) {
      cell.label += (k ? ", " : "") + keys[k] + " " + r[k];
      cell.where += (k ? " AND " : "") + name(keys[k]) + " = " + literal(r[k]);
    }
    if (keys.empty()) cell.where = "rowid = " + r[0];
    // The room is what the tightest shape leaves.
    std::size_t at = keyCount;
    for (std::size_t s = 0; s < shapes.size(); ++s) {
      long room = text.shapes[s].second - shapes[s].fixed;
      for (std::size_t o = 0; o < shapes[s].others.size(); ++o) room -= characters(r[at++]);
      cell.room = s == 0 ? room : std::min(cell.room, room);
    }
    cells.push_back(cell);
  }
  return cells;
}

// A text of `length` characters, told apart by the cell's place so that no two cells match.
std::string textOf(std::size_t place, long length) {
  std::string text = "T" + std::to_string(place) + "-";
  if (static_cast<long>(text.size()) > length) return std::string(static_cast<std::size_t>(length), 'T');
  return text + std::string(static_cast<std::size_t>(length) - text.size(), 'x');
}

// The file of the copy that holds a database of the map ("step": step `stepID`'s own).
std::string fileOf(const test::DemoCopy& demo, const std::string& database, long stepID) {
  if (database == "step") return demo.stepPath(stepID);
  if (database == "project") return demo.projectPath();
  return demo.databaseDir() + database + ".db";
}

// Every cell of the database's landed texts one character over, then at its room; the step
// whose run checks them is `stepID` (the run's first step checks the shared databases).
void sweep(const std::string& database, long stepID) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = fileOf(demo, database, stepID);
  const std::string kept = path + ".kept";
  std::filesystem::copy_file(path, kept);
  std::map<std::string, int> counts;
  for (const Landed& text : landedTexts(demo.stepPath(stepID))) {
    if (text.database != database) continue;
    const std::vector<Cell> cells = cellsOf(path, text);
    if (cells.empty()) continue;
    const std::string column = text.table + "." + text.column;
    SCOPED_TRACE(column + (text.filterColumn.empty() ? "" : " (" + text.filterColumn + " " + text.filterValue + ")"));
    for (const long over : {1L, 0L}) {
      std::string edit;
      for (std::size_t i = 0; i < cells.size(); ++i)
        edit += "UPDATE " + name(text.table) + " SET " + name(text.column) + " = " +
                literal(textOf(i, cells[i].room + over)) + " WHERE " + cells[i].where + ";";
      test::runSql(path, edit);
      const test::DataCheck check = test::checkDemoData(demo, stepID);
      std::filesystem::copy_file(kept, path, std::filesystem::copy_options::overwrite_existing);
      if (over) {
        // Refused before the batch: the run never came to simulate.
        EXPECT_EQ(check.result, 1) << check.shown();
        for (const Cell& cell : cells)
          EXPECT_NE(check.lineNaming({"Error: ", column + " of " + cell.label + " ",
                                      " holds a text of " + std::to_string(cell.room + 1) + " characters, "}),
                    "")
              << cell.label << "\n"
              << check.shown();
      } else {
        EXPECT_EQ(check.result, 2) << check.shown();
        EXPECT_EQ(check.lineNaming({"Error: ", " holds a text of "}), "") << check.shown();
      }
      if (over) counts[text.table] += static_cast<int>(cells.size());
    }
  }
  std::filesystem::remove(kept);
  for (const auto& [table, count] : counts) {
    std::cout << "[ counts   ] " << database << "." << table << ": " << count
              << " cells, each one over and at its room\n";
    ::testing::Test::RecordProperty(database + "." + table, std::to_string(count));
  }
  EXPECT_FALSE(counts.empty()) << "no text of the " << database << " database lands in the results";
}

TEST(DemoResultTextSweepTest, EveryTextOfStep1PastItsResultsColumnIsRefusedBeforeTheRun) { sweep("step", 1); }
TEST(DemoResultTextSweepTest, EveryTextOfStep2PastItsResultsColumnIsRefusedBeforeTheRun) { sweep("step", 2); }
TEST(DemoResultTextSweepTest, EveryTextOfStep3PastItsResultsColumnIsRefusedBeforeTheRun) { sweep("step", 3); }
TEST(DemoResultTextSweepTest, EveryTextOfStep4PastItsResultsColumnIsRefusedBeforeTheRun) { sweep("step", 4); }
TEST(DemoResultTextSweepTest, EveryProjectTextPastItsResultsColumnIsRefusedBeforeTheRun) { sweep("project", 1); }
TEST(DemoResultTextSweepTest, EveryMaterialTextPastItsResultsColumnIsRefusedBeforeTheRun) { sweep("materials", 1); }
TEST(DemoResultTextSweepTest, EveryEquipmentTextPastItsResultsColumnIsRefusedBeforeTheRun) { sweep("equipment", 1); }
TEST(DemoResultTextSweepTest, EveryCatalogTextPastItsResultsColumnIsRefusedBeforeTheRun) { sweep("catalog", 1); }

}  // namespace
}  // namespace bw
