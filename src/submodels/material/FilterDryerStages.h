#pragma once
// What the filter-dryer's stage sub-models (filtration, cake wash, drying, discharge) share:
// the unit class test, unit tags and the pieces of their (before, after) state pairs.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/neighbours.h"

namespace bw {

class EquipmentUnit;

// The unit's class is the filter-dryer, by its name in any case: a reader that once compared
// it exactly sees the same role. False for no unit.
bool isFilterDryerUnit(const IEquipmentUnit* unit);
// The unit's tag; empty for no unit.
std::string tagOf(const IEquipmentUnit* unit);
// The contents' holding unit as an equipment unit; null when none.
EquipmentUnit* holdingUnitOf(const Contents& contents);
// kmol/s that carry `moles` over `time` (s); 0 when the time is not above 0, so that a
// stream over no time carries nothing.
double flowOverTime(double moles, double time);
// A copy of the contents at that time.
Contents contentsAtTime(const Contents& contents, double time);
// Appends the contents at `start` (before) and at `end` (after): a unit the stage touched
// without changing what it holds.
void addUnchangedPair(Array<Contents>& states, const Contents& contents, double start, double end);

}  // namespace bw
