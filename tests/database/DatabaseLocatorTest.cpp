/*
 * Checks where the free lookup functions get database handles, paths and names. Stand-alone they
 * must agree with the connection manager, inside the host with the host object, and inside the
 * host without that object nearly all give null or an empty string. These three tests connect a
 * ProjectFixture first, set the mode on the shared CDBConnectionMngr instance where it matters,
 * and only then call the lookups. The last test covers the plain string function that cuts a path
 * down to its directory.
 */
#include <gtest/gtest.h>

#include "database/DatabaseLocator.h"
#include "platform/dao/Database.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/VantrelAppDouble.h"

namespace bw::test {
namespace {

TEST(DatabaseLocatorTest, StandAloneAnswersTheConnectionManager) {
  ProjectFixture fixture;
  fixture.addStep(12);
  fixture.connect();
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetOriginalProjectPath("/originals/Batch A");
  VantrelAppDouble host;  // ignored stand-alone
  host.projectPath = "/host/project";
  // Made before the first lookup, so that a message shown by the failed lookups of step 13 is
  // caught.
  MessageCapture messages;

  // Equality alone would also pass if both sides were null, so the handles are checked against
  // null as well.
  EXPECT_EQ(getProjectDB(), manager->GetProjectDB());
  EXPECT_NE(getProjectDB(), nullptr);
  EXPECT_EQ(getStepDB(12), manager->GetStepDB(12));
  EXPECT_NE(getStepDB(12), nullptr);
  EXPECT_EQ(getStepDB(13), nullptr);
  EXPECT_EQ(getRecipeLanguageDB(), manager->GetRecipeLanguageDB());
  EXPECT_EQ(getStepDBPath(12), fixture.stepPath(12));
  EXPECT_EQ(getStepDBPath(13), "");
  EXPECT_EQ(getDBPath(), fixture.projectPath());
  EXPECT_EQ(getEquipDBPath(), fixture.databasePath(dblayout::kEquipmentDatabase));
  EXPECT_EQ(getCatEquipDBPath(), fixture.databasePath(dblayout::kCatalogEquipmentDatabase));
  EXPECT_EQ(getCatalogUtilityDBPath(), fixture.databasePath(dblayout::kCatalogUtilityDatabase));
  EXPECT_EQ(getMaterialsDBPath(), fixture.databasePath(dblayout::kMaterialsDatabase));
  EXPECT_EQ(getRegulatoryCategoryDBPath(), fixture.databasePath(dblayout::kRegulatoryCategoryDatabase));
  EXPECT_EQ(getResultsDBPath(), fixture.databasePath(dblayout::kResultsTemplate));
  EXPECT_EQ(getProjectDirectory(), fixture.projectDir());
  EXPECT_EQ(getProjectPath(), fixture.projectDir());
  // Stand-alone, the original path is itself the directory and gains a closing separator; its last
  // part, "Batch A", is the project name.
  EXPECT_EQ(getOriginalProjectDirectory(), "/originals/Batch A/");
  EXPECT_EQ(getProjectName(), "Batch A");
  EXPECT_EQ(getHostInstallPath(), "");
  EXPECT_EQ(getHostProjectPath(), "");
  EXPECT_TRUE(messages.messages().empty()) << "an unknown step shows nothing";
}

TEST(DatabaseLocatorTest, InsideTheHostTheHostObjectAnswers) {
  ProjectFixture fixture;
  fixture.connect();
  CDBConnectionMngr::Instance()->SetCalledFromVantrel(1);
  // These are never opened: only their addresses are compared, to tell which handle came back.
  dao::Database project, stepA, stepB;
  // Never handed to a lookup; constructing it is enough for the lookups to find it.
  VantrelAppDouble host;
  host.projectDatabase = &project;
  host.stepDatabases = {{5, &stepA, "/host/a.db"}, {7, &stepB, "/host/b.db"}, {5, &stepB, "/host/second.db"}};
  host.projectName = "Host project";
  host.originalProjectPath = "/host/originals/plant.vpr";
  host.projectDatabasePath = "/host/work/project.db";
  host.resultsDatabasePath = "/host/results.db";
  host.projectDirectory = "/host/work/";
  host.projectPath = "/host/work/plant.vpr";
  host.installPath = "/opt/host/bin/";

  EXPECT_EQ(getProjectDB(), &project);
  EXPECT_EQ(getStepDB(5), &stepA) << "the first entry of an id answers";
  EXPECT_EQ(getStepDBPath(5), "/host/a.db");
  EXPECT_EQ(getStepDB(7), &stepB);
  EXPECT_EQ(getStepDB(9), nullptr);
  EXPECT_EQ(getStepDBPath(9), "");
  EXPECT_EQ(getDBPath(), "/host/work/project.db");
  EXPECT_EQ(getResultsDBPath(), "/host/results.db");
  // The double is given no equipment path, and the connected manager is not asked in its place.
  EXPECT_EQ(getEquipDBPath(), "");
  // Here the original path names a file, so "plant.vpr" is cut off and the separator before it
  // stays.
  EXPECT_EQ(getOriginalProjectDirectory(), "/host/originals/");
  EXPECT_EQ(getProjectName(), "Host project");
  EXPECT_EQ(getProjectPath(), "/host/work/plant.vpr");
  EXPECT_EQ(getHostProjectPath(), "/host/work/plant.vpr");
  EXPECT_EQ(getHostInstallPath(), "/opt/host/bin/");
  EXPECT_EQ(getRecipeLanguageDB(), nullptr) << "the host's handle, even when null";
}

TEST(DatabaseLocatorTest, InsideTheHostWithoutItsObjectOnlyNameAndRecipeLanguageRemain) {
  ProjectFixture fixture;
  fixture.addStep(1);
  fixture.connect();
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  // Host mode is set but no host double is made, so step 1 is not found although the fixture holds
  // it.
  manager->SetCalledFromVantrel(1);
  EXPECT_EQ(getProjectDB(), nullptr);
  EXPECT_EQ(getStepDB(1), nullptr);
  EXPECT_EQ(getDBPath(), "");
  EXPECT_EQ(getOriginalProjectDirectory(), "");
  EXPECT_EQ(getProjectName(), "project");
  EXPECT_NE(getRecipeLanguageDB(), nullptr);
  EXPECT_EQ(getRecipeLanguageDB(), manager->GetRecipeLanguageDB());
}

TEST(DatabaseLocatorTest, DirectoryOfPathKeepsTheSeparator) {
  // A slash, a backslash or a drive colon ends the directory, and a path with none gives an empty
  // string. The last case expects all 302 characters back, so a long directory must not be
  // truncated.
  const std::pair<std::string, std::string> cases[] = {
      {"/dir/sub/file.ext", "/dir/sub/"},
      {"C:\\dir\\sub\\file.ext", "C:\\dir\\sub\\"},
      {"/dir/sub/", "/dir/sub/"},
      {"/file", "/"},
      {"file.ext", ""},
      {"C:file.ext", "C:"},
      {"", ""},
      {"/" + std::string(300, 'd') + "/f.db", "/" + std::string(300, 'd') + "/"},
  };
  for (const auto& [path, directory] : cases) EXPECT_EQ(getDirectoryOfPath(path), directory) << path;
}

}  // namespace
}  // namespace bw::test
