// Every field a demo step gives, deleted one at a time: the run must tell exactly the kind of
// absence the record of operation fields gives the field. An ordinary choice tells nothing of
// it; a default one "Default" line naming the field by its name and number, and the run equals
// that of the step given the value the line names; a needed field an error naming it. The
// record says only which kind to expect; what the run tells and makes is the truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/DemoStreams.h"

namespace bw {
namespace {

using test::RunOutcome;

// One field of one group as the demo gives it: all its rows (a list's entries too).
struct GivenField {
  long groupID = 0;
  long fieldType = 0;
  long groupType = 0;
  long recordOperationType = 0;
  std::string kind;  // the record's NotGiven
  std::string taken;
  std::vector<long> unlessGiven;  // alternatives any one of which given makes it unnecessary
  std::vector<long> fieldIDs;
};

std::vector<long> numbersOf(const std::string& list) {
  std::vector<long> numbers;
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    if (item.find_first_of("0123456789") != std::string::npos) numbers.push_back(std::stol(item));
    start = comma + 1;
  }
  return numbers;
}

std::vector<GivenField> givenFieldsOf(const std::string& path, const std::string& kind) {
  std::map<std::pair<long, long>, GivenField> fields;
  for (const auto& cells : test::queryRows(
           path,
           "SELECT f.FieldID, f.GroupID, f.FieldTypeID, g.GroupTypeID, r.OperationTypeID, r.NotGiven, r.Taken, "
           "COALESCE(r.UnlessGiven, '') FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID "
           "JOIN Operation AS o ON o.OperationID = g.OperationID "
           "JOIN OperationField AS r ON r.GroupTypeID = g.GroupTypeID AND r.FieldTypeID = f.FieldTypeID AND "
           "r.OperationTypeID = (SELECT max(x.OperationTypeID) FROM OperationField AS x WHERE x.OperationTypeID IN "
           "(0, o.OperationTypeID) AND x.GroupTypeID = g.GroupTypeID AND x.FieldTypeID = f.FieldTypeID) "
           "WHERE r.NotGiven = '" + kind + "' ORDER BY f.GroupID, f.FieldTypeID, f.SubGroupIndex, f.FieldID")) {
    GivenField& field = fields[{std::stol(cells[1]), std::stol(cells[2])}];
    if (field.fieldIDs.empty())
      field = {std::stol(cells[1]), std::stol(cells[2]), std::stol(cells[3]), std::stol(cells[4]),
               cells[5],            cells[6],            numbersOf(cells[7]), {}};
    field.fieldIDs.push_back(std::stol(cells[0]));
  }
  std::vector<GivenField> list;
  for (auto& [key, field] : fields) list.push_back(field);
  return list;
}

std::string idList(const std::vector<long>& ids) {
  std::string list;
  for (long id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
  return list;
}

// Whether the text holds the number whole (not as a part of a longer one).
bool holdsNumber(const std::string& text, const std::string& before, long number) {
  const std::string wanted = before + std::to_string(number);
  for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
    const std::size_t end = at + wanted.size();
    if (end >= text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))) return true;
  }
  return false;
}

// A line names the field where it names its number and its group.
bool namesField(const std::string& line, const GivenField& field) {
  return holdsNumber(line, "field ", field.fieldType) && holdsNumber(line, " of group ", field.groupID);
}

// The lines the edited run told that the unedited did not, in its history or its messages,
// each with its type ("Error: ", "Default: ", ...) where either place gave it one: a message
// the history also holds is one line.
std::vector<std::string> newLines(const RunOutcome& edited, const RunOutcome& unedited) {
  static const char* const kTypes[] = {"Error: ", "Warning: ", "Default: ", "Note: "};
  const auto all = [](const RunOutcome& run) {
    std::map<std::string, std::string> lines;  // text without its type -> its type
    for (const std::vector<std::string>* told : {&run.faults, &run.told})
      for (const std::string& line : *told) {
        std::string type;
        for (const char* known : kTypes)
          if (line.rfind(known, 0) == 0) type = known;
        std::string& kept = lines[line.substr(type.size())];
        if (kept.empty()) kept = type;
      }
    return lines;
  };
  const std::map<std::string, std::string> before = all(unedited), after = all(edited);
  std::vector<std::string> lines;
  for (const auto& [text, type] : after)
    if (!before.count(text)) lines.push_back(type + text);
  return lines;
}

