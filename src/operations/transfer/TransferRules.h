#pragma once
// What the transfer models share: the values that mean "not given", the operation defaults
// and message numbers they all use, and the timing rules. n kmol move in t s at F kmol/s:
//   t alone: F = n / t;   F alone: t = n / F;
//   both or neither: the default volumetric flow Q (m3/s) at the moved material's molar
//   density rho (kmol/m3), F = Q rho and t = n / F, reported as "Volumetric Flow Rate";
//   without a density or a flow the minimum transfer time instead (messages 10000070 and
//   10000004, the "Minimum Transfer Time" row).
// No transfer is quicker than the minimum transfer time t_min (s): below it message
// 10000150, the "Estimated Transfer Time" and "Minimum Transfer Time" rows, t = t_min and
// F = n / t.

#include <string>

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/neighbours.h"

namespace bw {

class Contents;
class Model;

namespace transfer {

using bw::kMissingId;
using bw::kNotGiven;

// Operation defaults: percent moisture and percent solids of a filter cake, volumetric flow
// (m3/s), percent to transfer, minimum transfer time (s).
inline constexpr long kDefaultCakeMoisture = 12;
inline constexpr long kDefaultVolumetricFlow = 36;
inline constexpr long kDefaultCakeSolids = 52;
inline constexpr long kDefaultPercent = 59;
inline constexpr long kDefaultMinimumTime = 112;

inline constexpr long kMessageNothingToMove = 10000145;
inline constexpr long kMessageAboveHundred = 10000210;

inline constexpr int kFilterCakeCase = 1006;
inline constexpr int kTransferStreamKind = 9;

// "" without a unit.
inline std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

}  // namespace transfer

// `time` and `flowRate` hold the given values (0: not given) and receive the result.
void calculateTransferTime(Model& model, double moles, double molarDensity, double volumetricFlow,
                           double minimumTime, double& time, double& flowRate);
void applyMinimumTransferTime(Model& model, double moles, double minimumTime, double& time, double& flowRate);
// Nothing moves over the minimum transfer time (s): its "Minimum Transfer Time" row, and the
// source's and the destination's pairs, each after state that much later.
void recordNoTransfer(Model& model, double minimumTime, const Contents& source, const Contents& destination);

// What can leave a vessel as liquid and solid: its contents without their vapour, at the
// vessel's pressure: its default pressure when it is on it, else the pressure it stands at.
// Taking the gas out one component at a time leaves, in a vessel off its default pressure,
// the pressure of the gas half taken out, which drifts from batch to batch with the gas
// left over.
Contents liquidOf(const Contents& vessel);

// A transfer of `moles` kmol given a time t (s) alone takes F = n / t, given a flow F
// (kmol/s) alone t = n / F; true when one of them settled the other. With both or neither
// given (0 = not given) nothing changes and the caller's default rule decides.
bool completeTimeOrFlow(double moles, double* time, double* flow);

}  // namespace bw
