// The cost of one air-emission event from the model's set-up to its emission streams (the
// shared preparation, the 1994 ACT displacement and the mass-balance cap, no default
// condenser, no control path) for a vented liquid of 10 and of 20 components. Bound: under 200 us warm for 10
// components, at most 2.2x that for 20, and no database query per model (the
// "queries_per_model" counter over the project and step databases).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEmissionEvent.h"
#include "database/DatabaseLocator.h"
#include "emissions/AirEmissionModel.h"
#include "platform/dao/Database.h"

namespace {

using namespace bw;

constexpr long kVessel = bench::kEventVessel;

// The vessel's last use by the operation took its liquid (0.1 kmol of each of the benchmark
// components 1..n) from 300 to 320 K over 600 s.
struct Event : bench::EmissionEvent {
  explicit Event(int components)
      : EmissionEvent([components](Contents& before, Contents& after) {
          for (long id = 1; id <= components; ++id) before.addComponentToPhase(LIQUID1, PureComponent(id), 0.1);
          before.setTemperature(300.0);
          after = before;
          after.setTemperature(320.0);
          after.setTime(600.0);
        }) {}
};

long queriesSoFar() {
  long n = 0;
  if (dao::Database* project = getProjectDB()) n += project->GetPrepareCount();
  if (dao::Database* stepDatabase = getStepDB(1)) n += stepDatabase->GetPrepareCount();
  return n;
}

void BM_AirEmissionEventFromSetUpToStreams(benchmark::State& state) {
  Event event(static_cast<int>(state.range(0)));
  AirEmissionRecord record;
  record.chosenUnitId = kVessel;
  record.airEmissionModelID = 8;
  const auto run = [&] {
    AirEmissionModel model;
    model.setUp(event.operation.get(), event.vessel, record, 1);
    model.calculate(event.operation.get());
    model.applyMassBalanceLimit();
    return model.getEmissionStreams().getCount();
  };
  run();  // warm: the defaults and the components are read once per run
  const long queries = queriesSoFar();
  for (auto _ : state) benchmark::DoNotOptimize(run());
  state.counters["queries_per_model"] =
      static_cast<double>(queriesSoFar() - queries) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AirEmissionEventFromSetUpToStreams)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
