#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Host.h"
#include "support/ProjectFixture.h"

namespace bw::host {
namespace {

struct HostCase {
  std::vector<std::string> args;
  int exitCode;
  std::string inOut;
  std::string inErr;
};

TEST(HostTest, CommandLineTable) {
  const HostCase cases[] = {
      {{}, kExitOk, "batchwright ", ""},
      {{"--help"}, kExitOk, "Usage: batchwright", ""},
      {{"--version"}, kExitOk, BW_VERSION, ""},
      {{"--frobnicate"}, kExitUsage, "", "unknown argument '--frobnicate'"},
      {{"--project"}, kExitUsage, "", "'--project' needs a value"},
      {{"--project", "p"}, kExitUsage, "", "--project and --databases are both needed"},
      {{"--project", "p", "--databases", "d", "--step", "1x"}, kExitUsage, "", "'1x' is not a step id"},
      {{"--project", "p", "--databases", "d", "--step", "4294967296"}, kExitUsage, "", "is not a step id"},
  };
  for (const HostCase& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runHost(c.args, out, err), c.exitCode);
    EXPECT_NE(out.str().find(c.inOut), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
  }
}

// The demo databases the build made from db/demo and db/schema.
TEST(HostTest, OpensTheDemoProjectAndReportsWhereEachDatabaseIs) {
  const std::string demo = std::string(BW_BINARY_DIR) + "/demo/";
  std::ostringstream out, err;
  EXPECT_EQ(runHost({"--project", demo + "Demo", "--databases", demo + "databases", "--step", "1", "--step", "2"},
                    out, err),
            kExitOk);
  const std::string text = out.str();
  for (const std::string& expected : std::vector<std::string>{
           "Project Demo\n", "project directory             " + demo + "Demo/\n",
        "project database              " + demo + "Demo/project.db (opened)\n",
        "step 1 database               " + demo + "Demo/step_1.db (opened)\n",
        "step 2 database               (not found)\n",
        "equipment database            " + demo + "databases/equipment.db (found)\n",
        "catalog equipment database    " + demo + "databases/catalog.db (found)\n",
        "recipe-language database      " + demo + "databases/recipe_language.db (opened)\n",
        "results template              " + demo + "databases/results_template.db (found)\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
  EXPECT_EQ(err.str(), "");
}

TEST(HostTest, AProjectWithoutItsDatabaseFailsWithTheFileNamed) {
  test::ProjectFixture fixture;
  std::filesystem::remove(fixture.projectPath());
  std::filesystem::remove(fixture.databasePath(dblayout::kMaterialsDatabase));
  std::ostringstream out, err;
  EXPECT_EQ(runHost({"--project", fixture.projectDir(), "--databases", fixture.databaseDir(), "--original", "/orig/Plant A"},
                    out, err),
            kExitNoInput);
  EXPECT_NE(out.str().find("Project Plant A\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(fixture.projectPath() + " (could not be opened)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("materials.db': the file does not exist)"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "Cannot open database '" + fixture.projectPath() + "': the file does not exist\n");
}

}  // namespace
}  // namespace bw::host
