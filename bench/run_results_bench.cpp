// The run-level results rows: [PureComponents] over a materials database of 1,000
// components, each with the 23 properties the table carries.
//
// Bound: one writePureComponents over the 1,000 materials takes under 1 s on a warm file
// (the time per iteration).

#include <benchmark/benchmark.h>

#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "dbbuild/SqlToDatabase.h"
#include "engine/Simulation.h"
#include "platform/host/DBConnectionMngr.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"

namespace bw {
namespace {

constexpr int kMaterials = 1000;

// Builds two multi-row inserts, one for the materials and one for their properties, so loading
// takes two statements instead of thousands.
std::string materialRows() {
  std::string sql = "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES ";
  for (int id = 1; id <= kMaterials; ++id)
    sql += (id > 1 ? ",(" : "(") + std::to_string(id) + ", 'Component " + std::to_string(id) + "', 1)";
  sql += ";INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue) VALUES ";
  // The comma cannot hang on `id` here, because material 1 alone has many property rows; the flag
  // marks the very first row.
  bool first = true;
  for (int id = 1; id <= kMaterials; ++id) {
    for (int property : {1, 4, 5, 6, 65, 66, 67, 68, 69, 70, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148}) {
      // Each row gets both a number and a text, whatever the property. The number depends on both
      // keys: property 4 of material 3 gets 4 * 0.5 + 3 = 5.
      sql += std::string(first ? "(" : ",(") + std::to_string(id) + ", " + std::to_string(property) + ", " +
             std::to_string(property * 0.5 + id) + ", 'kg/kg', 'Category " + std::to_string(property) + "')";
      first = false;
    }
  }
  return sql + ";";
}

struct MaterialsRun {
  bench::Folder folder;
  MaterialsRun() {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    tools::buildDatabase(folder.path + "/" + dblayout::kProjectDatabase, {tools::readSqlScript(schemas + "project.sql")});
    tools::buildDatabase(folder.path + "/" + dblayout::kMaterialsDatabase,
                         {tools::readSqlScript(schemas + "materials.sql"), {"materials", materialRows()}});
    tools::buildDatabase(folder.path + "/results.db", {tools::readSqlScript(schemas + "results.sql")});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder.path);
    // The project and the materials databases share one folder, so both paths point to it.
    manager->SetDatabaseDirPath(folder.path);
    ResultsDatabase::Instance(folder.path + "/results.db");
  }
  // The sets are released before the results database and the connection manager, and all of them
  // before the folder member goes.
  ~MaterialsRun() {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    CUOMDefaultsSet::Destroy();
    ResultsDatabase::Destroy();
    CDBConnectionMngr::Destroy();
  }
};

void BM_PureComponentsOfAThousandMaterials(benchmark::State& state) {
  MaterialsRun run;
  // Declared after `run`, so it is destroyed before the databases are closed.
  Simulation simulation;
  if (!simulation.writePureComponents()) {  // warms the files and the sets
    state.SkipWithError("the pure components were not written");
    return;
  }
  for (auto _ : state) {
    simulation.writePureComponents();
    // The commit is timed along with the rows, so the time per iteration covers both.
    ResultsDatabase::Instance("")->commit();
  }
}
BENCHMARK(BM_PureComponentsOfAThousandMaterials)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
