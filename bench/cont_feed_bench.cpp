// Cost of a continuous operation's primary feed from a continuous unit: the step's streams
// are walked once (twice when none goes into the process unit), so the cost is linear in
// the step's streams. Over 1,000 streams it must stay under 1 us per stream, and 4,000
// streams at most 5 times what 1,000 cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchComponents.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/Stream.h"
#include "platform/material/Materials.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedContOperation.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

void BM_BuildPrimaryFeedStream(benchmark::State& state) {
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    const int count = static_cast<int>(state.range(0));
    ContEquipmentUnit source{test::TestEquipmentUnit("Filter - Continuous", "Continuous")};
    ContEquipmentUnit filter{test::TestEquipmentUnit("Filter - Continuous", "Continuous")};
    test::FakeStep step{7, "Step A"};
    test::FakeUnitProcedure up{1, &step, "UP"};
    test::ScriptedContOperation draw{301, "Draw", &up};
    draw.setUnits(&source, &filter);
    // Twenty batches of streams from the source; those of batch 20 go into the filter.
    std::vector<std::unique_ptr<Stream>> streams;
    for (int k = 0; k < count; ++k) {
      const int batch = 1 + k % 20;
      streams.push_back(std::make_unique<Stream>(test::makeFlow(
          {1 + k % 10, 60.0 * k, 60.0 * (k + 1), 0.01, &source, batch == 20 ? &filter : nullptr, nullptr, batch})));
      step.streams.add(streams.back().get());
    }
    Stream feed;
    int candidates = 0;
    for (auto _ : state) {
      candidates = draw.buildPrimaryFeedStream(feed, 20);
      benchmark::DoNotOptimize(feed.getMoleFlowRate());
    }
    if (candidates != count / 20) state.SkipWithError("not every stream of the batch was a candidate");
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
  }
  Materials::Instance()->setDataSource(std::move(previous));
}
BENCHMARK(BM_BuildPrimaryFeedStream)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
