// The text results of a step run (TIM, STR, CMP, MAT, UTL, AIR, CON, EQP, RXN) for a step of
// N five-component streams over 20 vessels used by 100 operations, written into memory.
// "per stream" should stay under 100 us, and 400 streams should cost at most 2.2 times 200.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "support/MaterialTestData.h"
#include "support/ScriptedOperation.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

// Measures how long a simulation takes to write its text results, with the plant, the step, the
// vessel uses and the streams set up by hand instead of by a run. Facility and step are wired
// together through bare pointers first and then handed to the Simulation, which owns them while
// the reports are written. Only writeStepTextResults() is timed. Messages are collected
// throughout, and a single one marks the benchmark as failed.
constexpr int kVessels = 20;
constexpr int kOperations = 100;
// PureComponent objects are built from these ids only after the component library exists.
const long kComponents[] = {test::kWaterID, test::kNitrogenID, test::kOxygenID, test::kBenzeneID, test::kTolueneID};

// The display units the reports ask for, in the engine's own units.
constexpr char kDisplayUnits[] = R"sql(
INSERT INTO TblUOMSet (UOMSetID, UOMSetName) VALUES (1, 'SI');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (1, 'Time', 's'), (1, 'Temperature', 'K'), (1, 'Pressure', 'pa'), (1, 'Mass', 'kg'), (1, 'Volume', 'Cubic m'),
  (1, 'VolumeFlowRate', 'Cubic m/s'), (1, 'Density', 'kg/Cubic m'), (1, 'HeatCapacity', 'J/kmole-K'),
  (1, 'Mole', 'kmole'), (1, 'MassFlowRate', 'kg/s'), (1, 'MassHeatCapacity', 'J/kg-K'), (1, 'MoleFlowRate', 'kmole/s'),
  (1, 'Viscosity', 'N-s/sqm'), (1, 'ThermalConductivity', 'watt/m-K'), (1, 'Energy', 'J'), (1, 'Currency', 'USD'),
  (1, 'AirEmissionFlowRate', 'kg/s'), (1, 'ParticleSize', 'm'), (1, 'Enthalpy', 'J/kmole');
)sql";

// Five components of 0.2 kmol each, liquid, over an hour.
std::unique_ptr<Stream> streamOf(const std::vector<PureComponent>& components, int i, EquipmentUnit* to) {
  Material material;
  for (const PureComponent& component : components) material.addPureComponentToPhaseInMaterial(LIQUID1, component, 0.2);
  auto stream = std::make_unique<Stream>(material);
  stream->setName("Stream " + std::to_string(i));
  stream->setStreamType(i % 2 == 0 ? "input" : "");
  stream->setBatchNumber(1);
  stream->setStartTime(60.0 * i);
  stream->setEndTime(60.0 * i + 3600.0);
  // Five times 0.2 kmol is 1 kmol, and over the 3600 s between start and end that is exactly this
  // rate, so amount and flow agree.
  stream->setMoleFlowRate(1.0 / 3600.0);
  // A null unit leaves the stream without a destination.
  if (to) stream->setToUnits(EquipmentUnitList(to));
  return stream;
}

void BM_StepTextResults(benchmark::State& state) {
  const int streams = static_cast<int>(state.range(0));
  bench::Project project(bench::kPlainStepRow, kDisplayUnits);
  bench::ReferenceDatabases databases(bench::vesselRows(kVessels));
  CUOMDefaultsSet::Instance(1);
  test::ComponentLibrary library(true);
  std::vector<PureComponent> components;
  for (long id : kComponents) components.emplace_back(id);
  std::vector<std::string> shown;
  // The sink refers to `shown`, so the previous sink has to be restored before this function
  // returns.
  MessageSink previous = setMessageSink([&](const std::string& text) { shown.push_back(text); });
  {
    Simulation simulation;
    auto facility = std::make_unique<Facility>(1, "Main Plant");
    std::unique_ptr<Step> owned = bench::readStep(1);
    // Kept because `owned` is given away below, while the step is still needed to add streams and
    // to build its SfcElement.
    Step* step = owned.get();
    step->setFacility(facility.get());
    step->setSimulation(&simulation);
    UnitProcedure* up = test::addUnitProcedure(*step, 11, "UP1");
    std::vector<BatchEquipmentUnit*> units;
    for (int v = 1; v <= kVessels; ++v) {
      units.push_back(bench::addVessel(v, *step, *facility));
      units.back()->resetForRun(&simulation);
    }
    for (int i = 0; i < kOperations; ++i) {
      test::ScriptedOperation* operation = test::addScriptedOperation(*step, *up, 100 + i, "Op", 300);
      // Each vessel gets five uses that do not overlap: vessel index 0 serves operations 0, 20,
      // 40, 60 and 80, from 0 to 300 s, from 12,000 to 12,300 s and so on.
      bench::addUse(*units[static_cast<std::size_t>(i % kVessels)], operation, 600.0 * i, 600.0 * i + 300);
    }
    // Only even streams have a destination, and an even i modulo 20 is even, so ten of the 20
    // vessels receive them: ten streams each for 200, twenty each for 400.
    for (int i = 0; i < streams; ++i)
      step->addStream(streamOf(components, i, i % 2 == 0 ? units[static_cast<std::size_t>(i % kVessels)] : nullptr));
    // Nothing is simulated here, so batch 1, the batch number of all the streams, is entered as
    // simulated by hand.
    test::StepResultsAccess(*step).setSimulatedBatches({1});
    simulation.addFacility(std::move(facility));
    simulation.addStep(std::move(owned), std::make_unique<SfcElement>(step));
    const RunFile files[] = {RunFile::TIM, RunFile::STR, RunFile::CMP, RunFile::MAT, RunFile::UTL, RunFile::AIR,
                             RunFile::CON, RunFile::EQP, RunFile::RXN, RunFile::DBG};
    for (auto _ : state) {
      state.PauseTiming();
      // The files are opened again for each iteration with the clock stopped, so the time covers
      // the writing alone.
      for (RunFile file : files) openRunFileInMemory(file);
      state.ResumeTiming();
      simulation.writeStepTextResults();
    }
    closeRunFiles();
    // The inverted rate is seconds per stream: 10 iterations of 200 streams in 0.1 s give 50 us.
    state.counters["per stream"] = benchmark::Counter(static_cast<double>(state.iterations() * streams),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  CUOMDefaultsSet::Destroy();
  setMessageSink(previous);
  // Checked after the simulation is gone, so messages from its teardown count as well; the first
  // one becomes the error text.
  if (!shown.empty()) state.SkipWithError(shown.front().c_str());
}
// The two sizes differ by a factor of two, so their times give the growth ratio directly.
BENCHMARK(BM_StepTextResults)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
