#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "foundation/PlacementProbe.h"
#include "support/DbFiles.h"
#include "support/ScaleUpFixture.h"

namespace bw::host {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> arguments(const test::ScaleUpFixture& fixture, std::vector<std::string> call) {
  std::vector<std::string> all{"--project", fixture.steps.project.projectPath(), "--database-dir",
                               fixture.steps.project.databaseDir()};
  all.insert(all.end(), call.begin(), call.end());
  return all;
}

int runHostQuietly(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  return runHost(args, out, err);
}

// `scale-up 1 --times 2` started in a child process that calls `atPlacement` with the name
// of each file it has just put in place.
template <class AtPlacement>
pid_t startScaleUp(const test::ScaleUpFixture& fixture, AtPlacement atPlacement) {
  const pid_t child = fork();
  if (child == 0) {
    setPlacementProbe([&](const std::string& placed) { atPlacement(fs::path(placed).filename().string()); });
    _exit(runHostQuietly(arguments(fixture, {"scale-up", "1", "--times", "2"})));
  }
  return child;
}

// What a step and its results say (the fixture's batch is field 10's kmol, molecular weight
// 50): the row's batch size ("NULL" while it reads as not
// simulated), the recipe's batch (field 10), and the batch of the results' summary.
std::string stateOf(const test::ScaleUpFixture& fixture) {
  return "row " + fixture.stepColumn("quote(BatchSize)") + ", recipe " + fixture.value(10) + ", results " +
         test::queryText(fixture.steps.resultsPath(), "SELECT AverageBatchSize FROM StepSummary");
}

// A process killed leaves on disk what it had written when it stopped; a scale-up stopped
// just after each file it puts in place shows what a kill there leaves. The step database
// takes the scaling (160 kmol) before any result is put in place; from then until its row
// takes the new figures, last of all, the step reads as not simulated. So the old step
// never meets the new results, nor the new step the old ones.
TEST(ScaleUpKillTest, StoppedWhereverItPutsAFileInPlaceItsResultsAndStepAgree) {
  test::ScaleUpFixture fixture;
  fixture.connect();
  ASSERT_EQ(runHostQuietly(arguments(fixture, {"simulate", "1"})), kExitOk);
  ASSERT_EQ(stateOf(fixture), "row 80.0, recipe 80.0, results 4000.0");
  int names[2];
  ASSERT_EQ(pipe(names), 0);
  const pid_t child = startScaleUp(fixture, [&names](const std::string& placed) {
    const std::string line = placed + "\n";
    if (write(names[1], line.data(), line.size()) == static_cast<ssize_t>(line.size())) raise(SIGSTOP);
  });
  ASSERT_NE(child, -1);
  close(names[1]);
  FILE* placements = fdopen(names[0], "r");
  std::vector<std::string> placed;
  int status = 0;
  for (;;) {
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    if (!WIFSTOPPED(status)) break;
    char name[256] = {};
    ASSERT_NE(fgets(name, sizeof name, placements), nullptr);
    placed.emplace_back(name, std::strlen(name) - 1);
    const std::string state = stateOf(fixture);
    const bool last = placed.back() == "step_1.db" && placed.size() > 1;
    EXPECT_TRUE(state.starts_with(last ? "row 160.0, recipe 160.0, results 8000.0" : "row NULL, recipe 160.0, "))
        << "stopped after " << placed.back() << " (" << placed.size() << "): " << state;
    kill(child, SIGCONT);
  }
  fclose(placements);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitOk);
  ASSERT_GE(placed.size(), 4u);
  EXPECT_EQ(placed.front(), "step_1.db");
  EXPECT_EQ(placed.back(), "step_1.db");
  EXPECT_EQ(std::count(placed.begin(), placed.end(), "VNSTEP_1.MDB"), 1);
  EXPECT_EQ(stateOf(fixture), "row 160.0, recipe 160.0, results 8000.0");
}

// Killed just after its results database was put in place: the scaled step reads as not
// simulated over its new results; the next run clears what the killed one left, and its
// figures are the scaled step's.
TEST(ScaleUpKillTest, KilledAfterItsResultsTheStepReadsAsNotSimulatedUntilTheNextRun) {
  test::ScaleUpFixture fixture;
  fixture.connect();
  ASSERT_EQ(runHostQuietly(arguments(fixture, {"simulate", "1"})), kExitOk);
  const pid_t child = startScaleUp(fixture, [](const std::string& placed) {
    if (placed == "VNSTEP_1.MDB") raise(SIGKILL);
  });
  ASSERT_NE(child, -1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(stateOf(fixture), "row NULL, recipe 160.0, results 8000.0");
  std::ostringstream out, err;
  EXPECT_EQ(runHost(arguments(fixture, {"batch-size", "1"}), out, err), kExitOk) << err.str();
  EXPECT_NE(out.str().find("step 1 has not been simulated"), std::string::npos) << out.str();
  const auto temporaries = [&] {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixture.steps.project.projectDir()))
      count += entry.path().string().ends_with(".bwtmp") ? 1 : 0;
    return count;
  };
  EXPECT_GT(temporaries(), 0) << "the run files not yet put in place";

  EXPECT_EQ(runHostQuietly(arguments(fixture, {"simulate", "1"})), kExitOk);
  EXPECT_EQ(stateOf(fixture), "row 160.0, recipe 160.0, results 8000.0");
  EXPECT_EQ(temporaries(), 0);
}

}  // namespace
}  // namespace bw::host
