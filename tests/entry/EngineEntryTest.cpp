/*
 * Exercises the entry's bookkeeping between runs: the simulation it keeps for a step, what resets
 * and change notices do to it, the shared utility list, and the question asked before a plan or
 * process run. Most tests skip a real run: the fixture connects its databases, then its built step
 * is moved into the simulation the entry keeps for step 7. From then on the step is reached
 * through that simulation, not the fixture. An operation's data-read flag carries the state under
 * test, as clearing it makes the operation count as modified.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/SimDialog.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/AvailableUtilities.h"
#include "recipe/SfcElement.h"
#include "support/EngineEntryTestAccess.h"
#include "support/HostDoubles.h"
#include "support/ScriptedRunOperation.h"
#include "support/StepFixture.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::StepFixture;

// The fixture's step handed to the kept simulation of step 7, as a first run leaves it:
// every operation has read its parameters.
Simulation* keepFixtureStep(EngineEntry& entry, StepFixture& fixture, bool withElement = true) {
  fixture.build();
  // Without this flag the operations would count as modified, and tests expecting an untouched
  // step would find changes.
  for (int i = 0; i < fixture.step->getOperationCount(); ++i) fixture.step->getOperation(i)->setDataRead(true);
  Simulation* simulation = entry.getSimulationObject(StepFixture::kStepId);
  // The element takes the raw step pointer, so it has to be made before the step is moved out of
  // the fixture below; afterwards fixture.step.get() would give null. The step object itself does
  // not move, so the element's pointer stays good.
  auto element = withElement ? std::make_unique<SfcElement>(fixture.step.get()) : nullptr;
  simulation->addFacility(std::move(fixture.facility));
  simulation->addStep(std::move(fixture.step), std::move(element));
  return simulation;
}

// Gives null when the simulation holds no step. The callers dereference the result unchecked, so
// they call it only after keepFixtureStep.
Step* heldStep(Simulation* simulation) { return dynamic_cast<Step*>(simulation->getFirstStep()); }

TEST(EngineEntryTest, ARunOfAKeptStepWithoutItsChartElementAnswersOne) {
  StepFixture fixture;
  fixture.connect();
  test::MessageCapture messages;
  EngineEntry entry;
  Simulation* kept = keepFixtureStep(entry, fixture, false);
  // Marks the first run as done, so that the run concerns the step already held, whose chart
  // element was passed as null.
  kept->setFirstRun(false);
  EXPECT_EQ(entry.simulateBatch(nullptr, StepFixture::kStepId), 1);
}

TEST(EngineEntryTest, KeepsOneSimulationPerStepFromTheFirstCall) {
  EngineEntry entry;
  Simulation* first = entry.getSimulationObject(7);
  EXPECT_EQ(entry.getSimulationObject(7), first);
  EXPECT_NE(entry.getSimulationObject(8), first);
  // Kept, but no step is held before a run.
  EXPECT_EQ(entry.isSimulated(7), 0);
  EXPECT_EQ(entry.getScaledOperations().getCount(), 0);
  // Compares two calls: the static accessor has to hand out one and the same entry, not a new one
  // per call.
  EXPECT_EQ(EngineEntry::GetEngineEntry(), EngineEntry::GetEngineEntry());
}

TEST(EngineEntryTest, ResetSimulationByModeIgnoringCase) {
  StepFixture fixture;
  fixture.connect();
  EngineEntry entry;
  Simulation* kept = keepFixtureStep(entry, fixture);
  EXPECT_EQ(entry.isSimulated(7), 1);

  entry.resetSimulation(8, "ReadAndSimulate");  // no such step: nothing changes
  EXPECT_EQ(entry.getSimulationObject(7), kept);
  // This mode keeps the simulation with its step, whatever the case of its letters, so the pointer
  // and the simulated state both survive.
  entry.resetSimulation(7, "simulateONLY");
  EXPECT_EQ(entry.getSimulationObject(7), kept);
  EXPECT_EQ(entry.isSimulated(7), 1);

  // The kept simulation is dropped here, so the pointer taken earlier is not used again; the next
  // lookup by step ID yields a simulation that holds no step.
  entry.resetSimulation(7, "rEaDaNdSiMuLaTe");
  EXPECT_EQ(entry.isSimulated(7), 0);
  EXPECT_EQ(entry.getSimulationObject(7)->getFirstStep(), nullptr);
}

TEST(EngineEntryTest, AnyOtherResetModeDropsTheSimulationToo) {
  StepFixture fixture;
  fixture.connect();
  EngineEntry entry;
  keepFixtureStep(entry, fixture);
  entry.resetSimulation(7, "Read");
  EXPECT_EQ(entry.isSimulated(7), 0);
}

TEST(EngineEntryTest, StepModifiedRereadsTheStepRow) {
  StepFixture fixture;
  fixture.connect();
  EngineEntry entry;
  Simulation* kept = keepFixtureStep(entry, fixture);
  // Changes the row behind the loaded step's back. The held name stays "Coupling" until the notice
  // for step 7 arrives; a notice for step 8, which has no simulation, leaves it alone.
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET StepName = 'Renamed' WHERE StepID = 7;");
  entry.stepModified(8);
  EXPECT_EQ(heldStep(kept)->getName(), "Coupling");
  entry.stepModified(7);
  EXPECT_EQ(heldStep(kept)->getName(), "Renamed");
}

TEST(EngineEntryTest, OperationModifiedMakesTheOperationReadAndRunAgain) {
  StepFixture fixture;
  fixture.connect();
  EngineEntry entry;
  Simulation* kept = keepFixtureStep(entry, fixture);
  entry.operationModified(8, 102, 1);  // no simulation kept for step 8
  entry.operationModified(7, 999, 1);  // no such operation
  EXPECT_EQ(kept->getModifiedOperations(7).getCount(), 0);
  // One notice has two effects, both checked below: the operation is listed as modified, and the
  // step no longer reports it as simulated.
  entry.operationModified(7, 102, 1);
  const Array<Operation*> modified = kept->getModifiedOperations(7);
  ASSERT_EQ(modified.getCount(), 1);
  EXPECT_EQ(modified[0]->getId(), 102);
  EXPECT_FALSE(heldStep(kept)->isOperationSimulated(102));
}

TEST(EngineEntryTest, QueriesOnAStepNotInTheDatabaseAnswerZero) {
  StepFixture fixture;
  fixture.connect();
  test::MessageCapture messages;
  EngineEntry entry;
  EXPECT_EQ(entry.getCurrentBatchSizeInKg(99), 0.0);
  EXPECT_EQ(messages.count("ERROR: Could not find step in database!"), 1);
  // Step 7 is the fixture's own, but this entry has kept no simulation of it, so there is no
  // stopping point to report.
  EXPECT_EQ(entry.getSimulationStoppedRecipeSequenceNumber(7), 0);
  // Queries keep no simulation.
  EXPECT_EQ(entry.isSimulated(99), 0);
}

TEST(EngineEntryTest, UtilityListFollowsTheServicesTable) {
  test::UtilityFixture fixture;
  Array<Utility>& list = getAvailableUtilityList();
  // The list is shared across entries and may still hold what an earlier test read. Since filling
  // is skipped while it has content, it is emptied first.
  list.removeAll();
  EngineEntry entry;
  entry.PopulateListOfAvailableUtilities();
  ASSERT_EQ(list.getCount(), 4);
  // Filled only while empty.
  entry.PopulateListOfAvailableUtilities();
  EXPECT_EQ(list.getCount(), 4);
  // A modified service is refreshed within the list: the count stays at 4, where appending it
  // again would give 5.
  entry.utilityModified(test::kBrineID);
  EXPECT_EQ(list.getCount(), 4);

  entry.utilityDeleted(999);
  EXPECT_EQ(list.getCount(), 4);
  entry.utilityDeleted(test::kBrineID);
  ASSERT_EQ(list.getCount(), 3);
  for (const Utility& utility : list) EXPECT_NE(utility.getMaterialId(), test::kBrineID);
  entry.utilityAdded(test::kBrineID);
  EXPECT_EQ(list.getCount(), 4);
  entry.cleanUpUtilityArray();
  EXPECT_EQ(list.getCount(), 0);
}

// The list outlives an entry: an entry on another project's materials reads its services.
TEST(EngineEntryTest, UtilitiesReadFromAnotherProjectsMaterialsAreReadAgain) {
  test::UtilityFixture first;
  Array<Utility>& list = getAvailableUtilityList();
  list.removeAll();
  EngineEntry entry;
  entry.PopulateListOfAvailableUtilities();
  ASSERT_EQ(list.getCount(), 4);
  test::UtilityFixture second("UPDATE MaterialCommon SET MaterialName = 'Brine of the second' WHERE MaterialID = 30002;");
  EngineEntry other;
  // The list already holds 4 services, yet it must be read again because the materials are now
  // another project's. A count of 4 rather than 8 shows that the old services were replaced, and
  // the renamed brine shows where the new ones came from.
  other.PopulateListOfAvailableUtilities();
  ASSERT_EQ(list.getCount(), 4);
  bool read = false;
  for (const Utility& utility : list) read = read || utility.getName() == "Brine of the second";
  EXPECT_TRUE(read);
}

TEST(EngineEntryTest, SimulationDialogShowsItsTexts) {
  EngineEntry entry;
  CSimDialog* dialog =
      EngineEntryTestAccess::createSimulationDialog(entry, "Simulate", "Simulating Batch: Coupling (1.0)", "Reading Data...");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getTitleLine(), "Simulating Batch: Coupling (1.0)");
  EXPECT_EQ(dialog->getStatusText(), "Reading Data...");
}

// --- The check before a plan or process run ---

constexpr char kPlanAndProcessRows[] = R"sql(
INSERT INTO ProjectStep (StepID, StepName, StepVersionName) VALUES (1, 'START', ''), (7, 'Coupling', '1.0'),
  (9, 'Drying', '2.0');
INSERT INTO Process (ProcessID, ProcessName) VALUES (1, 'Only start'), (2, 'Two steps');
INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (1, 1, 0), (2, 1, 0), (2, 7, 1), (2, 9, 2);
INSERT INTO ProductionPlanDetail (PlanID, StepID, BatchNumber) VALUES (5, 7, 1), (5, 7, 2), (5, 7, 3);
)sql";

// Closes the prompt, after the text that names the modified steps.
constexpr char kPlanQuestion[] = "Step(s) will be simulated prior to simulating Plan. Do you want to continue?\n";
constexpr char kProcessQuestion[] =
    "Step(s) will be simulated prior to simulating Process. Do you want to continue?\n";

// Sets up a project where step 7 is kept with its operations read and step 9 has a database but no
// simulation. Each test then clears flags to create modifications and queues the answer the prompt
// will give.
class StepCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.runSql(fixture.projectPath(), kPlanAndProcessRows);
    // Step 9, never simulated, has its database, as a run of its process needs.
    fixture.addStep(9, "INSERT INTO Step (StepID, StepName, StepVersionName) VALUES (9, 'Drying', '2.0');");
    fixture.connect();
    kept = keepFixtureStep(entry, fixture);
  }

  StepFixture fixture;
  EngineEntry entry;
  Simulation* kept = nullptr;
  test::ScriptedPrompt prompt;
  Array<long> stepIDs;
  Array<long> modifiedIDs;
};

// Without a modified step there is nothing to weigh: no question, and the run goes on. With
// one, a No stops it.
TEST_F(StepCheckTest, APlanNamingAStepThriceListsItOnceAndAsksOnlyWhenAStepWasModified) {
  // Plan 5 has three rows for step 7, batches 1 to 3, which must collapse into one entry in the
  // list.
  EXPECT_TRUE(entry.checkStepsUnsimulatedOrModified(&entry, 5, stepIDs, modifiedIDs, true));
  ASSERT_EQ(stepIDs.getCount(), 1);
  EXPECT_EQ(stepIDs[0], 7);
  EXPECT_EQ(modifiedIDs.getCount(), 0);
  EXPECT_TRUE(prompt.questions().empty());

  heldStep(kept)->findOperation(102)->setDataRead(false);
  prompt.queue(false);
  EXPECT_FALSE(entry.checkStepsUnsimulatedOrModified(&entry, 5, stepIDs, modifiedIDs, true));
  // The same arrays go through a second call, and the count is still 1: results of the earlier
  // call do not pile up.
  EXPECT_EQ(stepIDs.getCount(), 1);
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_TRUE(prompt.questions()[0].ends_with(std::string("\n") + kPlanQuestion)) << prompt.questions()[0];
}

TEST_F(StepCheckTest, AProcessOfOnlyStartGoesOnWithoutAQuestion) {
  // Process 1 has the single row START, which is left out of the list, so no step remains to ask
  // about.
  EXPECT_TRUE(entry.checkStepsUnsimulatedOrModified(&entry, 1, stepIDs, modifiedIDs, false));
  EXPECT_EQ(stepIDs.getCount(), 0);
  EXPECT_TRUE(prompt.questions().empty());
  // A null entry and a plan that does not exist ask nothing either.
  EXPECT_TRUE(Simulation().checkStepsUnsimulatedOrModified(nullptr, 5, stepIDs, modifiedIDs, true));
  EXPECT_TRUE(entry.checkStepsUnsimulatedOrModified(&entry, 404, stepIDs, modifiedIDs, true));
  EXPECT_TRUE(prompt.questions().empty());
}

TEST_F(StepCheckTest, ModifiedOperationsAreNamedUnderTheirStep) {
  Step* step = heldStep(kept);
  step->findOperation(102)->setDataRead(false);
  // START operations are never reported.
  for (int i = 0; i < step->getOperationCount(); ++i)
    if (step->getOperation(i)->getLabel() == "START") step->getOperation(i)->setDataRead(false);
  prompt.queue(true);
  EXPECT_TRUE(entry.checkStepsUnsimulatedOrModified(&entry, 2, stepIDs, modifiedIDs, false));
  // Process 2 has three rows, START, 7 and 9 in step order; START is left out, which leaves 7 and
  // then 9.
  ASSERT_EQ(stepIDs.getCount(), 2);
  EXPECT_EQ(stepIDs[0], 7);
  EXPECT_EQ(stepIDs[1], 9);
  // Step 9 is listed for simulation but not as modified, since it has no earlier run to differ
  // from; the question names only Coupling.
  ASSERT_EQ(modifiedIDs.getCount(), 1);
  EXPECT_EQ(modifiedIDs[0], 7);
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0], std::string("\nThe following step has been modified since the last Simulate Batch.\n") +
                                       "\nCoupling (1.0) : \n1.102. Heat\n\n" + kProcessQuestion);
  // Step 9 was never simulated: a kept simulation without a step now stands for it.
  EXPECT_EQ(entry.isSimulated(9), 0);
  EXPECT_EQ(entry.getSimulationObject(9)->getFirstStep(), nullptr);
}

TEST_F(StepCheckTest, AModifiedOperationWithoutUnitProcedureStillNamesItsStep) {
  Step* step = heldStep(kept);
  auto orphan = std::make_unique<test::ScriptedRunOperation>(999, "Orphan", nullptr);
  // The flag is set before the move into the step, which leaves this pointer null.
  orphan->setDataRead(false);
  step->addOperation(std::move(orphan));
  prompt.queue(true);
  EXPECT_TRUE(entry.checkStepsUnsimulatedOrModified(&entry, 2, stepIDs, modifiedIDs, false));
  ASSERT_EQ(modifiedIDs.getCount(), 1);
  EXPECT_EQ(modifiedIDs[0], 7);
}

TEST_F(StepCheckTest, ModifiedOperationsInStepOrder) {
  Step* step = heldStep(kept);
  // The flags are cleared in the order 105, 101, while 101 is expected first: the result follows
  // the step's own order, not the order of the changes.
  step->findOperation(105)->setDataRead(false);
  step->findOperation(101)->setDataRead(false);
  const Array<Operation*> modified = kept->getModifiedOperations(7);
  ASSERT_EQ(modified.getCount(), 2);
  EXPECT_EQ(modified[0]->getId(), 101);
  EXPECT_EQ(modified[1]->getId(), 105);
  EXPECT_EQ(kept->getModifiedOperations(8).getCount(), 0);
}

}  // namespace
}  // namespace bw
