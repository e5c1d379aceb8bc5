#pragma once
// One (before, after) pair per unit, as the frame keeps a model run. A model may record
// several pairs for one unit (two outlets into one vessel, an outlet back to the feed
// vessel); each pair says how the unit changed over its part of the run, so the unit's pair
// is its first before state, and its after state is that state plus every pair's change
// (after - before), taken in order:
//
//   after = before_1 + sum_k (after_k - before_k)      per phase and component
//
// at the latest after time. A change may add or remove material.

#include "foundation/Array.h"
#include "foundation/Contents.h"

namespace bw {

// Pairs come back in the order their units first appear. A pair that no unit holds is not
// one place and stays on its own; a lone last state stays last.
Array<Contents> mergeContentsPairs(const Array<Contents>& states);
// Some unit holds the before states of two pairs.
bool hasRepeatedUnitPairs(const Array<Contents>& states);

}  // namespace bw
