// The cost of storing an operation's results: filing one stream into a step that holds
// 10,000 streams of the same two units at other times, none of them the same transfer
// (bound: under 50 us). Its result rows are measured in results_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchOperation.h"
#include "BenchProject.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

constexpr int kStepStreams = 10000;
constexpr int kFiled = 500;

Stream transfer(test::FakeEquipmentUnit* from, test::FakeEquipmentUnit* to, double start) {
  Stream s;
  s.setStartTime(start);
  s.setEndTime(start + 60.0);
  s.setMoleFlowRate(0.01);
  s.setFromUnits(EquipmentUnitList(from));
  s.setToUnits(EquipmentUnitList(to));
  return s;
}

// The engine's step takes the streams; it cannot give one back, so each iteration files a
// stream at a time of its own and the step grows by at most kFiled streams (5 %).
void BM_FileOneStreamIntoAStepOf10000(benchmark::State& state) {
  bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Bench');");
  std::unique_ptr<Step> step = bench::readStep(1);
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  test::FakeUnitProcedure up{1, step.get()};
  test::FakeEquipmentUnit a(1.0, "T-1"), b(1.0, "T-2");
  for (int i = 0; i < kStepStreams; ++i) step->addStream(std::make_unique<Stream>(transfer(&a, &b, i * 100.0)));
  bench::ResultsOperation op(1, "Transfer", &up);
  op.setDisplayName("Transfer", 1, 1);
  Array<Contents> states;
  Array<Utility> utilities;
  Array<EquipmentServiceSpec> services;
  Array<std::string> messages;
  Array<long> codes;
  int filed = 0;
  for (auto _ : state) {
    Array<Stream> streams;
    streams.add(transfer(&a, &b, -50.0 - filed));  // a time no filed stream has
    op.storeStreamResults(states, streams, utilities, services, messages, codes, 1);
    ++filed;
  }
  if (step->getStreamCount() != kStepStreams + filed) state.SkipWithError("a stream was not filed");
}
BENCHMARK(BM_FileOneStreamIntoAStepOf10000)->Iterations(kFiled)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
