// The faults of a step's own rows: columns of its [Step] row, its chart and its text recipe
// that name no row of the kind they need. Found while the step is read, each is an error of
// every run of the step; a run that met one is not taken for a clean run.

#include <algorithm>

#include "database/MaterialReferences.h"
#include "database/StepSet.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReadFault = 10000985;

// Adds the text unless the list holds it; whether it was added.
bool addOnce(std::vector<std::string>& faults, const std::string& text) {
  if (std::find(faults.begin(), faults.end(), text) != faults.end()) return false;
  faults.push_back(text);
  return true;
}

void note(std::vector<std::string>& faults, const std::string& stepName, const std::string& field, long id,
          const std::string& reason) {
  addOnce(faults, formatErrorMessage(kReadFault, stepName, field, std::to_string(id), reason));
}

}  // namespace

void Step::checkRowReferences(const CStepSet& row) {
  rowFaults.clear();
  // -1 leaves a key component unnamed, 0 the others; any other id must name a pure component.
  const struct {
    const long* column;
    const char* name;
    long none;
  } components[] = {{&row.m_KeyInputIntermediateID, "KeyInputIntermediateID", -1},
                    {&row.m_KeyOutputIntermediateID, "KeyOutputIntermediateID", -1},
                    {&row.m_InputIntermediate2ID, "InputIntermediate2ID", 0},
                    {&row.m_InputIntermediate3ID, "InputIntermediate3ID", 0},
                    {&row.m_OutputIntermediate2ID, "OutputIntermediate2ID", 0},
                    {&row.m_OutputIntermediate3ID, "OutputIntermediate3ID", 0}};
  for (const auto& component : components) {
    if (row.IsFieldNull(component.column) || *component.column == component.none) continue;
    const std::string reason = materialReferenceFault(*component.column, MaterialKind::PureComponent, true);
    if (!reason.empty())
      note(rowFaults, StepName, std::string(component.name) + " of the Step row", *component.column, reason);
  }
}

void Step::noteRecipeFault(const std::string& field, long id, const std::string& reason) {
  note(recipeFaults, StepName, field, id, reason);
}

void Step::noteChartFault(const std::string& text) { addOnce(recipeFaults, text); }

void Step::tellChartFault(const std::string& text) {
  if (addOnce(recipeFaults, text)) tellMessage(text);
}

void Step::reportReadFaults() {
  for (const std::vector<std::string>* faults : {&rowFaults, &recipeFaults})
    for (const std::string& text : *faults) tellMessage(text);
}

void Step::reportRecipeFault(const std::string& field, long id, const std::string& reason) {
  tellMessage(formatErrorMessage(kReadFault, StepName, field, std::to_string(id), reason));
}

void Step::tellMessage(const std::string& text, StepMessageCounter counter) {
  showMessage(text);
  writeToRunFile(RunFile::SEQ, "\t" + text + "\r\n");
  incrementMessageCount(counter);
}

}  // namespace bw
