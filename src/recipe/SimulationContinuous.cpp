// The continuous pass after a run's batches: per plant, the buffer tanks take in the streams
// every step sent them, the plant's continuous operations run once against them, and the
// tanks' holdups are written before (DATA1) and after (DATA2). Last, a continuous unit sent
// material that nothing processes is named.

#include <iomanip>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "recipe/ContinuousReceivers.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw {

namespace {

std::vector<Facility*> plantsOf(const Simulation& simulation) {
  std::vector<Facility*> plants;
  for (int i = 0; i < simulation.getFacilityCount(); ++i)
    if (auto* plant = dynamic_cast<Facility*>(simulation.getFacility(i))) plants.push_back(plant);
  return plants;
}

std::vector<ContinuousStorage*> storageUnitsOf(const Facility& plant) {
  std::vector<ContinuousStorage*> units;
  for (int i = 0; i < plant.getEquipmentUnitCount(); ++i) {
    EquipmentUnit* unit = plant.getEquipmentUnit(i);
    if (!unit || !equalsIgnoreCase(unit->getUnitType(), "ContinuousStorage")) continue;
    if (auto* storage = dynamic_cast<ContinuousStorage*>(unit)) units.push_back(storage);
  }
  return units;
}

std::string stepNameOf(const Operation& operation) {
  IUnitProcedure* unitProcedure = operation.getUnitProcedure();
  IStep* step = unitProcedure ? unitProcedure->getStep() : nullptr;
  return step ? step->getName() : std::string();
}

void settleHoldup(ContinuousStorage& storage, Utf16TextStream* data) {
  storage.computeHoldup();
  storage.writeIntervalTable();
  storage.writeHoldupCsv(data);
}

}  // namespace

int Simulation::simulateContinuousOperations() {
  const std::vector<Facility*> plants = plantsOf(*this);
  Utf16TextStream* sequence = sequenceResultFile();
  Utf16TextStream* diagnostics = diagnosticsResultFile();

  for (Facility* plant : plants) {
    if (plant->getActiveOperationCount() > 0 && sequence)
      *sequence << "\r\n\r\n\t\tSimulating Continuous Operations\r\n";
  }
  for (Facility* plant : plants) {
    if (plant->getActiveOperationCount() == 0 || !diagnostics) continue;
    *diagnostics << "Printing Plant " << plant->getName() << "'s Active List\r\n" << std::string(62, '=') << "\r\n";
    for (int i = 0; i < plant->getActiveOperationCount(); ++i) {
      const Operation* operation = plant->getActiveOperation(i);
      if (!operation) continue;
      *diagnostics << std::right << std::setw(15) << operation->getName() << std::setw(15) << stepNameOf(*operation)
                   << "\r\n";
    }
  }

  // Each tank is emptied once for the pass and then takes in the inflows of every step, so
  // a tank fed by several steps holds all of them.
  for (Facility* plant : plants) {
    for (ContinuousStorage* storage : storageUnitsOf(*plant)) {
      storage->clearContentsResults();
      storage->resetForRun(this);
      for (int s = 0; s < getStepCount(); ++s) storage->addStepStreams(getStep(s));
      settleHoldup(*storage, dataResultFile(0));
    }
  }

  for (Facility* plant : plants) {
    for (int i = 0; i < plant->getActiveOperationCount(); ++i) {
      Operation* operation = plant->getActiveOperation(i);
      if (!operation || !equalsIgnoreCase(operation->getOperationMode(), "CONTINUOUS")) continue;
      if (auto* continuous = dynamic_cast<IContOperation*>(operation)) {
        continuous->computeEarliestStartTime();
        continuous->discretiseTime();
      }
      if (diagnostics) {
        *diagnostics << "\r\n\r\nSimulating Plant " << plant->getName() << "'s Active Operations\r\n"
                     << std::string(60, '=') << "\r\n";
      }
      if (operation->simulate(1) == 2) return 2;
    }
  }

  for (Facility* plant : plants) {
    for (ContinuousStorage* storage : storageUnitsOf(*plant)) settleHoldup(*storage, dataResultFile(1));
  }
  for (Facility* plant : plants) {
    if (plant->getActiveOperationCount() > 0 && sequence) *sequence << "\t\tDone Simulating the Continuous Operations\r\n";
  }
  std::vector<Step*> steps;
  for (int s = 0; s < getStepCount(); ++s)
    if (auto* step = dynamic_cast<Step*>(getStep(s))) steps.push_back(step);
  checkContinuousReceivers(steps);
  return 0;
}

}  // namespace bw
