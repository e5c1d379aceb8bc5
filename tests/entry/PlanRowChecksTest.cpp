// A plan's or process's own rows are taken only as a run can use them: a value its column
// cannot hold, or a step whose database is not there, is refused before the run makes
// anything, naming the table, the row and the column (or the missing file).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "entry/PlanBatchCounts.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/PlanFixture.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::PlanFixture;

constexpr long kPlan = PlanFixture::kPlan;
constexpr long kProcess = 5;

class PlanRowChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.connect();
    // Plan 1: a requirement of two batches of step 1 and its line items 7 and 8; process 5:
    // its START, then steps 1 and 2.
    fixture.runProjectSql(
        "INSERT INTO PlanRequirements (RequirementID, PlanID, StepOrProcessID, StepOrProcess, Quantity, "
        "QuantityUOM, FirstBatchOverlap) VALUES (1, 1, 1, 'Step', 2, 'batches', 1);\n"
        "INSERT INTO PlanSummary (PlanID, RequirementID, StepID, NumberOfBatches) VALUES (1, 1, 1, 2);\n"
        "INSERT INTO Process (ProcessID, ProcessName, ProcessVersionName, StartDateTime) VALUES "
        "(5, 'P', 'V1', '2024-01-08 06:00:00');\n"
        "INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (100, 1, 'START', 'V1');\n"
        "INSERT INTO StepToProcess (StepToProcessID, ProcessID, StepID, StepOrder) VALUES "
        "(11, 5, 100, 0), (12, 5, 1, 1), (13, 5, 2, 2);");
    fixture.addBatch(1, true, ", LineItemID", ", 7");
    fixture.addBatch(1, true, ", LineItemID", ", 8");
  }

  // The number of messages that begin with `text`.
  int shown(const std::string& text) const {
    int count = 0;
    for (const std::string& message : messages.messages()) count += message.rfind(text, 0) == 0 ? 1 : 0;
    return count;
  }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }

  PlanFixture fixture;
  test::MessageCapture messages;
};

// Each value refused, named with its row and column; the reasons given here are the
// plan's own (those of times and amounts are the field values' bounds). Nothing runs, no
// batch is numbered and no output is made.
TEST_F(PlanRowChecksTest, AValueNoPlanCanHaveIsRefusedNamingTableRowAndColumn) {
  fixture.runProjectSql(
      "UPDATE ProductionPlan SET StartDateTime = '2024-02-30';\n"
      "UPDATE PlanRequirements SET Quantity = -1, FirstBatchOverlap = 'yes', EarliestStartTime = 'soon', "
      "BatchTimeInterval = 2, BatchTimeIntervalUOM = 'kg';\n"
      "INSERT INTO PlanRequirements (RequirementID, PlanID, Quantity, QuantityUOM) VALUES "
      "(2, 1, 1e300, 'kg'), (3, 1, 4, 'h'), (4, 1, 2.5, 'batches');\n"
      "UPDATE PlanSummary SET NumberOfBatches = 70000;\n"
      "UPDATE ProductionPlanDetail SET BatchTimeInterval = 'NaN', BatchTimeIntervalUOM = 'h' WHERE LineItemID = 7;\n"
      "UPDATE ProductionPlanDetail SET BatchTimeInterval = 1e300, BatchTimeIntervalUOM = 'h', Overlap = 2 "
      "WHERE LineItemID = 8;");
  fixture.addBatch(1, true, ", LineItemID, EarliestStartTime, BatchTimeInterval", ", 9, 'yesterday', 2");
  fixture.addBatch(1, true, ", LineItemID, EarliestStartTime", ", 10, '0001-01-01 00:00:00'");
  fixture.addBatch(1, true, ", LineItemID, EarliestStartTime", ", 11, '9999-06-01 00:00:00'");
  struct Case {
    const char* where;  // table, row and column
    const char* holds;  // the value as shown, and the reason where it is the plan's own
  };
  const Case cases[] = {
      {"ProductionPlan row 1, column StartDateTime", "\"2024-02-30\", not a date of the years 100 to 9999."},
      {"PlanRequirements row 1, column Quantity", "-1 batches, a number of batches outside 0 to 32767."},
      {"PlanRequirements row 1, column FirstBatchOverlap", "\"yes\", not 0 or 1."},
      {"PlanRequirements row 1, column EarliestStartTime", "\"soon\", not a date of the years 100 to 9999."},
      {"PlanRequirements row 1, column BatchTimeIntervalUOM", "\"kg\", not a unit of time."},
      {"PlanRequirements row 2, column Quantity", "1e+300 kg, "},
      {"PlanRequirements row 3, column QuantityUOM", "\"h\", neither batches nor a unit of amount."},
      {"PlanRequirements row 4, column Quantity", "2.5 batches, not a whole number."},
      {"PlanSummary row of requirement 1 and step 1, column NumberOfBatches",
       "70000, a number of batches outside 0 to 32767."},
      {"ProductionPlanDetail row 7, column BatchTimeInterval", "\"NaN\" h, "},
      {"ProductionPlanDetail row 8, column Overlap", "2, not 0 or 1."},
      {"ProductionPlanDetail row 8, column BatchTimeInterval", "1e+300 h, "},
      {"ProductionPlanDetail row 9, column EarliestStartTime", "\"yesterday\", not a date of the years 100 to 9999."},
      {"ProductionPlanDetail row 9, column BatchTimeIntervalUOM", "nothing, the interval needs a unit of time."},
      {"ProductionPlanDetail row 10, column EarliestStartTime",
       "\"0001-01-01 00:00:00\", not a date of the years 100 to 9999."},
      // A batch's clock past 1e9 s keeps its streams' masses no longer to the balances' 1e-9.
      {"ProductionPlanDetail row 11, column EarliestStartTime",
       "\"9999-06-01 00:00:00\", a start later than the engine admits: at most 1e9 s (31.7 years) after the run "
       "starts, "},
  };
  EngineEntry entry;
  EXPECT_EQ(entry.simulatePlan(nullptr, kPlan, false), 1);
  for (const Case& c : cases)
    EXPECT_EQ(shown(std::string("Error: Plan 1 is not simulated: ") + c.where + ", holds " + c.holds), 1)
        << c.where << "\n" << messagesText();
  EXPECT_EQ(shown("Error: "), static_cast<int>(std::size(cases))) << messagesText();
  EXPECT_EQ(test::ScriptedOperationType::simulated().size(), 0u);
  EXPECT_EQ(fixture.projectCount("SELECT COUNT(BatchNumber) FROM ProductionPlanDetail"), 0);
  EXPECT_EQ(fixture.outputsOf("plan", kPlan), 0);
}

