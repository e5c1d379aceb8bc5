// Preparing the plants' equipment for a run: initial contents carried over from earlier
// steps of a process, availability times, re-read units; and the scale-up's list of the
// operations it left unscaled.

#include <algorithm>
#include <string>

#include "database/ProcessSets.h"
#include "foundation/EquipmentClassNames.h"
#include "database/SimulationOptionSet.h"
#include "database/StepTableSets.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"

namespace bw {

namespace {

// Right-aligned in a field of `width` characters.
std::string alignRight(const std::string& text, std::size_t width) {
  // The length test comes first because the subtraction is unsigned and would wrap for a longer
  // text, which is returned uncut. A five-letter name in a width of 12 gets seven leading spaces.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// Takes the first row, in the order the query delivers them, that belongs to an earlier step and
// this unit. Both outputs are zeroed first, so no match means an empty unit.
void Simulation::getPreviousStepFinalContents(long processId, long stepOrder, long equipmentId, double& amount,
                                              long& materialId) {
  amount = 0;
  materialId = 0;
  CQryStepFinalEquipmentContentsSet rows;
  if (rows.OpenSet(processId, equipmentId)) {
    guardDao([&] {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        if (rows.m_StepOrder < stepOrder && rows.m_EquipmentID == equipmentId) {
          amount = rows.m_Amount;
          materialId = rows.m_MaterialID;
          // Leaves just the lambda, so the set is still closed below.
          return;
        }
      }
    });
  }
  rows.CloseSet();
}

void Simulation::getStoredStepFinalContents(long processId, long stepOrder, long equipmentId, double& amount,
                                            long& materialId) {
  // Leaves both outputs untouched, so the caller has to initialize them.
  if (getRunType() != kScaleUpRun || options_.StepFinalEquipmentContents != 1) return;
  amount = 0;
  materialId = 0;
  const long runStepId = getStepId();
  CQryStepFinalEquipmentContentsSet rows;
  if (rows.OpenSet(processId, equipmentId)) {
    guardDao([&] {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        // The process rows merely establish that an earlier step of the process has contents for
        // this unit; the amount itself comes from the stored set below.
        if (rows.m_StepOrder >= stepOrder || rows.m_EquipmentID != equipmentId) continue;
        CStepFinalEquipmentContentsSet stored;
        if (!stored.OpenSet() || stored.IsEOF()) {
          stored.CloseSet();
          amount = 0;
          materialId = 0;
          return;
        }
        for (; !stored.IsEOF(); stored.MoveNext()) {
          // Compares step ids, not the step order used above: the first stored row with a smaller
          // id than the run's step wins. If none matches, the outer loop goes on to the next
          // process row.
          if (stored.m_StepID < runStepId && stored.m_EquipmentID == equipmentId) {
            amount = stored.m_Amount;
            materialId = stored.m_MaterialID;
            stored.CloseSet();
            return;
          }
        }
        stored.CloseSet();
      }
    });
  }
  rows.CloseSet();
}

// Finds the first step's place in its process, loads the equipment states, then resets each
// unmarked unit. Batch units may start with material left by an earlier step; the run type and the
// step-final-contents switch decide where that amount comes from.
void Simulation::initializeEquipmentForRun() {
  long processId = 0;
  long stepOrder = 0;
  bool inProcess = false;
  if (const IStep* step = getFirstStep()) {
    CStepToProcessSet place;
    if (place.OpenSet(step->getId()) && !place.IsEOF()) {
      processId = place.m_ProcessID;
      stepOrder = place.m_StepOrder;
      inProcess = true;
    }
    place.CloseSet();
  }
  // Without loaded states no unit is reset.
  if (!loadAllEquipmentStates()) return;

  for (const std::unique_ptr<IFacility>& facility : facilities_) {
    for (int i = 0; i < facility->getEquipmentUnitCount(); ++i) {
      EquipmentUnit* unit = facility->getEquipmentUnit(i);
      // A marked unit holds the run's uses so far: wiping it would leave the operations
      // that are not simulated again without what they did.
      if (!unit || unit->isResetDone()) continue;
      // Stays null for a unit of another type, which sends it to the plain reset in the last
      // branch.
      auto* batchUnit = equalsIgnoreCase(unit->getUnitType(), "Batch") ? dynamic_cast<BatchEquipmentUnit*>(unit)
                                                                         : nullptr;
      double amount = 0;
      long materialId = 0;
      if (batchUnit && getRunType() == kBatchRun && options_.StepFinalEquipmentContents != 0) {
        // A step in no process has no earlier step: it starts empty.
        if (inProcess) getPreviousStepFinalContents(processId, stepOrder, unit->getId(), amount, materialId);
        batchUnit->resetForRunWithMaterial(this, amount, materialId);
      } else if (batchUnit && getRunType() == kScaleUpRun && inProcess) {
        // The scale-up's option reader does not copy this switch, so it is fetched from the BATCH
        // row here, before getStoredStepFinalContents tests it. A missing row keeps the current
        // value.
        CSimulationOptionSet* options = CSimulationOptionSet::Instance();
        if (options->OpenSet("BATCH") && !options->IsEOF())
          options_.StepFinalEquipmentContents = options->m_StepFinalEquipmentContents ? 1 : 0;
        options->CloseSet();
        if (options_.StepFinalEquipmentContents != 0)
          getStoredStepFinalContents(processId, stepOrder, unit->getId(), amount, materialId);
        // With the switch off, amount and material are still 0 and the unit starts empty.
        batchUnit->resetForRunWithMaterial(this, amount, materialId);
      } else {
        // Also reached by batch units in plan and design runs, in batch runs with the switch off,
        // and in a scale-up whose step is in no process.
        unit->resetForRun(this);
      }
    }
  }
}

void Simulation::resetFacilityUnitTimes() {
  for (const std::unique_ptr<IFacility>& facility : facilities_) {
    for (int i = 0; i < facility->getEquipmentUnitCount(); ++i) {
      if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) {
        unit->clearAvailabilityOffset();
        unit->clearAvailableFrom();
      }
    }
  }
}

