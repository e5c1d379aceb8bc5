/*
 * Gives a test its own copy of the built demo, so that runs and edits leave the build's files
 * alone, and simulates steps on it. DemoCopy lays out a project and a database directory inside
 * one TempDir, and the run helpers hand both paths to an EngineEntry. Messages of a run are
 * checked for uncounted faults before its result is used.
 */
#include "support/DemoProject.h"

#include <filesystem>
#include <utility>

#include "BuildPaths.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/Step.h"
#include "support/HostDoubles.h"
#include "support/RunOutputCheck.h"

namespace bw::test {

namespace fs = std::filesystem;

DemoCopy::DemoCopy() : DemoCopy(fs::temp_directory_path().string()) {}

DemoCopy::DemoCopy(const std::string& parent)
    : dir_(parent), projectDir_(dir_.file("Demo") + "/"), databaseDir_(dir_.file("databases") + "/") {
  const fs::path demo = fs::path(BW_BINARY_DIR) / "demo";
  fs::copy(demo / "Demo", projectDir_, fs::copy_options::recursive);
  // copy_file does not create missing directories, so the target has to exist before the loop.
  fs::create_directories(databaseDir_);
  for (const fs::directory_entry& entry : fs::directory_iterator(demo / "databases"))
    if (entry.path().extension() == ".db") fs::copy_file(entry.path(), fs::path(databaseDir_) / entry.path().filename());
}

std::string DemoCopy::projectPath() const { return projectDir_ + dblayout::kProjectDatabase; }

std::string DemoCopy::stepPath(long stepID) const { return projectDir_ + dblayout::stepDatabaseFile(stepID); }

std::string DemoCopy::stepRunFile(const std::string& extension, long stepID) const {
  // For example, extension "SEQ" and step 2 give VNSTEP_2.SEQ. The directory already ends with a
  // slash, so none is added.
  return projectDir_ + "VNSTEP_" + std::to_string(stepID) + "." + extension;
}

void copyDemoFiles(const DemoCopy& from, const DemoCopy& to) {
  // Only files directly inside the two directories are copied, and files that exist in the target
  // alone stay there.
  for (const auto& [source, target] :
       {std::pair{from.projectDir(), to.projectDir()}, std::pair{from.databaseDir(), to.databaseDir()}})
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), fs::path(target) / entry.path().filename(), fs::copy_options::overwrite_existing);
}

Step* simulateDemoStep(const DemoCopy& demo, EngineEntry& entry, long stepID) {
  entry.Initialize(demo.projectDir(), demo.databaseDir());
  ShownMessages shown;
  const bool failed = entry.simulateBatch(nullptr, stepID) != 0;
  // This stands before the early return so that failed runs are checked too.
  expectNoUncountedFaultsOfRun(shown.messages(), demo.projectDir(), failed);
  if (failed) return nullptr;
  Simulation* simulation = entry.getSimulationObject(stepID);
  // The step is reached through the entry's simulation, so keep the entry alive while using the
  // result.
  return simulation ? dynamic_cast<Step*>(simulation->getStep(0)) : nullptr;
}

std::vector<std::string> demoStepMessages(const DemoCopy& demo, long stepID) {
  MessageCapture messages;
  EngineEntry entry;
  simulateDemoStep(demo, entry, stepID);
  return messages.messages();
}

}  // namespace bw::test
