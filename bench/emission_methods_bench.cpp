// The heating, vacuum and drying estimation methods beyond the preparation every method
// shares, on an event of 10 components, and a warm re-query of a shared emission-control set.
// Bounds: a method under 50 us; a warm OpenSet under 20 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEmissionEvent.h"
#include "BenchProject.h"
#include "database/EmissionControlSets.h"
#include "emissions/AirEmissionModel.h"

namespace {

using namespace bw;

constexpr long kVessel = bench::kEventVessel;
constexpr int kComponents = 10;

// The vessel's last use heated its liquid (0.1 kmol of each of the benchmark components
// 1..10, over 0.01 kmol of component 20 as its solid) from 300 to 320 K in 600 s, and dried
// it to half.
struct Event : bench::EmissionEvent {
  Event()
      : EmissionEvent([](Contents& before, Contents& after) {
          for (long id = 1; id <= kComponents; ++id) before.addComponentToPhase(LIQUID1, PureComponent(id), 0.1);
          before.addComponentToPhase(SOLID, PureComponent(20), 0.01);
          before.setTemperature(300.0);
          after = before;
          for (long id = 1; id <= kComponents; ++id) after.addComponentToPhase(LIQUID1, PureComponent(id), -0.05);
          after.setTemperature(320.0);
          after.setTime(600.0);
        }) {}
};

// A model through the preparation that `calculate` runs before the method, and no further.
struct PreparedModel : AirEmissionModel {
  void prepare(Operation* operation) {
    eventDuration_ = finalContents_.getTime() - initialContents_.getTime();
    systemPressure_ = finalContents_.getPressure();
    setActivityModelName(getActivityModelCode());
    collectComponentsFromLiquid();
    setControlDeviceConditions(operation, getEquipmentUnit());
    computePartialPressures();
  }
};

struct Method {
  int code;
  void (AirEmissionModel::*run)();
};

constexpr Method kMethods[] = {
    {4, &AirEmissionModel::calculateHeatCTG},    {11, &AirEmissionModel::calculateHeatACT},
    {32, &AirEmissionModel::calculateHeatMACT1}, {30, &AirEmissionModel::calculateHeatMACT2},
    {33, &AirEmissionModel::calculateHeatMACT3}, {6, &AirEmissionModel::calculateVacuum},
    {38, &AirEmissionModel::calculateVacuumMACT}, {25, &AirEmissionModel::calculateVacuumDrying},
    {7, &AirEmissionModel::calculateDryingWetSolids},
};

// The method alone: each iteration runs it on a copy of the prepared model (the copy and its
// deletion not timed).
void BM_EmissionMethodOnTenComponents(benchmark::State& state) {
  Event event;
  const Method& method = kMethods[state.range(0)];
  AirEmissionRecord record;
  record.chosenUnitId = kVessel;
  record.airEmissionModelID = method.code;
  record.leakRate = 1e-5;
  // The diagnostics blocks are made in the units of a run (the file is not open: writing it
  // is not the method's cost).
  test::ScopedDisplayUnits units{{{"Temperature", "K"}, {"Pressure", "Pa"}, {"Volume", "Cubic m"}, {"Mole", "kmole"}}};
  PreparedModel prepared;
  prepared.setUp(event.operation.get(), event.vessel, record, 1);
  prepared.prepare(event.operation.get());
  // Warm: the defaults and the components are read once per run.
  AirEmissionModel(prepared).calculate(event.operation.get());
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<AirEmissionModel>(prepared);
    state.ResumeTiming();
    ((*model).*method.run)();
    benchmark::DoNotOptimize(model->getUncontrolledEmission().getMoles());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetLabel("code " + std::to_string(method.code));
}
BENCHMARK(BM_EmissionMethodOnTenComponents)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// A path's devices read again for another path on the open shared set.
void BM_EmissionControlSetWarmRequery(benchmark::State& state) {
  bench::Project project(
      "", "INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES "
          "(1, 11, 1), (1, 12, 2), (2, 21, 1), (2, 22, 2), (2, 23, 3);");
  CECPEquipmentSequence* sequence = CECPEquipmentSequence::Instance();
  long path = 1;
  for (auto _ : state) {
    path = 3 - path;
    benchmark::DoNotOptimize(sequence->OpenSet(path, ""));
    benchmark::DoNotOptimize(sequence->m_EquipmentID);
  }
  releaseEmissionControlSets();
}
BENCHMARK(BM_EmissionControlSetWarmRequery)->Unit(benchmark::kMicrosecond);

}  // namespace
