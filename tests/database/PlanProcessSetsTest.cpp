/*
 * Runs the record sets of plans, processes, steps, shared units and plants against a fixture
 * project and checks much of the outcome with SQL of its own on the file. A set shows its current
 * row in its m_ members; writing goes AddNew or Edit, then the members, then Update, inside
 * guardDao. Much here turns on calling OpenSet with a new key on an open set: plans, processes,
 * plan details and shared units follow the key, while the steps of a process and the processes of
 * a step keep their rows until CloseSet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/PlanSets.h"
#include "database/PlantSet.h"
#include "database/ProcessSets.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/ProjectTableFixtures.h"

namespace bw::test {
namespace {

class PlanProcessSetsTest : public ::testing::Test {
 protected:
  PlanProcessSetsTest() : fixture(kPlanAndProcessProjectSql) {
    fixture.runSql(fixture.databasePath(dblayout::kEquipmentDatabase), kPlantEquipmentSql);
    fixture.connect();
  }
  long projectCount(const std::string& sql) const { return queryLong(fixture.projectPath(), sql); }

  ProjectFixture fixture;
  MessageCapture messages;
};

// Walks from the current row, not from the first, and leaves the set at its end. A caller that has
// already moved the set needs MoveFirst or a fresh OpenSet before it. The element type is whatever
// the callback returns.
template <class Set, class Read>
auto readAll(Set& set, Read read) {
  std::vector<decltype(read())> rows;
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back(read());
  return rows;
}

TEST_F(PlanProcessSetsTest, APlanIsReadOnceAndReopenedOnceForAnother) {
  CPlanSet plans;
  ASSERT_TRUE(plans.OpenSet(5));
  EXPECT_EQ(plans.m_PlanName, "March campaign");
  EXPECT_EQ(plans.m_StartDateTime, dao::DateTime::fromParts(2024, 3, 1, 6));
  // The number of prepared statements tells whether a set went back to the database. The rename
  // below is done behind the set's back, so a fresh read would also show in the name.
  const long prepared = getProjectDB()->GetPrepareCount();
  fixture.runSql(fixture.projectPath(), "UPDATE ProductionPlan SET PlanName = 'renamed' WHERE PlanID = 5");

  ASSERT_TRUE(plans.OpenSet(5));
  EXPECT_EQ(plans.m_PlanName, "March campaign") << "the same plan is not read again";
  EXPECT_EQ(getProjectDB()->GetPrepareCount(), prepared);

  ASSERT_TRUE(plans.OpenSet(6));
  EXPECT_EQ(getProjectDB()->GetPrepareCount(), prepared + 1) << "reopened once";
  EXPECT_EQ(plans.GetRecordCount(), 1);
  EXPECT_EQ(plans.m_PlanName, "April campaign");
  EXPECT_FALSE(plans.m_StartDateTime.isValid()) << "a null start: the reader takes the clock";

  CPlanSet all;
  ASSERT_TRUE(all.OpenSet(-1));
  EXPECT_EQ(readAll(all, [&] { return all.m_PlanID; }), (std::vector<long>{5, 6}));

  CProcessSet process;
  ASSERT_TRUE(process.OpenSet(2));
  EXPECT_EQ(process.m_ProcessName, "Solution");
  ASSERT_TRUE(process.OpenSet(1));
  EXPECT_EQ(process.m_OutputUOMSetID, 3);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PlanProcessSetsTest, NewNumbersComeBackThroughTheBookmark) {
  CPlanSet plans;
  ASSERT_TRUE(plans.OpenSet(-1));
  ASSERT_TRUE(guardDao([&] {
    plans.AddNew();
    plans.m_PlanName = "Temporary";
    plans.m_OutputUOMSetID = 3;
    plans.Update();
    // The new row gets its number from the database, so it is read only after moving to the row
    // last modified. Plans 5 and 6 exist, hence 7; the requirement below takes its PlanID from
    // this row, so the move must come first.
    plans.SetBookmark(plans.GetLastModifiedBookmark());
  }));
  EXPECT_EQ(plans.m_PlanID, 7);
  EXPECT_EQ(plans.m_PlanName, "Temporary");

  CPlanRequirementsTbl requirements;
  ASSERT_TRUE(requirements.OpenSet());
  ASSERT_TRUE(guardDao([&] {
    requirements.AddNew();
    requirements.m_PlanID = plans.m_PlanID;
    requirements.m_StepOrProcessID = 1;
    requirements.m_StepOrProcess = "Process";
    requirements.m_Quantity = 1.0;
    requirements.m_QuantityUOM = "batches";
    requirements.m_FirstBatchOverlap = true;
    requirements.Update();
    requirements.SetBookmark(requirements.GetLastModifiedBookmark());
  }));
  EXPECT_EQ(requirements.m_RequirementID, 3);
  EXPECT_EQ(queryText(fixture.projectPath(), "SELECT PlanID || ' ' || StepOrProcess || ' ' || FirstBatchOverlap FROM "
                                             "PlanRequirements WHERE RequirementID = 3"),
            "7 Process 1");
}

TEST_F(PlanProcessSetsTest, BatchNumbersWrittenThroughThePlanDetailPersist) {
  CPPDetailSet detail;
  ASSERT_TRUE(detail.OpenSet(5));
  // Plan 5 has three line items, numbered 1 to 3 as the loop passes them. Line item 4 belongs to
  // plan 6 and has to keep its 0, which shows that the walk stays within the plan opened.
  short batch = 0;
  ASSERT_TRUE(guardDao([&] {
    for (; !detail.IsEOF(); detail.MoveNext()) {
      detail.Edit();
      detail.m_BatchNumber = ++batch;
      detail.Update();
    }
  }));
  EXPECT_EQ(batch, 3);
  EXPECT_EQ(queryText(fixture.projectPath(),
                      "SELECT group_concat(LineItemID || ':' || BatchNumber, ' ') FROM ProductionPlanDetail"),
            "1:1 2:2 3:3 4:0");

  ASSERT_TRUE(detail.OpenSet(6)) << "an open detail set re-queries for the new plan";
  EXPECT_EQ(detail.GetRecordCount(), 1);
  EXPECT_EQ(detail.m_PlantID, 2);
  EXPECT_EQ(detail.m_EarliestStartTime, dao::DateTime::fromParts(2024, 4, 1));
}

// A process run writes a temporary plan through these sets and removes it afterwards.
TEST_F(PlanProcessSetsTest, ATemporaryPlanOfAProcessIsWrittenAndRemoved) {
  const long processID = 1;
  const long rowsBefore = projectCount("SELECT (SELECT count(*) FROM ProductionPlan) + (SELECT count(*) FROM "
                                       "PlanRequirements) + (SELECT count(*) FROM PlanSummary) + (SELECT count(*) "
                                       "FROM ProductionPlanDetail)");
  CProjectStepSet projectSteps;
  ASSERT_TRUE(projectSteps.OpenSet());
  CProcessSet process;
  ASSERT_TRUE(process.OpenSet(processID));
  CPlanSet plan;
  CPlanRequirementsTbl requirement;
  CPlanSummaryTbl summary;
  CStepInProcessSet steps;
  CPPDetailSet lineItems;
  long planID = 0;
  long requirementID = 0;
  ASSERT_TRUE(plan.OpenSet(-1) && requirement.OpenSet() && summary.OpenSet() && steps.OpenSet(processID));
  ASSERT_TRUE(guardDao([&] {
    plan.AddNew();
    plan.m_StartDateTime = process.m_StartDateTime;
    plan.m_OutputUOMSetID = process.m_OutputUOMSetID;
    plan.Update();
    plan.SetBookmark(plan.GetLastModifiedBookmark());
    // Kept in a local, since the requirement, the summary rows and the line items all carry this
    // id and the cleanup finds its rows by it.
    planID = plan.m_PlanID;
    requirement.AddNew();
    requirement.m_PlanID = planID;
    requirement.m_StepOrProcessID = processID;
    requirement.m_StepOrProcess = "Process";
    requirement.Update();
    requirement.SetBookmark(requirement.GetLastModifiedBookmark());
    requirementID = requirement.m_RequirementID;
    for (; !projectSteps.IsEOF(); projectSteps.MoveNext()) {
      // This set lists the steps of all processes, so the others are passed over. For process 1
      // steps 7, 8 and 9 remain, which gives the three summary rows counted below.
      if (projectSteps.m_ProcessID != processID) continue;
      summary.AddNew();
      summary.m_PlanID = planID;
      summary.m_RequirementID = requirementID;
      summary.m_StepID = projectSteps.m_StepID;
      summary.m_NumberOfBatches = 1;
      summary.Update();
    }
  }));
  ASSERT_TRUE(lineItems.OpenSet(planID));
  ASSERT_TRUE(guardDao([&] {
    for (steps.MoveFirst(); !steps.IsEOF(); steps.MoveNext()) {
      if (steps.m_StepName == "START") continue;
      lineItems.AddNew();
      lineItems.m_PlanID = planID;
      lineItems.m_RequirementID = requirementID;
      lineItems.m_StepID = steps.m_StepID;
      lineItems.m_Overlap = true;
      lineItems.Update();
    }
  }));
  // Closed and opened again so that the rows are read afresh from the first, instead of from
  // wherever the last AddNew left the set.
  lineItems.CloseSet();
  ASSERT_TRUE(lineItems.OpenSet(planID));
  EXPECT_EQ(readAll(lineItems, [&] { return lineItems.m_StepID; }), (std::vector<long>{7, 8, 9}))
      << "the steps in process order, without START";
  EXPECT_EQ(projectCount("SELECT count(*) FROM PlanSummary WHERE PlanID = " + std::to_string(planID)), 3);
  EXPECT_EQ(queryText(fixture.projectPath(), "SELECT StartDateTime FROM ProductionPlan WHERE PlanID = " +
                                                 std::to_string(planID)),
            "2024-03-01 06:00:00");

  // After the run: line items, summary rows, the requirement and the plan, in this order.
  ASSERT_TRUE(guardDao([&] {
    // readAll left the set at its end, hence MoveFirst. MoveNext after a Delete must land on the
    // row that followed the deleted one; if it skipped a row, the final count would not match.
    for (lineItems.MoveFirst(); !lineItems.IsEOF(); lineItems.MoveNext()) lineItems.Delete();
    // The summary set was opened without a key, so each row is compared with planID before it is
    // deleted. Requery starts the walk again at the first row.
    for (summary.Requery(); !summary.IsEOF(); summary.MoveNext())
      if (summary.m_PlanID == planID) summary.Delete();
    requirement.Requery();
    if (requirement.FindFirst(dao::Criterion{"[PlanID]", dao::Compare::Equal, planID})) requirement.Delete();
    plan.Requery();
    if (plan.FindFirst(dao::Criterion{"[PlanID]", dao::Compare::Equal, planID})) plan.Delete();
  }));
  EXPECT_EQ(projectCount("SELECT (SELECT count(*) FROM ProductionPlan) + (SELECT count(*) FROM PlanRequirements) + "
                         "(SELECT count(*) FROM PlanSummary) + (SELECT count(*) FROM ProductionPlanDetail)"),
            rowsBefore);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PlanProcessSetsTest, TheStepsOfAProcessComeInOrderWithTheirStart) {
  CStepInProcessSet steps;
  ASSERT_TRUE(steps.OpenSet(1));
  EXPECT_EQ(readAll(steps, [&] { return steps.m_StepName + "@" + std::to_string(steps.m_StepOrder); }),
            (std::vector<std::string>{"START@0", "Granulate@1", "Dry@2", "Press@3"}));
  // Unlike the plan set, this one ignores the new key while it is open and still answers true, so
  // a true answer does not mean that the rows belong to the process asked for.
  ASSERT_TRUE(steps.OpenSet(2)) << "open: the earlier process stays";
  steps.MoveFirst();
  EXPECT_EQ(steps.m_StepName, "START");

  CStepToProcessSet processes;
  ASSERT_TRUE(processes.OpenSet(8));
  // Step 8 comes second in one process and first in the other: m_StepOrder is its place within the
  // process on the same row.
  EXPECT_EQ(readAll(processes, [&] { return processes.m_ProcessName + "@" + std::to_string(processes.m_StepOrder); }),
            (std::vector<std::string>{"Tablets@2", "Solution@1"}));
  ASSERT_TRUE(processes.OpenSet(7));
  processes.MoveFirst();
  EXPECT_EQ(processes.GetRecordCount(), 2) << "still step 8: close first";
  processes.CloseSet();
  ASSERT_TRUE(processes.OpenSet(7));
  EXPECT_EQ(processes.GetRecordCount(), 1);
  EXPECT_EQ(processes.m_ProcessVersionName, "v2");

  CProjectStepSet projectSteps;
  ASSERT_TRUE(projectSteps.OpenSet());
  EXPECT_EQ(readAll(projectSteps, [&] { return std::to_string(projectSteps.m_ProcessID) + ":" +
                                               std::to_string(projectSteps.m_StepID); }),
            (std::vector<std::string>{"0:10", "1:7", "1:8", "1:9", "2:8"}))
      << "a step in no process has no process id";
}

TEST_F(PlanProcessSetsTest, SharedExclusiveUnitsAreThoseOfThePlanAskedFor) {
  CSharedExclusiveEquipmentSet units;
  ASSERT_TRUE(units.OpenSet(-1));
  EXPECT_EQ(units.GetRecordCount(), 4);
  // The row must be one of plan 6 for the next step to mean anything: a set that went by m_PlanID,
  // and not by the -1 it was opened with, would take itself as already open for plan 6.
  ASSERT_EQ(units.m_PlanID, 6);
  // Open for every plan and standing on a row of plan 6: plan 6 still gets only its units.
  ASSERT_TRUE(units.OpenSet(6));
  EXPECT_EQ(readAll(units, [&] { return units.m_EquipmentID; }), (std::vector<long>{101, 103}));
  ASSERT_TRUE(units.OpenSet(5));
  EXPECT_EQ(readAll(units, [&] { return units.m_EquipmentID; }), (std::vector<long>{101, 102}));
  EXPECT_EQ(units.getOpenKey(), 5);
}

TEST_F(PlanProcessSetsTest, PlantsComeFromTheEquipmentDatabase) {
  CPlantSet plants;
  ASSERT_TRUE(plants.OpenSet());
  EXPECT_EQ(plants.GetOwnFilePath(), getEquipDBPath());
  while (!plants.IsEOF() && plants.m_PlantID != 2) plants.MoveNext();
  ASSERT_FALSE(plants.IsEOF());
  EXPECT_EQ(plants.m_PlantName, "South");
  EXPECT_EQ(plants.m_CalendarID, 4);
  EXPECT_TRUE(plants.OpenSet()) << "open: true at once";
  EXPECT_EQ(plants.m_PlantID, 2);
  plants.CloseSet();
  EXPECT_EQ(plants.GetDatabase(), nullptr) << "its own database goes with it";

  // The set had to be closed first; while open it answers true at once, and the missing file would
  // go unnoticed.
  std::filesystem::remove(getEquipDBPath());
  EXPECT_FALSE(plants.OpenSet());
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("[Plant]"), std::string::npos) << messages.messages()[0];
  EXPECT_FALSE(plants.OpenSet()) << "a failed open is tried again, not taken for open";
}

TEST_F(PlanProcessSetsTest, AClosedProjectDatabaseShowsEachClassesSpelling) {
  getProjectDB()->Close();
  CPlanSet plans;
  CStepInProcessSet steps;
  CProjectStepSet projectSteps;
  CStepToProcessSet processes;
  EXPECT_FALSE(plans.OpenSet(5));
  EXPECT_FALSE(steps.OpenSet(1));
  EXPECT_FALSE(projectSteps.OpenSet());
  EXPECT_FALSE(processes.OpenSet(7));
  // The texts are compared exactly and in call order: the first two classes say "opened", the last
  // two "opend". Changing the text in one of the classes breaks this list.
  EXPECT_EQ(messages.messages(),
            (std::vector<std::string>{"Database file is not opened yet!", "Database file is not opened yet!",
                                      "Database file is not opend yet!", "Database file is not opend yet!"}));
}

}  // namespace
}  // namespace bw::test
