#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/FieldDataSet.h"
#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "recipe/Facility.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/MaterialTestData.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/ScaleUpFixture.h"

namespace bw {
namespace {

using test::RunStepFixture;
using test::ScaleUpFixture;

constexpr long kStep = ScaleUpFixture::kStep;
constexpr char kZeroTarget[] = "You chose to scale up to a zero batch size!";
constexpr char kNotScaled[] = "The Step was not scaled: its parameters and scale factors are as they were.";

class ScaleUpTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }
  // Every parameter value of the step, in field order.
  std::string parameterValues() const {
    return test::queryText(fixture.stepPath(),
                           "SELECT group_concat(quote(DoubleValue), ' ') FROM "
                           "(SELECT DoubleValue FROM TblFieldData ORDER BY FieldID)");
  }

  ScaleUpFixture fixture;
  test::MessageCapture messages;
  test::ScriptedPrompt prompt;
  test::RecordingStatus status;
  EngineEntry entry;
};

TEST_F(ScaleUpTest, NTimesScalesTheRecordsTheStepRowAndTheRun) {
  // The present scale's run gives 80 kmol; twice that is 160.
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  EXPECT_EQ(fixture.value(10), "160.0");
  EXPECT_EQ(fixture.stepColumn("BatchSizeUpdatedByScaleFactor"), "160.0");
  EXPECT_EQ(fixture.stepColumn("ScaleFactor"), "2.0");
  EXPECT_EQ(fixture.stepColumn("OriginalBatchSize"), "80.0") << "the present scale's run";
  // Until its results are in place, the step reads as not simulated.
  EXPECT_EQ(fixture.stepColumn("quote(BatchSize) || quote(PotentialBatchSize) || quote(AverageBatchTime)"),
            "NULLNULLNULL");
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep)) << messagesText();
  ASSERT_TRUE(entry.updateTextRecipeForScaleUp(&status, kStep)) << messagesText();
  EXPECT_FALSE(std::filesystem::exists(fixture.steps.resultsPath()));
  EXPECT_FALSE(std::filesystem::exists(fixture.steps.runFile("SEQ")));
  ASSERT_TRUE(entry.publishScaleUpResults(&status, kStep)) << messagesText();
  EXPECT_EQ(fixture.stepColumn("BatchSize"), "160.0");
  EXPECT_EQ(fixture.stepColumn("BatchSizeMW"), "50.0");
  const std::string results = fixture.steps.resultsPath();
  EXPECT_EQ(test::queryText(results, "SELECT count(*) FROM StepSummary"), "1");
  EXPECT_EQ(test::queryText(results, "SELECT count(*) FROM TextRecipe"), "6") << "replaced, not added to";
  EXPECT_TRUE(std::filesystem::exists(fixture.steps.runFile("SEQ")));
  EXPECT_EQ(test::countOf(test::runFileText(fixture.steps.runFile("SEQ")), "\t\tDone Simulating the Batch\r\n"), 2);
  // The scale-up's three reports: its text results, its schedule chart and the calculation
  // time summary closing SEQ.
  EXPECT_NE(test::runFileText(fixture.steps.runFile("TIM")).find("Vantrel Summary of Process Time Results"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(fixture.steps.runFile("OPS")));
  const std::string sequence = test::runFileText(fixture.steps.runFile("SEQ"));
  const std::size_t summary = sequence.find("Calculation Time Summary:");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_GT(summary, sequence.rfind("\t\tDone Simulating the Batch\r\n"));
  // Nothing of the run stays open: no holder, no shared set on the step.
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_FALSE(CFieldDataSet::Instance()->IsOpen());
  CFieldDataSet::Destroy();
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
  EXPECT_FALSE(entry.writeScaleUpResults(&status, kStep)) << "the scale-up has ended";
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_FALSE(entry.updateTextRecipeForScaleUp(&status, kStep)) << "a later run's results are its own";
}

