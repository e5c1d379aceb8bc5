// Every group of the demo's four steps moved to another operation of its step that holds a
// group of the same type and index, one move for each such type, index and operation. Where
// that operation reads one group of the type, it now holds two: the run ends in an error
// naming the operation and both groups, before anything simulates. Where it reads a list of
// them (charges, vents, layers ...), the move is an edit like any other and no such error is
// told. Which reads take a list is this test's own table, from the readers. Moves into
// different operations are read together: one operation's read never hides another's.
// Every group moved away from its operation (deleted): the run names the operation and the
// group's type or one of the fields it held, or, where the group's absence means nothing, makes
// the very streams of the unedited step.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/DemoStreams.h"

namespace bw {
namespace {

constexpr long kAny = 0;

// The reads that take every group of a type (and index, kAny: whatever its index) an
// operation holds: by operation type (kAny: every type).
struct ListRead {
  long operationType;
  long groupType;
  long groupIndex;
};
const ListRead kListReads[] = {
    {kAny, 200026, kAny},  // vents
    {kAny, 200117, kAny},  // emission-control paths
    // The charge list of a charge, a reaction, a fermentation, a blend, a granulation and an
    // elution: every charge group (a utility with a charge's index goes with its charge; the
    // operation's own utility is one group).
    {4, 200004, kAny},
    {32, 200004, kAny},
    {53, 200004, kAny},
    {64, 200004, kAny},
    {80, 200004, kAny},
    {12, 200004, kAny},
    // A separation's layers, transfers, charges and utilities.
    {90, 200096, kAny},
    {90, 200009, kAny},
    {90, 200004, kAny},
    {90, 200011, kAny},
    // An elution's cuts: transfers, with their components and cells by sequence.
    {12, 200009, kAny},
    {12, 200001, kAny},
    {12, 200076, kAny},
};

bool readAsList(long operationType, long groupType, std::optional<long> groupIndex) {
  for (const ListRead& read : kListReads)
    if ((read.operationType == kAny || read.operationType == operationType) && read.groupType == groupType &&
        (read.groupIndex == kAny || (groupIndex && read.groupIndex == *groupIndex)))
      return true;
  return false;
}

struct Move {
  long group;        // moved
  long from;         // its operation
  long to;           // the operation it is moved to
  long toType;       // that operation's type
  std::string toLabel;
  long groupType;
  std::optional<long> groupIndex;
  std::vector<long> held;  // the groups of that type and index the target already holds
};

std::optional<long> indexOf(const dao::Value& value) {
  return value.isNull() ? std::nullopt : std::optional<long>(static_cast<long>(value.asInteger()));
}

// One move for each (target, group type, index): the first group of another operation.
std::vector<Move> movesOf(const std::string& path) {
  dao::Database step;
  step.Open(path, true);
  const std::vector<SqlRow> rows = selectRows(
      step,
      "SELECT g.GroupID, g.OperationID, g.GroupTypeID, g.GroupIndex, o.OperationID, o.OperationTypeID, "
      "o.VantrelLabel, h.GroupID FROM TblGroupData AS g "
      "JOIN TblGroupData AS h ON h.GroupTypeID = g.GroupTypeID AND h.GroupIndex IS g.GroupIndex "
      "AND h.OperationID <> g.OperationID JOIN Operation AS o ON o.OperationID = h.OperationID "
      "ORDER BY h.OperationID, g.GroupTypeID, g.GroupIndex, g.GroupID, h.GroupID");
  std::map<std::tuple<long, long, std::optional<long>>, Move> moves;
  for (const SqlRow& row : rows) {
    const long group = static_cast<long>(row[0].asInteger());
    const long to = static_cast<long>(row[4].asInteger());
    const long type = static_cast<long>(row[2].asInteger());
    const std::optional<long> index = indexOf(row[3]);
    Move& move = moves[{to, type, index}];
    if (move.group == 0) {
      move = {group, static_cast<long>(row[1].asInteger()), to, static_cast<long>(row[5].asInteger()),
              row[6].isNull() ? std::string() : row[6].asText(), type, index, {}};
    }
    if (move.group == group) move.held.push_back(static_cast<long>(row[7].asInteger()));
  }
  std::vector<Move> list;
  for (auto& [key, move] : moves) list.push_back(std::move(move));
  return list;
}

// The moves in batches: a group moves once in a batch, an operation is the target of one
// move of it and no move of it takes a group from a target.
std::vector<std::vector<const Move*>> batchesOf(const std::vector<Move>& moves) {
  struct Used {
    std::set<long> targets, sources, groups;
  };
  std::vector<std::vector<const Move*>> batches;
  std::vector<Used> used;
  for (const Move& move : moves) {
    std::size_t b = 0;
    for (; b < batches.size(); ++b) {
      const Used& u = used[b];
      if (!u.targets.count(move.to) && !u.targets.count(move.from) && !u.sources.count(move.to) &&
          !u.groups.count(move.group))
        break;
    }
    if (b == batches.size()) {
      batches.emplace_back();
      used.emplace_back();
    }
    batches[b].push_back(&move);
    used[b].targets.insert(move.to);
    used[b].sources.insert(move.from);
    used[b].groups.insert(move.group);
  }
  return batches;
}

void setOwners(const std::string& path, const std::vector<const Move*>& moves, bool back) {
  dao::Database step;
  step.Open(path);
  step.BeginTrans();
  for (const Move* move : moves)
    step.Execute("UPDATE TblGroupData SET OperationID = ? WHERE GroupID = ?",
                 {dao::Value(static_cast<long long>(back ? move->from : move->to)),
                  dao::Value(static_cast<long long>(move->group))});
  step.CommitTrans();
}

// The error that names the target and the moved group as one of two of its type.
std::string secondGroupLine(const test::DataCheck& check, const Move& move) {
  for (const std::string& line : check.errors()) {
    if (line.find(". " + move.toLabel + ": groups ") == std::string::npos) continue;
    if (line.find(" are both of type " + std::to_string(move.groupType) + " ") == std::string::npos) continue;
    const std::string moved = std::to_string(move.group);
    if (line.find("groups " + moved + " and ") == std::string::npos &&
        line.find(" and " + moved + " are both") == std::string::npos)
      continue;
    for (long held : move.held) {
      const std::string other = std::to_string(held);
      if (line.find("groups " + other + " and ") != std::string::npos ||
          line.find(" and " + other + " are both") != std::string::npos)
        return line;
    }
  }
  return {};
}

class GroupMoveSweepTest : public ::testing::TestWithParam<long> {};

TEST_P(GroupMoveSweepTest, AGroupMovedToAnOperationThatReadsItsTypeOnceIsAnError) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::vector<Move> moves = movesOf(path);
  ASSERT_FALSE(moves.empty());
  int single = 0, list = 0;
  for (const std::vector<const Move*>& batch : batchesOf(moves)) {
    setOwners(path, batch, false);
    const test::DataCheck check = test::checkDemoData(demo, stepID);
    setOwners(path, batch, true);
    for (const Move* move : batch) {
      SCOPED_TRACE("group " + std::to_string(move->group) + " (type " + std::to_string(move->groupType) +
                   ") of operation " + std::to_string(move->from) + " moved to " + move->toLabel + " (" +
                   std::to_string(move->to) + ", type " + std::to_string(move->toType) + ")");
      const std::string line = secondGroupLine(check, *move);
      if (readAsList(move->toType, move->groupType, move->groupIndex)) {
        ++list;
        EXPECT_EQ(line, "") << "a list read refuses a group it reads";
      } else {
        ++single;
        EXPECT_NE(line, "") << check.shown();
      }
    }
  }
  std::printf("step %ld: %zu groups moved, %d into an operation that reads their type once, %d into a list\n", stepID,
              moves.size(), single, list);
}

// Stages read one index at a time, a list by their indexes (a missing index leaves a gap): by
// operation type and group type, from the readers.
const std::pair<long, long> kStageLists[] = {{74, 200128}, {74, 200129}, {83, 200144}, {75, 200010}};

bool readAsStages(long operationType, long groupType) {
  return std::find(std::begin(kStageLists), std::end(kStageLists), std::make_pair(operationType, groupType)) !=
         std::end(kStageLists);
}

// A group of an operation, with the field types it holds.
struct HeldGroup {
  long group;
  long operation;
  long operationType;
  std::string label;
  long groupType;
  std::optional<long> groupIndex;
  std::vector<long> fieldTypes;
  bool othersOfItsType;  // the operation holds another group of the type
};

std::vector<HeldGroup> groupsOf(const std::string& path) {
  dao::Database step;
  step.Open(path, true);
  std::vector<HeldGroup> groups;
  for (const SqlRow& row : selectRows(
           step,
           "SELECT g.GroupID, g.OperationID, o.OperationTypeID, o.VantrelLabel, g.GroupTypeID, g.GroupIndex, "
           "(SELECT group_concat(DISTINCT f.FieldTypeID) FROM TblFieldData AS f WHERE f.GroupID = g.GroupID), "
           "EXISTS (SELECT 1 FROM TblGroupData AS h WHERE h.OperationID = g.OperationID AND "
           "h.GroupTypeID = g.GroupTypeID AND h.GroupID <> g.GroupID) "
           "FROM TblGroupData AS g JOIN Operation AS o ON o.OperationID = g.OperationID ORDER BY g.GroupID")) {
    HeldGroup group{static_cast<long>(row[0].asInteger()), static_cast<long>(row[1].asInteger()),
                    static_cast<long>(row[2].asInteger()), row[3].isNull() ? std::string() : row[3].asText(),
                    static_cast<long>(row[4].asInteger()), indexOf(row[5]), {}, row[7].asInteger() != 0};
    const std::string fields = row[6].isNull() ? std::string() : row[6].asText();
    for (std::size_t start = 0; start < fields.size();) {
      const std::size_t comma = std::min(fields.find(',', start), fields.size());
      group.fieldTypes.push_back(std::stol(fields.substr(start, comma - start)));
      start = comma + 1;
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// The line naming the operation and the group's type or a field the group held.
bool namesTheGroup(const std::vector<std::string>& lines, const HeldGroup& group) {
  const auto namesField = [&](const std::string& line, long fieldType) {
    const std::string field = "field " + std::to_string(fieldType);
    for (std::size_t at = line.find(field); at != std::string::npos; at = line.find(field, at + 1)) {
      const std::size_t end = at + field.size();
      if (end == line.size() || !std::isdigit(static_cast<unsigned char>(line[end]))) return true;
    }
    return false;
  };
  for (const std::string& line : lines) {
    // A group's field a default stands in for is named by a Default.
    if (line.rfind("Error: ", 0) != 0 && line.rfind("Warning: ", 0) != 0 && line.rfind("Default: ", 0) != 0) continue;
    if (line.find(". " + group.label + ": ") == std::string::npos) continue;
    if (line.find("group type " + std::to_string(group.groupType)) != std::string::npos) return true;
    for (long fieldType : group.fieldTypes)
      if (namesField(line, fieldType)) return true;
  }
  return false;
}

void deleteGroups(const std::string& path, const std::vector<const HeldGroup*>& groups) {
  std::string ids;
  for (const HeldGroup* group : groups) ids += (ids.empty() ? "" : ", ") + std::to_string(group->group);
  test::runSql(path, "DELETE FROM TblFieldData WHERE GroupID IN (" + ids + "); DELETE FROM TblGroupData WHERE GroupID IN (" +
                         ids + ");");
}

TEST_P(GroupMoveSweepTest, AGroupMovedAwayIsNamedAtItsOperationOrMeansNothing) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const std::vector<HeldGroup> groups = groupsOf(path);
  ASSERT_FALSE(groups.empty());
  // One group of each operation at a time: an operation's lines are its own.
  std::vector<std::vector<const HeldGroup*>> batches;
  std::map<long, std::size_t> taken;
  int shrunk = 0;
  for (const HeldGroup& group : groups) {
    // A list that keeps other entries is a list edited, not a group gone. A cut's own record
    // lost is the cut's group gone: named, or nothing.
    if (group.othersOfItsType && (readAsList(group.operationType, group.groupType, group.groupIndex) ||
                                  readAsStages(group.operationType, group.groupType))) {
      ++shrunk;
      continue;
    }
    const std::size_t batch = taken[group.operation]++;
    if (batch == batches.size()) batches.emplace_back();
    batches[batch].push_back(&group);
  }
  std::vector<const HeldGroup*> unnamed;
  int named = 0;
  for (const std::vector<const HeldGroup*>& batch : batches) {
    deleteGroups(path, batch);
    const test::DataCheck check = test::checkDemoData(demo, stepID);
    test::writeFile(path, pristine);
    for (const HeldGroup* group : batch) {
      if (namesTheGroup(check.lines, *group))
        ++named;
      else
        unnamed.push_back(group);
    }
  }
  // What was told of none must change nothing.
  const test::RunOutcome unedited = test::simulateDemoStreams(demo, stepID);
  ASSERT_TRUE(unedited.ran && unedited.errors.empty()) << "the demo's step " << stepID << " does not run clean";
  for (const HeldGroup* group : unnamed) {
    deleteGroups(path, {group});
    const test::RunOutcome moved = test::simulateDemoStreams(demo, stepID);
    test::writeFile(path, pristine);
    SCOPED_TRACE("group " + std::to_string(group->group) + " (type " + std::to_string(group->groupType) +
                 ") of " + group->label + " (" + std::to_string(group->operation) + ", type " +
                 std::to_string(group->operationType) + ") deleted, and nothing named");
    EXPECT_TRUE(moved.ran && moved.errors.empty()) << (moved.errors.empty() ? "" : moved.errors.front());
    const auto differs = std::mismatch(moved.streams.begin(), moved.streams.end(), unedited.streams.begin(),
                                       unedited.streams.end());
    EXPECT_TRUE(differs.first == moved.streams.end() && differs.second == unedited.streams.end())
        << "the first stream that differs: "
        << (differs.first == moved.streams.end() ? std::string("none (fewer streams)") : *differs.first)
        << "\n  unedited: " << (differs.second == unedited.streams.end() ? std::string("none") : *differs.second);
  }
  std::printf("step %ld: %zu groups deleted: %d named at their operation, %zu whose absence changed nothing; %d entries "
              "of lists that keep others left out\n",
              stepID, groups.size() - static_cast<std::size_t>(shrunk), named, unnamed.size(), shrunk);
}

INSTANTIATE_TEST_SUITE_P(DemoSteps, GroupMoveSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

// The harvest's cell splits are read one group to a drop and side, by index: a second group of
// one index, which no other operation of the demo holds to be moved in, is an error naming
// both, where the first would be taken and the second left unread.
TEST(GroupMoveSweepTest, ASecondCellSplitGroupOfOneDropIsAnError) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(3);
  ASSERT_EQ(test::queryRows(path, "SELECT OperationID, GroupTypeID, GroupIndex FROM TblGroupData WHERE GroupID = 31024"),
            (std::vector<std::vector<std::string>>{{"3102", "200076", "300005"}}));
  test::runSql(path,
               "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) "
               "VALUES (39024, 3102, 200076, 300005, 99);"
               "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) "
               "SELECT 39024, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue "
               "FROM TblFieldData WHERE GroupID = 31024;");
  const test::DataCheck check = test::checkDemoData(demo, 3);
  EXPECT_NE(check.lineNaming({"Error: ", "Harvest: groups 31024 and 39024 are both of type 200076 "}), "")
      << check.shown();
}

}  // namespace
}  // namespace bw
