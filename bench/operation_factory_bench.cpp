// Cost of building one operation from its [Operation] row on a warm project database:
// the class lookup, the models-library and minimum-batch-size reads and the construction.
// Bounds: under 100 us a call, and at most 2x that when [ModelsLibrary] grows from 50 to
// 5,000 rows (compare BM_CreateOperation/50 with BM_CreateOperation/5000).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchProject.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "engine/Simulation.h"
#include "operations/framework/Operation.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

// `models` library rows (model types 1..models) and a minimum-batch-size row per type.
std::string projectRows(long models) {
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(models) +
         ") INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) "
         "SELECT i, 'Model ' || i, 'bench', 'Form' FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 91) "
         "INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, "
         "DefaultCheckForMinimumBatchSize) SELECT i, i % 2, 0 FROM n;";
}

void BM_CreateOperation(benchmark::State& state) {
  const long models = state.range(0);
  bench::Project project("", projectRows(models));
  test::FakeUnitProcedure unitProcedure;
  long modelType = 0;
  for (auto _ : state) {
    // Spread over the library so that rows near its end are read as often as the first.
    modelType = modelType % models + 1;
    std::unique_ptr<Operation> operation =
        Simulation::createOperation(700, "Charge", "Charge", 36, modelType, 2, 3, &unitProcedure);
    benchmark::DoNotOptimize(operation.get());
  }
  CGroupDataSet::Destroy();
}
BENCHMARK(BM_CreateOperation)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
