/*
 * Books a stream out of its source unit and takes the model's duration from it, so a stream from
 * 100 s to 700 s gives 600 s.
 */
#include "operations/continuous/ContinuousTransferModel.h"

#include "equipment/EquipmentUnit.h"

namespace bw {

ContinuousTransferModel::ContinuousTransferModel() : ContinuousModel(nullptr) {}

int ContinuousTransferModel::runCalculation() {
  recordUnitContentsChange(transferSourceUnit_, transferStream_, -1);
  if (transferStream_) {
    streams_.add(*transferStream_);
    duration_ = transferStream_->getEndTime() - transferStream_->getStartTime();
  }
  createVentStreams(0, 0, nullptr);
  return 0;
}

}  // namespace bw
