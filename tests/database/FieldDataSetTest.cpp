#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldDataEquipmentFieldType.h"
#include "database/FieldDataSet.h"
#include "database/GroupFieldRows.h"
#include "platform/dao/Database.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Operation 7 has group 10 (type 200001) and group 11 (type 200002). Field rows of group 10:
// a temperature (100065) in C, an amount (100004) in kg, a row with nothing in it (100068),
// and a component list (100041) stored out of SubGroupIndex order.
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData VALUES (10, 7, 200001, 300001, 1), (11, 7, 200002, -1, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 10, 0, 100065, 25, 4, 'C', 'hot'),
  (2, 10, 0, 100004, 36, NULL, 'kg', NULL),
  (3, 10, 0, 100068, NULL, NULL, 'h', NULL),
  (4, 10, 2, 100041, NULL, 11507, NULL, 'third'),
  (5, 10, 0, 100041, NULL, 11450, NULL, 'first'),
  (6, 10, 1, 100041, NULL, 11488, NULL, 'second'),
  (7, 11, 0, 100065, 40, NULL, 'C', NULL),
  (8, 11, 0, 100183, 2, NULL, 'Bed Volume/h', NULL),
  (9, 11, 0, 100068, 100, NULL, 'rpm', NULL),
  (10, 11, 0, 100004, 100, NULL, 'rpm', NULL);
)sql";

class FieldDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.addStep(1, kStepSql);
    fixture.connect();
    set = CFieldDataSet::Instance();
  }
  void TearDown() override {
    CFieldDataSet::Destroy();
    CFieldDataEquipmentFieldType::Destroy();
  }

  std::vector<long> walkLongValues() {
    std::vector<long> values;
    for (int guard = 0; !set->IsEOF() && guard < 100; ++guard) {
      values.push_back(set->m_LongValue);
      set->MoveNext();
    }
    return values;
  }

  ProjectFixture fixture;
  MessageCapture messages;
  CFieldDataSet* set = nullptr;
};

TEST_F(FieldDataSetTest, AbsentFieldTypeAnswersOneAtTheEndWithMissingValues) {
  ASSERT_TRUE(set->OpenSet(1, 10, 100999));
  EXPECT_TRUE(set->IsEOF());
  EXPECT_EQ(set->m_DoubleValue, 1e35);
  EXPECT_EQ(set->m_LongValue, -999999999);
  EXPECT_EQ(set->m_StringValue, "");
  EXPECT_EQ(set->m_UOM, "");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FieldDataSetTest, ValuesAreNormalisedAndConvertedUnlessKeptInTheUsersUnit) {
  const struct {
    long fieldType;
    bool convert;
    double doubleValue;
    long longValue;
    const char* uom;
    const char* text;
  } cases[] = {
      {100065, true, 298.15, 4, "C", "hot"},          // converted, the unit text kept
      {100065, false, 25.0, 4, "C", "hot"},           // switch off: as stored
      {100004, true, 36.0, -999999999, "kg", ""},     // an amount stays in its unit
      {100004, false, 36.0, -999999999, "kg", ""},
      {100068, true, 1e35, -999999999, "h", ""},      // null value with a unit: not given
  };
  for (const auto& c : cases) {
    set->setConvertUnits(c.convert);
    ASSERT_TRUE(set->OpenSet(1, 10, c.fieldType)) << c.fieldType;
    ASSERT_FALSE(set->IsEOF()) << c.fieldType;
    EXPECT_NEAR(set->m_DoubleValue, c.doubleValue, 1e-9) << c.fieldType << " convert " << c.convert;
    EXPECT_EQ(set->m_LongValue, c.longValue) << c.fieldType;
    EXPECT_EQ(set->m_UOM, c.uom) << c.fieldType;
    EXPECT_EQ(set->m_StringValue, c.text) << c.fieldType;
  }
  EXPECT_TRUE(messages.messages().empty());
}

// A unit the units table does not hold ("rpm" is no unit of it) leaves no value to compute
// with, now or later with a material's values: converted or kept in the user's unit, the value
// reads as not given after the conversion's message. Without conversion it reads as stored.
TEST_F(FieldDataSetTest, AUnitNoConversionKnowsReadsAsNotGiven) {
  for (long fieldType : {100068L, 100004L}) {
    SCOPED_TRACE(fieldType);
    messages.clear();
    set->setConvertUnits(true);
    ASSERT_TRUE(set->OpenSet(1, 11, fieldType));
    ASSERT_FALSE(set->IsEOF());
    EXPECT_EQ(set->m_DoubleValue, 1e35);
    EXPECT_EQ(set->m_UOM, "rpm");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("\"rpm\""), std::string::npos);
    set->setConvertUnits(false);
    ASSERT_TRUE(set->OpenSet(1, 11, fieldType));
    EXPECT_EQ(set->m_DoubleValue, 100.0);
  }
}

