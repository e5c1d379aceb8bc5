/*
 * Checks that parameter rows kept in memory during a read of the step answer as the stored queries
 * do, and that they are read again once the database changes. Lookups go through the shared field
 * and group sets, first without a dao::ReadTransaction to get the expected rows, then inside one,
 * where the held rows answer. A SQLite trace counts the statements behind them, which tells a held
 * answer from a queried one. The sets are process-wide and keep their sort and unit settings, so
 * the helpers set these before opening and the fixture destroys the sets after each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/HeldParameterRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Keys and sort columns of every kind SQLite may hold: nulls, texts, reals and whole
// numbers stored as text (which the columns' affinity makes integers).
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData VALUES
  (20, 7, 200009, 300032, 3),
  (21, 7, 200009, 300033, 1),
  (22, 7, 200009, 300032, 2),
  (23, 7, 200001, NULL, NULL),
  (24, 8, 200009, 300032, 1),
  (25, 7, 200009, 'x', 'b'),
  (26, '7', 200009, 300032, NULL),
  (27, 7, 200009, 300032, 2.5),
  (28, NULL, 200009, 300032, 1),
  (29, 7, '200009', 300033, 'a');
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 20, 2, 100065, 25, 4, 'C', 'hot'),
  (2, 20, NULL, 100065, NULL, NULL, 'C', NULL),
  (3, 20, 'z', 100065, 30, NULL, NULL, 'text index'),
  (4, 20, 1.5, 100065, 12, 7, 'K', ''),
  (5, 20, 0, 100065, 35, 1, 'C', 'low'),
  (6, 20, 0, 100004, 36, NULL, 'kg', NULL),
  (7, '20', 1, 100041, NULL, 11507, NULL, 'third'),
  (8, 20, 1, '100041', NULL, 11450, NULL, 'first'),
  (9, NULL, 1, 100041, 1, 1, NULL, NULL),
  (10, 21, 0, 100065, 40, NULL, 'C', NULL),
  (11, 20.5, 0, 100065, 41, NULL, 'C', NULL);
)sql";

// A copy of the set's members at one row, since moving on overwrites them. Doubles are compared
// exactly, and the null flag tells a null index from a number that the long member may happen to
// show.
struct FieldRow {
  double doubleValue;
  long longValue, fieldID, subGroupIndex;
  std::string uom, text;
  bool nullSubGroup;
  friend bool operator==(const FieldRow&, const FieldRow&) = default;
};

struct GroupRow {
  long groupID, groupIndex, sequenceNumber;
  friend bool operator==(const GroupRow&, const GroupRow&) = default;
};

class HeldParameterRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.addStep(1, kStepSql);
    fixture.connect();
  }
  // Runs before the fixture member is destroyed, so the sets go first, and the next test starts
  // with new ones.
  void TearDown() override {
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }

  // Sorting and unit conversion are settings of the shared set, so they are given before OpenSet
  // on each call and do not depend on the lookup before. A set that does not open gives no rows.
  static std::vector<FieldRow> fieldRows(long group, long type, const std::string& sort, bool convert = true) {
    CFieldDataSet* set = CFieldDataSet::Instance();
    set->setSort(sort);
    set->setConvertUnits(convert);
    std::vector<FieldRow> rows;
    if (!set->OpenSet(1, group, type)) return rows;
    // The guard ends the loop after 100 rows should MoveNext never reach the end. Nullness is
    // asked by the member's address, because the long itself cannot say it.
    for (int guard = 0; !set->IsEOF() && guard < 100; ++guard, set->MoveNext())
      rows.push_back({set->m_DoubleValue, set->m_LongValue, set->m_FieldID, set->m_SubGroupIndex, set->m_UOM,
                      set->m_StringValue, set->IsFieldNull(&set->m_SubGroupIndex)});
    set->setSort("");
    set->setConvertUnits(true);
    return rows;
  }
  // An index or sequence of -1 does not narrow the lookup: group 23, whose index and sequence are
  // both NULL, is found with -1 for each.
  static std::vector<GroupRow> groupRows(long operation, long type, long index, long sequence, const std::string& sort) {
    CGroupDataSet* set = CGroupDataSet::Instance();
    set->setSort(sort);
    std::vector<GroupRow> rows;
    if (!set->OpenSet(1, operation, type, index, sequence)) return rows;
    for (int guard = 0; !set->IsEOF() && guard < 100; ++guard, set->MoveNext())
      rows.push_back({set->m_GroupID, set->m_GroupIndex, set->m_SequenceNumber});
    set->setSort("");
    return rows;
  }

  // Both members exist before SetUp runs, so messages reported while connecting are captured too.
  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(HeldParameterRowsTest, HeldRowsAnswerEveryLookupAsTheStoredQueriesDo) {
  struct FieldLookup {
    long group, type;
    const char* sort;
    bool convert;
  };
  // Sorted by SubGroupIndex, the five rows of group 20 and type 100065 follow SQLite's order of
  // NULL, numbers, then text: NULL, 0, 1.5, 2, 'z', which is fields 2, 5, 4, 1, 3. Type 100999 and
  // group 99 have no rows.
  const FieldLookup fieldLookups[] = {
      {20, 100065, "", true},  {20, 100065, "SubGroupIndex", true}, {20, 100065, "SubGroupIndex", false},
      {20, 100004, "", true},  {20, 100041, "", true},               {20, 100041, "SubGroupIndex", true},
      {21, 100065, "", true},  {20, 100999, "", true},               {99, 100065, "SubGroupIndex", true},
  };
  struct GroupLookup {
    long operation, type, index, sequence;
    const char* sort;
  };
  // Covers lookups with and without index and sequence. Sequence 2 matches group 22 but not group
  // 27, whose 2.5 must not be cut to 2, and operation 9 has no groups.
  const GroupLookup groupLookups[] = {
      {7, 200009, -1, -1, ""},      {7, 200009, -1, -1, "SequenceNumber"}, {7, 200009, 300032, -1, ""},
      {7, 200009, -1, 2, "SequenceNumber"}, {7, 200001, -1, -1, ""},     {8, 200009, 300032, 1, ""},
      {9, 200009, -1, -1, ""},
  };
  // These answers are the expected values, so they must be collected before the read below begins.
  std::vector<std::vector<FieldRow>> queried;
  std::vector<std::vector<GroupRow>> queriedGroups;
  for (const auto& l : fieldLookups) queried.push_back(fieldRows(l.group, l.type, l.sort, l.convert));
  for (const auto& l : groupLookups) queriedGroups.push_back(groupRows(l.operation, l.type, l.index, l.sequence, l.sort));
  // Entry 1 is the sorted lookup of group 20, so this index depends on the order of the table
  // above. Without the check, two empty answers would count as agreement.
  ASSERT_EQ(queried[1].size(), 5u) << "the fixture's rows are read";

  const dao::ReadTransaction reads(getStepDB(1));
  for (std::size_t i = 0; i < std::size(fieldLookups); ++i) {
    const auto& l = fieldLookups[i];
    EXPECT_EQ(fieldRows(l.group, l.type, l.sort, l.convert), queried[i]) << l.group << " " << l.type << " " << l.sort;
  }
  for (std::size_t i = 0; i < std::size(groupLookups); ++i) {
    const auto& l = groupLookups[i];
    EXPECT_EQ(groupRows(l.operation, l.type, l.index, l.sequence, l.sort), queriedGroups[i])
        << l.operation << " " << l.type << " " << l.index << " " << l.sequence << " " << l.sort;
  }
  EXPECT_TRUE(messages.messages().empty());
}

// Each lookup gives the columns it names, in its order, whatever another asked for before it;
// a column the table lacks answers false however often it is asked.
TEST_F(HeldParameterRowsTest, EachLookupGivesTheColumnsItNamesWhateverWasAskedBefore) {
  dao::Database* step = getStepDB(1);
  const dao::ReadTransaction reads(step);
  const HeldParameterRows* held = HeldParameterRows::of(step);
  ASSERT_NE(held, nullptr);
  using Rows = std::vector<std::vector<dao::Value>>;
  // The flag picks the field or the group table, and known is the result the lookup should return.
  struct Lookup {
    bool field;
    std::vector<std::string> columns;
    bool known;
    Rows rows;
  };
  const dao::Value null;
  // Field 6 of group 20 and type 100004, the groups of operation 7 of type 200001, as the
  // fixture's rows hold them.
  const Lookup byField{true, {"FieldID", "DoubleValue", "StringValue"}, true,
                       {{dao::Value(6LL), dao::Value(36.0), null}}};
  // Names the text column in lower case, so column names have to match whatever their case.
  const Lookup otherOrder{true, {"stringvalue", "UOM", "FieldID"}, true, {{null, dao::Value("kg"), dao::Value(6LL)}}};
  const Lookup unknown{true, {"FieldID", "NoSuchColumn"}, false, {}};
  const Lookup groups{false, {"GroupIndex", "GroupID"}, true, {{null, dao::Value(23LL)}}};
  // FieldID is a column of the field table, so the group table must answer that it lacks it.
  const Lookup groupUnknown{false, {"FieldID"}, false, {}};
  // Repeats and mixes the lookups, so that columns remembered from an earlier one, known or not,
  // would show up as a wrong answer later.
  for (const Lookup* lookup : {&byField, &byField, &otherOrder, &unknown, &unknown, &byField, &groups, &groupUnknown,
                               &groups, &otherOrder}) {
    Rows rows;
    const bool known = lookup->field ? held->fieldRows(20, 100004, false, lookup->columns, rows)
                                     : held->groupRows(7, 200001, -1, -1, false, lookup->columns, rows);
    EXPECT_EQ(known, lookup->known) << lookup->columns.front();
    EXPECT_EQ(rows, lookup->rows) << lookup->columns.front();
  }
}

// Counts the statements that read the parameter tables' rows (not the pragma SQLite runs to
// look a table up by its name).
int countParameterQueries(unsigned, void* count, void* statement, void*) {
  // A statement naming both tables counts once.
  const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql.rfind("PRAGMA", 0) == 0) return 0;
  if (sql.find("TblFieldData") != std::string::npos || sql.find("TblGroupData") != std::string::npos)
    ++*static_cast<int*>(count);
  return 0;
}

TEST_F(HeldParameterRowsTest, AReadOfTheStepRunsTwoQueriesForAllItsLookups) {
  dao::Database* step = getStepDB(1);
  ASSERT_NE(step, nullptr);
  int statements = 0;
  // The trace writes to a local counter, so it has to be taken off again before the test returns.
  sqlite3_trace_v2(step->handle(), SQLITE_TRACE_STMT, &countParameterQueries, &statements);
  const auto lookUpMany = [] {
    for (long type : {100065L, 100004L, 100041L, 100999L}) fieldRows(20, type, "");
    for (long type : {200009L, 200001L, 200002L}) groupRows(7, type, -1, -1, "");
  };
  lookUpMany();  // opens both sets
  statements = 0;
  lookUpMany();
  // Four field types and three group types make seven lookups.
  EXPECT_EQ(statements, 7) << "one query per lookup without a read";
  {
    const dao::ReadTransaction reads(step);
    statements = 0;
    lookUpMany();
    // One query reads the field rows and one the group rows; the seven lookups are then answered
    // from these.
    EXPECT_EQ(statements, 2) << "the two reads of the held rows";
  }
  sqlite3_trace_v2(step->handle(), 0, nullptr, nullptr);
}

// A plan reads the step again for each batch: the rows outlast a read as long as the file
// holds the same, and a change by any connection between two reads is seen by the second.
TEST_F(HeldParameterRowsTest, RowsAreKeptFromOneReadToTheNextUntilTheFileChanges) {
  dao::Database* step = getStepDB(1);
  ASSERT_NE(step, nullptr);
  int statements = 0;
  sqlite3_trace_v2(step->handle(), SQLITE_TRACE_STMT, &countParameterQueries, &statements);
  // Begins and ends a read of its own on each call. Returns -1 unless exactly one row is found, a
  // value none of the checks expect.
  const auto doubleValueInRead = [&] {
    const dao::ReadTransaction reads(step);
    const std::vector<FieldRow> rows = fieldRows(20, 100004, "");
    return rows.size() == 1 ? rows[0].doubleValue : -1.0;
  };
  EXPECT_DOUBLE_EQ(doubleValueInRead(), 36.0);
  EXPECT_DOUBLE_EQ(doubleValueInRead(), 36.0);
  EXPECT_EQ(statements, 2) << "the second read answers from the rows of the first";

  struct Change {
    const char* what;
    std::function<void()> make;
    double value;
  };
  // The changes build on each other: the index leaves the value at the 52 written before it, yet
  // the rows must still be read again.
  const Change changes[] = {
      {"through the step's connection", [&] { step->Execute("UPDATE TblFieldData SET DoubleValue = 48 WHERE FieldID = 6"); },
       48.0},
      {"committed by another connection",
       [&] { fixture.runSql(fixture.stepPath(1), "UPDATE TblFieldData SET DoubleValue = 52 WHERE FieldID = 6"); }, 52.0},
      {"a schema change", [&] { step->Execute("CREATE INDEX FieldByType ON TblFieldData (FieldTypeID)"); }, 52.0},
  };
  for (const Change& change : changes) {
    change.make();
    // Reset after the change, because an UPDATE or CREATE INDEX through the step's connection
    // names the table and would be counted.
    statements = 0;
    EXPECT_DOUBLE_EQ(doubleValueInRead(), change.value) << change.what;
    EXPECT_EQ(statements, 2) << change.what << ": read again";
  }
  sqlite3_trace_v2(step->handle(), 0, nullptr, nullptr);
}

TEST_F(HeldParameterRowsTest, AWriteThroughTheStepsConnectionDropsTheHeldRows) {
  dao::Database* step = getStepDB(1);
  const dao::ReadTransaction reads(step);
  // Loads the rows into this read first, so that the writes below have something to make out of
  // date.
  ASSERT_EQ(fieldRows(20, 100004, "").size(), 1u);
  EXPECT_DOUBLE_EQ(fieldRows(20, 100004, "")[0].doubleValue, 36.0);
  step->Execute("UPDATE TblFieldData SET DoubleValue = 48 WHERE FieldID = 6");
  step->Execute("INSERT INTO TblGroupData VALUES (40, 7, 200001, NULL, NULL)");
  EXPECT_DOUBLE_EQ(fieldRows(20, 100004, "")[0].doubleValue, 48.0);
  // Group 23 and the new group 40.
  EXPECT_EQ(groupRows(7, 200001, -1, -1, "").size(), 2u);
}

}  // namespace
}  // namespace bw::test
