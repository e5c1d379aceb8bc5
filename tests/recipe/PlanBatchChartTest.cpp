// The chart of a plan batch built from user-defined sequence records, the re-simulation of
// equipment interleaved across batches, and the plan's other step-level schedule services.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/EquipmentScheduleSet.h"
#include "database/PlanSets.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "operations/framework/Operation.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"
#include "support/BatchUnitFixture.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/PlanFixture.h"

namespace bw {
namespace {

using test::PlanFixture;

// Operation ids of step 1: A, B and C belong to unit procedure 11 and D to unit procedure 12.
constexpr long kA = test::RunStepFixture::kA, kB = test::RunStepFixture::kB, kC = test::RunStepFixture::kC;
constexpr long kD = test::RunStepFixture::kD;
constexpr int kUP1 = 11, kUP2 = 12;
// Schedule times are in seconds, while the tests write them in hours.
constexpr double kHour = 3600;

// The batch an operation belongs to comes first and the batch that runs it second, so record(2, 1,
// ...) is an operation of batch 2 run during batch 1. The same step fills both step fields. The
// unit procedure is likewise given twice: the operation's own, then the one it is placed under.
UserSequenceRecord record(int own, int simulated, int ownUnitProcedure, int placement, int operation, int step = 1) {
  return {own, simulated, step, step, ownUnitProcedure, placement, operation};
}

// "<from>><to>" per transition; operations as "<unit procedure>.<operation>".
std::string nameOf(const SfcElement* element) {
  // An element without an operation stands for a unit procedure and is named by its object id,
  // such as "10".
  if (const Operation* operation = element->getOperation())
    return std::to_string(operation->getUnitProcedure()->getId()) + "." + std::to_string(operation->getId());
  return std::to_string(element->getObjectId());
}

// The flag selects the level of the chart. Several elements on one side are joined with "+", so a
// join of a and b into d reads "a+b>d", and a side without elements stays blank.
std::vector<std::string> transitionsOf(Step& step, bool unitProcedures) {
  std::vector<std::string> out;
  const int count = unitProcedures ? step.getUnitProcedureTransitionCount() : step.getOperationTransitionCount();
  for (int i = 0; i < count; ++i) {
    const SfcTransition* t = unitProcedures ? step.getUnitProcedureTransition(i) : step.getOperationTransition(i);
    std::string text;
    for (int j = 0; j < t->getFromCount(); ++j) text += (j ? "+" : "") + nameOf(t->getFromElement(j));
    text += ">";
    for (int j = 0; j < t->getToCount(); ++j) text += (j ? "+" : "") + nameOf(t->getToElement(j));
    out.push_back(text);
  }
  return out;
}

// Labels from both levels go into one set, where duplicates collapse. A size equal to the number
// of transitions therefore shows that the labels are distinct.
std::set<std::string> labelsOf(Step& step) {
  std::set<std::string> labels;
  for (int i = 0; i < step.getUnitProcedureTransitionCount(); ++i)
    labels.insert(step.getUnitProcedureTransition(i)->getLabel());
  for (int i = 0; i < step.getOperationTransitionCount(); ++i)
    labels.insert(step.getOperationTransition(i)->getLabel());
  return labels;
}

// Plan 1 runs S1, S2, S1; the run holds both steps, read for a user-defined sequence (no
// chart yet).
class PlanBatchTest : public ::testing::Test {
 protected:
  PlanBatchTest() {
    fixture.connect();
    // Batches are numbered in the order added, so batch 1 is S1, batch 2 is S2 and batch 3 is S1
    // again. They must be in the plan before readPlanSteps reads it.
    for (long step : {1L, 2L, 1L}) fixture.addBatch(step, true);
    simulation.setPlanId(PlanFixture::kPlan);
    simulation.setInterleaveOption(1);
    simulation.readPlanSteps(PlanFixture::kPlan);
    // A pointer into the run's own steps, so it is valid as long as simulation is.
    step = simulation.findStep(1);
  }

  // The operation sequence the step's chart gives for the batch.
  std::vector<long> evaluate(int batch) {
    step->resetTransitionTokens();
    step->resetElementFlags();
    step->resetActiveLists();
    step->evaluateActiveList(batch);
    std::vector<long> ids;
    for (long id : step->getOperationSequence()) ids.push_back(id);
    return ids;
  }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }

