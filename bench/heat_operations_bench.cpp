// The demo step's heating (1000 kg of water in V-100 to 60 C with steam, short-cut) on files
// a first run of the step has warmed, and its temperature plot:
// - BM_DemoHeat: one simulate of the operation, V-100 put back before each (bound: under
//   2 ms per call);
// - BM_TemperaturePlotRows: its 21-point plot (one [PlotTable], one [CurveTable] and 21
//   [xyTable] rows) in the run's one transaction (bound: at most 3 times
//   BM_BareTemperaturePlotInserts, the same rows through bare prepared inserts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "BenchPlotRows.h"
#include "BenchResults.h"
#include "database/ResultsDatabase.h"
#include "dbbuild/SqlToDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/thermal/BatchHeatTransfer.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kStepId = 1;
constexpr long kHeat = 110;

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
                         {script("schema/step.sql"), script("demo/step_1.sql"), script("demo/chart.sql")});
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

// One run of the demo step, kept, with its heating ready to simulate again on V-100 holding
// 1000 kg of water at 25 C.
class HeatRun {
 public:
  HeatRun() {
    entry_.Initialize(files_.projectDir, files_.databaseDir);
    if (entry_.simulateBatch(nullptr, kStepId) != 0) return;
    simulation_ = entry_.getSimulationObject(kStepId);
    step_ = simulation_ ? dynamic_cast<Step*>(simulation_->getStep(0)) : nullptr;
    if (!step_) return;
    heat_ = dynamic_cast<BatchHeatTransfer*>(step_->findOperation(kHeat));
    vessel_ = heat_ ? dynamic_cast<BatchEquipmentUnit*>(heat_->getVessel()) : nullptr;
    water_.createFromMaterialID(11450);
    water_.setTemperature(298.15);
    simulation_->openRunSingletons();
    if (heat_) {
      heat_->readCommonData();
      heat_->readData(nullptr);
    }
  }
  ~HeatRun() { Simulation::releaseRunSingletons(); }
  HeatRun(const HeatRun&) = delete;
  HeatRun& operator=(const HeatRun&) = delete;

  BatchHeatTransfer* heat() const { return vessel_ ? heat_ : nullptr; }
  Step* step() const { return step_; }
  // The step's results from the heating on dropped, V-100 filled afresh.
  void reset() {
    Array<long> heating;
    heating.add(kHeat);
    step_->truncateResultsFrom(heating, 0);
    heat_->resetResults();
    auto held = std::make_unique<Contents>(water_);
    held->setMoles(1000.0 / water_.getMolecularWeight());
    held->setEquipmentUnit(vessel_);
    vessel_->resetHistory(simulation_, std::move(held));
  }

 private:
  DemoFiles files_;
  EngineEntry entry_;
  Simulation* simulation_ = nullptr;
  Step* step_ = nullptr;
  BatchHeatTransfer* heat_ = nullptr;
  BatchEquipmentUnit* vessel_ = nullptr;
  Material water_;
};

void BM_DemoHeat(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    HeatRun run;
    BatchHeatTransfer* heat = run.heat();
    if (!heat) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      int streams = -1;
      for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
        if (heat->simulate(1) != 0 || !heat->getUsedUtility()) {
          state.SkipWithError("the heating did not simulate");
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
BENCHMARK(BM_DemoHeat)->Unit(benchmark::kMillisecond);

// A 21-point profile: minutes and degrees Celsius of a heating from 25 to 60 C over 1 h.
void profile(Array<double>& x, Array<double>& y) {
  for (int i = 0; i <= 20; ++i) {
    x.add(3.0 * i);
    y.add(25.0 + 1.75 * i);
  }
}

void BM_TemperaturePlotRows(benchmark::State& state) {
  Array<double> x, y;
  profile(x, y);
  bench::writePlotRows(state, {kStepId, kHeat, 1100}, x, y);
}
BENCHMARK(BM_TemperaturePlotRows)->Unit(benchmark::kMicrosecond);

// The same rows through prepared statements, each value bound, the keys read back.
void BM_BareTemperaturePlotInserts(benchmark::State& state) {
  Array<double> x, y;
  profile(x, y);
  bench::writeBarePlotInserts(state, {kStepId, kHeat, 1100}, x, y);
}
BENCHMARK(BM_BareTemperaturePlotInserts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
