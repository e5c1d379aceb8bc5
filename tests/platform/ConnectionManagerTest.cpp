/*
 * Checks how the connection manager turns directories into database paths, opens and keeps the
 * databases, reports those it cannot open, and holds a project's lock. Apart from the first test,
 * these use the shared instance, which fixture.connect() points at a temporary project. Setting a
 * project path is the event that resets its state: it drops the open databases, the remembered
 * failures and the lock. A pointer from GetProjectDB() or GetStepDB() should therefore not be used
 * after such a change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dao/Database.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

TEST(ConnectionManagerTest, AnswersTheFixedLayoutOfTheDirectoriesItIsGiven) {
  // A manager of its own, not the shared instance, so it starts without any path and answers with
  // empty strings and null.
  CDBConnectionMngr manager;
  EXPECT_EQ(manager.GetDBPath(), "");
  EXPECT_EQ(manager.GetEquipDBPath(), "");
  EXPECT_EQ(manager.GetProjectName(), "");
  EXPECT_EQ(manager.GetProjectDB(), nullptr);
  // Given without a closing slash, while the database directory below has one; both come out with
  // exactly one.
  manager.SetProjectPath("/work/plant/Aspirin");
  manager.SetDatabaseDirPath("/opt/bw/databases/");
  EXPECT_EQ(manager.GetProjectDirectory(), "/work/plant/Aspirin/");
  EXPECT_EQ(manager.GetDBPath(), "/work/plant/Aspirin/project.db");
  // Until an original path is set, the project path stands in for it.
  EXPECT_EQ(manager.GetOriginalProjectDirectory(), "/work/plant/Aspirin/");
  EXPECT_EQ(manager.GetProjectName(), "Aspirin");
  EXPECT_EQ(manager.GetEquipDBPath(), "/opt/bw/databases/equipment.db");
  EXPECT_EQ(manager.GetCatEquipDBPath(), "/opt/bw/databases/catalog.db");
  EXPECT_EQ(manager.GetCatalogUtilityDBPath(), "/opt/bw/databases/catalog_utility.db");
  EXPECT_EQ(manager.GetMaterialsDBPath(), "/opt/bw/databases/materials.db");
  EXPECT_EQ(manager.GetRegulatoryCategoryDBPath(), "/opt/bw/databases/regulatory.db");
  EXPECT_EQ(manager.GetRecipeLanguageDBPath(), "/opt/bw/databases/recipe_language.db");
  EXPECT_EQ(manager.GetResultsDBPath(), "/opt/bw/databases/results_template.db");
  // From here on the project name comes from the last part of the original path and no longer from
  // the working directory.
  manager.SetOriginalProjectPath("/home/eng/Aspirin v2");
  EXPECT_EQ(manager.GetOriginalProjectDirectory(), "/home/eng/Aspirin v2/");
  EXPECT_EQ(manager.GetProjectName(), "Aspirin v2");
  // The largest 32-bit unsigned value, which would come out as -1 if it passed through a signed
  // 32-bit number.
  EXPECT_EQ(dblayout::stepDatabaseFile(4294967295UL), "step_4294967295.db");
}

TEST(ConnectionManagerTest, OpensAndKeepsTheProjectAndStepDatabases) {
  ProjectFixture fixture;
  fixture.addStep(3);
  fixture.connect();
  MessageCapture messages;
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  dao::Database* project = manager->GetProjectDB();
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->IsOpen());
  EXPECT_EQ(project->GetName(), fixture.projectPath());
  // A second ask returns the same object, so the file is opened once and callers share the
  // connection.
  EXPECT_EQ(manager->GetProjectDB(), project);
  dao::Database* step = manager->GetStepDB(3);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(manager->GetStepDB(3), step);
  EXPECT_EQ(manager->GetStepDBPath(3), fixture.stepPath(3));
  // A step without a file is an ordinary answer: null and an empty path, with no message, as the
  // last check confirms.
  EXPECT_EQ(manager->GetStepDB(4), nullptr);
  EXPECT_EQ(manager->GetStepDBPath(4), "");
  ASSERT_NE(manager->GetRecipeLanguageDB(), nullptr);
  EXPECT_TRUE(manager->GetRecipeLanguageDB()->IsReadOnly());
  EXPECT_TRUE(messages.messages().empty());
}

TEST(ConnectionManagerTest, ADatabaseThatCannotBeOpenedIsReportedOnceByItsFile) {
  ProjectFixture fixture;
  writeFile(fixture.projectPath(), "not a database");
  // An empty file is refused for a reason of its own, separate from the one for a file with
  // foreign content.
  writeFile(fixture.stepPath(5), "");
  fixture.connect();
  MessageCapture messages;
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  EXPECT_EQ(manager->GetProjectDB(), nullptr);
  EXPECT_EQ(manager->GetProjectDB(), nullptr);
  EXPECT_EQ(manager->GetStepDB(5), nullptr);
  EXPECT_EQ(manager->GetStepDB(5), nullptr);
  // Four asks on two bad files give two messages: the user is told once for each file.
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0], "Cannot open database '" + fixture.projectPath() + "': file is not a database");
  EXPECT_EQ(messages.messages()[1], "Cannot open database '" + fixture.stepPath(5) + "': the file is empty, not a database");

  // Every ask after the first notes the failure again, so each run that needs it fails.
  const unsigned long mark = dao::FailureLog::count();
  EXPECT_EQ(manager->GetStepDB(5), nullptr);
  ASSERT_EQ(dao::FailureLog::count(), mark + 1);
  EXPECT_EQ(dao::FailureLog::firstSince(mark)->file, fixture.stepPath(5));
  EXPECT_EQ(dao::FailureLog::firstSince(mark)->reason, "the file is empty, not a database");

  // A directory at a step database's name is a database that cannot be opened, not a
  // missing one.
  std::filesystem::create_directory(fixture.stepPath(6));
  // Step 4 in the test above had no file and got an empty path. Here something exists under the
  // name, so the path is given and opening it is reported as a failure.
  EXPECT_EQ(manager->GetStepDBPath(6), fixture.stepPath(6));
  EXPECT_EQ(manager->GetStepDB(6), nullptr);
  EXPECT_EQ(messages.count("Cannot open database '" + fixture.stepPath(6) + "': it is not a file"), 1);
  messages.clear();

  // A new project path starts afresh.
  makeDatabase(fixture.projectPath(), "project");
  // The path is the same directory as before. Setting it is still enough to forget the earlier
  // failure, so the repaired file is tried again.
  manager->SetProjectPath(fixture.projectDir());
  EXPECT_NE(manager->GetProjectDB(), nullptr);
  EXPECT_TRUE(messages.messages().empty());
}

TEST(ConnectionManagerTest, OneProcessHoldsTheProjectsLockUntilTheProjectChanges) {
  ProjectFixture fixture;
  ProjectFixture another;
  fixture.connect();
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  ASSERT_EQ(manager->LockProject(), ProjectLock::Result::Held);
  EXPECT_EQ(manager->LockProject(), ProjectLock::Result::Held) << "taken once, kept";
  // Another open of the lock file stands for another process.
  ProjectLock other;
  // The lock belongs to the object that took it, so a second object is refused even within this
  // process. Busy means held elsewhere, as opposed to Failed.
  EXPECT_EQ(other.acquire(fixture.projectDir()), ProjectLock::Result::Busy);
  // Gives up the lock on the first project but takes none on the new one; that needs the
  // LockProject() call below.
  manager->SetProjectPath(another.projectDir());
  EXPECT_EQ(other.acquire(fixture.projectDir()), ProjectLock::Result::Held);
  EXPECT_EQ(manager->LockProject(), ProjectLock::Result::Held);
  EXPECT_EQ(ProjectLock().acquire(another.projectDir()), ProjectLock::Result::Busy);

  std::string reason;
  // A directory that does not exist is Failed and not Busy, and the optional reason then names the
  // lock file.
  EXPECT_EQ(ProjectLock().acquire(fixture.projectDir() + "no/such/dir", &reason), ProjectLock::Result::Failed);
  EXPECT_NE(reason.find("batchwright.lock"), std::string::npos) << reason;
}

TEST(ConnectionManagerTest, SettingAnotherProjectClosesTheDatabasesOfTheLastOne) {
  ProjectFixture first;
  first.connect();
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  ASSERT_NE(manager->GetProjectDB(), nullptr);
  ProjectFixture second;
  manager->SetProjectPath(second.projectDir());
  ASSERT_NE(manager->GetProjectDB(), nullptr);
  // Compared by name, because a newly opened database could happen to sit at the old one's
  // address.
  EXPECT_EQ(manager->GetProjectDB()->GetName(), second.projectPath());
}

}  // namespace
}  // namespace bw::test
