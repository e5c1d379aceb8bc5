#pragma once
// What the clean and the clean-in-place models share: how much cleaning agent a wash
// charges, and over what time.
//
// Amount (kmol) by the agent's amount unit, both compared ignoring case:
//   "percent":        n = a / 100 x n_avail   (n_avail the source's non-vapour kmol)
//   "Vessel-Volume":  n = a x V_vessel x rho  (V_vessel the cleaned vessel's capacity, m3;
//                                              rho the agent's molar density, kmol/m3)
//   any other unit:   n = a as stored (kmol).
// Timing of n kmol with the agent's flow rate r (kmol/s) and charge time c (s):
//   r > 0, c = 0: F = r, D = n / r;   r = 0, c > 0: F = n / c, D = c;
//   otherwise the default volumetric flow Q (m3/s) the caller reports: F = Q rho, D = n / F.

#include <functional>

#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class ChargeSpec;
class IEquipmentUnit;
class Model;

// The agent's amount in kmol by the rule above; `material` gives the molecular weight and
// density of a "Vessel-Volume" amount.
double cleaningAgentAmount(const ChargeSpec& agent, double availableMoles, const Material& material,
                           const IEquipmentUnit* vessel);

// An agent drawn from a source vessel: `material` is what the source can give (its
// non-vapour contents). The resolved amount is stored on the agent; answers the kmol to
// charge: none with 10000229 when the source holds nothing, all it holds with 10000230 when
// more is asked than it holds (beyond 1e-9 kmol).
double drawAgentFromSource(Model& model, ChargeSpec& agent, const Contents& material, const IEquipmentUnit* vessel);

// The agent's own material: a "Vessel-Volume" amount is resolved and stored; answers the kmol.
double resolveOwnAgent(ChargeSpec& agent, const IEquipmentUnit* vessel);

// Sets the wash's mole flow for `moles` kmol by the timing rule above and answers D (s).
// `defaultVolumeFlow` reports the default and answers it (m3/s); a flow that comes out
// at 0 (no density) charges nothing over no time.
double timeAgentCharge(const ChargeSpec& agent, Stream& wash, double moles,
                       const std::function<double()>& defaultVolumeFlow);

// s to drain `volume` m3 at the wash's volume flow; without a wash flow at the reported
// default (m3/s); 0 when that is not positive either.
double drainTime(double volume, const Stream& wash, const std::function<double()>& defaultVolumeFlow);

}  // namespace bw
