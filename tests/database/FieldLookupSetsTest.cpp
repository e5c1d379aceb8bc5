/*
 * Checks the lookups that find field rows of a step database by what they hold: a value, an
 * equipment id, a material id or only a field type. The fixture builds a step database from SQL
 * and connects it; the tests then open a set on it and step through the rows with IsEOF and
 * MoveNext. OpenSet's result tells whether the query ran, while IsEOF tells whether it found a
 * row. CFieldValueSet is a shared instance destroyed after each test, the other sets are locals of
 * their test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/FieldReferenceRows.h"
#include "database/FieldSet.h"
#include "database/FieldValueSet.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// The recipe-chart tables exist in full once the step schema has them; these columns are
// all the lookups need.
const char* const kStepSql = R"sql(
CREATE TABLE IF NOT EXISTS Operation (OperationID INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS OperationTransition (OperationTransitionID INTEGER PRIMARY KEY, FromOperationID INTEGER,
                                                ToOperationID INTEGER);
INSERT INTO Operation (OperationID) VALUES (7), (8), (9);
-- Operation 8 is reached by two transitions, 7 by one, 9 by none.
INSERT INTO OperationTransition (FromOperationID, ToOperationID) VALUES (1, 7), (7, 8), (9, 8);
INSERT INTO TblGroupData VALUES (10, 7, 200004, -1, 1), (11, 8, 200009, -1, 1), (12, 9, 200004, -1, 1),
                                (13, 8, 200004, -1, 2);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 10, 0, 100094, NULL, 501, NULL, NULL),
  (2, 11, 0, 100069, NULL, 502, NULL, NULL),
  (3, 11, 0, 100018, 5, 501, 'kg/h', NULL),
  (4, 12, 0, 100091, NULL, NULL, NULL, 'Tank "A"; ''x'''),
  (5, 13, 0, 100091, NULL, NULL, NULL, 'Tank "A"; ''x'''),
  (6, 10, 0, 100091, NULL, NULL, NULL, 'tank "a"; ''x'''),
  (7, 11, 0, 100041, NULL, 11488, NULL, NULL),
  (8, 13, 1, 100041, NULL, 11450, NULL, NULL),
  (9, 12, 0, 100094, NULL, 503, NULL, NULL);
)sql";

class FieldLookupSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stepPath = fixture.addStep(1, kStepSql);
    fixture.connect();
  }
  // Runs before the fixture's members are destroyed, so the shared instance goes while the project
  // it read from still exists. Tests that never asked for the instance pass through here too.
  void TearDown() override { CFieldValueSet::Destroy(); }

  ProjectFixture fixture;
  MessageCapture messages;
  std::string stepPath;
};

TEST_F(FieldLookupSetsTest, FieldValueSetFindsRowsByValueOfOperationsThatATransitionReaches) {
  CFieldValueSet* set = CFieldValueSet::Instance();
  // The label's quotes and semicolon are a value: found exactly, case counts, and
  // operation 9 (no transition leads to it) is left out.
  ASSERT_TRUE(set->OpenSet(1, -1, 100091, 1e35, -999999999, "Tank \"A\"; 'x'"));
  // Field 6 drops out on its lower-case letters and field 4 on its operation, which leaves field 5
  // of group 13.
  ASSERT_FALSE(set->IsEOF());
  EXPECT_EQ(set->m_FieldID, 5);
  EXPECT_EQ(set->m_GroupID, 13);
  EXPECT_EQ(set->m_OperationID, 8);
  set->MoveNext();
  EXPECT_TRUE(set->IsEOF()) << "two transitions to operation 8 give one row";

  // By long value within one group type, and with any group type.
  ASSERT_TRUE(set->OpenSet(1, 200009, 100041, 1e35, 11488, ""));
  EXPECT_EQ(set->m_FieldID, 7);
  ASSERT_TRUE(set->OpenSet(1, 200004, 100041, 1e35, 11488, ""));
  EXPECT_TRUE(set->IsEOF());
  // Field 3 stores 5 as its double and 501 as its long, so the 0 passed here as the long value is
  // not required to match.
  ASSERT_TRUE(set->OpenSet(1, -1, 100018, 5.0, 0, ""));
  EXPECT_EQ(set->m_FieldID, 3);

  // No row: the set is at its end with missing ids.
  ASSERT_TRUE(set->OpenSet(1, -1, 100091, 1e35, -999999999, "Tank B"));
  EXPECT_TRUE(set->IsEOF());
  EXPECT_EQ(set->m_FieldID, -999999999);
  EXPECT_EQ(set->m_GroupID, -999999999);
  EXPECT_EQ(queryLong(stepPath, "SELECT COUNT(*) FROM TblFieldData"), 9);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FieldLookupSetsTest, EquipmentRowsListTheFieldTypesThatNameEquipment) {
  CTblFieldDataEquipment set;
  // -1 takes any equipment. Field 9 is listed although no transition reaches its operation 9: this
  // set does not filter by transition as CFieldValueSet does.
  ASSERT_TRUE(set.OpenSet(1, -1));
  std::vector<long> fields;
  // The guard stops after 20 rows, so a MoveNext that never reaches the end fails the comparison
  // below instead of hanging the test.
  for (int guard = 0; !set.IsEOF() && guard < 20; ++guard) {
    fields.push_back(set.m_FieldID);
    EXPECT_EQ(set.m_OpFieldID, set.m_FieldID);
    set.MoveNext();
  }
  // Field 3 holds 501 too, but in a flow rate, not an equipment field.
  EXPECT_EQ(fields, (std::vector<long>{1, 2, 9}));

  ASSERT_TRUE(set.OpenSet(1, 501));
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_FieldID, 1);
  EXPECT_EQ(set.m_OperationID, 7);
  EXPECT_EQ(set.m_GroupTypeID, 200004);
  EXPECT_TRUE(set.FindFirst(dao::Criterion{"[LongValue]", dao::Compare::Equal, 501}));
  // CloseSet does close this set, which belongs to the test alone; the shared CGroupDataSet stays
  // open after the same call.
  set.CloseSet();
  EXPECT_FALSE(set.IsOpen());
}

TEST_F(FieldLookupSetsTest, AReQueryAfterTheTableWentAnswersZeroWithOneMessage) {
  CTblFieldDataEquipment set;
  ASSERT_TRUE(set.OpenSet(1, 502));
  // The table goes only after a successful open, so the next OpenSet fails on a set already in
  // use. The new set below fails on its first open; each failure adds one message, hence 1 and
  // then 2.
  runSql(stepPath, "DROP TABLE TblFieldData;");
  EXPECT_FALSE(set.OpenSet(1, 501));
  EXPECT_EQ(messages.messages().size(), 1u);

  CTblFieldDataMaterial materials;
  EXPECT_FALSE(materials.OpenSet(1, 11488));
  EXPECT_EQ(messages.messages().size(), 2u);
}

TEST_F(FieldLookupSetsTest, MaterialRowsAndEveryRowOfAFieldType) {
  CTblFieldDataMaterial materials;
  ASSERT_TRUE(materials.OpenSet(1, 11450));
  ASSERT_FALSE(materials.IsEOF());
  EXPECT_EQ(materials.m_OperationID, 8);
  EXPECT_EQ(materials.m_FieldID, 8);
  // No row holds 11507, yet the query succeeds and leaves the set at its end. Step 5 gives false
  // instead, and without a message, as the last check of this test shows.
  ASSERT_TRUE(materials.OpenSet(1, 11507));
  EXPECT_TRUE(materials.IsEOF());
  EXPECT_FALSE(materials.OpenSet(5, 11450)) << "a step without a database";

  CFieldSet fields;
  ASSERT_TRUE(fields.OpenSet(1, 100094));
  // Collected in a std::set, so the order of the rows does not matter here; the equipment test
  // compares a vector, where it does.
  std::set<std::pair<long, long>> rows;
  for (int guard = 0; !fields.IsEOF() && guard < 20; ++guard) {
    rows.insert({fields.m_FieldID, fields.m_OperationID});
    fields.MoveNext();
  }
  EXPECT_EQ(rows, (std::set<std::pair<long, long>>{{1, 7}, {9, 9}}));
  // Open: the next field type re-queries.
  ASSERT_TRUE(fields.OpenSet(1, 100069));
  EXPECT_EQ(fields.m_FieldID, 2);
  EXPECT_EQ(fields.m_LongValue, 502);
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
