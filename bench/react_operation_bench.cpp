// The demo step's React (operation 102) with its amidation set listed three times, so that it
// runs three reactions, simulated by the shortcut on files that a first run of the step has
// warmed. Before every timed simulate the step and the vessels go back to where they were
// before the operation, and the operation reads its parameters afresh (not timed: reading
// the reactions is the reaction data's own benchmark). Bound: under 2 ms per simulate.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kReact = 102;

// Data set 1 twice more on the React's reaction group.
constexpr char kThreeReactions[] = R"sql(
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1024, 2, 100057, NULL, 1, NULL, NULL), (1024, 3, 100057, NULL, 1, NULL, NULL);
)sql";

void BM_DemoReactThreeReactions(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kThreeReactions);
    Operation* op = run.operation(kReact);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      int streams = -1;
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kReact);
        op->readData(nullptr);
        state.ResumeTiming();
        if (!op->isDataValid() || op->getReactions().getCount() != 3 || op->simulate(1) != 0) {
          state.SkipWithError("the operation did not simulate its three reactions");
          break;
        }
        // Every pass files the same streams into the step, none more.
        if (streams == -1) streams = run.step()->getStreamCount();
        if (run.step()->getStreamCount() != streams) {
          state.SkipWithError("a pass left streams of an earlier one");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_DemoReactThreeReactions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
