#pragma once
// The base of the batch operation models: a Model that works on the material in the
// operation's vessel and feeds it the operation's charges.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"

namespace bw {

class ComponentYieldSpec;
class Reaction;

class BatchModel : public Model {
 public:
  BatchModel() = default;

  // Copies of what the model starts from; operations call them before run.
  void setContents(const Contents& contents) { vesselContents_ = contents; }
  void setChargeList(const Array<ChargeSpec>& charges) { chargeList_ = charges; }

  // The reaction steps: each reacts the vessel contents through its sub-model, appends the
  // sub-model's rows and messages and answers the heat of reaction (J, 0 when nothing
  // reacted). Nothing happens for an empty reaction list, or for a spec that is null or
  // lists fewer than two components. Defined beside the reaction sub-models.
  void reactByStoichiometry(const Array<Reaction>& reactions, double& heatOfReaction);
  void reactByYield(const ComponentYieldSpec* spec, double& heatOfReaction);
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
