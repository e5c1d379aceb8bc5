#pragma once
// A project directory and a database directory in a temporary folder, laid out as the
// connection manager expects and built from db/schema plus a test's own SQL:
//
//   ProjectFixture fixture("INSERT INTO ...;");            // project.db with these rows
//   fixture.addStep(12, "CREATE TABLE ...; INSERT ...;");  // step_12.db
//   fixture.runSql(fixture.databasePath(dblayout::kEquipmentDatabase), "...");
//   fixture.connect();  // the manager's calls of the host's Initialize
//
// The destructor releases the run's shared sets (and the ambient state they set), destroys the connection manager (closing
// its databases) and removes the folder.

#include <string>

#include "platform/host/DBConnectionMngr.h"
#include "support/DbFiles.h"

namespace bw::test {

class ProjectFixture {
 public:
  explicit ProjectFixture(const std::string& projectSql = "");
  ~ProjectFixture();
  ProjectFixture(const ProjectFixture&) = delete;
  ProjectFixture& operator=(const ProjectFixture&) = delete;

  // Both end with '/'.
  const std::string& projectDir() const { return projectDir_; }
  const std::string& databaseDir() const { return databaseDir_; }
  std::string projectPath() const { return projectDir_ + dblayout::kProjectDatabase; }
  std::string stepPath(unsigned long stepId) const { return projectDir_ + dblayout::stepDatabaseFile(stepId); }
  std::string databasePath(const char* file) const { return databaseDir_ + file; }

  // Builds step_<id>.db from the step schema and `sql`; answers its path.
  std::string addStep(unsigned long stepId, const std::string& sql = "");
  // Runs more SQL on one of the fixture's files.
  void runSql(const std::string& path, const std::string& sql) const { test::runSql(path, sql); }

  // SetCalledFromVantrel(0), SetProjectPath, SetDatabaseDirPath on the connection manager.
  void connect() const;

 private:
  TempDir root_;
  std::string projectDir_;
  std::string databaseDir_;
};

}  // namespace bw::test
