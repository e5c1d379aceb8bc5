#include <gtest/gtest.h>

#include "database/FieldDataSet.h"
#include "database/GroupFieldRows.h"
#include "support/HostDoubles.h"
#include "support/ParameterRecordFixture.h"

namespace bw {
namespace {

using test::ParameterRecordFixture;

// Each field type answers what an OpenSet of the shared field set answers: converted and
// kept units, a null value, the first of several rows, and a type the group lacks.
TEST(GroupFieldRowsTest, AnswersAsTheSharedFieldSetDoes) {
  ParameterRecordFixture fixture;
  // Groups of no operation: the readers alone are tested, a type the group lacks included,
  // no operation's record.
  fixture.runSql(fixture.stepPath(ParameterRecordFixture::kStepId), "UPDATE TblGroupData SET OperationID = 0");
  CFieldDataSet* fields = CFieldDataSet::Instance();
  GroupFieldRows* rows = fields->getGroupRows();
  const struct {
    long group;
    long fieldType;
  } cases[] = {{10, 100004}, {10, 100068}, {10, 100041}, {10, 100033}, {10, 100197}, {10, 100999},
               {30, 100041}, {30, 100193}, {40, 100051}, {40, 100041}, {13, 100004}};
  for (const auto& c : cases) {
    ASSERT_TRUE(rows->load(ParameterRecordFixture::kStepId, c.group));
    const FieldRowColumns* row = rows->find(c.fieldType);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(fields->OpenSet(ParameterRecordFixture::kStepId, c.group, c.fieldType));
    EXPECT_EQ(row->m_DoubleValue, fields->m_DoubleValue) << c.group << "/" << c.fieldType;
    EXPECT_EQ(row->m_LongValue, fields->m_LongValue) << c.group << "/" << c.fieldType;
    EXPECT_EQ(row->m_StringValue, fields->m_StringValue) << c.group << "/" << c.fieldType;
    EXPECT_EQ(row->m_UOM, fields->m_UOM) << c.group << "/" << c.fieldType;
  }
  ASSERT_TRUE(rows->load(ParameterRecordFixture::kStepId, 10));
  EXPECT_DOUBLE_EQ(rows->find(100068)->m_DoubleValue, 1800.0);  // 30 min
  EXPECT_DOUBLE_EQ(rows->find(100004)->m_DoubleValue, 100.0);   // kept in kg

  // A step without a database: the load fails and nothing answers.
  test::MessageCapture messages;
  EXPECT_FALSE(rows->load(99, 10));
  EXPECT_EQ(rows->find(100004), nullptr);
  CFieldDataSet::Destroy();
}

}  // namespace
}  // namespace bw