  // Declared first so that the databases outlast the simulation that reads from them.
  PlanFixture fixture;
  test::MessageCapture messages;
  Simulation simulation;
  Step* step = nullptr;
};

TEST_F(PlanBatchTest, RecordsBecomeASeriesOfUnitProceduresEachASeriesOfOperations) {
  ASSERT_NE(step, nullptr);
  // Consecutive records with the same unit procedure share one element at the upper level, so
  // three records give two unit procedures. Each has its operations chained behind its own start
  // operation.
  simulation.getUserSequenceRecords() = {record(1, 1, kUP1, kUP1, kA), record(1, 1, kUP1, kUP1, kB),
                                         record(1, 1, kUP2, kUP2, kD)};
  simulation.readPlanBatchSequence(step, 1);
  EXPECT_EQ(transitionsOf(*step, true), (std::vector<std::string>{"10>11", "11>12"}));
  EXPECT_EQ(transitionsOf(*step, false), (std::vector<std::string>{"11.1>11.1001", "11.1001>11.1002", "12.1>12.2001"}));
  // Two transitions between unit procedures and three between operations make the five labels.
  EXPECT_EQ(labelsOf(*step).size(), 5u) << "each transition its own label";
  EXPECT_EQ(evaluate(1), (std::vector<long>{1, kA, kB, 1, kD}));
  EXPECT_TRUE(messages.messages().empty()) << messagesText();
}

TEST_F(PlanBatchTest, ARecordNamingNoOperationOrUnitProcedureOfTheStepIsACountedError) {
  ASSERT_NE(step, nullptr);
  // The count is taken beforehand, so the check covers just the errors added by the records and
  // not any from reading the step.
  const std::int64_t errors = step->getErrorCount();
  // The second record names an unknown operation and the third an unknown unit procedure, so each
  // costs one error. The third is dropped although its operation D exists; D runs because of the
  // fourth record.
  simulation.getUserSequenceRecords() = {record(1, 1, kUP1, kUP1, kA), record(1, 1, kUP1, kUP1, 987654),
                                         record(1, 1, 77, 77, kD), record(1, 1, kUP2, kUP2, kD)};
  simulation.readPlanBatchSequence(step, 1);
  const std::string text = messagesText();
  EXPECT_NE(text.find("OperationID of a sequence record of batch 1 holds 987654, which names no operation of the step"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("PlacementUnitProcedureID of a sequence record of batch 1 holds 77, which names no unit "
                      "procedure of the step"),
            std::string::npos)
      << text;
  EXPECT_EQ(step->getErrorCount(), errors + 2);
  // What the records name that is there still runs.
  EXPECT_EQ(evaluate(1), (std::vector<long>{1, kA, 1, kD}));
}

TEST_F(PlanBatchTest, AUnitProcedureThatComesBackRunsInsideTheOneBeforeIt) {
  // The unit procedures come as 11, 12, 11. No transition leads from 12 back to 11; instead 12
  // starts between A and B of 11, which gives 1, A, 1, D, B.
  simulation.getUserSequenceRecords() = {record(1, 1, kUP1, kUP1, kA), record(1, 1, kUP2, kUP2, kD),
                                         record(1, 1, kUP1, kUP1, kB)};
  simulation.readPlanBatchSequence(step, 1);
  EXPECT_EQ(transitionsOf(*step, true), (std::vector<std::string>{"10>11", "11>12"}));
  EXPECT_EQ(evaluate(1), (std::vector<long>{1, kA, 1, kD, kB}));
}

TEST_F(PlanBatchTest, AnOperationOfAnotherBatchIsPlacedOnItsOwnInterleavedElement) {
  simulation.getUserSequenceRecords() = {record(1, 1, kUP1, kUP1, kA), record(1, 1, kUP1, kUP1, kB),
                                         record(1, 1, kUP1, kUP1, kC),
                                         // batch 3 of S1 runs batch 1's C between its own A and B
                                         record(3, 3, kUP1, kUP1, kA), record(1, 3, kUP1, kUP1, kC),
                                         record(3, 3, kUP1, kUP1, kB)};
  // Batch 1 is read first so that its own C element exists when batch 3 asks for the same
  // operation. The second call then replaces the chart with the one for batch 3.
  simulation.readPlanBatchSequence(step, 1);
  simulation.readPlanBatchSequence(step, 3);
  const std::vector<std::string> chart = transitionsOf(*step, false);
  // The transitions for batch 3 are start to A, A to C and C to B, so index 1 leads into C and
  // index 2 out of it.
  ASSERT_EQ(chart.size(), 3u);
  // Batch 1's own C element is not taken for the interleaved entry.
  const SfcTransition* intoC = step->getOperationTransition(1);
  ASSERT_EQ(intoC->getToCount(), 1);
  const SfcElement* c = intoC->getToElement(0);
  EXPECT_EQ(c->getObjectId(), kC);
  EXPECT_TRUE(c->isInterleaved());
  // The element keeps both numbers: the batch that owns the operation, 1, and the batch in whose
  // chart it stands, 3.
  EXPECT_EQ(c->getInterleavedBatchNumber(), 1);
  EXPECT_EQ(c->getBatchKey(), 3);
  const SfcTransition* fromC = step->getOperationTransition(2);
  ASSERT_EQ(fromC->getFromCount(), 1);
  EXPECT_EQ(fromC->getFromElement(0), c);
  EXPECT_TRUE(messages.messages().empty()) << messagesText();
}

TEST_F(PlanBatchTest, ABatchWithoutRecordsClearsBothLevels) {
  simulation.getUserSequenceRecords() = {record(1, 1, kUP1, kUP1, kA), record(1, 1, kUP2, kUP2, kD)};
  // A chart is built first, because clearing could not be seen on a step that has no transitions
  // yet.
  simulation.readPlanBatchSequence(step, 1);
  ASSERT_GT(step->getOperationTransitionCount(), 0);
  std::vector<TransitionRecord> unitProcedureLevel, operationLevel;
  // No record is for batch 5. That counts as success, with both levels emptied on the step and in
  // the output lists.
  EXPECT_TRUE(simulation.buildUserSequenceChart(step, unitProcedureLevel, operationLevel, 5));
  EXPECT_EQ(step->getUnitProcedureTransitionCount(), 0);
  EXPECT_EQ(step->getOperationTransitionCount(), 0);
  EXPECT_TRUE(unitProcedureLevel.empty() && operationLevel.empty());
}

TEST_F(PlanBatchTest, AnElementOfAnotherBatchCarriesItsOwnBatchAndHandsItOver) {
  simulation.getUserSequenceRecords() = {record(3, 3, kUP1, kUP1, kA), record(2, 3, kUP1, kUP1, kB)};
  simulation.readBatchElements(step, 3);
  const SfcElement* placed = nullptr;
  // The loop does not stop at a match, so the last element for B wins, in case the step holds an
  // earlier one for the same operation.
  for (int i = 0; i < step->getOperationElementCount(); ++i)
    if (step->getOperationElement(i)->getObjectId() == kB) placed = step->getOperationElement(i);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getBatchKey(), 3);
  EXPECT_EQ(placed->getOwnBatch(), 2);
  EXPECT_EQ(placed->getInterleavedBatchNumber(), 2) << "handed over";
  EXPECT_TRUE(placed->isInterleaved());
}

TEST_F(PlanBatchTest, ReplanningWalksThePlanBackwardsOneBatchPerHeldStep) {
  // The plan now reads S1, S2, S1, 9 for batches 1 to 4.
  fixture.addBatch(9, true);  // a step the run does not hold
  CPPDetailSet detail;
  ASSERT_TRUE(detail.OpenSet(PlanFixture::kPlan));
  Step* second = simulation.findStep(2);
  // The first pair is the step and number passed in, 4. The held steps follow backwards as 3, 2
  // and 1, and step 9 appears in no pair. The detail set has to stay open during the walk.
  const auto walked = simulation.replanBackwards(step, 4, detail, true);
  detail.CloseSet();
  const std::vector<std::pair<Step*, int>> expected{{step, 4}, {step, 3}, {second, 2}, {step, 1}};
  EXPECT_EQ(walked, expected);
}

// --- Interleaved equipment ---

constexpr long kUnit = PlanFixture::kSharedVessel;

// Step 1 and unit procedure 11 are fixed, even for D, so a test that needs another unit procedure
// changes the field afterwards. Hours are converted to seconds here.
EquipmentUseRecord use(int batch, long operation, double startHours, double endHours, long unit = kUnit) {
  return {batch, 1, kUP1, operation, startHours * kHour, endHours * kHour, "s", unit};
}

class InterleaveTest : public PlanBatchTest {
 protected:
  InterleaveTest() {
    // The results database is opened before any test runs, and kUnit is registered as
    // shared-exclusive equipment. No step holds the unit until giveStepTheUnit() is called.
    results.Open(resultsPath, false);
    simulation.addSharedExclusiveEquipment(kUnit);
  }
  // The schedule set is a shared instance reading from results, so it is destroyed here, before
  // the database member goes.
  ~InterleaveTest() override { CEquipmentScheduleSet::Destroy(); }

