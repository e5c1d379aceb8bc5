// Every row of the demo that the reference map says names a row of another table (its parent,
// or a row it refers to), pointed at nothing: each is an error of the run naming its table and
// column and the id it holds, before anything simulates, or where the map lets the run go on,
// a counted warning naming what the run takes. Each row gets an id of its own, so that the
// line that names the id names the row; the rows of one file are cut off together where
// their faults cannot hide each other, and put back as they were after each read.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

struct MapEntry {
  std::string database, table, column, filterColumn, filterValue;
  bool warns = false;   // the run goes on, taking `taken`
  bool reader = false;  // checked by the reader of the chart, the text recipe, the plan or the process
  std::string taken;
};

// One row of a file cut off: found by its rowid, or by its key in a table without one.
struct CutRow {
  const MapEntry* entry = nullptr;
  std::string part;  // rows of one part are cut off together
  std::vector<std::string> key;  // the key columns; empty: rowid
  bool byColumn = false;         // the column is the table's own key, its rowid's alias maybe
  SqlRow keyValues;
  dao::Value original;
  long cut = 0;
};

std::string literal(const dao::Value& value) {
  switch (value.type()) {
    case dao::Value::Type::Null:
      return "NULL";
    case dao::Value::Type::Integer:
      return std::to_string(value.asInteger());
    case dao::Value::Type::Real: {
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", value.asReal());
      return text;
    }
    case dao::Value::Type::Text:
      break;
  }
  std::string quoted = "'";
  for (char c : value.asText()) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// The row found by its key as it stands: with `cut` the edited column, if a key column, holds it.
std::string whereRow(const CutRow& row, bool cut) {
  if (row.byColumn)
    return dao::quoteIdentifier(row.entry->column) + " IS " + (cut ? std::to_string(row.cut) : literal(row.original));
  if (row.key.empty()) return "rowid = " + literal(row.keyValues.front());
  std::string where;
  for (std::size_t i = 0; i < row.key.size(); ++i) {
    const bool edited = cut && row.key[i] == row.entry->column;
    where += (where.empty() ? "" : " AND ") + dao::quoteIdentifier(row.key[i]) + " IS " +
             (edited ? std::to_string(row.cut) : literal(row.keyValues[i]));
  }
  return where;
}

std::string setColumn(const CutRow& row, const std::string& value, bool cut) {
  return "UPDATE " + dao::quoteIdentifier(row.entry->table) + " SET " + dao::quoteIdentifier(row.entry->column) +
         " = " + value + " WHERE " + whereRow(row, cut) + ";";
}

class CutOffRowsSweepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new test::DemoCopy(test::sweepCopyParent());
    entries_ = new std::vector<MapEntry>;
    dao::Database step;
    step.Open(demo_->stepPath(1), true);
    for (const SqlRow& row : selectRows(step,
                                        "SELECT DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, "
                                        "Missing = 'Warn', CheckedBy = 'Reader', DefaultTaken FROM ColumnReference "
                                        "WHERE RefersTo NOT IN ('Key', 'Code') "
                                        "ORDER BY DatabaseName, TableName, ColumnName, FilterValue"))
      entries_->push_back({row[0].asText(), row[1].asText(), row[2].asText(), row[3].asText(), row[4].asText(),
                           row[5].asInteger() != 0, row[6].asInteger() != 0, row[7].asText()});
  }
  static void TearDownTestSuite() {
    delete demo_;
    delete entries_;
  }

  static std::string pathOf(const std::string& database, long step) {
    if (database == "step") return demo_->stepPath(step);
    if (database == "project") return demo_->projectPath();
    return demo_->databaseDir() + database + ".db";
  }

  // Which rows are cut off together (an SQL expression over the row): those the map checks,
  // and those the readers of the chart and the text recipe check. A step whose unit
  // procedures are all cut off is not read at all, and a text-recipe line of an operation
  // follows the line of its unit procedure, without which it is left out.
  static std::string partOf(const MapEntry& entry, bool keyColumn) {
    // A key column: the other columns' rows are found by the key (or rowid) it changes.
    if (keyColumn) return "'" + entry.table + "." + entry.column + "'";
    if (entry.table == "UnitProcedure" && entry.column == "StepID") return "'unit procedure ' || UnitProcedureID";
    if (entry.table == "TextRecipeRow" && entry.column == "ID") return "'reader ' || Type";
    return entry.reader ? "'reader'" : "'map'";
  }

  // The rows of the file the entry judges, each to be pointed at an id of its own.
  static std::vector<CutRow> rowsOf(const std::string& path, const MapEntry& entry) {
    dao::Database database;
    database.Open(path, true);
    const std::string table = storedTableName(database, entry.table);
    std::vector<CutRow> rows;
    if (table.empty() || storedColumnName(database, table, entry.column).empty()) return rows;
    const bool withoutRowid =
        !selectRows(database, "SELECT 1 FROM pragma_table_list WHERE name = :pTable AND wr = 1", {{"pTable", table}})
             .empty();
    const std::vector<std::string> key = withoutRowid ? primaryKeyColumns(database, table) : std::vector<std::string>();
    std::string select;
    for (const std::string& column : key) select += (select.empty() ? "" : ", ") + dao::quoteIdentifier(column);
    if (select.empty()) select = "rowid";
    bool keyColumn = false;
    for (const std::string& column : key) keyColumn = keyColumn || column == entry.column;
    const bool ownKey = !withoutRowid && primaryKeyColumns(database, table) == std::vector<std::string>{entry.column};
    std::string sql = "SELECT " + partOf(entry, keyColumn || ownKey) + ", " + dao::quoteIdentifier(entry.column) +
                      ", " + select + " FROM " + dao::quoteIdentifier(table);
    if (!entry.filterColumn.empty())
      sql += " WHERE " + dao::quoteIdentifier(entry.filterColumn) + " = " + literal(dao::Value(entry.filterValue));
    for (SqlRow& row : selectRows(database, sql)) {
      CutRow cut;
      cut.entry = &entry;
      cut.key = key;
      cut.byColumn = ownKey;
      cut.part = row[0].asText();
      cut.original = row[1];
      cut.keyValues.assign(row.begin() + 2, row.end());
      rows.push_back(std::move(cut));
    }
    return rows;
  }

  // Cuts off every row of `entries` in the file, one part at a time, runs `check`, and asks
  // that each row be named.
  template <typename Check>
  static void sweep(const std::string& path, const std::vector<const MapEntry*>& entries, Check check,
                    std::map<std::string, int>& counts) {
    std::map<std::string, std::vector<CutRow>> parts;
    for (const MapEntry* entry : entries)
      for (CutRow& row : rowsOf(path, *entry)) parts[row.part].push_back(std::move(row));
    for (auto& [part, rows] : parts) sweepRows(path, rows, check, counts);
  }

  template <typename Check>
  static void sweepRows(const std::string& path, std::vector<CutRow>& rows, Check check,
                        std::map<std::string, int>& counts) {
    std::string cut;
    std::string restore;
    for (CutRow& row : rows) {
      row.cut = nextCut_++;
      cut += setColumn(row, std::to_string(row.cut), false);
      restore += setColumn(row, literal(row.original), true);
    }
    test::runSql(path, cut);
    const test::DataCheck found = check();
    test::runSql(path, restore);
    for (const CutRow& row : rows) {
      const MapEntry& entry = *row.entry;
      SCOPED_TRACE(entry.table + "." + entry.column + " " + entry.filterValue + " cut to " + std::to_string(row.cut));
      // The map's check says "T.C of the row ... holds ID, ..."; the plan's and the process's
      // readers "T row N names step ID, ...".
      const std::string id = std::to_string(row.cut) + ",";
      const std::string line = entry.reader ? found.lineNaming({entry.table, " " + id})
                                            : found.lineNaming({entry.table, "." + entry.column + " of ", "holds " + id});
      if (entry.warns) {
        EXPECT_EQ(line.rfind("Warning: ", 0), 0u) << line << "\n" << found.shown();
        EXPECT_NE(line.find(entry.taken), std::string::npos) << line;
      } else {
        EXPECT_EQ(line.rfind("Error: ", 0), 0u) << line << "\n" << found.shown();
      }
      ++counts[entry.database + (entry.warns ? " rows, a counted warning" : " rows, an error")];
    }
  }

  static void report(const std::map<std::string, int>& counts) {
    std::string shown;
    for (const auto& [kind, count] : counts) shown += (shown.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::cout << shown << std::endl;
    ::testing::Test::RecordProperty("cases", shown);
  }

  static void sweepStep(long step) {
    std::map<std::string, int> counts;
    std::vector<const MapEntry*> entries;
    for (const MapEntry& entry : *entries_)
      if (entry.database == "step") entries.push_back(&entry);
    sweep(pathOf("step", step), entries, [&] { return test::checkDemoData(*demo_, step); }, counts);
    // As built, the step reads clean again.
    const test::DataCheck check = test::checkDemoData(*demo_, step);
    EXPECT_TRUE(check.errors().empty()) << check.shown();
    std::cout << "step " << step << ": ";
    report(counts);
  }

  static test::DemoCopy* demo_;
  static std::vector<MapEntry>* entries_;
  static long nextCut_;
};

