// The liquid-liquid equilibrium split of a settled vessel: ten listed liquids, five in each
// liquid phase, with partition coefficients from 0.2 to 5 and 10 % of the liquid unlisted
// (it joins the bottom layer). Bounds: at most 142 balance evaluations (the top of the
// range, the grid and 101 halvings) and under 50 us per split. The components are the
// benchmarks' made-up liquids, held in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchComponents.h"
#include "operations/separation/BatchExtractModel.h"
#include "platform/material/Materials.h"
#include "platform/material/PureComponentDataSource.h"

namespace bw {
namespace {

constexpr long kListed = 10;

void BM_EquilibriumSplitOfTenListedLiquids(benchmark::State& state) {
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>(kListed + 1));
  {
    Contents vessel;
    vessel.setTemperature(300.0);
    Array<PureComponent> components;
    Array<double> coefficients;
    for (long id = 1; id <= kListed; ++id) {
      vessel.addComponentToPhase(id <= kListed / 2 ? LIQUID1 : LIQUID2, PureComponent(id), static_cast<double>(id));
      components.add(PureComponent(id));
      coefficients.add(0.2 * std::pow(25.0, static_cast<double>(id - 1) / (kListed - 1)));
    }
    vessel.addComponentToPhase(LIQUID1, PureComponent(kListed + 1), 6.0);
    int evaluations = 0;
    double psi = 0.0;
    for (auto _ : state) {
      BatchExtractModel model;
      model.setContents(vessel);
      model.setPartitionCoefficients(components, coefficients, "Bottom");
      model.splitByPartition();
      evaluations = model.getBalanceEvaluations();
      psi = model.getTopFraction();
      benchmark::DoNotOptimize(model.getTopLayer().getMoles());
    }
    if (!(psi > 0.0)) state.SkipWithError("the split found no root");
    if (evaluations > 142) state.SkipWithError("more balance evaluations than the range, the grid and the halvings");
    state.counters["balance evaluations"] = evaluations;
    state.counters["top fraction"] = psi;
  }
  Materials::Instance()->setDataSource(std::move(previous));
}
BENCHMARK(BM_EquilibriumSplitOfTenListedLiquids)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
