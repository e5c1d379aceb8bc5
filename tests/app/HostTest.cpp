/*
 * Checks the command-line host by its exit codes and by the text it writes. Most tests call
 * runHost in process through host(), which captures standard output and standard error apart; the
 * last one starts the built program through a shell, where both arrive merged in `out`. Tests that
 * need real data use StepFixture's project, often changed by SQL before the host opens it. The
 * word "then" chains several commands in one call, and the code and text checked are those of the
 * whole chain.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "support/StepFixture.h"

namespace bw::host {
namespace {

struct HostRun {
  int code;
  std::string out;
  std::string err;
};

HostRun host(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runHost(args, out, err);
  return {code, out.str(), err.str()};
}

// An empty `part` is found at position 0 of whatever text, so an empty expectation in the table
// below leaves that stream unchecked.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HostTest, CommandLineTable) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string inOut;
    std::string inErr;
  };
  // "p" need not exist: a faulty command line is told before the project is looked for. The
  // table's last row shows the border, as its well-formed command gets as far as the lookup and
  // ends with kExitNoInput.
  const std::vector<std::string> project{"--project", "p", "--database-dir", "d"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = project;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const Case cases[] = {
      {{"--help"}, kExitOk, "Exit codes:\n  0    the engine answered 0", ""},
      {{"reset", "--help"}, kExitOk, "ReadAndSimulate or SimulateOnly", ""},
      {{"--version"}, kExitOk, BW_VERSION, ""},
      {{}, kExitUsage, "", "Usage:"},
      {with({"frobnicate", "1"}), kExitUsage, "", "Usage:"},
      {{"reset", "1", "x"}, kExitUsage, "", "--project is required"},
      {with({"reset", "1"}), kExitUsage, "", "MODE is required"},
      {with({"reset", "1x", "x"}), kExitUsage, "", "STEP"},
      {with({"check", "--plan", "1", "--process", "2"}), kExitUsage, "", "excludes"},
      {with({"check"}), kExitUsage, "", "from [--plan,--process] is required"},
      {with({"--yes", "--no", "check", "--plan", "1"}), kExitUsage, "", "excludes"},
      {with({"reset", "1", "ReadAndSimulate", "then"}), kExitUsage, "", "A subcommand is required"},
      {with({"reset", "1", "ReadAndSimulate", "then", "--project", "q", "reset", "1", "x"}), kExitUsage, "",
       "--project"},
      {with({"reset", "1", "ReadAndSimulate"}), kExitNoInput, "", "batchwright: project not found: p\n"},
  };
  for (const Case& c : cases) {
    const HostRun run = host(c.args);
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    EXPECT_EQ(run.code, c.code) << line << "\n" << run.err;
    EXPECT_TRUE(contains(run.out, c.inOut)) << line << "\n" << run.out;
    EXPECT_TRUE(contains(run.err, c.inErr)) << line << "\n" << run.err;
  }
}

class HostProjectTest : public ::testing::Test {
 protected:
  // The project options come first and `more` follows, so `more` may open with further options
  // such as --yes before its subcommand.
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> all{"--project", fixture.projectPath(), "--database-dir", fixture.databaseDir()};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  test::StepFixture fixture;
};

TEST_F(HostProjectTest, MissingDirectoriesAndStepsFailClearly) {
  HostRun run = host({"--project", fixture.projectDir(), "--database-dir", fixture.projectDir() + "nowhere", "reset", "7",
                  "SimulateOnly"});
  EXPECT_EQ(run.code, kExitNoInput);
  EXPECT_EQ(run.err, "batchwright: database directory not found: " + fixture.projectDir() + "nowhere\n");

  run = host(args({"--original-project", "/no/such/place", "reset", "7", "SimulateOnly"}));
  EXPECT_EQ(run.code, kExitNoInput);
  EXPECT_EQ(run.err, "batchwright: original project not found: /no/such/place\n");

  // The chain stops at the first step that is not there.
  run = host(args({"reset", "7", "SimulateOnly", "then", "reset", "99", "SimulateOnly", "then", "reset", "7", "x"}));
  // Step 7's reset has already written its line when step 99 fails, and that output stays. Both
  // streams are compared whole, so a word from the third command would break the test.
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_EQ(run.err, "batchwright: step 99 is not in the project\n");
  EXPECT_EQ(run.out, "step 7 will be read again\n");
}

TEST_F(HostProjectTest, TheCheckAsksThroughTheCommandLineChoice) {
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO ProductionPlanDetail (PlanID, StepID, BatchNumber) VALUES (5, 7, 1), (5, 7, 2);");
  HostRun run = host(args({"check", "--plan", "5"}));
  EXPECT_EQ(run.code, kExitFailed);
  // Step 7 stands in the plan twice, as batches 1 and 2, yet is listed once. The lists go to
  // standard output, the question and its answer to standard error.
  EXPECT_EQ(run.out, "steps: 7\nmodified steps:\n");
  EXPECT_TRUE(contains(run.err, "batchwright: question: \n\nStep(s) will be simulated prior to simulating Plan."))
      << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: answered No\n")) << run.err;

  run = host(args({"--yes", "check", "--plan", "5"}));
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_TRUE(contains(run.err, "batchwright: answered Yes\n")) << run.err;
}

TEST_F(HostProjectTest, QueriesAnswerFromTheStepRow) {
  // The kilograms expected below are these figures times BatchSizeMW: 6 * 50 gives the maximum of
  // 300.000, 1 * 50 the minimum of 50.000.
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET BatchSizeMW = 50, PotentialBatchSize = 6, MinimumBatchSize = 1, "
                                      "AverageCycleTime = 7200 WHERE StepID = 7;");
  fixture.runSql(fixture.projectPath(), "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (5, 7);");
  const HostRun run = host(args({"batch-size", "7", "then", "cycle-time", "7", "then", "equipment", "7", "then",
                                 "steps", "--plan", "5", "then", "modified", "7", "102"}));
  EXPECT_EQ(run.code, kExitOk) << run.err;
  for (const char* line : {"current          200.000 kg\n", "maximum          300.000 kg\n",
                           "minimum          50.000 kg\n", "key input        0.000 kg\n", "original         ",
                           "cycle time       7200.0 s\n", "equipment:\n", "steps: 7\n",
                           "operation 102 of step 7 will be simulated again\n"})
    EXPECT_TRUE(contains(run.out, line)) << line << " in\n" << run.out;
}

// The built program, as a user runs it.
HostRun program(const std::string& arguments) {
  // The shell splits `arguments` into words, so they must hold no unquoted blanks or shell
  // characters. popen reads standard output alone, hence the 2>&1.
  const std::string command = std::string(BW_BINARY_DIR) + "/app/batchwright " + arguments + " 2>&1";
  HostRun run{-1, "", ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // fgets takes at most 255 characters a turn, so a longer line arrives in pieces that the loop
  // joins again.
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code; an end other than a normal exit gives -1,
  // which matches none of the expected codes.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(HostProgramTest, HelpAndBadCommandLinesAsExitCodes) {
  HostRun run = program("--help");
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_TRUE(contains(run.out, "130  cancelled")) << run.out;
  run = program("--project x --database-dir y frobnicate 1");
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_TRUE(contains(run.out, "Usage:")) << run.out;
  run = program("--project /no/such/project.db --database-dir /tmp reset 1 x");
  EXPECT_EQ(run.code, kExitNoInput);
  EXPECT_TRUE(contains(run.out, "batchwright: project not found: /no/such/project.db")) << run.out;
}

}  // namespace
}  // namespace bw::host
