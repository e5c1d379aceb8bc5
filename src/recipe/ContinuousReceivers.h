#pragma once
// A continuous unit keeps no contents: what a stream brings it leaves only by the continuous
// operation that runs on it. A unit that streams reach, that runs no continuous operation and
// that gives nothing on would lose what it was sent, as a batch unit without states that
// receives a stream would. Each such unit is error 10001040 of the run naming it, what it
// was sent and by which operations: on the message sink, in the sequence file and counted
// with the errors of the step that sent it. The material stays in the unit (its kept
// contents), so that the material balance counts it.

#include <vector>

namespace bw {

class Step;

// After the run's continuous operations, over the streams and operations of every step.
void checkContinuousReceivers(const std::vector<Step*>& steps);

}  // namespace bw
