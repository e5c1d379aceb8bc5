#pragma once
// The base of the batch operation models: a Model that works on the material in the
// operation's vessel and feeds it the operation's charges.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"

namespace bw {

class BatchModel : public Model {
 public:
  BatchModel() = default;

  // Copies of what the model starts from; operations call them before run.
  void setContents(const Contents& contents) { vesselContents_ = contents; }
  void setChargeList(const Array<ChargeSpec>& charges) { chargeList_ = charges; }

 protected:
  Contents vesselContents_;
  Array<ChargeSpec> chargeList_;
};

}  // namespace bw
