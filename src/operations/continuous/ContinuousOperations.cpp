/*
 * Ties operation type numbers to the classes of the continuous family, so that the operation
 * factory can create the right object for a type number.
 */
#include "operations/continuous/ContinuousOperations.h"

#include "engine/OperationFactory.h"
#include "operations/continuous/ContFilter.h"
#include "operations/continuous/ContinuousCrystallization.h"
#include "operations/continuous/ContinuousDecant.h"
#include "operations/continuous/ContinuousDistillation.h"
#include "operations/continuous/ContinuousDry.h"
#include "operations/continuous/ContinuousExtract.h"
#include "operations/continuous/ContinuousFerment.h"
#include "operations/continuous/ContinuousReact.h"
#include "operations/continuous/ContinuousTransfer.h"

namespace bw {

void registerContinuousOperations() {
  // Each entry passes the address of a creator function, so registering builds no operation. The
  // number must match the type the operation is stored under; 50, for example, creates a
  // ContinuousReact.
  installOperationCreator(37, &createOperationOf<ContinuousCrystallization>);
  installOperationCreator(38, &createOperationOf<ContinuousDistillation>);
  installOperationCreator(39, &createOperationOf<ContinuousDry>);
  installOperationCreator(40, &createOperationOf<ContinuousExtract>);
  installOperationCreator(41, &createOperationOf<ContFilter>);
  installOperationCreator(50, &createOperationOf<ContinuousReact>);
  installOperationCreator(62, &createOperationOf<ContinuousFerment>);
  installOperationCreator(67, &createOperationOf<ContinuousTransfer>);
  installOperationCreator(79, &createOperationOf<ContinuousDecant>);
}

}  // namespace bw
