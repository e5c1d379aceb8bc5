// The reaction steps of the batch models, which run the reaction sub-models of this folder
// (the framework below cannot include them).
#include "operations/framework/BatchModel.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "submodels/material/SubModelReactionStoichiometry.h"
#include "submodels/material/SubModelReactionYield.h"

namespace bw {

void BatchModel::reactByStoichiometry(const Array<Reaction>& reactions, double& heatOfReaction) {
  heatOfReaction = 0;
  if (reactions.isEmpty()) return;
  SubModelReactionStoichiometry stoichiometry;
  stoichiometry.setReactions(reactions);
  stoichiometry.setContents(vesselContents_);
  stoichiometry.run();
  vesselContents_ = (*stoichiometry.getContentsStates())[1];
  markReacting(vesselContents_.getEquipmentUnit());
  heatOfReaction = stoichiometry.getHeatOfReaction();
  appendResults(stoichiometry);
}

void BatchModel::reactByYield(const ComponentYieldSpec* spec, double& heatOfReaction) {
  heatOfReaction = 0;
  if (!spec || spec->getComponentCount() < 2) return;
  SubModelReactionYield yield;
  yield.setContents(vesselContents_);
  yield.setProducts(spec->getComponents());
  yield.setProductPhases(spec->getPhases());
  yield.setProductYields(spec->getValues());
  if (const PureComponent* key = spec->getKeyComponent()) {
    yield.setKeyComponent(*key);
    yield.setKeyComponentPhase(spec->getBasisText());
    yield.setHeatOfReactionPerMass(spec->getValue());
  }
  yield.run();
  vesselContents_ = (*yield.getContentsStates())[1];
  markReacting(vesselContents_.getEquipmentUnit());
  heatOfReaction = yield.getHeatOfReaction();
  appendResults(yield);
}

}  // namespace bw
