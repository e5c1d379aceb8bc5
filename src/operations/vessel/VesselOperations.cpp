#include "operations/vessel/VesselOperations.h"

#include "engine/OperationFactory.h"
#include "operations/vessel/BatchAge.h"
#include "operations/vessel/BatchPurge.h"
#include "operations/vessel/BatchSweep.h"
#include "operations/vessel/BatchVent.h"

namespace bw {

void registerVesselOperations() {
  installOperationCreator(1, &createOperationOf<BatchAge>);
  installOperationCreator(30, &createOperationOf<BatchPurge>);
  installOperationCreator(31, &createOperationOf<BatchVent>);
  installOperationCreator(33, &createOperationOf<BatchSweep>);
  installOperationCreator(34, &createOperationOf<BatchSweep>);
  installOperationCreator(51, &createOperationOf<BatchVentOpenClose>);
}

}  // namespace bw
