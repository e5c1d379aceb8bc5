// A run that cannot store its output materials (a database directory it cannot write) has
// nothing for its results to name: it fails as a failed write does and changes no file, and
// the process that runs the step later finds nothing of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(DemoUnstoredOutputsTest, ARunThatCannotStoreItsOutputMaterialsWritesNothing) {
  test::DemoCopy demo;
  const test::DemoFiles before = test::filesOf(demo);
  // The file mode stops even root: the engine asks it before it writes there.
  fs::permissions(demo.databaseDir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const test::HostRun run = test::simulateDemo(demo, 2);
  fs::permissions(demo.databaseDir(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.code, host::kExitNotWritten) << run.err;
  EXPECT_NE(run.err.find("cannot be written: the output materials of step"), std::string::npos) << run.err;
  EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "") << run.err;
  EXPECT_EQ(test::queryLong(demo.projectPath(), "SELECT count(*) FROM StepFinalEquipmentContents"),
            test::queryLong(demo.projectPath(),
                            "SELECT count(*) FROM StepFinalEquipmentContents WHERE MaterialID > 0"));

  const test::HostRun process = test::runDemoCommand(demo, {"process", "1"});
  EXPECT_EQ(process.code, host::kExitOk) << process.err;
}

}  // namespace
}  // namespace bw
