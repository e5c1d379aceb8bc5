// A whole production plan run through the host's entry: N batches of one step of 20
// scripted operations in series, reading the plan, simulating batch after batch and writing
// the results, with and without the plan's user-defined sequence (which builds every batch's
// chart from its records). "per batch" is the run's cost divided by N; at 40 batches it
// should stay within twice its value at 5.
//
// And the demo's plan of its step with N batches (30 to 1000): the cost per batch must not
// grow with the batches already simulated (at 1000 within 1.5 times that at 30), and 1000
// batches take under 10 s.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "BenchDemo.h"
#include "BenchProject.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "platform/host/MessageSink.h"
#include "support/DbFiles.h"
#include "support/RecipeStepRows.h"
#include "support/ScriptedRunOperation.h"

namespace bw {
namespace {

constexpr int kOperations = 20;

constexpr char kOptions[] = R"sql(
INSERT INTO SimulationOption
  (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, MaxDesignIterations, AlgorithmOption,
   JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, UnderFlow, SimulationSummaryMessage,
   MaxCalculation, RangeTypeID, ResultsRounding)
VALUES (1, 'BATCH', 0, 1, 0, 5, 'Literal SFC', 0, 0, 0, 0, 0, 0, 1, 1),
       (1, 'PLAN', 0, 1, 0, 5, 'Literal SFC', 0, 0, 0, 0, 0, 0, 1, 1);
INSERT INTO ProductionPlan (PlanID, PlanName, StartDateTime, OutputUOMSetID) VALUES (1, 'Bench', NULL, NULL);
)sql";

// The plan's detail rows: `batches` batches of step 1.
std::string planRows(int batches) {
  std::string sql = kOptions;
  for (int i = 0; i < batches; ++i)
    sql += "INSERT INTO ProductionPlanDetail (PlanID, RequirementID, StepID, Overlap, PlantID) VALUES (1, 1, 1, 1, 1);\n";
  return sql;
}

void BM_PlanRun(benchmark::State& state) {
  const int batches = static_cast<int>(state.range(0));
  const bool userSequence = state.range(1) != 0;
  test::ScriptedOperationType scripted;
  test::RecipeStepRows rows;
  rows.operationType = scripted.typeNumber();
  rows.startOperationType = 36;
  rows.unitProcedures.assign(1, std::vector<std::string>(kOperations, "Op"));
  bench::Project project(rows.sql(), planRows(batches));
  bench::ReferenceDatabases databases(rows.plantSql());
  if (userSequence) {
    std::ofstream file(Simulation::getUserSequenceFileName("Bench", 1));
    for (int batch = 1; batch <= batches; ++batch)
      for (int j = 1; j <= kOperations; ++j)
        file << batch << ", " << batch << ", 1, 1, " << test::RecipeStepRows::unitProcedureId(1) << ", "
             << test::RecipeStepRows::unitProcedureId(1) << ", " << test::RecipeStepRows::operationId(1, j) << ", Op\n";
  }
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });

  const auto expected = static_cast<std::size_t>(batches) * kOperations;
  for (auto _ : state) {
    EngineEntry entry;
    if (entry.simulatePlan(nullptr, 1, userSequence) != 0 || test::ScriptedOperationType::simulated().size() != expected) {
      state.SkipWithError(messages.empty() ? "the plan did not go through" : messages.front().c_str());
      break;
    }
    test::ScriptedOperationType::simulated().clear();
  }
  setMessageSink(previous);
  state.counters["per batch"] = benchmark::Counter(static_cast<double>(state.iterations()) * batches,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanRun)
    ->ArgsProduct({{5, 40}, {0, 1}})
    ->ArgNames({"batches", "user sequence"})
    ->Unit(benchmark::kMillisecond);

// The demo's plan 1 with `batches` line items of its step.
std::string demoPlanRows(int batches) {
  std::string sql = "DELETE FROM ProductionPlanDetail WHERE PlanID = 1;\n"
                    "UPDATE PlanRequirements SET Quantity = " + std::to_string(batches) + " WHERE PlanID = 1;\n"
                    "UPDATE PlanSummary SET NumberOfBatches = " + std::to_string(batches) + " WHERE PlanID = 1;\n";
  for (int i = 1; i <= batches; ++i)
    sql += "INSERT INTO ProductionPlanDetail (LineItemID, PlanID, RequirementID, StepID, Overlap, PlantID) VALUES (" +
           std::to_string(i) + ", 1, 1, 1, 0, 1);\n";
  return sql;
}

void BM_DemoPlanRun(benchmark::State& state) {
  const int batches = static_cast<int>(state.range(0));
  bench::DemoFiles files("", "", demoPlanRows(batches));
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  for (auto _ : state) {
    EngineEntry entry;
    entry.Initialize(files.projectDir, files.databaseDir);
    if (entry.simulatePlan(nullptr, 1, false) != 0) {
      state.SkipWithError(messages.empty() ? "the plan did not go through" : messages.back().c_str());
      break;
    }
  }
  // A step that lost its chart runs nothing, fast: every batch must have written its streams.
  const std::string results = files.projectDir + "VNPLAN_1.MDB";
  if (test::queryLong(results, "SELECT COUNT(DISTINCT BatchNumber) FROM StreamSummary") != batches ||
      test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE BatchNumber = " + std::to_string(batches) +
                                   " AND OperationID = 405") < 1)
    state.SkipWithError("the plan did not run every batch through the step");
  setMessageSink(previous);
  state.counters["per batch"] = benchmark::Counter(static_cast<double>(state.iterations()) * batches,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DemoPlanRun)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace bw
