// Costs of the material library on the demo materials database:
// - a property lookup through CMaterialPropertySet::getDoubleValueFor on a warm file
//   (bound: under 20 us per lookup);
// - density, heat per mole and vapour pressure of a warm 5-component two-phase material
//   (bound: under 2 us per component; the "us_per_component" counter), with no query of the
//   database after the warm-up (the "queries_after_warmup" counter must stay 0).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Material.h"
#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"
#include "properties/CMaterialPropertySet.h"

namespace {

using namespace bw;

// A database directory holding the demo materials database.
class DemoMaterials {
 public:
  DemoMaterials() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-material-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    path = dir + "/materials.db";
    const std::string source = BW_SOURCE_DIR;
    tools::buildDatabase(path, {tools::readSqlScript(source + "/db/schema/materials.sql"),
                                tools::readSqlScript(source + "/db/demo/materials.sql")});
    CDBConnectionMngr::Instance()->SetCalledFromVantrel(0);
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(dir);
  }
  ~DemoMaterials() {
    CMaterialPropertySet::Destroy();
    CDBConnectionMngr::Destroy();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::string path;
};

void BM_PropertyLookup(benchmark::State& state) {
  DemoMaterials demo;
  CMaterialPropertySet* set = CMaterialPropertySet::Instance();
  const long ids[] = {11450, 11390, 11530, 11440, 11380};
  set->getDoubleValueFor(ids[0], 1);  // warm
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(set->getDoubleValueFor(ids[i % 5], 1 + 137 * (i % 2)));
    ++i;
  }
}
BENCHMARK(BM_PropertyLookup)->Unit(benchmark::kMicrosecond);

void BM_TwoPhaseMaterialProperties(benchmark::State& state) {
  DemoMaterials demo;
  auto source = std::make_unique<MaterialsDatabaseSource>(demo.path);
  MaterialsDatabaseSource* reader = source.get();
  auto previous = Materials::Instance()->setDataSource(std::move(source));
  Material m;
  const long liquids[] = {11450, 11390, 11530, 11440, 11380};
  for (long id : liquids) m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(id), 1.0);
  m.setCondition(358.0, 101325.0);  // a two-phase split
  const long queries = reader->getQueryCount();
  double t = 350.0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    t = t > 360.0 ? 350.0 : t + 0.01;
    benchmark::DoNotOptimize(m.getDensity(t, 101325.0));
    benchmark::DoNotOptimize(m.getHeatPerMole(298.15, t));
    benchmark::DoNotOptimize(m.getLiquidVaporPressure(t, false));
  }
  state.counters["vapor_fraction"] = m.getPhaseFraction(VAPOR);
  const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["us_per_component"] = elapsed.count() / (static_cast<double>(state.iterations()) * 5.0);
  state.counters["queries_after_warmup"] = static_cast<double>(reader->getQueryCount() - queries);
  Materials::Instance()->setDataSource(std::move(previous));
}
BENCHMARK(BM_TwoPhaseMaterialProperties)->Unit(benchmark::kMicrosecond);

}  // namespace
