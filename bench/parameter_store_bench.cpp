// Costs of an operation's parameter reading on warm files built from the shipped schemas:
// - CFieldDataSet::OpenSet for another group and field type on the same step database, a
//   re-query with the values normalised (bound for < 20 us per lookup);
// - COperationDefaultsSet::getDefault, answered from memory (bound for < 1 us).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchProject.h"
#include "database/FieldDataSet.h"
#include "database/OperationDefaultsSet.h"

namespace {

using namespace bw;

// The defaults set is destroyed before the project's files go.
class ProjectFiles {
 public:
  ProjectFiles() : project_(bench::kParameterStoreRows) {}
  ~ProjectFiles() { COperationDefaultsSet::Destroy(); }

 private:
  bench::Project project_;
};

void BM_FieldDataSetRequery(benchmark::State& state) {
  ProjectFiles files;
  CFieldDataSet* set = CFieldDataSet::Instance();
  if (!set->OpenSet(1, 1, 100060)) state.SkipWithError("open failed");
  long group = 0;
  for (auto _ : state) {
    group = group % 1000 + 1;
    if (!set->OpenSet(1, group, 100060 + group % 8)) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(set->m_DoubleValue);
  }
  state.counters["rows"] = static_cast<double>(set->GetRecordCount());
}
BENCHMARK(BM_FieldDataSetRequery);

void BM_GetDefault(benchmark::State& state) {
  ProjectFiles files;
  COperationDefaultsSet::Instance();
  long id = 0;
  for (auto _ : state) {
    id = id % 286 + 1;
    benchmark::DoNotOptimize(COperationDefaultsSet::Instance()->getDefault(id));
  }
}
BENCHMARK(BM_GetDefault);

}  // namespace
