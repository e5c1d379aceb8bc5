/*
 * Simulates a demo step and turns its messages, history faults and streams into lines of text that
 * can be compared between runs. The old history file is removed first, then the step runs, and
 * faults are read from the new history even if the run failed. Streams and emissions are added
 * only when a step came back. Messages told and faults are sorted, while streams and emissions
 * keep the step's order.
 */
#include "support/DemoStreams.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "entry/EngineEntry.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw::test {

namespace {

std::string figure(double value) {
  std::ostringstream text;
  // Twelve significant digits keep small differences visible while hiding noise in the last bits
  // of a double; one third becomes 0.333333333333.
  text.precision(12);
  text << value;
  return text.str();
}

// The lines of a run history that tell of a fault or of a value taken in place of data.
std::vector<std::string> faultLines(const std::string& history) {
  std::vector<std::string> lines;
  std::istringstream text(history);
  for (std::string line; std::getline(text, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    // Indentation and trailing carriage returns or blanks are cut, so an indented "Error: x"
    // followed by a carriage return is stored as "Error: x".
    line = line.substr(start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    for (const char* kind : {"Error: ", "Warning: ", "Default: "})
      if (line.rfind(kind, 0) == 0) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

RunOutcome simulateDemoStreams(const DemoCopy& demo, long stepID) {
  RunOutcome outcome;
  // Only this run's history: an earlier run's lines would pass for this one's.
  const std::string history = demo.projectDir() + "/VNSTEP_" + std::to_string(stepID) + ".SEQ";
  std::error_code ignored;
  // A first run has no history to remove, so the error is dropped.
  std::filesystem::remove(history, ignored);
  MessageCapture messages;
  EngineEntry entry;
  const Step* step = simulateDemoStep(demo, entry, stepID);
  for (const std::string& message : messages.messages()) {
    // Errors keep the order in which they were shown and also stay among the told messages, which
    // are sorted below.
    if (message.rfind("Error: ", 0) == 0) outcome.errors.push_back(message);
    outcome.told.push_back(message);
  }
  std::sort(outcome.told.begin(), outcome.told.end());
  outcome.faults = faultLines(runFileText(history));
  // A failed run returns with ran unchanged and no streams, but with its messages and faults
  // filled in.
  if (!step) return outcome;
  outcome.ran = true;
  // Streams and emissions share this one format, with the moles of each component listed by its id
  // after the totals.
  const auto lineOf = [](const Stream& stream) {
    std::ostringstream line;
    line << stream.getDescription() << " [" << stream.getUserLabel() << "] " << figure(stream.getStartTime()) << " to "
         << figure(stream.getEndTime()) << " s, " << figure(stream.getTotalMoles()) << " kmol at "
         << figure(stream.getTemperature()) << " K, " << figure(stream.getPressure()) << " Pa:";
    for (const PureComponent& component : stream.getPureComponentList())
      line << " " << component.getComponentID() << "=" << figure(stream.getComponentMoles(component));
    return line.str();
  };
  for (int i = 0; i < step->getStreamCount(); ++i) outcome.streams.push_back(lineOf(*step->getStream(i)));
  for (int i = 0; i < step->getAirEmissionStreamCount(); ++i)
    if (const Stream* stream = step->getAirEmissionStream(i)) outcome.emissions.push_back(lineOf(*stream));
  return outcome;
}

}  // namespace bw::test
