/*
 * Folds the pairs that a model recorded for the same unit into one. States alternate, the before
 * state at index 2i and its after state at 2i + 1, and units are compared by pointer. Lists
 * without a repeated unit are returned unchanged; otherwise each later pair's change is added to
 * the unit's first pair.
 */
#include "operations/framework/StatePairs.h"

#include <algorithm>
#include <vector>

namespace bw {

namespace {

// after + (laterAfter - laterBefore), component by component in each phase. A sum of
// contents never falls below zero, so what a change removes is taken off on its own.
void addChange(Contents& after, const Contents& laterBefore, const Contents& laterAfter) {
  const double time = std::max(after.getTime(), laterAfter.getTime());
  after += laterAfter - laterBefore;
  // The difference above holds gains only. For a change of +2 kmol A and -3 kmol B, it adds the 2
  // of A, and this reversed difference takes off the 3 of B.
  const Contents removed = laterBefore - laterAfter;
  if (removed.getMoles() > 0.0) after -= removed;
  after.setTime(time);
}

}  // namespace

bool hasRepeatedUnitPairs(const Array<Contents>& states) {
  const int pairs = states.getCount() / 2;
  for (int i = 1; i < pairs; ++i) {
    const IEquipmentUnit* unit = states[2 * i].getEquipmentUnit();
    if (!unit) continue;
    for (int j = 0; j < i; ++j)
      if (states[2 * j].getEquipmentUnit() == unit) return true;
  }
  return false;
}

Array<Contents> mergeContentsPairs(const Array<Contents>& states) {
  if (!hasRepeatedUnitPairs(states)) return states;
  const int pairs = states.getCount() / 2;
  std::vector<bool> used(static_cast<std::size_t>(pairs), false);
  Array<Contents> result;
  for (int i = 0; i < pairs; ++i) {
    if (used[static_cast<std::size_t>(i)]) continue;
    const IEquipmentUnit* unit = states[2 * i].getEquipmentUnit();
    Contents after = states[2 * i + 1];
    // Pairs of V1 from 10 to 6, V2, then V1 from 6 to 9 become V1 from 10 to 9, then V2. A null
    // unit skips this loop, so its pair is never merged.
    for (int j = i + 1; j < pairs && unit; ++j) {
      if (used[static_cast<std::size_t>(j)] || states[2 * j].getEquipmentUnit() != unit) continue;
      addChange(after, states[2 * j], states[2 * j + 1]);
      used[static_cast<std::size_t>(j)] = true;
    }
    result.add(states[2 * i]);
    result.add(after);
  }
  if (states.getCount() % 2 == 1) result.add(states[states.getCount() - 1]);
  return result;
}

}  // namespace bw
