// What a run tells, where a user looks: every visible warning and error on the terminal and
// in the run history alike, defaults and notes in the run history only, and the four counts
// on the terminal after every call that runs the step: simulate, plan, process, scale-up and
// design. A message the batches of a plan tell again is shown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "foundation/EngineeringHelpers.h"
#include "support/PlanFixture.h"
#include "support/RunStepFixture.h"
#include "support/ScaleUpFixture.h"

namespace bw::host {
namespace {

using test::HostRun;

// A warning, a default and a note of the message library, each told by operation A with its
// name as the first argument.
constexpr long kWarning = 10000607;  // below the minimum stirred volume
constexpr long kDefault = 10000609;  // the default column loading rate
constexpr long kNote = 10000026;     // the condenser utility's flow rate

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a run history lists, line by line, by the word its messages start with.
struct Told {
  std::vector<std::string> shown;  // "Error: " and "Warning: " lines
  std::vector<std::string> kept;   // "Default: " and "Note: " lines
  int errors = 0, warnings = 0, defaults = 0, notes = 0;
};

Told toldIn(const std::string& history) {
  Told told;
  std::istringstream lines(history);
  for (std::string line; std::getline(lines, line);) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    line = line.substr(start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto starts = [&line](const char* word) { return line.rfind(word, 0) == 0; };
    if (starts("Error: ")) ++told.errors;
    if (starts("Warning: ")) ++told.warnings;
    if (starts("Default: ")) ++told.defaults;
    if (starts("Note: ")) ++told.notes;
    if (starts("Error: ") || starts("Warning: ")) told.shown.push_back(line);
    if (starts("Default: ") || starts("Note: ")) told.kept.push_back(line);
  }
  return told;
}

// The terminal of a call against its run history: each error and warning the history lists
// is a line of the terminal, shown once however often the history lists it; no default or
// note is; the counts are the history's; the repeats held back are said. The number of
// distinct messages shown.
std::size_t expectToldWhereItBelongs(const HostRun& run, const std::string& historyPath) {
  const std::string history = test::runFileText(historyPath);
  const Told told = toldIn(history);
  const std::set<std::string> distinct(told.shown.begin(), told.shown.end());
  for (const std::string& line : distinct) EXPECT_EQ(test::countOf(run.err, line + "\n"), 1) << line << "\n" << run.err;
  // A default standing in for a unit's or a material's own figure is shown too, once.
  const auto ownFigure = [](const std::string& line) {
    return line.rfind("Default: Equipment ", 0) == 0 ||
           (line.rfind("Default: No ", 0) == 0 && line.find(" data for \"") != std::string::npos);
  };
  for (const std::string& line : told.kept)
    if (ownFigure(line))
      EXPECT_EQ(test::countOf(run.err, line + "\n"), 1) << line << "\n" << run.err;
    else
      EXPECT_FALSE(contains(run.err, line)) << line << "\n" << run.err;
  const std::string counts = "Warnings\t: " + std::to_string(told.warnings) + "\nErrors\t: " +
                             std::to_string(told.errors) + "\nDefaults\t: " + std::to_string(told.defaults) +
                             "\nNotes\t: " + std::to_string(told.notes) + "\n";
  EXPECT_EQ(test::countOf(run.err, counts), 1) << counts << "in\n" << run.err;
  const std::size_t repeats = told.shown.size() - distinct.size();
  if (repeats > 0)
    EXPECT_TRUE(contains(run.err, "batchwright: " + std::to_string(repeats) +
                                      (repeats == 1 ? " message was" : " messages were") +
                                      " the same as one shown above and not shown again"))
        << run.err;
  else
    EXPECT_FALSE(contains(run.err, "not shown again")) << run.err;
  return distinct.size();
}

class HostMessageRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> all{"--project", fixture.project.projectPath(), "--database-dir",
                                 fixture.project.databaseDir()};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  test::RunStepFixture fixture;
};

TEST_F(HostMessageRoutingTest, AWarningIsShownADefaultAndANoteAreCountedAndInTheRunHistory) {
  test::ScriptedOperationType::script(test::RunStepFixture::kA).messages = {kWarning, kDefault, kNote};
  const HostRun run = test::runHostWith(args({"simulate", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string history = test::runFileText(fixture.runFile("SEQ"));
  const std::string warning = formatErrorMessage(kWarning, "1.1. A");
  for (const std::string& text : {warning, formatErrorMessage(kDefault, "1.1. A"), formatErrorMessage(kNote, "1.1. A")})
    EXPECT_EQ(test::countOf(history, text), 1) << text << "\n" << history;
  EXPECT_EQ(test::countOf(run.err, warning + "\n"), 1) << run.err;
  // The fixture's step names no key input or output: two warnings of its own.
  EXPECT_TRUE(contains(run.err, "Warnings\t: 3\nErrors\t: 0\nDefaults\t: 1\nNotes\t: 1\n")) << run.err;
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): simulated, 3 warnings\n")) << run.out;
  expectToldWhereItBelongs(run, fixture.runFile("SEQ"));
}

// The demo's step 1 lacks figures of its materials in the library, some asked for first while
// its models run, some while its reports are written: each is a default the run history lists,
// the summary counts and the terminal shows once, as a unit's own figure is.
TEST(HostDemoDefaultsTest, EveryDefaultTheRunHistoryListsIsCountedAMaterialsMissingFigureShownOnce) {
  test::DemoCopy demo;
  const HostRun run = test::runHostWith(test::demoArguments(demo, {"simulate", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const Told told = toldIn(test::runFileText(demo.stepRunFile("SEQ", 1)));
  EXPECT_TRUE(contains(run.err, "\nDefaults\t: " + std::to_string(told.defaults) + "\n")) << told.defaults << "\n"
                                                                                             << run.err;
  // One asked for by a model (the filter's viscosity), one by the reports (a conductivity).
  for (const std::string line :
       {"Default: No liquid viscosity data for \"Aniline\" (material 11395): 1e-3 Pa s is used.",
        "Default: No liquid thermal conductivity data for \"Aniline\" (material 11395): 0.1 W/(m K) is used."}) {
    EXPECT_EQ(std::count(told.kept.begin(), told.kept.end(), line), 1) << line;
    EXPECT_EQ(test::countOf(run.err, line + "\n"), 1) << line << "\n" << run.err;
  }
}

// Each batch of the plan tells the same warning: the terminal shows it once and says how many
// it held back; the counts and the run history keep every one.
TEST(HostPlanMessageTest, APlanShowsAWarningItsBatchesRepeatOnceAndCountsEveryOne) {
  test::PlanFixture fixture;
  fixture.connect();
  for (int batch = 0; batch < 3; ++batch) fixture.addBatch(1, true);
  fixture.addBatch(test::PlanFixture::kSecondStep, true);
  fixture.runProjectSql(
      "INSERT INTO Process (ProcessID, ProcessName, ProcessVersionName) VALUES (5, 'P', 'V1');\n"
      "INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (100, 1, 'START', 'V1');\n"
      "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (5, 100, 0), (5, 1, 1), (5, 2, 2);");
  test::ScriptedOperationType::script(test::RunStepFixture::kA).messages = {kWarning, kDefault, kNote};
  const std::vector<std::string> project{"--project", fixture.projectPath(), "--database-dir",
                                         fixture.steps.project.databaseDir(), "--yes"};
  auto call = [&project](std::vector<std::string> command) {
    command.insert(command.begin(), project.begin(), project.end());
    return test::runHostWith(command);
  };

  HostRun run = call({"plan", "1"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string history = test::runFileText(fixture.runFile("plan", 1, "SEQ"));
  const std::string warning = formatErrorMessage(kWarning, "1.1. A");
  // S2 runs the same recipe: every batch of the plan tells it.
  EXPECT_EQ(test::countOf(history, warning), 4) << history;
  EXPECT_EQ(test::countOf(run.err, warning), 1) << run.err;
  expectToldWhereItBelongs(run, fixture.runFile("plan", 1, "SEQ"));

  run = call({"process", "5"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  expectToldWhereItBelongs(run, fixture.runFile("process", 5, "SEQ"));
}

// A scale-up and a design give the four counts as a simulate does; a scale-up's runs, at the
// present and the new scale, both count, and the second shows nothing the first showed.
TEST(HostScaleMessageTest, AScaleUpAndADesignGiveTheFourCounts) {
  for (const bool design : {false, true}) {
    SCOPED_TRACE(design ? "design" : "scale-up");
    test::ScaleUpFixture fixture;
    fixture.connect();
    test::ScriptedOperationType::script(test::RunStepFixture::kA).messages = {kWarning, kDefault, kNote};
    std::vector<std::string> command{"--project", fixture.steps.project.projectPath(), "--database-dir",
                                     fixture.steps.project.databaseDir()};
    if (design) {
      fixture.prepareDesign();
      fixture.offerDesignFacility(3);
      command.insert(command.end(), {"design", "1", "--quantity", "2000", "kmole", "--horizon", "1", "h"});
    } else {
      command.insert(command.end(), {"scale-up", "1", "--times", "2"});
    }
    const HostRun run = test::runHostWith(command);
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const std::size_t shown = expectToldWhereItBelongs(run, fixture.steps.runFile("SEQ"));
    // A design its facility offers nothing to runs no design: the read warns of the key input.
    EXPECT_EQ(shown, design ? 1u : 2u) << "the key input, and A's warning";
  }
}

}  // namespace
}  // namespace bw::host