TEST_F(ScaleUpTest, TheTargetsOfTheDrivers) {
  struct Case {
    const char* name;
    std::string setUp;
    std::function<int(EngineEntry&, ISimStatus*)> call;
    int answer;
    std::string batchSizeRow;  // DoubleValue of field 10 afterwards
    std::string message;       // one of the messages shown
  };
  const Case cases[] = {
      {"the present size", "",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToNTimesCurrentBatchSize(s, kStep, 1.0); }, 1, "80.0", ""},
      {"zero times", "", [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToNTimesCurrentBatchSize(s, kStep, 0.0); },
       0, "80.0", kZeroTarget},
      {"a negative size", "",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToSpecifiedBatchSize(s, kStep, -5, "kg"); }, 0, "80.0",
       kZeroTarget},
      {"the original scale", "UPDATE Step SET ScaleFactor = 2;",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToOriginalScale(s, kStep); }, 1, "40.0", ""},
      {"no original scale", "UPDATE Step SET ScaleFactor = NULL;",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToOriginalScale(s, kStep); }, 0, "80.0",
       "The original scale is missing."},
      {"a unit off the step", "",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToMinBatchSizeInSpecificEquipmentUnit(s, kStep, 999); }, 0,
       "80.0", "The specified equipment unit is not in the step recipe.  Please specify another equipment unit!"},
      {"a unit that was never full", "",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToSpecificEquipmentUnit(s, kStep, 601); }, 0, "80.0",
       "The Maximum Batch Size for this equipment unit could not be calculated or is zero."},
      {"500 kg at 50 kg/kmol", "",
       [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToSpecifiedBatchSize(s, kStep, 500, "kg"); }, 1, "10.0", ""},
      {"no maximum", "", [](EngineEntry& e, ISimStatus* s) { return e.scaleUpToMaxBatchSize(s, kStep); }, 0, "80.0",
       "The Maximum Batch Size for the Step could not be calculated or is zero."},
  };
  for (const Case& c : cases) {
    ScaleUpFixture own;
    own.connect();
    own.runSql(c.setUp);
    test::MessageCapture shown;
    EngineEntry caller;
    EXPECT_EQ(c.call(caller, &status), c.answer) << c.name << ::testing::PrintToString(shown.messages());
    EXPECT_EQ(own.value(10), c.batchSizeRow) << c.name;
    if (!c.message.empty()) {
      EXPECT_EQ(shown.count(c.message), 1) << c.name << ::testing::PrintToString(shown.messages());
    }
    if (c.answer == 1) {
      // The step row took the factor even when it is 1.
      EXPECT_EQ(own.stepColumn("BatchSizeUpdatedByScaleFactor"), c.batchSizeRow) << c.name;
    } else {
      EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr) << c.name << ": a refused scaling closes its run";
    }
  }
}

TEST_F(ScaleUpTest, BackToTheOriginalScaleOperationsLeftOutComeBackByTheirOwnFactor) {
  // Scaled twice by 2 before; B was left out of the second scaling (it kept 0.5 of it).
  fixture.runSql(
      "UPDATE Step SET ScaleFactor = 4;\n"
      "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (1, 1002);\n"
      "INSERT INTO OperationScaleFactor (StepID, OperationID, ScaleFactor) VALUES (1, 1002, 0.5);");
  ASSERT_EQ(entry.scaleUpToOriginalScale(&status, kStep), 1) << messagesText();
  EXPECT_EQ(fixture.value(10), "20.0") << "A by 1/4";
  EXPECT_EQ(fixture.value(20), "0.3927") << "B by 0.5 x 1/4";
  EXPECT_EQ(
      test::queryText(fixture.stepPath(), "SELECT count(*) || '/' || sum(ScaleFactor = 1) FROM OperationScaleFactor"),
      "6/6")
      << "every operation's kept factor is 1";
  EXPECT_EQ(fixture.stepColumn("ScaleFactor"), "1.0");
}

TEST_F(ScaleUpTest, AScaleInvariantOperationKeepsItsValuesAndTheFactorItMissed) {
  fixture.runSql("INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (1, 1002);");
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  EXPECT_EQ(fixture.value(20), "3.14159");
  EXPECT_EQ(
      test::queryText(fixture.stepPath(), "SELECT ScaleFactor FROM OperationScaleFactor WHERE OperationID = 1002"),
      "2.0");
}

