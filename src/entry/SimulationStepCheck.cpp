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
          if (rows.m_StepName != "START") ids.push_back(rows.m_StepID);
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

}  // namespace

bool Simulation::stepRowsAreInProject(dao::Database& project, bool isPlan, long planOrProcessID) {
  const std::string what = (isPlan ? "Plan " : "Process ") + std::to_string(planOrProcessID);
  const std::string table = isPlan ? "ProductionPlanDetail" : "StepToProcess";
  // A plan's batch is a step whose database holds its row, as the plan run reads it; a
  // process's row a step the project lists.
  const std::string sql =
      isPlan ? "SELECT LineItemID, StepID FROM ProductionPlanDetail WHERE PlanID = ?1 ORDER BY LineItemID"
             : "SELECT StepToProcessID, StepID FROM StepToProcess WHERE ProcessID = ?1 AND StepID NOT IN "
               "(SELECT StepID FROM ProjectStep) ORDER BY StepOrder, StepToProcessID";
  std::vector<std::pair<long, long>> rows;
  const bool read = guardDao([&] {
    std::unique_ptr<dao::Statement> statement = project.prepare(sql, table);
    statement->bindInteger(1, planOrProcessID);
    while (statement->step())
      rows.emplace_back(statement->column(0).asInteger(), statement->column(1).asInteger());
    project.release(std::move(statement));
  });
  bool named = true;
  std::set<long> found;  // a plan's many batches of one step read it once
  for (const auto& [row, stepID] : rows) {
    if (isPlan) {
      if (found.count(stepID)) continue;
      CStepSet step;
      const bool there = stepID > 0 && step.OpenSet(static_cast<unsigned long>(stepID)) && !step.IsEOF();
      step.CloseSet();
      if (there) {
        found.insert(stepID);
        continue;
      }
    }
    showMessage(formatErrorMessage(kNoStepOfProject, what, table + " row " + std::to_string(row), std::to_string(stepID)));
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
