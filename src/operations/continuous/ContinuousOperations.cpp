#include "operations/continuous/ContinuousOperations.h"

#include "engine/OperationFactory.h"

namespace bw {

void registerContinuousOperations() {}

}  // namespace bw
