#pragma once
// Occupies several units at once, each for its own time, without changing what they hold:
// each unit's contents give a (before, after) pair, the after state its time later (a time
// of 0 or less leaves it where it was). The duration is the longest time (s), 0 when none.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class BatchUtilizeModel : public BatchModel {
 public:
  // Duration 0.
  BatchUtilizeModel() { duration_ = 0.0; }

  // s, by position: the i-th time belongs to the i-th contents.
  void setTimes(const Array<double>& times) { times_ = times; }
  void setContentsList(const Array<Contents>& contents) { contentsList_ = contents; }

  // Without contents: 10000564 and no states.
  int runCalculation() override;

 private:
  Array<Contents> contentsList_;
  Array<double> times_;
};

}  // namespace bw
