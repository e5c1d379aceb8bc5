// Filtration in place (bound: under 2 ms per call, parameter reads included): the demo's own
// drain of FD-300 (1300), which takes the toluene the split and the press left standing there
// through the medium to STORE in 15 min. Simulated on files that a first run of the step has
// warmed; before every timed call the step and the vessels go back to where they were before
// the operation (not timed), then the operation reads its parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kDrain = 401;

void BM_FilterInPlaceOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run;
    auto* op = dynamic_cast<BatchFilterInPlace*>(run.operation(kDrain));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (!(op->getTransferTime() > 0.0)) {
      state.SkipWithError("the first run moved no mother liquor");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kDrain);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the filtration in place did not simulate");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_FilterInPlaceOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
