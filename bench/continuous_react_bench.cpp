// The continuous reactor's model on a ten-component feed through the ten reactions of the
// bench set (read once from the warm materials database, as the operation's readData does),
// isothermal at the feed's temperature, so that each pass reacts, works out the duty and
// searches the (empty) list of utilities before building the product stream. Bound: under
// 2 ms per simulate.
#include <benchmark/benchmark.h>

#include "BenchReactionFiles.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousReactModel.h"
#include "operations/framework/DataSetReactions.h"

namespace {

using namespace bw;

void BM_ContinuousReactTenReactions(benchmark::State& state) {
  bench::ReactionFiles files;
  const Array<Reaction> reactions = readDataSetReactions(1);
  if (reactions.getCount() != 10) {
    state.SkipWithError("the reaction set did not read");
    return;
  }
  Contents held;
  held.setTemperature(330.0);
  for (long id = 1; id <= 10; ++id) held.addComponentToPhase(LIQUID1, PureComponent(id), 1.0);
  Stream feed(static_cast<const Material&>(held));
  feed.initInterval(0.0, 1000.0);
  feed.setMoleFlowRate(held.getMoles() / 1000.0);
  for (auto _ : state) {
    ContinuousReactModel model(nullptr);
    model.setFeedStream(feed, 1e35, "");
    model.setReactions(reactions);
    model.run();
    if (model.getStreams()->getCount() != 2 || !(model.getHeatDuty() < 0)) {
      state.SkipWithError("the feed did not react into one product");
      break;
    }
  }
}
BENCHMARK(BM_ContinuousReactTenReactions)->Unit(benchmark::kMillisecond);

}  // namespace
