#pragma once
// The reactions of one reaction data set, as the reaction operations read them.

#include "foundation/Array.h"
#include "properties/Reaction.h"

namespace bw {

// In row order; none for an id without rows or when the table cannot be read.
Array<Reaction> readDataSetReactions(long reactionDataSetID);

}  // namespace bw
