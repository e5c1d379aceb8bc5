// What plan and process runs of the demo report and leave behind: the figures of their time
// summary are the run's own, those its StepSummary rows hold, and the final equipment
// contents that the steps' own runs stored stay for the runs that start from them.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/EngineEntry.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kCoatingPan = 2670;   // CP-670, where step 2 leaves its coated tablets
constexpr long kFreezeDryer = 3790;  // LY-790, where step 3 leaves its lysozyme

// The number after `label` in one step's section of a TIM report.
double reported(const std::string& section, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(section, match, std::regex("\t\t" + label + R"(\s+([-0-9.e+]+))"))) {
    ADD_FAILURE() << "no \"" << label << "\" in\n" << section;
    return -1.0;
  }
  return std::stod(match[1]);
}

// The steps' sections of a TIM report, in order.
std::vector<std::string> stepSections(const std::string& tim) {
  std::vector<std::string> sections;
  for (std::size_t at = tim.find("Step:   "); at != std::string::npos;) {
    const std::size_t next = tim.find("Step:   ", at + 1);
    sections.push_back(tim.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return sections;
}

double summary(const std::string& results, long step, const std::string& column) {
  return std::stod(
      test::queryText(results, "SELECT " + column + " FROM StepSummary WHERE StepID = " + std::to_string(step)));
}

// Yield, potential batch size and scale factor of every step of the run's TIM report are
// those of the step's StepSummary row, and the potential is a figure of the run, not none.
void expectReportedAsSummarized(const std::string& tim, const std::string& results, const std::vector<long>& steps) {
  const std::vector<std::string> sections = stepSections(tim);
  ASSERT_EQ(sections.size(), steps.size()) << tim;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(steps[i]));
    const std::string& section = sections[i];
    ASSERT_EQ(test::queryText(results, "SELECT AverageBatchSizeUOM || PotentialBatchSizeUOM FROM StepSummary WHERE "
                                       "StepID = " + std::to_string(steps[i])),
              "kgkg");
    const double yield = summary(results, steps[i], "AverageStepYield");
    const double batch = summary(results, steps[i], "AverageBatchSize");
    const double potential = summary(results, steps[i], "PotentialBatchSize");
    EXPECT_GT(yield, 0.0);
    EXPECT_GT(potential, 0.0);
    EXPECT_NEAR(reported(section, "Step Product Yield:"), 100.0 * yield, 1e-4 * 100.0 * yield);
    EXPECT_NEAR(reported(section, "Potential Batch Size of Output Intermediate:"), potential, 1e-5 * potential);
    const double scale = 100.0 * batch / potential;
    EXPECT_NEAR(reported(section, "Scale Factor:"), scale, 1e-4 * scale);
  }
}

// The step's stored final contents, "equipment:material:amount" by equipment.
std::string finalContents(const test::DemoCopy& demo, long step) {
  return test::queryText(demo.projectPath(),
                         "SELECT group_concat(EquipmentID || ':' || MaterialID || ':' || Amount) FROM (SELECT * FROM "
                         "StepFinalEquipmentContents WHERE StepID = " + std::to_string(step) + " ORDER BY EquipmentID)");
}

TEST(PlanFiguresTest, APlanReportsTheYieldAndBatchSizesOfItsOwnBatches) {
  // A project none of whose steps ran alone: the step rows hold no figures.
  test::DemoCopy demo;
  test::MessageCapture messages;
  {
    EngineEntry entry;
    entry.Initialize(demo.projectDir(), demo.databaseDir());
    ASSERT_EQ(entry.simulatePlan(nullptr, 1, false), 0) << ::testing::PrintToString(messages.messages());
  }
  CDBConnectionMngr::Destroy();
  expectReportedAsSummarized(test::runFileText(demo.projectDir() + "VNPLAN_1.TIM"),
                             demo.projectDir() + "VNPLAN_1.MDB", {1});
}

TEST(PlanFiguresTest, AProcessReportsItsOwnFiguresAndKeepsTheFinalContentsTheStepsStored) {
  test::DemoCopy demo;
  test::MessageCapture messages;
  std::string coated, dried;
  {
    EngineEntry entry;
    entry.Initialize(demo.projectDir(), demo.databaseDir());
    ASSERT_EQ(entry.simulateBatch(nullptr, 2), 0) << ::testing::PrintToString(messages.messages());
    ASSERT_EQ(entry.simulateBatch(nullptr, 3), 0) << ::testing::PrintToString(messages.messages());
    coated = finalContents(demo, 2);
    dried = finalContents(demo, 3);
    ASSERT_EQ(coated.rfind(std::to_string(kCoatingPan) + ":", 0), 0u) << coated;
    ASSERT_EQ(dried.rfind(std::to_string(kFreezeDryer) + ":", 0), 0u) << dried;
    ASSERT_EQ(entry.simulateProcess(nullptr, 1, &entry), 0) << ::testing::PrintToString(messages.messages());
  }
  CDBConnectionMngr::Destroy();
  EXPECT_EQ(finalContents(demo, 2), coated);
  EXPECT_EQ(finalContents(demo, 3), dried);
  expectReportedAsSummarized(test::runFileText(demo.projectDir() + "VNPROC_1.TIM"),
                             demo.projectDir() + "VNPROC_1.MDB", {1, 2, 3, 4});
}

}  // namespace
}  // namespace bw
