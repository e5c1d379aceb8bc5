#include "operations/continuous/ContinuousOperations.h"

#include "engine/OperationFactory.h"
#include "operations/continuous/ContinuousTransfer.h"

namespace bw {

void registerContinuousOperations() { installOperationCreator(67, &createOperationOf<ContinuousTransfer>); }

}  // namespace bw
