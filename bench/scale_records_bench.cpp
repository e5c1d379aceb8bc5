// Scaling a step's stored recipe: 10,000 charge amounts (1,000 operations on the text
// recipe, ten groups each, one row a group) rewritten by a factor inside one transaction of
// the step database, which each iteration rolls back.
//
// Bound: under 50 us per rewritten row (the counter us_per_row, in microseconds of wall time;
// the rollback is not timed).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr int kRows = 10000;

constexpr char kRecipeRows[] = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label) SELECT 1, i, 5000 + i, 'Operation', 'Op' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) SELECT i, 5000 + (i - 1) / 10 + 1, 200001 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM)
SELECT i, i, 0, 100004, 10.0 + i % 97, 'kg' FROM n;
INSERT INTO Step (StepID, StepName) VALUES (1, 'Scaled');
)sql";

void BM_ScaleDatabaseRecords(benchmark::State& state) {
  bench::Project project(kRecipeRows);
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  dao::Database* step = getStepDB(1);
  double seconds = 0;  // wall time of the timed parts
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Simulation simulation;
    step->BeginTrans();
    const bool scaled = simulation.scaleUpDatabaseRecords(1, 2.0);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    step->Rollback();
    if (!scaled || simulation.getScaledOperations().getCount() != kRows) {
      state.SkipWithError(messages.empty() ? "the rows were not scaled" : messages.front().c_str());
      break;
    }
  }
  Simulation::releaseRunSingletons();
  setMessageSink(previous);
  if (state.iterations() > 0)
    state.counters["us_per_row"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * kRows);
}
BENCHMARK(BM_ScaleDatabaseRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
