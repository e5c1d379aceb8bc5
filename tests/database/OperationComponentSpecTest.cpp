/*
 * Seeds one step database with groups of field rows, has OperationComponentSpec read them by step
 * and group, and compares what the getters return with the rows. The constructor with arguments
 * reads the scalar fields, the ratio with its fallback and the component lists, while
 * readDefaultPhases fills two more text lists in a separate call. Rows pass through the
 * process-wide CFieldDataSet, whose sort order is shared state that must be left clear. Given an
 * operation, the read also reports list rows that name no pure component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Group 1: the full record, list rows stored out of SubGroupIndex order, the water row's
// 100047 null. Group 2: 100156 = 3 without 100407, "yEs". Group 3: 100407 stored as 0.
// Group 4: nothing.
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData VALUES (1, 40, 200001, 300001, 1), (2, 40, 200001, 300002, 2), (3, 41, 200001, 1, 1),
                                (4, 42, 200001, 1, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 1, 0, 100043, NULL, NULL, NULL, 'Mass'),
  (2, 1, 0, 100065, 25, NULL, 'C', NULL),
  (3, 1, 0, 100004, 250, NULL, 'kg', NULL),
  (4, 1, 0, 100008, 2, NULL, 'h', NULL),
  (5, 1, 0, 100182, NULL, NULL, 'kg/h', NULL),
  (6, 1, 0, 100407, 20, NULL, NULL, NULL),
  (7, 1, 0, 100156, 3, NULL, NULL, NULL),
  (8, 1, 0, 100409, NULL, NULL, NULL, 'No'),
  (9, 1, 0, 100099, NULL, NULL, NULL, 'LIQUID1'),
  (10, 1, 2, 100041, NULL, 11530, NULL, NULL),
  (11, 1, 1, 100041, NULL, 11450, NULL, NULL),
  (12, 1, 0, 100041, NULL, 11390, NULL, NULL),
  (13, 1, 2, 100047, 30, NULL, NULL, NULL),
  (14, 1, 1, 100047, NULL, NULL, NULL, NULL),
  (15, 1, 0, 100047, 50, NULL, NULL, NULL),
  (16, 1, 2, 100050, NULL, NULL, NULL, 'SOLID'),
  (17, 1, 0, 100050, NULL, NULL, NULL, 'LIQUID1'),
  (18, 1, 1, 100050, NULL, NULL, NULL, 'LIQUID2'),
  (19, 1, 1, 100188, NULL, NULL, NULL, 'VAPOR'),
  (20, 1, 0, 100188, NULL, NULL, NULL, 'LIQUID1'),
  (21, 1, 0, 100189, NULL, NULL, NULL, 'SOLID'),
  (22, 2, 0, 100156, 3, NULL, NULL, NULL),
  (23, 2, 0, 100409, NULL, NULL, NULL, 'yEs'),
  (24, 2, 0, 100049, 12.5, NULL, NULL, NULL),
  (25, 3, 0, 100407, 0, NULL, NULL, NULL),
  (26, 3, 0, 100156, 4, NULL, NULL, NULL);
-- Group 5: a component list whose rows name water, nothing, air (a mixture), an unknown
-- material, -1 and 0.
INSERT INTO TblGroupData VALUES (5, 43, 200001, 1, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES
  (5, 1, 100041, 11450), (5, 2, 100041, NULL), (5, 3, 100041, 20001), (5, 4, 100041, 99999), (5, 5, 100041, -1),
  (5, 6, 100041, 0);
)sql";

// Members are built in the order written and destroyed in reverse, so the material library is
// there before the project and outlasts it.
class OperationComponentSpecTest : public ::testing::Test {
 protected:
  OperationComponentSpecTest() {
    // The step is added before connect, so the connected project knows step 1. Step 404, used
    // below for a failed lookup, is never added.
    fixture.addStep(1, kStepSql);
    fixture.connect();
  }
  // The destructor body runs before the members are destroyed, so the shared field set goes while
  // the project it read from still exists. It also keeps one test's rows and sort order out of the
  // next.
  ~OperationComponentSpecTest() override { CFieldDataSet::Destroy(); }

  ComponentLibrary library{true};
  ProjectFixture fixture;
  MessageCapture messages;
};

// Copies the array into a vector, which the test macros can compare with == and print element by
// element on failure.
template <class T>
std::vector<T> items(const Array<T>& array) {
  return std::vector<T>(array.begin(), array.end());
}

TEST_F(OperationComponentSpecTest, AGroupIsReadInInternalUnitsWithItsListsInSubGroupOrder) {
  const OperationComponentSpec spec(nullptr, 1, 1);
  EXPECT_EQ(spec.getText100043(), "Mass");
  // The stored 25 C is converted to kelvin: 25 + 273.15 = 298.15. The amount and the time below
  // are not converted, so a caller has to read the amount together with its unit.
  EXPECT_DOUBLE_EQ(spec.getValue100065(), 298.15);
  EXPECT_DOUBLE_EQ(spec.getValue100004(), 250) << "kept in the user's unit";
  EXPECT_EQ(spec.getUnit100004(), "kg");
  EXPECT_DOUBLE_EQ(spec.getValue100008(), 2) << "kept in the user's unit";
  EXPECT_EQ(spec.getUnit100182(), "kg/h");
  // Group 1 holds both 100407 = 20 and 100156 = 3. The 5 shows that 100407 wins and is turned into
  // 100 / 20, while 100156 is left aside.
  EXPECT_DOUBLE_EQ(spec.getRatio100407(), 5) << "100 / 20";
  EXPECT_FALSE(spec.getFlag100409());
  EXPECT_EQ(spec.getText100099(), "LIQUID1");
  EXPECT_DOUBLE_EQ(spec.getValue100049(), 1e35) << "missing from the database";
  EXPECT_DOUBLE_EQ(spec.getValue100049Alias(), 1e35);
  EXPECT_DOUBLE_EQ(spec.getMoisturePercent(), 1e35);
  EXPECT_EQ(spec.getText100231(), "");

  ASSERT_EQ(spec.getComponentCount(), 3);
  std::vector<long> ids;
  // The rows were inserted with SubGroupIndex 2, 1, 0 and ids 11530, 11450, 11390, so the expected
  // ascending index order is the reverse of the stored order.
  for (const PureComponent& component : spec.getComponents()) ids.push_back(component.getComponentID());
  EXPECT_EQ(ids, (std::vector<long>{11390, 11450, 11530}));
  // The null keeps its slot because the lists are matched by position: entry 1 belongs to
  // component 11450. Dropping it would move the 30 of component 11530 onto water.
  EXPECT_EQ(items(spec.getValueList100047()), (std::vector<double>{50, 0, 30})) << "a null value reads 0, in place";
  EXPECT_EQ(items(spec.getTextList100050()), (std::vector<std::string>{"LIQUID1", "LIQUID2", "SOLID"}));
  EXPECT_EQ(spec.getText100050(2), "SOLID");
  EXPECT_TRUE(spec.getValueList100235().isEmpty());
  // Group 1 does have 100188 rows, so the empty list shows that the constructor leaves them to
  // readDefaultPhases.
  EXPECT_TRUE(spec.getTextList100188().isEmpty()) << "read only by the second reader";
  EXPECT_EQ(CFieldDataSet::Instance()->getSort(), "") << "the sort order is cleared";
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OperationComponentSpecTest, TheRatioAndTheFlagTakeTheirFallbacks) {
  // A stored 0 in 100407 cannot be used as a divisor, so group 3 falls through to 100156 = 4,
  // which is taken as it stands and not as 100 / 4. Group 4 has neither field and ends at 1e35,
  // the marker for a missing value.
  const struct {
    long group;
    double ratio;
    bool flag;
    double value100049;
  } cases[] = {
      {2, 3, true, 12.5},     // 100407 absent: 100156; "yEs" in any case
      {3, 4, false, 1e35},    // 100407 stored as 0 is no ratio
      {4, 1e35, false, 1e35}, // neither
  };
  for (const auto& c : cases) {
    const OperationComponentSpec spec(nullptr, 1, c.group);
    EXPECT_DOUBLE_EQ(spec.getRatio100407(), c.ratio) << c.group;
    EXPECT_EQ(spec.getFlag100409(), c.flag) << c.group;
    EXPECT_DOUBLE_EQ(spec.getValue100049(), c.value100049) << c.group;
    EXPECT_EQ(spec.getComponentCount(), 0) << c.group;
  }
}

TEST_F(OperationComponentSpecTest, AnEmptyRecordAndAFailedLookupKeepTheEmptyValues) {
  const OperationComponentSpec empty;
  // 100049 starts at 0 but becomes 1e35 once a group without that field has been read, as groups
  // 1, 3 and 4 show. The 0 therefore tells a record that was never read from one whose field is
  // missing.
  EXPECT_DOUBLE_EQ(empty.getValue100049(), 0);
  EXPECT_DOUBLE_EQ(empty.getValue100004(), 1e35);
  EXPECT_DOUBLE_EQ(empty.getRatio100407(), 1e35);
  EXPECT_EQ(empty.getComponentCount(), 0);
  EXPECT_FALSE(empty.getFlag100409());

  const OperationComponentSpec unknownStep(nullptr, 404, 1);
  EXPECT_DOUBLE_EQ(unknownStep.getValue100049(), 0) << "no lookup could be made";
  EXPECT_DOUBLE_EQ(unknownStep.getValue100065(), 1e35);
  EXPECT_EQ(unknownStep.getComponentCount(), 0);
}

TEST_F(OperationComponentSpecTest, TheSecondReaderAndCopiesTakeTheirLists) {
  OperationComponentSpec spec(nullptr, 1, 1);
  spec.readDefaultPhases(nullptr, 1, 1);
  EXPECT_EQ(items(spec.getTextList100188()), (std::vector<std::string>{"LIQUID1", "VAPOR"}));
  EXPECT_EQ(items(spec.getTextList100189()), std::vector<std::string>{"SOLID"});
  // Group 2 has no 100188 rows, so a reader that merely appended would still show LIQUID1 and
  // VAPOR from group 1 here.
  spec.readDefaultPhases(nullptr, 1, 2);
  EXPECT_TRUE(spec.getTextList100188().isEmpty()) << "cleared first";

  // The changes to spec that follow must not show in copy, lists included: copy keeps 250 and its
  // three list values until the assignment further down.
  OperationComponentSpec copy = spec;
  spec.setValue100004(3, "m3");
  spec.setFlag100409(true);
  Array<double> percents;
  percents.add(100);
  // The setter takes a list of one value although three components remain, so it does not hold the
  // value list to the component count. The count of 3 checked after the assignment confirms it.
  spec.setValueList100047(percents);
  EXPECT_DOUBLE_EQ(copy.getValue100004(), 250);
  EXPECT_EQ(copy.getValueList100047().getCount(), 3);
  copy = spec;
  EXPECT_EQ(copy.getUnit100004(), "m3");
  EXPECT_TRUE(copy.getFlag100409());
  EXPECT_EQ(items(copy.getValueList100047()), std::vector<double>{100});
  EXPECT_EQ(copy.getComponentCount(), 3);

  spec.readComponentLists(nullptr, 1, 2);
  EXPECT_EQ(spec.getComponentCount(), 0) << "another group's lists replace these";
  // The ratio was 5 from group 1. Reading 3 here shows that readComponentLists also reads the
  // ratio again, this time from group 2's 100156.
  EXPECT_DOUBLE_EQ(spec.getRatio100407(), 3);
}

TEST_F(OperationComponentSpecTest, AListRowThatNamesNoPureComponentIsABadReferenceOfTheOperation) {
  // The fake collects reports in badReferences. The other tests pass a null operation and still
  // get their record, so the operation is optional.
  FakeOperation operation;
  const OperationComponentSpec spec(&operation, 1, 5);
  // Reports follow SubGroupIndex, from 2 to 6. The first row names water and reports nothing. A
  // null id reads as -999999999, unlike a null in the 100047 list, which reads 0.
  EXPECT_EQ(operation.badReferences,
            (std::vector<std::string>{"100041 of group 5 holds -999999999, which names no material",
                                      "100041 of group 5 holds 20001, which is a mixture, not a pure component",
                                      "100041 of group 5 holds 99999, which names no material",
                                      "100041 of group 5 holds -1, which is not a real id",
                                      "100041 of group 5 holds 0, which names no material"}));
  ASSERT_EQ(spec.getComponentCount(), 6) << "the rows keep their places beside the value lists";
  EXPECT_EQ(spec.getComponents()[0].getComponentID(), 11450);
  // The group's indexes start at 1, so position 4 is the row with SubGroupIndex 5, the one that
  // stores -1.
  EXPECT_EQ(spec.getComponents()[4].getComponentID(), 0) << "-1 is no query's every material";
  EXPECT_EQ(PureComponent(-1).getComponentID(), 0);

  // The counterpart: the three ids of group 1 all name pure components, so reading it with an
  // operation reports nothing.
  FakeOperation clean;
  const OperationComponentSpec named(&clean, 1, 1);
  EXPECT_TRUE(clean.badReferences.empty());
}

}  // namespace
}  // namespace bw::test
