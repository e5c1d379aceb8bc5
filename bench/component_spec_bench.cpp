// Cost of building an operation's component specification (a group of three components)
// on a warm step file built from the shipped schema: the time per record and the number of
// parameter-store lookups it runs, counted as the statements that read TblFieldData
// (bound: under 30 per record; the run stops with an error above it).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

#include "BenchProject.h"
#include "database/DatabaseLocator.h"
#include "database/OperationComponentSpec.h"
#include "platform/dao/Database.h"
#include "platform/material/Materials.h"

namespace {

using namespace bw;

constexpr long kLookupBound = 30;

// Group 1 of operation 40: three components with their percentages and phases, and the
// single values an operation reads.
const char* const kStepRows = R"sql(
INSERT INTO TblGroupData VALUES (1, 40, 200001, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 0, 100043, NULL, NULL, NULL, 'Mass'), (1, 0, 100065, 25, NULL, 'C', NULL), (1, 0, 100004, 250, NULL, 'kg', NULL),
  (1, 0, 100407, 20, NULL, NULL, NULL), (1, 0, 100409, NULL, NULL, NULL, 'Yes'),
  (1, 0, 100041, NULL, 1, NULL, NULL), (1, 1, 100041, NULL, 2, NULL, NULL), (1, 2, 100041, NULL, 3, NULL, NULL),
  (1, 0, 100047, 50, NULL, NULL, NULL), (1, 1, 100047, 30, NULL, NULL, NULL), (1, 2, 100047, 20, NULL, NULL, NULL),
  (1, 0, 100050, NULL, NULL, NULL, 'LIQUID1'), (1, 1, 100050, NULL, NULL, NULL, 'LIQUID1'),
  (1, 2, 100050, NULL, NULL, NULL, 'SOLID');
)sql";

// Components 1 to 3 from memory: the record is about the parameter store.
class Components : public PureComponentDataSource {
 public:
  std::string getPath() const override { return "memory:bench"; }
  std::shared_ptr<const PureComponentData> load(long materialID) override {
    auto data = std::make_shared<PureComponentData>();
    data->materialID = data->constantsMaterialID = materialID;
    data->name = "component " + std::to_string(materialID);
    data->phase = "Liquid1";
    data->molecularWeight = 18.0 * static_cast<double>(materialID);
    return data;
  }
};

// The step files with components from memory.
class StepFiles {
 public:
  StepFiles() : project_(kStepRows) {
    previous_ = Materials::Instance()->setDataSource(std::make_unique<Components>());
  }
  ~StepFiles() { Materials::Instance()->setDataSource(std::move(previous_)); }

 private:
  bench::Project project_;
  std::unique_ptr<PureComponentDataSource> previous_;
};

int countFieldReads(unsigned, void* counter, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql && std::strstr(sql, "TblFieldData")) ++*static_cast<long*>(counter);
  return 0;
}

void BM_OperationComponentSpecOfThreeComponents(benchmark::State& state) {
  StepFiles files;
  OperationComponentSpec warm(nullptr, 1, 1);  // opens the file and prepares the query
  if (warm.getComponentCount() != 3) state.SkipWithError("the group did not read");
  long lookups = 0;
  sqlite3_trace_v2(getStepDB(1)->handle(), SQLITE_TRACE_STMT, countFieldReads, &lookups);
  for (auto _ : state) {
    OperationComponentSpec spec(nullptr, 1, 1);
    benchmark::DoNotOptimize(spec.getRatio100407());
  }
  sqlite3_trace_v2(getStepDB(1)->handle(), 0, nullptr, nullptr);
  const double perRecord = static_cast<double>(lookups) / static_cast<double>(state.iterations());
  state.counters["lookups"] = perRecord;
  if (perRecord >= kLookupBound) state.SkipWithError("too many parameter-store lookups per record");
}
BENCHMARK(BM_OperationComponentSpecOfThreeComponents);

}  // namespace
