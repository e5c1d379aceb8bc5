// Costs of the property facades on a warm materials database of 100 materials, each with all
// 150 rows of the thermodynamic facade:
// - loading one material through the thermodynamic facade, as the property file writer does
//   (bound: under 20 us per property lookup; the "us_per_lookup" counter);
// - Update of a full record (150 rows) against Update of a record with one value: each is one
//   transaction, so the full record costs a small multiple of the single value, not 150 times
//   it (the "full_over_single" counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/host/DBConnectionMngr.h"
#include "properties/CVNThermoPropertiesSet.h"

namespace {

using namespace bw;

constexpr int kMaterials = 100;
constexpr int kLookupsPerMaterial = 150;

// Materials 1..100 with a row for each thermodynamic property number.
constexpr char kThermoRows[] = R"sql(
WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 100)
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) SELECT i, 'Material ' || i, 1 FROM m;
WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 100),
     p(n) AS (SELECT 71 UNION ALL SELECT n + 1 FROM p WHERE n < 465)
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM)
SELECT i, n, n * 0.5, 'K' FROM m, p WHERE n <= 165 AND n NOT IN (115, 117, 118) OR n >= 408;
)sql";

class ThermoFiles {
 public:
  ThermoFiles() {
    const std::string source = BW_SOURCE_DIR;
    tools::buildDatabase(folder_.path + "/materials.db",
                         {tools::readSqlScript(source + "/db/schema/materials.sql"), {"bench materials", kThermoRows}});
    CDBConnectionMngr::Instance()->SetCalledFromVantrel(0);
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder_.path);
  }
  ~ThermoFiles() {
    CVNThermoPropertiesSet::Destroy();
    CDBConnectionMngr::Destroy();
  }
  ThermoFiles(const ThermoFiles&) = delete;
  ThermoFiles& operator=(const ThermoFiles&) = delete;

 private:
  bench::Folder folder_;
};

void BM_LoadThermoMaterial(benchmark::State& state) {
  ThermoFiles files;
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  if (!thermo->OpenSet(-1, "", "") || thermo->records.getCount() != kMaterials) {  // also warms the file
    state.SkipWithError("the materials did not load");
    return;
  }
  long id = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    id = id % kMaterials + 1;
    benchmark::DoNotOptimize(thermo->OpenSet(id, "", ""));
    benchmark::DoNotOptimize(thermo->PLXANT9);
  }
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  state.counters["us_per_lookup"] = us / static_cast<double>(state.iterations() * kLookupsPerMaterial);
}
BENCHMARK(BM_LoadThermoMaterial)->Unit(benchmark::kMicrosecond);

void BM_UpdateFullThermoRecord(benchmark::State& state) {
  ThermoFiles files;
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  if (!thermo->OpenSet(1, "", "") || !thermo->OpenSet(2, "", "")) {
    state.SkipWithError("the materials did not load");
    return;
  }
  double fullUs = 0.0, singleUs = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    value += 1.0;
    // Material 2: every one of its 150 values.
    thermo->OpenSet(2, "", "");
    thermo->Edit();
    thermo->PLXANT1 = value;
    auto start = std::chrono::steady_clock::now();
    thermo->Update();
    fullUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // A record of one value.
    thermo->AddNew();
    thermo->MaterialID = 1;
    thermo->PLXANT1 = value;
    start = std::chrono::steady_clock::now();
    thermo->Update();
    singleUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_per_full_update"] = fullUs / static_cast<double>(state.iterations());
  state.counters["full_over_single"] = singleUs > 0.0 ? fullUs / singleUs : 0.0;
}
BENCHMARK(BM_UpdateFullThermoRecord)->Unit(benchmark::kMillisecond);

}  // namespace