  // The unit joins step 1 and its plant: the shared-exclusive vessel by default, so the plan
  // has a step holding shared-exclusive equipment.
  void giveStepTheUnit(long id = kUnit) {
    std::unique_ptr<BatchEquipmentUnit> unit = test::BatchUnitFixture::readUnit(id);
    ASSERT_NE(unit, nullptr);
    // The step takes a bare pointer and the facility takes ownership. The order matters: after the
    // move, unit is empty and would give the step a null pointer.
    step->addEquipmentUnit(unit.get());
    step->getFacility()->addEquipmentUnit(std::move(unit));
  }
  // Adds one row per use, with the times in seconds to match the 's' unit. The rows are written
  // through the file's path, not through the open results object.
  void writeSchedule(const std::vector<EquipmentUseRecord>& uses) const {
    std::string sql;
    for (const EquipmentUseRecord& u : uses)
      sql += "INSERT INTO EquipmentSchedule (StepID, UnitProcedureID, OperationID, BatchNumber, EquipmentID, StartTime, "
             "EndTime, TimeUOM) VALUES (" +
             std::to_string(u.stepId) + ", " + std::to_string(u.unitProcedureId) + ", " +
             std::to_string(u.operationId) + ", " + std::to_string(u.batch) + ", " + std::to_string(u.equipmentId) +
             ", " + std::to_string(u.startTime) + ", " + std::to_string(u.endTime) + ", 's');\n";
    test::runSql(resultsPath, sql);
  }

