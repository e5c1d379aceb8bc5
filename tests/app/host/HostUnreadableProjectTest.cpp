// A project whose database cannot be read: every call fails naming the file, even one that
// reads only the step's database or memory, and none changes a file of the project or of the
// database directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw::host {
namespace {


using test::lastLine;

TEST(HostUnreadableProjectTest, EveryCallFailsNamingTheProjectDatabaseAndChangesNoFile) {
  struct Damage {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Damage damages[] = {
      {"a text file", "not a database\n", "file is not a database"},
      {"an empty file", "", "the file is empty, not a database"},
  };
  // Each call of the host, on the demo's step 1 (operation 101 is one of its own), its plan
  // and its process; and a chain that starts with a call that reads the step alone.
  const std::vector<std::vector<std::string>> calls{
      {"scale-records", "1", "2"},
      {"cycle-time", "1"},
      {"equipment", "1"},
      {"modified", "1", "101"},
      {"reset", "1", "SimulateOnly"},
      {"batch-size", "1"},
      {"simulate", "1"},
      {"continue", "1"},
      {"next", "1"},
      {"scale-up", "1", "--times", "2"},
      {"undo", "1"},
      {"design", "1", "--quantity", "2500", "kg", "--horizon", "30", "day"},
      {"plan", "1"},
      {"process", "1"},
      {"steps", "--process", "1"},
      {"check", "--plan", "1"},
      {"cycle-time", "1", "then", "simulate", "1"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    test::DemoCopy demo;
    test::writeFile(demo.projectPath(), damage.bytes);
    const test::DemoFiles before = test::filesOf(demo);
    const std::string cause =
        "batchwright: cannot read project database " + demo.projectPath() + ": " + damage.reason;
    for (const std::vector<std::string>& call : calls) {
      std::string line;
      for (const std::string& word : call) line += word + " ";
      SCOPED_TRACE(line);
      const test::HostRun run = test::runDemoCommand(demo, call);
      EXPECT_EQ(run.code, kExitFailed) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(lastLine(run.err), cause) << run.err;
      EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "");
    }
  }
}

}  // namespace
}  // namespace bw::host
