#pragma once
// The data-exchange library's view of the schedule options of a step's parallel blocks.

#include <string>

namespace bw {

class CInterfaceParallelBlock {
 public:
  // The two schedule option flags of the block for the kind of member ("Operation" or
  // "Unit Procedure", ignoring case). False (flags unchanged) without a row or a step
  // database, and after the message of a failed read.
  bool getScheduleOptionFlags(long stepID, long blockID, const std::string& kind, int& alignSeries,
                              int& followSeries) const;
};

}  // namespace bw