std::string firstDifference(const RunOutcome& a, const RunOutcome& b) {
  if (a.streams.size() != b.streams.size())
    return std::to_string(a.streams.size()) + " streams against " + std::to_string(b.streams.size());
  for (std::size_t i = 0; i < a.streams.size(); ++i)
    if (a.streams[i] != b.streams[i]) return a.streams[i] + "\n  against " + b.streams[i];
  return {};
}

// Whether an alternative of the field is given in its group, so that its absence is no fault.
bool alternativeGiven(const std::string& path, const GivenField& field) {
  for (long other : field.unlessGiven)
    if (test::queryLong(path, "SELECT count(*) FROM TblFieldData WHERE GroupID = " + std::to_string(field.groupID) +
                                  " AND FieldTypeID = " + std::to_string(other) +
                                  " AND (DoubleValue IS NOT NULL OR LongValue IS NOT NULL OR "
                                  "trim(COALESCE(StringValue, '')) <> '')") > 0)
      return true;
  return false;
}

// The value and unit a Default line names for an operation default: "(20 percent)" after
// "operation default N"; none where it names none or more than one.
bool namedValue(const std::string& line, std::string& value, std::string& unit) {
  static const std::regex named(R"(operation default \d+ \(([-+0-9.eE]+)(?: ([^)]*))?\))");
  auto found = std::sregex_iterator(line.begin(), line.end(), named);
  if (found == std::sregex_iterator() || std::next(found) != std::sregex_iterator()) return false;
  value = (*found)[1].str();
  unit = (*found)[2].str();
  return true;
}

