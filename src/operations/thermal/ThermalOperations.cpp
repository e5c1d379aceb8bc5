/*
 * Links operation type numbers to the classes that carry them out, by giving the operation factory
 * one creator function per number.
 */
#include "operations/thermal/ThermalOperations.h"

#include "engine/OperationFactory.h"
#include "operations/thermal/BatchCrystallize.h"
#include "operations/thermal/BatchConcentrate.h"
#include "operations/thermal/BatchDistillation.h"
#include "operations/thermal/BatchHeatToReflux.h"
#include "operations/thermal/BatchHeatTransfer.h"
#include "operations/thermal/BatchTransferHeatExchanger.h"

namespace bw {

void registerThermalOperations() {
  installOperationCreator(9, &createOperationOf<BatchTransferHeatExchanger>);
  installOperationCreator(15, &createOperationOf<BatchCrystallize>);
  installOperationCreator(25, &createOperationOf<BatchHeatTransfer>);
  // Types 25 and 26 share one class, so each number needs its own entry. The order of the calls is
  // free because no number appears twice.
  installOperationCreator(26, &createOperationOf<BatchHeatTransfer>);
  installOperationCreator(27, &createOperationOf<BatchHeatToReflux>);
  installOperationCreator(14, &createOperationOf<BatchConcentrate>);
  installOperationCreator(17, &createOperationOf<BatchDistillation>);
}

}  // namespace bw
