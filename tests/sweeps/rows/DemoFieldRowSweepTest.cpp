// Every parameter row of the demo's four steps deleted, and its values set NULL, '' and blank,
// through the run's reading of its data: a field the operation needs ends in an error naming
// it, a field a default stands in for in a Default naming the field and the default (what the
// operation tells, counted, in the run history when its turn comes), and only where the record
// of operation fields (OperationField) gives its absence a meaning may the run say nothing. An
// entry of a value list left empty reads as 0, a Default naming the entry. The
// cases come from the demo's own rows; each read carries at most one edit per parameter group,
// and each case is judged on the data as that read left them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

enum class Variant { Deleted, Null, EmptyText, Blank };

const char* nameOf(Variant variant) {
  switch (variant) {
    case Variant::Deleted: return "deleted";
    case Variant::Null: return "NULL";
    case Variant::EmptyText: return "''";
    case Variant::Blank: return "blank";
  }
  return "";
}

// The value lists of the component records, whose entries left empty read as 0.
bool isComponentValueList(long fieldType) {
  return fieldType == 100047 || fieldType == 100235 || fieldType == 100085 || fieldType == 100154 ||
         fieldType == 100204;
}

// The other lists of values whose entries left empty read as 0: size classes, yields, cell
// percentages and a removal's shares.
bool isValueListOfGroup(long groupType, long fieldType) {
  switch (groupType) {
    case 200100: return fieldType == 100238 || fieldType == 100239 || fieldType == 100240;
    case 200015: return fieldType == 100082;
    case 200076: return fieldType == 100047;
    case 200122: return fieldType == 100235;
    default: return false;
  }
}

struct Row {
  long fieldID = 0;
  long groupID = 0;
  long fieldType = 0;
  long operationID = 0;
  long operationType = 0;
  long groupType = 0;
  int entry = 0;  // 1-based place among the rows of its field in its group
  int entries = 0;
  std::vector<std::string> columns;  // the value columns the row uses
};

struct Entry {
  std::string notGiven;  // Needed, Default, Meaning; empty: none
  std::string taken;
  std::vector<long> unless;
  std::vector<long> when;
};

std::vector<long> fieldList(const dao::Value& cell) {
  std::vector<long> list;
  if (cell.isNull()) return list;
  std::stringstream text(cell.asText());
  std::string item;
  while (std::getline(text, item, ','))
    if (!item.empty()) list.push_back(std::stol(item));
  return list;
}

long whole(const dao::Value& cell) { return cell.isNull() ? 0 : static_cast<long>(cell.asInteger()); }

std::vector<Row> rowsOf(dao::Database& step) {
  std::vector<Row> rows;
  for (const SqlRow& cells : selectRows(step,
                                        "SELECT f.FieldID, f.GroupID, f.FieldTypeID, o.OperationID, o.OperationTypeID, "
                                        "g.GroupTypeID, f.DoubleValue IS NOT NULL, f.LongValue IS NOT NULL, "
                                        "f.StringValue IS NOT NULL, "
                                        "(SELECT count(*) FROM TblFieldData AS e WHERE e.GroupID = f.GroupID AND "
                                        "e.FieldTypeID = f.FieldTypeID AND (e.SubGroupIndex < f.SubGroupIndex OR "
                                        "(e.SubGroupIndex IS f.SubGroupIndex AND e.FieldID < f.FieldID))) + 1, "
                                        "(SELECT count(*) FROM TblFieldData AS e WHERE e.GroupID = f.GroupID AND "
                                        "e.FieldTypeID = f.FieldTypeID) "
                                        "FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID "
                                        "JOIN Operation AS o ON o.OperationID = g.OperationID ORDER BY f.FieldID")) {
    Row row{whole(cells[0]), whole(cells[1]), whole(cells[2]), whole(cells[3]), whole(cells[4]), whole(cells[5]),
            static_cast<int>(whole(cells[9])), static_cast<int>(whole(cells[10])), {}};
    const char* names[] = {"DoubleValue", "LongValue", "StringValue"};
    for (int i = 0; i < 3; ++i)
      if (whole(cells[static_cast<std::size_t>(6 + i)]) != 0) row.columns.push_back(names[i]);
    rows.push_back(row);
  }
  return rows;
}

