// The kinetic reactor's profiles as plot rows on a warm results file: 21 profile times,
// temperature, mass, a composition curve per component and the three duties, committed
// once per write as the run's transaction is.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchComponents.h"
#include "BenchResults.h"
#include "database/RCurveTableSet.h"
#include "database/RPlotTableSet.h"
#include "database/RxyTableSet.h"
#include "database/ResultsDatabase.h"
#include "external/dynamic/DravenorProfilePlots.h"
#include "platform/material/Materials.h"

namespace bw {
namespace {

void BM_DravenorProfilePlots(benchmark::State& state) {
  const long components = state.range(0);
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>(components));
  DravenorProfilePlots plots;
  plots.stepID = 1;
  plots.operationID = 2;
  plots.reactorID = 3;
  plots.condenserID = 4;
  plots.heatingName = "Steam";
  plots.coolingName = "Cooling Water";
  plots.condenserName = "Brine";
  DravenorProfiles profiles;
  for (long id = 1; id <= components; ++id) plots.components.add(PureComponent(id));
  for (int i = 0; i <= 20; ++i) {
    profiles.time.add(360.0 * i);
    profiles.temperature.add(300.0 + i);
    profiles.mass.add(1000.0 - i);
    profiles.heatingDuty.add(1.0e5);
    profiles.coolingDuty.add(-2.0e5);
    profiles.condenserDuty.add(-5.0e4);
  }
  for (long c = 0; c < components; ++c)
    for (int i = 0; i <= 20; ++i) profiles.composition.add(1.0 / static_cast<double>(components));

  bench::Results results;
  ResultsDatabase::Instance(results.path);
  // Warms the file and the sets.
  bool written = writeDravenorProfilePlots(plots, profiles);
  ResultsDatabase::Instance("")->commit();
  for (auto _ : state) {
    written = writeDravenorProfilePlots(plots, profiles) && written;
    ResultsDatabase::Instance("")->commit();
  }
  CRPlotTableSet::Destroy();
  CRCurveTableSet::Destroy();
  CRxyTableSet::Destroy();
  ResultsDatabase::Destroy();
  Materials::Instance()->setDataSource(std::move(previous));
  if (!written) state.SkipWithError("the rows were not written");
}

BENCHMARK(BM_DravenorProfilePlots)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