  test::TempDir dir;
  // Member order matters here: the path needs dir, and holder needs results. On destruction holder
  // is gone before the database it points to.
  std::string resultsPath = test::makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
  test::ScopedResultsDatabase holder{&results};
  test::ScriptedPrompt prompt;
};

// b1 0-2 h, b2 2-3 h, b1 3-10 h, b2 10-12 h on one unit.
const std::vector<EquipmentUseRecord> kInterleaved{use(1, kA, 0, 2), use(2, kB, 2, 3), use(1, kC, 3, 10),
                                                   use(2, kD, 10, 12)};

TEST_F(InterleaveTest, ALaterBatchInsideAnEarlierOnesSpanIsInterleaved) {
  std::vector<EquipmentUseRecord> found;
  // Batch 1 spans 0 to 10 h. The use of batch 2 at 2 to 3 h falls inside, while the one starting
  // at 10 h does not.
  EXPECT_TRUE(simulation.findInterleavedUses(kInterleaved, found));
  EXPECT_EQ(found, (std::vector<EquipmentUseRecord>{use(2, kB, 2, 3)}));
  found.clear();
  // Without the use at 2 h, batch 2 starts when batch 1 has ended, so nothing is interleaved.
  EXPECT_FALSE(simulation.findInterleavedUses({use(1, kA, 0, 2), use(1, kC, 3, 10), use(2, kB, 10, 12)}, found));
}

TEST_F(InterleaveTest, YesGivesASequenceThatRunsTheUseInsideTheEarlierBatch) {
  giveStepTheUnit();
  writeSchedule(kInterleaved);
  // The answer is queued before the check, which asks its question while it runs.
  prompt.queue(true);
  ASSERT_TRUE(simulation.checkInterleavedEquipment()) << messagesText();
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0],
            "\nSome equipment is scheduled to be interleaved across batches during simulation.\n"
            "Because of this schedule, re-simulation may be required to produce correct equipment contents.\n"
            "Do you want to re-simulate the production plan?");
  // B belongs to batch 2 but is run by batch 1, between A and C, hence record(2, 1, ...). What
  // remains for batch 2 is D alone, listed under unit procedure 11 because use() wrote it so.
  EXPECT_EQ(simulation.getUserSequenceRecords(),
            (std::vector<UserSequenceRecord>{record(1, 1, kUP1, kUP1, kA), record(2, 1, kUP1, kUP1, kB),
                                             record(1, 1, kUP1, kUP1, kC), record(2, 2, kUP1, kUP1, kD)}));
}

