// The demo's filter (constant pressure, model 60: V-310's slurry through FD-300's 4 m2), on
// files a first run of the step has warmed:
// - BM_ConstantPressureFilter: one readData and simulate, V-310 and FD-300 put back before
//   each, its parameter reads included (bound: under 2 ms per call);
// - BM_FilterPlotsBesideBareInserts: its two plots (filtrate flow and cake depth against time,
//   11 points each) in the run's one transaction, beside the same rows through bare prepared
//   inserts (bound: "ratio" at most 3).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchBareInsert.h"
#include "BenchDemo.h"
#include "BenchResultsWrite.h"
#include "database/RCurveTableSet.h"
#include "database/RPlotTableSet.h"
#include "database/RxyTableSet.h"
#include "operations/framework/PlotRows.h"
#include "operations/separation/BatchFilter.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kFilter = 402;
constexpr long kFilterDryer = 1300;
constexpr int kProfilePoints = 11;

// The demo's run with its filter ready to simulate again from what V-310 and FD-300 held
// before it.
class FilterRun {
 public:
  FilterRun() { filter_ = dynamic_cast<BatchFilter*>(run_.operation(kFilter)); }
  BatchFilter* filter() const { return filter_ && filter_->getFilterUnit() ? filter_ : nullptr; }
  void reset() { run_.undoFrom(kFilter); }

 private:
  bench::DemoRun run_;
  BatchFilter* filter_ = nullptr;
};

bool filtered(const BatchFilter& filter) {
  return filter.getSlurryTransferTime() > 0.0 && filter.getTimeProfile().getCount() == kProfilePoints;
}

void BM_ConstantPressureFilter(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    FilterRun run;
    BatchFilter* filter = run.filter();
    if (!filter) state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    for (auto _ : state) {
      if (!filter) break;
      state.PauseTiming();
      run.reset();
      state.ResumeTiming();
      filter->readData(nullptr);
      if (filter->simulate(1) != 0 || !filtered(*filter)) {
        state.SkipWithError("the filter formed no cake");
        break;
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_ConstantPressureFilter)->Unit(benchmark::kMillisecond);

// The two plots of one simulate, in the demo's display units.
void BM_FilterPlotsBesideBareInserts(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    FilterRun run;
    BatchFilter* filter = run.filter();
    if (filter) {
      run.reset();
      if (filter->simulate(1) != 0) filter = nullptr;
    }
    if (!filter || !filtered(*filter)) {
      state.SkipWithError("the filter formed no cake");
    } else {
      const Array<double>& t = filter->getTimeProfile();
      bench::writerBesideBareInserts(state, [&](const std::string& path, bench::InsertOrder* order) {
        return bench::timedResultsWrite(path, order, [&] {
          const bool written = addTimeProfilePlot(4, 1, kFilter, kFilterDryer, t, filter->getFlowRateProfile(),
                                                  "VolumeFlowRate", 0.0, 0.0) &&
                               addTimeProfilePlot(3, 1, kFilter, kFilterDryer, t, filter->getCakeDepthProfile(),
                                                  "Length", 0.0, 0.0);
          // The plot sets stay open on their database; the next write has a fresh one.
          CRPlotTableSet::Destroy();
          CRCurveTableSet::Destroy();
          CRxyTableSet::Destroy();
          return written;
        });
      });
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_FilterPlotsBesideBareInserts)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace bw
