// The reaction family's registration: each of its types gets the family's class, and a
// creator set before (a host's or a test's) stays.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "operations/framework/BatchOperation.h"
#include "operations/reaction/BatchCellDisrupt.h"
#include "operations/reaction/BatchFerment.h"
#include "operations/reaction/BatchReact.h"
#include "operations/reaction/BatchReactDistill.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStark.h"
#include "operations/reaction/BatchYieldReact.h"
#include "operations/reaction/BatchpHAdjust.h"
#include "operations/reaction/ReactionOperations.h"

namespace bw {
namespace {

std::unique_ptr<Operation> own(long id, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<BatchOperation>(id, label, owner);
}

TEST(ReactionOperationsTest, EachTypeGetsItsClassUnlessACreatorIsSetAlready) {
  struct Case {
    long type;
    OperationCreator family;
  };
  const Case cases[] = {{32, &createOperationOf<BatchReact>},
                        {35, &createOperationOf<BatchpHAdjust>},
                        {49, &createOperationOf<BatchYieldReact>},
                        {52, &createOperationOf<BatchReactDistill>},
                        {53, &createOperationOf<BatchFerment>},
                        {54, &createOperationOf<BatchCellDisrupt>},
                        {82, &createOperationOf<BatchRefluxThroughDeanAndStark>}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    OperationCreator previous = nullptr;
    ASSERT_TRUE(setOperationCreator(c.type, nullptr, &previous));
    registerReactionOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, c.family);
    ASSERT_TRUE(setOperationCreator(c.type, &own));
    registerReactionOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, &own);
    setOperationCreator(c.type, previous);
  }
}

}  // namespace
}  // namespace bw
