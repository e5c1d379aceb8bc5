#pragma once
// The batch fermentation operation (operation type 53): the yield-reaction operation on its
// own main group (200064, the same fields, 100068 the fermentation time) whose model adds
// the broth's oxygen uptake, CO2 efflux and respiratory quotient (BatchFermentModel).

#include <memory>
#include <string>

#include "operations/reaction/BatchYieldReact.h"

namespace bw {

class BatchFerment : public BatchYieldReact {
 public:
  BatchFerment(long operationID, const std::string& label, IUnitProcedure* owner);

 protected:
  std::unique_ptr<BatchYieldReactModel> createModel() const override;
};

}  // namespace bw
