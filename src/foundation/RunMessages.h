#pragma once
// Where a message of a run goes. Every message is written to the run history and counted in
// its step by the code that tells it; visible errors and warnings, which say what may be
// wrong, are shown on the terminal as well. Defaults and notes stay in the run history: the
// terminal shows their counts in the run's summary. A default that stands in for a unit's or
// a material's own figure (a capacity, a fill factor, an area, a density) is shown too, once
// per unit and property: the user should know the run did not use the plant's own figure.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/neighbours.h"

namespace bw {

// The counter a message counts under by its type ("Error", "Warning", "Default", "Note",
// without regard to case) and visibility; none for a hidden error and for any other type.
std::optional<StepMessageCounter> messageCounterOf(bool visible, const std::string& type);
// The same by the message library's type and visibility of the number; none for a number it
// does not hold.
std::optional<StepMessageCounter> messageCounterOf(long number);

// Visible errors and warnings reach the terminal.
bool reachesTerminal(StepMessageCounter counter);

// Shows the text on the terminal when a message of that counter or number reaches it.
void showRunMessageOf(StepMessageCounter counter, const std::string& text);
void showRunMessageOf(long number, const std::string& text);

// A message told by the code that found it, outside an operation's own list: shown when it
// reaches the terminal, written to the run history after `indent` and counted in `step`
// (when there is one).
void tellRunMessage(IStep* step, StepMessageCounter counter, const std::string& text,
                    const std::string& indent = "");

// The step a message told outside any operation's run is counted in (the step whose results
// are being written), while a `CountedInStep` holds it; none otherwise.
IStep* stepOutsideOperations();
class CountedInStep {
 public:
  explicit CountedInStep(IStep* step);
  ~CountedInStep();
  CountedInStep(const CountedInStep&) = delete;
  CountedInStep& operator=(const CountedInStep&) = delete;

 private:
  IStep* outer_;
};

// A default standing in for `holder`'s own `property` (a unit's tag and "Capacity", a
// material's name and "Density"), worded as `text`: shown on the terminal the first time
// the call meets that holder and property. It does not write or count the message: tell it
// as every other message (a number typed "Default", so that it is counted and written to
// the run history), then call this with the same text.
void showOwnFigureDefault(const std::string& holder, const std::string& property, const std::string& text);

// What a run counted, over its steps: whole counts, as a plan of many batches counts past
// what a 16-bit counter holds.
struct RunMessageCounts {
  std::int64_t errors = 0;
  std::int64_t warnings = 0;
  std::int64_t defaults = 0;
  std::int64_t notes = 0;
  std::int64_t hiddenWarnings = 0;
  std::int64_t hiddenDefaults = 0;
  std::int64_t hiddenNotes = 0;

  RunMessageCounts& operator+=(const RunMessageCounts& more);
};

// The summary's lines "Warnings\t: N", "Errors\t: N", "Defaults\t: N ( + M hidden )" and
// "Notes\t: N", joined by line feeds, with no line feed after the last.
std::string messageCountsText(const RunMessageCounts& counts);

// The counts as a run's summary ends: a line that introduces them, the counts and where the
// messages are listed (`runHistory`, the run history's file name).
std::string runSummaryCountsText(const RunMessageCounts& counts, const std::string& runHistory);

}  // namespace bw
