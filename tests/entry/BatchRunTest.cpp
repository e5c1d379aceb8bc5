/*
 * Runs whole batches through EngineEntry on step databases whose operations A to E are scripted,
 * and checks the answer, the operations simulated, and what reached the sequence text, the step
 * row and the results database. An answer of 0 means the run went through or stopped where it was
 * told to, 1 that it could not take place, and 2 that it was cancelled or hit a database error.
 * The entry keeps a step's simulation between calls, so tests often run once, clear the shared
 * list of simulated operations, change something and run again to see what is repeated.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/ResultValueChecks.h"
#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/RunStepFixture.h"
#include "support/EngineEntryTestAccess.h"
#include "support/MaterialTestData.h"
#include "support/StepResultsAccess.h"
#include "platform/material/Material.h"
#include "database/DatabaseLocator.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"

namespace bw {
namespace {

using test::countOf;
using test::RunStepFixture;
using test::ScriptedOperationType;

constexpr long kStep = RunStepFixture::kStepId;
constexpr long kA = RunStepFixture::kA, kB = RunStepFixture::kB, kC = RunStepFixture::kC;
constexpr long kD = RunStepFixture::kD, kE = RunStepFixture::kE;
// Start of the line written for an operation when it is simulated; counting it gives the number of
// operations that ran.
constexpr char kSimulating[] = "\t\t\tSimulating Operation: ";
// Stands in the sequence text only once the batch has run to its end; a run stopped at a
// breakpoint has none.
constexpr char kDone[] = "\t\tDone Simulating the Batch\r\n";

// Nothing of the run is left open: no run file, no results database holder.
void expectRunClosed() {
  // Checked after success, refusal, cancel and database error alike, since whichever way a run
  // ends it has to let go of these.
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
  EXPECT_EQ(getRunFile(RunFile::DBG), nullptr);
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
}

// A test gets an entry of its own, so its first call is a first run. The entry is declared last
// and so destroyed first, while the fixture's databases still exist.
class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }
  // The list is static and keeps growing from run to run. It is handed out by reference so that a
  // test can clear it before the run it wants to look at.
  static std::vector<long>& simulated() { return ScriptedOperationType::simulated(); }
  // Evaluates an SQL expression on the row of step 1; a comparison gives 1 when it holds and 0
  // when it does not.
  long stepValue(const std::string& expression) const {
    return test::queryLong(fixture.stepPath(), "SELECT " + expression + " FROM Step WHERE StepID = 1");
  }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }

  RunStepFixture fixture;
  test::MessageCapture messages;
  test::ScriptedPrompt prompt;
  EngineEntry entry;
};

TEST_F(BatchRunTest, AFirstRunSimulatesEveryOperationAndWritesItsResults) {
  // Time the run's two phases must account for, on a run clock that moves only by it: A
  // reads for 50 ms, B simulates for 2 s.
  test::ScriptedRunClock clock;
  // The step row holds seconds: A's 50 ms of reading must appear as 0.05 and B's 2000 ms of
  // simulating as 2.0, neither in the other's column.
  ScriptedOperationType::script(kA).readMilliseconds = 50;
  ScriptedOperationType::script(kB).simulateMilliseconds = 2000;
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kA, kB, kC, kD, kE}));
  const std::string seq = fixture.sequenceText();
  EXPECT_EQ(countOf(seq, kSimulating), 5) << seq;
  EXPECT_EQ(countOf(seq, kSimulating + std::string("1.3. C")), 1) << seq;
  EXPECT_EQ(countOf(seq, kDone), 1) << seq;
  EXPECT_EQ(countOf(seq, "\r\nSimulation Complete\r\n"), 1) << seq;
  EXPECT_EQ(entry.isSimulated(kStep), 1);
  // The original size is filled in by the first run; the comparison would not give 1 if it were
  // still null.
  EXPECT_EQ(stepValue("OriginalBatchSize = BatchSize"), 1);
  // Seconds, each phase with its own time.
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT ReadDataTime || ' ' || SimulationTime FROM Step"), "0.05 2.0");
  EXPECT_EQ(test::queryLong(fixture.resultsPath(), "SELECT COUNT(*) FROM TextRecipe WHERE StepID = 1"), 6);
  expectRunClosed();
}

TEST_F(BatchRunTest, ASecondRunWithoutEditsSimulatesNothingAndWritesAFreshDatabase) {
  test::ScriptedRunClock clock;
  ScriptedOperationType::script(kB).simulateMilliseconds = 2000;
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  // Makes sure that a time other than zero is stored, so the 0.0 expected at the end must have
  // been written by the second run.
  ASSERT_EQ(test::queryText(fixture.stepPath(), "SELECT SimulationTime FROM Step"), "2.0");
  // Compared by address after the second run: the entry must go on with the same simulation, not
  // build another.
  Simulation* kept = entry.getSimulationObject(kStep);
  simulated().clear();
  // With the file gone, the six recipe rows found later can only come from the second run,
  // although it simulates nothing.
  std::filesystem::remove(fixture.resultsPath());
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(entry.getSimulationObject(kStep), kept);
  EXPECT_TRUE(simulated().empty());
  const std::string seq = fixture.sequenceText();
  // No operation line is expected, yet the step's own line is: the sequence text is written for a
  // kept step too.
  EXPECT_EQ(countOf(seq, kSimulating), 0) << seq;
  EXPECT_EQ(countOf(seq, "\tBatch 1: Step: S1 (version: V1 )\r\n"), 1) << seq;
  EXPECT_EQ(test::queryLong(fixture.resultsPath(), "SELECT COUNT(*) FROM TextRecipe WHERE StepID = 1"), 6);
  // The row holds this run's times, which simulated nothing.
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT ReadDataTime || ' ' || SimulationTime FROM Step"), "0.0 0.0");
  expectRunClosed();
}

TEST_F(BatchRunTest, EachRunWritesTheStepDatabaseInOneTransaction) {
  // A commit hook sees only the commits of its own connection, so it has to sit on the handle the
  // engine itself gets from getStepDB.
  sqlite3* step = getStepDB(kStep)->handle();
  // A file written before: the first write of one in its rollback journal also turns it to
  // WAL mode, a transaction of its own.
  ASSERT_EQ(sqlite3_exec(step, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  int commits = 0;
  sqlite3_commit_hook(
      step,
      [](void* count) {
        ++*static_cast<int*>(count);
        // Zero lets the commit go ahead; any other value would make SQLite roll it back.
        return 0;
      },
      &commits);
  // The counter is not reset, so it must equal the run's number: one commit per run, also for the
  // second run, which has nothing to simulate.
  for (int run = 1; run <= 2; ++run) {
    ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
    EXPECT_EQ(commits, run);
  }
  // The hook points at a local counter, so it is taken off before that counter goes out of scope.
  sqlite3_commit_hook(step, nullptr, nullptr);
}

TEST_F(BatchRunTest, AKeptStepTakingTheRunsOutputReadsThatOperationAgain) {
  test::ComponentLibrary library(true);
  // Step 2's D names water, step 3's operations name nothing.
  fixture.addStep(2,
                  "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (1, " + std::to_string(kD) +
                      ", 200001);\n"
                      "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (1, 0, 100031, " +
                      std::to_string(test::kWaterID) + ");\n");
  fixture.addStep(3);
  // After one run of each, the entry holds a simulation of every step, and nothing would be
  // simulated again unless something changes.
  for (long step : {1L, 2L, 3L}) ASSERT_EQ(entry.simulateBatch(nullptr, step), 0) << step << messagesText();

  auto water = std::make_shared<Material>();
  ASSERT_TRUE(water->createFromMaterialID(test::kWaterID));
  Simulation* run = entry.getSimulationObject(1);
  // Makes water the key output of step 1's kept simulation by hand, as the scripted operations
  // produce no such output.
  test::StepResultsAccess(*run->findStep(1)).setKeyOutput(water, 1.0);
  // Passes step 1's output on to the other kept steps without a further run, so what follows comes
  // from this call alone.
  EngineEntryTestAccess::updateStepsInProject(entry, run);

  for (long step : {1L, 2L, 3L}) {
    simulated().clear();
    ASSERT_EQ(entry.simulateBatch(nullptr, step), 0) << step << messagesText();
    // D of step 2 names water and is read again, and E runs because it comes after D. Steps 1 and
    // 3 have nothing that names water and stay as they were.
    const std::vector<long> expected = step == 2 ? std::vector<long>{kD, kE} : std::vector<long>{};
    EXPECT_EQ(simulated(), expected) << step;
  }
}

// The material library is told that the run's output changed: what it held of the
// material is read again on the next use.
TEST_F(BatchRunTest, TheRunsOutputMaterialIsReadAfreshAfterTheRun) {
  test::ComponentLibrary library(true);
  fixture.addStep(2);
  for (long step : {1L, 2L}) ASSERT_EQ(entry.simulateBatch(nullptr, step), 0) << step << messagesText();
  auto water = std::make_shared<Material>();
  ASSERT_TRUE(water->createFromMaterialID(test::kWaterID));
  // Taken after the first load. The next creation must leave it unchanged, so the one extra load
  // at the end is due to the update in between.
  const int loads = library.loads();
  ASSERT_TRUE(Material().createFromMaterialID(test::kWaterID));
  ASSERT_EQ(library.loads(), loads) << "held since its first use";

  Simulation* run = entry.getSimulationObject(1);
  test::StepResultsAccess(*run->findStep(1)).setKeyOutput(water, 1.0);
  EngineEntryTestAccess::updateStepsInProject(entry, run);
  ASSERT_TRUE(Material().createFromMaterialID(test::kWaterID));
  EXPECT_EQ(library.loads(), loads + 1);
}

TEST_F(BatchRunTest, WithFinalContentsCarriedOverTheLaterStepsOfTheProcessAreReadAgain) {
  fixture.addStep(2);
  fixture.addStep(3);
  // StepOrder decides what counts as later, not the id: the process runs 3, 1, 2. The option
  // matters because it makes a step's starting contents depend on the steps before it.
  fixture.project.runSql(fixture.project.projectPath(),
                         "UPDATE SimulationOption SET StepFinalEquipmentContents = 1;\n"
                         "INSERT INTO Process (ProcessID, ProcessName, ProcessVersionName) VALUES (5, 'P', 'V1');\n"
                         "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (5, 3, 1), (5, 1, 2), (5, 2, 3);");
  // The steps run in the order of their ids, so step 3, first in the process, runs after the
  // others and makes the earlier result of step 2 out of date.
  for (long step : {1L, 2L, 3L}) ASSERT_EQ(entry.simulateBatch(nullptr, step), 0) << step << messagesText();
  EXPECT_EQ(entry.isSimulated(2), 0) << "step 2 comes after step 1, which ran last but one";
  EXPECT_EQ(entry.isSimulated(3), 1);
  // Running step 1 affects what follows it in the process. Step 3 stands before it and keeps its
  // results.
  ASSERT_EQ(entry.simulateBatch(nullptr, 1), 0) << messagesText();
  EXPECT_EQ(entry.isSimulated(1), 1);
  EXPECT_EQ(entry.isSimulated(3), 1) << "step 3 comes first";
}

TEST_F(BatchRunTest, ReadAndSimulateMakesTheNextRunStartAfresh) {
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  entry.resetSimulation(kStep + 1, "ReadAndSimulate");
  EXPECT_EQ(entry.isSimulated(kStep), 1) << "another step's reset changes nothing";
  // The mode is recognised whatever its case. Unlike the reset for step 2 above, this one names
  // the step that was run, so the next run simulates all five operations again.
  entry.resetSimulation(kStep, "rEaDaNdSiMuLaTe");
  EXPECT_EQ(entry.isSimulated(kStep), 0);
  simulated().clear();
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kA, kB, kC, kD, kE}));
}

TEST_F(BatchRunTest, AModifiedOperationRunsAgainWithEverythingAfterIt) {
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  Step* step = entry.getSimulationObject(kStep)->findStep(kStep);
  ASSERT_NE(step, nullptr);
  // Results that only a reset of A or B would drop.
  Stream kept[2];
  step->findOperation(kA)->addStream(&kept[0]);
  step->findOperation(kB)->addStream(&kept[1]);
  Stream ofC;
  step->findOperation(kC)->addStream(&ofC);
  simulated().clear();
  // C is modified, so C, D and E must run again, while A and B keep both their results and their
  // markers.
  entry.operationModified(kStep, kC, 1);
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kC, kD, kE}));
  ASSERT_EQ(step->findOperation(kA)->getStreams().getCount(), 1);
  EXPECT_EQ(step->findOperation(kA)->getStreams()[0], &kept[0]);
  ASSERT_EQ(step->findOperation(kB)->getStreams().getCount(), 1);
  EXPECT_EQ(step->findOperation(kB)->getStreams()[0], &kept[1]);
  EXPECT_EQ(step->findOperation(kC)->getStreams().getCount(), 0) << "C was reset before it ran again";
  // A and B still point at streams local to this test; the reset makes them let go before those
  // are destroyed.
  step->findOperation(kA)->resetResults();
  step->findOperation(kB)->resetResults();

  // An operation hidden in the text recipe has its results reset: it runs again, alone.
  Stream ofD, ofE;
  step->findOperation(kD)->addStream(&ofD);
  step->findOperation(kE)->addStream(&ofE);
  simulated().clear();
  // E is the last operation, so nothing after it has to follow. D, just before it, must keep its
  // marker.
  fixture.runSql("UPDATE TextRecipeRow SET Hidden = 1 WHERE ID = " + std::to_string(kE) + ";");
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kE}));
  EXPECT_EQ(step->findOperation(kD)->getStreams().getCount(), 1);
  EXPECT_EQ(step->findOperation(kE)->getStreams().getCount(), 0);
  // D was not reset by the run and still holds a local stream, so it is released by hand.
  step->findOperation(kD)->resetResults();
}

TEST_F(BatchRunTest, ABreakpointStopsTheRunWhichTheNextCallsCarryOn) {
  // The run stops in front of the operation with the breakpoint: A and B are simulated, C is not.
  // This still answers 0, as a stop is no failure.
  fixture.setBreakpoint(kC);
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kA, kB}));
  std::string seq = fixture.sequenceText();
  EXPECT_EQ(countOf(seq, kDone), 0) << seq;
  EXPECT_EQ(countOf(seq, "\t\t\tSimulation stopped at Operation: 1.3. C\r\n"), 1) << seq;
  EXPECT_EQ(entry.getSimulationStoppedRecipeSequenceNumber(kStep), 4) << "C is line 4 of the text recipe";

  // The breakpoint stays in the recipe: the next-operation road runs C and stops at D.
  simulated().clear();
  ASSERT_EQ(entry.simulateNextOperation(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kC}));
  EXPECT_EQ(entry.getSimulationStoppedRecipeSequenceNumber(kStep), 6) << "D is line 6";

  simulated().clear();
  // Continues from D to the end. The done line appears now for the first time, and a stopped
  // number of 0 means that the run is not waiting anywhere.
  ASSERT_EQ(entry.continueBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kD, kE}));
  seq = fixture.sequenceText();
  EXPECT_EQ(countOf(seq, kDone), 1) << seq;
  EXPECT_EQ(entry.getSimulationStoppedRecipeSequenceNumber(kStep), 0);

  // C passed its breakpoint once; a run through it again stops there again.
  simulated().clear();
  // A change to A makes the run start from the top and reach C once more. Having been passed
  // earlier must not switch the breakpoint off.
  entry.operationModified(kStep, kA, 0);
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kA, kB}));
  EXPECT_EQ(entry.getSimulationStoppedRecipeSequenceNumber(kStep), 4);
}

TEST_F(BatchRunTest, ARangeTheWrongWayRoundEndsTheRunAndSimulatesNothing) {
  // From C to B is backwards. The answer is 1 with one message naming both operations, and nothing
  // may have been simulated by then.
  EXPECT_EQ(entry.simulateBatch(nullptr, kStep, kC, kB), 1);
  EXPECT_EQ(messages.count("The simulation has determined that operation 1.3. C occurs after operation 1.2. B. "
                           "The simulation will not take place."),
            1)
      << messagesText();
  EXPECT_TRUE(simulated().empty());
  expectRunClosed();
  // The next run writes a results database of its own and stops after the to-operation.
  std::filesystem::remove(fixture.resultsPath());
  // Both ends of the range belong to it: from A to B simulates A and B and leaves out C.
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep, kA, kB), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kA, kB}));
  EXPECT_EQ(test::queryLong(fixture.resultsPath(), "SELECT COUNT(*) FROM TextRecipe WHERE StepID = 1"), 6);
  expectRunClosed();
}

TEST_F(BatchRunTest, RunsThatCannotStartAnswerOne) {
  // Step 99 has no database here, so the run ends with the missing-step message before anything is
  // opened for good.
  EXPECT_EQ(entry.simulateBatch(nullptr, 99), 1);
  EXPECT_EQ(messages.count("ERROR: Could not find step in database!"), 1) << messagesText();
  expectRunClosed();
  // Without the database at getResultsDBPath() a run cannot start even for a step that exists; it
  // answers 1 and simulates nothing.
  std::filesystem::remove(getResultsDBPath());
  EXPECT_EQ(entry.simulateBatch(nullptr, kStep), 1);
  EXPECT_TRUE(simulated().empty());
  expectRunClosed();
}

TEST_F(BatchRunTest, ACancelAnswersTwoAndTheNextCallReadsTheStepAgain) {
  struct Case {
    const char* text;
    bool readAgain;  // cancelled before the step ran through: the next call starts afresh
  };
  // Two moments of cancelling: as the simulation is about to start, and when the step has run
  // through and its results are being written. In the second case the kept simulation is complete.
  for (const Case& c : {Case{"Simulating Batch...", true}, Case{"Writing Results to database...", false}}) {
    SCOPED_TRACE(c.text);
    // A new entry per case, so that both start with a first run and neither inherits the other's
    // simulation.
    EngineEntry own;
    test::RecordingStatus stop;
    // Refuses to go on when the given status text is shown, which cancels the run at exactly that
    // point.
    stop.refuseStatusTextAt = c.text;
    simulated().clear();
    EXPECT_EQ(own.simulateBatch(&stop, kStep), 2);
    expectRunClosed();
    // The simulation object outlives the cancel. Its first-run flag tells the next call whether to
    // begin again or to use what is already simulated.
    EXPECT_EQ(own.getSimulationObject(kStep)->isFirstRun(), c.readAgain);
    simulated().clear();
    EXPECT_EQ(own.simulateBatch(nullptr, kStep), 0) << messagesText();
    // After the early cancel all five operations run; after the late one none do, as their results
    // are still held.
    const std::vector<long> again = c.readAgain ? std::vector<long>{kA, kB, kC, kD, kE} : std::vector<long>{};
    EXPECT_EQ(simulated(), again);
    expectRunClosed();
  }
}

TEST_F(BatchRunTest, EveryCancelAnswersTwoOnALaterRunToo) {
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  // The last text has to stay last: a cancel there comes before the operations run, so the change
  // to D is still waiting for the run after the loop.
  for (const char* text : {"Reading Data...", "Writing Results to text files...", "Simulating Batch..."}) {
    SCOPED_TRACE(text);
    // Marked again in every round, so that the run always has work to do and does not depend on
    // how far the round before it got.
    entry.operationModified(kStep, kD, 1);
    test::RecordingStatus stop;
    stop.refuseStatusTextAt = text;
    EXPECT_EQ(entry.simulateBatch(&stop, kStep), 2);
    expectRunClosed();
  }
  // The last cancel came before the step ran: what was modified runs now.
  simulated().clear();
  // D was changed in the loop, so D and the E after it are simulated. A, B and C keep their
  // results through all three cancels.
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(simulated(), (std::vector<long>{kD, kE}));
}

TEST_F(BatchRunTest, ADatabaseErrorInsideTheRunBecomesAMessage) {
  // B throws in the middle of the run. The exception must not leave simulateBatch: it becomes one
  // message and the answer 2, and the run's files are closed as after a cancel.
  ScriptedOperationType::script(kB).throwDatabaseError = true;
  EXPECT_EQ(entry.simulateBatch(nullptr, kStep), 2);
  EXPECT_EQ(messages.count("Scripted database failure"), 1) << messagesText();
  expectRunClosed();
}

// Values refused while an earlier run wrote (a run stopped before it recorded them) are not
// this run's: it starts with empty lists and records no error.
TEST_F(BatchRunTest, ValuesRefusedBeforeTheRunAreNotCountedInIt) {
  // The lists of refused values are not tied to a run, so entries made here are waiting when the
  // run begins and would count as its errors if it did not clear them.
  noteRefusedResultValue({"StreamSummary", "Mass", -5.0});
  noteRefusedReportValue({"STR", "Mass", -5.0, "a negative amount"});
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  const auto* step = dynamic_cast<const Step*>(entry.getSimulationObject(kStep)->getFirstStep());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->getErrorCount(), 0) << messagesText();
  // The refused amount was -5.0, so its text must not turn up among the lines this run writes.
  EXPECT_EQ(countOf(fixture.sequenceText(), "-5"), 0) << fixture.sequenceText();
  // Taking the values after the run must find nothing: neither the two entries from above nor new
  // ones.
  EXPECT_TRUE(takeRefusedResultValues().empty());
  EXPECT_TRUE(takeRefusedReportValues().empty());
}

TEST_F(BatchRunTest, TheSummaryShowsOnlyInTheBatchMode) {
  // A second fixture, with the summary switched on. It is connected after the one from SetUp, so
  // the runs below use its databases.
  RunStepFixture withSummary(true);
  withSummary.connect();
  EngineEntry own;
  // The scripted step names no key output: its summary says so.
  const std::string summary = "The step names no key output intermediate (Step.KeyOutputIntermediateID holds none)";
  const auto summaries = [&] {
    int count = 0;
    // Asking rfind to look at position 0 only tests whether the message begins with the text;
    // whatever follows is ignored.
    for (const std::string& text : messages.messages()) count += text.rfind(summary, 0) == 0 ? 1 : 0;
    return count;
  };
  ASSERT_EQ(own.simulateBatch(nullptr, kStep, std::string("Scale")), 0) << messagesText();
  EXPECT_EQ(summaries(), 0) << messagesText();
  // The mode is matched without regard to case. Messages are not cleared in between, but the count
  // was 0 after the Scale run, so the one found belongs to this run.
  ASSERT_EQ(own.simulateBatch(nullptr, kStep, std::string("batch")), 0) << messagesText();
  EXPECT_EQ(summaries(), 1) << messagesText();
}

TEST_F(BatchRunTest, ResultsMoveToADifferentOriginalProject) {
  test::TempDir original;
  // Gives the entry an original project directory different from the one it works in; the results
  // must end up in the original.
  entry.Initialize(original.path() + "/", fixture.project.projectDir(), fixture.project.databaseDir());
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(test::queryLong(original.path() + "/VNSTEP_1.MDB", "SELECT COUNT(*) FROM TextRecipe"), 6);
  // The file is moved, not copied: none may remain in the working directory.
  EXPECT_FALSE(std::filesystem::exists(fixture.project.projectDir() + "VNSTEP_1.MDB"));
}

// With a single directory the place the results come from is also the place they go to, so moving
// them must not delete them.
TEST_F(BatchRunTest, TheNextOperationRoadWithOneDirectoryKeepsTheResults) {
  ASSERT_EQ(entry.simulateNextOperation(nullptr, kStep), 0) << messagesText();
  EXPECT_EQ(test::queryLong(fixture.resultsPath(), "SELECT COUNT(*) FROM TextRecipe"), 6);
}

TEST_F(BatchRunTest, RunBatchForStepAnswersOneOnSuccess) {
  const std::string project = fixture.project.projectDir();
  const std::string databases = fixture.project.databaseDir();
  // The answers are the reverse of simulateBatch: 1 for success and 0 for failure, here for an
  // unknown step and for a null project path.
  EXPECT_EQ(runBatchForStep(99, project.c_str(), databases.c_str()), 0);
  EXPECT_EQ(runBatchForStep(kStep, project.c_str(), databases.c_str()), 1) << messagesText();
  EXPECT_EQ(runBatchForStep(kStep, nullptr, databases.c_str()), 0);
}

}  // namespace
}  // namespace bw
