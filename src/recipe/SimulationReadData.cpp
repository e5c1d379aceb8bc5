// The run controller's reading of the run's data: every operation of every step reads its
// parameters once (transfer-continuously operations first, since other steps' operations
// may draw on them), and a plan's steps are gathered from its detail rows.

#include <memory>
#include <set>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/OperationDefaultsSet.h"
#include "database/PlanSets.h"
#include "database/PlantSet.h"
#include "database/ReferenceCheck.h"
#include "database/ProcessSets.h"
#include "database/StepSet.h"
#include "engine/Simulation.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Transaction.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/VelloricApp.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/StartElement.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

using simread::reportAdvance;
using simread::reportStatusText;
using simread::stepOf;

namespace {

// The continuous transfers are read first, and without the emission set-up of a batch
// operation: their type decides, never their label (a batch transfer labelled
// "Transfer-Continuously" keeps its vent, a continuous transfer labelled otherwise is one).
constexpr long kContinuousTransferType = 67;
bool readAsContinuous(const Operation& operation) {
  return operation.getOperationTypeId() == kContinuousTransferType;
}
// The operation default whose unit text "Yes" asks for flashes through the property system.
constexpr long kFlashThroughPropertySystem = 282;
constexpr long kPureComponentType = 1;
constexpr long kNoStepOfProject = 10000986;

// An operation read on an earlier run and not modified since is not read again: its progress
// says so.
std::string readingText(const Operation& operation) {
  return "Reading Data..." + operation.getName() + (operation.isDataRead() ? " (unchanged, not read again)" : "");
}

}  // namespace

void simread::readParameters(Operation& operation, dao::Database* projectDB) { operation.readParameters(projectDB); }

using simread::readParameters;

int Simulation::readOperationData(dao::Database* projectDB) {
  std::vector<Step*> steps;
  int operationCount = 0;
  // The project's and each step database's reads in one transaction (see readStep).
  const dao::ReadTransaction projectReads(projectDB);
  std::vector<std::unique_ptr<dao::ReadTransaction>> stepReads;
  for (int i = 0; i < getStepCount(); ++i) {
    if (Step* step = stepOf(getStep(i))) {
      steps.push_back(step);
      operationCount += step->getOperationCount();
      stepReads.push_back(std::make_unique<dao::ReadTransaction>(getStepDB(static_cast<unsigned long>(step->getId()))));
    }
  }
  CMaterialPropertySet::Destroy();
  // The operations' field checks and the check of the tables share what they look up.
  const ReferenceCheckScope references;
  if (ISimStatus* status = currentStatus) status->setItemCount(operationCount);
  for (Step* step : steps) {
    for (int u = 0; u < step->getUnitProcedureCount(); ++u)
      if (UnitProcedure* unitProcedure = step->getUnitProcedure(u)) unitProcedure->readConditionalLogic();
  }

  std::set<int> activityModels;
  for (Step* step : steps) {
    if (step->getActivityCoefficientModel() != 1)
      activityModels.insert(static_cast<int>(step->getActivityCoefficientModel() - 1));
    for (int i = 0; i < step->getOperationCount(); ++i) {
      Operation* operation = step->getOperation(i);
      if (!operation || !readAsContinuous(*operation)) continue;
      const std::string text = readingText(*operation);
      if (!operation->isDataRead()) readOperationParameters(*operation, projectDB);
      if (!reportStatusText(text)) return 1;
      if (!reportAdvance()) return 1;
    }
  }

  Array<long> stepIds;
  Array<long> operationIds;
  Array<long> listedIds;
  for (Step* step : steps) {
    for (int i = 0; i < step->getOperationCount(); ++i) {
      Operation* operation = step->getOperation(i);
      if (!operation || isStartElement(*operation) || readAsContinuous(*operation)) continue;
      const std::string text = readingText(*operation);
      if (!operation->isDataRead()) readOperationParameters(*operation, projectDB);
      for (const AirEmissionRecord& record : operation->getAirEmissions()) {
        if (record.activityModelCode != 0) activityModels.insert(record.activityModelCode);
        for (long id : record.henryComponentIds) {
          stepIds.add(step->getId());
          operationIds.add(operation->getId());
          listedIds.add(id);
        }
      }
      if (!reportStatusText(text)) return 1;
      if (!reportAdvance()) return 1;
    }
  }

  if (getAirEmissionOption() != 0 &&
      (COperationDefaultsSet::Instance()->settingIs(kFlashThroughPropertySystem, "Yes") ||
       !activityModels.empty())) {
    Array<long> materialIds;
    CMaterialCommonSet* materials = CMaterialCommonSet::Instance();
    if (materials->OpenSet(-1, "", "")) {
      guardDao([&] {
        for (; !materials->IsEOF(); materials->MoveNext())
          if (materials->getMaterialTypeID() == kPureComponentType) materialIds.add(materials->getMaterialID());
      });
    }
    materials->CloseSet();
    setPropertySystemApp(std::make_unique<CVelloricApp>());
    getPropertySystemApp()->writeVelloricInputFile(activityModels, materialIds, stepIds, operationIds, listedIds);
    setPropertySystemApp(nullptr);
  }
  simread::checkRunReferences(steps);
  return 0;
}

