// A step of 10 unit procedures in series, each of 50 scripted operations in series: the
// chart evaluation, the change detection and the run of one batch, first with every
// operation to simulate, then unchanged (nothing to simulate). The operations only set
// their end time and close their batch, so the time is the step's own per operation.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "recipe/Step.h"
#include "support/ScriptedOperation.h"
#include "support/StepRunDriver.h"

namespace bw {
namespace {

constexpr int kUnitProcedures = 10;
constexpr int kOperationsPerUnitProcedure = 50;
constexpr int kOperations = kUnitProcedures * kOperationsPerUnitProcedure;

// START and the unit procedures in series; operation ids 1 (START of each), 1000 x n + k.
std::unique_ptr<Step> buildStep() {
  std::unique_ptr<Step> step = bench::readStep(1);
  if (!step) return step;
  Step& s = *step;
  std::vector<SfcElement*> chart;
  for (int n = 0; n <= kUnitProcedures; ++n) {
    UnitProcedure* up = test::addUnitProcedure(s, 10 + n, n == 0 ? "START" : "UP" + std::to_string(n));
    chart.push_back(test::addUnitProcedureElement(s, up));
    std::vector<SfcElement*> elements;
    const int count = n == 0 ? 0 : kOperationsPerUnitProcedure;
    for (int k = 0; k <= count; ++k) {
      test::ScriptedOperation* operation =
          test::addScriptedOperation(s, *up, k == 0 ? 1 : 1000L * n + k, k == 0 ? "START" : "Op", k == 0 ? 0 : 10);
      operation->recordStarts = false;
      elements.push_back(test::addOperationElement(s, *up, operation));
    }
    test::connectInSeries(s, elements);
  }
  test::connectInSeries(s, chart, true);
  return step;
}

void perOperation(benchmark::State& state) {
  state.counters["per operation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kOperations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StepEvaluateDetectAndRun(benchmark::State& state) {
  bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Bench');");
  std::unique_ptr<Step> step = buildStep();
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  for (auto _ : state) {
    step->markAllOperationsUnsimulated();
    benchmark::DoNotOptimize(test::runInControllerOrder(*step));
  }
  perOperation(state);
}
BENCHMARK(BM_StepEvaluateDetectAndRun)->Unit(benchmark::kMicrosecond);

void BM_StepUnchangedRun(benchmark::State& state) {
  bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Bench');");
  std::unique_ptr<Step> step = buildStep();
  if (!step || test::runInControllerOrder(*step) != 0) {
    state.SkipWithError("the step could not be read or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(test::runInControllerOrder(*step));
  perOperation(state);
}
BENCHMARK(BM_StepUnchangedRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
