// The host's step queries on the [Step] row and the project tables, and executing one
// statement on a database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/SimulationOptionSet.h"
#include "engine/Simulation.h"
#include "platform/dao/Database.h"
#include "properties/CMaterialPropertySet.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// The step queries post this text when a step has no row; the tests compare it whole, so a change
// in its wording shows up here.
constexpr char kStepMissing[] = "ERROR: Could not find step in database!";

// Order and repeats survive the copy, so comparing the vectors also checks in which order the ids
// came and whether duplicates were dropped.
std::vector<long> idsOf(const Array<long>& ids) { return {ids.begin(), ids.end()}; }

// Three step numbers recur in the tests: 7 has a full row, 8 has a row whose figures are null, and
// 99 was never added, so a query on it must report a missing step.
class StepQueriesTest : public ::testing::Test {
 protected:
  // The databases are filled first and connected last. Reactor 101 is entered twice on purpose:
  // the equipment query is expected to return it twice.
  StepQueriesTest() {
    // Step 7: 10 kmol at 50 kg/kmol, scaled by 2 from 200 kmol; step 8: only nulls.
    project.addStep(7, R"sql(
INSERT INTO Step (StepID, StepName, StepVersionName, BatchSize, BatchSizeMW, PotentialBatchSize, MinimumBatchSize,
                  OriginalBatchSize, BatchSizeUpdatedByScaleFactor, ScaleFactor, AverageCycleTime, ProductFactor,
                  KeyInputIntermediateID)
  VALUES (7, 'S1', 'V1', 10, 50, 30, 4, 120, 200, 2, 3600, 0.5, 11450);
INSERT INTO StepEquipment (StepID, EquipmentID, ClassName) VALUES
  (7, 101, 'Reactor'), (7, 501, 'inventory location'), (7, 502, 'Inventory Location - Vapor'), (7, 201, 'Tank'),
  (7, 101, 'Reactor');
)sql");
    project.addStep(8, "INSERT INTO Step (StepID, StepName) VALUES (8, 'Nulls');");
    // The 18.0 is the molecular weight behind step 7's key input figure; without this material
    // that query would answer 0, as it does for an unknown one.
    project.runSql(project.databasePath(dblayout::kMaterialsDatabase),
                   "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (11450, 'Water', 1);"
                   "INSERT INTO ActualMaterialProperty VALUES (11450, 1, 18.0, NULL, NULL, NULL);");
    project.connect();
  }
  // Both sets are reached through static calls and would outlive the test, so they are dropped
  // here and the next test loads them from its own project. The body runs before the members are
  // destroyed, so the project still exists at this point.
  ~StepQueriesTest() override {
    CSimulationOptionSet::Destroy();
    CMaterialPropertySet::Destroy();
  }
  // Replaces the table's rows with a single BATCH row. The loaded option set is dropped as well,
  // because a set read earlier would hide the new value from the next query.
  void setBatchOption(bool stepFinalContents) {
    CSimulationOptionSet::Destroy();
    project.runSql(project.projectPath(),
                   "DELETE FROM SimulationOption; INSERT INTO SimulationOption (OptionType, StepFinalEquipmentContents) "
                   "VALUES ('BATCH', " +
                       std::to_string(stepFinalContents ? 1 : 0) + ");");
  }
  // Members are destroyed in reverse order, so the simulation goes before the project whose
  // databases it reads.
  ProjectFixture project;
  MessageCapture messages;
  Simulation simulation;
};

TEST_F(StepQueriesTest, RowQueriesTurnKmolIntoKgAndNullsIntoTheirNeutralValue) {
  struct Case {
    const char* name;
    double (Simulation::*query)(long);
    double step7, nulls;
  };
  // The kg figures multiply by BatchSizeMW: 10 * 50 = 500, 30 * 50 = 1500, 4 * 50 = 200 and, for
  // getScaledBatchMoles, 200 * 50 = 10000. The key input uses ProductFactor and the material's own
  // weight instead: 0.5 * 10 * 18 = 90. A null reads as 0 except in the cycle time and the scale
  // factor, where it reads as 1e35.
  const Case cases[] = {
      {"current kg", &Simulation::getCurrentBatchSizeInKg, 500, 0},
      {"max kg", &Simulation::getMaxBatchSizeInKg, 1500, 0},
      {"min kg", &Simulation::getMinBatchSizeInKg, 200, 0},
      {"key input kg", &Simulation::getCurrentKeyInputBatchSizeInKg, 0.5 * 10 * 18.0, 0},
      {"cycle time", &Simulation::getCycleTime, 3600, 1e35},
      {"batch size", &Simulation::getBatchSize, 10, 0},
      {"potential", &Simulation::getPotentialBatchSize, 30, 0},
      {"minimum", &Simulation::getMinimumBatchSize, 4, 0},
      {"scale factor", &Simulation::getScaleFactor, 2, 1e35},
      {"scaled size", &Simulation::getScaledBatchSize, 200, 0},
      {"scaled kg", &Simulation::getScaledBatchMoles, 10000, 0},
  };
  // Messages are cleared per query, so the count of one belongs to that query alone. Nulls pass
  // silently; a missing step gives 0 with a message, even where a null would give 1e35.
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_DOUBLE_EQ((simulation.*c.query)(7), c.step7) << c.name;
    EXPECT_EQ((simulation.*c.query)(8), c.nulls) << c.name;
    EXPECT_TRUE(messages.messages().empty()) << c.name;
    EXPECT_EQ((simulation.*c.query)(99), 0) << c.name;
    EXPECT_EQ(messages.count(kStepMissing), 1) << c.name;
  }
}

