// The faults of a step's data: columns of its chart and its text recipe that name no element
// of the step, and the references of the tables it reads that the reference map finds at
// fault. Found while the step is read, each is an error (or a warning) of every run of the
// step; a run that met an error is not taken for a clean run.

#include <algorithm>

#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReadFault = 10000985;

void note(std::vector<std::string>& faults, const std::string& stepName, const std::string& field, long id,
          const std::string& reason) {
  std::string text = formatErrorMessage(kReadFault, stepName, field, std::to_string(id), reason);
  if (std::find(faults.begin(), faults.end(), text) == faults.end()) faults.push_back(std::move(text));
}

}  // namespace

void Step::noteRecipeFault(const std::string& field, long id, const std::string& reason) {
  note(recipeFaults, StepName, field, id, reason);
}

void Step::reportReadFaults() {
  for (const auto& [text, error] : referenceFaults) {
    if (error) {
      tellFault(text);
      continue;
    }
    showMessage(text);
    writeToRunFile(RunFile::SEQ, "\t" + text + "\r\n");
    incrementMessageCount(StepMessageCounter::Warning);
  }
  for (const std::string& text : recipeFaults) tellFault(text);
}

void Step::reportRecipeFault(const std::string& field, long id, const std::string& reason) {
  tellFault(formatErrorMessage(kReadFault, StepName, field, std::to_string(id), reason));
}

void Step::tellFault(const std::string& text) {
  showMessage(text);
  writeToRunFile(RunFile::SEQ, "\t" + text + "\r\n");
  incrementMessageCount(StepMessageCounter::Error);
}

}  // namespace bw
