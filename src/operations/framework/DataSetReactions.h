#pragma once
// The reactions of one reaction data set, as the reaction operations read them.

#include "foundation/Array.h"
#include "properties/Reaction.h"

namespace bw {

class Operation;

// In row order; none for an id without rows or when the table cannot be read. For a reader
// (an operation that runs them), a reaction its coefficient rows cannot make react (a row
// with no coefficient or 0, no row at all, coefficients that make or lose mass) is left out
// and named as a fault of the reader's field 100057 of the group, which makes the reader's
// data invalid.
Array<Reaction> readDataSetReactions(long reactionDataSetID, Operation* reader = nullptr, long groupID = 0);

}  // namespace bw
