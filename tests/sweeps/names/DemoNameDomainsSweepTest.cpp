// Every name the demo's data key on, swept through the run's reading of its data: each unit of
// measure (every field row's of the four steps, every unit column the map judges in the step,
// project and library databases) given a name the engine does not know and a unit of another
// quantity; every cell of a name domain (class names, property names, material property
// numbers, unit types, units-library quantities, the regulatory categories of the emission-
// control tables) given a name outside it; and every unit of the plant named as an emission-control device. Each ends in an error
// naming the field or the row, the unit or name and, for a unit, what the value holds; or is
// taken where the field or column admits it. The cases come from the demo's own tables.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/SweepCounts.h"

namespace bw {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string quoted(const std::string& text) {
  std::string sql = "'";
  for (char c : text) sql += c == '\'' ? std::string("''") : std::string(1, c);
  return sql + "'";
}

std::string identifier(const std::string& name) { return "\"" + name + "\""; }

// A table's name as a fault shows it: bracketed where it is not a plain word.
std::string shownTable(const std::string& name) {
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return "[" + name + "]";
  return name;
}

using Counts = test::SweepCounts;

// A unit of another kind than the unit: a temperature for any other, a mass for a temperature.
std::string otherUnit(const std::string& unit) {
  for (const char* temperature : {"K", "C", "F", "R"})
    if (unit == temperature) return "kg";
  return "K";
}

// The file of the copy that holds a database of the map ("step" is a step's).
std::string fileOf(const test::DemoCopy& demo, const std::string& database, long step) {
  if (database == "step") return demo.stepPath(step);
  if (database == "project") return demo.projectPath();
  return demo.databaseDir() + database + ".db";
}

// A row's name as the check names it: "the row K v, K2 v2" by its key, or "row N" by its rowid.
std::string rowLabel(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  if (keys.empty()) return "row " + values.at(0);
  std::string label = "the row ";
  for (std::size_t i = 0; i < keys.size(); ++i) label += (i ? ", " : "") + keys[i] + " " + values.at(i);
  return label;
}

std::vector<std::string> keyColumns(const std::string& path, const std::string& table) {
  std::vector<std::string> keys;
  for (const auto& row :
       test::queryRows(path, "SELECT name FROM pragma_table_info(" + quoted(table) + ") WHERE pk > 0 ORDER BY pk"))
    keys.push_back(row[0]);
  return keys;
}

std::string keySelect(const std::vector<std::string>& keys) {
  if (keys.empty()) return "rowid";
  std::string select;
  for (const std::string& key : keys) select += (select.empty() ? "" : ", ") + identifier(key);
  return select;
}

// ---- Field rows ------------------------------------------------------------------------

struct FieldCell {
  std::string fieldID, groupID, fieldTypeID, operationID, unit;
};

// Each operation's field rows that give a value with a unit, in rounds: a round edits one row
// of each operation, so that no two edits of a read can hide each other.
std::vector<std::vector<FieldCell>> fieldRounds(const std::string& step) {
  std::map<std::string, std::vector<FieldCell>> byOperation;
  for (const auto& r : test::queryRows(step,
                                       "SELECT f.FieldID, f.GroupID, f.FieldTypeID, g.OperationID, f.UOM "
                                       "FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID "
                                       "WHERE f.UOM IS NOT NULL AND f.UOM <> '' AND typeof(f.DoubleValue) IN "
                                       "('integer', 'real') AND f.DoubleValue <> 1e35 ORDER BY f.FieldID"))
    byOperation[r[3]].push_back({r[0], r[1], r[2], r[3], r[4]});
  std::vector<std::vector<FieldCell>> rounds;
  for (const auto& [operation, cells] : byOperation)
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (rounds.size() <= i) rounds.emplace_back();
      rounds[i].push_back(cells[i]);
    }
  return rounds;
}

