#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "platform/material/Materials.h"
#include "platform/material/PureComponentDataSource.h"

namespace {

// Ten made-up liquids with round correlation data, ids 1..10.
class BenchComponents : public bw::PureComponentDataSource {
 public:
  std::string getPath() const override { return "memory:bench"; }
  std::shared_ptr<const bw::PureComponentData> load(long id) override {
    if (id < 1 || id > 10) return nullptr;
    auto d = std::make_shared<bw::PureComponentData>();
    d->materialID = d->constantsMaterialID = id;
    d->name = "C" + std::to_string(id);
    d->phase = "Liquid1";
    d->molecularWeight = 50.0 + 10.0 * static_cast<double>(id);
    d->criticalTemperature = 500.0 + 10.0 * static_cast<double>(id);
    d->criticalPressure = 4e6;
    d->criticalCompressibility = 0.27;
    d->liquidDensity = block({1.0, 0.27, d->criticalTemperature, 0.28});
    d->liquidHeatCapacity = block({1.2e5, 100.0});
    d->vaporPressure = block({80.0, -6500.0, 0, 0, -9.0, 7e-6, 2});
    d->idealGasHeatCapacity = block({4e4, 1e5, 1500.0, 8e4, 700.0});
    return d;
  }

 private:
  static bw::CorrelationBlock block(std::initializer_list<double> c) {
    bw::CorrelationBlock b;
    b.given = true;
    std::size_t i = 0;
    for (double v : c) b.c[i++] = v;
    b.temperatureUnit = "K";
    return b;
  }
};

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
  auto previous = bw::Materials::Instance()->setDataSource(std::make_unique<BenchComponents>());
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
