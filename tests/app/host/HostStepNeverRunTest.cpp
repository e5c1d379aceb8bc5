// What the host says of a step that no run has given figures, and of one never scaled: its
// sizes are its row's, its equipment list is empty because only a run fills it, it has no
// size before a scaling, and a design has nothing to start from.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/StepFixture.h"

namespace bw::host {
namespace {

namespace fs = std::filesystem;
using test::HostRun;

class HostStepNeverRunTest : public ::testing::Test {
 protected:
  HostRun host(const std::vector<std::string>& call) const {
    std::vector<std::string> args{"--project", fixture.projectPath(), "--database-dir", fixture.databaseDir()};
    args.insert(args.end(), call.begin(), call.end());
    std::ostringstream out, err;
    const int code = runHost(args, out, err);
    test::expectNoUncountedFaultsOfHostCall(args, code, out.str(), err.str());
    return {code, out.str(), err.str()};
  }

  test::StepFixture fixture;
};

// Where the project's runs carry final equipment contents, the size "before scaling" is the
// one the last scaling (an undo too) started from; a step never scaled has its original
// scale alone.
TEST_F(HostStepNeverRunTest, OnlyAStepScaledShowsASizeBeforeScaling) {
  fixture.runSql(fixture.projectPath(), "INSERT INTO SimulationOption (ProjectID, OptionType, "
                                        "StepFinalEquipmentContents) VALUES (1, 'BATCH', 1);");
  struct Case {
    const char* name;
    const char* stepSql;
    const char* line;
  };
  const Case cases[] = {
      {"never scaled", "PrevScaledBatchSize = NULL, UndoPrevScalingDone = 0", "original         200.000 kg\n"},
      {"scaled", "PrevScaledBatchSize = 2, UndoPrevScalingDone = 0", "before scaling   200.000 kg\n"},
      {"scaled and undone", "PrevScaledBatchSize = 2, UndoPrevScalingDone = 1", "before scaling   200.000 kg\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), std::string("UPDATE Step SET BatchSizeMW = 50, OriginalBatchSize = 4, ") +
                                            c.stepSql + " WHERE StepID = 7;");
    const HostRun run = host({"batch-size", "7"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(c.line[0] == 'o' ? "before scaling" : "original"), std::string::npos) << run.out;
  }
}

// The step's equipment is what its runs used: a step never simulated lists none, and says why.
TEST_F(HostStepNeverRunTest, TheEmptyEquipmentListOfAStepNeverSimulatedSaysWhy) {
  HostRun run = host({"equipment", "7"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, "equipment:\nstep 7 has not been simulated: a run lists the equipment it uses\n");

  // Simulated, using none but inventory locations: the list is the step's, empty.
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET SimulationTime = 1, BatchSize = 4 WHERE StepID = 7;");
  run = host({"equipment", "7"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, "equipment:\n");
}

// A design starts from the step's last run: on a step never simulated it says to simulate
// first, and writes no design file.
TEST(HostDesignNeverRunTest, ADesignOfAStepNeverSimulatedAsksForARunFirst) {
  test::DemoCopy demo;
  const test::HostRun run =
      test::runDemoCommand(demo, {"design", "1", "--quantity", "2500", "kg", "--horizon", "30", "day"});
  EXPECT_EQ(run.code, kExitFailed) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("Error: Step Amidation has not been simulated: a design starts from the batch size, batch "
                           "and cycle times and equipment sizes of the step's last run. Simulate the step first.\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.err.ends_with("batchwright: step 1 was not designed\n")) << run.err;
  EXPECT_FALSE(fs::exists(demo.projectDir() + "VNDES_1.MDB"));
  EXPECT_FALSE(fs::exists(demo.projectDir() + "VNDES_1.DES"));
}

}  // namespace
}  // namespace bw::host