// Neither -1 nor 12345 is a material this fixture adds. Step 7 keeps its batch size and product
// factor, so the 0 can come only from the missing weight. The rows are changed after connecting,
// so the query has to read the current row.
TEST_F(StepQueriesTest, KeyInputWithoutAMolecularWeightGivesZero) {
  project.runSql(project.stepPath(7), "UPDATE Step SET KeyInputIntermediateID = -1;");
  EXPECT_EQ(simulation.getCurrentKeyInputBatchSizeInKg(7), 0);
  project.runSql(project.stepPath(7), "UPDATE Step SET KeyInputIntermediateID = 12345;");
  EXPECT_EQ(simulation.getCurrentKeyInputBatchSizeInKg(7), 0);
}

// Step 7 gives the two sources different answers, which shows the one used: with the option off,
// the scaled size divided back, 200 * 50 / 2 = 5000; with it on, the OriginalBatchSize column, 120
// * 50 = 6000.
TEST_F(StepQueriesTest, OriginalBatchSizeFromTheScaleFactorOrTheOriginalColumn) {
  setBatchOption(false);
  EXPECT_DOUBLE_EQ(simulation.getOriginalBatchSizeInKg(7), 200 * 50 / 2.0);
  setBatchOption(true);
  EXPECT_DOUBLE_EQ(simulation.getOriginalBatchSizeInKg(7), 120 * 50);

  // Back to the scale factor, the source that can fail. A null factor and a factor of 0 both give
  // 0 instead of a division, but with different messages.
  setBatchOption(false);
  EXPECT_EQ(simulation.getOriginalBatchSizeInKg(8), 0);
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"The original scale is missing."});
  messages.clear();
  project.runSql(project.stepPath(7), "UPDATE Step SET ScaleFactor = 0;");
  EXPECT_EQ(simulation.getOriginalBatchSizeInKg(7), 0);
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"The original scale is 0.0."});
}

// Rows 501 and 502 drop out although one class name is in lower case and the other goes on after
// "Inventory Location". The rest keep row order, with 101 twice. A step without equipment is
// silent; a step that does not exist is reported.
TEST_F(StepQueriesTest, EquipmentIdsLeaveOutInventoryLocations) {
  EXPECT_EQ(idsOf(simulation.getEquipmentIds(7)), (std::vector<long>{101, 201, 101}));
  EXPECT_TRUE(idsOf(simulation.getEquipmentIds(8)).empty());
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_TRUE(idsOf(simulation.getEquipmentIds(99)).empty());
  EXPECT_EQ(messages.messages(), std::vector<std::string>{kStepMissing});
}

