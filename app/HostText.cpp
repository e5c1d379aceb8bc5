/*
 * Chooses which control characters the shared escaper spares, and screens numbers.
 */
#include "HostText.h"

#include <cmath>

#include "foundation/TextHelpers.h"

namespace bw::host {

std::string escapeControls(std::string_view text, bool keepLineBreaks) {
  return bw::escapeControls(text, keepLineBreaks ? "\n\t" : "");
}

// Only isfinite stops +infinity; NaN fails both tests, -0.0 passes both.
bool isValidQuantity(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace bw::host