// A Yes to any of the four cancel questions, or a failed write in the middle of the
// rewrite, leaves every row of the step database as it was.
TEST_F(ScaleUpTest, ACancelOrAFailedWriteLeavesTheStepDatabaseAsItWas) {
  for (int question = 1; question <= 5; ++question) {
    ScaleUpFixture own;
    own.connect();
    // The fifth round: the third group's rewrite fails.
    if (question == 5)
      own.runSql(
          "CREATE TRIGGER fail BEFORE UPDATE ON TblFieldData WHEN old.FieldID = 70 "
          "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;");
    const std::string before = own.dump();
    test::MessageCapture shown;
    test::ScriptedPrompt answers;
    test::RecordingStatus asking;
    asking.cancelRequested = question < 5;
    for (int i = 1; i < question && question < 5; ++i) answers.queue(false);
    if (question < 5) answers.queue(true);
    EngineEntry caller;
    EXPECT_EQ(caller.scaleUpToNTimesCurrentBatchSize(&asking, kStep, 2.0), 0) << question;
    EXPECT_EQ(own.dump(), before) << question;
    EXPECT_EQ(answers.pending(), 0u) << question;
    if (question > 1) {
      EXPECT_EQ(shown.count(kNotScaled), 1) << question << ::testing::PrintToString(shown.messages());
    }
    EXPECT_EQ(ResultsDatabase::Instance(""), nullptr) << question;
    EXPECT_FALSE(std::filesystem::exists(own.steps.resultsPath() + Simulation::kTemporarySuffix)) << question;
  }
}

// B is left out of a scaling by 1e-5 (the host keeps it as the previous set, as it does);
// D's 123456.789 kg scales to 1.2346 kg, which the reciprocal would make 123460 kg. The
// undo puts back every value the scaling changed as it was, leaves B and its kept factor
// alone, divides a value changed since by the factor (refusing what that would take beyond
// its field's limits), and empties the previous set. A second undo finds nothing to undo and
// changes nothing.
TEST_F(ScaleUpTest, AnUndoPutsBackWhatTheScalingChangedAndDividesWhatChangedSince) {
  fixture.runSql(
      "UPDATE TblFieldData SET DoubleValue = 123456.789 WHERE FieldID = 90;\n"
      "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (1, 1002);\n"
      "INSERT INTO PrevScaleInvariantOperation (StepID, Position, OperationID) VALUES (1, 0, 1002);");
  const std::string before = parameterValues();
  const std::string factors = fixture.stepColumn("quote(ScaleFactor)") + " " +
                              test::queryText(fixture.stepPath(), "SELECT count(*) FROM OperationScaleFactor");
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 1e-5), 1) << messagesText();
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep) && entry.publishScaleUpResults(&status, kStep))
      << messagesText();
  ASSERT_EQ(fixture.value(90), "1.2346");
  ASSERT_EQ(fixture.value(20), "3.14159") << "B is scale-invariant";
  // Changed since to a value the reciprocal would take beyond its field's limits: refused.
  fixture.runSql("UPDATE TblFieldData SET DoubleValue = 100000 WHERE FieldID = 70;");
  const std::string scaled = fixture.dump();
  EXPECT_EQ(entry.undoPrevScaling(&status, kStep), 0);
  EXPECT_EQ(messages.count("Operation 1.3. C: undoing the scaling by 1e-05 would take field 100273 of group 7 from "
                           "100000 kg to 1e+10 kg, an amount above 1e9 kg; the step is not scaled back."),
            1)
      << messagesText();
  EXPECT_EQ(fixture.dump(), scaled);
  fixture.runSql("UPDATE TblFieldData SET DoubleValue = 0.0005 WHERE FieldID = 70;");

  ASSERT_EQ(entry.undoPrevScaling(&status, kStep), 1) << messagesText();
  EXPECT_EQ(fixture.value(70), "50.0") << "changed since the scaling: divided by its factor";
  fixture.runSql("UPDATE TblFieldData SET DoubleValue = 1 WHERE FieldID = 70;");
  EXPECT_EQ(parameterValues(), before);
  EXPECT_EQ(fixture.stepColumn("quote(ScaleFactor)") + " " +
                test::queryText(fixture.stepPath(), "SELECT count(*) FROM OperationScaleFactor"),
            factors)
      << "the step's factor and the operations' kept factors as they were";
  EXPECT_EQ(fixture.stepColumn("UndoPrevScalingDone || '/' || PrevScalingOption"), "1/0");
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT count(*) FROM PrevScaleInvariantOperation"), "0");

  const std::string undone = fixture.dump();
  EXPECT_EQ(entry.undoPrevScaling(&status, kStep), 0);
  EXPECT_EQ(fixture.dump(), undone);
}

