/*
 * Builds contents from phase amounts and reduces contents or streams to kmol per component id, so
 * that balances can be netted and compared. Contents and streams share the Material overload,
 * which works from fractions and so needs the total moles from its caller.
 */
#include "support/ContentsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace bw::test {

Contents makeContents(const std::vector<PhaseAmount>& amounts, double t) {
  Contents c;
  c.setTemperature(t);
  for (const PhaseAmount& a : amounts) c.addComponentToPhase(a.phase, PureComponent(a.componentID), a.kmol);
  return c;
}

std::map<long, double> componentTotals(const Material& material, double totalMoles) {
  std::map<long, double> totals;
  for (PHASE p : kAllPhases) {
    const double phaseMoles = material.getPhaseFraction(p) * totalMoles;
    for (const Composition& c : material.getCompositionListInPhase(p))
      totals[c.getComponent().getComponentID()] += c.getMoleFraction() * phaseMoles;
  }
  return totals;
}

std::map<long, double> componentTotals(const Contents& contents) {
  return componentTotals(contents, contents.getMoles());
}

std::map<long, double> componentTotals(const Stream& stream) { return componentTotals(stream, stream.getTotalMoles()); }

// For example {+1, {A: 5}} and {-1, {A: 2}} give A: 3. A component that cancels stays in the map
// at about zero.
std::map<long, double> combineTotals(const std::vector<std::pair<int, std::map<long, double>>>& parts) {
  std::map<long, double> sum;
  for (const auto& [sign, totals] : parts)
    for (const auto& [id, kmol] : totals) sum[id] += sign * kmol;
  return sum;
}

// Compares over the union of both id sets, taking a missing id as 0, so a component found on one
// side fails only above the tolerance.
void expectBalance(const std::map<long, double>& actual, const std::map<long, double>& expected, double tolerance) {
  std::set<long> ids;
  for (const auto& [id, kmol] : actual) ids.insert(id);
  for (const auto& [id, kmol] : expected) ids.insert(id);
  for (long id : ids) {
    const double a = actual.count(id) ? actual.at(id) : 0.0;
    const double e = expected.count(id) ? expected.at(id) : 0.0;
    EXPECT_NEAR(a, e, tolerance) << "component " << id;
  }
}

}  // namespace bw::test
