// The demo step's Purge of V-100 (operation 114) with ten and with five nitrogen purges,
// read from the step database and simulated on files that a first run of the step has
// warmed. Before every timed pass the step and the vessels go back to where they were before
// the purge. Bound: under 1 ms per purge, and a ten-cycle purge at most 1.2 times a
// five-cycle one per cycle (read as the inverse of the items per second: one item a purge).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kPurge = 114;
constexpr long kPurgeGroup = 1141;

void purges(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string rows = "UPDATE TblFieldData SET DoubleValue = " + std::to_string(count) +
                           " WHERE GroupID = " + std::to_string(kPurgeGroup) + " AND FieldTypeID = 100045;";
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(rows);
    Operation* op = run.operation(kPurge);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kPurge);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the purge did not simulate");
          break;
        }
      }
      state.SetItemsProcessed(state.iterations() * count);
    }
  }
  setMessageSink(previous);
}

void BM_DemoPurge(benchmark::State& state) { purges(state); }
BENCHMARK(BM_DemoPurge)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
