#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw::host {
namespace {

namespace fs = std::filesystem;

using test::HostRun;

// The line of the outcome that gives the batch size, for each run of the call in turn.
std::vector<std::string> batchSizeLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);)
    if (line.rfind("  batch size", 0) == 0) lines.push_back(line);
  return lines;
}

// Every file of both directories with its bytes, the project's lock file aside.
std::map<std::string, std::string> filesOf(const test::DemoCopy& demo) {
  std::map<std::string, std::string> files;
  for (const std::string& directory : {demo.projectDir(), demo.databaseDir()})
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
      if (entry.path().filename() == "batchwright.lock") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

// Step 3's enzyme yield is 81.23 % at a hundred-thousandth of its batch and 73.10 % at the
// batch as written, so the batch of the scaled step is not the batch the scaling aimed at.
// The undo still gives every parameter back as it was, and the step's factor; a second undo
// has nothing to undo and leaves the Pack (operation 3401, scale-invariant) at 40.32 kg.
TEST(DemoScaleUpOutcomeTest, AnUndoOfATinyScalingGivesEveryValueBackAndASecondHasNothingToUndo) {
  test::DemoCopy demo;
  const std::string parameters = "SELECT group_concat(FieldID || '=' || quote(DoubleValue) || '/' || quote(LongValue), "
                                 "' ') FROM (SELECT * FROM TblFieldData ORDER BY FieldID)";
  const std::string before = test::queryText(demo.stepPath(3), parameters);
  ASSERT_EQ(test::queryText(demo.stepPath(3), "SELECT DoubleValue FROM TblFieldData WHERE FieldID = 75"), "40.32");

  const HostRun run = test::runDemoCommand(demo, {"scale-up", "3", "--times", "1e-5", "then", "undo", "3", "then", "undo", "3"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_NE(run.out.find("Step 3 Enzyme recovery (1.0): scaled back"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Step 3 Enzyme recovery (1.0): nothing to undo\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("The Step's last scaling was undone already"), std::string::npos) << run.err;
  const std::vector<std::string> sizes = batchSizeLines(run.out);
  ASSERT_EQ(sizes.size(), 2u) << run.out;
  EXPECT_EQ(sizes[1], "  batch size        2.193 kg") << "the batch as written";
  EXPECT_EQ(test::queryText(demo.stepPath(3), parameters), before);
  EXPECT_EQ(test::queryText(demo.stepPath(3), "SELECT ScaleFactor FROM Step"), "1.0");
}

// The scaled run is the run of the recipe as stored, rounded values and all: a later
// simulate makes the same batch. A scaling refused after that simulate (its run at the
// present scale made, its factor then refused) changes no file of the project or of its
// databases, the materials database included.
TEST(DemoScaleUpOutcomeTest, AScaleUpReportsTheBatchItsStoredRecipeMakesAndARefusedOneChangesNoFile) {
  test::DemoCopy demo;
  HostRun run = test::runDemoCommand(demo, {"scale-up", "1", "--max", "then", "simulate", "1"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::vector<std::string> sizes = batchSizeLines(run.out);
  ASSERT_EQ(sizes.size(), 2u) << run.out;
  EXPECT_EQ(sizes[0], sizes[1]) << run.out;
  EXPECT_NE(sizes[0], "  batch size        120.396 kg") << "scaled to the maximum";

  const std::map<std::string, std::string> simulated = filesOf(demo);
  run = test::runDemoCommand(demo, {"scale-up", "1", "--times", "1e-10"});
  EXPECT_EQ(run.code, kExitFailed) << run.err;
  EXPECT_NE(run.err.find("too small to keep"), std::string::npos) << run.err;
  const std::map<std::string, std::string> after = filesOf(demo);
  EXPECT_EQ(after.size(), simulated.size());
  for (const auto& [path, bytes] : simulated) {
    const auto found = after.find(path);
    EXPECT_TRUE(found != after.end() && found->second == bytes) << path << " changed";
  }
}


// The first line of `out` that starts with `start`; "" when none.
std::string lineStarting(const std::string& out, const std::string& start) {
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);)
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

// An undo's outcome counts the run it makes. At a thousand times its batch, step 3's
// Harvest cannot make its drops: that run's error counts in the scale-up's outcome, not in
// the undo's, whose run of the step as written is as clean as a simulate of it.
TEST(DemoScaleUpOutcomeTest, AnUndoCountsTheRunItMakesNotTheRunOfTheScaleItTakesBack) {
  test::DemoCopy demo;
  const std::string step = "Step 3 Enzyme recovery (1.0): ";
  const HostRun simulated = test::runDemoCommand(demo, {"simulate", "3"});
  ASSERT_EQ(simulated.code, kExitOk) << simulated.err;
  const std::string clean = lineStarting(simulated.out, step + "simulated");
  ASSERT_FALSE(clean.empty()) << simulated.out;

  const HostRun scaled = test::runDemoCommand(demo, {"scale-up", "3", "--times", "1e3"});
  EXPECT_EQ(scaled.code, kExitErrors) << scaled.err;
  EXPECT_NE(lineStarting(scaled.out, step + "scaled with 1 error"), "") << scaled.out;

  const HostRun undone = test::runDemoCommand(demo, {"undo", "3"});
  EXPECT_EQ(undone.code, kExitOk) << undone.err;
  EXPECT_EQ(lineStarting(undone.out, step + "scaled back"), step + "scaled back" + clean.substr((step + "simulated").size()))
      << undone.out;
}
}  // namespace
}  // namespace bw::host