test::DemoCopy* CutOffRowsSweepTest::demo_ = nullptr;
std::vector<MapEntry>* CutOffRowsSweepTest::entries_ = nullptr;
long CutOffRowsSweepTest::nextCut_ = 800000001;

// Only where the run does not read the column, or can do without the row it names, does the
// map let the run go on: every other row cut off is an error.
TEST_F(CutOffRowsSweepTest, OnlyColumnsTheRunCanDoWithoutWarn) {
  std::set<std::string> warns;
  for (const MapEntry& entry : *entries_)
    if (entry.warns) warns.insert(entry.table + "." + entry.column);
  EXPECT_EQ(warns, (std::set<std::string>{
                       "ActualPackagingMaterial.PackagingMaterialClassID", "EmissionControlPath.PlantID",
                       "PREFER-VaporEmissionModel.AirEmissionModelID", "Plant.CalendarID",
                       "Process.FinalProductMaterialID", "Process.KeyRawMaterialID", "ProductionPlanDetail.PlantID",
                       "Step.InputUOMSetID", "Step.KeyOperationID", "Step.KeyVesselID",
                       "StepEquipment.EquipmentClassID", "StepEquipment.EquipmentID",
                       "TblECDCondenserDetail.CondensateCategoryID", "TblECDFlashDetail.CondensateCategoryID",
                       "UnitProcedure.PrimaryEquipmentID"}));
}

