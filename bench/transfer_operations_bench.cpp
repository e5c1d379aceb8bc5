// The demo step's charge (1000 kg of water and 500 kg of toluene into V-100, heated with
// steam) and its transfer (all of V-100 to the receiver pool), each read from the step
// database and simulated on files that a first run of the step has warmed. Before every
// timed pass the step and the vessels go back to where they were before that operation.
// Bound: under 2 ms each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/Operation.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kStepId = 1;
constexpr long kCharge = 101;
constexpr long kTransfer = 103;

// The demo project and its database directory, made from the shipped SQL as the build
// makes them.
class DemoFiles {
 public:
  DemoFiles() {
    const std::string source = BW_SOURCE_DIR;
    const auto script = [&](const std::string& file) { return tools::readSqlScript(source + "/db/" + file); };
    projectDir = folder_.path + "/Demo/";
    databaseDir = folder_.path + "/databases/";
    std::filesystem::create_directories(projectDir);
    std::filesystem::create_directories(databaseDir);
    tools::buildDatabase(projectDir + dblayout::kProjectDatabase, {script("schema/project.sql"), script("demo/project.sql")});
    tools::buildDatabase(projectDir + dblayout::stepDatabaseFile(kStepId),
                         {script("schema/step.sql"), script("demo/step_1.sql")});
    for (const std::string kind : {"equipment", "catalog", "materials"})
      tools::buildDatabase(databaseDir + kind + ".db", {script("schema/" + kind + ".sql"), script("demo/" + kind + ".sql")});
    for (const std::string kind : {"catalog_utility", "regulatory", "recipe_language"})
      tools::buildDatabase(databaseDir + kind + ".db", {script("schema/" + kind + ".sql")});
    tools::buildDatabase(databaseDir + dblayout::kResultsTemplate, {script("schema/results.sql")});
  }
  std::string projectDir;
  std::string databaseDir;

 private:
  bench::Folder folder_;
};

// One run of the demo step, kept, with the means to undo its operations from one on. The
// run let go of its shared recordsets at its end: they are opened again, and the operations
// take them up, as a run's reading does.
class DemoRun {
 public:
  DemoRun() {
    entry_.Initialize(files_.projectDir, files_.databaseDir);
    if (entry_.simulateBatch(nullptr, kStepId) != 0) return;
    Simulation* simulation = entry_.getSimulationObject(kStepId);
    if (!simulation) return;
    step_ = dynamic_cast<Step*>(simulation->getStep(0));
    if (!step_) return;
    sequence_ = step_->getOperationSequence();
    simulation->openRunSingletons();
    for (long id : {kCharge, kTransfer})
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

// Reads and simulates the operation, after `before` put the run back where it enters it.
template <class Before>
void readAndSimulate(benchmark::State& state, long id, Before before) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    DemoRun run;
    Operation* op = run.operation(id);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      int streams = -1;
      for (auto _ : state) {
        state.PauseTiming();
        before(run);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the operation did not simulate");
          break;
        }
        // Every pass files the same streams into the step, none more.
        if (streams == -1) streams = run.step()->getStreamCount();
        if (run.step()->getStreamCount() != streams) {
          state.SkipWithError("a pass left streams of an earlier one");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}

void BM_DemoCharge(benchmark::State& state) {
  readAndSimulate(state, kCharge, [](DemoRun& run) { run.undoFrom(kCharge); });
}
BENCHMARK(BM_DemoCharge)->Unit(benchmark::kMillisecond);

void BM_DemoTransfer(benchmark::State& state) {
  readAndSimulate(state, kTransfer, [](DemoRun& run) { run.undoFrom(kTransfer); });
}
BENCHMARK(BM_DemoTransfer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
