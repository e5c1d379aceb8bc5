#pragma once
// A react operation whose reactor sends its vapour to another vessel, run on ReactFixture:
//   operation 70 (type 32) in V-1104 (10 m3) on data set 10 (A -> E, E a gas), starting with
//   10 kmol of A and 2 kmol of water under 0.01 kmol of nitrogen; its gas-transfer path (200009 / 300086) leads
//   to V-1101, and its removal list (200003 / 300086) lists the given components with the
//   percentages V-1101 keeps of them.
// The emission-control plant for it: SC-9 (1351, a scrubber that removes 95 % of nitrogen)
// and the stack ST-9 (1352); path 9 is [SC-9] -> ST-9 "Stack 9", path 10 ST-9 "Stack 10"
// alone. Units: K, Pa, kmol, s.

#include <memory>
#include <utility>
#include <vector>

#include "emissions/EmissionServices.h"
#include "equipment/BatchEquipmentUnit.h"
#include "operations/reaction/BatchReact.h"
#include "support/ReactFixture.h"

namespace bw::test {

inline constexpr long kGasTransferReactOp = 70;
inline constexpr long kGasTransferReactor = 1104;
inline constexpr long kGasTransferDestination = 1101;
inline constexpr long kScrubberPath = 9;
inline constexpr long kStackPath = 10;
inline constexpr long kPathScrubber = 1351;

class GasTransferReactor {
 public:
  // The operation with its removal list of (ComponentID, percent), run for batch 1; with
  // `vented` the run's air emissions are on and the reactor's gas evolution (code 5) is
  // estimated as the operation stores its results.
  explicit GasTransferReactor(const std::vector<std::pair<long, double>>& removals, bool vented = false);

  // The operation's emission-control path of the reactor: the plant's path of that id.
  void addReactorPath(long pathID);
  // The reactor holds its starting contents again, its default pressure on (a transfer
  // leaves it off), as the next batch finds it.
  void refillReactor();

  ReactFixture fixture;
  EmissionServices emissions;
  BatchEquipmentUnit* reactor = nullptr;
  BatchEquipmentUnit* destination = nullptr;
  std::unique_ptr<BatchReact> op;
};

}  // namespace bw::test
