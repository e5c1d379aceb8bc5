// A slurry worked through a basket centrifuge in 20 drops (bound: under 0.3 ms per drop):
// 2000 kg of sodium chloride in 18000 kg of water, each drop charging its share over 10 min,
// the cake drained to 10 % moisture, washed three times with 50 kg of water to 20 %, 15 %
// and 10 %, discharged over 5 min, and the emptied basket rinsed with 20 kg of water. The
// components are the tests' published data, held in memory; every input is given, so no
// default is looked up. Every run is checked: all 20 drops ran, each discharging into the
// cake receiver, with no message; the first run's states balance with its streams.
#include <benchmark/benchmark.h>

#include "BenchCharges.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchMultiDropCentrifugeModel.h"
#include "support/MaterialTestData.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

constexpr int kDrops = 20;
constexpr double kWaterMW = bench::kWaterMolecularWeight;
constexpr double kSaltMW = 58.44277;

Contents heldIn(IEquipmentUnit* unit, double saltKg, double waterKg) {
  Contents c;
  c.setTemperature(300.0);
  if (saltKg > 0.0) c.addComponentToPhase(SOLID, PureComponent(test::kSodiumChlorideID), saltKg / kSaltMW);
  if (waterKg > 0.0) c.addComponentToPhase(LIQUID1, PureComponent(test::kWaterID), waterKg / kWaterMW);
  c.setEquipmentUnit(unit);
  return c;
}

// The failure of a run, or null when every drop ran (and, when asked, the run balanced).
const char* faultOf(const BatchMultiDropCentrifugeModel& model, const IEquipmentUnit* cakeReceiver, bool balance) {
  if (model.getNumberOfDrops() != kDrops) return "the run did not count 20 drops";
  if (!model.getMessageCodes()->isEmpty()) return "the run reported a message";
  int discharges = 0;
  for (const Stream& stream : *model.getStreams())
    if (stream.getToUnit() == cakeReceiver && stream.getMoleFlowRate() > 0.0) ++discharges;
  if (discharges != kDrops) return "not every drop discharged its cake";
  if (balance && !findConservationFaults(*model.getContentsStates(), *model.getStreams(), model.getReactingUnits())
                      .empty())
    return "the run does not balance";
  return nullptr;
}

void BM_TwentyDropsWithWashesAndARinse(benchmark::State& state) {
  test::ComponentLibrary components(true);
  test::TestEquipmentUnit basket("Centrifuge - Basket", "Batch");
  basket.addNumeric("Capacity", 2.0, "Cubic m");
  test::TestEquipmentUnit feedTank("Vessel - Slurry", "Batch");
  test::TestEquipmentUnit liquorTank("Vessel - Receiver", "Batch");
  test::TestEquipmentUnit washTank("Vessel - Receiver", "Batch");
  test::TestEquipmentUnit cakeBin("Vessel - Receiver", "Batch");
  const Contents slurry = heldIn(&feedTank, 2000.0, 18000.0);
  const Contents separator = heldIn(&basket, 0.0, 0.0);
  const Contents liquor = heldIn(&liquorTank, 0.0, 0.0);
  const Contents spentWash = heldIn(&washTank, 0.0, 0.0);
  const Contents cake = heldIn(&cakeBin, 0.0, 0.0);
  ChargeSpec slurryCharge;
  slurryCharge.setAmount(slurry.getMoles());
  slurryCharge.setChargeTime(600.0);
  const ChargeSpec wash = bench::waterCharge(50.0, 120.0);
  const ChargeSpec rinse = bench::waterCharge(20.0, 60.0);

  bool balanced = false;
  for (auto _ : state) {
    BatchMultiDropCentrifugeModel model(slurry, separator);
    model.setNumberOfDrops(kDrops);
    model.setSlurryCharge(slurryCharge);
    model.setSlurryMoisture(10.0);
    model.setSlurrySolidsRetention(100.0);
    model.setSlurryAfterChargeTime(60.0);
    model.setSlurryLiquorDestination(liquor);
    model.setFirstWashCharge(wash);
    model.setSecondWashCharge(wash);
    model.setThirdWashCharge(wash);
    model.setFirstWashMoisture(20.0);
    model.setSecondWashMoisture(15.0);
    model.setThirdWashMoisture(10.0);
    model.setFirstWashSolidsRetention(100.0);
    model.setSecondWashSolidsRetention(100.0);
    model.setThirdWashSolidsRetention(100.0);
    model.setFirstWashLiquorDestination(spentWash);
    model.setSecondWashLiquorDestination(spentWash);
    model.setThirdWashLiquorDestination(spentWash);
    model.setDischargeDestination(cake);
    model.setDischargeTime(300.0);
    model.setPostDischargeWashCharge(rinse);
    model.setPostDischargeHoldTime(30.0);
    model.setPostDischargeWashDestination(spentWash);
    model.run();
    if (const char* fault = faultOf(model, &cakeBin, !balanced)) {
      state.SkipWithError(fault);
      break;
    }
    balanced = true;
  }
  // Time per drop: the run's time divided over its drops.
  state.counters["per_drop"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDrops,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TwentyDropsWithWashesAndARinse)->Unit(benchmark::kMicrosecond);

}  // namespace