void Simulation::rereadModifiedEquipment(long equipmentId) {
  // Looks in the first facility alone; an id not found there changes nothing.
  IFacility* facility = getFacility(0);
  int index = 0;
  if (facility && facility->findEquipmentUnit(equipmentId, index))
    if (EquipmentUnit* unit = facility->getEquipmentUnit(index)) unit->rereadActualEquipment();
}

// Returns the smallest gap between a unit's start in the batch and the moment it could start, the
// later of `earliest` and the end of its previous use. With `earliest` 2, a unit free at 5 that
// starts at 8 gives 3, and one free at 0 that starts at 6 gives 4, so the result is 3. A negative
// result means some unit starts before it is free.
double Simulation::getBatchStartShift(IStep* step, double earliest, int batch) const {
  IFacility* facility = step ? step->getFacility() : nullptr;
  if (!facility) return 0;
  // Marks that no unit has counted yet; the return turns it into 0.
  double shift = kNotGiven;
  // Buffer tanks limit the first batch but not later ones; inventory locations never count.
  const auto classAllowed = [batch](const std::string& className) {
    return !EquipmentUnit::isInventoryLocationClass(className) &&
           (batch < 2 || !isBufferTankClassName(className));
  };
  for (int i = 0; i < facility->getEquipmentUnitCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(facility->getEquipmentUnit(i));
    if (!unit || !equalsIgnoreCase(unit->getUnitType(), "Batch") || !classAllowed(unit->getClassName())) continue;
    if (isSharedExclusiveEquipment(unit->getId())) continue;
    if (isResimulating() && unit->getRequestedId() != 0) continue;
    double free = 0;
    // The first batch has no predecessor, so `earliest` alone bounds it. Later ones prefer the
    // facility's usage record and fall back on the unit's own uses up to the previous batch.
    if (batch > 1) {
      int record = 0;
      free = facility->findUsageRecord(unit->getId(), record) && facility->getUsageRecord(record)
                 ? facility->getUsageRecord(record)->getLastEndTime()
                 : unit->getLastEndTimeUpToBatch(batch - 1);
    }
    const double start = unit->getStartTimeOfBatch(batch);
    // A unit without a use in the batch says nothing about the shift.
    if (start >= kNotGiven) continue;
    shift = std::min(shift, start - std::max(earliest, free));
  }
  // The usage records tighten the same minimum, under the same type and class rules.
  for (EquipmentUsageRecord* record : facility->getUsageRecords()) {
    if (!record || !equalsIgnoreCase(record->getEquipmentType(), "Batch") || !classAllowed(record->getClassName()))
      continue;
    const double start = record->getStartTimeOfBatch(batch);
    if (start >= kNotGiven) continue;
    const double free = batch > 1 ? record->getEndTimeOfBatchOrBefore(batch - 1) : 0;
    shift = std::min(shift, start - std::max(earliest, free));
  }
  return shift >= kNotGiven ? 0 : shift;
}

void Simulation::writeNonScaledOperations() {
  Utf16TextStream* out = getRunFile(RunFile::TIM);
  IStep* step = getFirstStep();
  if (!out || !step) return;
  Array<long> ids;
  CSharedScaleInvariantOperation::getScaleInvariantOperationSet(step->getId(), ids);
  std::string text = "\t\t" + alignRight("Non-Scaled Operations:", 55);
  bool first = true;
  for (long id : ids) {
    // Ids with no operation in the first step are skipped without clearing `first`, so the first
    // name actually written shares the label's line and later names are padded to the same column.
    const IOperation* operation = step->findOperation(id);
    if (!operation) continue;
    if (!first) text += "\t\t" + alignRight(" ", 55);
    text += alignRight(operation->getName(), 12) + "\r\n";
    first = false;
  }
  // Ends the label's line when no name was written, and otherwise leaves a blank line after the
  // list.
  text += "\r\n";
  *out << text;
}

}  // namespace bw
