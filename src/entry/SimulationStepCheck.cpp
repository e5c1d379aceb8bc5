// Before a plan or process run: which steps it holds, which of them the host changed since
// they were last simulated, and, when some were, whether the user wants to go on.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/PlanSets.h"
#include "database/ProcessSets.h"
#include "database/StepSet.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/EngineeringHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Prompt.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// The step ids of the plan's detail rows or the process's steps (START rows left out), in
// row order with repeats; empty when the set does not open.
std::vector<long> readStepRows(long planOrProcessID, bool isPlan) {
  std::vector<long> ids;
  if (isPlan) {
    CPPDetailSet rows;
    if (rows.OpenSet(planOrProcessID))
      guardDao([&] {
        for (; !rows.IsEOF(); rows.MoveNext()) ids.push_back(rows.m_StepID);
      });
    rows.CloseSet();
  } else {
    CStepInProcessSet rows;
    if (rows.OpenSet(planOrProcessID))
      guardDao([&] {
        for (; !rows.IsEOF(); rows.MoveNext())
          if (!rows.isProcessStart()) ids.push_back(rows.m_StepID);
      });
    rows.CloseSet();
  }
  return ids;
}

long stepIdOf(const Operation* operation) {
  IUnitProcedure* unitProcedure = operation->getUnitProcedure();
  IStep* step = unitProcedure ? unitProcedure->getStep() : nullptr;
  return step ? step->getId() : 0;
}

constexpr long kNoStepOfProject = 10000986;
constexpr long kStepDatabaseUnreadable = 10001061;

}  // namespace

bool Simulation::stepRowsAreInProject(dao::Database& project, bool isPlan, long planOrProcessID) {
  const std::string what = (isPlan ? "Plan " : "Process ") + std::to_string(planOrProcessID);
  const std::string table = isPlan ? "ProductionPlanDetail" : "StepToProcess";
  // Each row with whether the project lists its step (a process's start element, its row at
  // StepOrder 0, stands for no step). A plan's batch is a step whose database holds its row,
  // as the plan run reads it; a process's row a step the project lists, whose database holds
  // its row. A process's first row at StepOrder 0 is where its chart starts; any other row
  // naming a start element names a pseudo-step, which is no step.
  const std::string sql =
      isPlan ? "SELECT d.LineItemID, d.StepID, p.StepID IS NOT NULL AND p.StepID NOT IN (SELECT StepID FROM "
               "StepToProcess WHERE StepOrder = 0), 0, 1 FROM ProductionPlanDetail "
               "AS d LEFT JOIN ProjectStep AS p ON p.StepID = d.StepID WHERE d.PlanID = ?1 ORDER BY d.LineItemID"
             : "SELECT s.StepToProcessID, s.StepID, p.StepID IS NOT NULL AND s.StepOrder IS NOT 0 AND p.StepID NOT IN "
               "(SELECT StepID FROM StepToProcess WHERE StepOrder = 0), s.StepOrder IS 0, p.StepID IS NOT NULL "
               "FROM StepToProcess AS s LEFT JOIN ProjectStep AS p ON p.StepID = s.StepID WHERE s.ProcessID = ?1 "
               "ORDER BY s.StepOrder, s.StepToProcessID";
  struct Row {
    long row;
    long stepID;
    bool listed;
    bool start;
    bool projectRow;  // the project lists a step of its id (for the start, its pseudo-step)
  };
  std::vector<Row> rows;
  const bool read = guardDao([&] {
    std::unique_ptr<dao::Statement> statement = project.prepare(sql, table);
    statement->bindInteger(1, planOrProcessID);
    while (statement->step())
      rows.push_back({static_cast<long>(statement->column(0).asInteger()),
                      static_cast<long>(statement->column(1).asInteger()), statement->column(2).asInteger() != 0,
                      statement->column(3).asInteger() != 0, statement->column(4).asInteger() != 0});
    project.release(std::move(statement));
  });
  bool named = true;
  bool startSeen = false;
  std::set<long> found;  // many rows of one step read its row once
  for (const Row& row : rows) {
    if (row.start && !startSeen) {
      startSeen = true;
      // The start element names the project's pseudo-step row: one it cannot find is cut off.
      if (!row.projectRow) {
        showMessage(formatErrorMessage(kNoStepOfProject, what, table + " row " + std::to_string(row.row),
                                       std::to_string(row.stepID)));
        named = false;
      }
      continue;
    }
    if (found.count(row.stepID)) continue;
    const std::string rowName = table + " row " + std::to_string(row.row);
    if (!isPlan && !row.listed) {
      showMessage(formatErrorMessage(kNoStepOfProject, what, rowName, std::to_string(row.stepID)));
      named = false;
      continue;
    }
    CStepSet step;
    const bool there = row.stepID > 0 && step.OpenSet(static_cast<unsigned long>(row.stepID)) && !step.IsEOF();
    step.CloseSet();
    if (there) {
      found.insert(row.stepID);
      continue;
    }
    // The locator answers no path for a step database that is not there.
    const std::string file = row.stepID > 0 ? getStepDBPath(static_cast<unsigned long>(row.stepID)) : "";
    if (!file.empty())
      showMessage(formatErrorMessage(kStepDatabaseUnreadable, what, rowName, std::to_string(row.stepID),
                                     "its database " + file + " holds no row of it or cannot be read"));
    else if (row.listed)
      showMessage(formatErrorMessage(
          kStepDatabaseUnreadable, what, rowName, std::to_string(row.stepID),
          "its database " + getProjectDirectory() + dblayout::stepDatabaseFile(static_cast<unsigned long>(row.stepID)) +
              " does not exist"));
    else
      showMessage(formatErrorMessage(kNoStepOfProject, what, rowName, std::to_string(row.stepID)));
    named = false;
  }
  return read && named;
}