TEST_F(FieldDataSetTest, EachNewObjectConvertsAgain) {
  set->setConvertUnits(false);
  CFieldDataSet::Destroy();
  set = CFieldDataSet::Instance();
  EXPECT_TRUE(set->getConvertUnits());
  ASSERT_TRUE(set->OpenSet(1, 11, 100065));
  EXPECT_NEAR(set->m_DoubleValue, 313.15, 1e-9);
}

TEST_F(FieldDataSetTest, ListsComeInSubGroupOrderUnderTheSortTextAndInFieldOrderWithout) {
  ASSERT_TRUE(set->setSort("SubGroupIndex"));
  ASSERT_TRUE(set->OpenSet(1, 10, 100041));
  EXPECT_EQ(walkLongValues(), (std::vector<long>{11450, 11488, 11507}));

  ASSERT_TRUE(set->setSort(""));
  ASSERT_TRUE(set->OpenSet(1, 10, 100041));
  EXPECT_EQ(walkLongValues(), (std::vector<long>{11507, 11450, 11488}));
  // Past the end a move stays there, normalised.
  set->MoveNext();
  EXPECT_TRUE(set->IsEOF());
  EXPECT_EQ(set->m_LongValue, -999999999);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FieldDataSetTest, ASortTextOtherThanTheColumnIsRefusedAndChangesNothing) {
  ASSERT_TRUE(set->setSort("SubGroupIndex"));
  EXPECT_FALSE(set->setSort("1; DROP TABLE TblFieldData"));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("1; DROP TABLE TblFieldData"), std::string::npos);
  EXPECT_EQ(set->getSort(), "SubGroupIndex");
  ASSERT_TRUE(set->OpenSet(1, 10, 100041));
  EXPECT_EQ(walkLongValues(), (std::vector<long>{11450, 11488, 11507}));
  EXPECT_EQ(queryLong(fixture.stepPath(1), "SELECT COUNT(*) FROM TblFieldData"), 10);
}

TEST_F(FieldDataSetTest, SortedRowsAreEditedInPlace) {
  ASSERT_TRUE(set->setSort("SubGroupIndex"));
  ASSERT_TRUE(set->OpenSet(1, 10, 100041));
  set->MoveNext();  // SubGroupIndex 1, FieldID 6
  ASSERT_EQ(set->m_FieldID, 6);
  set->Edit();
  set->m_StringValue = "edited";
  set->Update();
  EXPECT_EQ(queryText(fixture.stepPath(1), "SELECT StringValue FROM TblFieldData WHERE FieldID = 6"), "edited");
  // Normalised values are not written back with the edit.
  EXPECT_EQ(queryText(fixture.stepPath(1), "SELECT LongValue FROM TblFieldData WHERE FieldID = 6"), "11488");
  EXPECT_EQ(queryText(fixture.stepPath(1), "SELECT DoubleValue FROM TblFieldData WHERE FieldID = 6"), "NULL");
}

TEST_F(FieldDataSetTest, CloseSetLeavesTheSharedSetOpenAndMovesNormalise) {
  ASSERT_TRUE(set->OpenSet(1, 10, 100041));
  set->CloseSet();
  EXPECT_TRUE(set->IsOpen());
  set->MoveLast();
  EXPECT_EQ(set->m_LongValue, 11488);
  set->Move(-2);
  EXPECT_EQ(set->m_LongValue, 11507);
  set->Move(-5);  // before the first row: stays there
  EXPECT_TRUE(set->IsBOF());
  EXPECT_EQ(set->m_DoubleValue, 1e35);
  set->MoveFirst();
  EXPECT_EQ(set->m_StringValue, "third");
  EXPECT_EQ(set->m_DoubleValue, 1e35);
}

