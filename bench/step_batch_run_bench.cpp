// A whole first run of one step through the host's entry: reading the step and its
// operations, simulating them, writing the step row and the results database, on SQLite
// files that earlier iterations have warmed. Scripted operations in series in one unit
// procedure; "per operation" is the run's cost divided by their number. Both count wall
// time: a run waits on its files as much as it computes. It should stay within 3 ms and grow
// little with the step (compare 50, 200 and 400).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchProject.h"
#include "entry/EngineEntry.h"
#include "platform/host/MessageSink.h"
#include "support/RecipeStepRows.h"
#include "support/ScriptedRunOperation.h"

namespace bw {
namespace {

void BM_FirstStepRun(benchmark::State& state) {
  const int operations = static_cast<int>(state.range(0));
  test::ScriptedOperationType scripted;
  test::RecipeStepRows rows;
  rows.operationType = scripted.typeNumber();
  rows.startOperationType = 36;
  rows.unitProcedures.assign(1, std::vector<std::string>(static_cast<std::size_t>(operations), "Op"));
  bench::Project project(rows.sql(), bench::kBatchRunOptions);
  bench::ReferenceDatabases databases(rows.plantSql());
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });

  for (auto _ : state) {
    EngineEntry entry;
    if (entry.simulateBatch(nullptr, rows.stepId) != 0 ||
        test::ScriptedOperationType::simulated().size() != static_cast<std::size_t>(operations)) {
      state.SkipWithError(messages.empty() ? "the run did not go through" : messages.front().c_str());
      break;
    }
    test::ScriptedOperationType::simulated().clear();
  }
  setMessageSink(previous);
  state.counters["per operation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * operations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FirstStepRun)->Arg(50)->Arg(200)->Arg(400)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
