// Every unit a demo step's material figures are given in, removed as a user may (its row
// deleted where it holds the unit alone, NULL, ''), all of a step's at once: each is named
// before anything simulates, by an error or by a Default naming the unit the run takes, or the
// run does not read it. The truth is the run: the copy with the units removed (those named as
// errors put back) checks and runs exactly as the copy given the units its Defaults named,
// every other removed unit staying as the demo gives it; a unit told as neither, given in
// another unit of its kind, leaves the run the demo's. The rows swept are those of the
// materials the step's own run read, recorded by a listener on the library's reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "entry/EngineEntry.h"
#include "Host.h"
#include "platform/host/NameWatch.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw::material_unit_sweep {

const char* const kPropertyTables[] = {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"};

std::set<long>& readMaterials() {
  static std::set<long> read;
  return read;
}

void onRowsRead(long materialID) { readMaterials().insert(materialID); }

// The materials whose rows the step's run read.
std::set<long> materialsReadBy(long stepID) {
  const test::DemoCopy demo(test::sweepCopyParent());
  readMaterials().clear();
  const MaterialRowsObserver before = setMaterialRowsObserver(onRowsRead);
  {
    EngineEntry entry;
    EXPECT_NE(test::simulateDemoStep(demo, entry, stepID), nullptr);
  }
  setMaterialRowsObserver(before);
  return readMaterials();
}

// A row holding a unit: the unit of its own figure, or of a correlation's (a row of its own).
struct UnitRow {
  std::string table;
  long material = 0;
  long property = 0;
  std::string unit;
  bool alone = false;  // the row holds no figure besides its unit
  std::string sql(const std::string& set) const {
    return "UPDATE " + table + " SET ValueUOM = " + set + " WHERE MaterialID = " + std::to_string(material) +
           " AND MaterialPropertyID = " + std::to_string(property) + ";";
  }
};

std::vector<UnitRow> unitRowsOf(const test::DemoCopy& demo, const std::set<long>& materials) {
  std::vector<UnitRow> rows;
  const std::string path = demo.databaseDir() + "materials.db";
  for (const char* table : kPropertyTables)
    for (const auto& row : test::queryRows(path, std::string("SELECT MaterialID, MaterialPropertyID, ValueUOM, "
                                                             "DoubleValue IS NULL FROM ") +
                                                     table + " WHERE trim(COALESCE(ValueUOM, '')) <> ''")) {
      const long material = std::stol(row[0]);
      if (materials.count(material))
        rows.push_back({table, material, std::stol(row[1]), row[2], row[3] == "1"});
    }
  return rows;
}

// Another unit of the same kind, of another size or origin; none for the sole unit of its kind
// (a mass ratio's kg/kg).
std::string otherUnit(const std::string& unit) {
  static const std::map<std::string, std::string> other = {
      {"K", "C"},           {"Pa", "bar"},           {"J/kmole", "J/mole"},         {"J/kmole-K", "KJ/kmole-K"},
      {"J/kg-K", "KJ/kg-K"}, {"N-s/sqm", "cp"},       {"watt/m-K", "kw/m-K"},        {"kg/Cubic m", "kg/liter"},
      {"kmole/Cubic m", "kmole/liter"}, {"Cubic m/kmole", "Cc/gmole"}};
  const auto found = other.find(unit);
  EXPECT_TRUE(found != other.end() || unit == "kg/kg") << "no other unit for " << unit;
  return found == other.end() ? std::string() : found->second;
}

enum class Removal { Deleted, Null, Blank };

std::string removing(const UnitRow& row, Removal removal) {
  if (removal == Removal::Deleted && row.alone)
    return "DELETE FROM " + row.table + " WHERE MaterialID = " + std::to_string(row.material) +
           " AND MaterialPropertyID = " + std::to_string(row.property) + ";";
  return row.sql(removal == Removal::Blank ? "''" : "NULL");
}

// The run's line about the row: an error or a warning naming its material and its row.
std::string lineAbout(const test::DataCheck& check, const UnitRow& row) {
  const std::string material = "MaterialID " + std::to_string(row.material);
  const std::regex named("(MaterialPropertyID " + std::to_string(row.property) + " |row " +
                         std::to_string(row.property) + ",)");
  for (const std::string& line : check.lines)
    if ((line.rfind("Error: ", 0) == 0 || line.rfind("Warning: ", 0) == 0) && line.find(material) != std::string::npos &&
        std::regex_search(line, named))
      return line;
  return "";
}

// The run's lines but those about the removed units.
std::vector<std::string> otherLines(const test::DataCheck& check) {
  std::vector<std::string> lines;
  for (const std::string& line : check.lines)
    if (line.find(" unit") == std::string::npos || line.find("MaterialID ") == std::string::npos) lines.push_back(line);
  return lines;
}

class MaterialFigureUnitSweepTest : public ::testing::TestWithParam<long> {};

TEST_P(MaterialFigureUnitSweepTest, EachUnitRemovedIsNamedOrTakenAsItsDefaultWouldBeGiven) {
  const long stepID = GetParam();
  const std::set<long> materials = materialsReadBy(stepID);
  ASSERT_FALSE(materials.empty()) << "the listener heard no read";
  const test::DemoCopy pristine(test::sweepCopyParent());
  const std::vector<UnitRow> rows = unitRowsOf(pristine, materials);
  ASSERT_FALSE(rows.empty());
  std::map<std::string, int> counts;
  for (const Removal removal : {Removal::Deleted, Removal::Null, Removal::Blank}) {
    const char* how = removal == Removal::Deleted ? "deleted" : removal == Removal::Null ? "NULL" : "''";
    SCOPED_TRACE(how);
    const test::DemoCopy edited(test::sweepCopyParent());
    std::string sql;
    for (const UnitRow& row : rows) sql += removing(row, removal);
    test::runSql(edited.databaseDir() + "materials.db", sql);
    const test::DataCheck check = test::checkDemoData(edited, stepID);
    // What each removal is told as; the rows named as errors stay as given for the comparison.
    std::string kept, given;
    std::vector<UnitRow> unread;
    for (const UnitRow& row : rows) {
      const std::string line = lineAbout(check, row);
      std::smatch taken;
      static const std::regex takes("the run takes \"([^\"]*)\" for that unit");
      if (line.rfind("Error: ", 0) == 0) {
        ++counts["error"];
        continue;
      }
      kept += removing(row, removal);
      if (std::regex_search(line, taken, takes)) {
        ++counts["Default " + taken[1].str()];
        given += row.sql("'" + taken[1].str() + "'");
      } else {
        EXPECT_EQ(line, "") << row.table << " " << row.material << " " << row.property << ": told as neither";
        ++counts["unread"];
        unread.push_back(row);
      }
    }
    // The copy with the units removed but those refused, against the demo given the units its
    // Defaults named.
    const test::DemoCopy removed(test::sweepCopyParent()), defaults(test::sweepCopyParent());
    if (!kept.empty()) test::runSql(removed.databaseDir() + "materials.db", kept);
    if (!given.empty()) test::runSql(defaults.databaseDir() + "materials.db", given);
    const test::DataCheck edits = test::checkDemoData(removed, stepID), givens = test::checkDemoData(defaults, stepID);
    EXPECT_EQ(otherLines(edits), otherLines(givens));
    if (!edits.errors().empty()) continue;
    const test::HostRun a = test::simulateDemo(removed, stepID), b = test::simulateDemo(defaults, stepID);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(test::stepReportsOf(removed, stepID), test::stepReportsOf(defaults, stepID));
    // A unit told as neither is one the run does not read: given in another unit of its kind,
    // the run is the demo's.
    if (removal != Removal::Deleted || unread.empty()) continue;
    const test::DemoCopy other(test::sweepCopyParent()), plain(test::sweepCopyParent());
    std::string elsewhere;
    for (const UnitRow& row : unread)
      if (const std::string unit = otherUnit(row.unit); !unit.empty()) elsewhere += row.sql("'" + unit + "'");
    if (elsewhere.empty()) continue;
    test::runSql(other.databaseDir() + "materials.db", elsewhere);
    EXPECT_EQ(test::simulateDemo(other, stepID).code, test::simulateDemo(plain, stepID).code);
    EXPECT_EQ(test::stepReportsOf(other, stepID), test::stepReportsOf(plain, stepID));
  }
  std::printf("step %ld: %zu materials read, %zu unit rows removed three ways:", stepID, materials.size(), rows.size());
  for (const auto& [kind, count] : counts) std::printf(" %s %d;", kind.c_str(), count);
  std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(EachDemoStep, MaterialFigureUnitSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

}  // namespace bw::material_unit_sweep
