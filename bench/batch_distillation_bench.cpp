// The batch distillation model on the tests' vapour-liquid components, held in memory:
// a time-specified run of a five-component pot (bound: 1 ms per run, the "ms_per_run"
// counter) and a concentration end point that scans 121 bottoms before it bisects (bound:
// 20 ms per run, and at most 150 us per scanned point, the "us_per_point" counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "foundation/Contents.h"
#include "foundation/neighbours.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "support/VleMaterials.h"

namespace {

using namespace bw;

constexpr int kScanPoints = 121;

// Ambient 298.15 K and 101325 Pa; every other default 0.
class Defaults : public ICOperationDefaultsSet {
 public:
  double getDefault(long id) const override { return id == 42 ? 298.15 : id == 43 ? 101325.0 : 0.0; }
};

class Setup {
 public:
  // Rows stay in internal units: no display unit set.
  Setup() {
    previousDefaults_ = setOperationDefaultsProvider([this] { return &defaults_; });
    previousUnits_ = setDisplayUnitsProvider([] { return nullptr; });
  }
  ~Setup() {
    setOperationDefaultsProvider(std::move(previousDefaults_));
    setDisplayUnitsProvider(std::move(previousUnits_));
  }

 private:
  test::VleMaterials materials_;
  Defaults defaults_;
  OperationDefaultsProvider previousDefaults_;
  DisplayUnitsProvider previousUnits_;
};

Contents pot(const std::map<long, double>& kmol) {
  Contents c;
  c.setTemperature(300.0);
  for (const auto& [id, amount] : kmol) c.addComponentToPhase(LIQUID1, PureComponent(id), amount);
  return c;
}

template <class Run>
void timed(benchmark::State& state, Run&& run, const char* counter, double perRun, double scale) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) run();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.counters[counter] = elapsed.count() * scale / (perRun * static_cast<double>(state.iterations()));
}

// Benzene, toluene, water, acetonitrile and nitromethane, 2 kmol each: 60 % of the benzene
// and 40 % of the acetonitrile go overhead at R = 2, the time from a boil-up rate.
void BM_TimeSpecifiedFiveComponents(benchmark::State& state) {
  Setup setup;
  const Contents still = pot({{test::kBenzeneID, 2.0},
                              {test::kTolueneID, 2.0},
                              {test::kWaterID, 2.0},
                              {test::kAcetonitrileID, 2.0},
                              {test::kNitromethaneID, 2.0}});
  Array<PureComponent> components;
  components.add(PureComponent(test::kBenzeneID));
  components.add(PureComponent(test::kAcetonitrileID));
  Array<double> percents;
  percents.add(60.0);
  percents.add(40.0);
  Array<std::string> destinations;
  destinations.add("Overhead");
  destinations.add("Overhead");
  timed(
      state,
      [&] {
        BatchDistillationModel model(still);
        model.setComponentSplits(components, percents, destinations);
        model.setRefluxRatio(2.0);
        model.setBoilUpRate(0.01, "kmole/s");
        model.run(13);
        benchmark::DoNotOptimize(model.getDuration());
      },
      "ms_per_run", 1.0, 1e3);
}
BENCHMARK(BM_TimeSpecifiedFiveComponents)->Unit(benchmark::kMicrosecond);

// A benzene / toluene / water pot whose water concentration in the bottoms is brought to
// 30 kmol/m3, the volatilities from the vapour pressures (benzene the key).
void BM_ConcentrationScan(benchmark::State& state) {
  Setup setup;
  const Contents still = pot({{test::kBenzeneID, 4.0}, {test::kTolueneID, 3.0}, {test::kWaterID, 3.0}});
  timed(
      state,
      [&] {
        BatchDistillationModel model(still);
        model.setDistillationTime(3600.0);
        model.setConcentrateComponent(PureComponent(test::kWaterID));
        model.setConcentrateEndPointType("Concentrate");
        model.setConcentrationFactor(30.0, "kmole/Cubic m");
        model.run(70);
        benchmark::DoNotOptimize(model.getConcentrationProfile().getCount());
      },
      "us_per_point", kScanPoints, 1e6);
}
BENCHMARK(BM_ConcentrationScan)->Unit(benchmark::kMillisecond);

}  // namespace
