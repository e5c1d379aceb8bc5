// The reaction steps of the batch models, which run the reaction sub-models of this folder
// (the framework below cannot include them).
#include "operations/framework/BatchModel.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "submodels/material/ContentsReactions.h"
#include "submodels/material/SubModelReactionStoichiometry.h"
#include "submodels/material/SubModelReactionYield.h"

namespace bw {

// Replaces `contents` with the sub-model's state at index 1 and returns the heat of reaction.
// Without reactions it returns 0, and neither the contents nor the equipment unit's reacting mark
// is touched.
double reactContentsByStoichiometry(Model& model, Contents& contents, const Array<Reaction>& reactions) {
  if (reactions.isEmpty()) return 0;
  SubModelReactionStoichiometry stoichiometry;
  stoichiometry.setReactions(reactions);
  stoichiometry.setContents(contents);
  stoichiometry.run();
  contents = (*stoichiometry.getContentsStates())[1];
  model.markReacting(contents.getEquipmentUnit());
  model.appendResults(stoichiometry);
  return stoichiometry.getHeatOfReaction();
}

double reactContentsByYield(Model& model, Contents& contents, const ComponentYieldSpec* spec) {
  // No spec, or fewer than two components, means no reaction: the contents stay as they are and
  // the heat is 0.
  if (!spec || spec->getComponentCount() < 2) return 0;
  SubModelReactionYield yield;
  yield.setContents(contents);
  yield.setProducts(spec->getComponents());
  yield.setProductPhases(spec->getPhases());
  yield.setProductYields(spec->getValues());
  // The key component is optional. Its phase comes from the spec's basis text and the heat per
  // mass from the spec's value; without a key none of the three is set.
  if (const PureComponent* key = spec->getKeyComponent()) {
    yield.setKeyComponent(*key);
    yield.setKeyComponentPhase(spec->getBasisText());
    yield.setHeatOfReactionPerMass(spec->getValue());
  }
  yield.run();
  contents = (*yield.getContentsStates())[1];
  model.markReacting(contents.getEquipmentUnit());
  model.appendResults(yield);
  return yield.getHeatOfReaction();
}

// The vessel contents go in by reference and are updated in place. The heat is assigned even when
// nothing reacts, so an earlier value becomes 0.
void BatchModel::reactByStoichiometry(const Array<Reaction>& reactions, double& heatOfReaction) {
  heatOfReaction = reactContentsByStoichiometry(*this, vesselContents_, reactions);
}

void BatchModel::reactByYield(const ComponentYieldSpec* spec, double& heatOfReaction) {
  heatOfReaction = reactContentsByYield(*this, vesselContents_, spec);
}

}  // namespace bw
