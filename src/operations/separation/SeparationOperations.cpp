#include "operations/separation/SeparationOperations.h"

#include "engine/OperationFactory.h"
#include "operations/separation/BatchCentrifuge.h"
#include "operations/separation/BatchFilter.h"

namespace bw {

void registerSeparationOperations() {
  installOperationCreator(10, &createOperationOf<BatchCentrifuge>);
  installOperationCreator(20, &createOperationOf<BatchFilter>);
}

}  // namespace bw
