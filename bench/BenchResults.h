#pragma once
// A fresh results database for one benchmark run, built from the shipped template.

#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"

namespace bw::bench {

struct Results {
  Folder folder;
  std::string path = folder.path + "/results.db";
  Results() {
    tools::buildDatabase(path, {tools::readSqlScript(std::string(BW_SOURCE_DIR) + "/db/schema/results.sql")});
  }
};

}  // namespace bw::bench
