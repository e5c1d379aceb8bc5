/*
 * Ties operation type numbers to separation classes by installing one creator per type in the
 * factory. No operation is built here: createOperationOf supplies the function that the factory
 * keeps for each class.
 */
#include "operations/separation/SeparationOperations.h"

#include "engine/OperationFactory.h"
#include "operations/separation/BatchCentrifuge.h"
#include "operations/separation/BatchCentrifugeBySettling.h"
#include "operations/separation/BatchDepthFilter.h"
#include "operations/separation/BatchFilter.h"
#include "operations/separation/BatchFilterDry.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "operations/separation/BatchMultiDropCentrifuge.h"
#include "operations/separation/BatchMultiDropFilter.h"
#include "operations/separation/BatchWashCake.h"
#include "operations/separation/SettledLayerTransfer.h"

namespace bw {

// Has to run before the factory is asked for one of these types. The order of the lines is free,
// since each number occurs once; a new entry needs a number of its own.
void registerSeparationOperations() {
  installOperationCreator(10, &createOperationOf<BatchCentrifuge>);
  // Types 16 and 19 share one base class and differ in the layer they move, top for 16 and bottom
  // for 19, so swapping the numbers would move the wrong layer.
  installOperationCreator(16, &createOperationOf<BatchDecant>);
  installOperationCreator(19, &createOperationOf<BatchExtract>);
  installOperationCreator(20, &createOperationOf<BatchFilter>);
  installOperationCreator(21, &createOperationOf<BatchFilterInPlace>);
  installOperationCreator(24, &createOperationOf<BatchWashCake>);
  installOperationCreator(47, &createOperationOf<BatchMultiDropCentrifuge>);
  installOperationCreator(55, &createOperationOf<BatchDiafilter>);
  installOperationCreator(56, &createOperationOf<BatchUltrafilter>);
  installOperationCreator(57, &createOperationOf<BatchMicrofilter>);
  installOperationCreator(58, &createOperationOf<BatchDepthFilter>);
  installOperationCreator(59, &createOperationOf<BatchCentrifugeBySettling>);
  installOperationCreator(78, &createOperationOf<BatchMultiDropFilter>);
  installOperationCreator(81, &createOperationOf<BatchFilterDry>);
}

}  // namespace bw