TEST_F(StepQueriesTest, StepIdsOfAPlanOnceEachAndOfAProcessWithoutStart) {
  // Plan 3 names step 7 twice, and process 1 lists step 9 twice with its rows out of order. Plan 4
  // has a line item but no row in ProductionPlan.
  project.runSql(project.projectPath(), R"sql(
INSERT INTO ProductionPlan (PlanID, PlanName) VALUES (3, 'Three'), (8, 'Empty');
INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (3, 7), (3, 9), (3, 7), (4, 5);
INSERT INTO Process (ProcessID, ProcessName) VALUES (1, 'P'), (2, 'Empty');
INSERT INTO ProjectStep (StepID, StepName) VALUES (1, 'START'), (7, 'S1'), (9, 'S2');
INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (1, 9, 2), (1, 1, 0), (1, 7, 1), (1, 9, 3);
)sql");
  Array<long> ids;
  // The 42 put in beforehand must still be there afterwards: the ids are appended to what the
  // caller's list holds.
  ids.add(42);
  // The first argument chooses a plan (true) or a process (false). Plan 3's items 7, 9, 7 come
  // back as 7, 9.
  EXPECT_TRUE(simulation.getStepIdList(true, 3, ids));
  EXPECT_EQ(idsOf(ids), (std::vector<long>{42, 7, 9}));
  Array<long> process;
  EXPECT_TRUE(simulation.getStepIdList(false, 1, process));
  // A process keeps its repeats and follows StepOrder, not row order: orders 1, 2 and 3 give 7, 9,
  // 9, and step 1 at order 0 is left out.
  EXPECT_EQ(idsOf(process), (std::vector<long>{7, 9, 9}));
  // The start element is the row at StepOrder 0, whatever its name; a step named START is a step.
  project.runSql(project.projectPath(),
                 "UPDATE ProjectStep SET StepName = 'Begin' WHERE StepID = 1;"
                 "UPDATE ProjectStep SET StepName = 'START' WHERE StepID = 7;");
  Array<long> renamed;
  EXPECT_TRUE(simulation.getStepIdList(false, 1, renamed));
  EXPECT_EQ(idsOf(renamed), (std::vector<long>{7, 9, 9}));
  // A plan or process without steps is there; one the project does not hold is not, even
  // when line items name it (plan 4), nor is -1, which the sets read as every row.
  Array<long> none;
  EXPECT_TRUE(simulation.getStepIdList(true, 8, none));
  EXPECT_TRUE(simulation.getStepIdList(false, 2, none));
  EXPECT_FALSE(simulation.getStepIdList(true, 77, none));
  EXPECT_FALSE(simulation.getStepIdList(false, 77, none));
  EXPECT_FALSE(simulation.getStepIdList(true, 4, none));
  EXPECT_FALSE(simulation.getStepIdList(true, -1, none));
  EXPECT_FALSE(simulation.getStepIdList(false, -1, none));
  // One list went through the calls above, so this shows that neither the empty nor the refused
  // ones added an id.
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(StepQueriesTest, StepIdsOfAPlanWhoseLineItemsCannotBeReadAreNoAnswer) {
  // The plan itself exists, but the saved query for its line items is gone. That must answer false
  // with a message, since true with no ids would look like an empty plan.
  project.runSql(project.projectPath(), R"sql(
INSERT INTO ProductionPlan (PlanID, PlanName) VALUES (3, 'Three');
DELETE FROM QueryDefs WHERE Name = 'QryProductionPlanDetail';
)sql");
  Array<long> ids;
  EXPECT_FALSE(simulation.getStepIdList(true, 3, ids));
  EXPECT_FALSE(messages.messages().empty());
}

TEST_F(StepQueriesTest, ExecuteSqlReportsAFailureOnceAndGoesOn) {
  dao::Database results;
  const std::string path = project.projectDir() + "results.db";
  makeDatabase(path, "results");
  results.Open(path);
  ASSERT_TRUE(Simulation::executeSql(&results, "CREATE TABLE T (Name TEXT)"));
  // The failing statement names the table Missing, so the one message can be checked for the cause
  // without fixing its wording.
  EXPECT_FALSE(Simulation::executeSql(&results, "INSERT INTO Missing VALUES (1)"));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("Missing"), std::string::npos);
  EXPECT_TRUE(Simulation::executeSql(&results, "INSERT INTO T (Name) VALUES ('next')"));
  // Closed before the file is read by path, so the text found is what the later insert left in the
  // database.
  results.Close();
  EXPECT_EQ(queryText(path, "SELECT Name FROM T"), "next");
  EXPECT_FALSE(Simulation::executeSql(nullptr, "SELECT 1"));
}

// Without steps the answers are an empty title and 0. With two steps, the one added first decides
// both.
TEST_F(StepQueriesTest, TitleAndIdOfTheFirstStep) {
  EXPECT_EQ(simulation.getStepTitle(), "");
  EXPECT_EQ(simulation.getStepId(), 0);
  auto step = std::make_unique<FakeStep>(7);
  step->name = "S1";
  step->versionName = "V1";
  // The simulation takes ownership here, so the names have to be set before the move.
  simulation.addStep(std::move(step), std::make_unique<FakeSfcElement>());
  simulation.addStep(std::make_unique<FakeStep>(8), std::make_unique<FakeSfcElement>());
  EXPECT_EQ(simulation.getStepTitle(), "S1 (V1)");
  EXPECT_EQ(simulation.getStepId(), 7);
}

}  // namespace
}  // namespace bw::test