// Every field row of the step with a value and a unit, in a unit the engine does not know and
// in one of another quantity: an error naming the field, the unit and what the field holds.
void sweepFieldUnits(long stepID) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string step = demo.stepPath(stepID);
  Counts counts;
  for (const bool unknown : {true, false}) {
    for (const std::vector<FieldCell>& round : fieldRounds(step)) {
      std::string edit, restore;
      for (const FieldCell& cell : round) {
        const std::string unit = unknown ? "furlong" : otherUnit(cell.unit);
        edit += "UPDATE TblFieldData SET UOM = " + quoted(unit) + " WHERE FieldID = " + cell.fieldID + ";";
        restore += "UPDATE TblFieldData SET UOM = " + quoted(cell.unit) + " WHERE FieldID = " + cell.fieldID + ";";
      }
      test::runSql(step, edit);
      const test::DataCheck check = test::checkDemoData(demo, stepID);
      test::runSql(step, restore);
      for (const FieldCell& cell : round) {
        const std::string unit = unknown ? "furlong" : otherUnit(cell.unit);
        SCOPED_TRACE("field " + cell.fieldTypeID + " of group " + cell.groupID + " in " + unit);
        EXPECT_NE(check.lineNaming({"Error: ", "field " + cell.fieldTypeID + " of group " + cell.groupID + " holds ",
                                    "whose unit \"" + unit + "\" ", "where the field holds "}),
                  "")
            << check.shown();
        counts.add(unknown ? "field unit the engine does not know" : "field unit of another quantity");
      }
    }
  }
}

TEST(DemoNameDomainsSweepTest, EveryFieldUnitOfStep1OutsideItsQuantityIsANamedError) { sweepFieldUnits(1); }
TEST(DemoNameDomainsSweepTest, EveryFieldUnitOfStep2OutsideItsQuantityIsANamedError) { sweepFieldUnits(2); }
TEST(DemoNameDomainsSweepTest, EveryFieldUnitOfStep3OutsideItsQuantityIsANamedError) { sweepFieldUnits(3); }
TEST(DemoNameDomainsSweepTest, EveryFieldUnitOfStep4OutsideItsQuantityIsANamedError) { sweepFieldUnits(4); }

// ---- Unit columns ----------------------------------------------------------------------

// Whether the quantity takes every unit the engine knows (a number a model gives its meaning).
bool takesAnyUnit(const std::string& step, const std::string& quantity) {
  return test::queryText(step, "SELECT count(*) FROM QuantityUnit WHERE Vocabulary = 'Quantity' AND Quantity = " +
                                   quoted(quantity) + " AND UnitKind = 'Any'") != "0";
}

// The quantity the map gives a property (by its number or name) of a property domain: its
// unit rows' (PropertyUnit), else its own, its range's or the domain's for every property.
std::string propertyQuantity(const std::string& step, const std::string& domain, const std::string& property) {
  const std::string unitRows = test::queryText(step, "SELECT Quantity FROM PropertyUnit WHERE Domain = " +
                                                         quoted(domain) + " AND Scope = " + quoted(property) +
                                                         " COLLATE NOCASE");
  if (!unitRows.empty()) return unitRows;
  std::string every;
  for (const auto& r : test::queryRows(step, "SELECT Scope, Quantity FROM PropertyQuantity WHERE Domain = " +
                                                 quoted(domain))) {
    const std::string& scope = r[0];
    if (scope.empty()) {
      every = r[1];
    } else if (const std::size_t dots = scope.find(".."); dots != std::string::npos) {
      const long number = std::strtol(property.c_str(), nullptr, 10);
      if (number >= std::stol(scope.substr(0, dots)) && number <= std::stol(scope.substr(dots + 2))) return r[1];
    } else if (test::queryText(step, "SELECT " + quoted(scope) + " = " + quoted(property) + " COLLATE NOCASE") == "1") {
      return r[1];
    }
  }
  return every;
}

struct UnitColumn {
  std::string database, table, column, quantity, scopeColumn;
  bool unitType = false;  // a unit of the unit type its scope column names
};

// The unit columns the map judges, with the quantity of the value each gives the unit of.
std::vector<UnitColumn> unitColumns(const std::string& step) {
  std::vector<UnitColumn> columns;
  for (const auto& r : test::queryRows(
           step,
           "SELECT u.DatabaseName, u.TableName, u.ColumnName, COALESCE(min(v.Domain), ''), "
           "COALESCE(min(v.ScopeColumn), ''), COALESCE(u.ScopeColumn, '') FROM ColumnClass AS u LEFT JOIN ColumnClass "
           "AS v ON v.DatabaseName = u.DatabaseName AND v.TableName = u.TableName AND v.UnitColumn = u.ColumnName AND "
           "v.Class = 'Value' WHERE u.Domain = 'Unit' AND u.CheckedBy = 'Map' GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"))
    columns.push_back({r[0], r[1], r[2], r[3], r[5].empty() ? r[4] : r[5], !r[5].empty()});
  return columns;
}

