#pragma once
// The run's own backstop on its material balance: what the units held at the start, what
// entered, what they held at the end and what left, as the material balance report counts
// them (display mass unit). A discrepancy (final + output - initial - input) beyond a
// millionth of what was held at the start and taken in, or that is no number, is error
// 10000990 of the run naming the step, plan or process: on the message sink, in the sequence
// file and counted with a step's errors.

#include <string>
#include <vector>

namespace bw {

class Step;

struct MaterialBalanceTotals {
  double initial = 0;
  double input = 0;
  double final = 0;
  double output = 0;
  double discrepancy() const { return final + output - initial - input; }
};

// The totals over the steps of a plan or process run, each unit counted once and every
// step's streams, by the rows the report lists (the report itself is not written).
MaterialBalanceTotals materialBalanceOf(const std::vector<const Step*>& steps);

// Records the error when the discrepancy is one, naming `subject` ("step Amidation", ...)
// and counting it with `countedIn`'s errors (none counted without a step); answers whether.
bool recordMaterialBalanceFault(const std::string& subject, const MaterialBalanceTotals& totals, Step* countedIn);

}  // namespace bw
