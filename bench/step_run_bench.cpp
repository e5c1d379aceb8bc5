// A step of 10 unit procedures in series, each of 50 scripted operations in series, using
// 100 units: the chart evaluation, the change detection, the run of one batch and the
// potential batch size over the units, first with every operation to simulate, then
// unchanged (nothing to simulate). The operations only set their end time and close their
// batch, and the units answer their volumes at once, so the time is the step's own.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "recipe/Step.h"
#include "support/ScriptedOperation.h"
#include "support/StepRunDriver.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

constexpr int kUnitProcedures = 10;
constexpr int kOperationsPerUnitProcedure = 50;
constexpr int kOperations = kUnitProcedures * kOperationsPerUnitProcedure;
constexpr int kUnits = 100;
constexpr char kStepRow[] = "INSERT INTO Step (StepID, StepName, BatchSize) VALUES (1, 'Bench', 10);";

// A 2 m3 vessel (fill factor 0.8) whose batch filled it to `largest` m3 at most and
// `smallest` m3 at least.
class SizedUnit : public test::TestEquipmentUnit {
 public:
  SizedUnit(double largest, double smallest) : largest_(largest), smallest_(smallest) {
    setClass("Vessel - Reactor", "Batch");
    addNumeric("Capacity", 2.0, "Cubic m");
    addNumeric("Maximum Fill Factor (0 - 1)", 0.8);
  }
  double getMaximumVolume(IOperation** reachedBy) const override {
    if (reachedBy) *reachedBy = nullptr;
    return largest_;
  }
  double getMinimumVolume() const override { return smallest_; }

 private:
  double largest_;
  double smallest_;
};

std::vector<std::unique_ptr<SizedUnit>> addUnits(Step& step) {
  std::vector<std::unique_ptr<SizedUnit>> units;
  for (int i = 0; i < kUnits; ++i) {
    units.push_back(std::make_unique<SizedUnit>(0.5 + 0.01 * i, 0.1 + 0.001 * i));
    step.addEquipmentUnit(units.back().get());
  }
  return units;
}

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

void BM_StepEvaluateDetectRunAndSize(benchmark::State& state) {
  bench::Project project(kStepRow);
  std::unique_ptr<Step> step = buildStep();
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  const std::vector<std::unique_ptr<SizedUnit>> units = addUnits(*step);
  for (auto _ : state) {
    step->markAllOperationsUnsimulated();
    benchmark::DoNotOptimize(test::runInControllerOrder(*step));
    step->calculatePotentialBatchSize();
  }
  perOperation(state);
}
BENCHMARK(BM_StepEvaluateDetectRunAndSize)->Unit(benchmark::kMicrosecond);

void BM_StepUnchangedRun(benchmark::State& state) {
  bench::Project project(kStepRow);
  std::unique_ptr<Step> step = buildStep();
  if (!step || test::runInControllerOrder(*step) != 0) {
    state.SkipWithError("the step could not be read or run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(test::runInControllerOrder(*step));
  perOperation(state);
}
BENCHMARK(BM_StepUnchangedRun)->Unit(benchmark::kMicrosecond);

void BM_StepPotentialBatchSize(benchmark::State& state) {
  bench::Project project(kStepRow);
  std::unique_ptr<Step> step = bench::readStep(1);
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  const std::vector<std::unique_ptr<SizedUnit>> units = addUnits(*step);
  for (auto _ : state) step->calculatePotentialBatchSize();
  if (step->getPotentialBatchSize() <= 0) state.SkipWithError("no potential batch size");
  state.counters["per unit"] = benchmark::Counter(static_cast<double>(state.iterations()) * kUnits,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepPotentialBatchSize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
