#pragma once
// The reaction steps that models share: the reaction sub-model runs on the material the
// model holds, its reacted state replaces that material, the material's unit is marked as
// reacting, and the sub-model's rows and messages join the model's.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "properties/Reaction.h"

namespace bw {

class ComponentYieldSpec;
class Model;

// The reactions in list order (SubModelReactionStoichiometry). Answers the heat of
// reaction (J); 0 and nothing changed without reactions.
double reactContentsByStoichiometry(Model& model, Contents& contents, const Array<Reaction>& reactions);
// The yield reaction of the yield table (SubModelReactionYield), with the key component's
// heat when the table names one. Answers the heat of reaction (J); 0 and nothing changed for
// a table of fewer than two components.
double reactContentsByYield(Model& model, Contents& contents, const ComponentYieldSpec* spec);

}  // namespace bw