// A scaling by 1 changes nothing and records nothing: the undo that follows takes back the
// scaling before it.
TEST_F(ScaleUpTest, AScalingThatChangesNothingLeavesTheUndoToTheScalingBefore) {
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep) && entry.publishScaleUpResults(&status, kStep))
      << messagesText();
  ASSERT_EQ(fixture.value(10), "160.0");
  const std::string kept = test::queryText(fixture.stepPath(), "SELECT group_concat(Factor) FROM ScalingUndo");
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 1.0), 1) << messagesText();
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep) && entry.publishScaleUpResults(&status, kStep))
      << messagesText();
  EXPECT_EQ(messages.count("The batch size stays as it is: nothing is scaled, and an undo still takes back the "
                           "scaling before."),
            1)
      << messagesText();
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT group_concat(Factor) FROM ScalingUndo"), kept);
  ASSERT_EQ(entry.undoPrevScaling(&status, kStep), 1) << messagesText();
  EXPECT_EQ(fixture.value(10), "80.0");
}

// The kept set reads empty (its stored query finds nothing of the row there is): the undo
// still sends the update with empty lists, which clears the row.
TEST_F(ScaleUpTest, AnUndoWithAnEmptyPreviousSetStillSendsTheEmptyUpdate) {
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep) && entry.publishScaleUpResults(&status, kStep))
      << messagesText();
  fixture.runSql(
      "INSERT INTO PrevScaleInvariantOperation (StepID, Position, OperationID) VALUES (1, 0, 1002);\n"
      "UPDATE QueryDefs SET Sql = 'SELECT OperationID FROM PrevScaleInvariantOperation "
      "WHERE StepID = :StepID AND 0' WHERE Name = 'QryPrevScaleInvariantOperation';");
  ASSERT_EQ(entry.undoPrevScaling(&status, kStep), 1) << messagesText();
  EXPECT_EQ(fixture.value(20), "3.14159");
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT count(*) FROM PrevScaleInvariantOperation"), "0");
}

// A factor that takes a value its field admits beyond the field's limits (A's 80 kg times
// 1e300 is an amount above 1e9 kg) or below what a stored value keeps (times 1e-10) is
// refused before any row is written, naming the operation and the field; the records'
// scaling alone too, which no run of the step precedes. A
// value already beyond the limits is the run's error, not the scaling's: a factor within
// the limits scales it.
TEST_F(ScaleUpTest, AFactorTakingAValueBeyondItsFieldsLimitsIsRefusedBeforeAnyRowIsWritten) {
  const std::string before = fixture.dump();
  const struct {
    double factor;
    std::string refusal;
  } cases[] = {
      {1e300, "Operation 1.1. A: scaling by 1e+300 would take field 100004 of group 1 from 80 kg to 8e+301 kg, an "
              "amount above 1e9 kg"},
      {1e-10, "Operation 1.1. A: scaling by 1e-10 would take field 100004 of group 1 from 80 kg to 8e-09 kg, too small "
              "to keep (below 5e-07 kg)"},
  };
  for (const auto& c : cases) {
    const auto refusals = [&] {
      return std::count_if(messages.messages().begin(), messages.messages().end(),
                           [&](const std::string& text) { return text.find(c.refusal) != std::string::npos; });
    };
    EXPECT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, c.factor), 0) << c.factor;
    EXPECT_TRUE(fixture.dump() == before) << c.factor << ": a row was written";
    EXPECT_EQ(refusals(), 1) << messagesText();
    EXPECT_FALSE(entry.scaleUpDatabaseRecords(kStep, c.factor)) << c.factor;
    EXPECT_EQ(refusals(), 2) << messagesText();
    EXPECT_TRUE(fixture.dump() == before) << c.factor << ": a row was written";
  }
  EXPECT_EQ(messages.count(kNotScaled), 2) << messagesText();

  // No run follows the records' scaling: it names the invalid value as now stored and
  // counts it.
  fixture.runSql("UPDATE TblFieldData SET DoubleValue = -5 WHERE FieldID = 20;");
  ASSERT_TRUE(entry.scaleUpDatabaseRecords(kStep, 2.0)) << messagesText();
  EXPECT_EQ(fixture.value(20), "-10.0");
  EXPECT_EQ(fixture.value(10), "160.0");
  EXPECT_EQ(messages.count("Error: Operation 1.2. B: field 100004 of group 2 holds -10 kg after the scaling, an "
                           "amount below 0: the value was invalid before the scaling and still is."),
            1)
      << messagesText();
  EXPECT_EQ(entry.getLastRunMessageCounts().errors, 1);
}

