/*
 * Checks which operations a step's database lists as scale invariant, as a whole list and as a yes
 * or no for one operation. Each test adds its step with SQL to run on it, connects the fixture and
 * then asks by step number alone.
 */
#include <gtest/gtest.h>

#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

using test::ProjectFixture;

TEST(SharedScaleInvariantOperation, ListsTheStepsOperationsInStoredOrder) {
  ProjectFixture fixture;
  // The row for step 5 sits in step 4's own database, so only its StepID can keep 40 out.
  fixture.addStep(4, "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (4, 30), (4, 12), (5, 40);");
  fixture.connect();

  Array<long> ids;
  // A leftover entry shows that the list is emptied before it is filled.
  ids.add(99);
  ASSERT_TRUE(CSharedScaleInvariantOperation::getScaleInvariantOperationSet(4, ids));
  ASSERT_EQ(ids.getCount(), 2);
  EXPECT_EQ(ids[0], 30);
  EXPECT_EQ(ids[1], 12);

  EXPECT_TRUE(CSharedScaleInvariantOperation::IsScaleInvariant(4, 12));
  EXPECT_FALSE(CSharedScaleInvariantOperation::IsScaleInvariant(4, 40));  // another step's row
  EXPECT_FALSE(CSharedScaleInvariantOperation::IsScaleInvariant(4, 31));
}

TEST(SharedScaleInvariantOperation, AStepWithoutDatabaseOrTableAnswersFalse) {
  ProjectFixture fixture;
  fixture.addStep(4, "DROP TABLE ScaleInvariantOperation;");
  fixture.connect();
  test::MessageCapture messages;

  Array<long> ids;
  ids.add(7);
  EXPECT_FALSE(CSharedScaleInvariantOperation::getScaleInvariantOperationSet(4, ids));
  // The old entry is gone after a failed read too, so a caller that ignores the result sees no
  // stale operations.
  EXPECT_EQ(ids.getCount(), 0);
  EXPECT_FALSE(messages.messages().empty());  // the failed read is reported

  EXPECT_FALSE(CSharedScaleInvariantOperation::IsScaleInvariant(9, 1));  // no step_9.db
  EXPECT_FALSE(CSharedScaleInvariantOperation::IsScaleInvariant(-1, 1));
}

}  // namespace
}  // namespace bw
