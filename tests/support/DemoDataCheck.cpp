/*
 * Runs the engine on a demo copy up to the point where a batch would start simulating, and
 * collects what was said about the data. checkRun holds the common course: capture messages, make
 * a fresh entry, run, then let a callback add what the entry still holds. The step check adds read
 * faults kept by the operations; the plan and process checks keep the messages alone. DataCheck
 * then searches those lines by their leading kind.
 */
#include "support/DemoDataCheck.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "operations/framework/Operation.h"
#include "recipe/Step.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/RunStepFixture.h"
#include "support/RunOutputCheck.h"

namespace bw::test {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> linesStarting(const std::vector<std::string>& lines, const char* prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (startsWith(line, prefix)) found.push_back(line);
  return found;
}

// The first line of one of the kinds holding every one of the texts, as worded or with its
// fields named by number.
std::string lineOfKindNaming(const std::vector<std::string>& lines, std::initializer_list<const char*> kinds,
                             std::initializer_list<std::string> texts) {
  for (const std::string& line : lines) {
    // A line of another kind is passed over even when it holds all the texts.
    if (std::none_of(kinds.begin(), kinds.end(), [&](const char* kind) { return startsWith(line, kind); })) continue;
    bool all = true;
    for (const std::string& text : texts) all = all && line.find(text) != std::string::npos;
    if (all) return line;
    // The texts must all be found in the same form of the line: one matched only as worded and
    // another only by number do not add up to a match. The line is returned as worded either way.
    const std::string byNumber = fieldsByNumber(line);
    all = true;
    for (const std::string& text : texts) all = all && byNumber.find(text) != std::string::npos;
    if (all) return line;
  }
  return {};
}

}  // namespace

std::vector<std::string> DataCheck::errors() const { return linesStarting(lines, "Error: "); }

std::vector<std::string> DataCheck::warnings() const { return linesStarting(lines, "Warning: "); }

std::string DataCheck::lineNaming(std::initializer_list<std::string> texts) const {
  return lineOfKindNaming(lines, {"Error: ", "Warning: "}, texts);
}

std::string DataCheck::defaultNaming(std::initializer_list<std::string> texts) const {
  return lineOfKindNaming(lines, {"Default: "}, texts);
}

std::string DataCheck::shown() const {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

namespace {

// `run` on a fresh entry of the copy, stopped where it would start simulating a batch; then
// `after` adds what the entry holds.
template <typename Run, typename After>
DataCheck checkRun(const DemoCopy& demo, Run run, After after) {
  DataCheck check;
  MessageCapture messages;
  RecordingStatus status;
  // The run is stopped by the status refusing this exact text, so the text has to stay equal to
  // what the engine announces before a batch.
  status.refuseStatusTextAt = "Simulating Batch...";
  EngineEntry entry;
  entry.Initialize(demo.projectDir(), demo.databaseDir());
  check.result = run(entry, status);
  check.lines = messages.messages();
  // The callback runs while the entry is still alive, because it reads operations through the
  // entry's simulation.
  after(entry, check);
  // Only 1 is passed on as a failed run; the 2 of a requested stop is the expected outcome here.
  expectNoUncountedFaults("A check of the demo's data", check.shown(), check.result == 1);
  return check;
}

// Stands in for the callback where the messages are the whole result.
void noMore(EngineEntry&, DataCheck&) {}

}  // namespace

DataCheck checkDemoData(const DemoCopy& demo, long stepID) {
  return checkRun(
      demo, [&](EngineEntry& entry, RecordingStatus& status) { return entry.simulateBatch(&status, stepID); },
      [&](EngineEntry& entry, DataCheck& check) {
        // The simulation or its step may be missing when the read failed early; then the captured
        // messages are all there is. Faults are appended after the messages, in the order of the
        // step's operations.
        if (Simulation* simulation = entry.getSimulationObject(stepID))
          if (const auto* step = dynamic_cast<const Step*>(simulation->getStep(0)))
            for (int i = 0; i < step->getOperationCount(); ++i)
              // A unit procedure's START is never read.
              if (const Operation* operation = step->getOperation(i); operation && operation->isDataRead())
                for (const auto& fault : operation->readFaultMessages()) check.lines.push_back(fault.second);
      });
}

DataCheck checkDemoSteps(const DemoCopy& demo, std::initializer_list<long> stepIDs) {
  DataCheck all;
  for (long stepID : stepIDs) {
    DataCheck one = checkDemoData(demo, stepID);
    // With results 1 and 2 the answer is 2, so a 2 means that at least one step reached its batch,
    // not that all did. An empty list leaves 0.
    all.result = std::max(all.result, one.result);
    all.lines.insert(all.lines.end(), one.lines.begin(), one.lines.end());
  }
  return all;
}

DataCheck checkDemoPlanData(const DemoCopy& demo, long planID) {
  return checkRun(
      demo, [&](EngineEntry& entry, RecordingStatus& status) { return entry.simulatePlan(&status, planID, false); },
      noMore);
}

DataCheck checkDemoProcessData(const DemoCopy& demo, long processID) {
  return checkRun(
      demo,
      [&](EngineEntry& entry, RecordingStatus& status) { return entry.simulateProcess(&status, processID, nullptr); },
      noMore);
}

std::string sweepCopyParent() {
  // The choice is made once per process, so later calls get the same parent. The directory must
  // exist and be writable; the error_code makes a failed test fall through to the temporary
  // directory instead of throwing.
  static const std::string parent = [] {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0) return memory.string();
    return std::filesystem::temp_directory_path().string();
  }();
  return parent;
}

}  // namespace bw::test
