// An operation's description too long for the results, as a user meets it on a copy of the
// demo: every call that would simulate the step refuses before anything simulates, exits 1,
// names the text recipe's row, the text's length and the most it may hold, and leaves every
// results file and database as it was; a description that fills the results column exactly
// runs and is written whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "database/ResultsTextLimits.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw::test {
namespace {

// The first operation's row of step 1's text recipe, and the characters its description may
// have: the operation's name is its first description, a blank and its second, and its
// streams' labels add "-" and the stream's number (an int: up to 10 digits).
struct Description {
  std::string id;
  std::string first;
  std::string label;
  long room = 0;
};

Description firstDescription(const DemoCopy& demo) {
  const auto rows = queryRows(demo.stepPath(1),
                              "SELECT ID, FirstDescription, length(FirstDescription) FROM TextRecipe "
                              "WHERE Kind = 'Operation' ORDER BY ID LIMIT 1");
  const std::optional<int> limit = resultsTextLimit("StreamSummary", "VNLabel");
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_TRUE(limit.has_value());
  if (rows.size() != 1 || !limit) return {};
  return {rows[0][0], rows[0][1],
          "TextRecipe.SecondDescription of the row StepID 1, ID " + rows[0][0] + ", Kind Operation",
          *limit - std::stol(rows[0][2]) - 1 - 11};
}

void describe(const DemoCopy& demo, const Description& description, long length) {
  runSql(demo.stepPath(1), "UPDATE TextRecipe SET SecondDescription = printf('%.*c', " + std::to_string(length) +
                               ", 'x') WHERE Kind = 'Operation' AND ID = " + description.id);
}

TEST(DemoResultTextHostTest, ADescriptionTooLongForTheResultsStopsEveryCallBeforeItSimulates) {
  const DemoCopy demo;
  // A step simulated before, so that a scale-up and a design have what they start from.
  ASSERT_EQ(simulateDemo(demo).code, 0);
  const Description description = firstDescription(demo);
  describe(demo, description, description.room + 1);
  const std::vector<std::vector<std::string>> calls = {
      {"simulate", "1"},
      {"process", "1"},
      {"plan", "1"},
      {"scale-up", "1", "--times", "2"},
      {"design", "1", "--quantity", "50", "kg", "--horizon", "30", "day"},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call[0]);
    const DemoFiles before = filesOf(demo);
    const std::string project = dumpTables(demo.projectPath());
    const HostRun run = runDemoCommand(demo, call);
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_NE((run.out + run.err)
                  .find("Error: Step Amidation: " + description.label + " holds a text of " +
                        std::to_string(description.room + 1) + " characters, which the results' " +
                        "StreamSummary.VNLabel takes as \"{FirstDescription} {}-{#10}\""),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("this text may have at most " + std::to_string(description.room)), std::string::npos)
        << run.err;
    // Nothing written: a process opens the project for writing (its log stays beside it while
    // the host's process lives), but changes none of its rows.
    EXPECT_EQ(changedFiles(before, filesOf(demo), "^project\\.db(-wal|-shm)?$"), "");
    EXPECT_EQ(dumpTables(demo.projectPath()), project);
  }
}

TEST(DemoResultTextHostTest, ADescriptionThatFillsItsRoomExactlyIsWrittenWhole) {
  const DemoCopy demo;
  const Description description = firstDescription(demo);
  describe(demo, description, description.room);
  const HostRun run = simulateDemo(demo);
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string name = description.first + " " + std::string(static_cast<std::size_t>(description.room), 'x');
  const std::string named =
      "SELECT count(*) FROM StreamSummary WHERE OperationName = '" + name + "' AND VNLabel LIKE '" + name + "-%'";
  EXPECT_NE(queryText(demo.stepRunFile("MDB"), named), "0");
}

}  // namespace
}  // namespace bw::test
