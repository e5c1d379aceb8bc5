// Values at the edges of what a field can mean, through the run's reading of the demo's data:
// a percentage, share or fraction nearer 0 than the engine can compute with is refused naming
// its field, and a value whose unit is left out (NULL or '') where its field's quantity has
// units of different size is read in the internal unit with a counted warning naming the
// field and that unit. Each read carries at most one edit per parameter group.
#include <gtest/gtest.h>

#include <algorithm>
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

struct Row {
  std::string fieldID, fieldType, group, unit;
  bool zero = false;  // the number 0
};

std::vector<Row> rowsWhere(const test::DemoCopy& demo, long step, const std::string& where) {
  std::vector<Row> rows;
  for (const std::vector<std::string>& cells :
       test::queryRows(demo.stepPath(step), "SELECT FieldID, FieldTypeID, GroupID, coalesce(UOM, ''), DoubleValue = 0 FROM TblFieldData "
                                            "WHERE " + where + " ORDER BY FieldID"))
    rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4] == "1"});
  return rows;
}

std::string named(const Row& row) { return "field " + row.fieldType + " of group " + row.group; }

// Whether the line names the field of the group: by its name and number, "amount (field
// 100004) of group 1012", or by its number alone where the field type has no name.
bool namesField(const std::string& line, const Row& row) {
  return line.find(" (field " + row.fieldType + ") of group " + row.group) != std::string::npos ||
         line.find(named(row)) != std::string::npos;
}

// Splits the rows into reads that edit each group at most once.
std::vector<std::vector<Row>> rounds(const std::vector<Row>& rows) {
  std::vector<std::vector<Row>> reads;
  std::map<std::string, std::size_t> used;  // group -> reads holding one of its rows
  for (const Row& row : rows) {
    const std::size_t at = used[row.group]++;
    if (reads.size() <= at) reads.resize(at + 1);
    reads[at].push_back(row);
  }
  return reads;
}

// The line of the check that begins with `severity`, names the field and holds the text;
// empty when none does.
std::string lineNaming(const test::DataCheck& check, const char* severity, const Row& row, const std::string& text) {
  for (const std::string& line : check.lines)
    if (line.rfind(severity, 0) == 0 && namesField(line, row) && line.find(text) != std::string::npos)
      return line;
  return {};
}

TEST(EdgeValueSweepTest, APercentageNearerZeroThanTheEngineComputesWithIsRefusedNamingItsField) {
  struct Case {
    const char* what;
    long step;
    Row row;
  };
  const Case cases[] = {
      {"the Harvest's share of HT-700 at 1e-300 %", 3, {"", "100004", "31022", "Percent"}},
      {"LY-790 filled with 1e-300 % of V-780", 3, {"", "100004", "36012", "Percent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.stepPath(c.step), "UPDATE TblFieldData SET DoubleValue = 1e-300 WHERE GroupID = " + c.row.group +
                                            " AND FieldTypeID = " + c.row.fieldType);
    const test::DataCheck check = test::checkDemoData(demo, c.step);
    const std::string line = lineNaming(check, "Error: ", c.row, "1e-300 Percent");
    EXPECT_NE(line.find("too small to compute with"), std::string::npos) << check.shown();
    EXPECT_NE(line.find(": amount (field 100004) of group " + c.row.group + " holds"), std::string::npos) << line;
  }
}

// Every percentage (by its unit) and every share or fraction of a list (yields, a
// component's shares, size fractions, a bed's void fraction) the demo gives, set to 1e-300.
TEST(EdgeValueSweepTest, EveryPercentageAndShareOfTheDemoAtATinyValueIsRefusedNamingItsField) {
  int swept = 0;
  for (long step = 1; step <= 4; ++step) {
    const test::DemoCopy source(test::sweepCopyParent());
    const std::vector<Row> rows =
        rowsWhere(source, step,
                  "typeof(DoubleValue) IN ('real', 'integer') AND DoubleValue <> 0 AND (lower(UOM) = 'percent' OR "
                  "FieldTypeID IN (100047, 100082, 100235, 100240, 100344))");
    for (const std::vector<Row>& read : rounds(rows)) {
      const test::DemoCopy demo(test::sweepCopyParent());
      std::string sql;
      for (const Row& row : read) sql += "UPDATE TblFieldData SET DoubleValue = 1e-300 WHERE FieldID = " + row.fieldID + ";";
      test::runSql(demo.stepPath(step), sql);
      const test::DataCheck check = test::checkDemoData(demo, step);
      for (const Row& row : read) {
        ++swept;
        EXPECT_NE(lineNaming(check, "Error: ", row, "holds 1e-300"), "") << "step " << step << ", " << named(row) << "\n" << check.shown();
      }
    }
  }
  std::cout << "[ swept    ] " << swept << " percentages and shares at 1e-300\n";
  EXPECT_GT(swept, 0);
}

TEST(EdgeValueSweepTest, TheFermentsChargeWithoutItsUnitIsReadInKmolWithAWarningNamingTheField) {
  for (const char* unit : {"NULL", "''"}) {
    SCOPED_TRACE(unit);
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.stepPath(1), std::string("UPDATE TblFieldData SET UOM = ") + unit +
                                       " WHERE GroupID = 3013 AND FieldTypeID = 100004");
    const test::DataCheck check = test::checkDemoData(demo, 1);
    const std::string line = lineNaming(check, "Warning: ", {"", "100004", "3013", ""}, "holds 1000 with no unit");
    EXPECT_NE(line.find("reads it in kmol"), std::string::npos) << check.shown();
    EXPECT_NE(line.find("Ferment: amount (field 100004) of group 3013 holds"), std::string::npos) << line;
  }
}