// Every unit cell of the unit columns the map judges, in one unit the engine does not know or
// each in a unit of another quantity: an error naming the column, the row, the unit and the
// value it gives the unit of; a unit of another quantity is taken where the value's quantity
// takes any unit.
void sweepUnitColumns(bool unknown) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string map = demo.stepPath(1);
  struct Case {
    std::string where, unit, holds;
    bool admitted;
  };
  std::vector<Case> cases;
  for (const UnitColumn& column : unitColumns(map)) {
    for (long step : column.database == "step" ? std::vector<long>{1, 2, 3, 4} : std::vector<long>{1}) {
      const std::string path = fileOf(demo, column.database, step);
      const std::vector<std::string> keys = keyColumns(path, column.table);
      const std::string cell = identifier(column.column);
      const std::string scope = column.scopeColumn.empty() ? "NULL" : identifier(column.scopeColumn);
      const Rows rows = test::queryRows(path, "SELECT " + keySelect(keys) + ", " + cell + ", " + scope + " FROM " +
                                                  identifier(column.table) + " WHERE " + cell + " IS NOT NULL AND " +
                                                  cell + " <> ''");
      if (rows.empty()) continue;
      std::string edit;
      for (const auto& r : rows) {
        const std::string& original = r.at(r.size() - 2);
        const std::string& of = r.back();
        const std::string unit = unknown ? "furlong" : otherUnit(original);
        std::string quantity = column.quantity;
        if (!column.unitType && !column.scopeColumn.empty()) quantity = propertyQuantity(map, column.quantity, of);
        const bool admitted = !unknown && !column.unitType && takesAnyUnit(map, quantity);
        const std::vector<std::string> key(r.begin(), r.end() - 2);
        cases.push_back({shownTable(column.table) + "." + column.column + " of " + rowLabel(keys, key), unit,
                         column.unitType ? "the " + column.scopeColumn + " \"" + of + "\"" : std::string(", where "),
                         admitted});
        std::string condition;
        for (std::size_t i = 0; i < key.size(); ++i)
          condition += (i ? " AND " : "") + (keys.empty() ? std::string("rowid") : identifier(keys[i])) + " = " +
                       quoted(key[i]);
        edit += "UPDATE " + identifier(column.table) + " SET " + cell + " = " + quoted(unit) + " WHERE " + condition +
                ";";
      }
      test::runSql(path, edit);
    }
  }
  ASSERT_FALSE(cases.empty());
  // A material's figures are told by the steps that read the material: the lines of them all.
  const test::DataCheck check = test::checkDemoSteps(demo, {1, 2, 3, 4});
  Counts counts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where + " in " + c.unit);
    // The where names the table; a step database's rows are the step's own.
    const std::string line = check.lineNaming({"Error: ", c.where + " ", "holds \"" + c.unit + "\", which "});
    if (c.admitted) {
      EXPECT_EQ(line, "") << "a unit of a number a model gives its meaning is refused";
      counts.add("unit cell of another quantity taken by a value of any unit");
      continue;
    }
    EXPECT_NE(line, "") << check.shown();
    EXPECT_NE(line.find(c.holds), std::string::npos) << line;
    counts.add(unknown ? "unit cell the engine does not know" : "unit cell of another quantity");
  }
}

TEST(DemoNameDomainsSweepTest, EveryUnitCellTheMapJudgesInAUnitTheEngineDoesNotKnowIsANamedError) {
  sweepUnitColumns(true);
}

TEST(DemoNameDomainsSweepTest, EveryUnitCellTheMapJudgesInAUnitOfAnotherQuantityIsANamedError) {
  sweepUnitColumns(false);
}

// ---- Name domains -----------------------------------------------------------------------