// B reads its amount (field 20), stored at -5 kg: its data are invalid at every run. The run
// at the present scale names -5 kg; the run at the new scale, after the scaling stored
// -10 kg, names -10 kg.
TEST_F(ScaleUpTest, AfterAScalingABadValueIsNamedAsStored) {
  fixture.runSql("UPDATE TblFieldData SET DoubleValue = -5 WHERE FieldID = 20;");
  test::ScriptedOperationType::script(RunStepFixture::kB).batchSizeGroup = 2;
  const auto named = [&](const std::string& value) {
    return messages.count("Error: Operation 1.2. B: amount (field 100004) of group 2 holds " + value +
                          ", an amount below 0; the operation's data are invalid and it is not simulated.");
  };
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  EXPECT_EQ(fixture.value(20), "-10.0");
  EXPECT_EQ(named("-5 kg"), 1) << messagesText();
  EXPECT_EQ(named("-10 kg"), 1) << messagesText();
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep)) << messagesText();
}

// The size a scaling starts from is kept for its undo, also for a step never simulated
// before, whose row holds no batch size yet.
TEST_F(ScaleUpTest, AnUndoGoesBackToTheSizeTheLastScalingStartedFrom) {
  fixture.runSql("UPDATE Step SET BatchSize = NULL, BatchSizeUpdatedByScaleFactor = NULL;");
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep)) << messagesText();
  ASSERT_TRUE(entry.publishScaleUpResults(&status, kStep)) << messagesText();
  EXPECT_EQ(fixture.stepColumn("PrevScaledBatchSize"), "80.0");
  ASSERT_EQ(entry.undoPrevScaling(&status, kStep), 1) << messagesText();
  EXPECT_EQ(fixture.value(10), "80.0");
  EXPECT_EQ(fixture.stepColumn("PrevScaledBatchSize"), "80.0") << "an undo keeps it";
}

// With no scaling to undo, the undo says why, runs nothing and changes nothing: a step
// never scaled keeps no earlier size; one whose last scaling was undone, or that was scaled
// before what a scaling changes was kept, has nothing it can take back.
TEST_F(ScaleUpTest, AnUndoWithNothingToTakeBackChangesNothing) {
  const struct {
    const char* setUp;
    const char* message;
  } cases[] = {
      {"", "The Step has no earlier batch size to go back to: there is no scaling to undo, and nothing was changed."},
      {"UPDATE Step SET PrevScaledBatchSize = 40, UndoPrevScalingDone = 1;",
       "The Step's last scaling was undone already: there is no scaling to undo, and nothing was changed."},
      {"UPDATE Step SET PrevScaledBatchSize = 40, ScaleFactor = 2;",
       "The Step's last scaling kept no record of the values it changed: it cannot be undone, and nothing was "
       "changed."},
  };
  for (const auto& c : cases) {
    ScaleUpFixture own;
    own.connect();
    own.runSql(c.setUp);
    const std::string before = own.dump();
    test::MessageCapture shown;
    EngineEntry caller;
    EXPECT_EQ(caller.undoPrevScaling(&status, kStep), 0) << c.message;
    EXPECT_EQ(shown.count(c.message), 1) << ::testing::PrintToString(shown.messages());
    EXPECT_EQ(shown.count(kZeroTarget), 0) << c.message;
    EXPECT_EQ(own.dump(), before) << c.message;
    EXPECT_FALSE(std::filesystem::exists(own.steps.runFile("SEQ"))) << c.message << ": nothing was run";
  }
}

