#pragma once
// What a simulate of a demo step made, for sweeps that compare two runs of edited copies: each
// stream of the step, its times, state and every component's amount, one line a stream, and the
// errors the run told.

#include <string>
#include <vector>

#include "support/DemoProject.h"

namespace bw::test {

struct RunOutcome {
  bool ran = false;
  std::vector<std::string> errors;
  std::vector<std::string> streams;
};

RunOutcome simulateDemoStreams(const DemoCopy& demo, long stepID);

}  // namespace bw::test
