// Production plans and processes, batch by batch: the batch loop's placing of batches in
// time, the plan and process drivers with their answers, and the temporary plan of a
// process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/SfcElement.h"
#include "equipment/EquipmentUnit.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/MaterialTestData.h"
#include "support/HostDoubles.h"
#include "support/PlanFixture.h"
#include "support/RecordingStatus.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::countOf;
using test::PlanFixture;
using test::ScriptedOperationType;

constexpr long kPlan = PlanFixture::kPlan;
constexpr long kA = test::RunStepFixture::kA, kB = test::RunStepFixture::kB, kC = test::RunStepFixture::kC;
constexpr long kD = test::RunStepFixture::kD, kE = test::RunStepFixture::kE;
constexpr double kOperationTime = test::ScriptedRunOperation::duration;

// Gives the text of an open in-memory run file as UTF-8, or an empty string when the file is not
// open. The first two bytes, where UTF-16 text carries its byte order mark, are cut off before the
// conversion. A stream with fewer than two bytes makes substr throw std::out_of_range.
std::string textOf(RunFile file) {
  const Utf16TextStream* stream = getRunFile(file);
  return stream ? utf16leToUtf8(std::string_view(stream->memoryBytes()).substr(2)) : std::string();
}

// Base of the tests here. The project is connected before each test body, while the plan rows are
// left for the test to add. Messages and prompts are captured for the whole test, so their counts
// add up over several runs in one body.
class PlanRunTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }
  // Lists the batch numbers of plan 1 in row order, such as "1 2 - 3". The inner SELECT fixes the
  // order in which group_concat meets the rows. IFNULL is needed because group_concat leaves out
  // NULLs, which would hide a row that got no number.
  std::string batchNumbers() const {
    return test::queryText(fixture.projectPath(),
                           "SELECT group_concat(IFNULL(BatchNumber, '-'), ' ') FROM "
                           "(SELECT BatchNumber FROM ProductionPlanDetail WHERE PlanID = 1 ORDER BY LineItemID)");
  }

  PlanFixture fixture;
  test::MessageCapture messages;
  test::ScriptedPrompt prompt;
};

// The batch loop alone, on a run prepared as the plan driver prepares it, with its SEQ and
// DBG files in memory.
class PlanBatchLoopTest : public PlanRunTest {
 protected:
  // The base connects the project first. The two files are opened here because these tests call
  // the loop without the driver around it, and textOf can read them only while they are open.
  void SetUp() override {
    PlanRunTest::SetUp();
    openRunFileInMemory(RunFile::SEQ);
    openRunFileInMemory(RunFile::DBG);
  }
  // No driver cleans up after the loop, so the files and the run's singletons are released here,
  // or they would reach into the next test.
  void TearDown() override {
    closeRunFiles();
    Simulation::releaseRunSingletons();
  }
  // Prepares a run from the plan's rows and calls the batch loop. It answers false when the
  // operation data cannot be read, before any batch is tried, and otherwise gives the loop's own
  // answer. Without a runStart the run starts at the current local time. The order matters: the
  // plan ID and options come before the steps, the steps before their operation data, and tokens
  // and flags are reset once the steps are there.
  static bool runLoop(Simulation& simulation, const std::optional<std::tm>& runStart = std::nullopt) {
    simulation.setPlanId(kPlan);
    simulation.readPlanOptions();
    simulation.readPlanSteps(kPlan);
    if (simulation.readOperationData(getProjectDB()) != 0) return false;
    simulation.initializeEquipmentForRun();
    for (int i = 0; i < simulation.getStepCount(); ++i) {
      auto* step = static_cast<Step*>(simulation.getStep(i));
      step->resetTransitionTokens();
      step->resetElementFlags();
    }
    simulation.getRunStartTime() = runStart ? *runStart : Simulation::localTimeNow();
    // One entry for each facility, so the vector can be sized only after the steps have been read.
    // With zeros no facility delays the first batch.
    std::vector<double> freeTimes(static_cast<std::size_t>(simulation.getFacilityCount()), 0.0);
    return simulation.simulatePlanBatches(kPlan, "Campaign", freeTimes);
  }
  // s; where the step's batch started, -1 when it did not.
  static double batchStart(const Simulation& simulation, long stepID, int batch) {
    // Batches are numbered over the plan and not per step: the batch of step 2 in the plan's
    // second row is asked for as batch 2. A step that the run does not hold gives -1 as well.
    double time = -1;
    const Step* step = simulation.findStep(stepID);
    return step && step->findPlanBatchTime(batch, time) ? time : -1;
  }
};

