// Cost of reading one charge record from a warm step database, in warm readFieldValue
// calls on the same group (bound: at most 40). The counter "readFieldValue_calls" is the
// time of one record over the time of one readFieldValue, both measured here.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchProject.h"
#include "database/FieldDataSet.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"

namespace {

using namespace bw;

// Step 1's charge group 1: a plain charge of 100 kg over 30 min into a stream "Feed", with
// the texts a user typically leaves empty, among the parameter-store rows of the other
// benchmarks.
const std::string kChargeRows = std::string(bench::kParameterStoreRows) + R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber)
  VALUES (5001, 900, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (5001, 1, 100004, 100, NULL, 'kg', NULL), (5001, 1, 100068, 30, NULL, 'min', NULL),
  (5001, 1, 100018, 200, NULL, 'kg/h', NULL), (5001, 1, 100033, NULL, NULL, NULL, 'Feed'),
  (5001, 1, 100060, NULL, NULL, NULL, ''), (5001, 1, 100197, NULL, NULL, NULL, ''),
  (5001, 1, 100198, NULL, NULL, NULL, ''), (5001, 1, 100091, NULL, NULL, NULL, 'C-17'),
  (5001, 1, 100092, NULL, 3, NULL, NULL), (5001, 1, 100146, 2, NULL, NULL, NULL),
  (5001, 1, 100123, 10, NULL, 'min', NULL), (5001, 1, 100145, 0, NULL, 's', NULL);
)sql";

constexpr long kGroup = 5001;
constexpr long kFieldTypes[] = {100004, 100068, 100018, 100033, 100060, 100146, 100123, 100145};

// Seconds per warm readFieldValue on the charge group.
double secondsPerReadFieldValue() {
  CFieldDataSet* set = CFieldDataSet::Instance();
  double value = 0;
  constexpr int kCalls = 4000;
  for (long type : kFieldTypes) readFieldValue(type, &value, set, 1, kGroup);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) readFieldValue(kFieldTypes[i % 8], &value, set, 1, kGroup);
  benchmark::DoNotOptimize(value);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

void BM_ReadFieldValueOnChargeGroup(benchmark::State& state) {
  bench::Project project(kChargeRows);
  CFieldDataSet* set = CFieldDataSet::Instance();
  double value = 0;
  int i = 0;
  for (auto _ : state) {
    readFieldValue(kFieldTypes[i++ % 8], &value, set, 1, kGroup);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ReadFieldValueOnChargeGroup);

void BM_ReadChargeSpec(benchmark::State& state) {
  bench::Project project(kChargeRows);
  const double perCall = secondsPerReadFieldValue();
  ChargeSpec(nullptr, 1, kGroup, -999999999, 0);  // warm
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ChargeSpec charge(nullptr, 1, kGroup, -999999999, 0);
    benchmark::DoNotOptimize(charge.getAmount());
  }
  const double perRecord =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["readFieldValue_calls"] = perCall > 0 ? perRecord / perCall : 0.0;
}
BENCHMARK(BM_ReadChargeSpec);

}  // namespace
