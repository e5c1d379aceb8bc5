// The cost of moving one emission event to the worst ends of its operation's parameter
// ranges (MaxEmissions::applyRanges) on a warm step database: four range groups of the
// operation, each with a time and a temperature row, alone in the step's range data and among
// 400 range rows of other operations. Bound: under 1 ms per model with the operation's rows
// alone, at most 2x that with the 400 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEmissionEvent.h"
#include "database/RangeDataSet.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/MaxEmissions.h"
#include "operations/framework/Operation.h"

namespace {

using namespace bw;

constexpr long kRangeType = 1;
constexpr int kCode = 8;

// Operation 1's groups 1..4 (time then temperature, 200018): 3600 s and 320 K, each with a
// range of 10 % (category 1), then `others` range rows of fields of operations 2 and on.
std::string rangeRows(int others) {
  std::string sql = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4)
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber)
SELECT i, 1, 200018, i, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM)
SELECT (i + 1) / 2, 0, CASE i % 2 WHEN 1 THEN 100068 ELSE 100065 END, CASE i % 2 WHEN 1 THEN 3600 ELSE 320 END,
       CASE i % 2 WHEN 1 THEN 's' ELSE 'K' END FROM n;
INSERT INTO TblRangeData (FieldID, RangeTypeID, RangeCategory, Low) SELECT FieldID, 1, 1, 10 FROM TblFieldData;
)sql";
  if (others > 0)
    sql += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(others) +
           ") INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) "
           "SELECT 100 + i, 2 + i / 4, 200018, i, 1 FROM n;"
           "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) "
           "SELECT GroupID, 0, 100068, 600, 's' FROM TblGroupData WHERE GroupID > 100;"
           "INSERT INTO TblRangeData (FieldID, RangeTypeID, RangeCategory, Low) "
           "SELECT FieldID, 1, 1, 10 FROM TblFieldData WHERE GroupID > 100;";
  return sql;
}

const char* const kPreferredExtremes =
    "INSERT INTO [PREFER-MaximumEmissions] (AirEmissionModelID, Parameter, Value) VALUES "
    "(8, 'Time', 'maximum'), (8, 'Temperature', 'maximum');";

// The vessel's last use: 1 kmol of each of 10 components from 300 to 320 K over 3600 s.
struct RangedEvent : bench::EmissionEvent {
  explicit RangedEvent(int others)
      : EmissionEvent(bench::heatedLiquid(10, 1.0, 300.0, 320.0, 3600.0), "", kPreferredExtremes, false,
                      rangeRows(others)) {
    operation->setOperationTypeId(1);
  }
  ~RangedEvent() { CRangeDataSet::Destroy(); }
};

void BM_MaxEmissionsApplyRanges(benchmark::State& state) {
  RangedEvent event(static_cast<int>(state.range(0)));
  AirEmissionRecord record;
  record.chosenUnitId = bench::kEventVessel;
  record.airEmissionModelID = kCode;
  AirEmissionModel model;
  model.setUp(event.operation.get(), event.vessel, record, 1);
  const Contents end = model.getFinalState();
  const auto run = [&] {
    model.setFinalContents(end);
    MaxEmissions worst;
    worst.applyRanges(&model, event.operation.get(), kRangeType);
    return worst.getRangeGroups().getCount();
  };
  // Warm: the step's database and the shared range set are open.
  if (run() != 4) {
    state.SkipWithError("the operation's four range groups were not found");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(run());
  // Four groups of 10 % on 3600 s, each starting from the end state.
  state.counters["end_time_s"] = model.getFinalState().getTime();
}
BENCHMARK(BM_MaxEmissionsApplyRanges)->Arg(0)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