void sweepKind(long stepID, const char* kind) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const RunOutcome unedited = test::simulateDemoStreams(demo, stepID);
  ASSERT_TRUE(unedited.ran && unedited.errors.empty()) << "the demo's step " << stepID << " does not run clean";
  const std::vector<GivenField> fields = givenFieldsOf(path, kind);
  int silent = 0, told = 0, compared = 0;
  for (const GivenField& field : fields) {
    const std::string where = "step " + std::to_string(stepID) + ": field " + std::to_string(field.fieldType) +
                              " of group " + std::to_string(field.groupID) + " (record row of operation type " +
                              std::to_string(field.recordOperationType) + ", group type " +
                              std::to_string(field.groupType) + ", " + field.kind + " '" + field.taken +
                              "'), rows " + idList(field.fieldIDs) + " deleted";
    const bool alternative = alternativeGiven(path, field);
    test::runSql(path, "DELETE FROM TblFieldData WHERE FieldID IN (" + idList(field.fieldIDs) + ");");
    const RunOutcome deleted = test::simulateDemoStreams(demo, stepID);
    test::writeFile(path, pristine);
    std::vector<std::string> naming;
    for (const std::string& line : newLines(deleted, unedited))
      if (namesField(line, field)) naming.push_back(line);
    std::string lines;
    for (const std::string& line : naming) lines += "\n  " + line;
    const std::string kindName = kind;
    if (kindName == "Meaning" || alternative) {
      ++silent;
      // What the choice then leads to may be told (a mill with no source and nothing in it
      // mills nothing); the absence itself is not: no error, no default, no value taken.
      std::vector<std::string> told;
      for (const std::string& line : naming)
        // A list gone while the lists it lines up with remain is their error, not its absence's.
        if (line.find(" holds 0 entries, beside ") != std::string::npos) continue;
        // Named as the alternative of a field a default stands in for, it is that field's default.
        else if (line.find("(or ") != std::string::npos &&
                 line.find("(field " + std::to_string(field.fieldType) + ")") > line.find("(or "))
          continue;
        else if (line.rfind("Error: ", 0) == 0 || line.rfind("Default: ", 0) == 0 ||
            line.find(" is not given (") != std::string::npos || line.find(" takes ") != std::string::npos)
          told.push_back(line);
      lines.clear();
      for (const std::string& line : told) lines += "\n  " + line;
      EXPECT_TRUE(told.empty()) << where << (alternative ? ", an alternative given," : "")
                                  << " tells of it:" << lines;
      continue;
    }
    ++told;
    if (kindName == "Needed") {
      EXPECT_TRUE(!naming.empty() && naming.front().rfind("Error: ", 0) == 0)
          << where << ": no error names it" << lines;
      continue;
    }
    // A default: one line, of its type, naming the field by its name before its number.
    if (naming.size() != 1u) {
      ADD_FAILURE() << where << ": not one line names it" << lines;
      continue;
    }
    const std::string& line = naming.front();
    // Of the type Default: so typed where the run gave a type, and in the default's words.
    EXPECT_TRUE(line.rfind("Warning: ", 0) != 0 && line.rfind("Error: ", 0) != 0 &&
                line.find(" is not given (") != std::string::npos && line.find("; the run takes ") != std::string::npos)
        << where << ": " << line;
    EXPECT_TRUE(holdsNumber(line, "(field ", field.fieldType)) << where << ": the line names no field name: " << line;
    EXPECT_TRUE(deleted.ran && deleted.errors.empty()) << where << ": the step does not run";
    std::string value, unit;
    // A value taken only where something else sets none ("where none") is no value of the field.
    if (!namedValue(line, value, unit) || line.find(" where ") != std::string::npos) continue;
    // The same run given the value the line names, in its unit: in the field, or where the field
    // would refuse a value of that unit, in the alternative the line names with it (a time the
    // default flow sets is the run given that flow).
    const std::string unitText = unit.empty() ? std::string("NULL") : "'" + unit + "'";
    test::runSql(path, "UPDATE TblFieldData SET DoubleValue = " + value + ", LongValue = NULL, StringValue = NULL, "
                       "UOM = " + unitText + " WHERE FieldID = " + std::to_string(field.fieldIDs.front()) + ";");
    RunOutcome given = test::simulateDemoStreams(demo, stepID);
    test::writeFile(path, pristine);
    for (std::size_t i = 0; i < field.unlessGiven.size() && (!given.ran || !given.errors.empty()); ++i) {
      test::runSql(path, "DELETE FROM TblFieldData WHERE FieldID IN (" + idList(field.fieldIDs) + ");"
                         "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
                         std::to_string(field.groupID) + ", 1, " + std::to_string(field.unlessGiven[i]) + ", " + value +
                         ", " + unitText + ");");
      given = test::simulateDemoStreams(demo, stepID);
      test::writeFile(path, pristine);
    }
    ++compared;
    if (!given.ran || !given.errors.empty()) {
      ADD_FAILURE() << where << ", against the step given " << value << " " << unit << ", which does not run clean: "
                    << (given.errors.empty() ? "" : given.errors.front());
      continue;
    }
    EXPECT_EQ(firstDifference(deleted, given), "") << where << ", against the step given " << value << " " << unit;
  }
  std::cout << "step " << stepID << ", " << kind << ": " << fields.size() << " fields given, each deleted; " << silent
            << " silent, " << told << " told, " << compared << " defaults compared with their value given"
            << std::endl;
}

class AbsenceKindSweepTest : public ::testing::TestWithParam<std::tuple<long, const char*>> {};

TEST_P(AbsenceKindSweepTest, DeletedTellsItsKind) { sweepKind(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(DemoSteps, AbsenceKindSweepTest,
                         ::testing::Combine(::testing::Values(1L, 2L, 3L, 4L), ::testing::Values("Meaning", "Needed")));

// The defaults: not yet whole. Some fields the demo gives are read only while an operation
// simulates (a charge's time, a transfer's percentage), and deleting one tells nothing the
// sweep sees; some defaults stand in only where the model sets nothing (a reaction's time, a
// boiling time), so the run given the value differs. Run with --gtest_also_run_disabled_tests
// to list them.
class DISABLED_AbsenceDefaultSweepTest : public ::testing::TestWithParam<long> {};

TEST_P(DISABLED_AbsenceDefaultSweepTest, DeletedTellsItsDefault) { sweepKind(GetParam(), "Default"); }

INSTANTIATE_TEST_SUITE_P(DemoSteps, DISABLED_AbsenceDefaultSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

}  // namespace
}  // namespace bw
