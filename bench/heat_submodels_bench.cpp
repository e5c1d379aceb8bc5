// Cost of the heat sub-models on the sibling test medium: a short-cut heating run and an
// in-line exchanger run, each choosing among ten services of which the search tries nine
// chilled waters before the steam that serves. Bound: under 0.2 ms per run (the
// "ms_per_run" counter of each). And a vessel-package run that heats 100 kmol of the
// non-volatile test liquid through a conventional jacket with a hot liquid, working out both
// film coefficients at every derivative evaluation of its integration. Bound: under 40 us per
// derivative evaluation (its "us_per_derivative" counter, the run's time over the evaluations
// the run counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "BenchServices.h"
#include "database/OperationDefaultsSet.h"
#include "dbbuild/SqlToDatabase.h"
#include "equipment/AvailableUtilities.h"
#include "foundation/Contents.h"
#include "foundation/neighbours.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"
#include "submodels/heat/SubModelHeatExchanger.h"
#include "submodels/heat/SubModelShortCutHeat.h"
#include "submodels/heat/SubModelVesselPak.h"
#include "support/HeatTestMedia.h"
#include "support/HeatTestVessels.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

constexpr int kServices = 10;

// A project with the shipped operation defaults and a materials database holding the demo
// materials, the sibling medium, its steam and nine chilled waters (the demo's own services
// taken out); the list of available utilities is filled from it, steam first.
class HeatServices {
 public:
  HeatServices()
      : project(std::string(test::kSiblingMediumSql) +
                "DELETE FROM MaterialCommon WHERE MaterialTypeID = 4 AND MaterialID <> 31102;" +
                bench::chilledWaterServicesSql(33000, kServices - 1)) {}
  // Ten services with the steam first: a heating search tries it last.
  bool ready() const {
    const Array<Utility>& list = getAvailableUtilityList();
    return list.getCount() == kServices && list[0].getMaterialId() == test::kMediumSteamID;
  }

  bench::ServicesProject project;
};

// Runs `run` (true when the steam was chosen) and reports the mean time per run.
template <typename Run>
void measure(benchmark::State& state, Run run) {
  if (!run()) {
    state.SkipWithError("the steam was not chosen");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(run());
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["ms_per_run"] = elapsed.count() / static_cast<double>(state.iterations());
}

bool choseSteam(const Model& model) {
  return model.getUtilities()->getCount() == 1 &&
         (*model.getUtilities())[0].getMaterialId() == test::kMediumSteamID;
}

void BM_ShortCutHeatingAmongTenUtilities(benchmark::State& state) {
  HeatServices services;
  if (!services.ready()) {
    state.SkipWithError("the services were not read");
    return;
  }
  test::TestEquipmentUnit vessel("Vessel - Reactor", "Batch");
  vessel.addNumeric("Vessel Mass", 2000.0, "kg");
  vessel.addNumeric("%Vessel Mass for Heat Transfer Calculations", 50.0);
  vessel.addNumeric("Heat Capacity of the Vessel", 500.0, "J/kg-K");
  Material medium;
  medium.createFromMaterialID(test::kSiblingMediumID);
  Contents contents(medium);
  contents.setMoles(10.0);
  contents.setTemperature(293.15);
  contents.setEquipmentUnit(&vessel);
  measure(state, [&] {
    SubModelShortCutHeat sub;
    sub.setContents(contents);
    sub.setFinalTemperature(353.15);
    sub.setDuration(3600.0);
    sub.setOwnerCalculationCase(20);
    sub.run();
    sub.fillProfiles();
    return choseSteam(sub);
  });
}
BENCHMARK(BM_ShortCutHeatingAmongTenUtilities)->Unit(benchmark::kMicrosecond);

void BM_InLineExchangerAmongTenUtilities(benchmark::State& state) {
  HeatServices services;
  if (!services.ready()) {
    state.SkipWithError("the services were not read");
    return;
  }
  test::TestEquipmentUnit exchanger("Heat Exchanger", "Batch");
  Material medium;
  medium.createFromMaterialID(test::kSiblingMediumID);
  medium.setTemperature(293.15);
  Stream inlet(medium);
  inlet.setMoleFlowRate(0.01);
  inlet.setEndTime(600.0);
  measure(state, [&] {
    SubModelHeatExchanger sub(inlet);
    sub.setHeatExchangerUnit(&exchanger);
    sub.setOutletTemperature(353.15);
    sub.run();
    return choseSteam(sub);
  });
}
BENCHMARK(BM_InLineExchangerAmongTenUtilities)->Unit(benchmark::kMicrosecond);

void BM_VesselPackageRun(benchmark::State& state) {
  HeatServices services;
  const auto vessel = test::makeJacketedVessel();
  Material liquid;
  liquid.createFromMaterialID(test::kTestLiquidID);
  Contents contents(liquid);
  contents.setMoles(100.0);
  contents.setTemperature(293.15);
  contents.setEquipmentUnit(vessel.get());
  // The hot liquid at 423.15 K, 2 kmol/s, built from its material (no service row needed).
  liquid.setTemperature(423.15);
  Utility hot;
  hot.setStreams(Stream(liquid));
  hot.setMolarFlowRate(2.0);

  long evaluations = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SubModelVesselPak pak(&contents, 353.15);
    pak.setAgitatorSpeed(6.28318530718);
    pak.setUtility(hot);
    pak.run();
    evaluations += pak.getDerivativeEvaluations();
    benchmark::DoNotOptimize(pak.getDuration());
  }
  const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
  if (evaluations == 0) {
    state.SkipWithError("the package integrated nothing");
    return;
  }
  state.counters["us_per_derivative"] = elapsed.count() / static_cast<double>(evaluations);
  state.counters["derivatives_per_run"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VesselPackageRun)->Unit(benchmark::kMicrosecond);

}  // namespace
