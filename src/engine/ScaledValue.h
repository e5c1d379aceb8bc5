#pragma once
// How a scaled parameter value is stored: decimal places by size, so that a value scaled
// and scaled back returns to what it was within the places kept.

namespace bw {

// w with 2 decimal places for |w| >= 100, 3 from 10, 4 from 1, 5 from 0.1, 6 from 0.01;
// below 0.01 five significant figures (so a small value never becomes 0). Formatted and
// read back in the classic notation whatever the locale; a value that is not finite stays.
double roundScaledValue(double w);

}  // namespace bw
