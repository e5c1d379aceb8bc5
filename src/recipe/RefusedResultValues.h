#pragma once
// The results values the results sets refused to store (database/ResultValueChecks.h), and
// the values the text reports refused to print (foundation/TextDumpFields.h), become errors
// of the run: each named on the message sink and in the sequence file, and counted with the
// step's errors (none counted without a step).

namespace bw {

class Step;

void recordRefusedResultValues(Step* step);

}  // namespace bw
