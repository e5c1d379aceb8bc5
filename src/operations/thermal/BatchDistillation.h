#pragma once
// Batch distillation (operation type 17): main group 200017, an end point of a key component
// or total amount (200091: 100142 with its unit, type 100194), the inputs handed to the model
// in their row order. Its specific values are the condenser temperature and the bottoms
// pressure.

#include <string>

#include "operations/thermal/BatchStillOperation.h"

namespace bw {

class BatchDistillation : public BatchStillOperation {
 public:
  BatchDistillation(long operationID, const std::string& label, IUnitProcedure* owner)
      : BatchStillOperation(operationID, label, owner, false) {}

  // K and Pa, as read.
  double getSpecificValue1() const override { return getCondenserTemperature(); }
  double getSpecificValue2() const override { return getBottomsPressure(); }
};

}  // namespace bw
