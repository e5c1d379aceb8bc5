#pragma once
// The run controller's side of one step run, as far as the step's own services go: the
// chart is prepared and evaluated, the sequence compared with the previous run's, and from
// the first changed position on the operations are marked unsimulated and the step's
// results dropped. Header-only, so benchmarks use it too.

#include <algorithm>

#include "foundation/Array.h"
#include "recipe/Step.h"

namespace bw::test {

// The position of the first change (-1 for none), after marking and truncating.
inline int detectChanges(Step& step, long startOperationId = 1) {
  const Array<long> prev = step.getOperationSequence();
  step.resetElementFlags();
  step.resetActiveLists();
  step.resetTransitionTokens();
  step.setUnitProcedureElementsSimulated(false);
  step.evaluateActiveList(1);
  const Array<long> next = step.getOperationSequence();

  int e = -1;
  for (int i = 0; i < next.getCount(); ++i) {
    if (next[i] == startOperationId) continue;
    if (!step.isOperationSimulated(next[i])) {
      e = i;
      break;
    }
  }
  const int shorter = std::min(prev.getCount(), next.getCount());
  for (int p = 0; p < shorter; ++p) {
    if (prev[p] != next[p]) {
      e = e < 0 ? p : std::min(e, p);
      break;
    }
  }
  if (e < 0) {
    step.truncateResultsFrom(prev, shorter);
    return e;
  }
  for (int i = e; i < next.getCount(); ++i) step.markOperationUnsimulated(next[i]);
  step.truncateResultsFrom(next, e);
  step.truncateResultsFrom(prev, e);
  return e;
}

// Change detection, then one batch of the step.
inline int runInControllerOrder(Step& step, int batch = 1) {
  detectChanges(step);
  return step.simulate(batch);
}

}  // namespace bw::test
