/*
 * Looks up a phase's size classes and keeps its per-component coefficients as unsorted id and
 * value pairs, which two shared helpers search from the front.
 */
#include "platform/material/ThermoPhase.h"

namespace bw {

SizeDistributionElement ThermoPhase::getSizeDistributionElement(int i) const {
  if (i < 0 || i >= sizes_.getCount()) return SizeDistributionElement{};
  return sizes_[i];
}

namespace {

double valueOf(const std::vector<std::pair<long, double>>& values, long componentID) {
  for (const auto& [id, value] : values)
    if (id == componentID) return value;
  return 1e35;
}

// Overwrites an existing entry and appends only for a new id, so each id occurs once and valueOf's
// first match is the current value. Storing 1e35 reads back as not set.
void setValueOf(std::vector<std::pair<long, double>>& values, long componentID, double value) {
  for (auto& entry : values)
    if (entry.first == componentID) {
      entry.second = value;
      return;
    }
  values.emplace_back(componentID, value);
}

}  // namespace

double ThermoPhase::getActivityCoefficient(long componentID) const { return valueOf(activity_, componentID); }

void ThermoPhase::setActivityCoefficient(long componentID, double value) { setValueOf(activity_, componentID, value); }

double ThermoPhase::getHenrysConstant(long componentID) const { return valueOf(henry_, componentID); }

void ThermoPhase::setHenrysConstant(long componentID, double value) { setValueOf(henry_, componentID, value); }

}  // namespace bw
