#include "operations/transfer/TransferOperations.h"

#include "engine/OperationFactory.h"
#include "operations/transfer/BatchCharge.h"
#include "operations/transfer/BatchChargeToLevel.h"
#include "operations/transfer/BatchTransfer.h"

namespace bw {

void registerTransferOperations() {
  installOperationCreator(4, &createOperationOf<BatchCharge>);
  installOperationCreator(7, &createOperationOf<BatchTransfer>);
  installOperationCreator(86, &createOperationOf<BatchChargeToLevel>);
}

}  // namespace bw