TEST_F(InterleaveTest, NoOrNothingInterleavedLeavesTheRecordsAsTheyWere) {
  const std::vector<UserSequenceRecord> before{record(1, 1, kUP1, kUP1, kA)};
  simulation.getUserSequenceRecords() = before;
  // The conditions are added one at a time: first no step holds the unit, then the unit is there
  // but no schedule, and last both are there and the answer is no. The question may appear just in
  // the last stage, and the records stay unchanged throughout.
  EXPECT_FALSE(simulation.checkInterleavedEquipment()) << "no step holds the shared-exclusive unit";
  giveStepTheUnit();
  EXPECT_FALSE(simulation.checkInterleavedEquipment()) << "no schedule rows";
  EXPECT_TRUE(prompt.questions().empty());
  CEquipmentScheduleSet::Destroy();  // as the run lets the schedule go after each use
  writeSchedule(kInterleaved);
  prompt.queue(false);
  EXPECT_FALSE(simulation.checkInterleavedEquipment());
  EXPECT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(simulation.getUserSequenceRecords(), before);
}

TEST_F(InterleaveTest, ABatchLeftWithoutUsesEndsTheSequence) {
  // The one use of batch 2 lies in the span of batch 1 and is moved there, which leaves batch 2
  // with nothing to run. The build then returns false and clears both the schedule and the records
  // that existed before.
  std::vector<EquipmentUseRecord> schedule{use(1, kA, 0, 2), use(2, kB, 2, 3), use(1, kC, 3, 10)};
  simulation.getUserSequenceRecords() = {record(1, 1, kUP1, kUP1, kA)};
  EXPECT_FALSE(simulation.buildResimulationSequence(schedule));
  EXPECT_TRUE(schedule.empty());
  EXPECT_TRUE(simulation.getUserSequenceRecords().empty());
}

TEST_F(InterleaveTest, OneUseOnTwoUnitsKeepsTheEarlierAndSimultaneousUsesTakeRecipeOrder) {
  // B is listed three times: twice on unit 601 from 1 h and once on 602 from 0.5 h. The use on 602
  // starts first and is kept. C and A both run 3 to 4 h and are put in recipe order, A before C.
  std::vector<EquipmentUseRecord> schedule{use(1, kB, 1, 2, 601), use(1, kB, 0.5, 2, 602), use(1, kB, 1, 2, 601),
                                           use(1, kC, 3, 4), use(1, kA, 3, 4)};
  simulation.normalizeEquipmentSchedule(schedule);
  EXPECT_EQ(schedule, (std::vector<EquipmentUseRecord>{use(1, kB, 0.5, 2, 602), use(1, kA, 3, 4), use(1, kC, 3, 4)}));
}

// A step that runs through a buffer tank: a later batch's use that starts while the batch
// before still holds the unit falls in that batch's span, and one that starts with the
// batch's last use runs before it.
TEST_F(PlanBatchTest, ABufferTankMakesAPlanACandidateWithoutSharedExclusiveUnits) {
  // No shared-exclusive equipment is registered in this fixture, so the buffer tank added below is
  // what changes the answer.
  EXPECT_FALSE(simulation.hasInterleavingCandidates());
  std::unique_ptr<BatchEquipmentUnit> tank = test::BatchUnitFixture::readUnit(PlanFixture::kBufferTank);
  ASSERT_NE(tank, nullptr);
  step->addEquipmentUnit(tank.get());
  step->getFacility()->addEquipmentUnit(std::move(tank));
  EXPECT_EQ(simulation.getBufferTankIds(), std::vector<long>{PlanFixture::kBufferTank});
  EXPECT_TRUE(simulation.hasInterleavingCandidates());
}

TEST_F(InterleaveTest, ThroughABufferTankAUseStartingBeforeTheBatchEndsIsInterleaved) {
  // b1 0-2 h, b2 1-3 h, b2 3-5 h: batch 2 starts while batch 1 still runs.
  const std::vector<EquipmentUseRecord> overlapping{use(1, kA, 0, 2), use(2, kB, 1, 3), use(2, kD, 3, 5)};
  std::vector<EquipmentUseRecord> found;
  // Batch 1 ends at 2 h, but B of batch 2 ends at 3 h, so B does not lie wholly within that span.
  EXPECT_FALSE(simulation.findInterleavedUses(overlapping, found)) << "each batch's own span holds only its uses";
  giveStepTheUnit(PlanFixture::kBufferTank);
  ASSERT_TRUE(step->hasBufferTank());
  // With a buffer tank in the step the start decides: B starts at 1 h, before batch 1 ends at 2 h,
  // and counts as interleaved. D starts at 3 h and does not.
  EXPECT_TRUE(simulation.findInterleavedUses(overlapping, found));
  EXPECT_EQ(found, (std::vector<EquipmentUseRecord>{use(2, kB, 1, 3)}));
}