// Values at the edges of what the columns admit run: no batches asked for, an amount in
// place of batches, a date without a time, an interval of nothing, one not given (1e35, as
// any value) and a flag stored as a real.
TEST_F(PlanRowChecksTest, ValuesAPlanCanHaveRunAsGiven) {
  fixture.runProjectSql(
      "UPDATE ProductionPlan SET StartDateTime = '2024-01-08';\n"
      "UPDATE PlanRequirements SET Quantity = 0, QuantityUOM = 'Batches', BatchTimeInterval = 0, "
      "BatchTimeIntervalUOM = 'min';\n"
      "INSERT INTO PlanRequirements (RequirementID, PlanID, Quantity, QuantityUOM) VALUES (2, 1, 250, 'kg');\n"
      "UPDATE PlanSummary SET NumberOfBatches = 0;\n"
      "UPDATE ProductionPlanDetail SET BatchTimeInterval = 1e35, BatchTimeIntervalUOM = 'h', Overlap = 1.0 "
      "WHERE LineItemID = 8;");
  test::ScriptedOperationType::script(test::RunStepFixture::kA).units = {PlanFixture::kVessel};
  EngineEntry entry;
  ASSERT_EQ(entry.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  EXPECT_EQ(fixture.projectCount("SELECT COUNT(BatchNumber) FROM ProductionPlanDetail"), 2);
  // The interval not given moves no batch: the plan ends within a day.
  const std::string end =
      test::queryText(fixture.runFile("plan", kPlan, "MDB"), "SELECT MAX(EndTime) FROM EquipmentSchedule");
  EXPECT_GT(std::stod(end), 0.0);
  EXPECT_LT(std::stod(end), 86400.0);
}

TEST_F(PlanRowChecksTest, AProcessRowValueIsRefusedNamingTheProcessRow) {
  fixture.runProjectSql(
      "UPDATE Process SET StartDateTime = '2024-13-45 99:00';\n"
      "UPDATE StepToProcess SET StepOrder = 2.5 WHERE StepToProcessID = 13;");
  EngineEntry entry;
  EXPECT_EQ(entry.simulateProcess(nullptr, kProcess, &entry), 1);
  EXPECT_EQ(shown("Error: Process 5 is not simulated: Process row 5, column StartDateTime, holds "
                  "\"2024-13-45 99:00\", not a date of the years 100 to 9999."),
            1)
      << messagesText();
  EXPECT_EQ(shown("Error: Process 5 is not simulated: StepToProcess row 13, column StepOrder, holds 2.5, not a "
                  "whole number."),
            1)
      << messagesText();
  EXPECT_EQ(shown("Error: "), 2) << messagesText();
  EXPECT_EQ(fixture.projectCount("SELECT COUNT(*) FROM ProductionPlan"), 1) << "no plan made for the process";
  EXPECT_EQ(fixture.outputsOf("process", kProcess), 0);

  // A blank start is none: the process runs from now.
  messages.clear();
  fixture.runProjectSql("UPDATE Process SET StartDateTime = ' ';\nUPDATE StepToProcess SET StepOrder = 2 WHERE StepToProcessID = 13;");
  EXPECT_EQ(entry.simulateProcess(nullptr, kProcess, &entry), 0) << messagesText();
}

// The process's own row and the missing file are named, not the rows of a plan the run
// would have made for it; a plan's line item of that step names the file too.
TEST_F(PlanRowChecksTest, AStepWhoseDatabaseIsMissingIsNamedWithTheFile) {
  const std::string file = fixture.steps.project.stepPath(PlanFixture::kSecondStep);
  fs::remove(file);
  fixture.addBatch(PlanFixture::kSecondStep, true, ", LineItemID", ", 9");
  EngineEntry entry;
  EXPECT_EQ(entry.simulateProcess(nullptr, kProcess, &entry), 1);
  EXPECT_EQ(entry.simulatePlan(nullptr, kPlan, false), 1);
  const std::string missing = ", but its database " + file + " does not exist.";
  EXPECT_EQ(shown("Error: Process 5 is not simulated: StepToProcess row 13 names step 2" + missing), 1)
      << messagesText();
  EXPECT_EQ(shown("Error: Plan 1 is not simulated: ProductionPlanDetail row 9 names step 2" + missing), 1)
      << messagesText();
  EXPECT_EQ(shown("Error: "), 2) << messagesText();
  EXPECT_EQ(test::ScriptedOperationType::simulated().size(), 0u);
}


// A batch number is a 16-bit number: a plan whose line items, or the batches its requirements
// ask for, come to more than it counts in all is refused before anything runs, naming the
// total and the bound, though each of its rows holds a count a row may hold; 32767 in all
// are taken.
TEST_F(PlanRowChecksTest, APlanOfMoreBatchesInAllThanABatchNumberCountsIsRefusedBeforeItRuns) {
  // 32766 line items more than the fixture's two; two summary rows of 20000 batches each.
  fixture.runProjectSql(
      "WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 32766) "
      "INSERT INTO ProductionPlanDetail (PlanID, RequirementID, StepID, Overlap) SELECT 1, 1, 1, 1 FROM item;\n"
      "UPDATE PlanRequirements SET Quantity = 20000;\n"
      "UPDATE PlanSummary SET NumberOfBatches = 20000;\n"
      "INSERT INTO PlanSummary (PlanID, RequirementID, StepID, NumberOfBatches) VALUES (1, 1, 2, 20000);");
  EngineEntry entry;
  EXPECT_EQ(entry.simulatePlan(nullptr, kPlan, false), 1);
  const std::string refused = "Error: Plan 1 is not simulated: ";
  EXPECT_EQ(shown(refused + "its line items (ProductionPlanDetail rows, one batch each) come to 32768 in all, more "
                            "than the 32767 batches a plan can number."),
            1)
      << messagesText();
  EXPECT_EQ(shown(refused + "the batches its requirements ask for (PlanSummary, column NumberOfBatches) come to "
                            "40000 in all, more than the 32767 batches a plan can number."),
            1)
      << messagesText();
  EXPECT_EQ(shown("Error: "), 2) << messagesText();
  EXPECT_EQ(test::ScriptedOperationType::simulated().size(), 0u);
  EXPECT_EQ(fixture.projectCount("SELECT COUNT(BatchNumber) FROM ProductionPlanDetail"), 0);
  EXPECT_EQ(fixture.outputsOf("plan", kPlan), 0);

  // At the bound both are taken.
  fixture.runProjectSql(
      "DELETE FROM ProductionPlanDetail WHERE LineItemID = (SELECT MAX(LineItemID) FROM ProductionPlanDetail);\n"
      "UPDATE PlanSummary SET NumberOfBatches = 12767 WHERE StepID = 2;");
  messages.clear();
  dao::Database* project = getProjectDB();
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(planBatchTotalsAdmitted(*project, kPlan)) << messagesText();
  EXPECT_EQ(shown("Error: "), 0) << messagesText();
}

// A requirement that asks for no batch, by its quantity or by its summary rows, adds nothing
// to the plan: its other line items run, and a counted warning names the requirement's row.
TEST_F(PlanRowChecksTest, ARequirementOfNoBatchIsACountedWarningNamingItsRow) {
  test::ScriptedOperationType::script(test::RunStepFixture::kA).units = {PlanFixture::kVessel};
  EngineEntry entry;
  ASSERT_EQ(entry.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  const int warnings = entry.getLastRunMessageCounts().warnings;
  EXPECT_EQ(shown("Warning: Plan 1: "), 0) << messagesText();

  fixture.runProjectSql(
      "INSERT INTO PlanRequirements (RequirementID, PlanID, StepOrProcessID, StepOrProcess, Quantity, QuantityUOM) "
      "VALUES (2, 1, 2, 'Step', 0, 'batches'), (3, 1, 2, 'Step', 0, 'kg'), (4, 1, 2, 'Step', 3, 'batches');\n"
      "INSERT INTO PlanSummary (PlanID, RequirementID, StepID, NumberOfBatches) VALUES (1, 4, 2, 0);");
  messages.clear();
  ASSERT_EQ(entry.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  const std::string warned = "Warning: Plan 1: PlanRequirements row ";
  const std::string rest = ", so it adds no batch; the plan runs its other line items.";
  EXPECT_EQ(shown(warned + "2 asks for 0 batches" + rest), 1) << messagesText();
  EXPECT_EQ(shown(warned + "3 asks for 0 kg" + rest), 1) << messagesText();
  EXPECT_EQ(shown(warned + "4 asks for 0 batches in its PlanSummary rows" + rest), 1) << messagesText();
  EXPECT_EQ(shown(warned), 3) << messagesText();
  EXPECT_EQ(entry.getLastRunMessageCounts().warnings, warnings + 3);
  EXPECT_EQ(fixture.projectCount("SELECT COUNT(BatchNumber) FROM ProductionPlanDetail"), 2);
  EXPECT_NE(test::runFileText(fixture.runFile("plan", kPlan, "SEQ")).find("PlanRequirements row 2 asks for 0 batches"),
            std::string::npos);
}
// A plan's requirements, its summary and its line items disagreeing on its batches: the run
// takes the line items and says so in a counted warning naming both rows.
TEST_F(PlanRowChecksTest, RequirementsAndASummaryThatDisagreeAreACountedWarningNamingBoth) {
  test::ScriptedOperationType::script(test::RunStepFixture::kA).units = {PlanFixture::kVessel};
  EngineEntry entry;
  ASSERT_EQ(entry.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  const int warnings = entry.getLastRunMessageCounts().warnings;

  // Two requirements entered alone, and requirement 1's summary giving step 2 batches that no
  // line item runs.
  fixture.runProjectSql(
      "INSERT INTO PlanRequirements (RequirementID, PlanID, StepOrProcessID, StepOrProcess, Quantity, QuantityUOM) "
      "VALUES (2, 1, 2, 'Step', 8200, 'batches'), (3, 1, 2, 'Step', 8200, 'Batches');\n"
      "INSERT INTO PlanSummary (PlanID, RequirementID, StepID, NumberOfBatches) VALUES (1, 1, 2, 2);");
  messages.clear();
  ASSERT_EQ(entry.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  const std::string runs = "; the plan runs what its line items (ProductionPlanDetail rows, one batch each) give: ";
  for (const char* row : {"2", "3"})
    EXPECT_EQ(shown(std::string("Warning: Plan 1: PlanRequirements row ") + row +
                    " asks for 8200 batches, and PlanSummary holds no row of it" + runs + "0 batches of it."),
              1)
        << messagesText();
  EXPECT_EQ(shown("Warning: Plan 1: PlanSummary gives step 2 of requirement 1 2 batches, and ProductionPlanDetail "
                  "has 0 line items of it" + runs + "0 batches of step 2."),
            1)
      << messagesText();
  EXPECT_EQ(entry.getLastRunMessageCounts().warnings, warnings + 3);
  EXPECT_EQ(fixture.projectCount("SELECT COUNT(BatchNumber) FROM ProductionPlanDetail"), 2);
}

}  // namespace
}  // namespace bw
