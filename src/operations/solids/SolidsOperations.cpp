#include "operations/solids/SolidsOperations.h"

#include "engine/OperationFactory.h"
#include "operations/solids/BatchCoat.h"
#include "operations/solids/BatchDry.h"

namespace bw {

void registerSolidsOperations() {
  installOperationCreator(18, &createOperationOf<BatchDry>);
  installOperationCreator(74, &createOperationOf<BatchCoat>);
}

}  // namespace bw