TEST_F(CutOffRowsSweepTest, Step1) { sweepStep(1); }
TEST_F(CutOffRowsSweepTest, Step2) { sweepStep(2); }
TEST_F(CutOffRowsSweepTest, Step3) { sweepStep(3); }
TEST_F(CutOffRowsSweepTest, Step4) { sweepStep(4); }

// The shared databases' rows, one file at a time, judged by the check of a step's run; the
// plan's and the process's rows that their readers check, by those runs.
TEST_F(CutOffRowsSweepTest, SharedDatabases) {
  std::map<std::string, int> counts;
  for (const char* database : {"project", "equipment", "materials", "catalog"}) {
    std::vector<const MapEntry*> byMap;
    for (const MapEntry& entry : *entries_) {
      if (entry.database != database) continue;
      if (!entry.reader) {
        byMap.push_back(&entry);
      } else if (entry.table == "ProductionPlanDetail") {
        sweep(pathOf(database, 1), {&entry}, [] { return test::checkDemoPlanData(*demo_, 1); }, counts);
      } else if (entry.table == "StepToProcess") {
        sweep(pathOf(database, 1), {&entry}, [] { return test::checkDemoProcessData(*demo_, 1); }, counts);
      } else {
        ADD_FAILURE() << "no run reads " << entry.table << "." << entry.column;
      }
    }
    sweep(pathOf(database, 1), byMap, [] { return test::checkDemoData(*demo_, 1); }, counts);
  }
  const test::DataCheck check = test::checkDemoData(*demo_, 1);
  EXPECT_TRUE(check.errors().empty()) << check.shown();
  report(counts);
}

}  // namespace
}  // namespace bw
