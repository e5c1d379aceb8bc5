// The faults of a step's data: columns of its chart and its text recipe that name no element
// of the step, and the references of the tables it reads that the reference map finds at
// fault. Found while the step is read, each is an error (or a warning) of every run of the
// step; a run that met an error is not taken for a clean run.

#include <algorithm>

#include "foundation/EngineeringHelpers.h"
#include "foundation/RunMessages.h"
#include "platform/material/Materials.h"
#include "database/StepSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReadFault = 10000985;
constexpr long kKeyComponentNone = 10001292;
constexpr long kPropertyNoMaterialHas = 10001362;
constexpr char kKeyOutputColumn[] = "KeyOutputIntermediateID";
constexpr char kKeyInputColumn[] = "KeyInputIntermediateID";
constexpr long kNoneId = -1;

using Faults = std::vector<std::pair<std::string, StepMessageCounter>>;

// Adds the text unless the list holds it; whether it was added.
bool addOnce(Faults& faults, const std::string& text, StepMessageCounter counter = StepMessageCounter::Error) {
  const auto same = [&text](const auto& fault) { return fault.first == text; };
  if (std::find_if(faults.begin(), faults.end(), same) != faults.end()) return false;
  faults.emplace_back(text, counter);
  return true;
}

void note(Faults& faults, const std::string& stepName, const std::string& field, long id, const std::string& reason) {
  addOnce(faults, formatErrorMessage(kReadFault, stepName, field, std::to_string(id), reason));
}

}  // namespace

void Step::noteRecipeFault(const std::string& field, long id, const std::string& reason) {
  note(recipeFaults, StepName, field, id, reason);
}

void Step::noteRecipeFault(const std::string& field, const std::string& held, const std::string& reason) {
  addOnce(recipeFaults, formatErrorMessage(kReadFault, StepName, field, held, reason));
}

void Step::noteChartFault(const std::string& text) { addOnce(recipeFaults, text); }

void Step::noteRecipeNote(const std::string& text) { addOnce(recipeFaults, text, StepMessageCounter::Note); }

void Step::tellChartFault(const std::string& text, StepMessageCounter counter) {
  if (addOnce(recipeFaults, text, counter)) tellMessage(text, counter);
}

void Step::reportReadFaults() {
  for (const auto& [text, error] : referenceFaults)
    tellMessage(text, error ? StepMessageCounter::Error : StepMessageCounter::Warning);
  for (const auto& [text, counter] : recipeFaults) tellMessage(text, counter);
  for (const std::string& text : keyComponentsNamedNone) tellMessage(text, StepMessageCounter::Warning);
  for (const std::string& text : classNotes) tellMessage(text, StepMessageCounter::Note);
}

std::string Step::keyColumnHoldingNone(bool output) const {
  if (output ? keyOutputIntermediate : keyInputIntermediate) return {};
  return std::string("Step.") + (output ? kKeyOutputColumn : kKeyInputColumn);
}

void Step::noteKeyComponentsNamedNone(const CStepSet& row) {
  keyComponentsNamedNone.clear();
  if (CleaningFlag) return;
  const auto note = [&](const long& column, bool output, const char* consequence) {
    if (!row.IsFieldNull(&column) && column != kNoneId) return;
    const std::string held = row.IsFieldNull(&column) ? "nothing" : std::to_string(column);
    keyComponentsNamedNone.push_back(
        formatErrorMessage(kKeyComponentNone, StepName, keyColumnHoldingNone(output), held, consequence));
  };
  note(row.m_KeyOutputIntermediateID, true, "the step names no key output intermediate, so its batch size is 0");
  note(row.m_KeyInputIntermediateID, false,
       "the step names no key input intermediate, so its yield is based on none");
}

void Step::reportRecipeFault(const std::string& field, long id, const std::string& reason) {
  tellMessage(formatErrorMessage(kReadFault, StepName, field, std::to_string(id), reason));
}

void Step::tellUntoldCorrelationFaults() {
  for (const CorrelationFault& fault : Materials::Instance()->takeUntoldCorrelationFaults())
    tellMessage(formatErrorMessage(kPropertyNoMaterialHas, correlationFaultSubject(fault), fault.value));
}

void Step::tellMessage(const std::string& text, StepMessageCounter counter) {
  tellRunMessage(this, counter, text, "\t");
}

}  // namespace bw
