#include "operations/separation/SeparationOperations.h"

#include "engine/OperationFactory.h"
#include "operations/separation/BatchCentrifuge.h"
#include "operations/separation/BatchFilter.h"
#include "operations/separation/BatchFilterDry.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/separation/BatchMultiDropCentrifuge.h"
#include "operations/separation/BatchMultiDropFilter.h"

namespace bw {

void registerSeparationOperations() {
  installOperationCreator(10, &createOperationOf<BatchCentrifuge>);
  installOperationCreator(20, &createOperationOf<BatchFilter>);
  installOperationCreator(21, &createOperationOf<BatchFilterInPlace>);
  installOperationCreator(47, &createOperationOf<BatchMultiDropCentrifuge>);
  installOperationCreator(78, &createOperationOf<BatchMultiDropFilter>);
  installOperationCreator(81, &createOperationOf<BatchFilterDry>);
}

}  // namespace bw
