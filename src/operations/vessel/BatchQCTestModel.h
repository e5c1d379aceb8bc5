#pragma once
// Holds a vessel's contents V for a quality-control test of duration D (s; default 54 when
// not given) and takes a sample: of V's non-vapour contents the percent retained p stays,
//   n_sample = n_condensed (100 - p) / 100   (kmol; p not given or outside 0..100 is 100)
// and the rest leaves as the "Product loss stream" over [t0, t0 + D]. With the no-time flag D
// is 0 and, since nothing can flow over no time, the sample stays in the vessel.

#include "operations/framework/BatchModel.h"

namespace bw {

class BatchQCTestModel : public BatchModel {
 public:
  // Duration 1e35 (not given), flag clear, percent retained 1e35.
  BatchQCTestModel() = default;

  // s; only > 0 and not 1e35.
  void setTestTime(double time);
  void setNoTime(bool noTime) { noTime_ = noTime; }
  // Only 0..100.
  void setPercentRetained(double percent);

  int runCalculation() override;

 private:
  bool noTime_ = false;
  double percentRetained_ = 1e35;
};

}  // namespace bw
