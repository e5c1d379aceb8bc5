// Reading a step for a run on warmed database files: its plant, unit procedures, operations
// and transitions, then every operation's data, for steps of 30 and 300 operations in two
// unit procedures. The cost per operation should stay flat as the step grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "BenchProject.h"
#include "database/GroupDataSet.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "platform/host/MessageSink.h"
#include "support/RecipeStepRows.h"

namespace bw {
namespace {

constexpr long kType = 4;

std::unique_ptr<Operation> createScripted(long id, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<test::ScriptedOperation>(id, label, owner);
}

void BM_ReadStepAndOperationData(benchmark::State& state) {
  const int operations = static_cast<int>(state.range(0));
  test::RecipeStepRows rows;
  rows.unitProcedures.assign(2, {});
  for (int i = 0; i < operations; ++i) rows.unitProcedures[static_cast<std::size_t>(i % 2)].push_back("Op");
  bench::Project project(rows.sql());
  bench::Folder databases;
  const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
  tools::buildDatabase(databases.path + "/" + dblayout::kEquipmentDatabase,
                       {tools::readSqlScript(schemas + "equipment.sql"), {"bench plant", rows.plantSql()}});
  CDBConnectionMngr::Instance()->SetDatabaseDirPath(databases.path + "/");
  test::ScopedOperationCreator creator(kType, &createScripted);
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });

  for (auto _ : state) {
    Simulation simulation;
    if (simulation.readStep(rows.stepId) != 0) {
      state.SkipWithError(messages.empty() ? "the step was not read" : messages.front().c_str());
      break;
    }
  }
  state.counters["per operation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * operations,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  setMessageSink(previous);
  CGroupDataSet::Destroy();
  CUOMDefaultsSet::Destroy();
}
BENCHMARK(BM_ReadStepAndOperationData)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
