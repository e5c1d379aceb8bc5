/*
 * Checks that the lists of a field group stay lined up entry by entry, since a row lost from one
 * list would pair the rest with the wrong partners. Rows of one group and one field type form a
 * list, placed by SubGroupIndex. The fixture writes seven such groups into step 1; one test reads
 * them through OperationComponentSpec, the other asks ParallelLists directly. Neither reader is
 * handed the FieldValueChecks object that collects the refusals, so it has to be constructed
 * before them and asked afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "database/ParallelLists.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Group 1: two components with their percentages and destinations, whole. Group 2: the
// second percentage deleted. Group 3: the first percentage deleted (indices 2 only). Group 4:
// a gap (components 1 and 3, percentages 1 and 2). Group 5: one component, its percentage deleted. Group 6: a
// list stored from index 0, whole. Group 7: the second entry's percentage left empty.
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData VALUES (1, 40, 200001, 1, 1), (2, 40, 200001, 2, 2), (3, 40, 200001, 3, 3),
                                (4, 40, 200001, 4, 4), (5, 40, 200001, 5, 5), (6, 40, 200001, 6, 6),
                                (7, 40, 200001, 7, 7);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (101, 1, 1, 100041, NULL, 11450, NULL, NULL), (102, 1, 2, 100041, NULL, 11530, NULL, NULL),
  (103, 1, 1, 100047, 99, NULL, NULL, NULL), (104, 1, 2, 100047, 2, NULL, NULL, NULL),
  (105, 1, 1, 100050, NULL, NULL, NULL, 'Bottom'), (106, 1, 2, 100050, NULL, NULL, NULL, 'Top'),
  (201, 2, 1, 100041, NULL, 11450, NULL, NULL), (202, 2, 2, 100041, NULL, 11530, NULL, NULL),
  (203, 2, 1, 100047, 99, NULL, NULL, NULL),
  (301, 3, 1, 100041, NULL, 11450, NULL, NULL), (302, 3, 2, 100041, NULL, 11530, NULL, NULL),
  (304, 3, 2, 100047, 2, NULL, NULL, NULL),
  (401, 4, 1, 100041, NULL, 11450, NULL, NULL), (402, 4, 3, 100041, NULL, 11530, NULL, NULL),
  (403, 4, 1, 100047, 99, NULL, NULL, NULL), (404, 4, 2, 100047, 2, NULL, NULL, NULL),
  (501, 5, 1, 100041, NULL, 11450, NULL, NULL),
  (601, 6, 0, 100041, NULL, 11450, NULL, NULL), (602, 6, 1, 100041, NULL, 11530, NULL, NULL),
  (603, 6, 0, 100047, 99, NULL, NULL, NULL), (604, 6, 1, 100047, 2, NULL, NULL, NULL),
  (701, 7, 1, 100041, NULL, 11450, NULL, NULL), (702, 7, 2, 100041, NULL, 11530, NULL, NULL),
  (703, 7, 1, 100047, 99, NULL, NULL, NULL), (704, 7, 2, 100047, NULL, NULL, NULL, NULL);
)sql";

class ParallelListsTest : public ::testing::Test {
 protected:
  ParallelListsTest() {
    fixture.addStep(1, kStepSql);
    fixture.connect();
  }
  // The data set is shared through Instance(), so it is dropped after each test and the next one
  // starts with its own. This body runs before the members are destroyed, so the project is still
  // there at that moment.
  ~ParallelListsTest() override { CFieldDataSet::Destroy(); }

  // The refusals of reading the group's component record, needing the percentages.
  static std::vector<RefusedFieldValue> refusalsOf(long groupID) {
    FieldValueChecks checks(10);
    const OperationComponentSpec spec(nullptr, 1, groupID);
    // Only the percentages are demanded. Groups 2 to 7 hold no destinations (100050) either, and
    // that must not add a refusal.
    spec.needListsOfComponents({100047});
    return checks.take();
  }

  ComponentLibrary library{true};
  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(ParallelListsTest, ListsThatLostAnEntryAreRefusedNamingTheGroupAndTheField) {
  // Group 3 holds one percentage at index 2, so both its count and its start are off; the gap is
  // what is reported. In group 4 both lists hold 2 entries, and only the indices 1 and 3 of the
  // components show the loss. Group 7 passes because the row with the empty percentage still
  // counts as an entry.
  const struct {
    long group;
    long field;           // the field refused; 0: none
    const char* value;    // how many entries it holds
    const char* because;  // a part of the reason
  } cases[] = {
      {1, 0, "", ""},
      {2, 100047, "1 entry", "beside 2 entries of field 100041"},
      {3, 100047, "1 entry", "entry 1 is missing"},
      {4, 100041, "2 entries", "entry 2 is missing"},
      {5, 100047, "0 entries", "beside 1 entry of field 100041"},
      {6, 0, "", ""},
      {7, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    const std::vector<RefusedFieldValue> refused = refusalsOf(c.group);
    if (c.field == 0) {
      EXPECT_TRUE(refused.empty()) << refused.front().reason;
      continue;
    }
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].groupID, c.group);
    EXPECT_EQ(refused[0].fieldTypeID, c.field);
    EXPECT_EQ(refused[0].value, c.value);
    EXPECT_NE(refused[0].reason.find(c.because), std::string::npos) << refused[0].reason;
  }
}

TEST_F(ParallelListsTest, AnEmptyEntryReadsZeroAndIsToldAndAListNotNeededMayBeAbsent) {
  FieldValueChecks checks(10);
  CFieldDataSet* set = CFieldDataSet::Instance();
  ParallelLists lists(set, 1, 7, true);
  EXPECT_EQ(lists.ids(100041).getCount(), 2);
  const Array<double> percents = lists.values(100047);
  ASSERT_EQ(percents.getCount(), 2);
  // Field 704 sits at SubGroupIndex 2, so it is element 1 of the array: its row keeps the place
  // and the NULL reads as 0.
  EXPECT_DOUBLE_EQ(percents[1], 0.0);
  EXPECT_EQ(lists.texts(100050).getCount(), 0);
  lists.judge(100041);
  EXPECT_TRUE(checks.take().empty()) << "a list not needed and not given lines up with any";
  const std::vector<FieldRead> empty = checks.takeEntriesReadAsZero();
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].fieldID, 704);

  // Needed, the destinations are refused.
  lists.judge(100041, {100050});
  EXPECT_EQ(checks.take().size(), 1u);
}

}  // namespace
}  // namespace bw::test
