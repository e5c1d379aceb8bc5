/*
 * Checks contents through per-component kmol totals or phase by phase, reporting each mismatch as
 * a non-fatal test failure so that one run shows them all.
 */
#include "support/EquilibriumChecks.h"

#include <gtest/gtest.h>

#include "support/ContentsTestSupport.h"

namespace bw::test {

void expectConserved(const Contents& before, const Contents& after, std::initializer_list<const Stream*> out,
                     std::initializer_list<const Stream*> in) {
  // Signs put everything on the "before" side: 10 kmol before, 7 after and 3 vented gives 7 + 3 =
  // 10, while a stream coming in is subtracted.
  std::vector<std::pair<int, std::map<long, double>>> parts{{1, componentTotals(after)}};
  for (const Stream* s : out) parts.push_back({1, componentTotals(*s)});
  for (const Stream* s : in) parts.push_back({-1, componentTotals(*s)});
  expectBalance(combineTotals(parts), componentTotals(before), 1e-9);
}

double molesIn(const Contents& contents, PHASE phase, long componentID) {
  return contents.getComponentMolesInPhase(phase, PureComponent(componentID));
}

// Compares doubles exactly, so it suits contents that must be untouched, not recomputed ones.
void expectSameContents(const Contents& actual, const Contents& expected) {
  EXPECT_EQ(actual.getMoles(), expected.getMoles());
  EXPECT_EQ(actual.getTemperature(), expected.getTemperature());
  EXPECT_EQ(actual.getPressure(), expected.getPressure());
  for (PHASE p : kAllPhases) {
    EXPECT_EQ(actual.getPhaseFraction(p), expected.getPhaseFraction(p)) << "phase " << p;
    // The loop below visits only the expected components; the count catches an extra one in
    // `actual`.
    EXPECT_EQ(actual.getCompositionListInPhase(p).getCount(), expected.getCompositionListInPhase(p).getCount());
    for (const Composition& c : expected.getCompositionListInPhase(p))
      EXPECT_EQ(actual.getComponentMolesInPhase(p, c.getComponent()),
                expected.getComponentMolesInPhase(p, c.getComponent()))
          << "phase " << p << " component " << c.getComponent().getComponentID();
  }
}

}  // namespace bw::test