// The loop is called directly on a Simulation with no steps read and no free times. Checking both
// the beginning and the end of the text shows that nothing follows the sequence heading.
TEST_F(PlanBatchLoopTest, AnEmptyPlanWritesTheHeaderAndAnswersFalse) {
  Simulation simulation;
  std::vector<double> freeTimes;
  EXPECT_FALSE(simulation.simulatePlanBatches(kPlan, "Campaign", freeTimes));
  const std::string text = textOf(RunFile::SEQ);
  EXPECT_EQ(text.rfind("\r\n\r\n                          Vantrel Run History\r\n", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("\r\n\r\nSimulation Sequence:\r\n\r\n")) << text;
}

TEST_F(PlanBatchLoopTest, RowsAreNumberedAsBatchesOverThePlan) {
  // A row whose step the run does not hold gets two lines of diagnostics and no number.
  for (long step : {1L, 1L, 9L, 2L}) fixture.addBatch(step, true);
  Simulation simulation;
  ASSERT_TRUE(runLoop(simulation)) << messagesText();
  // The rows are for steps 1, 1, 9 and 2. Step 9 is skipped without using up a number, so the last
  // row becomes batch 3 and not 4.
  EXPECT_EQ(batchNumbers(), "1 2 - 3");
  const std::string seq = textOf(RunFile::SEQ);
  // S2 runs only once, yet its batch is number 3, because the count does not start again for each
  // step.
  EXPECT_EQ(countOf(seq, "\tBatch 3: Step: S2 (version: V1)\r\n"), 1) << seq;
  EXPECT_EQ(countOf(seq, "\t\tDone Simulating the Batch\r\n"), 3) << seq;
  const std::string dbg = textOf(RunFile::DBG);
  EXPECT_EQ(countOf(dbg, "ERROR: Step in Production Plan not found\r\n\tStepID: 9\r\n"), 1) << dbg;
  // S1 has two rows, and its sequence is written for each of them.
  EXPECT_EQ(countOf(dbg, "Simulation Sequence for Step S1 is: \r\n"), 2) << dbg;
}

// The row's earliest start counts from the run's start on one clock without daylight
// saving: 2 h later is 7200 s even across the night the clocks go forward.
TEST_F(PlanBatchLoopTest, AnEarliestStartAfterTheRunsStartDelaysTheBatch) {
  const char* previous = std::getenv("TZ");
  // The value is copied because a later setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  // The run starts on 10 March 2024 at 01:30: tm_year counts from 1900 and tm_mon from 0. With
  // tm_isdst at -1 the C library would work out for itself whether daylight saving applies.
  std::tm runStart{};
  runStart.tm_year = 2024 - 1900;
  runStart.tm_mon = 2;
  runStart.tm_mday = 10;
  runStart.tm_hour = 1;
  runStart.tm_min = 30;
  runStart.tm_isdst = -1;
  // The first row's earliest start is one hour before the run's start, the second row's two hours
  // after it.
  fixture.addBatch(1, true, ", EarliestStartTime", ", '2024-03-10 00:30:00'");
  fixture.addBatch(2, true, ", EarliestStartTime", ", '2024-03-10 03:30:00'");
  // In the second zone the clocks go from 02:00 to 03:00 on the second Sunday of March, which is
  // this very day. Only one real hour lies between 01:30 and 03:30 there, so counting real time
  // would give 3600 s in place of the expected 7200 s.
  for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
    setenv("TZ", zone, 1);
    // The C library takes up the changed TZ here, before the run converts any time.
    tzset();
    Simulation simulation;
    ASSERT_TRUE(runLoop(simulation, runStart)) << zone << messagesText();
    EXPECT_EQ(batchStart(simulation, 1, 1), 0) << zone << ": an hour before the run's start is ignored";
    EXPECT_EQ(batchStart(simulation, 2, 2), 7200) << zone;
    // The next zone runs a new Simulation within the same test, so this run's singletons must go
    // now; TearDown would be too late.
    Simulation::releaseRunSingletons();
  }
  // TZ belongs to the whole process. It is put back, or removed if it was not set before, so that
  // later tests see the zone they started with.
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Without "Literal SFC", which would pull the batch back to where its own units allow.
TEST_F(PlanBatchLoopTest, WithoutOverlapABatchWaitsForTheBatchUnitsOfTheOneBefore) {
  fixture.setAlgorithm("Standard");
  struct Case {
    // The unit that A holds in both batches.
    long unit;
    // Expected start of batch 2, in seconds from the run's start.
    double start;
  };
  // A holds the unit for its first 30 minutes; an inventory location never holds a batch
  // back.
  for (const Case& c : {Case{PlanFixture::kVessel, 1800}, Case{PlanFixture::kStore, 0}}) {
    // The rows of the case before are removed, so that each case has a plan of exactly two batches
    // and step 2 is batch 2 again.
    fixture.runProjectSql("DELETE FROM ProductionPlanDetail;");
    fixture.addBatch(1, false);
    fixture.addBatch(2, false);
    // Scripts are found by operation ID, and both steps run the same operation IDs, so this one
    // applies to A in either batch. For the vessel, batch 2 has to wait until 1800 s; for the
    // store it starts at 0.
    test::OperationScript& charge = ScriptedOperationType::script(kA);
    charge.units = {c.unit};
    charge.seconds = 1800;
    Simulation simulation;
    ASSERT_TRUE(runLoop(simulation)) << messagesText();
    EXPECT_EQ(batchStart(simulation, 2, 2), c.start) << c.unit;
    Simulation::releaseRunSingletons();
  }
}

TEST_F(PlanBatchLoopTest, ABatchIntervalMovesABatchThatWouldComeSoonerLater) {
  fixture.setAlgorithm("Standard");
  test::OperationScript& charge = ScriptedOperationType::script(kA);
  charge.units = {PlanFixture::kVessel};
  charge.seconds = 1800;
  fixture.addBatch(1, false);
  // Only the second row carries an interval. The expected start is the later of the two limits,
  // 1800 s and 7200 s, and not their sum of 9000 s.
  fixture.addBatch(2, false, ", BatchTimeInterval, BatchTimeIntervalUOM", ", 2, 'h'");
  Simulation simulation;
  ASSERT_TRUE(runLoop(simulation)) << messagesText();
  // The vessel frees at 30 min; the interval asks for 2 h: 90 min later.
  EXPECT_EQ(batchStart(simulation, 2, 2), 7200);
}

// A "Generic - Batch" unit takes, after each batch, the capacity that what it held needs at
// its fill factor; other units keep theirs.
TEST_F(PlanBatchLoopTest, AGenericBatchUnitIsSizedToWhatItHeldAfterEveryBatch) {
  // Must match the ActualEquipmentID in the SQL below.
  constexpr long kGeneric = 505;
  // The generic unit starts at 5 cubic m with a fill factor of 0.5. Unit 503 gets 3 cubic m, the
  // capacity that the vessel is expected to keep to the end.
  fixture.steps.project.runSql(
      fixture.steps.project.databasePath(dblayout::kEquipmentDatabase),
      "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES "
      "(54, 'Generic - Batch', 'Batch', 'Volume');\n"
      "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
      "(505, 54, 1, 'GEN-505', 0);\n"
      "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, PropertyName, ValueUOM, DoubleValue) VALUES "
      "(505, 'Capacity', 'Cubic m', 5), (505, 'Maximum Fill Factor (0 - 1)', NULL, 0.5), "
      "(503, 'Capacity', 'Cubic m', 3);");
  test::ComponentLibrary components{true};
  const Contents liquid = test::makeContents({{LIQUID1, test::kWaterID, 20.0}});
  const double held = liquid.getNonVaporVolume();
  // With next to no volume the comparisons below would say little, since both the expected
  // capacity and the tolerance scale with it.
  ASSERT_GT(held, 0.1);
  test::OperationScript& charge = ScriptedOperationType::script(kA);
  // A puts the same contents in both units, so a difference in their capacities afterwards comes
  // from the units and not from what they held.
  charge.units = {kGeneric, PlanFixture::kVessel};
  charge.holds = liquid;
  fixture.addBatch(1, true);
  fixture.addBatch(2, true);

  Simulation simulation;
  // Looks the unit up anew at each call, as progress can be reported at different stages of the
  // run. It gives -1 when step 1 or the unit is not found.
  const auto capacityOf = [&simulation](long unitID) {
    const Step* step = simulation.findStep(1);
    if (step)
      for (const EquipmentUnit* unit : step->getEquipmentUnits())
        if (unit && unit->getId() == unitID) return unit->getCapacity();
    return -1.0;
  };
  // The capacity at each step of progress, beside how many operations had run.
  class CapacityStatus : public test::RecordingStatus {
   public:
    explicit CapacityStatus(std::function<double()> read) : read_(std::move(read)) {}
    // Takes the sample first and then lets the base decide whether the run goes on, so recording
    // does not change the run.
    int advance(double step) override {
      seen.emplace_back(ScriptedOperationType::simulated().size(), read_());
      return RecordingStatus::advance(step);
    }
    std::vector<std::pair<std::size_t, double>> seen;

   private:
    std::function<double()> read_;
  } status([&] { return capacityOf(kGeneric); });
  // runLoop has no status parameter, so the run can reach this one only as the current status.
  test::ScopedCurrentStatus current(&status);
  ASSERT_TRUE(runLoop(simulation)) << messagesText();
  // Batch 1 runs operations 1 to 5, batch 2 from 6 on.
  bool batchOne = false, batchTwo = false;
  // Samples with 0 or 5 operations run are passed over. At 5, batch 1 has finished its operations,
  // and the unit may or may not have been resized yet. After that the capacity is held / 0.5,
  // twice the volume held.
  for (const auto& [ran, capacity] : status.seen) {
    if (ran >= 1 && ran < 5) {
      batchOne = true;
      EXPECT_DOUBLE_EQ(capacity, 5.0) << ran;
    }
    if (ran >= 6) {
      batchTwo = true;
      EXPECT_NEAR(capacity, held / 0.5, 1e-9 * held) << ran << ": sized after batch 1";
    }
  }
  // Without this check the loop above would pass even if no sample had fallen into one of the two
  // ranges.
  EXPECT_TRUE(batchOne && batchTwo);
  EXPECT_NEAR(capacityOf(kGeneric), held / 0.5, 1e-9 * held);
  EXPECT_DOUBLE_EQ(capacityOf(PlanFixture::kVessel), 3.0);
}

// --- The plan driver ---

TEST_F(PlanRunTest, APlanRunWritesItsResultsAndAnswers0) {
  for (long step : {1L, 2L, 1L}) fixture.addBatch(step, true);
  EngineEntry entry;
  ASSERT_EQ(entry.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  // Three batches of five operations each.
  EXPECT_EQ(ScriptedOperationType::simulated().size(), 15u);
  const std::string results = fixture.runFile("plan", kPlan, "MDB");
  ASSERT_TRUE(fs::exists(results));
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM PPDetail"), 3);
  EXPECT_EQ(countOf(fixture.planSequenceText(), "\r\nSimulation Complete\r\n"), 1);
  // The driver has let go of the results database by the time it returns, so the checks read the
  // file on disk.
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_TRUE(prompt.questions().empty()) << "no buffer tank, no shared-exclusive unit used";
  // The plan's text results: every step's streams, the plan time, no step-only report; one
  // schedule chart pair for the plant, listing both steps.
  const std::string streams = test::runFileText(fixture.runFile("plan", kPlan, "STR"));
  EXPECT_EQ(countOf(streams, "\tStep: S1 (version: V1)\r\n"), 2) << "batches 1 and 3";
  EXPECT_EQ(countOf(streams, "\tStep: S2 (version: V1)\r\n"), 1);
  EXPECT_NE(test::runFileText(fixture.runFile("plan", kPlan, "TIM")).find("Total Plan Time:"), std::string::npos);
  for (const char* extension : {"MAT", "EQP", "CMP", "RXN"})
    EXPECT_EQ(test::runFileText(fixture.runFile("plan", kPlan, extension)), "") << extension;
  const std::string chart = fixture.steps.project.projectDir() + "VNPLAN_1_1.";
  EXPECT_TRUE(fs::exists(chart + "RES"));
  const std::string ops = test::runFileText(chart + "OPS");
  EXPECT_NE(ops.find("\r\n1, \"S1 (V1)\""), std::string::npos) << ops;
  EXPECT_NE(ops.find("\r\n2, \"S2 (V1)\""), std::string::npos) << ops;
  EXPECT_NE(test::runFileText(fixture.runFile("plan", kPlan, "SEQ")).find("Calculation Time Summary:"),
            std::string::npos);
}

TEST_F(PlanRunTest, InterleavedEquipmentIsSimulatedAgainWhenTheUserAgrees) {
  // B and D of both batches hold the shared vessel: batch 2's B moves into the gap between
  // batch 1's uses.
  ScriptedOperationType::script(kB).units = {PlanFixture::kSharedVessel};
  // An operation takes 600 s here. Batch 1 holds the vessel for B from 600 to 1200 and for D from
  // 1800 to 2400, which leaves a gap of 600 s while C runs. Batch 2 starts 600 s later, so its B
  // fits exactly into that gap and its D follows at 2400.
  ScriptedOperationType::script(kD).units = {PlanFixture::kSharedVessel};
  fixture.addBatch(1, true);
  fixture.addBatch(2, true);
  const std::string schedule =
      "SELECT group_concat(BatchNumber || ':' || StepID || ':' || OperationID || '@' || StartTime, ' ') FROM "
      "(SELECT * FROM EquipmentSchedule ORDER BY StartTime)";
  const auto passes = [this] { return countOf(fixture.planSequenceText(), "\t\tDone Simulating the Batch\r\n"); };

  // The first run declines: the question is asked once, each batch is simulated once and the
  // overlapped schedule stands.
  prompt.queue(false);
  // A Simulation is used in place of an EngineEntry because the test asks it afterwards whether it
  // simulated again.
  Simulation once;
  ASSERT_EQ(once.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  EXPECT_EQ(prompt.questions().size(), 1u);
  EXPECT_FALSE(once.isResimulationDone());
  EXPECT_EQ(passes(), 2);
  EXPECT_EQ(test::queryText(fixture.runFile("plan", kPlan, "MDB"), schedule),
            "1:1:1002@600.0 2:2:1002@1200.0 1:1:2001@1800.0 2:2:2001@2400.0");

  prompt.queue(true);
  // The record of operations is shared by all runs, so it is cleared before the second one.
  ScriptedOperationType::simulated().clear();
  Simulation twice;
  ASSERT_EQ(twice.simulatePlan(nullptr, kPlan, false), 0) << messagesText();
  // The count includes the question of the first run. The second run asked only once, so its
  // repeated pass raised no further question.
  EXPECT_EQ(prompt.questions().size(), 2u);
  EXPECT_TRUE(twice.isResimulationDone());
  // Two batches in the first pass and two in the second, all in the sequence file of this run.
  EXPECT_EQ(passes(), 4);
  // The second pass runs the schedule's uses, batch 2's B inside batch 1.
  const std::vector<long>& ran = ScriptedOperationType::simulated();
  // Guards the iterator arithmetic below, which needs at least four elements.
  ASSERT_GE(ran.size(), 4u);
  EXPECT_EQ(std::vector<long>(ran.end() - 4, ran.end()), (std::vector<long>{kB, kB, kD, kD}));
  // The second pass contains only the four uses of the shared vessel, back to back at 600 s each,
  // so the times start at 0 and not at 600.
  EXPECT_EQ(test::queryText(fixture.runFile("plan", kPlan, "MDB"), schedule),
            "1:1:1002@0.0 2:2:1002@600.0 1:1:2001@1200.0 2:2:2001@1800.0");
}

TEST_F(PlanRunTest, APlanWithoutItsRowUsesUnitSetOneAndNoName) {
  // The plan's own row goes while its detail rows can still be added, so there are batches to run
  // but no plan name or unit set to read.
  fixture.runProjectSql("DELETE FROM ProductionPlan;");
  fixture.addBatch(1, true);
  class UnitSetStatus : public test::RecordingStatus {
   public:
    int setStatusText(const std::string& text) override {
      // The unit set is sampled during the run, when a batch reports its text. As unitSet starts
      // at 0, the expected 1 also proves that such a text arrived.
      if (text.rfind("Simulating Batch", 0) == 0) unitSet = CUOMDefaultsSet::Instance(-1)->getUomSetId();
      return RecordingStatus::setStatusText(text);
    }
    long unitSet = 0;
  } status;
  EngineEntry entry;
  ASSERT_EQ(entry.simulatePlan(&status, kPlan, false), 0) << messagesText();
  EXPECT_EQ(status.unitSet, 1);
}

TEST_F(PlanRunTest, TheUserDefinedSequenceSetsTheProgressPasses) {
  // Batches S1, S2, S1, S2 of ten records each: 40 records, 10 per batch of each step.
  for (long step : {1L, 2L, 1L, 2L}) fixture.addBatch(step, true);
  std::vector<UserSequenceRecord> records;
  for (int batch = 1; batch <= 4; ++batch) {
    // Odd batches belong to step 1 and even ones to step 2, matching the plan rows added above.
    // Within a batch the operation ID cycles through 1001, 1002 and 1003.
    const int step = batch % 2 == 1 ? 1 : 2;
    for (int i = 0; i < 10; ++i) records.push_back({batch, batch, step, step, 11, 11, 1001 + i % 3});
  }
  fixture.writeUserSequence(records);
  test::RecordingStatus status;
  status.refuseAdvance = true;  // stop once the data are being read
  EngineEntry entry;
  EXPECT_EQ(entry.simulatePlan(&status, kPlan, true), 2);
  // The passes are set once, before the refused advance ends the run with answer 2.
  EXPECT_EQ(status.count("setPassCount"), 1);
  EXPECT_NE(std::find(status.calls.begin(), status.calls.end(), "setPassCount:3"), status.calls.end());
}

TEST_F(PlanRunTest, ACancelledPlanLeavesNoResultsAndAnswers2) {
  for (long step : {1L, 2L}) fixture.addBatch(step, true);
  test::RecordingStatus status;
  // The refusal comes at the second operation of batch 2. Batch 1 and A of batch 2 are already
  // done, so there are results that the cancel has to discard.
  status.refuseStatusTextAt = "Simulating Batch 2: 1.2. B";
  EngineEntry entry;
  EXPECT_EQ(entry.simulatePlan(&status, kPlan, false), 2);
  EXPECT_EQ(fixture.outputsOf("plan", kPlan), 0);
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
}

// Two ways to answer 1 with the same entry: first the plan has no rows, then it has one but the
// run asks for a user-defined sequence that was never written.
TEST_F(PlanRunTest, AnUnreadablePlanAnswers1) {
  EngineEntry entry;
  EXPECT_EQ(entry.simulatePlan(nullptr, kPlan, false), 1) << "no detail rows";
  EXPECT_EQ(fixture.outputsOf("plan", kPlan), 0);
  fixture.addBatch(1, true);
  EXPECT_EQ(entry.simulatePlan(nullptr, kPlan, true), 1) << "no user-defined sequence file";
  EXPECT_NE(messagesText().find("Campaign_User_Sim_Def_1.TXT is not there or cannot be read"), std::string::npos)
      << messagesText();
}

// --- The process driver ---

class ProcessRunTest : public PlanRunTest {
 protected:
  // Must match the ProcessID in the SQL of SetUp.
  static constexpr long kProcess = 5;
  // Process 5 consists of the start element, step 100 at order 0, followed by the fixture's steps
  // 1 and 2. No production plan is added for it; the run has to make its own.
  void SetUp() override {
    PlanRunTest::SetUp();
    fixture.runProjectSql(
        "INSERT INTO Process (ProcessID, ProcessName, ProcessVersionName, OutputUOMSetID) VALUES (5, 'P', 'V1', 1);\n"
        "INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (100, 1, 'START', 'V1');\n"
        "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (5, 100, 0), (5, 1, 1), (5, 2, 2);");
  }
  // Rows of the four plan tables that are not the fixture's plan 1.
  long temporaryRows() const {
    // PlanRequirements and PlanSummary are counted in full, so the answer 0 relies on the fixture
    // putting no rows of its own into them.
    return fixture.projectCount(
        "SELECT (SELECT COUNT(*) FROM ProductionPlan WHERE PlanID <> 1) + (SELECT COUNT(*) FROM PlanRequirements) + "
        "(SELECT COUNT(*) FROM PlanSummary) + (SELECT COUNT(*) FROM ProductionPlanDetail WHERE PlanID <> 1)");
  }
};

TEST_F(ProcessRunTest, AProcessRunsAsAPlanOfOneBatchPerStepThatIsGoneAfterwards) {
  EngineEntry entry;
  ASSERT_EQ(entry.simulateProcess(nullptr, kProcess, &entry), 0) << messagesText();
  // Step 1 runs its five operations and then step 2 does, once each. The start element adds none.
  EXPECT_EQ(ScriptedOperationType::simulated(), (std::vector<long>{kA, kB, kC, kD, kE, kA, kB, kC, kD, kE}));
  // What the run saw of its plan, as its results database copied it.
  const std::string results = fixture.runFile("process", kProcess, "MDB");
  // The temporary plan has left the project by now, so its rows can be seen only in the results
  // database.
  EXPECT_EQ(test::queryText(results, "SELECT group_concat(StepID || ':' || BatchNumber, ' ') FROM PPDetail"),
            "1:1 2:2");
  EXPECT_EQ(test::queryText(results, "SELECT group_concat(NumberOfBatches, ' ') FROM ProductionPlanSummary"), "1 1");
  EXPECT_EQ(temporaryRows(), 0);
  // Its text results and its chart pair, named by process and plant.
  EXPECT_EQ(countOf(test::runFileText(fixture.runFile("process", kProcess, "STR")), "Streams for Batch "), 2);
  const std::string ops = test::runFileText(fixture.steps.project.projectDir() + "VNPROC_5_1.OPS");
  EXPECT_NE(ops.find("\r\n1, \"S1 (V1)\""), std::string::npos) << ops;
  EXPECT_NE(ops.find("\r\n2, \"S2 (V1)\""), std::string::npos) << ops;
}

// The process's start element is its row at StepOrder 0, whatever it is called: a step named
// START is a step of the process as any.
TEST_F(ProcessRunTest, ItsStartIsItsRowAtOrderZeroWhateverTheNames) {
  // The names are swapped against the roles: the element at order 0 is no longer called START, and
  // step 1 is. Picking the start by name would drop step 1 and change the operations and batches
  // expected below.
  fixture.runProjectSql("UPDATE ProjectStep SET StepName = 'Begin' WHERE StepID = 100;"
                        "UPDATE ProjectStep SET StepName = 'START' WHERE StepID = 1;");
  EngineEntry entry;
  ASSERT_EQ(entry.simulateProcess(nullptr, kProcess, &entry), 0) << messagesText();
  EXPECT_EQ(ScriptedOperationType::simulated(), (std::vector<long>{kA, kB, kC, kD, kE, kA, kB, kC, kD, kE}));
  EXPECT_EQ(test::queryText(fixture.runFile("process", kProcess, "MDB"),
                            "SELECT group_concat(StepID || ':' || BatchNumber, ' ') FROM PPDetail"),
            "1:1 2:2");
}

TEST_F(ProcessRunTest, TheTemporaryPlanIsRemovedOnEveryPath) {
  EngineEntry entry;
  test::RecordingStatus status;
  // The cancel comes at the first operation of batch 2, when the temporary plan is in use.
  status.refuseStatusTextAt = "Simulating Batch 2: 1.1. A";
  EXPECT_EQ(entry.simulateProcess(&status, kProcess, &entry), 2);
  EXPECT_EQ(temporaryRows(), 0) << "after a cancel";
  EXPECT_EQ(fixture.outputsOf("process", kProcess), 0);

  // Pointing the stored query at a table that does not exist makes reading the process's steps
  // fail. This follows the cancel case because the project cannot run a process any more
  // afterwards.
  fixture.runProjectSql("UPDATE QueryDefs SET Sql = 'SELECT * FROM NoSuchTable' "
                        "WHERE Name = 'QryStepToProcessForProcessID';");
  EXPECT_EQ(entry.simulateProcess(nullptr, kProcess, &entry), 1);
  EXPECT_EQ(temporaryRows(), 0) << "after its steps could not be read";
}

}  // namespace
}  // namespace bw
