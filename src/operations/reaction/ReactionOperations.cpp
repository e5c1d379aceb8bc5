#include "operations/reaction/ReactionOperations.h"

#include "engine/OperationFactory.h"
#include "operations/reaction/BatchCellDisrupt.h"
#include "operations/reaction/BatchFerment.h"
#include "operations/reaction/BatchReact.h"
#include "operations/reaction/BatchReactDistill.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStark.h"
#include "operations/reaction/BatchYieldReact.h"
#include "operations/reaction/BatchpHAdjust.h"

namespace bw {

void registerReactionOperations() {
  installOperationCreator(32, &createOperationOf<BatchReact>);
  installOperationCreator(35, &createOperationOf<BatchpHAdjust>);
  installOperationCreator(49, &createOperationOf<BatchYieldReact>);
  installOperationCreator(53, &createOperationOf<BatchFerment>);
  installOperationCreator(52, &createOperationOf<BatchReactDistill>);
  installOperationCreator(82, &createOperationOf<BatchRefluxThroughDeanAndStark>);
  installOperationCreator(54, &createOperationOf<BatchCellDisrupt>);
}

}  // namespace bw
