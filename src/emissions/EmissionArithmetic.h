#pragma once
// Small guards the estimation methods share, so that an amount that cannot be formed is
// never infinite or not a number: it comes out 0 and is not added.

#include "foundation/Array.h"

namespace bw::emissionArithmetic {

// a / b; 0 for b = 0.
inline double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// The value at i; 0 past the end (a list shorter than the components).
inline double entry(const Array<double>& values, int i) { return i >= 0 && i < values.getCount() ? values[i] : 0.0; }

}  // namespace bw::emissionArithmetic