// What a value without a unit is read in, by the unit the demo gives it (an amount or a flow
// counts moles without one); every one of these units has others of another size.
const std::map<std::string, std::string> kInternalOf = {
    {"kg", "kmol"},          {"Cubic m", "kmol"},       {"min", "s"},          {"h", "s"},
    {"s", "s"},              {"K", "K"},                {"Pa", "Pa"},          {"kPa", "Pa"},
    {"torr", "Pa"},          {"kg/h", "kmol/s"},        {"kg/s", "kmol/s"},    {"Cubic m/h", "kmol/s"},
    {"Cubic m/s", "kmol/s"}, {"J/kg", "J/kg"},          {"KJ/kg", "J/kg"},     {"Rev/min", "rad/s"},
    {"micron", "m"},         {"1/m", "1/m"},            {"m/kg", "m/kg"},      {"Bed Volume/h", "bed volumes/s"},
    {"liter/sqm-h", "m3/(m2 s)"},
};

// Every value of the demo given with one of those units, its unit left out: a warning naming
// the field and the unit it is read in, or, where the number in that unit is none the field
// admits, an error naming the field. Never silence, but for a 0: none of these units has an
// offset, so 0 is the same in every one of them and is read without a word.
TEST(EdgeValueSweepTest, EveryDemoValueWithoutItsUnitIsReadInTheInternalUnitNamingTheField) {
  std::string units;
  for (const auto& [unit, internal] : kInternalOf) units += (units.empty() ? "'" : ", '") + unit + "'";
  int swept = 0, warned = 0, zeros = 0;
  for (long step = 1; step <= 4; ++step) {
    const test::DemoCopy source(test::sweepCopyParent());
    const std::vector<Row> rows = rowsWhere(
        source, step, "DoubleValue IS NOT NULL AND trim(DoubleValue) <> '' AND UOM IN (" + units + ")");
    for (const std::vector<Row>& read : rounds(rows)) {
      const test::DemoCopy demo(test::sweepCopyParent());
      std::string sql;
      for (const Row& row : read)
        sql += std::string("UPDATE TblFieldData SET UOM = ") + (swept++ % 2 ? "''" : "NULL") +
               " WHERE FieldID = " + row.fieldID + ";";
      test::runSql(demo.stepPath(step), sql);
      const test::DataCheck check = test::checkDemoData(demo, step);
      for (const Row& row : read) {
        const bool warning = !lineNaming(check, "Warning: ", row,
                                         "with no unit; the run reads it in " + kInternalOf.at(row.unit) + ",")
                                  .empty();
        warned += warning ? 1 : 0;
        if (row.zero) {
          EXPECT_FALSE(warning) << "step " << step << ", " << named(row) << ": 0 " << row.unit << "\n" << check.shown();
          ++zeros;
          continue;
        }
        EXPECT_TRUE(warning || !lineNaming(check, "Error: ", row, "").empty())
            << "step " << step << ", " << named(row) << " in " << row.unit << "\n" << check.shown();
      }
    }
  }
  std::cout << "[ swept    ] " << swept << " values without their unit, " << warned << " read in the internal unit, "
            << zeros << " of them 0, read alike in every unit\n";
  EXPECT_GT(warned, 0);
  EXPECT_GT(zeros, 0);
}

}  // namespace
}  // namespace bw
