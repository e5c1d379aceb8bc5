#include "platform/siblings/PrecisionRound.h"

#include <charconv>
#include <cmath>

namespace bw {

namespace {

// Beyond 15 significant digits a double holds no decimal fraction worth rounding.
constexpr double kExactMagnitude = 1e15;

}  // namespace

void precisionRound(double* value, int digits) {
  if (!value || !std::isfinite(*value)) return;
  const double v = *value;
  if (v == 0.0) return;
  if (digits > 308 || digits < -308) {
    // 10^digits is not a double: either every digit is kept or nothing is left.
    if (digits < 0) *value = 0.0;
    return;
  }
  const double scale = std::pow(10.0, std::abs(digits));
  const double scaled = digits >= 0 ? v * scale : v / scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kExactMagnitude) return;
  // The scaled value written with 15 significant digits drops the binary noise of the
  // multiplication, so that a decimal half (1.005 -> 100.49999...) rounds up. On the stack:
  // every rounded result value passes here.
  double decimal = scaled;
  char text[64];
  const auto [end, written] = std::to_chars(text, text + sizeof text, scaled, std::chars_format::general, 15);
  if (written == std::errc()) {
    double parsed = 0;
    const auto [last, read] = std::from_chars(text, end, parsed);
    if (read == std::errc() && last == end) decimal = parsed;
  }
  const double rounded = std::round(decimal);
  const double result = digits >= 0 ? rounded / scale : rounded * scale;
  if (std::isfinite(result)) *value = result;
}

}  // namespace bw
