// Cost of the utility search: a vessel cooled far below what any of 20 cooling services
// can take up, so that every candidate is copied, typed, given its return temperature and
// rejected at the last test. Bound: under 50 us per candidate tried (the
// "us_per_candidate" counter), with no database query after the warm-up (the
// "queries_after_warmup" counter must stay 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "BenchServices.h"
#include "dbbuild/SqlToDatabase.h"
#include "equipment/AvailableUtilities.h"
#include "foundation/Contents.h"
#include "foundation/neighbours.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"
#include "submodels/heat/SubModelUtility.h"

namespace {

using namespace bw;

constexpr int kServices = 20;

class Defaults : public ICOperationDefaultsSet {
 public:
  double getDefault(long id) const override {
    static const std::map<long, double> values{{16, 10.0}, {42, 298.15}, {65, 0.005}, {66, 300.0},
                                               {67, 500.0}, {113, 5.0},  {151, 0.1}};
    const auto it = values.find(id);
    return it == values.end() ? 0.0 : it->second;
  }
};

// The demo materials database with 20 cooling-water services at 280 to 299 K, and the
// list of available utilities filled from it.
class CoolingServices {
 public:
  CoolingServices() {
    path = folder.path + "/materials.db";
    std::string sql = bench::chilledWaterServicesSql(32000, kServices);
    // Only the chilled water: the demo's own services are taken out.
    sql += "DELETE FROM MaterialCommon WHERE MaterialTypeID = 4 AND MaterialID < 32000;";
    const std::string source = BW_SOURCE_DIR;
    tools::buildDatabase(path, {tools::readSqlScript(source + "/db/schema/materials.sql"),
                                tools::readSqlScript(source + "/db/demo/materials.sql"), {"services", sql}});
    CDBConnectionMngr::Instance()->SetCalledFromVantrel(0);
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder.path);
    auto reader = std::make_unique<MaterialsDatabaseSource>(path);
    materials = reader.get();
    previousSource = Materials::Instance()->setDataSource(std::move(reader));
    previousDefaults = setOperationDefaultsProvider([this] { return &defaults; });
    previousUnits = setDisplayUnitsProvider([] { return nullptr; });
    bench::fillAvailableUtilities(path);
  }
  ~CoolingServices() {
    getAvailableUtilityList().removeAll();
    setDisplayUnitsProvider(std::move(previousUnits));
    setOperationDefaultsProvider(std::move(previousDefaults));
    Materials::Instance()->setDataSource(std::move(previousSource));
    CDBConnectionMngr::Destroy();
  }

  bench::Folder folder;
  std::string path;
  Defaults defaults;
  MaterialsDatabaseSource* materials = nullptr;
  std::unique_ptr<PureComponentDataSource> previousSource;
  OperationDefaultsProvider previousDefaults;
  DisplayUnitsProvider previousUnits;
};

void BM_FullUtilitySearch(benchmark::State& state) {
  CoolingServices services;
  if (getAvailableUtilityList().getCount() != kServices) {
    state.SkipWithError("the services were not read");
    return;
  }
  Material water;
  water.createFromMaterialID(11450);
  Contents vessel(water);
  vessel.setMoles(50.0);
  vessel.setTemperature(360.0);

  // Cooling by 1e9 J in 100 s warms each service far past the 320 K target.
  auto search = [&] {
    SubModelUtility sub;
    sub.setContents(vessel);
    sub.setHeatDuty(-1e9);
    sub.setDuration(100.0);
    sub.setTargetTemperature(320.0);
    return sub.run();
  };
  if (search() != SubModelUtility::kTemperaturesCross) {
    state.SkipWithError("a service was accepted: not a full search");
    return;
  }
  const long queries = services.materials->getQueryCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(search());
  const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["us_per_candidate"] = elapsed.count() / (static_cast<double>(state.iterations()) * kServices);
  state.counters["queries_after_warmup"] = static_cast<double>(services.materials->getQueryCount() - queries);
}
BENCHMARK(BM_FullUtilitySearch)->Unit(benchmark::kMicrosecond);

}  // namespace
