#pragma once
// One phase of a material: its mixture, its particle size distribution and the activity
// coefficients and Henry's constants (Pa) set on its components.

#include <utility>
#include <vector>

#include "foundation/Array.h"
#include "platform/material/Mixture.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class ThermoPhase {
 public:
  explicit ThermoPhase(PHASE phase = LIQUID1) : phase_(phase), mixture_(phase) {}

  PHASE getPHASE() const { return phase_; }
  Mixture* getMixture() { return &mixture_; }
  const Mixture* getMixture() const { return &mixture_; }

  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  // The i-th size class; an empty class for an index out of range.
  SizeDistributionElement getSizeDistributionElement(int i) const;
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }

  // 1e35 when none was set for the component.
  double getActivityCoefficient(long componentID) const;
  void setActivityCoefficient(long componentID, double value);
  // Pa; 1e35 when none was set for the component.
  double getHenrysConstant(long componentID) const;
  void setHenrysConstant(long componentID, double value);

 private:
  PHASE phase_;
  Mixture mixture_;
  Array<SizeDistributionElement> sizes_;
  std::vector<std::pair<long, double>> activity_;
  std::vector<std::pair<long, double>> henry_;
};

}  // namespace bw
