#pragma once
// A project of one step for a benchmark: project.db and step_1.db built from the shipped
// schemas plus the benchmark's own step rows, with the connection manager pointed at them.
// The destructor releases the shared parameter-store set and the manager, then the files.

#include <string>

#include "BenchFolder.h"
#include "database/FieldDataSet.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/host/DBConnectionMngr.h"

namespace bw::bench {

class Project {
 public:
  explicit Project(const std::string& stepRows) {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    tools::buildDatabase(folder_.path + "/" + dblayout::kProjectDatabase,
                         {tools::readSqlScript(schemas + "project.sql")});
    tools::buildDatabase(folder_.path + "/" + dblayout::stepDatabaseFile(1),
                         {tools::readSqlScript(schemas + "step.sql"), {"bench rows", stepRows}});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder_.path);
  }
  ~Project() {
    CFieldDataSet::Destroy();
    CDBConnectionMngr::Destroy();
  }
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

 private:
  Folder folder_;
};

}  // namespace bw::bench
