// Costs of the reaction data and the stoichiometry sub-model, on a set of ten reactions of
// three coefficients each (C_i + C_i+1 -> C_i+2 over the ten bench components):
// - reading the set from a warm materials database, as the reaction operations do in their
//   readData (bound: under 1 ms per reaction; the "ms_per_reaction" counter);
// - reading a set of five of them (data set 2), as the quench and the separate do in theirs
//   (bound: under 200 us per set);
// - applying it to a ten-component contents (bound: under 50 us per reaction; the
//   "us_per_reaction" counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchReactionFiles.h"
#include "foundation/Contents.h"
#include "operations/framework/DataSetReactions.h"
#include "properties/Reaction.h"
#include "submodels/material/SubModelReactionStoichiometry.h"

namespace {

using namespace bw;

constexpr int kReactions = 10;

using bench::ReactionFiles;

Array<Reaction> readSet(long dataSetID = 1) { return readDataSetReactions(dataSetID); }

void BM_ReadTenReactions(benchmark::State& state) {
  ReactionFiles files;
  if (readSet().getCount() != kReactions) {  // also warms the file and the components
    state.SkipWithError("the reaction set did not read");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(readSet().getCount());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["ms_per_reaction"] = ms / static_cast<double>(state.iterations() * kReactions);
}
BENCHMARK(BM_ReadTenReactions)->Unit(benchmark::kMillisecond);

void BM_ReadFiveReactionSet(benchmark::State& state) {
  ReactionFiles files;
  if (readSet(2).getCount() != 5) {  // also warms the file and the components
    state.SkipWithError("the five-reaction set did not read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(readSet(2).getCount());
}
BENCHMARK(BM_ReadFiveReactionSet)->Unit(benchmark::kMicrosecond);

void BM_ApplyTenReactions(benchmark::State& state) {
  ReactionFiles files;
  const Array<Reaction> reactions = readSet();
  Contents contents;
  contents.setTemperature(330.0);
  for (long id = 1; id <= 10; ++id) contents.addComponentToPhase(LIQUID1, PureComponent(id), 1.0);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SubModelReactionStoichiometry model;
    model.setReactions(reactions);
    model.setContents(contents);
    model.run();
    benchmark::DoNotOptimize(model.getHeatOfReaction());
  }
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  state.counters["us_per_reaction"] = us / static_cast<double>(state.iterations() * kReactions);
}
BENCHMARK(BM_ApplyTenReactions)->Unit(benchmark::kMicrosecond);

}  // namespace
