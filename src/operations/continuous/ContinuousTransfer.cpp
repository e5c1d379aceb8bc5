/*
 * Runs a model for the feed that simulateContinuous hands to the callback. The model sees a local
 * copy of the feed by pointer, so it has to run inside the callback and let go of the pointer
 * before returning.
 */
#include "operations/continuous/ContinuousTransfer.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousTransferModel.h"

namespace bw {

namespace {

constexpr long kContinuousTransferGroup = 200101;

}  // namespace

ContinuousTransfer::ContinuousTransfer(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

void ContinuousTransfer::readData(dao::Database*) { readContinuousUnits(kContinuousTransferGroup, false); }

int ContinuousTransfer::simulate(int batch) {
  return simulateContinuous(batch, false, false, [this](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    Stream transfer(feed);
    // Both operation links are cleared on the copy alone; the feed is const and keeps its own.
    transfer.setToOperation(nullptr);
    transfer.setOperation(nullptr);
    auto model = std::make_unique<ContinuousTransferModel>();
    model->setTransferSourceUnit(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setTransferStream(&transfer);
    model->run();
    model->setTransferStream(nullptr);  // the stream ends with this call
    return model;
  });
}

}  // namespace bw
