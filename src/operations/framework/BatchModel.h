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

  // Carries the charge list out into the vessel contents (the feed sub-model, defined
  // beside it): the contents become the vessel after the charges, the feed's rows and
  // messages join this model's, and the outputs are replaced by the feed's source,
  // pass-through and in-line filter states (before, after pairs), streams, utilities and
  // duration (s). Without charges nothing changes, the outputs included.
  void chargeMaterials(Array<Contents>& sourceStates, Array<Contents>& passThroughStates,
                       Array<Contents>& filterStates, Array<Stream>& streams, Array<Utility>& utilities,
                       double& duration);

 protected:
  Contents vesselContents_;
  Array<ChargeSpec> chargeList_;
};

}  // namespace bw
