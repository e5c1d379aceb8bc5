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
// data invalid. A reaction whose balance was closed on its largest product (Reaction) by
// more than a trace is a counted warning of the reader naming it, the imbalance and the
// coefficient taken.
Array<Reaction> readDataSetReactions(long reactionDataSetID, Operation* reader = nullptr, long groupID = 0);

}  // namespace bw
