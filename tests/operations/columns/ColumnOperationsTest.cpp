// The column family's registration: each of its types gets the family's class, and a
// creator set before (a host's or a test's) stays.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "operations/columns/BatchEluteColumn.h"
#include "operations/columns/BatchPackColumn.h"
#include "operations/columns/BatchUnpackColumn.h"
#include "operations/columns/ColumnOperations.h"
#include "operations/framework/BatchOperation.h"

namespace bw {
namespace {

// Builds the plain base operation, which no column type uses. The test compares only its address,
// to tell it from the family's creators.
std::unique_ptr<Operation> ownColumnCreator(long id, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<BatchOperation>(id, label, owner);
}

TEST(ColumnOperationsTest, EachTypeGetsItsClassUnlessACreatorIsSetAlready) {
  struct Case {
    long type;
    OperationCreator family;
  };
  const Case cases[] = {{12, &createOperationOf<BatchEluteColumn>},
                        {88, &createOperationOf<BatchPackColumn>},
                        {89, &createOperationOf<BatchUnpackColumn>}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    OperationCreator previous = nullptr;
    // Clears the slot so that registration has something to fill, and keeps the earlier creator
    // for the end of the loop.
    ASSERT_TRUE(setOperationCreator(c.type, nullptr, &previous));
    registerColumnOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, c.family);
    ASSERT_TRUE(setOperationCreator(c.type, &ownColumnCreator));
    // The second registration meets a slot that is taken and must leave it alone.
    registerColumnOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, &ownColumnCreator);
    // The creators outlive this test, so the earlier one is put back. The comparisons above use
    // EXPECT, which lets a mismatch still reach this line.
    setOperationCreator(c.type, previous);
  }
}

}  // namespace
}  // namespace bw
