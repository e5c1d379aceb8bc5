/*
 * Checks what the writers at the end of a step, plan, design or scale-up run put into the results
 * database and what they report on the way. The fixture builds one step and its reactor, hands
 * them to the simulation and opens the global database holder that the writers depend on. A test
 * calls a writer, then commits and reads the tables back through a query by path, or drops the
 * holder to see what an abandoned run leaves. A recording status keeps the texts and progress
 * calls in order and can refuse one text to act as a cancel.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "operations/framework/Model.h"
#include "platform/host/DBConnectionMngr.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "recipe/Step.h"
#include "support/BatchUnitFixture.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/RecordingStatus.h"
#include "support/StepFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

// Matched as a whole against the reported message, so the double space after "since" has to stay.
constexpr char kZeroBatchSize[] =
    "Batch Size for the Step is calculated to be 0.0, since  the simulation did not detect any Key Output "
    "Intermediate in an output stream or final equipment contents. The recipe in its current form does not produce "
    "any Key Output Intermediate.";

// Compared as a vector, so the order of the groups counts as well as their wording.
const std::vector<std::string> kStepRunTexts = {
    "Writing Results to database...Materials...",
    "Writing Results to database...Text Recipe...",
    "Writing Results to database...Operations...",
    "Writing Results to database...Cost Factors...",
    "Writing Results to database...Stream Categories...",
    "Writing Results to database...Labor Categories...",
    "Writing Results to database...Cells...",
    "Writing Results to database...Stream Tables...",
    "Writing Results to database...Utility Stream and Equipment Service Tables...",
    "Writing Results to database...Vapor Emission Stream Tables...",
    "Writing Results to database...Equipment Contents...",
    "Writing Results to database...Operation Details...",
};

// Step 7 of StepFixture run in plant 1 with R-101, a materials database of two components,
// the key output left in R-101 from an earlier run, and a fresh results database for the
// run. What the run wrote is read after a commit, or after the run ended without one.
class WriteRunResultsTest : public ::testing::Test {
 protected:
  // The SQL is handed to the step fixture, which lets a derived test change the step's row before
  // the step is built.
  explicit WriteRunResultsTest(const std::string& stepSql = "") : fixture(stepSql) {
    fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                   "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES "
                   "(11450, 'Water', 1), (20001, 'Air', 2);"
                   "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES "
                   "(11450, 1, 18.015);");
    fixture.runSql(fixture.projectPath(),
                   "INSERT INTO StepFinalEquipmentContents (StepID, EquipmentID, MaterialID, Amount) VALUES "
                   "(7, 101, 11450, 2.5);"
                   "INSERT INTO ProductionPlan VALUES (5, 'Week 1', NULL, -1);"
                   "INSERT INTO ProductionPlanDetail (LineItemID, PlanID, StepID, BatchNumber) VALUES (1, 5, 7, 1);");
    fixture.build();
    // Plain pointer kept because fixture.step is moved into the simulation below and is empty from
    // then on. The object itself does not move, so the pointer stays good while the simulation
    // owns it.
    step = fixture.step.get();
    step->setSimulation(&simulation);
    // A constructor cannot use ASSERT macros, which return from the function, hence EXPECT
    // followed by a null check.
    std::unique_ptr<BatchEquipmentUnit> unit = test::BatchUnitFixture::readUnit(101);
    EXPECT_NE(unit, nullptr);
    if (unit) {
      // The step gets a plain pointer while the facility takes ownership, so the pointer has to be
      // taken before the move.
      reactor = unit.get();
      step->addEquipmentUnit(reactor);
      fixture.facility->addEquipmentUnit(std::move(unit));
    }
    simulation.addStep(std::move(fixture.step), std::make_unique<test::FakeSfcElement>());
    simulation.addFacility(std::move(fixture.facility));
    simulation.getRunStartTime() = runStart();
    simulation.getResultsStartTime() = runStart();
    resultsPath = test::makeDatabase(dir.file("VNSTEP_7.MDB"), "results");
    // The path is set directly in place of a call to createResultsDatabase, so no temporary name
    // is involved in these tests.
    simulation.setResultsDatabasePath(resultsPath);
    // Opens the holder here, since the writers do not open one: without it they return false.
    ResultsDatabase::Instance(resultsPath);
  }
  // The charge ran batch 1 and left a result row and a message, what a step run writes to
  // [OperationDetails].
  void chargeLeavesDetails() {
    // A model that calculates nothing; the row and the message added by hand are all it has to
    // store.
    struct NotingModel : Model {
      int runCalculation() override { return 0; }
    } model;
    model.addResultRow("Charge rate", "Calculated", 5.0, "kg/h");
    model.addMessage(10000567, "Model 3");
    fixture.charge->storeModelResults(&model, 1);
    fixture.charge->endSimulate(1);
  }
  ~WriteRunResultsTest() override {
    // These objects are global, and one left alive would still be tied to this test's databases
    // when the next test starts.
    ResultsDatabase::Destroy();
    Simulation::destroyResultsSets();
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    CUOMDefaultsSet::Destroy();
  }

  // A fixed start keeps the clock out of the results. tm_mon counts from 0, so 11 is December, and
  // tm_year counts from 1900.
  static std::tm runStart() {
    std::tm time{};
    time.tm_year = 126;
    time.tm_mon = 11;
    time.tm_mday = 13;
    time.tm_hour = 9;
    return time;
  }
  // The query opens the file by path and sees only committed rows, so pending ones are committed
  // first. With no holder open, as after a scale-up, it reads the file as it stands.
  std::string committed(const std::string& sql) {
    if (ResultsDatabase* holder = ResultsDatabase::Instance("")) {
      EXPECT_TRUE(holder->commit());
    }
    return test::queryText(resultsPath, sql);
  }
  // The run ended without its commit.
  std::string afterAbandonedRun(const std::string& sql) {
    // Closing the holder with changes pending rolls them back, which leaves just what was
    // committed earlier.
    ResultsDatabase::Destroy();
    return test::queryText(resultsPath, sql);
  }

  test::StepFixture fixture;
  test::MessageCapture messages;
  test::ScopedDisplayUnits units{{{"Time", "h"},
                                  {"Mass", "kg"},
                                  {"Volume", "Cubic m"},
                                  {"Currency", "USD"},
                                  {"Temperature", "K"},
                                  {"Pressure", "pa"},
                                  {"Mole", "kmole"},
                                  {"Energy", "KJ"}}};
  test::TempDir dir;
  std::string resultsPath;
  // Declared after the fixture and the directory, so it is destroyed before them.
  Simulation simulation;
  Step* step = nullptr;
  BatchEquipmentUnit* reactor = nullptr;
  test::RecordingStatus status;
  // Holds the address of status, which therefore has to be declared first.
  test::ScopedCurrentStatus current{&status};
};

TEST_F(WriteRunResultsTest, AStepRunReportsItsTwelveGroupsWithTheirProgress) {
  EXPECT_TRUE(simulation.writeStepResultsToDatabase());
  EXPECT_EQ(status.statusTexts, kStepRunTexts);
  std::vector<std::string> progress;
  // Pairs each progress call with the call just before it. From "Writing Results to
  // database...Materials..." the part after the first three dots is kept, giving "Materials...
  // setProgressPosition:92". Stopping one short of the end keeps i + 1 in range.
  for (std::size_t i = 0; i + 1 < status.calls.size(); ++i)
    if (status.calls[i + 1].rfind("setProgressPosition:", 0) == 0)
      progress.push_back(status.calls[i].substr(status.calls[i].find("...") + 3) + " " + status.calls[i + 1]);
  EXPECT_EQ(progress, (std::vector<std::string>{
                          "Materials... setProgressPosition:92",
                          "Stream Tables... setProgressPosition:94",
                          "Utility Stream and Equipment Service Tables... setProgressPosition:96",
                          "Operation Details... setProgressPosition:98",
                      }));
  EXPECT_EQ(committed("SELECT count(*) FROM PureComponents"), "1");
  EXPECT_EQ(committed("SELECT count(*) FROM TextRecipe"), "0") << "the step database holds no operation rows";
  EXPECT_EQ(committed("SELECT count(*) FROM OperationSchedule"), "7");
  // Looks the tables up in the schema and not by their rows, so a table that the run made but left
  // empty still counts.
  EXPECT_EQ(committed("SELECT count(*) FROM sqlite_schema WHERE name IN ('CostFactors', 'StreamCategories', "
                      "'LaborCategory', 'FacilitySummary', 'CalendarSummary')"),
            "5");
  EXPECT_EQ(committed("SELECT count(*) FROM EquipmentSummary WHERE EquipmentID = 101"), "1");
}

TEST_F(WriteRunResultsTest, AStepRunWritesTheOperationsDetailsAndComments) {
  chargeLeavesDetails();
  EXPECT_TRUE(simulation.writeStepResultsToDatabase());
  // The result row shows its name and the comment, which has no Result, falls back to its Type.
  // The inner ordering by rowid keeps the order of writing. Here 101 is the charge's operation ID,
  // though R-101 has the same number as its equipment ID.
  EXPECT_EQ(committed("SELECT group_concat(OperationID || ':' || ifnull(Result, Type), ',') FROM (SELECT * FROM "
                      "OperationDetails ORDER BY rowid)"),
            "101:Charge rate,101:Comment");
}

// Refusing the status text is how a cancel reaches the writer, which stops before it moves the
// progress to 94. Earlier groups have already been written by then, but only inside the open
// transaction.
TEST_F(WriteRunResultsTest, ACancelAtTheStreamTablesLeavesNoRowsOnceTheRunEnds) {
  status.refuseStatusTextAt = "Writing Results to database...Stream Tables...";
  EXPECT_FALSE(simulation.writeStepResultsToDatabase());
  EXPECT_EQ(status.statusTexts.back(), status.refuseStatusTextAt);
  EXPECT_EQ(status.count("setProgressPosition:94"), 0);
  // Creating a table is part of the transaction in SQLite, so CostFactors vanishes together with
  // the rows.
  EXPECT_EQ(afterAbandonedRun("SELECT (SELECT count(*) FROM PureComponents) + (SELECT count(*) FROM OperationSchedule) + "
                              "(SELECT count(*) FROM sqlite_schema WHERE name = 'CostFactors')"),
            "0");
}

// Switching the option off is no failure: the writer returns true, reports no texts and leaves the
// results tables empty. The step's own database is filled by the two direct calls, which do not
// depend on the option.
TEST_F(WriteRunResultsTest, WithTheOptionOffAStepRunStillWritesItsStepTables) {
  simulation.getOptions().ResultsDatabase = 0;
  ASSERT_TRUE(simulation.updateStepRow(step));
  ASSERT_TRUE(step->writeStepEquipment());
  EXPECT_TRUE(simulation.writeStepResultsToDatabase());
  EXPECT_TRUE(status.statusTexts.empty());
  EXPECT_EQ(committed("SELECT (SELECT count(*) FROM PureComponents) + (SELECT count(*) FROM OperationSchedule)"), "0");
  EXPECT_EQ(test::queryText(fixture.stepPath(7), "SELECT OriginalBatchSize FROM Step"), "4.0");
  EXPECT_EQ(test::queryText(fixture.stepPath(7), "SELECT group_concat(EquipmentID) FROM StepEquipment"), "101");
  EXPECT_EQ(test::queryText(fixture.projectPath(), "SELECT Amount FROM StepFinalEquipmentContents WHERE StepID = 7"),
            "2.5")
      << "the final contents are rewritten with the step summary only";
}

// The path is still set, but the writers do not reopen the file. They fail before the first status
// text and without a message, so the return value is the only sign.
TEST_F(WriteRunResultsTest, WithoutAResultsDatabaseTheWritersFail) {
  ResultsDatabase::Destroy();
  EXPECT_FALSE(simulation.writeStepResultsToDatabase());
  EXPECT_FALSE(simulation.writePlanResultsToDatabase(5, -1));
  EXPECT_FALSE(simulation.writeDesignBaseCaseResults(1000.0, 3600.0, {}));
  EXPECT_TRUE(status.statusTexts.empty());
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(WriteRunResultsTest, APlanRunWritesEachStepsSummaryAndKeepsItsStoredFinalContents) {
  simulation.getOptions().RunKind = Simulation::kPlanRun;
  test::StepResultsAccess access(*step);
  // The average written below comes from these totals: 1200.0 over 4 batches is 300.0.
  access.setPlanTotals(4, 1200.0, 3.6);
  access.setKeyVessel(reactor);
  chargeLeavesDetails();
  EXPECT_TRUE(simulation.writePlanResultsToDatabase(5, -1));
  EXPECT_EQ(status.statusTexts.front(), "Writing Results to database...Materials...");
  EXPECT_EQ(status.count("setStatusText:Writing Results to database...Plan Detail..."), 1);
  // quote turns a null start time into the text NULL; joined as it is, a null would make the whole
  // result null.
  EXPECT_EQ(committed("SELECT StepID || '/' || AverageBatchSizeForPlan || '/' || quote(StartDateTime) FROM StepSummary"),
            "7/300.0/NULL");
  EXPECT_EQ(committed("SELECT count(*) FROM PPDetail"), "1");
  // The charge did leave details, so the zero shows that a plan run skips them, where a step run
  // writes them.
  EXPECT_EQ(committed("SELECT count(*) FROM OperationDetails"), "0");
  // A plan finds no outputs of the step: what its own run left in R-101 stays for later runs.
  EXPECT_EQ(test::queryText(fixture.projectPath(),
                            "SELECT count(*) FROM StepFinalEquipmentContents WHERE StepID = 7 AND Amount = 2.5"),
            "1");
  // Other messages are tolerated here, but none may report a locked database.
  for (const std::string& message : messages.messages()) EXPECT_EQ(message.find("locked"), std::string::npos) << message;
}

TEST_F(WriteRunResultsTest, TheDesignBaseCaseWritesItsTablesAndIterationZero) {
  Array<long> fixed;
  fixed.add(101);
  EXPECT_TRUE(simulation.writeDesignBaseCaseResults(8.0, 3600.0, fixed));
  EXPECT_TRUE(status.statusTexts.empty());
  // The base case is stored as iteration 0, and its 2 batches match 8.0 divided by the step's
  // batch size of 4.0.
  EXPECT_EQ(committed("SELECT DesignIteration || '/' || CalculatedNumberOfBatches FROM DesignExecutiveSummary"), "0/2");
  EXPECT_EQ(committed("SELECT VNTag || '/' || Comments FROM DesignEquipmentHistory"), "R-101/FIXED");
  EXPECT_EQ(committed("SELECT count(*) FROM sqlite_schema WHERE name = 'DesignSpecs'"), "1");
  EXPECT_TRUE(simulation.writeDesignIterationResults(8.0, 3600.0, 1, {}));
  // Both writers have run by now, yet only one row for R-101 is expected: a second would show up
  // as another number after a comma.
  EXPECT_EQ(committed("SELECT group_concat(BatchNumber) FROM EquipmentSummary WHERE EquipmentID = 101"), "1");
}

// The scale-up does its own commit and close, so the rows are read without the committed helper.
// The path is asked of the simulation because the move may have changed it.
TEST_F(WriteRunResultsTest, AScaleUpCommitsAndClosesItsResultsBeforeTheMove) {
  step->setSimulation(&simulation);
  simulation.writeScaleUpResults(&status);
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(test::queryText(simulation.getResultsDatabasePath().string(), "SELECT count(*) FROM PureComponents"), "1");
  EXPECT_EQ(test::queryText(simulation.getResultsDatabasePath().string(), "SELECT count(*) FROM StepSummary"), "1");
  EXPECT_EQ(status.statusTexts.front(), "Writing Results to text files...");
  EXPECT_EQ(status.count("advance:90"), 1);
}

// A step that names water its key output and made none of it.
class ZeroBatchScaleUpTest : public WriteRunResultsTest, public ::testing::WithParamInterface<int> {
 protected:
  // GetParam can be used this early because GoogleTest sets the parameter before it constructs the
  // fixture.
  ZeroBatchScaleUpTest()
      : WriteRunResultsTest("UPDATE Step SET BatchSize = 0, KeyOutputIntermediateID = 11450, CleaningFlag = " +
                            std::to_string(GetParam()) + ";") {}
};

TEST_P(ZeroBatchScaleUpTest, OnlyAProcessStepWarnsOfAZeroBatchSize) {
  simulation.writeScaleUpResults(&status);
  const bool cleaning = GetParam() != 0;
  // Counts exact matches and ignores other messages, so a warning given twice would fail as surely
  // as one left out.
  int warnings = 0;
  for (const std::string& message : messages.messages()) warnings += message == kZeroBatchSize ? 1 : 0;
  EXPECT_EQ(warnings, cleaning ? 0 : 1);
}

// 0 makes an ordinary process step, which warns once; 1 makes a cleaning step, which must stay
// silent about its zero batch size.
INSTANTIATE_TEST_SUITE_P(CleaningOrNot, ZeroBatchScaleUpTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace bw
