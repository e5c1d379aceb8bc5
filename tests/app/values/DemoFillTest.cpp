// Every vessel of the demo holds what the demo puts into it: each step scaled up by 2, and
// every batch of the plan and the process, run without an error and without a warning that a
// vessel is over its capacity or its maximum fill. The copies switch the fill checks on, which
// the demo's options leave off, so that both warnings can speak.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kFeedTank = 4410;  // V-410 of step 4

void switchOnFillChecks(const test::DemoCopy& demo) {
  test::runSql(demo.projectPath(), "UPDATE SimulationOption SET OverFlow = 1");
}

// The lines of a run file that warn of a vessel over its capacity or its maximum fill.
std::vector<std::string> overfillWarnings(const std::string& runFile) {
  static const std::regex overfill("exceed its (capacity|maximum fill volume)");
  std::vector<std::string> found;
  std::istringstream lines(test::runFileText(runFile));
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, overfill)) found.push_back(line);
  return found;
}

class DemoFillTest : public ::testing::TestWithParam<long> {};

TEST_P(DemoFillTest, TheStepScaledUpByTwoFitsItsVessels) {
  const test::DemoCopy demo;
  switchOnFillChecks(demo);
  const std::string step = std::to_string(GetParam());
  // The scale-up simulates the step at twice its batch; the simulate after it runs that batch
  // as the step now stands.
  for (const std::vector<std::string>& call :
       {std::vector<std::string>{"scale-up", step, "--times", "2"}, std::vector<std::string>{"simulate", step}}) {
    SCOPED_TRACE(call[0]);
    test::runDemoHost(demo, call);
    for (const std::string& line : overfillWarnings(demo.stepRunFile("SEQ", GetParam()))) ADD_FAILURE() << line;
  }
}

INSTANTIATE_TEST_SUITE_P(EachStep, DemoFillTest, ::testing::Values(1L, 2L, 3L, 4L));

TEST(DemoFillRunsTest, EveryBatchOfThePlanAndTheProcessFitsItsVessels) {
  const test::DemoCopy demo;
  switchOnFillChecks(demo);
  test::runDemoHost(demo, {"plan", "1", "then", "process", "1"});
  for (const char* runFile : {"VNPLAN_1.SEQ", "VNPROC_1.SEQ"}) {
    SCOPED_TRACE(runFile);
    for (const std::string& line : overfillWarnings(demo.projectDir() + runFile)) ADD_FAILURE() << line;
  }
}

// The checks above speak: V-410 as a 1 m3 tank cannot take step 4 scaled up by 2. The
// overfill is warned of, and the tank's vents find no gas space in it: their free volume is
// stored as 0, not refused as a negative volume, so the run records no error.
TEST(DemoFillRunsTest, AnOverfilledTankIsWarnedOfAndVentsFromNoGasSpace) {
  const test::DemoCopy demo;
  switchOnFillChecks(demo);
  test::runSql(demo.databaseDir() + "equipment.db",
               "UPDATE ActualEquipmentProperty SET DoubleValue = 1 WHERE ActualEquipmentID = " +
                   std::to_string(kFeedTank) + " AND PropertyName = 'Capacity'");
  test::runDemoHost(demo, {"scale-up", "4", "--times", "2"});
  const std::vector<std::string> warned = overfillWarnings(demo.stepRunFile("SEQ", 4));
  ASSERT_FALSE(warned.empty());
  for (const std::string& line : warned) EXPECT_NE(line.find("V-410 exceed its capacity"), std::string::npos) << line;
  const std::string results = demo.stepRunFile("MDB", 4);
  const std::string vents = "FROM AirEmissionSummary WHERE FromEquipmentID = " + std::to_string(kFeedTank);
  EXPECT_GT(test::queryLong(results, "SELECT COUNT(*) " + vents), 0);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) " + vents + " AND (VolumeFreeSpace IS NULL OR VolumeFreeSpace < 0)"), 0)
      << test::queryText(results, "SELECT group_concat(ifnull(VolumeFreeSpace, 'NULL'), ' ') " + vents);
  EXPECT_GT(test::queryLong(results, "SELECT COUNT(*) " + vents + " AND VolumeFreeSpace = 0"), 0)
      << "the charge that overfills the tank vents from no gas space";
}

}  // namespace
}  // namespace bw
