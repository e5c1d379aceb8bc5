#pragma once
// The project's operation defaults that equipment units fall back on when a unit does not
// give a value itself. Values are in internal units; an id the defaults lack answers 0.

#include <functional>

namespace bw {

inline constexpr long kDefaultPressureId = 43;         // Pa, the ambient pressure
inline constexpr long kDefaultBatchCapacityId = 82;    // m3, a batch unit without "Capacity"
inline constexpr long kDefaultHeadspaceGasId = 184;    // material id of the headspace gas
inline constexpr long kDefaultFillFactorPercentId = 217;  // percent, maximum fill and flow factor

double getEquipmentDefault(long defaultId);
// Rounded half away from zero; 0 for a value that does not fit a 32-bit integer.
int getEquipmentDefaultAsLong(long defaultId);

// Where the values come from until the operation defaults table is wired in; returns the
// source it replaces. Without a source every default answers 0.
using EquipmentDefaultsSource = std::function<double(long defaultId)>;
EquipmentDefaultsSource setEquipmentDefaultsSource(EquipmentDefaultsSource source);

}  // namespace bw
