// What follows a batch of a step: the just-in-time pass over 100 operations in 20 vessels
// ("per operation" should stay well under 1 ms), and the storing of the step's output
// material in the materials database, one transaction each, with 1 and 20 components (20
// should cost at most twice 1).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/DatabaseLocator.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/material/Materials.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"
#include "support/MaterialTestData.h"
#include "support/ScriptedOperation.h"

namespace bw {
namespace {

constexpr int kOperations = 100;
constexpr int kVessels = 20;
// The scheduling pass reads no component (bench::kPlainStepRow); the output material's step
// names component 1.
constexpr char kOutputStepRow[] =
    "INSERT INTO Step (StepID, StepName, StepVersionName, BatchSize, KeyOutputIntermediateID) VALUES "
    "(1, 'Bench', 'V1', 10, 1);";

// Operation i runs 5 min from 10 min x i in vessels i mod 20 and (i + 7) mod 20, so each
// vessel waits between its uses and most operations can move later.
void BM_JustInTime(benchmark::State& state) {
  bench::Project project(bench::kPlainStepRow);
  bench::ReferenceDatabases databases(bench::vesselRows(kVessels));
  test::ComponentLibrary air(true);  // what an emptied unit holds
  std::vector<std::string> shown;
  MessageSink previous = setMessageSink([&](const std::string& text) { shown.push_back(text); });
  {
    Simulation simulation;
    Facility facility(1, "Main Plant");
    std::unique_ptr<Step> step = bench::readStep(1);
    step->setFacility(&facility);
    step->setSimulation(&simulation);
    UnitProcedure* up = test::addUnitProcedure(*step, 11, "UP1");
    std::vector<test::ScriptedOperation*> operations;
    std::vector<BatchEquipmentUnit*> units;
    for (int v = 1; v <= kVessels; ++v) units.push_back(bench::addVessel(v, *step, facility));
    for (int i = 0; i < kOperations; ++i) {
      operations.push_back(test::addScriptedOperation(*step, *up, 100 + i, "Op", 300));
      for (int v : {i % kVessels, (i + 7) % kVessels}) operations.back()->getEquipmentUnits(v + 1, "Batch");
    }
    auto place = [&] {
      for (BatchEquipmentUnit* unit : units) {
        unit->resetForRun(&simulation);
        unit->setSelectionPriority(1);
      }
      for (int i = 0; i < kOperations; ++i) {
        const double start = 600.0 * i;
        operations[i]->setTimes(start, start + 300);
        for (int v : {i % kVessels, (i + 7) % kVessels}) bench::addUse(*units[v], operations[i], start, start + 300);
      }
    };
    for (auto _ : state) {
      state.PauseTiming();
      place();
      state.ResumeTiming();
      step->scheduleJustInTime(1, "", false);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
    state.counters["per operation"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kOperations),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  setMessageSink(previous);
  if (!shown.empty()) state.SkipWithError(shown.front().c_str());
}
BENCHMARK(BM_JustInTime)->Unit(benchmark::kMillisecond);

// Components 1..20 of 50 kg/kmol in the materials database.
void addComponents(const std::string& path) {
  std::string sql;
  for (int c = 1; c <= 20; ++c)
    sql += "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (" + std::to_string(c) +
           ", 'C" + std::to_string(c) + "', 1);\nINSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, "
           "DoubleValue) VALUES (" + std::to_string(c) + ", 1, 50);\n";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_WriteOutputMaterial(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  bench::Project project(kOutputStepRow);
  bench::ReferenceDatabases databases(bench::vesselRows(kVessels));
  addComponents(getMaterialsDBPath());
  Materials::Instance()->CleanUpPureComponentArray();
  std::vector<std::string> shown;
  MessageSink previous = setMessageSink([&](const std::string& text) { shown.push_back(text); });
  {
    std::unique_ptr<Step> step = bench::readStep(1);
    Material output;
    for (int c = 1; c <= components; ++c) output.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(c), 1.0);
    for (auto _ : state) {
      if (!step->writeMaterialToDatabase(&output, "Bench (V1) - Output")) state.SkipWithError("not written");
    }
  }
  CMaterialCommonSet::Destroy();
  CMaterialPropertySet::Destroy();
  CUOMDefaultsSet::Destroy();
  setMessageSink(previous);
  // The unit texts of a project without unit sets are reported; anything else is a failure.
  for (const std::string& text : shown)
    if (text != "Could not find requested Unit String in UOM Set") state.SkipWithError(text.c_str());
}
BENCHMARK(BM_WriteOutputMaterial)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
