#include "operations/reaction/ReactionOperations.h"

#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "operations/reaction/BatchCellDisrupt.h"
#include "operations/reaction/BatchFerment.h"
#include "operations/reaction/BatchReact.h"
#include "operations/reaction/BatchReactDistill.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStark.h"
#include "operations/reaction/BatchYieldReact.h"
#include "operations/reaction/BatchpHAdjust.h"

namespace bw {

namespace {

template <class Family>
std::unique_ptr<Operation> create(long operationID, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<Family>(operationID, label, owner);
}

}  // namespace

void registerReactionOperations() {
  setOperationCreator(32, &create<BatchReact>);
  setOperationCreator(35, &create<BatchpHAdjust>);
  installOperationCreator(49, &createOperationOf<BatchYieldReact>);
  installOperationCreator(53, &createOperationOf<BatchFerment>);
  installOperationCreator(52, &createOperationOf<BatchReactDistill>);
  installOperationCreator(82, &createOperationOf<BatchRefluxThroughDeanAndStark>);
  installOperationCreator(54, &createOperationOf<BatchCellDisrupt>);
}

}  // namespace bw
