#pragma once
// The demo project for a benchmark: its databases made from the shipped SQL as the build
// makes them (with more step rows when asked), one run of its step kept, and the means to
// put the run back to where it enters one of its operations.

#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/Operation.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw::bench {

class DemoFiles {
 public:
  // `stepRows`, `equipmentRows`, `projectRows`, `secondStepRows`, `thirdStepRows`: SQL run on
  // step 1's, the equipment, the project, step 2's and step 3's database after the demo's own.
  explicit DemoFiles(const std::string& stepRows = "", const std::string& equipmentRows = "",
                     const std::string& projectRows = "", const std::string& secondStepRows = "",
                     const std::string& thirdStepRows = "") {
    const std::string source = BW_SOURCE_DIR;
    const auto script = [&](const std::string& file) { return tools::readSqlScript(source + "/db/" + file); };
    projectDir = folder_.path + "/Demo/";
    databaseDir = folder_.path + "/databases/";
    std::filesystem::create_directories(projectDir);
    std::filesystem::create_directories(databaseDir);
    tools::buildDatabase(projectDir + dblayout::kProjectDatabase,
                         {script("schema/project.sql"), script("demo/project.sql"), {"bench project rows", projectRows}});
    tools::buildDatabase(projectDir + dblayout::stepDatabaseFile(1),
                         {script("schema/step.sql"), script("demo/step_1.sql"), script("demo/chart.sql"), {"bench step rows", stepRows}});
    tools::buildDatabase(projectDir + dblayout::stepDatabaseFile(2),
                         {script("schema/step.sql"), script("demo/step_2.sql"), script("demo/chart.sql"),
                          {"bench step 2 rows", secondStepRows}});
    tools::buildDatabase(projectDir + dblayout::stepDatabaseFile(3),
                         {script("schema/step.sql"), script("demo/step_3.sql"), script("demo/chart.sql"),
                          {"bench step 3 rows", thirdStepRows}});
    for (const std::string kind : {"catalog", "materials"})
      tools::buildDatabase(databaseDir + kind + ".db", {script("schema/" + kind + ".sql"), script("demo/" + kind + ".sql")});
    tools::buildDatabase(databaseDir + "equipment.db", {script("schema/equipment.sql"), script("demo/equipment.sql"),
                                                        {"bench equipment rows", equipmentRows}});
    for (const std::string kind : {"catalog_utility", "regulatory", "recipe_language"})
      tools::buildDatabase(databaseDir + kind + ".db", {script("schema/" + kind + ".sql")});
    tools::buildDatabase(databaseDir + dblayout::kResultsTemplate, {script("schema/results.sql")});
  }
  std::string projectDir;
  std::string databaseDir;

 private:
  Folder folder_;
};

// One run of a demo step (step 1 unless named), kept. The run let go of its shared
// recordsets at its end: they are opened again, and the operations take them up, as a run's
// reading does.
class DemoRun {
 public:
  explicit DemoRun(const std::string& stepRows = "", const std::string& equipmentRows = "", long stepID = 1,
                   const std::string& secondStepRows = "", const std::string& thirdStepRows = "")
      : files_(stepRows, equipmentRows, "", secondStepRows, thirdStepRows) {
    entry_.Initialize(files_.projectDir, files_.databaseDir);
    if (entry_.simulateBatch(nullptr, stepID) != 0) return;
    Simulation* simulation = entry_.getSimulationObject(stepID);
    if (!simulation) return;
    step_ = dynamic_cast<Step*>(simulation->getStep(0));
    if (!step_) return;
    sequence_ = step_->getOperationSequence();
    simulation->openRunSingletons();
    for (long id : sequence_)
      if (Operation* op = operation(id)) op->readCommonData();
  }
  ~DemoRun() { Simulation::releaseRunSingletons(); }
  DemoRun(const DemoRun&) = delete;
  DemoRun& operator=(const DemoRun&) = delete;
  Step* step() const { return step_; }
  Operation* operation(long id) const { return step_ ? step_->findOperation(id) : nullptr; }
  // The step's results and every unit's history from that operation on are dropped.
  void undoFrom(long id) {
    int start = -1;
    for (int i = 0; i < sequence_.getCount(); ++i)
      if (sequence_[i] == id) start = i;
    if (start < 0) return;
    step_->truncateResultsFrom(sequence_, start);
    if (IFacility* facility = step_->getFacility())
      for (int i = 0; i < facility->getEquipmentUnitCount(); ++i)
        if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) unit->truncateHistory(sequence_, start);
    for (int i = start; i < sequence_.getCount(); ++i)
      if (Operation* op = step_->findOperation(sequence_[i])) op->resetResults();
  }

 private:
  DemoFiles files_;
  EngineEntry entry_;
  Step* step_ = nullptr;
  Array<long> sequence_;
};

}  // namespace bw::bench
