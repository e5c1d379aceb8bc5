#include "operations/solids/SolidsOperations.h"

#include "engine/OperationFactory.h"
#include "operations/solids/BatchAirDry.h"
#include "operations/solids/BatchDry.h"

namespace bw {

void registerSolidsOperations() {
  installOperationCreator(18, &createOperationOf<BatchDry>);
  installOperationCreator(72, &createOperationOf<BatchAirDry>);
}

}  // namespace bw