// Every cell of the columns the engine compares by name, each given a name outside its domain:
// an error naming the table, column, row and name.
TEST(DemoNameDomainsSweepTest, EveryNameCellOutsideItsDomainIsANamedError) {
  Counts counts;
  const test::DemoCopy pristine(test::sweepCopyParent());
  const Rows keyed = test::queryRows(pristine.stepPath(1),
                                     "SELECT DatabaseName, TableName, ColumnName, Domain FROM ColumnClass WHERE Domain "
                                     "IN ('EquipmentClassName', 'EquipmentPropertyName', 'MaterialPropertyID', "
                                     "'UOMType', 'UnitsQuantity', 'RegulatoryCategory', 'RegulatoryCategoryExact') "
                                     "ORDER BY 1, 2, 3");
  ASSERT_EQ(keyed.size(), 4u) << "a class's name, a unit's property names and a material's property numbers are "
                                 "the plant's own";
  for (const auto& k : keyed) {
    const std::string &database = k[0], &table = k[1], &column = k[2], &domain = k[3];
    SCOPED_TRACE(table + "." + column);
    const test::DemoCopy demo(test::sweepCopyParent());
    const std::string path = fileOf(demo, database, 1);
    const std::vector<std::string> keys = keyColumns(path, table);
    const std::string outside = quoted("Bogus " + domain);
    const Rows before = test::queryRows(path, "SELECT " + keySelect(keys) + ", " + identifier(column) + " FROM " +
                                                  identifier(table) + " WHERE " + identifier(column) + " IS NOT NULL");
    if (before.empty()) continue;
    test::runSql(path, "UPDATE " + identifier(table) + " SET " + identifier(column) + " = " + outside + " WHERE " +
                           identifier(column) + " IS NOT NULL");
    const test::DataCheck check = test::checkDemoData(demo, 1);
    for (const auto& r : before) {
      std::vector<std::string> key(r.begin(), r.end() - 1);
      const std::string value = "Bogus " + domain;
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == column) key[i] = value;
      const std::string where = shownTable(table) + "." + column + " of " + rowLabel(keys, key) + " ";
      EXPECT_NE(check.lineNaming({"Error: ", where, "holds \"" + value + "\", which "}),
                "")
          << where << "\n"
          << check.shown();
      counts.add(domain + " outside its domain");
    }
  }
}

// Every unit of the plant named as a device of the demo's emission-control path: taken where
// its class lists an emission-control drop-down, else an error naming the row and the unit.
TEST(DemoNameDomainsSweepTest, EveryUnitNamedAsAnEmissionControlDeviceIsOfADeviceClassOrANamedError) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string equipment = demo.databaseDir() + "equipment.db";
  const Rows units = test::queryRows(
      equipment,
      "SELECT a.ActualEquipmentID, a.VNTag, a.Pool = 0 AND EXISTS (SELECT 1 FROM CustomEquipmentDropDown AS d "
      "WHERE d.EquipClassID = a.EquipmentClassID AND d.DropDownCategory IN ('FlashEmissionControlList', "
      "'VaporEmissionControlList')) FROM ActualEquipment AS a ORDER BY 1");
  ASSERT_GT(units.size(), 20u);
  std::string rows;
  for (std::size_t i = 0; i < units.size(); ++i)
    rows += (i ? ", " : "") + std::string("(1, ") + units[i][0] + ", " + std::to_string(100 + i) + ")";
  test::runSql(demo.projectPath(),
               "INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES " + rows);
  const test::DataCheck check = test::checkDemoData(demo, 1);
  Counts counts;
  int devices = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(units[i][1]);
    const std::string line = check.lineNaming(
        {"Error: ", "ECPEquipmentSequence.EquipmentID of the row EmissionControlPathID 1, SequenceNumber " +
                        std::to_string(100 + i) + " holds " + units[i][0] + ", "});
    if (units[i][2] == "1") {
      EXPECT_EQ(line, "");
      ++devices;
      counts.add("unit of a device class taken as a device");
    } else {
      EXPECT_NE(line, "") << check.shown();
      EXPECT_NE(line.find(units[i][1]), std::string::npos) << line;
      counts.add("unit of no device class refused as a device");
    }
  }
  EXPECT_GE(devices, 2) << "the path's own condenser and scrubber are devices";
}

}  // namespace
}  // namespace bw
