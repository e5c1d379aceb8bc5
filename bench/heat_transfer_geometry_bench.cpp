// Cost of the vessel heat-transfer geometry: one run on V-1 (5 m3, D = 2 m, 2:1 head) with
// its turbine and an internal coil, for the U-based heating's owner case 36, with 3 m3 of
// liquid. Bound: under 20 us per run. The units are read beforehand; a run reads no
// database: the "project_queries_during_runs" counter must stay 0, and the runs still
// answer after the equipment database is gone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "database/OperationDefaultsSet.h"
#include "dbbuild/SqlToDatabase.h"
#include "foundation/Contents.h"
#include "foundation/neighbours.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"
#include "support/HeatTransferVessels.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;
namespace vessels = test::vessels;

// The benchmark library may call this function several times with growing iteration counts, so
// each call builds its own databases, points the process-wide singletons at them and puts back the
// material source and units provider at the end. `folder` is declared first and therefore
// destroyed last, after the connection manager is gone.
void BM_GeometryRunWithInternalCoil(benchmark::State& state) {
  bench::Folder folder;
  const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
  const std::string equipment = folder.path + "/" + dblayout::kEquipmentDatabase;
  const std::string materials = folder.path + "/" + dblayout::kMaterialsDatabase;
  tools::buildDatabase(materials, {tools::readSqlScript(schemas + "materials.sql"),
                                   tools::readSqlScript(std::string(BW_SOURCE_DIR) + "/db/demo/materials.sql")});
  tools::buildDatabase(folder.path + "/" + dblayout::kProjectDatabase, {tools::readSqlScript(schemas + "project.sql")});
  // The coil script comes last because it empties AssociatedEquipment first: unit 3001 ends up
  // with exactly two links, to 3011 and 3024, whatever the scripts before it inserted.
  tools::buildDatabase(equipment, {tools::readSqlScript(schemas + "equipment.sql"),
                                   {"classes", vessels::kClassesSql},
                                   {"vessels", vessels::kVesselsSql},
                                   {"coil", "DELETE FROM AssociatedEquipment; INSERT INTO AssociatedEquipment "
                                            "(ActualEquipmentID, AssociatedEquipmentID) VALUES (3001, 3011), "
                                            "(3001, 3024);"}});
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  manager->SetProjectPath(folder.path);
  manager->SetDatabaseDirPath(folder.path);
  // Drops any defaults an earlier benchmark in this process loaded, so that the warm-up run loads
  // them from this folder.
  COperationDefaultsSet::Destroy();
  DisplayUnitsProvider previousUnits = setDisplayUnitsProvider([] { return nullptr; });
  std::unique_ptr<PureComponentDataSource> previousSource =
      Materials::Instance()->setDataSource(std::make_unique<MaterialsDatabaseSource>(materials));
  {
    // The inner block makes the unit and its contents go away before the shared objects they were
    // built with are replaced below.
    std::unique_ptr<test::TestEquipmentUnit> v1 = test::TestEquipmentUnit::read(vessels::kV1, true);
    if (!v1 || !v1->getHeatTransferDevice()) {
      state.SkipWithError("V-1 and its coil were not read");
    } else {
      // 3 m3 of water.
      Material water;
      water.createFromMaterialID(11450);
      Contents contents(water);
      contents.setVolume(3.0);
      // `contents` gets a raw pointer; `v1` keeps ownership and, being declared earlier, outlives
      // it.
      contents.setEquipmentUnit(v1.get());
      std::string device;
      auto runOnce = [&] {
        // A new geometry object per run puts construction inside the measured time and keeps
        // results from carrying over within the object.
        SubModelHeatTransferGeometry geometry(&contents);
        geometry.setOwnerCalculationCase(36);
        geometry.run();
        // Copied out by reference capture because `geometry` ends with the lambda.
        device = geometry.getHeatingDeviceType();
        return geometry.getHeatTransferArea();
      };
      const double area = runOnce();  // loads the operation defaults
      if (device != "Internal Helical-Coil") state.SkipWithError("the coil was not used");
      dao::Database* project = manager->GetProjectDB();
      // The baseline follows the warm-up run, so loading the defaults is not counted.
      const long prepared = project ? project->GetPrepareCount() : 0;
      std::filesystem::remove(equipment);
      const auto start = std::chrono::steady_clock::now();
      double last = 0.0;
      for (auto _ : state) {
        last = runOnce();
        benchmark::DoNotOptimize(last);
      }
      const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
      state.counters["us_per_run"] = elapsed.count() / static_cast<double>(state.iterations());
      // A total over all iterations, not a mean: one query per run over 1000 runs would show 1000.
      // Without a project database both terms are 0.
      state.counters["project_queries_during_runs"] =
          static_cast<double>((project ? project->GetPrepareCount() : 0) - prepared);
      // Exact comparison needs no tolerance, since the same inputs go through the same
      // calculation; the sign test rejects an area of 0 that merely repeats itself.
      if (area <= 0.0 || last != area) state.SkipWithError("the runs did not repeat the wetted area");
    }
  }
  // The returned benchmark source is discarded here, which destroys it while its database folder
  // still exists.
  Materials::Instance()->setDataSource(std::move(previousSource));
  setDisplayUnitsProvider(std::move(previousUnits));
  COperationDefaultsSet::Destroy();
  CDBConnectionMngr::Destroy();
}
BENCHMARK(BM_GeometryRunWithInternalCoil)->Unit(benchmark::kMicrosecond);

}  // namespace