TEST_F(InterleaveTest, ThroughABufferTankALaterUseStartingWithTheBatchsLastRunsBeforeIt) {
  // b1 A 0-2 h and C 2-4 h; b2 B 2-3 h (under unit procedure 12) and D 4-6 h.
  EquipmentUseRecord b = use(2, kB, 2, 3);
  b.unitProcedureId = kUP2;
  const std::vector<EquipmentUseRecord> uses{use(1, kA, 0, 2), use(1, kC, 2, 4), b, use(2, kD, 4, 6)};
  std::vector<EquipmentUseRecord> schedule = uses;
  // C and B both start at 2 h. Without a buffer tank B stays behind C, the last use of batch 1,
  // and so remains with batch 2.
  ASSERT_TRUE(simulation.buildResimulationSequence(schedule));
  EXPECT_EQ(simulation.getUserSequenceRecords(),
            (std::vector<UserSequenceRecord>{record(1, 1, kUP1, kUP1, kA), record(1, 1, kUP1, kUP1, kC),
                                             record(2, 2, kUP2, kUP2, kB), record(2, 2, kUP1, kUP1, kD)}));
  giveStepTheUnit(PlanFixture::kBufferTank);
  // Building the sequence uses up the schedule, so it is filled again for the second attempt.
  schedule = uses;
  ASSERT_TRUE(simulation.buildResimulationSequence(schedule));
  // B joins batch 1's window before C, placed under the unit procedure of A before it.
  EXPECT_EQ(simulation.getUserSequenceRecords(),
            (std::vector<UserSequenceRecord>{record(1, 1, kUP1, kUP1, kA), record(2, 1, kUP2, kUP1, kB),
                                             record(1, 1, kUP1, kUP1, kC), record(2, 2, kUP1, kUP1, kD)}));
  EXPECT_TRUE(schedule.empty());
}

// --- The literal-SFC start of a later batch ---

class LiteralSfcStartTest : public PlanBatchTest {
 protected:
  LiteralSfcStartTest() {
    // Adds two more units of plant 1, so that addUnit() finds rows for ids 511 and 512.
    fixture.steps.project.runSql(fixture.steps.project.databasePath(dblayout::kEquipmentDatabase),
                                 "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) "
                                 "VALUES (511, 52, 1, 'V-511', 0), (512, 52, 1, 'V-512', 0);");
  }
  // A unit of the plant and the step, reset for the run, with uses of A (start, end in h).
  BatchEquipmentUnit* addUnit(long id, const std::vector<std::pair<double, double>>& batchOneUses) {
    std::unique_ptr<BatchEquipmentUnit> unit = test::BatchUnitFixture::readUnit(id);
    BatchEquipmentUnit* raw = unit.get();
    if (!raw) return nullptr;
    raw->resetForRun(&simulation);
    step->addEquipmentUnit(raw);
    step->getFacility()->addEquipmentUnit(std::move(unit));
    for (const auto& [start, end] : batchOneUses) test::addUse(*raw, step->findOperation(kA), 1, start * kHour, end * kHour);
    return raw;
  }
};

TEST_F(LiteralSfcStartTest, TheUnitThatCanTakeTheBatchSoonestSetsItsStart) {
  ASSERT_NE(addUnit(511, {{8, 10}}), nullptr);
  ASSERT_NE(addUnit(512, {{1, 6}}), nullptr);
  EXPECT_EQ(simulation.getLiteralSfcBatchStart(step, 1), 0) << "the first batch";
  // T = 10 h; E = 8 h and 1 + (10 - 6) = 5 h: the second unit, 6 - 1 h.
  EXPECT_DOUBLE_EQ(simulation.getLiteralSfcBatchStart(step, 2), 5 * kHour);
}

TEST_F(LiteralSfcStartTest, AStepWithOnlyABufferTankStartsAtOnce) {
  // Batch 1 uses the tank from 0 to 3 h, yet batch 2 may start at 0: a buffer tank does not hold a
  // later batch back.
  ASSERT_NE(addUnit(PlanFixture::kBufferTank, {{0, 3}}), nullptr);
  EXPECT_EQ(simulation.getLiteralSfcBatchStart(step, 2), 0);
}

}  // namespace
}  // namespace bw
