#pragma once
// A continuous unit keeps no contents: what a stream brings it leaves only by the operation
// that runs on it, which takes in the feed of its own source. A unit that streams reach, on
// which no operation runs and that gives nothing on would lose what it was sent, as a batch
// unit without states that receives a stream would: error 10001040. A unit on which an
// operation runs loses a stream that no operation took in and whose sender does not pass it
// on out of the unit: error 10001290. Each names the unit, what it was sent and by which
// operations, on the message sink, in the sequence file and counted with the errors of the
// step that sent it. The material stays in the unit (its kept contents), so that the
// material balance counts it.

#include <vector>

namespace bw {

class Step;

// After the run's continuous operations, over the streams and operations of every step.
void checkContinuousReceivers(const std::vector<Step*>& steps);

}  // namespace bw
