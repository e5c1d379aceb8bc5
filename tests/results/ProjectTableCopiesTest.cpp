/*
 * Checks the copies a run makes of project, equipment and step tables into its results database,
 * together with the text recipe and the bound SQL helper. The fixture makes all source databases
 * first, gives their folders to the connection manager and then opens the results holder. Tests
 * call the simulation's copy methods and read the file back through committed, which ends the open
 * transaction first. The holder and the connection manager are process-wide, so each test destroys
 * them at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Plans 5 and 6 both have rows in the plan tables, so a copy that forgets to filter by plan shows
// up as a wrong count: plan 5 has two of the three detail rows and one of the two requirements.
// INSERTs without a column list depend on the column order of the schema.
constexpr char kProjectRows[] = R"(
INSERT INTO Calendars VALUES (1, 'Five days', NULL);
INSERT INTO CalendarWorkingTimes (CalendarID, DayOfWeek, Working, FromTime1, ToTime1) VALUES
  (1, 2, 1, '08:00', '16:00'), (1, 3, 1, '08:00', '16:00');
INSERT INTO CalendarExceptions (CalendarID, FromDate, ToDate, Working) VALUES (1, '2026-12-24', '2026-12-26', 0);
INSERT INTO [PREFER-CostFactors] VALUES (1, 'Maintenance', 0.05, NULL);
INSERT INTO [PREFER-ItemizedCostFactors] VALUES (1, 'Insurance', 1200, 'USD', 'year');
INSERT INTO CalculatedCostFactorLibrary VALUES (1, 'Overhead', '0.1 * Labor', NULL);
INSERT INTO LaborCategory VALUES (1, 'Operator', 40, 'USD/h'), (2, 'Supervisor', 65, 'USD/h');
INSERT INTO StreamCategory VALUES (3, 'Aqueous waste', 0.2, 'USD/kg');
INSERT INTO Process (ProcessID, ProcessName) VALUES (4, 'Resin');
INSERT INTO ProductionPlan VALUES (5, 'Week 1', NULL, -1), (6, 'Week 2', NULL, -1);
INSERT INTO PlanRequirements (RequirementID, PlanID, StepOrProcessID, Quantity) VALUES (1, 5, 7, 1000), (2, 6, 7, 50);
INSERT INTO PlanSummary VALUES (5, 1, 7, 4), (6, 2, 7, 1);
INSERT INTO ProductionPlanDetail (LineItemID, PlanID, StepID, BatchNumber) VALUES (1, 5, 7, 1), (2, 5, 7, 2), (3, 6, 7, 1);
)";

// One row for each facility level; they live in the equipment database, which is found through the
// database folder and not the project folder.
constexpr char kEquipmentRows[] = R"(
INSERT INTO Plant (PlantID, PlantName, CalendarID) VALUES (1, 'Main Plant', 1);
INSERT INTO Area VALUES (1, 'North', 1);
INSERT INTO Building VALUES (1, 'B1', 1);
INSERT INTO Factory VALUES (1, 'F1', 1);
)";

// Two [Step] rows, as a step database copied from another may hold.
constexpr char kStepRows[] = R"(
INSERT INTO Step (StepID, StepName) VALUES (7, 'Coupling'), (8, 'Old copy');
INSERT INTO Operation (OperationID, UnitProcedureID, ModelTypeID, VantrelLabel, RecipeText, UnitProcedureSequenceNumber,
                       OperationSequenceNumber) VALUES
  (101, 11, 3, 'Charge', 'Charge 100 kg', 1, 1), (102, 11, 4, 'Heat', 'Heat to 80 C', 1, 2);
INSERT INTO DesignSpecifications (StepID, Amount, AmountUOM) VALUES (7, 1000, 'kg');
)";

// A project whose folders carry blanks, quotes, semicolons and brackets, with a fresh
// results database open for the run.
class ProjectTableCopiesTest : public ::testing::Test {
 protected:
  ProjectTableCopiesTest() {
    // Folder names with quotes, semicolons and brackets would break SQL or a connection string
    // that takes a path unescaped, so every copy in these tests also checks the quoting.
    const std::string root = dir.file("Plant \"A\"; [2026]");
    projectDir = root + "/Pro ject;]\"/";
    databaseDir = root + "/data bases]/";
    fs::create_directories(projectDir);
    fs::create_directories(databaseDir);
    test::makeDatabase(projectDir + dblayout::kProjectDatabase, "project", kProjectRows);
    test::makeDatabase(projectDir + dblayout::stepDatabaseFile(7), "step", kStepRows);
    test::makeDatabase(databaseDir + dblayout::kEquipmentDatabase, "equipment", kEquipmentRows);
    resultsPath = test::makeDatabase(dir.file("results.db"), "results");
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    // The manager needs both folders before a copy looks for its source; the files already exist
    // at this point.
    manager->SetProjectPath(projectDir);
    manager->SetDatabaseDirPath(databaseDir);
    simulation.addStep(std::make_unique<test::FakeStep>(7, "Coupling"), std::make_unique<test::FakeSfcElement>());
    // The simulation keeps this path for itself, apart from the open holder, and the scale-up
    // recipe falls back on it once the holder is gone.
    simulation.setResultsDatabasePath(resultsPath);
    // A call with a path opens the holder. The later calls with an empty path hand back the open
    // one, or null after Destroy.
    holder = ResultsDatabase::Instance(resultsPath);
  }
  // Runs before the members are destroyed, so the databases are let go while the temporary folder
  // object still exists.
  ~ProjectTableCopiesTest() override {
    ResultsDatabase::Destroy();
    CDBConnectionMngr::Destroy();
  }

  // Commits what the run wrote so far and reads one value of the results file.
  std::string committed(const std::string& sql) {
    // The query goes to the file by its path and not through the holder, so rows of a transaction
    // still open have to be committed first. Without a holder the file is read as it is.
    if (ResultsDatabase* open = ResultsDatabase::Instance("")) {
      EXPECT_TRUE(open->commit());
    }
    return test::queryText(resultsPath, sql);
  }
  // Gives "1" or "0" as text, which tells a table that was not created from one that is merely
  // empty.
  std::string tableCount(const std::string& table) {
    return committed("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '" + table + "'");
  }

  // Declared first and therefore destroyed last, after the members that use files inside it.
  test::TempDir dir;
  test::MessageCapture messages;
  std::string projectDir;
  std::string databaseDir;
  std::string resultsPath;
  Simulation simulation;
  // Valid until ResultsDatabase::Destroy; tests that destroy or reopen the holder ask Instance
  // again.
  ResultsDatabase* holder = nullptr;
};

TEST_F(ProjectTableCopiesTest, EveryCopyCreatesItsTableWithTheSourceRows) {
  EXPECT_TRUE(simulation.copyCalendarTables());
  EXPECT_TRUE(simulation.copyCostFactorTables());
  EXPECT_TRUE(simulation.copyFacilityTables());
  EXPECT_TRUE(simulation.copyLaborCategories());
  EXPECT_TRUE(simulation.copyStreamCategories());
  EXPECT_TRUE(simulation.copyDesignSpecifications(7));
  EXPECT_TRUE(simulation.copyProcessSummary());
  EXPECT_TRUE(simulation.copyProductionPlan(5));
  EXPECT_TRUE(simulation.copyPlanSummary(5));
  EXPECT_TRUE(simulation.copyPlanRequirements(5));
  EXPECT_TRUE(simulation.copyPlanDetail(5));
  EXPECT_TRUE(messages.messages().empty());

  // Counts to expect for plan 5 and step 7, each the number of rows inserted above after
  // filtering.
  const struct {
    const char* table;
    const char* rows;
  } expected[] = {
      {"CalendarSummary", "1"},     {"CalendarWorkingTimeSummary", "2"}, {"CalendarExceptionSummary", "1"},
      {"CostFactors", "1"},         {"ItemizedCostFactors", "1"},        {"CalculatedCostFactors", "1"},
      {"FacilitySummary", "1"},     {"AreaSummary", "1"},                {"BuildingSummary", "1"},
      {"FactorySummary", "1"},      {"LaborCategory", "2"},              {"StreamCategories", "1"},
      {"DesignSpecs", "1"},         {"ProcessSummary", "1"},             {"PPlan", "1"},
      {"ProductionPlanSummary", "1"}, {"PlanRequirementsSummary", "1"},  {"PPDetail", "2"},
  };
  for (const auto& table : expected)
    EXPECT_EQ(committed(std::string("SELECT count(*) FROM ") + table.table), table.rows) << table.table;
  EXPECT_EQ(committed("SELECT group_concat(LaborGrade || ':' || Cost, ',') FROM LaborCategory"),
            "Operator:40.0,Supervisor:65.0");
  EXPECT_EQ(committed("SELECT group_concat(LineItemID) FROM PPDetail"), "1,2") << "only the plan's own rows";
  // None of the detail rows sets BatchTimeInterval, so this checks that the declared column type
  // is carried over and not derived from the values.
  EXPECT_EQ(committed("SELECT type FROM pragma_table_info('PPDetail') WHERE name = 'BatchTimeInterval'"), "REAL");
}

// Calendars are copied in the order summary, working times, exceptions. With the second source
// gone the first copy stays, the third is not tried, and one message appears.
TEST_F(ProjectTableCopiesTest, AChainedGroupStopsAtItsFirstMissingTable) {
  test::runSql(projectDir + dblayout::kProjectDatabase, "DROP TABLE CalendarWorkingTimes;");
  EXPECT_FALSE(simulation.copyCalendarTables());
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(tableCount("CalendarSummary"), "1");
  EXPECT_EQ(tableCount("CalendarWorkingTimeSummary"), "0");
  EXPECT_EQ(tableCount("CalendarExceptionSummary"), "0");

  test::runSql(projectDir + dblayout::kProjectDatabase, "DROP TABLE Calendars;");
  // The first results file already has a CalendarSummary table, so the second half needs a new
  // file to show that nothing is created when the first source is missing.
  ResultsDatabase::Destroy();
  resultsPath = test::makeDatabase(dir.file("results2.db"), "results");
  ResultsDatabase::Instance(resultsPath);
  EXPECT_FALSE(simulation.copyCalendarTables());
  EXPECT_EQ(tableCount("CalendarSummary"), "0");
  EXPECT_EQ(tableCount("CalendarExceptionSummary"), "0");
}

// A plan without rows is no failure: the copy returns true and still creates the table, so later
// queries find it empty instead of missing.
TEST_F(ProjectTableCopiesTest, AnUnknownPlanGivesEmptyTables) {
  EXPECT_TRUE(simulation.copyProductionPlan(99));
  EXPECT_TRUE(simulation.copyPlanDetail(99));
  EXPECT_EQ(tableCount("PPlan"), "1");
  EXPECT_EQ(committed("SELECT count(*) FROM PPlan"), "0");
  EXPECT_EQ(committed("SELECT count(*) FROM PPDetail"), "0");
}

// Having no results database open gives false without a message, unlike a missing source table,
// which is reported.
TEST_F(ProjectTableCopiesTest, ACopyWithoutAnOpenResultsDatabaseWritesNothing) {
  ResultsDatabase::Destroy();
  EXPECT_FALSE(simulation.copyStreamCategories());
  EXPECT_FALSE(simulation.writeTextRecipe(7));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProjectTableCopiesTest, CopiesLeaveTheirSourcesFreeForTheRunsLaterWrites) {
  ASSERT_TRUE(simulation.copyCalendarTables());
  ASSERT_TRUE(simulation.writeTextRecipe(7));
  // The run's transaction is still open; the project and step tables take writes.
  dao::Database* project = getProjectDB();
  ASSERT_NE(project, nullptr);
  // With a timeout of 0 a lock left by the copy makes Execute throw at once; a longer wait could
  // hide it or slow the test down.
  project->SetBusyTimeout(0);
  EXPECT_NO_THROW(project->Execute("INSERT INTO StepFinalEquipmentContents (StepID, EquipmentID, MaterialID, Amount) "
                                   "VALUES (7, 101, 11450, 2.5)"));
  dao::Database* step = getStepDB(7);
  ASSERT_NE(step, nullptr);
  step->SetBusyTimeout(0);
  EXPECT_NO_THROW(step->Execute("UPDATE Step SET BatchSize = 3 WHERE StepID = 7"));
}

// The step database has two Step rows. Joining them to the two operations without picking step 7
// would give 2 x 2 = 4 lines instead of 2. The operation name comes from the label column.
TEST_F(ProjectTableCopiesTest, TheTextRecipeListsEachOperationOfTheStepOnce) {
  ASSERT_TRUE(simulation.writeTextRecipe(7));
  EXPECT_EQ(committed("SELECT count(*) FROM TextRecipe"), "2");
  EXPECT_EQ(committed("SELECT group_concat(StepID || '/' || OperationID || '/' || OperationName || '/' || ModelTypeID "
                      "|| '/' || RecipeText || '/' || OperationSequenceNumber, ';') FROM TextRecipe"),
            "7/101/Charge/3/Charge 100 kg/1;7/102/Heat/4/Heat to 80 C/2");
}

// Three writes of two operations still leave two rows, because each write replaces the table. The
// last one opens the file itself, so it must also commit and close: no holder is left and the
// count is read straight from the file.
TEST_F(ProjectTableCopiesTest, TheScaleUpTextRecipeReplacesTheTableCommitsAndLetsTheFileGo) {
  ASSERT_TRUE(simulation.writeTextRecipe(7));
  ASSERT_TRUE(simulation.writeTextRecipe(7));
  ResultsDatabase::Destroy();  // the scale-up finds no holder and takes the run's kept path
  EXPECT_TRUE(simulation.writeTextRecipeForScaleUp());
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(test::queryText(resultsPath, "SELECT count(*) FROM TextRecipe"), "2");
  EXPECT_TRUE(messages.messages().empty());
}

// The value holds a quote and a DROP statement. Bound as a parameter it is stored as plain text,
// and the table is still there to be queried. Names in the list go without the colon that marks
// them in the SQL.
TEST_F(ProjectTableCopiesTest, BoundStatementsRunAndAFailureIsShown) {
  dao::Database* results = holder->getDatabase();
  EXPECT_TRUE(Simulation::executeSql(results, "INSERT INTO PlotType (PlotTypeID, Description) VALUES (:ID, :Text)",
                                     {{"ID", dao::Value(999)}, {"Text", dao::Value("x'); DROP TABLE PlotType; --")}}));
  EXPECT_EQ(committed("SELECT Description FROM PlotType WHERE PlotTypeID = 999"), "x'); DROP TABLE PlotType; --");
  EXPECT_FALSE(Simulation::executeSql(results, "DELETE FROM NoSuchTable", {}));
  EXPECT_EQ(messages.messages().size(), 1u);
  // A null database is answered with false rather than dereferenced.
  EXPECT_FALSE(Simulation::executeSql(nullptr, "DELETE FROM PlotType", {}));
}

}  // namespace
}  // namespace bw
