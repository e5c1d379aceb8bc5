#pragma once
// The terms in which a step's output and yield calculations look at what a batch moved:
// streams charged into the process ("input"), the user's product streams, streams that leave
// the process (to no unit or to an inventory location), and what a unit held when the run
// began.

namespace bw {

class Contents;
class EquipmentUnit;
class PureComponent;
class Stream;

bool isInputStream(const Stream& stream);
bool isProductStream(const Stream& stream);
bool isLeavingStream(const Stream& stream);
// The contents at the start of a batch unit's first use, a continuous storage unit's first
// holdup; null for other units and units without them.
Contents* initialContentsOf(EquipmentUnit* unit);
// kmol of the component a stream brought: a charge of n portions of the stream's material
// counts its stream n times.
double chargedMoles(const Stream& stream, const PureComponent& component);

}  // namespace bw
