// The demo step's Distil as a heat-transfer-limited distillation (model 37: V-100 heated
// through its jacket to the bubble point, then the toluene boiled off) on files a first run
// of the step has warmed, and a concentration's plot:
// - BM_HeatTransferLimitedDistil: one simulate of the operation, the run put back to where
//   it enters the Distil before each (bound: under 3 ms per call);
// - BM_ConcentrationPlotRows: a 121-point plot (one [PlotTable], one [CurveTable] and 121
//   [xyTable] rows) in the run's one transaction (bound: at most 3 times
//   BM_BareConcentrationPlotInserts, the same rows through bare prepared inserts).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "BenchPlotRows.h"
#include "operations/thermal/BatchDistillation.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kDistil = 112;

void BM_HeatTransferLimitedDistil(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run("UPDATE Operation SET ModelTypeID = 37 WHERE OperationID = 112;");
    auto* distil = dynamic_cast<BatchDistillation*>(run.operation(kDistil));
    if (!distil) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      distil->readData(nullptr);
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kDistil);
        state.ResumeTiming();
        if (distil->simulate(1) != 0 || distil->getTimeProfile().isEmpty()) {
          state.SkipWithError("the distillation did not heat and boil");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_HeatTransferLimitedDistil)->Unit(benchmark::kMillisecond);

// The concentration's scan: 121 points of percent distilled against a concentration.
void profile(Array<double>& x, Array<double>& y) {
  for (int i = 0; i <= 120; ++i) {
    x.add(100.0 * i / 120.0);
    y.add(50.0 + 2.0 * i);
  }
}

void BM_ConcentrationPlotRows(benchmark::State& state) {
  Array<double> x, y;
  profile(x, y);
  bench::writePlotRows(state, {1, kDistil, 1100}, x, y);
}
BENCHMARK(BM_ConcentrationPlotRows)->Unit(benchmark::kMicrosecond);

void BM_BareConcentrationPlotInserts(benchmark::State& state) {
  Array<double> x, y;
  profile(x, y);
  bench::writeBarePlotInserts(state, {1, kDistil, 1100}, x, y);
}
BENCHMARK(BM_BareConcentrationPlotInserts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
