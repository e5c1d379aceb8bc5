// The dry model with the constant-rate drying time (bound: 0.5 ms per run): 40 kg of
// sodium chloride wet with 10 kg of water dried to 5 % in a filter-dryer, the water
// condensed in a condenser and sent to a receiver. The components are the tests' published
// data, held in memory; every input is given, so no default is looked up.
#include <benchmark/benchmark.h>

#include "operations/solids/BatchDryModel.h"
#include "support/MaterialTestData.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

void BM_ConstantRateDryModelWithACondenser(benchmark::State& state) {
  test::ComponentLibrary components(true);
  test::TestEquipmentUnit dryer("Filter - Dryer", "Batch");
  test::TestEquipmentUnit condenser("Condenser", "Batch");
  test::TestEquipmentUnit receiverUnit("Vessel - Receiver", "Batch");
  Contents wet;
  wet.setTemperature(330.0);
  wet.addComponentToPhase(SOLID, PureComponent(test::kSodiumChlorideID), 40.0 / 58.44277);
  wet.addComponentToPhase(LIQUID1, PureComponent(test::kWaterID), 10.0 / 18.01528);
  wet.setEquipmentUnit(&dryer);
  Contents receiver;
  receiver.setEquipmentUnit(&receiverUnit);
  for (auto _ : state) {
    BatchDryModel model(&wet);
    model.setFinalPercentMoisture(5.0);
    model.setMoistureBasis("Dry");
    model.setCriticalMoisture(0.2);
    model.setEquilibriumMoisture(0.01);
    model.setDryingArea(2.0);
    model.setConstantMassFluxRate(1e-3);
    model.setDryingTemperature(350.0);
    model.setDryingPressure(101325.0);
    model.setCondenserUnit(&condenser);
    model.setCondenserTemperature(283.15);
    model.setReceiverContents(receiver);
    model.runForModelType(kConstantRateDryModel);
    benchmark::DoNotOptimize(model.getDuration());
  }
}
BENCHMARK(BM_ConstantRateDryModelWithACondenser)->Unit(benchmark::kMicrosecond);

}  // namespace
