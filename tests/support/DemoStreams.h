#pragma once
// What a simulate of a demo step made, for sweeps that compare two runs of edited copies: each
// stream of the step, its times, state and every component's amount, one line a stream, the
// errors the run told, and its history's lines of faults and values taken in place of data.

#include <string>
#include <vector>

#include "support/DemoProject.h"

namespace bw::test {

struct RunOutcome {
  bool ran = false;
  std::vector<std::string> errors;
  std::vector<std::string> streams;
  std::vector<std::string> emissions;  // the air-emission streams, as the streams
  std::vector<std::string> faults;  // the run history's error, warning and default lines, sorted
  std::vector<std::string> told;    // every message the run sent, sorted
};

RunOutcome simulateDemoStreams(const DemoCopy& demo, long stepID);

}  // namespace bw::test