// The record's entry of the field: the operation type's own, else that of every operation.
Entry entryOf(dao::Database& step, const Row& row) {
  const std::vector<SqlRow> found = selectRows(
      step,
      "SELECT NotGiven, Taken, UnlessGiven, WhenGiven FROM OperationField WHERE OperationTypeID IN (:pType, 0) "
      "AND GroupTypeID = :pGroup AND FieldTypeID = :pField ORDER BY OperationTypeID DESC LIMIT 1",
      {{"pType", row.operationType}, {"pGroup", row.groupType}, {"pField", row.fieldType}});
  if (found.empty()) return {};
  return {found[0][0].asText(), found[0][1].asText(), fieldList(found[0][2]), fieldList(found[0][3])};
}

// Whether the group (or, for `anyGroup`, any group of the operation) holds a value of the field.
bool givenIn(dao::Database& step, const Row& row, long fieldType, bool anyGroup) {
  const std::string where = anyGroup ? "g.OperationID = :pOwner" : "f.GroupID = :pOwner";
  return !selectRows(step,
                     "SELECT 1 FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID WHERE " + where +
                         " AND f.FieldTypeID = :pField AND ((f.DoubleValue IS NOT NULL AND trim(f.DoubleValue) <> '' "
                         "AND f.DoubleValue IS NOT 1e35) OR (f.LongValue IS NOT NULL AND trim(f.LongValue) <> '') OR "
                         "trim(f.StringValue) <> '') LIMIT 1",
                     {{"pOwner", anyGroup ? row.operationID : row.groupID}, {"pField", fieldType}})
              .empty();
}

std::string editOf(const Row& row, Variant variant) {
  const std::string id = std::to_string(row.fieldID);
  if (variant == Variant::Deleted) return "DELETE FROM TblFieldData WHERE FieldID = " + id + ";";
  const char* value = variant == Variant::Null ? "NULL" : variant == Variant::EmptyText ? "''" : "'  '";
  // A row that holds no value already is edited in its number column.
  const std::vector<std::string> columns = row.columns.empty() ? std::vector<std::string>{"DoubleValue"} : row.columns;
  std::string sets;
  for (const std::string& column : columns) sets += (sets.empty() ? "" : ", ") + column + " = " + value;
  return "UPDATE TblFieldData SET " + sets + " WHERE FieldID = " + id + ";";
}

// The Default's text as the record words what it takes: each operation default it names is
// followed by its value and unit ("operation default 66 (300 J/sqm-s-K)"), left out here; empty
// where one is named without them.
std::string withoutDefaultValues(const std::string& line) {
  static const std::regex named(R"(operation default \d+)");
  static const std::regex valued(R"((operation default \d+) \([^()]+\))");
  const auto count = [&](const std::regex& pattern) {
    return std::distance(std::sregex_iterator(line.begin(), line.end(), pattern), std::sregex_iterator());
  };
  return count(named) == count(valued) ? std::regex_replace(line, valued, "$1") : std::string();
}

struct Counts {
  int errors = 0, defaults = 0, meanings = 0, entries = 0, notJudged = 0;
};

// What the run must tell of the case on the data as the read left them; the failure text when it
// does not.
std::string judge(dao::Database& step, const Row& row, Variant variant, const test::DataCheck& check, Counts& counts) {
  const std::string group = " of group " + std::to_string(row.groupID);
  const std::string field = std::to_string(row.fieldType) + group;
  // An entry of a component record's value list left empty reads as 0, and the run names it;
  // deleted, the list is one shorter (or, the first deleted, its entries move up).
  const bool valueList = row.columns == std::vector<std::string>{"DoubleValue"} &&
                         (isValueListOfGroup(row.groupType, row.fieldType) ||
                          (isComponentValueList(row.fieldType) &&
                           !selectRows(step,
                                       "SELECT 1 FROM OperationField WHERE OperationTypeID IN (:pType, 0) AND "
                                       "GroupTypeID = :pGroup AND FieldTypeID = 100265",
                                       {{"pType", row.operationType}, {"pGroup", row.groupType}})
                                .empty()));
  if (variant == Variant::Deleted ? row.entries > 1 : !valueList && row.entry > 1) {
    ++counts.notJudged;
    return {};
  }
  if (variant != Variant::Deleted && valueList) {
    ++counts.entries;
    const std::string named = check.defaultNaming({"Default: ", field + ", entry ", "0 for the entry"});
    return named.empty() && check.lineNaming({"Error: ", field}).empty() ? "no line names the entry left empty, which reads as 0" : "";
  }
  const Entry entry = entryOf(step, row);
  if (entry.notGiven.empty()) return "the record of operation fields lists no entry for the row";
  // A field with alternatives is named with them: "100068 of group G (or 100018)".
  const auto naming = [&](const std::string& kind) {
    const auto find = [&](std::initializer_list<std::string> texts) {
      return kind == "Default: " ? check.defaultNaming(texts) : check.lineNaming(texts);
    };
    std::string line = find({kind, field});
    for (long other : entry.unless)
      if (line.empty()) line = find({kind, std::to_string(other) + group + " (or ", std::to_string(row.fieldType)});
    return line;
  };
  const std::string error = naming("Error: ");
  const std::string told = naming("Default: ");
  bool alternative = false;
  for (long other : entry.unless) alternative = alternative || givenIn(step, row, other, false) || givenIn(step, row, other, true);
  bool used = entry.when.empty();
  for (long other : entry.when) used = used || givenIn(step, row, other, true);
  if (entry.notGiven == "Meaning" || alternative || !used) {
    ++counts.meanings;
    return {};
  }
  if (entry.notGiven == "Needed") {
    ++counts.errors;
    return error.empty() ? "no error names the field the operation needs" : "";
  }
  ++counts.defaults;
  if (!error.empty()) return {};
  if (told.empty()) return "no Default names the field, whose default is " + entry.taken;
  return withoutDefaultValues(told).find(entry.taken) == std::string::npos ? "the Default names no default: " + told : "";
}

