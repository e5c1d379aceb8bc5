#pragma once
// One particle size class of a phase: the sizes bounding it (m) and the mass fraction of
// the phase that falls in it.

namespace bw {

struct SizeDistributionElement {
  double lower = 0.0;
  double upper = 0.0;
  double fraction = 0.0;

  bool operator==(const SizeDistributionElement&) const = default;
};

}  // namespace bw
