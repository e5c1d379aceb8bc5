#include "operations/vessel/VesselOperations.h"

#include "engine/OperationFactory.h"
#include "operations/vessel/BatchAge.h"

namespace bw {

void registerVesselOperations() { installOperationCreator(1, &createOperationOf<BatchAge>); }

}  // namespace bw
