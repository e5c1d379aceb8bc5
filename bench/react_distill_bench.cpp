// Reactive distillation on the demo's warm files: the demo's React (operation 102) made a
// reactive distillation (type 52) of the same two charges and amidation set, which takes a
// tenth of V-100's water overhead at R = 1 over its 2 h. Before every timed simulate the
// step and the vessels go back to where they were before the operation, and the operation
// reads its parameters afresh (not timed). Bounds: the given time (model 0) under 3 ms per
// simulate, heat transfer through V-100's jacket (model 91) under 5 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kReact = 102;

std::string asReactiveDistillation(int modelTypeID) {
  return "UPDATE Operation SET OperationTypeID = 52, ModelTypeID = " + std::to_string(modelTypeID) +
         " WHERE OperationID = 102;"
         "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES"
         "  (1027, 102, 200046, NULL, 1), (1028, 102, 200001, NULL, 1);"
         "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) "
         "VALUES (1027, 1, 100094, NULL, 1100, NULL, NULL), (1027, 1, 100068, 2, NULL, 'h', NULL),"
         "  (1027, 1, 100062, 1, NULL, NULL, NULL), (1027, 1, 100057, NULL, 1, NULL, NULL),"
         "  (1028, 1, 100041, NULL, 11450, NULL, NULL), (1028, 1, 100047, 10, NULL, 'Percent', NULL),"
         "  (1028, 1, 100050, NULL, NULL, NULL, 'Overhead');";
}

void reactiveDistillation(benchmark::State& state, int modelTypeID) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(asReactiveDistillation(modelTypeID));
    Operation* op = run.operation(kReact);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kReact);
        op->readData(nullptr);
        state.ResumeTiming();
        if (!op->isDataValid() || op->getReactions().isEmpty() || op->getChargeCount() != 2 || op->simulate(1) != 0) {
          state.SkipWithError("the operation did not simulate its charges and reaction");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}

void BM_ReactiveDistillationGivenTime(benchmark::State& state) { reactiveDistillation(state, 0); }
BENCHMARK(BM_ReactiveDistillationGivenTime)->Unit(benchmark::kMillisecond);

void BM_ReactiveDistillationThroughTheJacket(benchmark::State& state) { reactiveDistillation(state, 91); }
BENCHMARK(BM_ReactiveDistillationThroughTheJacket)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
