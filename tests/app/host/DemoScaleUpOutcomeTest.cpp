#include <gtest/gtest.h>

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

using test::HostRun;

// The line of the outcome that gives the batch size, for each run of the call in turn.
std::vector<std::string> batchSizeLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);)
    if (line.rfind("  batch size", 0) == 0) lines.push_back(line);
  return lines;
}

// The resin the Pack charges.
constexpr const char* kPackResin = "SELECT DoubleValue FROM TblFieldData WHERE GroupID = 34012 AND FieldTypeID = 100004";

// Step 3's enzyme yield is 81.23 % at a hundred-thousandth of its batch and 73.10 % at the
// batch as written, so the batch of the scaled step is not the batch the scaling aimed at.
// The undo still gives every parameter back as it was, and the step's factor; a second undo
// has nothing to undo and leaves the Pack (operation 3401, scale-invariant) at 40.32 kg.
TEST(DemoScaleUpOutcomeTest, AnUndoOfATinyScalingGivesEveryValueBackAndASecondHasNothingToUndo) {
  test::DemoCopy demo;
  const std::string parameters = "SELECT group_concat(FieldID || '=' || quote(DoubleValue) || '/' || quote(LongValue), "
                                 "' ') FROM (SELECT * FROM TblFieldData ORDER BY FieldID)";
  const std::string before = test::queryText(demo.stepPath(3), parameters);
  ASSERT_EQ(test::queryText(demo.stepPath(3), kPackResin), "40.32");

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

  const test::DemoFiles simulated = test::filesOf(demo);
  run = test::runDemoCommand(demo, {"scale-up", "1", "--times", "1e-10"});
  EXPECT_EQ(run.code, kExitFailed) << run.err;
  EXPECT_NE(run.err.find("too small to keep"), std::string::npos) << run.err;
  EXPECT_EQ(test::changedFiles(simulated, test::filesOf(demo)), "");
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
// The largest batch leaves out what does not grow with the batch: step 3's column holds a
// 60 L packed bed, and its product cut two bed volumes of eluent, whatever the batch. Scaled
// to its largest batch, the step is at its largest batch: a second scale-up to it finds the
// same one however often it is asked (the rounding of the scaled values never drifts it),
// and a unit is full there.
TEST(DemoScaleUpOutcomeTest, ScaledToItsLargestBatchTheStepFindsTheSameLargestBatchAgain) {
  test::DemoCopy demo;
  const HostRun run = test::runDemoCommand(demo, {"simulate", "3", "then", "scale-up", "3", "--max", "then", "scale-up",
                                                  "3", "--max", "then", "scale-up", "3", "--max"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::vector<std::string> sizes = batchSizeLines(run.out);
  ASSERT_EQ(sizes.size(), 4u) << run.out;
  EXPECT_EQ(sizes[1], sizes[2]) << run.out;
  EXPECT_EQ(sizes[1], sizes[3]) << run.out;
  EXPECT_NE(sizes[1], "  batch size        2.485 kg") << "the column's bed taken as growing with the batch";
  EXPECT_NEAR(test::queryLong(demo.stepPath(3), "SELECT round(MaxSizeUtilized * 1000) FROM Step"), 1000, 2);
}

// A second scale-up to the largest batch changes nothing and records no scaling: the undo
// still takes back the first, to the batch as written.
TEST(DemoScaleUpOutcomeTest, AScaleUpThatChangesNothingLeavesTheUndoToTheOneBefore) {
  test::DemoCopy demo;
  const HostRun run = test::runDemoCommand(
      demo, {"simulate", "1", "then", "scale-up", "1", "--max", "then", "scale-up", "1", "--max", "then", "undo", "1"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::vector<std::string> sizes = batchSizeLines(run.out);
  ASSERT_EQ(sizes.size(), 4u) << run.out;
  EXPECT_NE(sizes[0], sizes[1]) << run.out;
  EXPECT_EQ(sizes[1], sizes[2]) << run.out;
  EXPECT_EQ(sizes[3], sizes[0]) << run.out;
  EXPECT_EQ(test::countOf(run.err, "The batch size stays as it is: nothing is scaled"), 1) << run.err;
}

// Every unit of every demo step: what a run finds of its fullest moment (the volume that does
// not grow with the batch, and what grows per batch size) foretells what the run at twice the
// batch holds at its fullest, within what the scaled recipe's rounding moves. Where the rule
// cannot tell what a unit passed on (a layer of what it held), it never foretells less than
// the unit holds: with step 1's charge of water and toluene kept as it is (a scale-invariant
// operation), V-100 is foretold exactly and the units after it at least as full as they are.
struct Growth {
  long step;
  long invariantOperation;  // 0: the step as the demo writes it
  const char* exactly;      // the units foretold exactly ("" every unit)
};

class DemoUnitGrowthTest : public ::testing::TestWithParam<Growth> {};

// By tag: what of the unit's fullest volume does not grow (m3), its growth per batch size
// (m3/kmol) and the step's batch size (kmol).
std::map<std::string, std::vector<double>> fullestOfUnits(const test::DemoCopy& demo, long step) {
  std::map<std::string, std::vector<double>> units;
  const std::string rows = test::queryText(
      demo.stepPath(step),
      "SELECT group_concat(VNTag || ' ' || printf('%.12g', IFNULL(UnscaledVolume, 0)) || ' ' || printf('%.12g', "
      "SizeFactor) || ' ' || printf('%.12g', (SELECT BatchSize FROM Step)), ' ') FROM StepEquipment WHERE "
      "SizeFactor IS NOT NULL");
  std::istringstream fields(rows == "NULL" ? "" : rows);
  std::string tag;
  double unscaled = 0, perBatchSize = 0, batchSize = 0;
  while (fields >> tag >> unscaled >> perBatchSize >> batchSize) units[tag] = {unscaled, perBatchSize, batchSize};
  return units;
}

TEST_P(DemoUnitGrowthTest, WhatGrowsWithTheBatchForetellsTheUnitsAtTwiceTheBatch) {
  const Growth& growth = GetParam();
  const std::string step = std::to_string(growth.step);
  test::DemoCopy demo;
  if (growth.invariantOperation != 0)
    test::runSql(demo.stepPath(growth.step), "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (" +
                                                 step + ", " + std::to_string(growth.invariantOperation) + ");");
  ASSERT_EQ(test::runDemoCommand(demo, {"simulate", step}).code, kExitOk);
  const auto once = fullestOfUnits(demo, growth.step);
  ASSERT_EQ(test::runDemoCommand(demo, {"scale-up", step, "--times", "2"}).code, kExitOk);
  const auto twice = fullestOfUnits(demo, growth.step);
  ASSERT_GE(once.size(), 4u) << "every step has a few batch units";
  ASSERT_EQ(once.size(), twice.size());
  for (const auto& [tag, unit] : once) {
    const std::vector<double>& scaled = twice.at(tag);
    const double foretold = unit[0] + unit[1] * scaled[2];
    const double found = scaled[0] + scaled[1] * scaled[2];
    if (found == 0) continue;
    const bool exact = std::string(growth.exactly).empty() || tag == growth.exactly;
    EXPECT_GE(foretold / found, 0.995) << tag << ": " << foretold << " m3 foretold, " << found << " found";
    if (exact) {
      EXPECT_LE(foretold / found, 1.005) << tag << ": " << foretold << " m3 foretold, " << found << " found";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDemoStep, DemoUnitGrowthTest,
                         ::testing::Values(Growth{1, 0, ""}, Growth{2, 0, ""}, Growth{3, 0, ""}, Growth{4, 0, ""},
                                           Growth{1, 101, "V-100"}));

}  // namespace
}  // namespace bw::host
