#include "operations/transfer/TransferOperations.h"

#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "operations/transfer/BatchCharge.h"
#include "operations/transfer/BatchChargeToLevel.h"
#include "operations/transfer/BatchTransfer.h"

namespace bw {

namespace {

template <class Family>
std::unique_ptr<Operation> create(long operationID, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<Family>(operationID, label, owner);
}

}  // namespace

void registerTransferOperations() {
  setOperationCreator(4, &create<BatchCharge>);
  setOperationCreator(7, &create<BatchTransfer>);
  setOperationCreator(86, &create<BatchChargeToLevel>);
}

}  // namespace bw
