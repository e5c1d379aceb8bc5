// Tablet pressing (bound: under 1 ms per call, parameter reads included): the demo's press of
// step 2 (2401), FB-650's dried granules pressed on TP-660 into 0.0005 kg tablets sent to
// CP-670. Simulated on files that a first run of the step has warmed; before every timed call
// the step and the vessels go back to where they were before the operation (not timed), then
// the operation reads its parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchTablet.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kTabletingStep = 2;
constexpr long kPress = 2401;
constexpr char kTablets[] = "Product stream from TP-660 to CP-670.";

bool pressedTablets(const Step& step) {
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == kTablets) return true;
  return false;
}

void BM_TabletPressOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run("", "", kTabletingStep);
    auto* op = dynamic_cast<BatchTablet*>(run.operation(kPress));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (!pressedTablets(*run.step())) {
      state.SkipWithError("the first run pressed no tablets");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kPress);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the press did not simulate");
          break;
        }
      }
      if (!pressedTablets(*run.step())) state.SkipWithError("the last call pressed no tablets");
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_TabletPressOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