void Simulation::readOperationParameters(Operation& operation, dao::Database* projectDB) {
  readParameters(operation, projectDB);
  if (readAsContinuous(operation)) return;
  operation.addDefaultAirEmissionRecords();
  operation.addDefaultEmissionControlPaths();
}

bool Simulation::readPlanSteps(long planID) {
  CPlantSet plants;
  if (!plants.OpenSet()) {
    showMessage("Cound not open Facility table during Simulation!");
    plants.CloseSet();
    return true;
  }
  CPPDetailSet details;
  if (!details.OpenSet(planID) || details.IsEOF()) {
    details.CloseSet();
    plants.CloseSet();
    return true;
  }
  CProjectStepSet projectSteps;
  if (!projectSteps.OpenSet()) {
    showMessage("Project has no steps");
    projectSteps.CloseSet();
    details.CloseSet();
    plants.CloseSet();
    return true;
  }

  std::vector<long> detailStepIds;
  std::vector<long> lineItems;
  guardDao([&] {
    for (details.MoveFirst(); !details.IsEOF(); details.MoveNext()) {
      detailStepIds.push_back(details.m_StepID);
      lineItems.push_back(details.m_LineItemID);
    }
  });
  // A line item of a step that cannot be read would be a batch quietly left out.
  bool named = true;
  for (std::size_t i = 0; i < detailStepIds.size(); ++i) {
    const long stepID = detailStepIds[i];
    if (findStep(stepID)) continue;

    CStepSet row;
    if (!row.OpenSet(static_cast<unsigned long>(stepID)) || row.IsEOF()) {
      showMessage(formatErrorMessage(kNoStepOfProject, "Plan " + std::to_string(planID),
                                     "ProductionPlanDetail row " + std::to_string(lineItems[i]), std::to_string(stepID)));
      named = false;
      row.CloseSet();
      continue;
    }
    auto step = std::make_unique<Step>(row);
    step->setSimulation(this);
    // A cleaning step, known by its flag (not by its name), takes no plant.
    if (!step->isCleaningStep()) {
      const long plantID = row.IsFieldNull(&row.m_PlantID) ? 0 : row.m_PlantID;
      const bool atRow = simread::moveToPlant(plants, plantID);
      step->setFacility(simread::findOrAddPlant(*this, plants, plantID, atRow));
    }
    addEstimatedTimes(row.IsFieldNull(&row.m_ReadDataTime) ? 0.0 : row.m_ReadDataTime,
                      row.IsFieldNull(&row.m_SimulationTime) ? 0.0 : row.m_SimulationTime);
    row.CloseSet();
    Step* raw = step.get();
    addStep(std::move(step), std::make_unique<SfcElement>(raw));
  }

  std::vector<int>& batches = getBatchCounts();
  batches.assign(static_cast<std::size_t>(getStepCount()), 0);
  for (long stepID : detailStepIds) {
    for (int i = 0; i < getStepCount(); ++i) {
      if (getStep(i) && getStep(i)->getId() == stepID) {
        ++batches[static_cast<std::size_t>(i)];
        break;
      }
    }
  }

  for (int i = 0; i < getStepCount(); ++i) readStepRecipe(stepOf(getStep(i)));
  projectSteps.CloseSet();
  details.CloseSet();
  plants.CloseSet();
  return named;
}

}  // namespace bw
