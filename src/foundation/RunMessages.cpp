/*
 * Sorts run messages into counters, sends them to the terminal and the run history, and formats
 * the totals. A message number is looked up in the library for its type and visibility, which
 * together select the counter; the counter alone then decides whether the terminal shows the text.
 * The step that messages outside operations belong to is one process-wide pointer, set and
 * restored by CountedInStep objects.
 */
#include "foundation/RunMessages.h"

#include "foundation/IErrMsgEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"

namespace bw {

// A hidden message moves to the hidden counter of its type, except an error, which has none: a
// hidden "warning" gives HiddenWarning, a hidden "Error" gives nothing. Unknown types give nothing
// either.
std::optional<StepMessageCounter> messageCounterOf(bool visible, const std::string& type) {
  if (equalsIgnoreCase(type, "Error")) return visible ? std::optional(StepMessageCounter::Error) : std::nullopt;
  if (equalsIgnoreCase(type, "Warning")) return visible ? StepMessageCounter::Warning : StepMessageCounter::HiddenWarning;
  if (equalsIgnoreCase(type, "Default")) return visible ? StepMessageCounter::Default : StepMessageCounter::HiddenDefault;
  if (equalsIgnoreCase(type, "Note")) return visible ? StepMessageCounter::Note : StepMessageCounter::HiddenNote;
  return std::nullopt;
}

// Gives nothing when no library is set or the library does not know the number, so such a message
// is not shown by showRunMessageOf.
std::optional<StepMessageCounter> messageCounterOf(long number) {
  const IErrMsgEntry* library = getErrorMessageLibrary();
  std::string type, text;
  if (!library || !library->getErrorMessage(number, type, text)) return std::nullopt;
  return messageCounterOf(library->errMsgVisable(number), type);
}

bool reachesTerminal(StepMessageCounter counter) {
  return counter == StepMessageCounter::Error || counter == StepMessageCounter::Warning;
}

void showRunMessageOf(StepMessageCounter counter, const std::string& text) {
  if (reachesTerminal(counter)) showRunMessage(text);
}

void showRunMessageOf(long number, const std::string& text) {
  if (const std::optional<StepMessageCounter> counter = messageCounterOf(number)) showRunMessageOf(*counter, text);
}

// The history gets the text whatever the counter, with the indent that the terminal text lacks. A
// null step means that the message is told but not counted.
void tellRunMessage(IStep* step, StepMessageCounter counter, const std::string& text, const std::string& indent) {
  showRunMessageOf(counter, text);
  writeLineToRunFile(RunFile::SEQ, indent + text + "\r\n");
  if (step) step->incrementMessageCount(counter);
}

namespace {
IStep*& heldStepOutsideOperations() {
  static IStep* step = nullptr;
  return step;
}
}  // namespace

IStep* stepOutsideOperations() { return heldStepOutsideOperations(); }

// The initialiser saves the current step before the body overwrites it, so scopes nest. They must
// end in reverse order of their start, or an outer step is restored too early.
CountedInStep::CountedInStep(IStep* step) : outer_(heldStepOutsideOperations()) { heldStepOutsideOperations() = step; }

CountedInStep::~CountedInStep() { heldStepOutsideOperations() = outer_; }

void showOwnFigureDefault(const std::string& holder, const std::string& property, const std::string& text) {
  // Unit separators keep a tag that holds a blank apart from the property.
  showRunMessage(text, "own figure\x1f" + holder + "\x1f" + property);
}

RunMessageCounts& RunMessageCounts::operator+=(const RunMessageCounts& more) {
  errors += more.errors;
  warnings += more.warnings;
  defaults += more.defaults;
  notes += more.notes;
  hiddenWarnings += more.hiddenWarnings;
  hiddenDefaults += more.hiddenDefaults;
  hiddenNotes += more.hiddenNotes;
  return *this;
}

namespace {

// One count as the summary prints it.
std::string countText(std::int64_t count) { return std::to_string(count); }

// " ( + n hidden )" when n is above 0.
std::string hiddenSuffix(std::int64_t hidden) { return hidden > 0 ? " ( + " + countText(hidden) + " hidden )" : std::string(); }

}  // namespace

// With 3 warnings and 2 hidden ones the first line ends in "3 ( + 2 hidden )"; with none hidden it
// ends in "3". Errors take no suffix because no hidden count is kept for them.
std::string messageCountsText(const RunMessageCounts& counts) {
  return "Warnings\t: " + countText(counts.warnings) + hiddenSuffix(counts.hiddenWarnings) +
         "\nErrors\t: " + countText(counts.errors) +
         "\nDefaults\t: " + countText(counts.defaults) + hiddenSuffix(counts.hiddenDefaults) +
         "\nNotes\t: " + countText(counts.notes) + hiddenSuffix(counts.hiddenNotes);
}

std::string runSummaryCountsText(const RunMessageCounts& counts, const std::string& runHistory) {
  return "Below is a summary of warnings and errors generated during simulation:\n\n" + messageCountsText(counts) +
         "\n\nPlease see the run history " + runHistory + " for details.";
}

}  // namespace bw
