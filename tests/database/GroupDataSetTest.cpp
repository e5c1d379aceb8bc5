/*
 * Checks how groups of an operation are selected by type, index and sequence number, in which
 * order they come, and when the query is prepared anew. The tests work on one shared CGroupDataSet
 * with a single cursor: OpenSet places it on the first match, MoveNext advances it, and the m_
 * members show the current row. A sort text has to be set before the OpenSet it is meant for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "database/DatabaseLocator.h"
#include "database/GroupDataSet.h"
#include "platform/dao/Database.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Operation 7 has three groups of type 200009 (indexes 300032 and 300033, sequence numbers
// out of GroupID order) and one of type 200001 without index or sequence number.
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData VALUES
  (20, 7, 200009, 300032, 3),
  (21, 7, 200009, 300033, 1),
  (22, 7, 200009, 300032, 2),
  (23, 7, 200001, NULL, NULL),
  (24, 8, 200009, 300032, 1);
)sql";

class GroupDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.addStep(1, kStepSql);
    // Same operation, type and index as group 20 of step 1, so the GroupID read, 30 or 20, tells
    // which step's database answered.
    fixture.addStep(2, "INSERT INTO TblGroupData VALUES (30, 7, 200009, 300032, 1);");
    fixture.connect();
    set = CGroupDataSet::Instance();
  }
  void TearDown() override { CGroupDataSet::Destroy(); }

  // Starts at the current row and leaves the set at its end, so each walk needs a fresh OpenSet
  // before it.
  std::vector<long> walkGroupIDs() {
    std::vector<long> ids;
    for (int guard = 0; !set->IsEOF() && guard < 100; ++guard) {
      ids.push_back(set->m_GroupID);
      set->MoveNext();
    }
    return ids;
  }

  ProjectFixture fixture;
  MessageCapture messages;
  CGroupDataSet* set = nullptr;
};

// Group 24 matches 300032 as well but belongs to operation 8, so it must not appear. In the last
// case the index leaves 20 and 22, and sequence number 2 then leaves 22.
TEST_F(GroupDataSetTest, SelectsByIndexAndSequenceWithMinusOneForAny) {
  const struct {
    long groupIndex;
    long sequenceNumber;
    std::vector<long> groups;
  } cases[] = {
      {-1, -1, {20, 21, 22}},
      {300032, -1, {20, 22}},
      {-1, 1, {21}},
      {300032, 2, {22}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(set->OpenSet(1, 7, 200009, c.groupIndex, c.sequenceNumber));
    EXPECT_EQ(walkGroupIDs(), c.groups) << c.groupIndex << " / " << c.sequenceNumber;
  }
}

TEST_F(GroupDataSetTest, NoGroupReadsTheMissingIdAndNullColumnsReadMissing) {
  // An empty result is still a successful open; only IsEOF and the missing id show that there is
  // no group.
  ASSERT_TRUE(set->OpenSet(1, 7, 200076, -1, -1));
  EXPECT_TRUE(set->IsEOF());
  EXPECT_EQ(set->m_GroupID, -999999999);

  ASSERT_TRUE(set->OpenSet(1, 7, 200001, -1, -1));
  EXPECT_EQ(set->m_GroupID, 23);
  EXPECT_EQ(set->m_GroupIndex, -999999999);
  EXPECT_EQ(set->m_SequenceNumber, -999999999);
}

TEST_F(GroupDataSetTest, SortBySequenceNumberAndRefuseAnythingElse) {
  ASSERT_TRUE(set->setSort("SequenceNumber"));
  ASSERT_TRUE(set->OpenSet(1, 7, 200009, -1, -1));
  // Sequence numbers 1, 2 and 3 belong to groups 21, 22 and 20.
  EXPECT_EQ(walkGroupIDs(), (std::vector<long>{21, 22, 20}));
  EXPECT_FALSE(set->setSort("GroupIndex DESC"));
  EXPECT_EQ(messages.messages().size(), 1u);
  ASSERT_TRUE(set->setSort(""));
  ASSERT_TRUE(set->OpenSet(1, 7, 200009, -1, -1));
  EXPECT_EQ(walkGroupIDs(), (std::vector<long>{20, 21, 22}));
}

TEST_F(GroupDataSetTest, ChangingStepsReopensAndTheSameStepOnlyRequeries) {
  dao::Database* stepA = getStepDB(1);
  ASSERT_NE(stepA, nullptr);
  ASSERT_TRUE(set->OpenSet(1, 7, 200009, -1, -1));
  // Read after the first open so that its own prepare is already counted; the operation then
  // changes from 7 to 8 without raising the count.
  const long preparedA = stepA->GetPrepareCount();
  ASSERT_TRUE(set->OpenSet(1, 8, 200009, -1, -1));
  EXPECT_EQ(set->m_GroupID, 24);
  EXPECT_EQ(stepA->GetPrepareCount(), preparedA) << "same step: re-queried";

  ASSERT_TRUE(set->OpenSet(2, 7, 200009, -1, -1));
  EXPECT_EQ(set->m_GroupID, 30);
  ASSERT_TRUE(set->OpenSet(1, 7, 200009, -1, -1));
  EXPECT_EQ(set->m_GroupID, 20);
  EXPECT_GT(stepA->GetPrepareCount(), preparedA) << "back on step A: reopened";
}

TEST_F(GroupDataSetTest, ANestedOpenMovesAnOuterWalkAndCloseSetLeavesItOpen) {
  // One cursor for all: a reader that opens the set inside its walk loses its place.
  ASSERT_TRUE(set->OpenSet(1, 7, 200009, -1, -1));
  set->MoveNext();
  ASSERT_EQ(set->m_GroupID, 21);
  // The argument does not select another object: the same pointer comes back, so the open below
  // replaces the rows the outer walk was on.
  CGroupDataSet* other = CGroupDataSet::Instance(12345);
  EXPECT_EQ(other, set);
  ASSERT_TRUE(other->OpenSet(1, 8, 200009, -1, -1));
  EXPECT_EQ(set->m_GroupID, 24);
  // Operation 8 has the single group 24, so this move reaches the end and the outer walk never
  // gets to group 22.
  set->MoveNext();
  EXPECT_TRUE(set->IsEOF());

  set->CloseSet();
  EXPECT_TRUE(set->IsOpen());
}

TEST_F(GroupDataSetTest, AStepWithoutADatabaseAnswersZeroSilently) {
  EXPECT_FALSE(set->OpenSet(42, 7, 200009, -1, -1));
  EXPECT_EQ(set->m_GroupID, -999999999);
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