// Sweeps every row of every step through one variant of the edit.
void sweep(Variant variant) {
  const test::DemoCopy demo(test::sweepCopyParent());
  Counts counts;
  int reads = 0;
  for (long stepID : {1L, 2L, 3L, 4L}) {
    const std::string path = demo.stepPath(stepID);
    const std::string pristine = test::readFile(path);
    std::vector<Row> rows;
    {
      dao::Database step;
      step.Open(path, true);
      rows = rowsOf(step);
    }
    // One edit per group a read: a group's rows may stand for one another, groups apart do not.
    std::map<long, int> taken;
    std::vector<std::vector<const Row*>> batches;
    for (const Row& row : rows) {
      const std::size_t batch = static_cast<std::size_t>(taken[row.groupID]++);
      if (batches.size() <= batch) batches.resize(batch + 1);
      batches[batch].push_back(&row);
    }
    for (const std::vector<const Row*>& batch : batches) {
      std::string edits;
      for (const Row* row : batch) edits += editOf(*row, variant);
      test::runSql(path, edits);
      const test::DataCheck check = test::checkDemoData(demo, stepID);
      ++reads;
      std::vector<const Row*> alone;
      {
        dao::Database step;
        step.Open(path, true);
        for (const Row* row : batch) {
          Counts judged = counts;
          if (judge(step, *row, variant, check, judged).empty())
            counts = judged;
          else
            alone.push_back(row);
        }
      }
      test::writeFile(path, pristine);
      // A case another edit of its read may have masked (a condenser's utility, where the same
      // read left out the condenser) is judged again on its own.
      for (const Row* row : alone) {
        test::runSql(path, editOf(*row, variant));
        const test::DataCheck own = test::checkDemoData(demo, stepID);
        ++reads;
        std::string fault;
        {
          dao::Database step;
          step.Open(path, true);
          fault = judge(step, *row, variant, own, counts);
        }
        EXPECT_TRUE(fault.empty()) << "step " << stepID << ", field row " << row->fieldID << " (field " << row->fieldType
                                   << " of group " << row->groupID << ", operation type " << row->operationType
                                   << ") " << nameOf(variant) << ": " << fault << "\n"
                                   << own.shown();
        test::writeFile(path, pristine);
      }
    }
  }
  std::ostringstream summary;
  summary << nameOf(variant) << ": " << reads << " reads; " << counts.errors << " errors, " << counts.defaults
          << " Defaults naming their figure, " << counts.meanings << " taken as the record says, " << counts.entries
          << " list entries read as 0, " << counts.notJudged << " rows of longer lists not judged";
  std::cout << summary.str() << std::endl;
  ::testing::Test::RecordProperty("cases", summary.str());
}

TEST(DemoFieldRowSweepTest, EveryRowDeleted) { sweep(Variant::Deleted); }
TEST(DemoFieldRowSweepTest, EveryRowNull) { sweep(Variant::Null); }
TEST(DemoFieldRowSweepTest, EveryRowAnEmptyText) { sweep(Variant::EmptyText); }
TEST(DemoFieldRowSweepTest, EveryRowBlank) { sweep(Variant::Blank); }

}  // namespace
}  // namespace bw
