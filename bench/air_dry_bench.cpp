// The air dry model (bound: 2 ms per run): 40 kg of sodium chloride wet with 10 kg of water
// in a 2 m3 dryer, dried to 0 % by 100 m3/h of humid air heated to 350 K for an hour, with
// 100 W of extra heat. One run gives the exhaust temperature and searches the cake's, the
// other gives the cake's and searches the exhaust's; both then search the headspace gas at
// the drying pressure. The components are the tests' published data, held in memory; the
// operation defaults are the shipped ones.
#include <benchmark/benchmark.h>

#include "BenchProject.h"
#include "operations/solids/BatchAirDryModel.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

void runAirDry(benchmark::State& state, bool exhaustGiven) {
  bench::Project project("");
  test::ComponentLibrary components(true);
  // The rows' units, which a bare project does not name.
  test::ScopedDisplayUnits units{{{"Temperature", "K"}, {"Pressure", "Pa"}, {"Energy", "J"}, {"Time", "s"}}};
  test::TestEquipmentUnit dryer("Dryer - Tray", "Batch");
  dryer.addNumeric("Capacity", 2.0, "Cubic m");
  dryer.addNumeric("Surface Area", 4.0, "Square m");
  test::TestEquipmentUnit receiverUnit("Vessel - Receiver", "Batch");
  Contents wet;
  wet.setTemperature(300.0);
  wet.addComponentToPhase(SOLID, PureComponent(test::kSodiumChlorideID), 40.0 / 58.44277);
  wet.addComponentToPhase(LIQUID1, PureComponent(test::kWaterID), 10.0 / 18.01528);
  wet.setEquipmentUnit(&dryer);
  Contents receiver;
  receiver.setEquipmentUnit(&receiverUnit);
  for (auto _ : state) {
    BatchAirDryModel model(&wet);
    model.setFinalPercentMoisture(0.0);
    model.setDryingTime(3600.0);
    model.setDryingPressure(101325.0);
    model.setDryingGasType("air");
    model.setDryingGasFlowRate(100.0);
    model.setDryingGasFlowRateUnit("Cubic m/h");
    model.setGasHumidity(0.005);
    model.setHeatedGasTemperature(350.0);
    model.setHeatInputRate(100.0);
    model.setReferenceArea(2.0);
    if (exhaustGiven)
      model.setDryingTemperature(335.0);
    else
      model.setCakeTemperature(305.0);
    model.setReceiverContents(receiver);
    model.runForModelType(0);
    if (!(model.getCakeTemperature() < model.getDryingTemperature()) || !(model.getHeadspaceMoles() > 0.0)) {
      state.SkipWithError("the searches did not run");
      break;
    }
    benchmark::DoNotOptimize(model.getHeadspaceMoles());
  }
}

void BM_AirDryFindingTheCakeTemperature(benchmark::State& state) { runAirDry(state, true); }
void BM_AirDryFindingTheExhaustTemperature(benchmark::State& state) { runAirDry(state, false); }
BENCHMARK(BM_AirDryFindingTheCakeTemperature)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AirDryFindingTheExhaustTemperature)->Unit(benchmark::kMicrosecond);

}  // namespace