TEST_F(ScaleUpTest, AScaleUpLeftOpenIsEndedByTheNextCallAndWrittenResultsStayAsTheyAre) {
  // Step 2's A occupies the vessel too: its parameters name it.
  fixture.steps.addStep(2,
                        "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (1, 1001, 200001);\n"
                        "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES "
                        "(1, 1, 100094, 601);\n"
                        "INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken) "
                        "VALUES (1, 200001, 100004, 'Meaning', '0: no amount');");
  ASSERT_EQ(entry.simulateBatch(nullptr, 2), 0) << messagesText();
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  EXPECT_TRUE(entry.getScaledOperations().isEmpty()) << "a current and a scale-up simulation";
  ASSERT_TRUE(entry.writeScaleUpResults(&status, kStep)) << messagesText();
  ASSERT_TRUE(entry.publishScaleUpResults(&status, kStep)) << messagesText();
  const std::string scaleUpResults = test::readFile(fixture.steps.resultsPath());
  ASSERT_FALSE(scaleUpResults.empty());

  // A second scale-up left open: the next call that writes ends it, files and all.
  ASSERT_EQ(entry.scaleUpToNTimesCurrentBatchSize(&status, kStep, 1.0), 1) << messagesText();
  const std::string open = fixture.steps.resultsPath() + Simulation::kTemporarySuffix;
  ASSERT_TRUE(std::filesystem::exists(open));
  ASSERT_TRUE(entry.scaleUpDatabaseRecords(kStep, 1.0)) << messagesText();
  EXPECT_FALSE(std::filesystem::exists(open));
  EXPECT_FALSE(entry.updateTextRecipeForScaleUp(&status, kStep));
  ASSERT_EQ(entry.simulateBatch(nullptr, 2), 0) << messagesText();
  EXPECT_EQ(test::readFile(fixture.steps.resultsPath()), scaleUpResults);
}

TEST_F(ScaleUpTest, TheRunAtTheNewScaleFindsItsUnitsEmptied) {
  Simulation simulation;
  ASSERT_EQ(simulation.scaleUpToNTimesCurrentBatchSize(&status, kStep, 2.0), 1) << messagesText();
  auto* facility = dynamic_cast<Facility*>(simulation.getFacility(0));
  ASSERT_NE(facility, nullptr);
  int index = 0;
  ASSERT_TRUE(facility->findEquipmentUnit(ScaleUpFixture::kVessel, index));
  auto* vessel = dynamic_cast<BatchEquipmentUnit*>(facility->getEquipmentUnit(index));
  ASSERT_NE(vessel, nullptr);
  // A's use at the new scale only; the present scale's use went with the reset.
  EXPECT_EQ(vessel->getContentsTableEntriesOfBatch(1).getCount(), 1);
  simulation.cleanUpRun();
}

TEST(ScaleUpWithoutHostTest, AMaximumBatchScaleUpAnswersOneOnlyWhenItScaled) {
  ScaleUpFixture fixture;
  test::MessageCapture messages;
  // No vessel held anything: no maximum batch size.
  EXPECT_EQ(runMaxBatchSizeForStep(kStep, fixture.steps.project.projectDir().c_str(),
                                   fixture.steps.project.databaseDir().c_str()),
            0);
  EXPECT_EQ(messages.count("The Maximum Batch Size for the Step could not be calculated or is zero."), 1)
      << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(fixture.value(10), "80.0");

  // A holds about 0.36 m3 of water at 80 kmol in a vessel with 1 m3 of room: it scales and
  // says so. (Water is among the fixture's components.)
  const Contents water = test::makeContents({{LIQUID1, test::kWaterID, 20.0}});
  const double held = water.getNonVaporVolume();
  ASSERT_GT(held, 0.3);
  test::ScriptedOperationType::script(RunStepFixture::kA).holds = water;
  EXPECT_EQ(runMaxBatchSizeForStep(kStep, fixture.steps.project.projectDir().c_str(),
                                   fixture.steps.project.databaseDir().c_str()),
            1)
      << ::testing::PrintToString(messages.messages());
  EXPECT_NEAR(std::stod(fixture.value(10)), 80.0 * (2 * 0.5) / held, 0.01) << "five figures kept";
}

}  // namespace
}  // namespace bw
