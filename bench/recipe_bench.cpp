// Evaluating and running a unit procedure of 500 scripted operations in series, once per
// batch: the chart's own cost per element (the operations only set their end time).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchProject.h"
#include "recipe/Step.h"
#include "support/ScriptedOperation.h"

namespace bw {
namespace {

constexpr int kOperations = 500;

void BM_UnitProcedureEvaluateAndRun(benchmark::State& state) {
  bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Bench');");
  std::unique_ptr<Step> step = bench::readStep(1);
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  UnitProcedure* up = test::addUnitProcedure(*step, 11, "UP1");
  std::vector<SfcElement*> elements;
  for (long id = 1; id <= kOperations + 1; ++id) {
    test::ScriptedOperation* operation = test::addScriptedOperation(*step, *up, id, id == 1 ? "START" : "Op", 1);
    operation->recordStarts = false;
    elements.push_back(test::addOperationElement(*step, *up, operation));
  }
  test::connectInSeries(*step, elements);

  for (auto _ : state) {
    for (SfcElement* element : elements) element->setSimulated(false);
    up->resetActiveList();
    up->resetTransitionTokens();
    up->evaluateOperationSequence(1);
    up->setStartTime(0);
    benchmark::DoNotOptimize(up->simulate(1));
  }
  state.counters["per element"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kOperations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitProcedureEvaluateAndRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
