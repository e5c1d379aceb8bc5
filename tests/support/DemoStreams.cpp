#include "support/DemoStreams.h"

#include <sstream>

#include "entry/EngineEntry.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "support/HostDoubles.h"

namespace bw::test {

namespace {

std::string figure(double value) {
  std::ostringstream text;
  text.precision(12);
  text << value;
  return text.str();
}

}  // namespace

RunOutcome simulateDemoStreams(const DemoCopy& demo, long stepID) {
  RunOutcome outcome;
  MessageCapture messages;
  EngineEntry entry;
  const Step* step = simulateDemoStep(demo, entry, stepID);
  for (const std::string& message : messages.messages())
    if (message.rfind("Error: ", 0) == 0) outcome.errors.push_back(message);
  if (!step) return outcome;
  outcome.ran = true;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream& stream = *step->getStream(i);
    std::ostringstream line;
    line << stream.getDescription() << " [" << stream.getUserLabel() << "] " << figure(stream.getStartTime()) << " to "
         << figure(stream.getEndTime()) << " s, " << figure(stream.getTotalMoles()) << " kmol at "
         << figure(stream.getTemperature()) << " K, " << figure(stream.getPressure()) << " Pa:";
    for (const PureComponent& component : stream.getPureComponentList())
      line << " " << component.getComponentID() << "=" << figure(stream.getComponentMoles(component));
    outcome.streams.push_back(line.str());
  }
  return outcome;
}

}  // namespace bw::test
