// The flowsheet's tasks: the reactor temperature ramps, the reflux profile, one task per
// feed that opens its charge stream and closes it when the fed amount is in, and one task per
// stop criterion that pauses the run; then the list of active tasks.
#include <string>

#include "database/TextOptions.h"
#include "external/dynamic/DravenorFlowsheetWriter.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"

namespace bw {

void DravenorFlowsheetWriter::writeTemperatureTask() {
  const int points = temperaturePoints();
  if (points == 0) return;
  addTask("R1TCSP");
  put("");
  put("// Temperature setpoints");
  put("Task R1TCSP runs when time == 0");
  const std::string start = inUnit("C", initialTemperature_);
  put(temperatureControl_ ? "  R1TC.SPo : " + start + ";" : "  R1.T : " + start + ";");
  const char* ramp = temperatureControl_ ? "   ramp (Blocks(\"R1TC\").SPo, " : "   ramp (Blocks(\"R1\").T, ";
  // Each ramp begins where the one before ended and lasts the difference: profile times of 3600 s
  // and 10800 s give a ramp of 1 h from time 0 and one of 2 h from 1 h. The profile times
  // therefore have to rise.
  double previous = 0.0;
  for (int i = 0; i < points; ++i) {
    const double time = inputs_.temperatureProfileTimes[i];
    put("  Wait for time >= " + inUnit("h", previous) + ";");
    put(ramp + inUnit("C", inputs_.temperatureProfileTemperatures[i]) + ", " + inUnit("h", time - previous) + ");");
    previous = time;
  }
  put("End");
}

void DravenorFlowsheetWriter::writeRefluxTask() {
  if (phaseMode() != 2 && phaseMode() != 3) return;
  const int points = refluxPoints();
  if (points == 0) return;
  addTask("R1RSSF");
  put("");
  put("// Reflux profiles");
  put("Task R1RSSF runs when time == 0");
  // The fractions change in steps at the profile times, with no ramp between the points.
  for (int i = 0; i < points; ++i) {
    put("  Wait for time >= " + inUnit("h", inputs_.refluxProfileTimes[i]) + ";");
    if (phaseMode() == 2) {
      put("   Blocks(\"R1RefluxSplitter\").sf(\"R1Reflux\"): " + number(inputs_.refluxFractions1[i]) + ";");
    } else {
      put("   Blocks(\"R1RefluxSplitter1\").sf(\"R1Reflux1\"): " + number(inputs_.refluxFractions1[i]) + ";");
      put("   Blocks(\"R1RefluxSplitter2\").sf(\"R1Reflux2\"): " + number(inputs_.refluxFractions2[i]) + ";");
    }
  }
  put("End");
}

void DravenorFlowsheetWriter::writeFeedTasks() {
  if (feedCount() == 0) return;
  put("");
  put("// Feed profiles");
  for (int i = 0; i < feedCount(); ++i) {
    const Stream& feed = *inputs_.feedStreams[i];
    const std::string stream = "R1Charge" + std::to_string(i + 2);
    const std::string task = stream + "Flow";
    addTask(task);
    put("Task " + task + " runs when time == 0");
    put("  Streams(\"" + stream + "\").FR: 0;");
    // The feed's start is on the vessel's clock while the run counts from 0, hence the difference:
    // a start at 7200 s with the vessel at 3600 s waits until 1 h.
    put("  Wait for time >= " + inUnit("h", feed.getStartTime() - vessel_.getTime()) + ";");
    put("   Streams(\"" + stream + "\").FR: " + inUnit("kmole/h", feed.getMoleFlowRate()) + ";");
    // The stream closes on the amount, not on the clock: the sensor that writeSensors switched on
    // has to reach the feed's total moles.
    put("  Wait for " + stream + ".SSensor(1).FCum >= " + number(feed.getTotalMoles()) + ";");
    put("   Streams(\"" + stream + "\").FR: 0;");
    put("End");
  }
}

void DravenorFlowsheetWriter::writeStopCriteria() {
  put("");
  put("// Stop conditions");
  const ReactorStopTargets& targets = inputs_.stopTargets;
  // Joined to each condition, so that no criterion pauses the run before the feeds are in.
  const std::string after = "  Wait for time >= " + inUnit("h", inputs_.feedCompletionTime) + " and ";
  // "Above" means the fraction comes down to its target, which is met at <=; any other text means
  // it rises to it.
  const char* comparison = textoptions::targetDirections().is(targets.direction, "Above") ? "<=" : ">=";
  const auto component = [&] { return quotedName(targets.componentID); };
  int k = 0;
  const auto criterion = [&](double target, const std::string& condition) {
    // A target not given writes no task and uses up no number: with only moleHoldup and ventMass
    // given, the tasks are StopCriterion1 and StopCriterion2.
    if (target == kNotGiven) return;
    const std::string task = "StopCriterion" + std::to_string(++k);
    addTask(task);
    put("Task " + task + " runs once when time >= 0");
    put(after + condition + " " + number(target) + ";");
    put("    Pause;");
    put("End");
  };
  criterion(targets.massHoldup, "Blocks(\"R1\").Mm >=");
  criterion(targets.moleHoldup, "Blocks(\"R1\").M >=");
  // Tested here as well because the condition text is built before criterion runs, and the stop
  // component may be missing when no fraction is given.
  if (targets.massFraction != kNotGiven)
    criterion(targets.massFraction, "Blocks(\"R1\").zm(" + component() + ")  " + comparison);
  if (targets.moleFraction != kNotGiven)
    criterion(targets.moleFraction, "Blocks(\"R1\").z(" + component() + ")  " + comparison);
  criterion(targets.ventMass, "Blocks(\"R1Vent\").SSensor(1).Fmcum >=");
  criterion(targets.ventMoles, "Blocks(\"R1Vent\").SSensor(1).Fcum >=");
}

// Belongs after the task writers, whose names it lists, for example ActiveTasks : ["R1TCSP",
// "R1RSSF"];
void DravenorFlowsheetWriter::writeActiveTasks() {
  const Array<std::string>& names = inputs_.activeTaskNames;
  if (names.isEmpty()) return;
  std::string line = "  ActiveTasks : [";
  for (int i = 0; i < names.getCount(); ++i) {
    if (i > 0) line += ", ";
    line += "\"" + names[i] + "\"";
  }
  put("");
  put(line + "];");
}

}  // namespace bw
