/*
 * Construction builds the database, points the shared connection manager at its folder and swaps
 * the global driver pointer; destruction undoes this. Only the driver is put back as it was, while
 * the manager is destroyed, so two of these objects should not overlap.
 */
#pragma once
// A project folder whose materials database is built from the schema and a benchmark's rows,
// with a dynamic-simulator driver handed over for its life (header-only).

#include <string>

#include "BenchFolder.h"
#include "BuildPaths.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"
#include "platform/siblings/SimulatorApps.h"
#include "properties/CMaterialSet.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw::bench {

class MaterialsProject {
 public:
  // The driver is borrowed: nothing here deletes it, so it must outlive this object.
  MaterialsProject(const std::string& materialRows, CZendrixApp* driver) {
    const std::string source = BW_SOURCE_DIR;
    tools::buildDatabase(folder_.path + "/materials.db", {tools::readSqlScript(source + "/db/schema/materials.sql"),
                                                          {"bench materials", materialRows}});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder_.path + "/");
    manager->SetDatabaseDirPath(folder_.path);
    previous_ = zendrixApp;
    zendrixApp = driver;
  }
  // This body runs before folder_ is destroyed, so the shared sets and the manager go while the
  // database file still exists.
  ~MaterialsProject() {
    zendrixApp = previous_;
    Materials::Instance()->CleanUpPureComponentArray();
    CVNPureCompPropertiesSet::Destroy();
    CMaterialSet::Destroy();
    CDBConnectionMngr::Destroy();
  }
  MaterialsProject(const MaterialsProject&) = delete;
  MaterialsProject& operator=(const MaterialsProject&) = delete;

  std::string directory() const { return folder_.path + "/"; }

 private:
  Folder folder_;
  CZendrixApp* previous_ = nullptr;
};

}  // namespace bw::bench
