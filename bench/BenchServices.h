#pragma once
// Services for the utility benchmarks: chilled-water rows for a materials database, the
// list of available utilities filled from one, and a project that holds the demo's
// materials and services with the shipped operation defaults.

#include <memory>
#include <string>

#include "BenchFolder.h"
#include "BuildPaths.h"
#include "database/CServiceSet.h"
#include "database/OperationDefaultsSet.h"
#include "dbbuild/SqlToDatabase.h"
#include "equipment/AvailableUtilities.h"
#include "foundation/neighbours.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"

namespace bw::bench {

// `count` services of water (11450) at 280, 281, ... K and 101325 Pa, ids from `firstID`.
inline std::string chilledWaterServicesSql(long firstID, int count) {
  std::string sql;
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(firstID + i);
    sql += "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, AvailableTemperature, "
           "AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES (" +
           id + ", 'Chilled Water " + std::to_string(i) + "', 4, " + std::to_string(280 + i) +
           ", 'K', 101325, 'Pa');"
           "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES (" +
           id + ", 469, 11450);";
  }
  return sql;
}

// The list of available utilities becomes one utility per service row of the database.
inline void fillAvailableUtilities(const std::string& materialsPath) {
  Array<Utility>& list = getAvailableUtilityList();
  list.removeAll();
  CServiceSet set;
  if (set.OpenSet(-1, materialsPath, true))
    for (; !set.IsEOF(); set.MoveNext()) list.add(Utility(set));
  set.CloseSet();
}

// A project folder with the shipped operation defaults and a materials database of the demo's
// materials and services and the rows of `materialsSql`, read by the material library; no
// display units, and the list of available utilities filled from its services in order.
// All of it goes back as it was when the project ends.
class ServicesProject {
 public:
  explicit ServicesProject(const std::string& materialsSql) {
    const std::string source = BW_SOURCE_DIR;
    const std::string materials = folder.path + "/" + dblayout::kMaterialsDatabase;
    tools::buildDatabase(materials, {tools::readSqlScript(source + "/db/schema/materials.sql"),
                                     tools::readSqlScript(source + "/db/demo/materials.sql"),
                                     {"bench rows", materialsSql}});
    tools::buildDatabase(folder.path + "/" + dblayout::kProjectDatabase,
                         {tools::readSqlScript(source + "/db/schema/project.sql")});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder.path);
    manager->SetDatabaseDirPath(folder.path);
    COperationDefaultsSet::Destroy();
    previousUnits_ = setDisplayUnitsProvider([] { return nullptr; });
    previousSource_ = Materials::Instance()->setDataSource(std::make_unique<MaterialsDatabaseSource>(materials));
    fillAvailableUtilities(materials);
  }
  ~ServicesProject() {
    getAvailableUtilityList().removeAll();
    Materials::Instance()->setDataSource(std::move(previousSource_));
    setDisplayUnitsProvider(std::move(previousUnits_));
    COperationDefaultsSet::Destroy();
    CDBConnectionMngr::Destroy();
  }
  ServicesProject(const ServicesProject&) = delete;
  ServicesProject& operator=(const ServicesProject&) = delete;

  Folder folder;

 private:
  std::unique_ptr<PureComponentDataSource> previousSource_;
  DisplayUnitsProvider previousUnits_;
};

}  // namespace bw::bench
