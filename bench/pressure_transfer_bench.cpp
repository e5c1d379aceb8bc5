// One pressure transfer of 10 kmol of liquid from a 3 m3 vessel under nitrogen into a 25 m3
// vessel: both vessels brought to their pressures, the transfer with make-up gas in the
// source and displaced gas from the destination, and both brought to their pressures after.
// The liquid (100 kg/kmol, 8 kmol/m3) and nitrogen are held in memory. Bound: under 2 ms with
// the flash calculation off, under 20 ms with it on.
#include <benchmark/benchmark.h>

#include "BenchProject.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/transfer/BatchPressureTransferModel.h"
#include "support/MaterialTestData.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

Contents heldContents(test::TestEquipmentUnit& unit, double liquidKmol, double nitrogenKmol) {
  Contents contents;
  contents.setTemperature(300.0);
  if (liquidKmol > 0.0) contents.addComponentToPhase(LIQUID1, PureComponent(test::kConstantCpLiquidID), liquidKmol);
  contents.addComponentToPhase(VAPOR, PureComponent(test::kNitrogenID), nitrogenKmol);
  contents.setEquipmentUnit(&unit);
  return contents;
}

void runTransfers(benchmark::State& state, bool flash) {
  test::ComponentLibrary library;
  library.add(test::constantCpLiquidData());
  library.add(test::nitrogenData());
  bench::Project project("");
  test::TestEquipmentUnit source("Vessel - Reactor", "Batch");
  test::TestEquipmentUnit destination("Vessel - Receiver", "Batch");
  source.setCapacity(3.0);
  destination.setCapacity(25.0);
  source.disableDefaultPressure();
  destination.disableDefaultPressure();
  const Contents sourceContents = heldContents(source, 10.0, 0.07);
  const Contents destinationContents = heldContents(destination, 0.0, 1.0);
  const bool saved = flashCalculationOption;
  flashCalculationOption = flash;
  for (auto _ : state) {
    BatchPressureTransferModel model(sourceContents, destinationContents);
    model.setSourcePressure(3e5);
    model.setDestinationPressure(1e5);
    model.setPercent(50.0);
    model.runCase(0);
    benchmark::DoNotOptimize(model.getStreams()->getCount());
  }
  flashCalculationOption = saved;
}

void BM_PressureTransferWithoutFlash(benchmark::State& state) { runTransfers(state, false); }
void BM_PressureTransferWithFlash(benchmark::State& state) { runTransfers(state, true); }

}  // namespace

BENCHMARK(BM_PressureTransferWithoutFlash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressureTransferWithFlash)->Unit(benchmark::kMillisecond);
