/*
 * Answers default lookups through one replaceable function shared by the whole program; nothing is
 * cached, so a new source counts from the next call.
 */
#include "equipment/EquipmentDefaults.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace bw {

namespace {
EquipmentDefaultsSource& source() {
  static EquipmentDefaultsSource current;
  return current;
}
}  // namespace

double getEquipmentDefault(long defaultId) {
  const EquipmentDefaultsSource& s = source();
  return s ? s(defaultId) : 0.0;
}

int getEquipmentDefaultAsLong(long defaultId) {
  const double value = getEquipmentDefault(defaultId);
  const double rounded = value > 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
  // NaN and infinities survive the rounding and end here, before a cast that would be undefined
  // for them.
  if (!std::isfinite(rounded) || rounded > std::numeric_limits<std::int32_t>::max() ||
      rounded < std::numeric_limits<std::int32_t>::min())
    return 0;
  return static_cast<int>(rounded);
}

EquipmentDefaultsSource setEquipmentDefaultsSource(EquipmentDefaultsSource s) {
  return std::exchange(source(), std::move(s));
}

}  // namespace bw
