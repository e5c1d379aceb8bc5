#pragma once
// Rounding of result values by the shared-classes library.

namespace bw {

// Rounds *value in place to `digits` places after the decimal point, halves away from zero;
// negative digits round to tens, hundreds and so on (-2: to a multiple of 100). The rounding
// is decimal: 1.005 at 2 digits gives 1.01, although the double is a little below 1.005.
// Null pointers, values that are not finite and values already exact at that place are left.
void precisionRound(double* value, int digits);

}  // namespace bw
