// Cost of the continuous still's model on the demo's solvent recovery: 499 kg of toluene with
// 0.5 kg of water fed over 1998 s, all the water and 2 % of the toluene overhead at a reflux
// ratio of 1. Each run finds both bubble points, splits the feed, works out both duties and
// searches the demo's services for steam on the reboiler and cooling water on the condenser.
// Bound: under 0.5 ms per run.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchServices.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDistillationModel.h"

namespace {

using namespace bw;

constexpr long kToluene = 11530;
constexpr long kWater = 11450;
constexpr long kSteam = 30003;
constexpr long kCoolingWater = 30001;
constexpr double kFeedTime = 1998.0;  // s

Stream feedOf(double tolueneKg, double waterKg) {
  Contents held;
  held.setTemperature(313.15);
  for (const auto& [id, kg] : {std::pair{kToluene, tolueneKg}, std::pair{kWater, waterKg}})
    held.addComponentToPhase(LIQUID1, PureComponent(id), kg / PureComponent(id).getMolecularWeight());
  Stream feed(static_cast<const Material&>(held));
  feed.initInterval(0.0, kFeedTime);
  feed.setMoleFlowRate(held.getMoles() / kFeedTime);
  return feed;
}

// Steam on the reboiler, cooling water on the condenser: the run that the demo makes.
bool servedAsTheDemo(const ContinuousDistillationModel& model) {
  const Array<Utility>& used = *model.getUtilities();
  return used.getCount() == 2 && used[0].getMaterialId() == kSteam && used[1].getMaterialId() == kCoolingWater &&
         model.getReboilerDuty() > 0 && model.getCondenserDuty() < 0;
}

void BM_ContinuousStill(benchmark::State& state) {
  bench::ServicesProject project("");
  const Stream feed = feedOf(499.0, 0.5);
  Array<PureComponent> components;
  components.add(PureComponent(kWater));
  components.add(PureComponent(kToluene));
  Array<std::string> products;
  products.add("Overhead");
  products.add("Overhead");
  Array<double> percents;
  percents.add(100.0);
  percents.add(2.0);
  const auto run = [&](ContinuousDistillationModel& model) {
    model.setFeedStream(feed, 1e35, "");
    model.setComponentTable(components, products, percents);
    model.setRefluxRatio(1.0);
    model.run();
  };
  {
    ContinuousDistillationModel first(nullptr);
    run(first);
    if (!servedAsTheDemo(first)) {
      state.SkipWithError("the still did not run as the demo's");
      return;
    }
  }
  for (auto _ : state) {
    ContinuousDistillationModel model(nullptr);
    run(model);
    benchmark::DoNotOptimize(model.getReboilerDuty());
  }
}
BENCHMARK(BM_ContinuousStill)->Unit(benchmark::kMillisecond);

}  // namespace
