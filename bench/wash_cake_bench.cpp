// Ten slurry washes of a filter cake (bound: under 0.5 ms per run): 40 kg of sodium chloride
// holding 10 kg of mother liquor (9 kg of water, 1 kg of a solute) in a filter-dryer, each
// wash 10 kg of water reslurrying the cake down to 20 % moisture, the spent wash to a
// receiver. The components are the tests' published data, held in memory; every input is
// given, so no default is looked up. Every run is checked: the solute left follows ideal
// mixing (each wash keeps L / (L + W) = 1/2 of it) and the states balance with the streams.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchCharges.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/TransferSpec.h"
#include "operations/separation/BatchWashCakeModel.h"
#include "support/MaterialTestData.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

constexpr int kWashes = 10;
constexpr double kWaterMW = bench::kWaterMolecularWeight;
constexpr double kSaltMW = 58.44277;
constexpr double kSoluteMW = 100.0;  // the constant-property liquid
constexpr double kSoluteKg = 1.0;

// The failure of a run, or null when the run washed the cake as ideal mixing says (and, when
// asked, closed its balance).
const char* faultOf(const BatchWashCakeModel& model, int status, bool balance) {
  if (status != 0) return "the wash did not run";
  const Array<Contents>& states = *model.getContentsStates();
  if (states.getCount() < 2) return "the wash left no washed cake";
  const double left = states[1].getComponentMass(PureComponent(test::kConstantCpLiquidID));
  const double expected = kSoluteKg * std::pow(0.5, kWashes);
  if (!(std::abs(left - expected) <= 1e-9 * expected)) return "the washed cake does not follow ideal mixing";
  if (balance && !findConservationFaults(states, *model.getStreams(), {}).empty()) return "the wash does not balance";
  return nullptr;
}

void BM_TenSlurryWashesOfACake(benchmark::State& state) {
  test::ComponentLibrary components(true);
  components.add(test::constantCpLiquidData());
  test::TestEquipmentUnit dryer("Filter - Dryer", "Batch");
  test::TestEquipmentUnit receiverUnit("Vessel - Receiver", "Batch");
  Contents cake;
  cake.setTemperature(300.0);
  cake.addComponentToPhase(SOLID, PureComponent(test::kSodiumChlorideID), 40.0 / kSaltMW);
  cake.addComponentToPhase(LIQUID1, PureComponent(test::kWaterID), 9.0 / kWaterMW);
  cake.addComponentToPhase(LIQUID1, PureComponent(test::kConstantCpLiquidID), kSoluteKg / kSoluteMW);
  cake.setEquipmentUnit(&dryer);
  Contents receiver;
  receiver.setEquipmentUnit(&receiverUnit);
  TransferSpec spentWash;
  spentWash.setFirstContents(receiver);
  const ChargeSpec water = bench::waterCharge(10.0, 600.0);
  // The whole balance of the first run; every run after it is the same.
  bool balanced = false;
  for (auto _ : state) {
    BatchWashCakeModel model(cake);
    model.setWashCharge(water);
    model.setSpentWashTransfer(&spentWash);
    model.setWashType("Slurry");
    model.setNumberOfWashes(kWashes);
    model.setMoistureAfterWashing(20.0);
    const int status = model.run();
    if (const char* fault = faultOf(model, status, !balanced)) {
      state.SkipWithError(fault);
      break;
    }
    balanced = true;
  }
}
BENCHMARK(BM_TenSlurryWashesOfACake)->Unit(benchmark::kMicrosecond);

}  // namespace
