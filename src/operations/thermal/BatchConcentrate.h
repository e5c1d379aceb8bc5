#pragma once
// Batch concentration (operation type 14): main group 200039, whose column rows a group
// 200017 overrides; an end point of a key component, total or concentration of the
// concentrate component (200091: 100141, 100199, 100201, 100200, 100041), the inputs handed
// to the model in the concentration's order, and the concentration profile as plot 7.

#include <string>

#include "operations/thermal/BatchStillOperation.h"

namespace bw {

class BatchConcentrate : public BatchStillOperation {
 public:
  BatchConcentrate(long operationID, const std::string& label, IUnitProcedure* owner)
      : BatchStillOperation(operationID, label, owner, true) {}

  const PureComponent* getConcentrateComponent() const { return concentrateComponent_.get(); }
  double getConcentrationFactor() const { return concentrationFactor_; }
};

}  // namespace bw
