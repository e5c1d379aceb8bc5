// Cost of a buffer tank's holdup: computeHoldup walks every interval and adds the streams
// active in it, so it costs intervals x active streams. On one grid of 21 time points,
// 200 streams must cost at most 5 times what 50 streams cost (about 4 expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "BenchComponents.h"
#include "equipment/ContinuousStorage.h"
#include "platform/material/Materials.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

// Stream k starts at point k mod 20 and runs 1 to 7 steps of 60 s, never past point 20;
// every fourth stream draws from the tank. Any count from 20 on lays the same 21 points.
void fill(ContinuousStorage& tank, int count) {
  for (int k = 0; k < count; ++k) {
    const int first = k % 20;
    const int last = std::min(20, first + 1 + k % 7);
    const bool draw = k % 4 == 3;
    Stream s = test::makeFlow({1 + k % 10, 60.0 * first, 60.0 * last, draw ? 0.001 : 0.01, draw ? &tank : nullptr,
                               draw ? nullptr : &tank, nullptr, draw ? 0 : 1 + k % 3});
    tank.recordUse(nullptr, nullptr, &s, nullptr, nullptr, nullptr, draw ? 0 : 1 + k % 3, draw ? -1 : 1);
  }
}

void BM_ComputeHoldup(benchmark::State& state) {
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    ContinuousStorage tank{test::TestEquipmentUnit("Buffer Tank", "Batch")};
    fill(tank, static_cast<int>(state.range(0)));
    for (auto _ : state) {
      tank.computeHoldup();
      benchmark::DoNotOptimize(tank.getLastContents());
    }
    if (tank.getTimePointCount() != 21) state.SkipWithError("the grid is not the same");
    state.SetComplexityN(state.range(0));
  }
  Materials::Instance()->setDataSource(std::move(previous));
}
BENCHMARK(BM_ComputeHoldup)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
