#pragma once
// The four liquid passes through a packed column (ColumnPassModel): loading a feed,
// equilibrating with a solvent, washing and regenerating.

#include <string>

#include "operations/columns/ColumnPassModel.h"

namespace bw {

// Binds the listed percents of the feed's components (and cells) on the bed.
class BatchLoadColumnModel : public ColumnPassModel {
 public:
  BatchLoadColumnModel();
  // m3 of gas the entering liquid pushed out of the column's free room in the last run.
  double getDisplacedGasVolume() const { return displacedGasVolume_; }
};

// Passes a solvent and holds the column for the hold time; the bed stays as it is.
class BatchEquilibriateColumnModel : public ColumnPassModel {
 public:
  BatchEquilibriateColumnModel();
  // s; kept when above 0 and given.
  void setHoldTime(double time);
};

// Strips the listed percents of the bed, or the removal percent of it (default 0); the
// retained amount (kmol) of the wash liquid stays on the bed.
class BatchWashColumnModel : public ColumnPassModel {
 public:
  BatchWashColumnModel();
  // Negative or not given: 0.
  void setRemovalPercent(double percent);
  void setRetainedAmount(double kmol);
};

// Strips the listed percents of the bed, or the removal percent of it (default 100); a
// regeneration time spreads the charge over that time.
class BatchRegenerateColumnModel : public ColumnPassModel {
 public:
  BatchRegenerateColumnModel();
  // Negative or not given: 100.
  void setRemovalPercent(double percent);
  // s; kept when above 1e-9 and given.
  void setRegenerationTime(double time);
};

}  // namespace bw
