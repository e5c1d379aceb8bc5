// Tablet coating (bound: under 2 ms per call, parameter reads included): the demo's coat of
// step 2 (2503), CP-670's 100 kg of tablets coated to 3 % from T-675's suspension in two spray
// stages, with air heated by steam. Simulated on files that a first run of the step has
// warmed; before every timed call the step and the vessels go back to where they were before
// the operation (not timed), then the operation reads its parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchCoat.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kTabletingStep = 2;
constexpr long kCoat = 2503;
constexpr char kSpray[] = "Coating Solution Stream from T-675.";

int sprayStreams(const Step& step) {
  int count = 0;
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == kSpray) ++count;
  return count;
}

void BM_TwoStageCoatingOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run("", "", kTabletingStep);
    auto* op = dynamic_cast<BatchCoat*>(run.operation(kCoat));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (op->getStages().getCount() != 2 || sprayStreams(*run.step()) != 2) {
      state.SkipWithError("the first run did not spray in two stages");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kCoat);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the coating did not simulate");
          break;
        }
      }
      if (sprayStreams(*run.step()) != 2) state.SkipWithError("the last call did not spray in two stages");
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_TwoStageCoatingOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
