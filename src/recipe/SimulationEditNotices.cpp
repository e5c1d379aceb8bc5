// The run controller's reactions to the host's edit notices that reach into a step.

#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/Operation.h"
#include "recipe/Step.h"

namespace bw {

void Simulation::operationModified(long operationID, int flag) {
  if (getStepCount() == 0) return;
  auto* step = dynamic_cast<Step*>(getStep(0));
  Operation* operation = step ? step->findOperation(operationID) : nullptr;
  if (!operation) return;
  operation->setDataRead(flag == 0);
  step->markOperationUnsimulated(operationID);
  const Array<long> ids = operation->getIdList();
  step->truncateResultsFrom(ids, 0);
  for (int i = 0; i < operation->getEquipmentUnitCount(); ++i) {
    if (EquipmentUnit* unit = operation->getEquipmentUnit(i)) unit->truncateHistory(ids, 0);
  }
  operation->resetResults();
}

}  // namespace bw
