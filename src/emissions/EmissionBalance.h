#pragma once
// The mass balance of the emission side, per component (kmol; a fault's difference in kg).
//
// A batch unit emits no more of a component than it could give off:
//
//   e_i <= max(n0_i + sum in_i + g_i, n1_i)
//
// and an estimate the driver spreads over N drops, N e_i, by the whole use of the unit.
// n0 held at the start, in through its inlet streams, g evolved as gas, n1 held at the end
// (AirEmissionModel::getHeldAmounts); both the uncontrolled emission and the one behind the
// default vent condenser count. Continuous units and storage tanks keep no history to bound
// their emission and are not checked. The non-condensable gas the driver adds to the streams
// afterwards (air drawn in by a vacuum, a sweep gas) is not part of the estimate checked.
//
// Every emission-control device of a run path gives back what it was given:
//
//   inlet_i + added_i = outlet_i + removed_i + captured_i
//
// added: what the device brings in itself (generated components, a direct-contact coolant);
// removed: its condensate; captured: what an efficiency device keeps.
//
// A difference counts by the tolerance of every balance (exceedsBalanceTolerance), with the
// 1e-9 kmol the engine holds as none allowed for each amount of the balance.

#include <vector>

#include "operations/framework/ConservationCheck.h"

namespace bw {

class AirEmissionModel;
class EmissionControlPath;

// One fault per component emitted beyond what the model's batch unit could give off; the
// difference is negative (material the emission invents). An estimate stored `events` times
// over (a multi-drop operation's, once for each drop) is bounded by the unit's whole use.
std::vector<ConservationFault> findEmissionExcess(const AirEmissionModel& model, int events = 1);

// One fault per device and component that does not balance; the difference is positive
// where material vanished in the device.
std::vector<ConservationFault> findDeviceFaults(const EmissionControlPath& path);

}  // namespace bw
