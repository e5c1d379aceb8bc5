#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "BenchComponents.h"
#include "foundation/Contents.h"
#include "platform/material/Materials.h"
#include "platform/material/PureComponentDataSource.h"

namespace {

// Ten components spread over LIQUID1 and LIQUID2.
bw::Contents tenComponents(double scale, double temperature) {
  bw::Contents c;
  c.setTemperature(temperature);
  for (long id = 1; id <= 10; ++id)
    c.addComponentToPhase(id % 2 == 0 ? bw::LIQUID1 : bw::LIQUID2, bw::PureComponent(id),
                          scale * static_cast<double>(id));
  return c;
}

}  // namespace

// Every model step adds and removes contents: a sum of two ten-component, two-phase
// contents must stay well under 100 us.
static void BM_AddTwoContentsOfTenComponents(benchmark::State& state) {
  auto previous = bw::Materials::Instance()->setDataSource(std::make_unique<bw::bench::BenchComponents>());
  {
    const bw::Contents a = tenComponents(0.1, 300.0);
    const bw::Contents b = tenComponents(0.2, 350.0);
    for (auto _ : state) {
      bw::Contents sum = a + b;
      benchmark::DoNotOptimize(sum.getMoles());
    }
  }
  bw::Materials::Instance()->setDataSource(std::move(previous));
}
BENCHMARK(BM_AddTwoContentsOfTenComponents)->Unit(benchmark::kMicrosecond);