bool Simulation::checkStepsUnsimulatedOrModified(EngineEntry* entry, long planOrProcessID, Array<long>& stepIDs,
                                                 Array<long>& modifiedStepIDs, bool isPlan) {
  if (!entry) return true;
  // A row that names no step is refused here as the run would refuse it.
  if (dao::Database* project = getProjectDB();
      project && project->IsOpen() && !stepRowsAreInProject(*project, isPlan, planOrProcessID))
    return false;
  const std::vector<long> rows = readStepRows(planOrProcessID, isPlan);
  for (long id : rows)
    if (!stepIDs.contains(id)) stepIDs.add(id);

  std::vector<Operation*> operations;
  std::vector<Step*> modifiedSteps;
  for (long id : rows) {
    Simulation* simulation = entry->getSimulationObject(id);
    const Array<Operation*> modified = simulation->getModifiedOperations(id);
    if (modified.getCount() == 0) continue;
    bool stepListed = false;
    for (const Operation* listed : operations) stepListed = stepListed || stepIdOf(listed) == id;
    if (!stepListed) operations.insert(operations.end(), modified.begin(), modified.end());
    // The operations belong to the simulation's step of that id (an operation need not
    // have a unit procedure to find it through).
    Step* step = simulation->findStep(id);
    bool known = false;
    for (const Step* listed : modifiedSteps) known = known || listed->getId() == id;
    if (step && !known) {
      modifiedSteps.push_back(step);
      modifiedStepIDs.add(id);
    }
  }

  std::string text;
  if (!modifiedSteps.empty())
    text += modifiedSteps.size() == 1 ? "\nThe following step has been modified since the last Simulate Batch.\n"
                                      : "\nThe following steps have been modified since the last Simulate Batch.\n";
  text += "\n";
  for (std::size_t i = 0; i < modifiedSteps.size(); ++i) {
    const Step* step = modifiedSteps[i];
    if (i > 0) text += "\n";
    text += step->getName() + " (" + step->getVersionName() + ")" + " : " + "\n";
    for (const Operation* operation : operations)
      if (stepIdOf(operation) == step->getId()) text += operation->getOperationName() + "\n";
  }
  // Nothing was modified: there is nothing for the user to weigh, so nothing is asked.
  if (modifiedSteps.empty()) return true;
  text += "\n";
  text += isPlan ? "Step(s) will be simulated prior to simulating Plan. Do you want to continue?\n"
                 : "Step(s) will be simulated prior to simulating Process. Do you want to continue?\n";
  return askYesNo(text);
}

}  // namespace bw