TEST_F(FieldDataSetTest, AStepWithoutADatabaseAnswersZeroSilently) {
  EXPECT_FALSE(set->OpenSet(99, 10, 100065));
  EXPECT_EQ(set->m_DoubleValue, 1e35);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FieldDataSetTest, EquipmentFieldTypeReadsOverEveryGroupOfTheOperation) {
  CFieldDataEquipmentFieldType* equipment = CFieldDataEquipmentFieldType::Instance();
  ASSERT_TRUE(equipment->OpenSet(1, 7, 100065));
  std::vector<double> values;
  for (int guard = 0; !equipment->IsEOF() && guard < 10; ++guard) {
    values.push_back(equipment->m_DoubleValue);
    equipment->MoveNext();
  }
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], 298.15, 1e-9);
  EXPECT_NEAR(values[1], 313.15, 1e-9);
  EXPECT_EQ(equipment->m_LongValue, -999999999);

  // 100183 is kept in the user's unit by this set, though CFieldDataSet would convert it.
  ASSERT_TRUE(equipment->OpenSet(1, 7, 100183));
  EXPECT_EQ(equipment->m_DoubleValue, 2.0);
  ASSERT_TRUE(set->OpenSet(1, 11, 100183));
  EXPECT_NEAR(set->m_DoubleValue, 2.0 / 3600.0, 1e-12);
  EXPECT_FALSE(CFieldDataSet::keepsUserUnitOf(100183));
  EXPECT_TRUE(CFieldDataEquipmentFieldType::keepsUserUnitOf(100183));
  EXPECT_TRUE(CFieldDataSet::keepsUserUnitOf(100419));
  EXPECT_FALSE(CFieldDataEquipmentFieldType::keepsUserUnitOf(100419));
}

// A row that is there but holds nothing (NULL, '' or blanks in every value column, or 1e35 as
// the number) is left empty, and a read tells how it found each field's first row: given, 0,
// left empty or absent. Entries of a value list left empty read as 0, each named. Step 2's group
// 12, a charge: amounts with only a unit, an empty or a blank text and one not given (1e35),
// a charge time with nothing, a material, a stream label and a time of 0.
TEST_F(FieldDataSetTest, AReadTellsWhetherEachFieldIsGivenLeftEmptyOrAbsent) {
  fixture.addStep(2, R"sql(
INSERT INTO TblGroupData VALUES (12, 8, 200004, -1, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (21, 12, 1, 100004, NULL, NULL, 'kg', NULL),
  (22, 12, 2, 100004, '', NULL, 'kg', NULL),
  (23, 12, 3, 100004, ' ', ' ', NULL, ''),
  (24, 12, 4, 100004, 1e35, NULL, 'kg', NULL),
  (25, 12, 1, 100068, NULL, NULL, NULL, NULL),
  (26, 12, 1, 100041, NULL, 11450, NULL, NULL),
  (27, 12, 1, 100033, NULL, NULL, NULL, 'Feed'),
  (28, 12, 1, 100145, 0, NULL, 's', NULL);
)sql");
  FieldValueChecks checks(4);
  std::vector<double> entries;
  ASSERT_TRUE(set->OpenSet(2, 12, 100004));
  for (int guard = 0; !set->IsEOF() && guard < 10; ++guard, set->MoveNext()) entries.push_back(listEntryReadAsZero(*set));
  EXPECT_EQ(entries, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
  for (long fieldType : {100068L, 100041L, 100033L, 100145L, 100999L, 100068L}) ASSERT_TRUE(set->OpenSet(2, 12, fieldType));
  using State = FieldReadState;
  std::vector<std::pair<long, State>> reads;
  for (const FieldRead& read : checks.takeReads()) {
    EXPECT_EQ(read.groupID, 12);
    reads.emplace_back(read.fieldTypeID, read.state);
  }
  // Each field once, in the order first read.
  EXPECT_EQ(reads, (std::vector<std::pair<long, State>>{{100004, State::Empty}, {100068, State::Empty},
                                                         {100041, State::Given}, {100033, State::Given},
                                                         {100145, State::Zero}, {100999, State::Absent}}));
  std::vector<long> listed;
  for (const FieldRead& entry : checks.takeEntriesReadAsZero()) listed.push_back(entry.fieldID);
  EXPECT_EQ(listed, (std::vector<long>{21, 22, 23, 24}));
  EXPECT_TRUE(checks.take().empty()) << "nothing left empty is a refused value";

  // The rows of a group read at once say the same to the innermost scope.
  FieldValueChecks inner(4);
  GroupFieldRows* rows = set->getGroupRows();
  ASSERT_TRUE(rows->load(2, 12));
  EXPECT_TRUE(rows->find(100004)->m_LeftEmpty);
  EXPECT_FALSE(rows->find(100041)->m_LeftEmpty);
  EXPECT_FALSE(rows->find(100999)->m_LeftEmpty);
  reads.clear();
  for (const FieldRead& read : inner.takeReads()) reads.emplace_back(read.fieldTypeID, read.state);
  EXPECT_EQ(reads, (std::vector<std::pair<long, State>>{
                       {100004, State::Empty}, {100041, State::Given}, {100999, State::Absent}}));
  EXPECT_TRUE(checks.takeReads().empty());
}

}  // namespace
}  // namespace bw::test
