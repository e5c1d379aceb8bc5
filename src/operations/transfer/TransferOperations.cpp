/*
 * Fills the operation factory with this family's creators, so that an operation can be made from
 * its type number alone. Each entry pairs a number with a function pointer, and no operation is
 * constructed here. The entries use distinct numbers, so their order does not matter.
 */
#include "operations/transfer/TransferOperations.h"

#include "engine/OperationFactory.h"
#include "operations/transfer/BatchCharge.h"
#include "operations/transfer/BatchChargeToLevel.h"
#include "operations/transfer/BatchFill.h"
#include "operations/transfer/BatchLineBlow.h"
#include "operations/transfer/BatchLineFlush.h"
#include "operations/transfer/BatchMultipleTransfer.h"
#include "operations/transfer/BatchPresEvac.h"
#include "operations/transfer/BatchQuench.h"
#include "operations/transfer/BatchPressureTransfer.h"
#include "operations/transfer/BatchSeparate.h"
#include "operations/transfer/BatchTransfer.h"
#include "operations/transfer/BatchTransferThroughSterilizer.h"

namespace bw {

void registerTransferOperations() {
  installOperationCreator(4, &createOperationOf<BatchCharge>);
  installOperationCreator(5, &createOperationOf<BatchLineBlow>);
  installOperationCreator(7, &createOperationOf<BatchTransfer>);
  // Types 22 and 23 install the same function, so the creator cannot tell which number it was
  // called for. Code that treats them differently has to learn the type another way.
  installOperationCreator(22, &createOperationOf<BatchQuench>);
  installOperationCreator(23, &createOperationOf<BatchQuench>);
  // Types 28 and 29 share one class in the same manner.
  installOperationCreator(28, &createOperationOf<BatchPresEvac>);
  installOperationCreator(29, &createOperationOf<BatchPresEvac>);
  installOperationCreator(45, &createOperationOf<BatchMultipleTransfer>);
  installOperationCreator(46, &createOperationOf<BatchLineFlush>);
  installOperationCreator(61, &createOperationOf<BatchTransferThroughSterilizer>);
  installOperationCreator(76, &createOperationOf<BatchPressureTransfer>);
  installOperationCreator(77, &createOperationOf<BatchFill>);
  installOperationCreator(86, &createOperationOf<BatchChargeToLevel>);
  installOperationCreator(90, &createOperationOf<BatchSeparate>);
}

}  // namespace bw
