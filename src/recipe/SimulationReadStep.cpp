// The run controller's reading of one step for a batch, scale-up or design run: the step
// row, its plant, its recipe and every operation's data, then the run's chart is prepared.

#include <ctime>
#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/PlantSet.h"
#include "database/StepSet.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/Utf16TextStream.h"
#include "platform/dao/Transaction.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/Step.h"

namespace bw {

using simread::reportStatusText;
using simread::stepOf;
using simread::writeDiagnostics;

void Simulation::writeSequenceHeader(const Step& step) {
  writeToRunFile(RunFile::SEQ, "Simulation Sequence:\r\n\r\n\tBatch 1: Step: " + step.getName() + " (version: " +
                                   step.getVersionName() + " )\r\n");
}

// Returns 0 once the run is ready, 1 when a status call asks to stop, and 2, after a message, when
// a table does not open or the first step has no unit procedures. A 1 from readOperationData is
// passed on unchanged.
int Simulation::readStep(long stepID) {
  // One transaction for the step's and the project's reads: they see one state of the files,
  // and what is asked again (the shared parameter sets above all) is answered from what the
  // read holds.
  const dao::ReadTransaction stepReads(getStepDB(static_cast<unsigned long>(stepID)));
  dao::Database* projectDB = getProjectDB();
  const dao::ReadTransaction projectReads(projectDB);
  Material::initializeCounters();

  CPlantSet plants;
  if (!plants.OpenSet()) {
    showMessage("Cound not open Facility table during Simulation!");
    plants.CloseSet();
    return 2;
  }
  CStepSet row;
  if (!row.OpenSet(static_cast<unsigned long>(stepID))) {
    showMessage("ERROR: Could not find step in database!");
    row.CloseSet();
    plants.CloseSet();
    return 2;
  }

  // A step the run already holds is used again. Otherwise `created` owns the new one until addStep
  // takes it, so a return before that frees it.
  Step* step = findStep(stepID);
  std::unique_ptr<Step> created;
  if (!step) {
    created = std::make_unique<Step>(row);
    step = created.get();
  }
  step->setSimulation(this);
  CUOMDefaultsSet::Instance(step->getOutputUomSetId());

  // A null time counts as 0, so a step without recorded times adds nothing to the run's estimate.
  const double readTime = row.IsFieldNull(&row.m_ReadDataTime) ? 0.0 : row.m_ReadDataTime;
  const double simulationTime = row.IsFieldNull(&row.m_SimulationTime) ? 0.0 : row.m_SimulationTime;
  addEstimatedTimes(readTime, simulationTime);
  if (ISimStatus* status = currentStatus) {
    status->setEstimatedReadTime(readTime);
    status->setEstimatedSimulationTime(simulationTime);
  }

  // A missing plant does not end the read: a null id becomes 0, and when no row matches, the fault
  // goes to the DBG file and the step gets an empty plant of that id.
  const long plantID = row.IsFieldNull(&row.m_PlantID) ? 0 : row.m_PlantID;
  const bool plantFound = simread::moveToPlant(plants, plantID);
  if (!plantFound) {
    writeDiagnostics("ERROR: Could not find plant in database!\r\n\tFacility ID: " + std::to_string(plantID) +
                     "\r\n");
  }
  row.CloseSet();
  // `plants` has to stay open and on the row moveToPlant found, because a plant new to the run is
  // made from that current row.
  Facility* facility = simread::findOrAddPlant(*this, plants, plantID, plantFound);
  step->setFacility(facility);
  plants.CloseSet();

  // The move hands over ownership only; `step` still points to the same object, which its chart
  // element refers to.
  if (created) addStep(std::move(created), std::make_unique<SfcElement>(step));

  // From here the run's first step is used, which need not be `stepID` when the run already held
  // other steps.
  Step* first = stepOf(getFirstStep());
  readStepRecipe(first);
  addTimingTick("Read Step sequence");

  if (!reportStatusText("Reading Data...")) return 1;
  // This also guards the uses of `first` further down, which dereference it unchecked.
  if (!first || first->getUnitProcedureCount() == 0) {
    showMessage("Simulation will not take place because there are no Unit Procedures in this Step!");
    return 2;
  }
  if (const int result = readOperationData(projectDB); result != 0) return result;
  addTimingTick("Read Operation data");

  initializeEquipmentForRun();
  // The cast gives null for another class of element, and an element may hold no step; either way
  // there is nothing to reset.
  auto* element = dynamic_cast<SfcElement*>(getStepElement(0));
  if (Step* charted = element ? element->getStep() : nullptr) {
    charted->resetTransitionTokens();
    charted->resetElementFlags();
  }

  writeRunHistoryHeader();
  writeSequenceHeader(*first);
  writeDiagnostics("\r\nSimulation Sequence for Step " + first->getName() + " is: \r\n");
  return 0;
}

}  // namespace bw
