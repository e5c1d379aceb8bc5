#pragma once
// Records a transfer stream leaving its source unit: a batch source (not an inventory
// location) holds its contents before and after the stream; the stream is listed as given.
// The model lasts the stream's interval.

#include "operations/continuous/ContinuousModel.h"

namespace bw {

class ContinuousTransferModel : public ContinuousModel {
 public:
  ContinuousTransferModel();

  void setTransferSourceUnit(EquipmentUnit* unit) { transferSourceUnit_ = unit; }
  // Not owned; it must outlive run.
  void setTransferStream(const Stream* stream) { transferStream_ = stream; }
  int runCalculation() override;

 private:
  EquipmentUnit* transferSourceUnit_ = nullptr;
  const Stream* transferStream_ = nullptr;
};

}  // namespace bw
