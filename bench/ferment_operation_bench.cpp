// The demo step's Ferment (operation 301) with two charges, ethanol and oxygen (the water's
// charge taken out), simulated on files that a first run of the step has warmed. Before
// every timed simulate the step and the vessels go back to where they were before the
// operation, and the operation reads its parameters afresh (not timed). Bound: under 2 ms
// per simulate.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kFerment = 301;

constexpr char kTwoCharges[] = R"sql(
DELETE FROM TblFieldData WHERE GroupID = 3013;
DELETE FROM TblGroupData WHERE GroupID = 3013;
)sql";

void BM_DemoFermentTwoCharges(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kTwoCharges);
    Operation* op = run.operation(kFerment);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kFerment);
        op->readData(nullptr);
        state.ResumeTiming();
        if (!op->isDataValid() || op->getChargeCount() != 2 || op->simulate(1) != 0) {
          state.SkipWithError("the fermentation did not simulate with its two charges");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_DemoFermentTwoCharges)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
