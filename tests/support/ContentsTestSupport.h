#pragma once
// Building contents and checking component balances in tests.

#include <map>
#include <utility>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw::test {

struct PhaseAmount {
  PHASE phase;
  long componentID;
  double kmol;
};

// Contents holding these amounts at temperature t (K).
Contents makeContents(const std::vector<PhaseAmount>& amounts, double t = 298.15);

// kmol of each component id, summed over the phases.
std::map<long, double> componentTotals(const Material& material, double totalMoles);
std::map<long, double> componentTotals(const Contents& contents);
std::map<long, double> componentTotals(const Stream& stream);

// Sum of several balances, each with a sign (+1 or -1).
std::map<long, double> combineTotals(const std::vector<std::pair<int, std::map<long, double>>>& parts);

// Fails the running test when the two balances differ by more than `tolerance` kmol for
// any component.
void expectBalance(const std::map<long, double>& actual, const std::map<long, double>& expected,
                   double tolerance = 1e-9);

}  // namespace bw::test
