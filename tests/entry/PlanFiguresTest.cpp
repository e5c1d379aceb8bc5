// What plan and process runs of the demo report and leave behind: the figures of their time
// summary are the run's own, those its StepSummary rows hold, its batch times those of its
// own batches, and the final equipment contents that the steps' own runs stored stay for
// the runs that start from them.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunOutputCheck.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kCoatingPan = 2670;   // CP-670, where step 2 leaves its coated tablets
constexpr long kFreezeDryer = 3790;  // LY-790, where step 3 leaves its lysozyme
constexpr long kFermentConditions = 3011;  // step 1's ferment: its time (field 100068) in h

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
  test::expectNoUncountedFaultsOfRun(messages.messages(), demo.projectDir());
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
  test::expectNoUncountedFaultsOfRun(messages.messages(), demo.projectDir());
  CDBConnectionMngr::Destroy();
  EXPECT_EQ(finalContents(demo, 2), coated);
  EXPECT_EQ(finalContents(demo, 3), dried);
  expectReportedAsSummarized(test::runFileText(demo.projectDir() + "VNPROC_1.TIM"),
                             demo.projectDir() + "VNPROC_1.MDB", {1, 2, 3, 4});
}


// After a run of step 1 alone has stored its batch time, the ferment is cut from 24 h to 12 h:
// the plan's and the process's batches of step 1 are half a day shorter than the stored run.
class PlanBatchTimesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new test::DemoCopy;
    test::MessageCapture messages;
    {
      EngineEntry entry;
      entry.Initialize(demo_->projectDir(), demo_->databaseDir());
      ASSERT_EQ(entry.simulateBatch(nullptr, 1), 0) << ::testing::PrintToString(messages.messages());
    }
    test::expectNoUncountedFaultsOfRun(messages.messages(), demo_->projectDir());
    CDBConnectionMngr::Destroy();
    stored_ = std::stod(test::queryText(demo_->stepPath(1), "SELECT AverageBatchTime FROM Step WHERE StepID = 1"));
    test::runSql(demo_->stepPath(1), "UPDATE TblFieldData SET DoubleValue = 12 WHERE GroupID = " +
                                         std::to_string(kFermentConditions) + " AND FieldTypeID = 100068");
  }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }

  // s; the mean over the run's batches of step 1 of each batch's span in its equipment
  // schedule, from its first use's start to its last use's end.
  static double ownMeanBatchTime(const std::string& results, long batches) {
    const std::string spans =
        "SELECT MAX(EndTime) - MIN(StartTime) AS span FROM EquipmentSchedule WHERE StepID = 1 AND TimeUOM = 's' "
        "GROUP BY BatchNumber";
    EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM (" + spans + ")"), batches);
    return std::stod(test::queryText(results, "SELECT AVG(span) FROM (" + spans + ")"));
  }

  static test::DemoCopy* demo_;
  static double stored_;
};

test::DemoCopy* PlanBatchTimesTest::demo_ = nullptr;
double PlanBatchTimesTest::stored_ = 0.0;

TEST_F(PlanBatchTimesTest, APlanAndAProcessAverageTheirOwnBatchesOnly) {
  struct Case {
    const char* kind;
    long id;
    long batchesOfStep1;
  };
  for (const Case& c : {Case{"plan", 1, 3}, Case{"process", 1, 1}}) {
    SCOPED_TRACE(c.kind);
    const bool plan = std::string(c.kind) == "plan";
    test::MessageCapture messages;
    {
      EngineEntry entry;
      entry.Initialize(demo_->projectDir(), demo_->databaseDir());
      ASSERT_EQ(plan ? entry.simulatePlan(nullptr, c.id, false) : entry.simulateProcess(nullptr, c.id, &entry), 0)
          << ::testing::PrintToString(messages.messages());
    }
    test::expectNoUncountedFaultsOfRun(messages.messages(), demo_->projectDir());
    CDBConnectionMngr::Destroy();
    const std::string base = demo_->projectDir() + Simulation::getRunFileBaseName(c.kind, c.id);
    const std::string results = base + ".MDB";
    const double own = ownMeanBatchTime(results, c.batchesOfStep1);
    // The stored run's batch would move the mean by hours.
    ASSERT_LT(own, stored_ - 12 * 3600.0 + 600.0);
    ASSERT_EQ(test::queryText(results, "SELECT AverageBatchTimeUOM FROM StepSummary WHERE StepID = 1"), "s");
    EXPECT_NEAR(summary(results, 1, "AverageBatchTime"), own, 1e-9 * own);
    const std::vector<std::string> sections = stepSections(test::runFileText(base + ".TIM"));
    ASSERT_FALSE(sections.empty());
    // The report shows six significant digits.
    EXPECT_NEAR(reported(sections.front(), "Average Batch Time:"), own, 1e-5 * own);
  }
}

}  // namespace
}  // namespace bw
