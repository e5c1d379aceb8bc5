/*
 * Counts logged calls whose text is the bare name or the name plus a colon, and logs numeric
 * arguments in that "name:argument" form.
 */
#include "support/RecordingStatus.h"

#include <algorithm>

#include "foundation/TextHelpers.h"

namespace bw::test {

int RecordingStatus::count(const std::string& operation) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
    return call == operation || call.rfind(operation + ":", 0) == 0;
  }));
}

void RecordingStatus::record(const std::string& name, double argument) {
  calls.push_back(name + ":" + formatGeneral(argument));
}

}  // namespace bw::test
