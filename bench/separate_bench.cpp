// The demo step's Separate (operation 104) with a third layer: acetic acid (11360) is drawn
// off on its own before the water layer, so the vessel splits into toluene, acetic acid and
// water, two of them transferred. Simulated on files that a first run of the step has warmed;
// before every timed simulate the step and the vessels go back to where they were before the
// operation and the operation reads its parameters afresh (not timed). Bound: under 3 ms per
// simulate.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "operations/transfer/BatchSeparate.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kSeparate = 104;

constexpr char kThirdLayer[] = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1049, 104, 200096, NULL, 502);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1049, 1, 100043, NULL, NULL, NULL, 'Acid'),
  (1049, 1, 100041, NULL, 11360, NULL, NULL),
  (1049, 1, 100235, 100, NULL, NULL, NULL);
)sql";

void BM_DemoSeparateThreeLayers(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kThirdLayer);
    auto* op = dynamic_cast<BatchSeparate*>(run.operation(kSeparate));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kSeparate);
        op->readData(nullptr);
        state.ResumeTiming();
        if (!op->isDataValid() || op->getLayers().getCount() != 3 || op->simulate(1) != 0) {
          state.SkipWithError("the separate did not simulate its three layers");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_DemoSeparateThreeLayers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
