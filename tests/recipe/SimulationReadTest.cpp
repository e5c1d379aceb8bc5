/*
 * Reads steps out of project databases built for the tests and checks what the simulation makes of
 * them. A step's rows come from RecipeStepRows, altered by extra SQL; the step row becomes a Step
 * that the simulation holds, readStepRecipe builds its unit procedures, operations and charts, and
 * readOperationData then reads the operations' own data. readPlanSteps goes as far as the recipe
 * for the steps of a plan; readStep does the whole for one step. The project connection, data
 * sets, run files and read log outlive a single object, so tests close, destroy, clear or
 * reconnect them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "database/FieldDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "database/GroupDataSet.h"
#include "database/StepSet.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "platform/siblings/VelloricApp.h"
#include "properties/CMaterialCommonSet.h"
#include "foundation/RunFiles.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/RecipeStepRows.h"
#include "support/RecordingStatus.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

using test::ReadLoggingOperation;
using test::RecipeStepRows;

// The fixture registers a creator for this operation type. A type without one, such as the 6 set
// in a later test, cannot be built and its operation is left out.
constexpr long kType = 4;

// A project whose steps come from RecipeStepRows, with plants 1 "Main Plant" and 2 "Annex".
class RecipeReadTest : public ::testing::Test {
 protected:
  RecipeReadTest() {
    project.runSql(project.databasePath(dblayout::kEquipmentDatabase),
                   "INSERT INTO Plant (PlantID, PlantName, CalendarID) VALUES (1, 'Main Plant', 0), (2, 'Annex', 0);");
    project.connect();
    openRunFileInMemory(RunFile::DBG);
  }
  // The sets are single objects reached through static calls; left alive they could carry data of
  // this test's project into the next one.
  ~RecipeReadTest() override {
    closeRunFiles();
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
    CUOMDefaultsSet::Destroy();
  }

  void addStep(const RecipeStepRows& rows, const std::string& more = "") {
    // The extra SQL runs after the step's own rows, so it can change or delete what they inserted.
    project.addStep(static_cast<unsigned long>(rows.stepId), rows.sql() + more);
  }
  // The step's row read into a step that the simulation holds.
  Step* holdStep(long stepID) {
    CStepSet row;
    if (!row.OpenSet(static_cast<unsigned long>(stepID))) return nullptr;
    auto step = std::make_unique<Step>(row);
    row.CloseSet();
    Step* raw = step.get();
    raw->setSimulation(&simulation);
    simulation.addStep(std::move(step), std::make_unique<SfcElement>(raw));
    return raw;
  }
  static std::vector<std::string> operationNames(const Step& step) {
    std::vector<std::string> names;
    for (int i = 0; i < step.getOperationCount(); ++i) names.push_back(step.getOperation(i)->getName());
    return names;
  }
  // Answers the first transition with that label, or null if there is none. A label with several
  // rows, as where branches join, is still one transition.
  static SfcTransition* transitionLabelled(const Step& step, const std::string& label) {
    for (int i = 0; i < step.getOperationTransitionCount(); ++i)
      if (step.getOperationTransition(i)->getLabel() == label) return step.getOperationTransition(i);
    return nullptr;
  }
  static std::string diagnostics() { return test::writtenText(getRunFile(RunFile::DBG)); }

  test::ProjectFixture project;
  test::MessageCapture messages;
  test::ScopedOperationCreator creator{kType};
  Simulation simulation;
};

// The recipe of RecipeStepRows and `sql`, read in a project of its own by `run`.
Step* readInOwnProject(test::ProjectFixture& own, Simulation& run, const std::string& sql,
                       const RecipeStepRows& rows = {}) {
  own.addStep(static_cast<unsigned long>(rows.stepId), rows.sql() + sql);
  // This makes the new project the current one in place of the fixture's, so a test that calls
  // this function reconnects its own project at the end.
  own.connect();
  CStepSet row;
  if (!row.OpenSet(static_cast<unsigned long>(rows.stepId))) return nullptr;
  auto owned = std::make_unique<Step>(row);
  row.CloseSet();
  Step* step = owned.get();
  // The simulation passed in owns the step from here, so the returned pointer is good as long as
  // that simulation lives.
  run.addStep(std::move(owned), std::make_unique<SfcElement>(step));
  run.readStepRecipe(step);
  // The recipe is read by now, and the sets must not outlive this project, because the next case
  // opens another.
  CFieldDataSet::Destroy();
  CGroupDataSet::Destroy();
  return step;
}

TEST_F(RecipeReadTest, UnitProceduresAndOperationsInRecipeOrderEachUnitProcedureWithItsOwnStart) {
  addStep(RecipeStepRows{});
  Step* step = holdStep(1);
  ASSERT_NE(step, nullptr);
  simulation.readStepRecipe(step);

  EXPECT_EQ(simulation.getStartUnitProcedureId(), 10);
  EXPECT_EQ(simulation.getStartOperationId(), 1);
  ASSERT_EQ(step->getUnitProcedureCount(), 3);
  UnitProcedure* up1 = step->findUnitProcedure(11);
  UnitProcedure* up2 = step->findUnitProcedure(12);
  ASSERT_TRUE(up1 && up2);
  EXPECT_EQ(step->getUnitProcedure(0)->getId(), 10) << "the START unit procedure comes first";
  // START has the ID 1 in both unit procedures but is built twice, once at the head of each, and
  // not at all for unit procedure 10. Two STARTs and three operations make the five elements
  // counted below.
  EXPECT_EQ(operationNames(*step),
            (std::vector<std::string>{"0.0. START", "1.1. Charge", "1.2. Heat", "0.0. START", "2.1. Filter"}));
  Operation* start1 = step->findOperationInUnitProcedure(11, 1);
  Operation* start2 = step->findOperationInUnitProcedure(12, 1);
  ASSERT_TRUE(start1 && start2);
  EXPECT_NE(start1, start2);
  EXPECT_EQ(start2->getUnitProcedure(), up2);
  EXPECT_EQ(step->findOperationInUnitProcedure(10, 1), nullptr) << "the START unit procedure gets no operation";
  EXPECT_EQ(step->getOperationElementCount(), 5);
  EXPECT_EQ(step->getUnitProcedureElementCount(), 3);

  // Each unit procedure's chart starts from its own START object.
  SfcTransition* first2 = transitionLabelled(*step, "T2_1");
  ASSERT_NE(first2, nullptr);
  ASSERT_EQ(first2->getFromCount(), 1);
  EXPECT_EQ(first2->getFromElement(0)->getOperation(), start2);
  ASSERT_EQ(first2->getToCount(), 1);
  EXPECT_EQ(first2->getToElement(0)->getOperation()->getId(), RecipeStepRows::operationId(2, 1));
  // A START shared by both charts would have two outgoing transitions here, T1_1 and T2_1; a count
  // of 1 shows that each chart hangs on its own object.
  EXPECT_EQ(first2->getFromElement(0)->getTransitionCount(), 1);
  SfcTransition* end1 = transitionLabelled(*step, "T1_3");
  ASSERT_NE(end1, nullptr);
  EXPECT_EQ(end1->getToCount(), 0);
  ASSERT_EQ(step->getUnitProcedureTransitionCount(), 3);
  EXPECT_EQ(step->getUnitProcedureTransition(0)->getFromElement(0)->getUnitProcedure()->getId(), 10);
  EXPECT_EQ(step->getUnitProcedureTransition(0)->getToElement(0)->getUnitProcedure(), up1);

  // The arguments are operation, unit procedure and step. 1001 belongs to unit procedure 11, so
  // asking for it in 12 finds nothing, and step 2 is not held by the simulation.
  EXPECT_EQ(simulation.findStepOperation(1, 12, 1), start2);
  EXPECT_EQ(simulation.findStepOperation(1001, 12, 1), nullptr);
  EXPECT_EQ(simulation.findStepOperation(1001, 11, 2), nullptr);
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
}

TEST_F(RecipeReadTest, TheStartOperationIdComesFromItsQueryOrIsOne) {
  // The first case relabels the start row, and the answer is the fixed 1; in the second the row
  // keeps its label under ID 5, so 5 must come from the query. The transitions are changed along
  // with it, since they refer to the operation by its ID.
  const struct {
    const char* sql;
    long startId;
  } cases[] = {
      {"UPDATE Operation SET VantrelLabel = 'Begin' WHERE OperationID = 1;", 1},
      {"UPDATE Operation SET OperationID = 5 WHERE OperationID = 1;"
       "UPDATE OperationTransition SET FromOperationID = 5 WHERE FromOperationID = 1;",
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    test::ProjectFixture own;
    Simulation run;
    Step* step = readInOwnProject(own, run, c.sql);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(run.getStartOperationId(), c.startId);
    ASSERT_NE(step->findOperationInUnitProcedure(11, c.startId), nullptr);
    ASSERT_NE(step->findOperationInUnitProcedure(12, c.startId), nullptr);
    EXPECT_EQ(transitionLabelled(*step, "T1_1")->getFromElement(0)->getOperation()->getId(), c.startId);
  }
  // The cases connected projects of their own, which are gone by now, so the fixture's project is
  // made the current one again.
  project.connect();
}

TEST_F(RecipeReadTest, ASecondReadBuildsNoObjectAndRebuildsTheTransitions) {
  // A second row of the label joins UP2's START to the end transition of its chart.
  addStep(RecipeStepRows{}, "INSERT INTO OperationTransition VALUES ('T2_2', 12, 1, NULL, NULL);");
  Step* step = holdStep(1);
  simulation.readStepRecipe(step);
  std::vector<Operation*> operations;
  for (int i = 0; i < step->getOperationCount(); ++i) operations.push_back(step->getOperation(i));
  UnitProcedure* up2 = step->findUnitProcedure(12);
  const auto outgoing = [&] {
    std::vector<int> counts;
    for (int i = 0; i < step->getOperationElementCount(); ++i)
      counts.push_back(step->getOperationElement(i)->getTransitionCount());
    return counts;
  };
  const std::vector<int> firstOutgoing = outgoing();
  // The order is START of 11, Charge, Heat, START of 12, Filter. The second START has two ways
  // out: T2_1 to Filter and the added T2_2, which ends the chart.
  EXPECT_EQ(firstOutgoing, (std::vector<int>{1, 1, 1, 2, 1})) << "UP2's START also leads to the join";

  simulation.readStepRecipe(step);
  ASSERT_EQ(step->getOperationCount(), 5);
  // The addresses are the same, so pointers taken after the first read stay valid.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(step->getOperation(i), operations[static_cast<std::size_t>(i)]);
  EXPECT_EQ(step->findUnitProcedure(12), up2);
  EXPECT_EQ(step->getUnitProcedureCount(), 3);
  EXPECT_EQ(step->getOperationElementCount(), 5);
  // T1_1 to T1_3 with T2_1 and T2_2 make five: the added row widens T2_2 and is not a sixth
  // transition.
  EXPECT_EQ(step->getOperationTransitionCount(), 5);
  EXPECT_EQ(step->getUnitProcedureTransitionCount(), 3);
  // The elements are kept while the transitions are rebuilt, so the old links have to come off the
  // elements; otherwise the counts would double to 2, 2, 2, 4, 2.
  EXPECT_EQ(outgoing(), firstOutgoing);

  SfcTransition* join = transitionLabelled(*step, "T2_2");
  ASSERT_NE(join, nullptr);
  ASSERT_EQ(join->getFromCount(), 2);
  // The from elements follow the order of the rows: the one of Filter came with the recipe, the
  // one of START was added after it.
  EXPECT_EQ(join->getFromElement(0)->getOperation()->getId(), RecipeStepRows::operationId(2, 1));
  EXPECT_EQ(join->getFromElement(1)->getOperation(), step->findOperationInUnitProcedure(12, 1));
}

TEST_F(RecipeReadTest, AHiddenOperationIsNotBuiltOrIsMarkedToSimulateAndReadAgain) {
  addStep(RecipeStepRows{}, "UPDATE TextRecipeRow SET Hidden = 1 WHERE ID = 1002;");
  // This file must be open before the faults are reported, because the note is looked for in it.
  openRunFileInMemory(RunFile::SEQ);
  Step* step = holdStep(1);
  simulation.readStepRecipe(step);
  EXPECT_EQ(step->findOperation(1002), nullptr);
  EXPECT_EQ(step->getOperationCount(), 4);
  // Left out on purpose, and told so: a note naming the operation, once however often read,
  // in the run history and counted; a note does not reach the terminal.
  step->reportReadFaults();
  const std::string note =
      "Note: Step S1: the line of operation 1.2. Heat (TextRecipeRow 3) is hidden in the text recipe, so the "
      "operation is left out of the run.";
  const std::string history = test::writtenText(getRunFile(RunFile::SEQ));
  EXPECT_EQ(test::countOf(history, "\t" + note + "\r\n"), 1) << history;
  EXPECT_EQ(messages.count(note), 0) << (messages.messages().empty() ? std::string() : messages.messages().front());
  EXPECT_EQ(step->getNoteCount(), 1);

  Operation* charge = step->findOperation(1001);
  ASSERT_NE(charge, nullptr);
  // Set by hand so that the second read has something to clear: the data flag of Charge and the
  // simulated flag of every element.
  charge->setDataRead(true);
  for (int i = 0; i < step->getOperationElementCount(); ++i) step->getOperationElement(i)->setSimulated(true);
  // This time the line is hidden after the operation was built. The object is kept and marked
  // instead: its data counts as unread and its element as not simulated, while Filter, 2001, keeps
  // its mark.
  project.runSql(project.stepPath(1), "UPDATE TextRecipeRow SET Hidden = 1 WHERE ID = 1001;");
  simulation.readStepRecipe(step);
  EXPECT_EQ(step->findOperation(1001), charge);
  EXPECT_FALSE(charge->isDataRead());
  EXPECT_FALSE(step->isOperationSimulated(1001));
  EXPECT_TRUE(step->isOperationSimulated(2001));
}

TEST_F(RecipeReadTest, OperationsThatCannotBeBuiltAreSkipped) {
  const struct {
    const char* sql;
    long skipped;
    const char* message;
    const char* diagnostic;
  } cases[] = {
      {"DELETE FROM Operation WHERE OperationID = 1002;", 1002, "Could not find Operation while reading data", ""},
      {"UPDATE Operation SET OperationTypeID = 6 WHERE OperationID = 1002;", 1002, "",
       "Operation 1002 (type 6) could not be built and is left out of the run.\r\n"},
      // Now an error of the step's own data, not a diagnostic (the demo's chart tests show it).
      {"DELETE FROM UnitProcedure WHERE UnitProcedureID = 12;", 2001, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // Both outputs start empty for each case, since the checks below compare their whole text.
    openRunFileInMemory(RunFile::DBG);
    messages.clear();
    test::ProjectFixture own;
    Simulation run;
    Step* step = readInOwnProject(own, run, c.sql);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->findOperation(c.skipped), nullptr);
    // An operation whose own rows are intact is still built: one failure does not end the read.
    EXPECT_NE(step->findOperation(1001), nullptr);
    EXPECT_EQ(messages.messages(), std::string(c.message).empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{c.message});
    EXPECT_EQ(diagnostics(), c.diagnostic);
  }
  project.connect();
}

TEST_F(RecipeReadTest, PlanStepsEachOnceWithTheirBatchesAndPlants) {
  RecipeStepRows seven;
  seven.stepId = 7;
  RecipeStepRows nine;
  nine.stepId = 9;
  nine.name = "S9";
  nine.plantId = 2;
  // A cleaning step is known by its flag; a step of the name a cleaning step often has is a
  // step as any.
  RecipeStepRows clean;
  clean.stepId = 11;
  clean.name = "Wash down";
  clean.cleaning = true;
  RecipeStepRows named;
  named.stepId = 13;
  named.name = "Step_Clean";
  addStep(seven);
  addStep(nine);
  addStep(clean);
  addStep(named);
  project.runSql(project.projectPath(),
                 "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (3, 7), (3, 7), (3, 9), (3, 7), (3, 11), "
                 "(3, 13), (4, 9);");

  // The rows of plan 3 read 7, 7, 9, 7, 11, 13. Steps are held in the order of their first row and
  // the batch counts go by the same order, 3 for step 7 and 1 for each other. The row of step 9 in
  // plan 4 does not add to its count.
  simulation.readPlanSteps(3);
  ASSERT_EQ(simulation.getStepCount(), 4);
  EXPECT_EQ(simulation.getStep(0)->getId(), 7);
  EXPECT_EQ(simulation.getStep(1)->getId(), 9);
  EXPECT_EQ(simulation.getBatchCounts(), (std::vector<int>{3, 1, 1, 1}));
  // Steps 7 and 13 share plant 1, step 9 brings plant 2 and the cleaning step brings none, so two
  // plants serve four steps.
  ASSERT_EQ(simulation.getFacilityCount(), 2);
  EXPECT_EQ(static_cast<Facility*>(simulation.getStep(1)->getFacility())->getName(), "Annex");
  EXPECT_EQ(simulation.getStep(2)->getFacility(), nullptr) << "a cleaning step gets no plant";
  ASSERT_NE(simulation.getStep(3)->getFacility(), nullptr) << "a step named Step_Clean is a step";
  EXPECT_EQ(static_cast<Facility*>(simulation.getStep(3)->getFacility())->getId(), 1);
  EXPECT_EQ(static_cast<Step*>(simulation.getStep(0))->getOperationCount(), 5) << "the recipe is read";
  // Four steps at 2 each; reading a single step gives 2.0 in the next test.
  EXPECT_DOUBLE_EQ(simulation.getEstimatedReadTime(), 8.0);
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();

  // Steps held already are kept; the counts are made afresh.
  Step* held = static_cast<Step*>(simulation.getStep(1));
  simulation.readPlanSteps(4);
  EXPECT_EQ(simulation.getStepCount(), 4);
  EXPECT_EQ(simulation.getStep(1), held);
  // Of the steps held, plan 4 has step 9 alone. The others stay with a count of 0, so a position
  // in the counts still means the step at the same position.
  EXPECT_EQ(simulation.getBatchCounts(), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(RecipeReadTest, ReadingAStepBuildsItsPlantAndRecipeReadsItsDataAndOpensTheSequence) {
  addStep(RecipeStepRows{});
  openRunFileInMemory(RunFile::SEQ);
  test::RecordingStatus status;
  test::ScopedCurrentStatus current{&status};

  ASSERT_EQ(simulation.readStep(1), 0) << (messages.messages().empty() ? "" : messages.messages().front());
  ASSERT_EQ(simulation.getStepCount(), 1);
  auto* step = static_cast<Step*>(simulation.getStep(0));
  ASSERT_NE(step->getFacility(), nullptr);
  EXPECT_EQ(step->getFacility()->getName(), "Main Plant");
  EXPECT_EQ(static_cast<SfcElement*>(simulation.getStepElement(0))->getStep(), step);
  EXPECT_EQ(step->getSimulation(), &simulation);
  ASSERT_NE(step->findOperationInUnitProcedure(11, 1), nullptr);
  ASSERT_NE(step->findOperationInUnitProcedure(12, 1), nullptr);
  EXPECT_NE(step->findOperationInUnitProcedure(11, 1), step->findOperationInUnitProcedure(12, 1));
  // The two START operations are built but do not appear in the log: no data is read for them.
  EXPECT_EQ(ReadLoggingOperation::readLog(), (std::vector<std::string>{"1.1. Charge", "1.2. Heat", "2.1. Filter"}));
  EXPECT_DOUBLE_EQ(simulation.getEstimatedReadTime(), 2.0);
  EXPECT_EQ(status.calls[0], "setEstimatedReadTime:2");
  EXPECT_EQ(status.calls[1], "setEstimatedSimulationTime:3");
  EXPECT_EQ(status.statusTexts.front(), "Reading Data...");
  EXPECT_EQ(simulation.getTimingLabels().getCount(), 2);
  EXPECT_EQ(simulation.getTimingLabels()[0], "Read Step sequence");
  EXPECT_EQ(simulation.getTimingLabels()[1], "Read Operation data");
  EXPECT_TRUE(step->getOperationTransition(0)->hasToken()) << "the chart is prepared for the run";
  EXPECT_NE(test::writtenText(getRunFile(RunFile::SEQ))
                .find("Simulation Sequence:\r\n\r\n\tBatch 1: Step: S1 (version: V1 )\r\n"),
            std::string::npos);
  EXPECT_EQ(diagnostics(), "\r\nSimulation Sequence for Step S1 is: \r\n");
  EXPECT_TRUE(messages.messages().empty());

  // A second read keeps the objects, reads no data again and takes no second plant.
  Operation* charge = step->findOperation(1001);
  // The log is static and keeps its entries, so it is cleared to see what the second read adds.
  ReadLoggingOperation::readLog().clear();
  ASSERT_EQ(simulation.readStep(1), 0);
  EXPECT_EQ(simulation.getStepCount(), 1);
  EXPECT_EQ(simulation.getFacilityCount(), 1);
  EXPECT_EQ(step->findOperation(1001), charge);
  EXPECT_TRUE(ReadLoggingOperation::readLog().empty());
}

TEST_F(RecipeReadTest, AStepThatCannotBeReadAnswersWithItsMessage) {
  // The answer 2 goes with a message: no Plant table, no step 5, or no unit procedures. The last
  // case is a stop: the status refuses a text, the answer is 1 and no message is shown.
  const struct {
    const char* stepSql;
    const char* equipmentSql;
    long stepId;
    bool refuseStatusText;
    int result;
    const char* message;
  } cases[] = {
      {"", "DROP TABLE Plant;", 1, false, 2, "Cound not open Facility table during Simulation!"},
      {"", "", 5, false, 2, "ERROR: Could not find step in database!"},
      {"DELETE FROM UnitProcedure;", "", 1, false, 2,
       "Simulation will not take place because there are no Unit Procedures in this Step!"},
      {"", "", 1, true, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << c.stepSql << c.equipmentSql);
    test::ProjectFixture own;
    own.addStep(1, RecipeStepRows{}.sql() + c.stepSql);
    own.runSql(own.databasePath(dblayout::kEquipmentDatabase),
               RecipeStepRows{}.plantSql() + c.equipmentSql);
    own.connect();
    messages.clear();
    test::RecordingStatus status;
    status.refuseStatusText = c.refuseStatusText;
    test::ScopedCurrentStatus current{&status};
    Simulation run;
    EXPECT_EQ(run.readStep(c.stepId), c.result);
    if (*c.message) {
      EXPECT_EQ(messages.count(c.message), 1);
    } else {
      EXPECT_TRUE(messages.messages().empty());
    }
    EXPECT_TRUE(ReadLoggingOperation::readLog().empty()) << "no operation reads its data";
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }
  project.connect();
}

TEST_F(RecipeReadTest, AStepOfAPlantWithoutARowGetsAnEmptyPlantOfThatIdAndTwoDiagnosticLines) {
  RecipeStepRows rows;
  rows.plantId = 9;
  addStep(rows);
  // A plant without a row does not fail the read, unlike a missing Plant table, which answers 2 in
  // the test above; the step gets a plant with the ID and an empty name.
  ASSERT_EQ(simulation.readStep(1), 0);
  auto* plant = dynamic_cast<Facility*>(simulation.getStep(0)->getFacility());
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->getId(), 9);
  EXPECT_EQ(plant->getName(), "");
  EXPECT_EQ(diagnostics().rfind("ERROR: Could not find plant in database!\r\n\tFacility ID: 9\r\n\r\n", 0), 0u)
      << diagnostics();
  EXPECT_TRUE(messages.messages().empty());
}

class OperationDataTest : public RecipeReadTest {
 protected:
  // Steps 7 (Charge, Heat | Filter) and 9 (Charge, Pump on, Transfer-Continuously), read as
  // plan 3: "Pump on" is a continuous transfer (type 67), "Transfer-Continuously" a charge so
  // labelled.
  OperationDataTest() {
    RecipeStepRows seven;
    seven.stepId = 7;
    RecipeStepRows nine;
    nine.stepId = 9;
    // The third label differs from "Transfer-Continuously" in its case and is given no type of its
    // own, while "Pump on" gets type 67. The order of reading thus tells whether type or label
    // decides.
    nine.unitProcedures = {{"Charge", "Pump on", "tRANSFER-continuously"}};
    nine.typeOfLabel = {{"Pump on", kContinuousTransferType}};
    addStep(seven);
    addStep(nine);
    project.runSql(project.projectPath(), "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (3, 7), (3, 9);");
    // Builds the operations without reading their data, which is left to the tests.
    simulation.readPlanSteps(3);
  }
  static constexpr long kContinuousTransferType = 67;
  // Members are set up before the constructor's body runs, so type 67 can already be built when
  // the body reads the plan.
  test::ScopedOperationCreator continuousCreator{kContinuousTransferType};
  test::RecordingStatus status;
  test::ScopedCurrentStatus current{&status};
};

// The continuous transfer is read first by its type; an operation of another type labelled
// "Transfer-Continuously" is read in its place among the others, as any batch operation.
TEST_F(OperationDataTest, ContinuousTransferFirstByTypeStartCountedNeverRead) {
  ASSERT_EQ(simulation.readOperationData(nullptr), 0);
  EXPECT_EQ(ReadLoggingOperation::readLog(),
            (std::vector<std::string>{"1.2. Pump on", "1.1. Charge", "1.2. Heat", "2.1. Filter", "1.1. Charge",
                                      "1.3. tRANSFER-continuously"}));
  // Nine counts every operation: five of step 7 with its two STARTs, and four of step 9 with its
  // one. The STARTs get no text and no advance, so six of each follow.
  EXPECT_EQ(status.calls.front(), "setItemCount:9");
  ASSERT_EQ(status.statusTexts.size(), 6u);
  EXPECT_EQ(status.statusTexts.front(), "Reading Data...1.2. Pump on");
  EXPECT_EQ(status.count("advance"), 6);

  // Read once: a second call reads nothing but still reports every operation, as unchanged.
  ReadLoggingOperation::readLog().clear();
  EXPECT_EQ(simulation.readOperationData(nullptr), 0);
  EXPECT_TRUE(ReadLoggingOperation::readLog().empty());
  ASSERT_EQ(status.statusTexts.size(), 12u);
  EXPECT_EQ(status.statusTexts[6], "Reading Data...1.2. Pump on (unchanged, not read again)");
  EXPECT_EQ(status.statusTexts[11], "Reading Data...1.3. tRANSFER-continuously (unchanged, not read again)");
}

TEST_F(OperationDataTest, AStopWhileReadingAnswersOneAndKeepsWhatWasRead) {
  const struct {
    bool refuseText;
    bool refuseAdvance;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    ReadLoggingOperation::readLog().clear();
    status.refuseStatusText = c.refuseText;
    status.refuseAdvance = c.refuseAdvance;
    // The case before left "Pump on" marked as read, and an operation so marked is not read again,
    // so the marks are taken off first.
    for (int i = 0; i < simulation.getStepCount(); ++i) {
      auto* step = static_cast<Step*>(simulation.getStep(i));
      for (int j = 0; j < step->getOperationCount(); ++j) step->getOperation(j)->setDataRead(false);
    }
    EXPECT_EQ(simulation.readOperationData(nullptr), 1);
    // Either way the stop takes effect after the first operation: its data is read even when its
    // text was refused, and it stays marked as read.
    EXPECT_EQ(ReadLoggingOperation::readLog(), std::vector<std::string>{"1.2. Pump on"});
    EXPECT_TRUE(static_cast<Step*>(simulation.getStep(1))->findOperation(RecipeStepRows::operationId(1, 2))->isDataRead());
  }
}

TEST_F(RecipeReadTest, ThePropertySystemInputFileOnlyWithAirEmissionAndAModelOrTheFlashDefault) {
  // The file is written when AirEmission is on and there is either a model to list or the default
  // set to Yes. The last two cases differ in the default alone: model 1 puts nothing in the list,
  // so without the default there is no file, and with it the file lists 0 models.
  const struct {
    int airEmission;
    long activityModel;
    const char* projectSql;
    const char* models;  // the file's first lines; null: no file
  } cases[] = {
      {1, 3, "", "ActivityCoefficientModels 1\n2\n"},
      {0, 3, "", nullptr},
      {1, 1, "", nullptr},
      {1, 1, "UPDATE [PREFER-OperationDefaults] SET CurrentValueUOM = 'Yes' WHERE OPDefaultID = 282;",
       "ActivityCoefficientModels 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.airEmission << " " << c.activityModel << " " << c.projectSql);
    test::ProjectFixture own;
    own.runSql(own.projectPath(), c.projectSql);
    // The two materials differ in type, and the file is expected to list 7, of type 1, but not 8.
    own.runSql(own.databasePath(dblayout::kMaterialsDatabase),
               "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (7, 'Water', 1), "
               "(8, 'Brine', 2);");
    RecipeStepRows rows;
    rows.activityModel = c.activityModel;
    Simulation run;
    run.getOptions().AirEmission = c.airEmission;
    ASSERT_NE(readInOwnProject(own, run, "", rows), nullptr);
    ASSERT_EQ(run.readOperationData(nullptr), 0);
    EXPECT_EQ(run.getPropertySystemApp(), nullptr);
    const std::filesystem::path file = own.projectDir() + CVelloricApp::kInputFileName;
    ASSERT_EQ(std::filesystem::exists(file), c.models != nullptr);
    if (c.models) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str().rfind(std::string(c.models) + "MaterialIDs 1\n7\nStepIDs 0\n", 0), 0u) << text.str();
    }
    // The project name is taken from the connection, so the files are deleted while this case's
    // project is still connected.
    CVelloricApp::DeleteFiles(CDBConnectionMngr::Instance()->GetProjectName());
    // These two sets go as well, so that neither the default set to Yes nor the materials of this
    // case are carried into another project.
    COperationDefaultsSet::Destroy();
    CMaterialCommonSet::Destroy();
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }
  project.connect();
}

}  // namespace
}  // namespace bw
