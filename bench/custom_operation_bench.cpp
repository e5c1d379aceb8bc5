// The demo step's React (operation 102) made a custom step calculated in the program: one
// charge (the aniline; the anhydride goes in with the first charge), the amidation set, two
// hours isothermal. Each pass reads its parameters and simulates, on files that a first run
// of the step has warmed; before it the step and the vessels go back to where they were
// before the operation (not timed). Bound: under 2 ms per read and simulate.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kCustom = 102;

constexpr char kCustomStep[] = R"sql(
UPDATE Operation SET OperationTypeID = 63, ModelTypeID = 196 WHERE OperationID = 102;
UPDATE TblGroupData SET OperationID = 101, GroupIndex = 300003, SequenceNumber = 3 WHERE GroupID = 1026;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (6301, 102, 200086, NULL, 1),
  (6302, 102, 200040, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (6301, 1, 100095, NULL, NULL, NULL, 'V-100'),
  (6301, 1, 100094, NULL, 1100, NULL, NULL),
  (6301, 1, 100068, 2, NULL, 'h', NULL),
  (6301, 1, 100192, NULL, NULL, NULL, 'Isothermal'),
  (6302, 1, 100057, NULL, 1, NULL, NULL);
)sql";

void BM_CustomStepReadAndSimulate(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kCustomStep);
    Operation* op = run.operation(kCustom);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      int streams = -1;
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kCustom);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->getReactions().getCount() != 1 || op->simulate(1) != 0) {
          state.SkipWithError("the custom step did not simulate its reaction");
          break;
        }
        // Every pass files the same streams into the step, none more.
        if (streams == -1) streams = run.step()->getStreamCount();
        if (run.step()->getStreamCount() != streams) {
          state.SkipWithError("a pass left streams of an earlier one");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_CustomStepReadAndSimulate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
