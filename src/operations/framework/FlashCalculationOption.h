#pragma once
// Whether models equilibrate their contents states by a flash after each step. The run's
// option readers copy the run kind's [FlashCalculation] setting into it before a run; a
// model may switch it off around its own calculation and back on afterwards. Off until a
// run sets it.

namespace bw {

extern bool flashCalculationOption;

}  // namespace bw
