#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "foundation/neighbours.h"
#include "platform/material/Materials.h"

// Models equilibrate their contents after every step with the flash option on, and the
// heating and emission models ask for bubble points as often. Bounds: a flash of 10
// components under 500 us; the closed-vessel pressure near 1 atm no dearer than 40 such
// flashes (flash_equivalents <= 40); a bubble point of 5 components under 100 us.

namespace {

using namespace bw;

// Antoine constants (log10 P[mmHg] = A - B / (t[C] + C)) of common solvents, with round
// liquid densities (kmol/m3), molecular weights and critical temperatures.
struct Solvent {
  long id;
  const char* name;
  double a, b, c;
  double mw, tc, density;
};

constexpr Solvent kSolvents[] = {
    {1, "Benzene", 6.90565, 1211.033, 220.790, 78.11, 562.05, 11.2},
    {2, "Toluene", 6.95464, 1344.800, 219.482, 92.14, 591.75, 9.4},
    {3, "Water", 8.07131, 1730.63, 233.426, 18.015, 647.1, 55.3},
    {4, "Ethanol", 8.20417, 1642.89, 230.300, 46.07, 513.9, 17.1},
    {5, "Methanol", 8.08097, 1582.271, 239.726, 32.04, 512.6, 24.7},
    {6, "Acetone", 7.11714, 1210.595, 229.664, 58.08, 508.2, 13.6},
    {7, "n-Hexane", 6.87601, 1171.17, 224.41, 86.18, 507.6, 7.6},
    {8, "n-Heptane", 6.89385, 1264.37, 216.636, 100.2, 540.2, 6.8},
    {9, "o-Xylene", 6.99891, 1474.679, 213.686, 106.17, 630.3, 8.2},
    {10, "Ethylbenzene", 6.95719, 1424.255, 213.206, 106.17, 617.2, 8.1},
    {11, "Nitrogen", 6.49457, 255.68, 266.55, 28.013, 126.2, 28.9},
};

CorrelationBlock block(std::initializer_list<double> c) {
  CorrelationBlock b;
  b.given = true;
  std::size_t i = 0;
  for (double x : c) b.c[i++] = x;
  return b;
}

class SolventSource : public PureComponentDataSource {
 public:
  std::string getPath() const override { return "memory:bench"; }
  std::shared_ptr<const PureComponentData> load(long id) override {
    for (const Solvent& s : kSolvents) {
      if (s.id != id) continue;
      auto d = std::make_shared<PureComponentData>();
      d->materialID = d->constantsMaterialID = id;
      d->name = s.name;
      d->phase = id == 11 ? "Gas" : "Liquid1";
      d->molecularWeight = s.mw;
      d->criticalTemperature = s.tc;
      const double ln10 = std::log(10.0);
      d->vaporPressure = block({s.a * ln10 + std::log(101325.0 / 760.0), -s.b * ln10, s.c - 273.15});
      d->liquidDensity = block({s.density, 1.0, s.tc, 0.25});  // constant density
      d->liquidHeatCapacity = block({1.5e5});
      d->idealGasHeatCapacity = block({3.5e4});
      return d;
    }
    return nullptr;
  }
};

class Defaults : public ICOperationDefaultsSet {
 public:
  double getDefault(long id) const override { return id == 42 ? 298.15 : id == 43 ? 101325.0 : 0.0; }
};

class Vessel : public IEquipmentUnit {
 public:
  std::string getTag() const override { return "R-101"; }
  long getEquipmentClassId() const override { return 1; }
  std::uint32_t getClassRoles() const override { return 0; }
  double getCapacity() const override { return 4.0; }
  double getMaximumFillFactor() const override { return 0.8; }
  double getBedVolume() const override { return 1e35; }
  double getEffectiveCapacity() const override { return 4.0; }
  int isDefaultPressureEnabled() const override { return 0; }
  long getRequestedId() const override { return 0; }
  int getSelectionPriority() const override { return 0; }
  std::string getClassName() const override { return "Reactor"; }
  double getPressureSetting() override { return 101325.0; }
  long getHeadspaceGasId() override { return 0; }
  Array<long> getReactionComponentIds() const override { return {}; }
};

struct Setup {
  Setup() {
    Materials::Instance()->setDataSource(std::make_unique<SolventSource>());
    setOperationDefaultsProvider([this] { return &defaults; });
  }
  Defaults defaults;
};

Setup& setup() {
  static Setup s;
  return s;
}

// n solvents, equal parts, 1 kmol each, in LIQUID1.
Contents liquid(int n, double t) {
  setup();
  Contents c;
  c.setTemperature(t);
  for (int i = 0; i < n; ++i) c.addComponentToPhase(LIQUID1, PureComponent(kSolvents[i].id), 1.0);
  return c;
}

void BM_Flash10Components(benchmark::State& state) {
  const Contents feed = liquid(10, 360.0);
  for (auto _ : state) {
    Contents c = feed;
    benchmark::DoNotOptimize(c.flash(360.0, 101325.0));
  }
}
BENCHMARK(BM_Flash10Components)->Unit(benchmark::kMicrosecond);

// The ten solvents with a little nitrogen in a 4 m3 vessel at 337 K: about 1 atm. The
// reference is a flash of the same contents at the pressure found, where they split.
void BM_ClosedVesselPressureNearOneAtm(benchmark::State& state) {
  Vessel vessel;
  Contents feed = liquid(10, 337.0);
  feed.addComponentToPhase(VAPOR, PureComponent(11), 0.05);
  feed.setEquipmentUnit(&vessel);
  int status = 0;
  Contents out;
  Contents(feed).findClosedVesselPressure(out, 0.0, &status);
  const double found = out.getPressure();

  // The best of a few batches, so that a busy machine does not flatter the ratio.
  using Clock = std::chrono::steady_clock;
  constexpr int kBatches = 5, kTrials = 40;
  double flashSeconds = 1e35;
  for (int batch = 0; batch < kBatches; ++batch) {
    const auto flashStart = Clock::now();
    for (int i = 0; i < kTrials; ++i) {
      Contents c = feed;
      benchmark::DoNotOptimize(c.flash(337.0, found));
    }
    flashSeconds = std::min(flashSeconds, std::chrono::duration<double>(Clock::now() - flashStart).count() / kTrials);
  }

  double seconds = 1e35;
  for (auto _ : state) {
    const auto start = Clock::now();
    Contents c = feed;
    c.findClosedVesselPressure(out, 0.0, &status);
    benchmark::DoNotOptimize(out);
    seconds = std::min(seconds, std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["pressure_Pa"] = out.getPressure();
  state.counters["vapour_fraction"] = out.getPhaseFraction(VAPOR);
  state.counters["status"] = status;
  state.counters["flash_equivalents"] = seconds / flashSeconds;
}
BENCHMARK(BM_ClosedVesselPressureNearOneAtm)->Unit(benchmark::kMicrosecond);

void BM_BubblePoint5Components(benchmark::State& state) {
  const Contents c = liquid(5, 300.0);
  for (auto _ : state) benchmark::DoNotOptimize(c.getBubblePointTemperature(101325.0, false));
  state.counters["T_K"] = c.getBubblePointTemperature(101325.0, false);
}
BENCHMARK(BM_BubblePoint5Components)->Unit(benchmark::kMicrosecond);

}  // namespace
