#include "platform/material/ThermoPhase.h"

namespace bw {

SizeDistributionElement ThermoPhase::getSizeDistributionElement(int i) const {
  if (i < 0 || i >= sizes_.getCount()) return SizeDistributionElement{};
  return sizes_[i];
}

double ThermoPhase::getActivityCoefficient(long componentID) const {
  for (const auto& [id, value] : activity_)
    if (id == componentID) return value;
  return 1e35;
}

void ThermoPhase::setActivityCoefficient(long componentID, double value) {
  for (auto& entry : activity_)
    if (entry.first == componentID) {
      entry.second = value;
      return;
    }
  activity_.emplace_back(componentID, value);
}

}  // namespace bw
