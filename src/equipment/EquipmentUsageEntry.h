#pragma once
// An operation's declaration that it occupies a piece of equipment for part of its time.
// Offsets are seconds from the operation's start; 1e35 means from its start (start offset)
// or until its end (end offset).

#include <string>

#include "foundation/neighbours.h"

namespace bw {

struct EquipmentUsageEntry {
  IOperation* operation = nullptr;  // not owned
  long equipmentId = -999999999;
  double startOffset = 1e35;
  double endOffset = 1e35;
  std::string startOffsetUnit;  // the unit the user entered the start offset in

  // The end offset of a use given as a start offset and a duration: start (0 when not
  // given) + duration, or 1e35 when the duration is not given.
  static double endOffsetOf(double startOffset, double duration) {
    if (duration == 1e35) return 1e35;
    return (startOffset == 1e35 ? 0.0 : startOffset) + duration;
  }
};

// One simulated use: the batch (the operation's element batch number when it has one),
// the operation, and the times in s and in the user's time unit.
struct EquipmentUsageInterval {
  int batchNumber = 0;
  IOperation* operation = nullptr;  // not owned
  double startTime = 0.0;
  double endTime = 0.0;
  double userStartTime = 0.0;
  double userEndTime = 0.0;
};

}  // namespace bw
