// Every field of the demo whose absence the record of operation fields (OperationField) says
// has a meaning, deleted, against the same field given the value that meaning names: the two
// runs of the step must make the same streams. The record is read only for which rows to edit
// and the value to give; what is right is what the two runs make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/DemoStreams.h"

namespace bw {
namespace {

// One field of one group: all its rows (a list's entries too).
struct MeaningField {
  long groupID = 0;
  long fieldType = 0;
  long operationType = 0;
  long recordOperationType = 0;  // the record row's: the operation's type, or 0 for every type
  long groupType = 0;
  std::string taken;
  std::vector<long> fieldIDs;
  std::vector<std::string> columns;  // the value columns the first row holds
};

long whole(const dao::Value& cell) { return cell.isNull() ? 0 : static_cast<long>(cell.asInteger()); }

std::vector<MeaningField> meaningFieldsOf(const std::string& path) {
  dao::Database step;
  step.Open(path, true);
  std::map<std::pair<long, long>, MeaningField> fields;
  for (const SqlRow& cells : selectRows(
           step,
           "SELECT f.FieldID, f.GroupID, f.FieldTypeID, o.OperationTypeID, g.GroupTypeID, r.Taken, "
           "f.DoubleValue IS NOT NULL, f.LongValue IS NOT NULL, f.StringValue IS NOT NULL, r.OperationTypeID "
           "FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID "
           "JOIN Operation AS o ON o.OperationID = g.OperationID "
           "JOIN OperationField AS r ON r.GroupTypeID = g.GroupTypeID AND r.FieldTypeID = f.FieldTypeID AND "
           "r.OperationTypeID = (SELECT max(x.OperationTypeID) FROM OperationField AS x WHERE x.OperationTypeID IN "
           "(0, o.OperationTypeID) AND x.GroupTypeID = g.GroupTypeID AND x.FieldTypeID = f.FieldTypeID) "
           "WHERE r.NotGiven = 'Meaning' ORDER BY f.GroupID, f.FieldTypeID, f.SubGroupIndex, f.FieldID")) {
    MeaningField& field = fields[{whole(cells[1]), whole(cells[2])}];
    if (field.fieldIDs.empty()) {
      field = {whole(cells[1]), whole(cells[2]), whole(cells[3]), whole(cells[9]), whole(cells[4]), cells[5].asText(),
               {}, {}};
      const char* names[] = {"DoubleValue", "LongValue", "StringValue"};
      for (int i = 0; i < 3; ++i)
        if (whole(cells[static_cast<std::size_t>(6 + i)]) != 0) field.columns.push_back(names[i]);
    }
    field.fieldIDs.push_back(whole(cells[0]));
  }
  std::vector<MeaningField> list;
  for (auto& [key, field] : fields) list.push_back(field);
  return list;
}

std::string idList(const std::vector<long>& ids) {
  std::string list;
  for (long id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
  return list;
}

// The edit that gives the field the value its meaning names, in one row; empty where the
// unedited step gives it already (a field the engine uses nowhere runs the same with any value).
std::string givenValueEdit(const MeaningField& field, std::string& value) {
  value = field.taken.substr(0, field.taken.find(':'));
  if (value == "any") return {};
  std::string set;
  if (value.front() == '\'') {
    set = "StringValue = " + value + ", DoubleValue = NULL, LongValue = NULL";
  } else {
    // A number goes into the column the demo keeps the field's value in.
    const bool inLong = field.columns.size() == 1 && field.columns[0] == "LongValue";
    set = inLong ? "LongValue = " + value + ", DoubleValue = NULL, StringValue = NULL"
                 : "DoubleValue = " + value + ", LongValue = NULL, StringValue = NULL";
  }
  std::string edit = "UPDATE TblFieldData SET " + set + " WHERE FieldID = " + std::to_string(field.fieldIDs[0]) + ";";
  if (field.fieldIDs.size() > 1) {
    const std::vector<long> rest(field.fieldIDs.begin() + 1, field.fieldIDs.end());
    edit += "DELETE FROM TblFieldData WHERE FieldID IN (" + idList(rest) + ");";
  }
  return edit;
}

using test::RunOutcome;

RunOutcome simulate(const test::DemoCopy& demo, long stepID) { return test::simulateDemoStreams(demo, stepID); }

// The first difference of the two runs; empty where they made the same (or, neither running
// clean, said the same: a field another one stands in for, absent and given as none alike).
std::string differenceOf(const RunOutcome& deleted, const RunOutcome& given) {
  const bool deletedClean = deleted.ran && deleted.errors.empty();
  const bool givenClean = given.ran && given.errors.empty();
  if (!deletedClean && !givenClean && !deleted.errors.empty() && deleted.errors == given.errors) return {};
  if (!given.ran || !given.errors.empty())
    return "the step given the value does not run clean: " + (given.errors.empty() ? "" : given.errors.front());
  if (!deleted.ran || !deleted.errors.empty())
    return "the step without the field does not run clean: " + (deleted.errors.empty() ? "" : deleted.errors.front());
  // A value the run refuses or warns about is not the meaning's: the absence says nothing.
  std::vector<std::string> told;
  std::set_difference(given.faults.begin(), given.faults.end(), deleted.faults.begin(), deleted.faults.end(),
                      std::back_inserter(told));
  if (!told.empty())
    return "the step given the value tells what the step without the field does not: " + told.front() +
           (told.size() > 1 ? " (and " + std::to_string(told.size() - 1) + " more)" : "");
  if (deleted.streams.size() != given.streams.size())
    return std::to_string(deleted.streams.size()) + " streams without the field, " +
           std::to_string(given.streams.size()) + " given the value";
  for (std::size_t i = 0; i < deleted.streams.size(); ++i)
    if (deleted.streams[i] != given.streams[i])
      return "without the field: " + deleted.streams[i] + "\n  given the value: " + given.streams[i];
  return {};
}

// Record rows whose field the demo gives nowhere: each field is given its meaning's value in
// every group of the listed steps that a row covers and that lacks the field, and the step
// must make the streams it makes without it. A field the engine uses nowhere ("any") is given
// the value of `anyValues` (a value, NULL for a field that holds only a unit, and after '|' its
// unit), so a value it did use would show. Where the demo never reads the field in a way that
// matters, `setup` edits the copy first (both runs), so that it does.
struct NotGivenCase {
  std::vector<long> fieldTypes;
  std::vector<std::pair<long, long>> rows;  // (operation type, group type)
  std::vector<long> steps;
  std::vector<std::string> anyValues;  // one a field type
  std::string setup{};
};

std::vector<std::pair<long, long>> rowsOf(const std::vector<long>& operationTypes, long groupType) {
  std::vector<std::pair<long, long>> rows;
  for (long type : operationTypes) rows.emplace_back(type, groupType);
  return rows;
}

std::vector<std::pair<long, long>> joined(std::vector<std::pair<long, long>> rows,
                                          const std::vector<std::pair<long, long>>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

const std::vector<NotGivenCase>& notGivenCases() {
  // The component records of operations that read them for a few of their fields only.
  const std::vector<long> records = {11, 12, 15, 17, 38, 56, 79, 82};
  const std::pair<long, long> separate{90, 200096};
  static const std::vector<NotGivenCase> cases = {
      {{100406}, {{76, 200009}}, {1}, {"250|kg"}},
      // The filtration laws: read only where a cake is filtered.
      {{100007, 100008, 100178, 100182},
       joined(joined(rowsOf(records, 200001), {separate}), rowsOf({18, 21, 24, 39, 41}, 200158)),
       {1, 3, 4},
       {"0.5", "1e11|m/kg", "NULL|atm", "NULL|m/kg"}},
      // A cake's moisture and solids: read only where a cake or a solid is made.
      {{100048, 100049}, joined(rowsOf(records, 200001), {separate}), {1, 3, 4}, {"20|Percent", "50|Percent"}},
      // A drying record's cake temperature and moistures: read only by the dryers.
      {{100065},
       joined(joined(rowsOf({11, 12, 15, 17, 38, 56, 59, 79, 82}, 200001), {separate}),
              rowsOf({18, 20, 21, 24, 39, 41, 47}, 200158)),
       {1, 3, 4},
       {"350|K"}},
      {{100228, 100229},
       joined(joined(rowsOf({11, 12, 15, 17, 38, 56, 59, 79, 82}, 200001), {separate}),
              rowsOf({20, 21, 24, 39, 41, 47}, 200158)),
       {1, 3, 4},
       {"20|Percent", "2|Percent"}},
      // An amount and its place: read only by the stills and the separation of layers.
      {{100004, 100234},
       joined(rowsOf({11, 12, 15, 38, 56, 59, 79}, 200001), rowsOf({18, 20, 21, 24, 39, 41, 47}, 200158)),
       {1, 3, 4},
       {"5|kg", "'Cake'"}},
      // A concentration factor or retentate share: read only by the membranes and the settling centrifuge.
      {{100156, 100407},
       joined(joined(rowsOf({11, 12, 15, 17, 38, 79, 82}, 200001), {separate}),
              rowsOf({18, 20, 21, 24, 39, 41, 47}, 200158)),
       {1, 3, 4},
       {"5", "50"}},
      // What every charge and every transfer reads besides its own operation's fields: a stream
      // the amount refers to, a column's loading rate, a phase, a cut's start, a target amount.
      {{100166, 100183}, {{0, 200004}}, {1, 2, 3, 4}, {"", "2|Bed Volume/h"}},
      {{100186, 100273, 100406}, {{0, 200009}}, {1, 2, 3, 4}, {"", "5|kg", "250|kg"}},
      // The amount drawn by the draw mode: read only where a charge draws from a vessel, here the
      // Ferment's water from V-310, which holds what the Transfer sent it by then.
      {{100196},
       {{0, 200004}},
       {1},
       {},
       "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (3013, 1, 100117, 1310);"
       "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue) VALUES (3013, 1, 100197, "
       "'Vessel Amount');"},
  };
  return cases;
}

std::string rowName(long operationType, long groupType, long fieldType) {
  return "(" + std::to_string(operationType) + ", " + std::to_string(groupType) + ", " + std::to_string(fieldType) + ")";
}

// The record row's Taken; empty where the step's record holds no 'Meaning' row of the kind.
std::string meaningTaken(const std::string& path, long operationType, long groupType, long fieldType) {
  dao::Database step;
  step.Open(path, true);
  const std::vector<SqlRow> rows =
      selectRows(step, "SELECT Taken FROM OperationField WHERE NotGiven = 'Meaning' AND OperationTypeID = " +
                           std::to_string(operationType) + " AND GroupTypeID = " + std::to_string(groupType) +
                           " AND FieldTypeID = " + std::to_string(fieldType));
  return rows.empty() ? std::string() : rows.front()[0].asText();
}

// The groups (g) of the step a record row covers that lack the field: the operation type's
// own, or for a row of every operation (0) those of operation types without a row of their own.
std::string groupsLacking(long operationType, long groupType, long fieldType) {
  const std::string field = std::to_string(fieldType);
  const std::string covered =
      operationType != 0
          ? "o.OperationTypeID = " + std::to_string(operationType)
          : "NOT EXISTS (SELECT 1 FROM OperationField AS x WHERE x.OperationTypeID = o.OperationTypeID AND "
            "x.GroupTypeID = g.GroupTypeID AND x.FieldTypeID = " + field + ")";
  return "FROM TblGroupData AS g JOIN Operation AS o ON o.OperationID = g.OperationID WHERE g.GroupTypeID = " +
         std::to_string(groupType) + " AND " + covered +
         " AND NOT EXISTS (SELECT 1 FROM TblFieldData AS f WHERE f.GroupID = g.GroupID AND f.FieldTypeID = " + field +
         ")";
}

// Gives the field (a value, and after '|' its unit), in the column its kind takes, to every
// group the record row covers that lacks it; answers how many groups were given it.
int giveToGroupsLacking(const std::string& path, long operationType, long groupType, long fieldType,
                        const std::string& given) {
  const std::size_t bar = given.find('|');
  const std::string value = given.substr(0, bar);
  const std::string unit = bar == std::string::npos ? "NULL" : "'" + given.substr(bar + 1) + "'";
  const std::string column = value.front() == '\'' ? "StringValue" : "DoubleValue";
  const std::string lacking = groupsLacking(operationType, groupType, fieldType);
  int groups = 0;
  {
    dao::Database step;
    step.Open(path, true);
    groups = static_cast<int>(whole(selectRows(step, "SELECT count(*) " + lacking).front()[0]));
  }
  test::runSql(path, "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, " + column + ", UOM) SELECT " +
                         "g.GroupID, 1, " + std::to_string(fieldType) + ", " + value + ", " + unit + " " + lacking + ";");
  return groups;
}

class MeaningRowSweepTest : public ::testing::TestWithParam<long> {};

TEST_P(MeaningRowSweepTest, DeletedRunsAsTheValueItsMeaningNames) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const std::vector<MeaningField> fields = meaningFieldsOf(path);
  const RunOutcome unedited = simulate(demo, stepID);
  ASSERT_TRUE(unedited.ran && unedited.errors.empty()) << "the demo's step " << stepID << " does not run clean";
  int compared = 0, lists = 0, choices = 0;
  for (const MeaningField& field : fields) {
    // A list of no entries has no form but no rows: the deletion is the value.
    if (field.taken.rfind("[]:", 0) == 0) {
      ++lists;
      continue;
    }
    // An ordinary choice no value stands for (the unit's own figure) has no value to give: the
    // kinds sweep holds its absence silent.
    if (field.taken.rfind("choice:", 0) == 0) {
      ++choices;
      continue;
    }
    test::runSql(path, "DELETE FROM TblFieldData WHERE FieldID IN (" + idList(field.fieldIDs) + ");");
    const RunOutcome deleted = simulate(demo, stepID);
    test::writeFile(path, pristine);
    std::string value;
    const std::string edit = givenValueEdit(field, value);
    RunOutcome given = unedited;
    if (!edit.empty()) {
      test::runSql(path, edit);
      given = simulate(demo, stepID);
      test::writeFile(path, pristine);
    }
    ++compared;
    const std::string difference = differenceOf(deleted, given);
    EXPECT_TRUE(difference.empty()) << "step " << stepID << ": record row "
                                    << rowName(field.recordOperationType, field.groupType, field.fieldType) << " '"
                                    << field.taken << "', field rows " << idList(field.fieldIDs) << " of group "
                                    << field.groupID << " (an operation of type " << field.operationType
                                    << ") deleted, against " << value << ": " << difference;
  }
  int givenCases = 0;
  for (const NotGivenCase& kind : notGivenCases()) {
    if (std::find(kind.steps.begin(), kind.steps.end(), stepID) == kind.steps.end()) continue;
    RunOutcome baseline = unedited;
    if (!kind.setup.empty()) {
      test::runSql(path, kind.setup);
      baseline = simulate(demo, stepID);
      ASSERT_TRUE(baseline.ran && baseline.errors.empty())
          << "step " << stepID << " does not run clean set up as: " << kind.setup << ": "
          << (baseline.errors.empty() ? "" : baseline.errors.front());
    }
    std::string names, values;
    int groups = 0;
    for (std::size_t i = 0; i < kind.fieldTypes.size(); ++i) {
      const long fieldType = kind.fieldTypes[i];
      for (const auto& [operationType, groupType] : kind.rows) {
        const std::string name = rowName(operationType, groupType, fieldType);
        const std::string taken = meaningTaken(path, operationType, groupType, fieldType);
        if (taken.empty()) {
          ADD_FAILURE() << "record row " << name << " holds no meaning";
          continue;
        }
        std::string value = taken.substr(0, taken.find(':'));
        if (value == "any") value = i < kind.anyValues.size() ? kind.anyValues[i] : std::string("1");
        groups += giveToGroupsLacking(path, operationType, groupType, fieldType, value);
        names += (names.empty() ? "" : ", ") + name;
        values += (values.empty() ? "" : ", ") + value;
      }
    }
    const RunOutcome given = groups > 0 ? simulate(demo, stepID) : baseline;
    test::writeFile(path, pristine);
    EXPECT_GT(groups, 0) << "step " << stepID << ": no group lacks the fields of record rows " << names;
    ++givenCases;
    const std::string difference = differenceOf(baseline, given);
    EXPECT_TRUE(difference.empty()) << "step " << stepID << ": record rows " << names << " given " << values << " in "
                                    << groups << " groups lacking them, against the step without them: " << difference;
  }
  std::cout << "step " << stepID << ": " << compared << " fields whose absence has a meaning, each deleted and "
            << "compared with its value given; " << lists << " lists, whose absence is no entries; " << choices
            << " ordinary choices, silent by the kinds sweep; " << givenCases
            << " kinds of record row whose field the demo lacks, given their value" << std::endl;
}

// A record row whose meaning is a value, with the edit that gives that value to every group of
// the step the row covers that lacks the field: the operation type's own row, or for a row of
// every operation (0) the groups of operations whose type has no row of its own.
struct LackingRow {
  long operationType = 0;
  long groupType = 0;
  long fieldType = 0;
  std::string taken;
  std::string edit;
  int groups = 0;
};

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The value before the colon: a number or a quoted text; empty for any other (no entries, any).
std::string givenValueOf(const std::string& taken) {
  const std::size_t colon = taken.find(':');
  if (colon == std::string::npos) return {};
  const std::string value = taken.substr(0, colon);
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return value;
  char* end = nullptr;
  std::strtod(value.c_str(), &end);
  return !value.empty() && end == value.c_str() + value.size() ? value : std::string();
}

std::vector<LackingRow> lackingRowsOf(const std::string& path) {
  std::vector<LackingRow> rows;
  for (const auto& cells : test::queryRows(
           path, "SELECT OperationTypeID, GroupTypeID, FieldTypeID, Taken FROM OperationField WHERE NotGiven = "
                 "'Meaning' AND FieldTypeID > 0 ORDER BY OperationTypeID, GroupTypeID, FieldTypeID")) {
    const std::string value = givenValueOf(cells[3]);
    if (value.empty()) continue;
    LackingRow row{std::stol(cells[0]), std::stol(cells[1]), std::stol(cells[2]), cells[3], {}, 0};
    const std::string field = std::to_string(row.fieldType);
    const std::string lacking = groupsLacking(row.operationType, row.groupType, row.fieldType);
    row.groups = static_cast<int>(test::queryLong(path, "SELECT count(*) " + lacking));
    if (row.groups == 0) continue;
    // A text in its column; an id in the id column; any other number in the value column, in
    // the unit the step gives the field elsewhere (kelvin for a temperature it gives nowhere).
    std::string column = "StringValue", unit = "NULL";
    if (value.front() != '\'') {
      const bool id = test::queryLong(path, "SELECT count(*) FROM FieldTypeReference WHERE FieldTypeID = " + field) > 0;
      column = id ? "LongValue" : "DoubleValue";
      if (!id) {
        const std::string used = test::queryText(
            path, "SELECT UOM FROM TblFieldData WHERE FieldTypeID = " + field +
                      " AND UOM IS NOT NULL AND UOM <> '' GROUP BY UOM ORDER BY count(*) DESC, UOM LIMIT 1");
        const bool temperature = test::queryLong(path, "SELECT count(*) FROM FieldTypeQuantity WHERE FieldTypeID = " +
                                                           field + " AND Quantity = 'Temperature'") > 0;
        unit = !used.empty() && used != "NULL" ? quoted(used) : temperature ? "'K'" : "NULL";
      }
    }
    row.edit = "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, " + column + ", UOM) SELECT g.GroupID, "
               "1, " + field + ", " + value + ", " + unit + " " + lacking + ";";
    rows.push_back(std::move(row));
  }
  return rows;
}

class MeaningGivenSweepTest : public ::testing::TestWithParam<long> {};

// Every field whose absence the record says is a value, given that value wherever the step
// lacks it: the step must make the streams, and tell the faults, it makes and tells without.
// All are given in one run; a run that differs is split until it names the rows at fault.
TEST_P(MeaningGivenSweepTest, GivenItsMeaningRunsAsAbsent) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const RunOutcome unedited = simulate(demo, stepID);
  ASSERT_TRUE(unedited.ran && unedited.errors.empty()) << "the demo's step " << stepID << " does not run clean";
  const std::vector<LackingRow> rows = lackingRowsOf(path);
  int runs = 0, groups = 0;
  const auto differenceGiven = [&](const std::vector<const LackingRow*>& given) {
    std::string edit;
    for (const LackingRow* row : given) edit += row->edit;
    test::runSql(path, edit);
    const RunOutcome outcome = simulate(demo, stepID);
    test::writeFile(path, pristine);
    ++runs;
    return differenceOf(unedited, outcome);
  };
  const auto named = [](const std::vector<const LackingRow*>& given) {
    std::string names;
    for (const LackingRow* row : given)
      names += (names.empty() ? "" : ", ") + rowName(row->operationType, row->groupType, row->fieldType) + " '" +
               row->taken + "' (" + std::to_string(row->groups) + " groups)";
    return names;
  };
  std::vector<const LackingRow*> all;
  for (const LackingRow& row : rows) {
    all.push_back(&row);
    groups += row.groups;
  }
  // Halves that differ are split again; a set whose halves each run alike differs only together.
  std::vector<std::pair<std::vector<const LackingRow*>, std::string>> pending;
  if (!all.empty())
    if (std::string difference = differenceGiven(all); !difference.empty()) pending.emplace_back(all, difference);
  int faulty = 0;
  while (!pending.empty()) {
    auto [set, difference] = std::move(pending.back());
    pending.pop_back();
    bool split = false;
    if (set.size() > 1) {
      const auto middle = set.begin() + static_cast<std::ptrdiff_t>(set.size() / 2);
      for (std::vector<const LackingRow*> half : {std::vector<const LackingRow*>(set.begin(), middle),
                                                  std::vector<const LackingRow*>(middle, set.end())})
        if (std::string halfDifference = differenceGiven(half); !halfDifference.empty()) {
          pending.emplace_back(std::move(half), std::move(halfDifference));
          split = true;
        }
    }
    if (split) continue;
    ++faulty;
    ADD_FAILURE() << "step " << stepID << ": record row" << (set.size() > 1 ? "s " : " ") << named(set)
                  << (set.size() > 1 ? ", together," : "")
                  << " given the value of its meaning where the step lacks the field, against the step without it: "
                  << difference;
  }
  std::cout << "step " << stepID << ": " << rows.size() << " record rows whose meaning is a value, given it in "
            << groups << " groups lacking the field, in " << runs << " runs; " << faulty << " at fault" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(DemoSteps, MeaningGivenSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

INSTANTIATE_TEST_SUITE_P(DemoSteps, MeaningRowSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

}  // namespace
}  // namespace bw
