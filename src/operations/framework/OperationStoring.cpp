// Storing a model run: the deferral into a gap on shared-exclusive equipment, the copy of
// the model's results and the vessel-volume checks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "database/FieldDataSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/Model.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kTimeOffsetGroup = 200037;
constexpr long kTimeOffsetField = 100001;
constexpr long kFilterDryType = 81;

// Indices of the unit's before state (the first state it holds) and after state (the next
// one it holds); false unless both exist.
bool findStatePair(const Array<Contents>& states, const EquipmentUnit* unit, int* before, int* after) {
  const IEquipmentUnit* holder = unit;
  *before = -1;
  for (int i = 0; i < states.getCount(); ++i) {
    if (states[i].getEquipmentUnit() != holder) continue;
    if (*before < 0) {
      *before = i;
      continue;
    }
    *after = i;
    return true;
  }
  return false;
}

// m3 of everything but the vapour.
double condensedVolume(const Contents& state) {
  double volume = 0;
  for (PHASE phase : {LIQUID1, LIQUID2, CELL1, CELL2, SOLID}) volume += state.getPhaseVolume(phase);
  return volume;
}

// V exceeds the limit by at least 0.1 % of it; a limit not above 0 is exceeded by any larger
// volume, so it is never divided by.
bool exceeds(double volume, double limit) {
  if (!(volume > limit)) return false;
  if (!(limit > 0)) return true;
  return (volume - limit) * 100.0 / limit >= 0.1;
}

// s; the start plus the model's duration. A duration the model did not compute (1e35), or
// one that is not a time, adds nothing.
double endOfModelRun(double start, const Model* model) {
  const double duration = model ? model->getDuration() : 0.0;
  return duration != op::kNotGiven && std::isfinite(duration) && duration > 0 ? start + duration : start;
}

// How one batch unit looked before the storing check recorded a use on it.
struct RecordedUse {
  BatchEquipmentUnit* unit = nullptr;
  int tableCount = 0;
  int snapshotCount = 0;
  ContentsHistoryEntry lastEntry;
};

RecordedUse rememberUnit(BatchEquipmentUnit* unit) {
  RecordedUse saved;
  saved.unit = unit;
  saved.tableCount = unit->getContentsTableCount();
  saved.snapshotCount = unit->getContentsListCount();
  if (const ContentsHistoryEntry* last = unit->getLastContentsTableEntry()) saved.lastEntry = *last;
  return saved;
}

// Back to the remembered history: the check's snapshots go and the use it completed is
// open again, so the storing that follows records the operation once.
void restoreUnit(const RecordedUse& saved) {
  BatchEquipmentUnit* unit = saved.unit;
  while (unit->getContentsListCount() > saved.snapshotCount) unit->discardLastSnapshot();
  while (unit->getContentsTableCount() > saved.tableCount) unit->discardLastUse();
  if (saved.tableCount > 0) {
    if (ContentsHistoryEntry* last = unit->getLastContentsTableEntry()) *last = saved.lastEntry;
  }
}

}  // namespace

double Operation::getTimeOffsetParameter() const {
  long groupID = 0;
  if (!openGroup(kTimeOffsetGroup, &groupID) || groupID == op::kMissingId || !fieldDataSet_) return 0;
  if (!fieldDataSet_->OpenSet(static_cast<unsigned long>(getStepId()), groupID, kTimeOffsetField)) return 0;
  const double offset = fieldDataSet_->m_DoubleValue;
  return offset == op::kNotGiven || !std::isfinite(offset) ? 0.0 : offset;
}

void Operation::storeModelResults(Model* model, int batch) {
  ISimulation* simulation = getSimulation();
  if (!(simulation && simulation->isResimulating()) && requestSecondPass(model, batch)) {
    if (IStep* step = getStep()) step->addDroppedBatchRecord(batch, unitProcedure_ ? unitProcedure_->getId() : 0, operationID_);
    return;
  }

  Array<Contents> states;
  Array<Stream> streams;
  Array<Utility> utilities;
  Array<EquipmentServiceSpec> services;
  Array<std::string> messages;
  Array<long> codes;
  endTime_ = startTime_;
  if (model) {
    // A model that never ran has its balance checked here; one that ran has reported it.
    if (!model->isConservationChecked()) model->checkConservation(this);
    // One (before, after) pair per unit, each change of the unit kept: the pairs balanced.
    states = model->getBalancedStates();
    streams = *model->getStreams();
    utilities = *model->getUtilities();
    services = *model->getEquipmentServices();
    messages = *model->getMessages();
    codes = *model->getMessageCodes();
    detailNames_ = *model->getResultDescriptions();
    detailTypes_ = *model->getResultBases();
    detailUnits_ = *model->getResultUnits();
    detailValues_ = *model->getResultValues();
    endTime_ = endOfModelRun(startTime_, model);
  }

  storeStreamResults(states, streams, utilities, services, messages, codes, batch);
  if (!skipAirEmissions_) {
    if (IEmissionServices* emissions = getEmissionServices())
      emissions->calculateAirEmissions(this, batch, emissionMessageTexts_, emissionMessageIDs_);
  }
  addModelMessages(messages, codes);
  checkVesselOverflow(states);
  checkMinimumStirredVolume(states);
}

bool Operation::requestSecondPass(Model* model, int batch) {
  IStep* step = getStep();
  if (!step || !step->isOverlapBatches() || step->hasBatchTimeIntervalGiven() || !model || batch <= 1 ||
      !usesSharedExclusiveEquipment_ || !sfcElement_ || sfcElement_->isInSecondPass())
    return false;

  const double offset = getTimeOffsetParameter();
  if (!model->isConservationChecked()) model->checkConservation(this);
  const Array<Contents>& states = model->getBalancedStates();
  std::vector<RecordedUse> recorded;
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(equipmentUnits_[i]);
    if (!unit || unit->getSelectionPriority() != batch) continue;
    recorded.push_back(rememberUnit(unit));
    int before = -1, after = -1;
    // Copies: the model's states stay as they are for the storing that may follow.
    Contents start, end;
    if (findStatePair(states, unit, &before, &after)) {
      start = states[before];
      end = states[after];
      end.setTime(end.getTime() + offset);
    } else {
      // Ends where this run will end, as storing records it: the end time still held is
      // the previous run's, which would misstate how long the shared units are occupied.
      if (const Contents* current = currentContentsOf(unit)) start = *current;
      end = start;
      end.setContentsID();
      end.setTime(endOfModelRun(startTime_, model) + offset);
    }
    unit->recordUse(&start, &end, nullptr, this, unitProcedure_, step, batch, 0);
  }

  const bool moved = moveIntoSharedEquipmentGap(equipmentUnits_);
  for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
    BatchEquipmentUnit* unit = it->unit;
    const bool heldUse = unit->findContentsTableEntry(this, batch) != nullptr;
    restoreUnit(*it);
    if (!moved) continue;
    // The second pass opens the use again where the operation now starts.
    if (heldUse) unit->discardLastUse();
    if (unit->findBedUse(this, batch)) {
      unit->discardLastBedUse();
      unit->discardLastBedContents();
    }
  }
  if (!moved) return false;
  sfcElement_->setSecondPassRequest(true);
  return true;
}

bool Operation::moveIntoSharedEquipmentGap(const Array<EquipmentUnit*>& units) {
  ISimulation* simulation = getSimulation();
  if (!simulation) return false;
  double earliest = 0;   // t0: the end of each unit's use before this operation's
  double occupied = 0;   // d: the time this operation holds the shared units
  std::vector<BatchEquipmentUnit*> shared;
  for (int i = 0; i < units.getCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(units[i]);
    if (!unit) continue;
    if (!simulation->isSharedExclusiveEquipment(unit->getId())) {
      earliest = std::max(earliest, unit->getEndTimeBeforeLastUse());
      continue;
    }
    shared.push_back(unit);
    if (const ContentsHistoryEntry* last = unit->getLastContentsTableEntry())
      occupied = std::max(occupied, last->getEndTime() - last->getStartTime());
  }

  const bool literal = isLiteralSfc(simulation->getAlgorithmOption());
  double previousEnd = 0;
  if (literal) {
    IStep* step = getStep();
    if (IOperation* previous = step ? step->getPreviousRecipeOperation(operationID_) : nullptr) previousEnd = previous->getEndTime();
  }

  for (BatchEquipmentUnit* unit : shared) {
    Array<ContentsHistoryEntry> entries;
    unit->getEntriesSortedByEndTime(entries);
    for (int k = 0; k + 1 < entries.getCount(); ++k) {
      const double gapStart = entries[k].getEndTime();
      const double gapEnd = entries[k + 1].getStartTime();
      if (!(gapEnd > gapStart && gapEnd - gapStart >= occupied)) continue;
      double candidate = 0;
      if (gapStart >= earliest) {
        candidate = gapStart;
        if (literal && previousEnd > gapStart) {
          if (gapEnd - previousEnd < occupied) continue;
          candidate = previousEnd;
        }
      } else {
        if (!(earliest <= gapEnd && gapEnd - earliest >= occupied)) continue;
        if (literal && previousEnd > earliest) continue;
        candidate = earliest;
      }
      setStartTime(candidate);
      return true;
    }
  }
  return false;
}

void Operation::checkVesselOverflow(const Array<Contents>& states) {
  // More than a vessel holds is never physical: only the fill-factor warnings follow the
  // run's option.
  ISimulation* simulation = getSimulation();
  const bool fillChecked = simulation && simulation->getOverFlowOption() != 0;
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    EquipmentUnit* unit = equipmentUnits_[i];
    int before = -1, after = -1;
    if (!unit || !findStatePair(states, unit, &before, &after)) continue;
    const std::string className = unit->getClassName();
    if (EquipmentUnit::isInventoryLocationClass(className) || unit->getUnitType() != "Batch") continue;
    const bool filterDry = (unit->getClassRoles() & class_role::kFilterDryer) && operationTypeID_ == kFilterDryType;
    // One capacity for both states: the filter-dryer's swept volume when it filter-dries,
    // else the vessel's capacity (a column's whole volume). A column may fill all of it.
    double capacity = unit->getCapacityProperty();
    if (filterDry || capacity == op::kNotGiven) capacity = unit->getWholeVolume();
    const double fill = EquipmentUnit::usableVolume(className, capacity, unit->getMaximumFillFactor());
    const bool sweptGiven =
        unit->getAgitatorTravelDistance() != op::kNotGiven && unit->getSurfaceArea() != op::kNotGiven;

    const auto check = [&](double volume, long overCapacity, long overFill) {
      if (exceeds(volume, capacity)) {
        addCheckMessage(overCapacity, unit->getTag(), formatGeneral(volume, 6), formatGeneral(capacity, 6));
      } else if (fillChecked && exceeds(volume, fill)) {
        addCheckMessage(overFill, unit->getTag());
      }
    };
    check(filterDry ? filterDryVolume_ : condensedVolume(states[before]), 10000605, 10000606);
    check(filterDry && sweptGiven ? filterDryVolume_ : condensedVolume(states[after]), 10000603, 10000604);
  }
}

void Operation::checkMinimumStirredVolume(const Array<Contents>& states) {
  ISimulation* simulation = getSimulation();
  if (!simulation || simulation->getUnderFlowOption() == 0 || !checkMinimumBatchSize_) return;
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    EquipmentUnit* unit = equipmentUnits_[i];
    int before = -1, after = -1;
    if (!unit || !findStatePair(states, unit, &before, &after)) continue;
    const double minimum = unit->getMinimumStirredVolume();
    if (minimum == op::kNotGiven || unit->getUnitType() != "Batch") continue;
    if (minimum > condensedVolume(states[before])) addCheckMessage(10000607, unit->getTag());
    if (minimum > condensedVolume(states[after])) addCheckMessage(10000608, unit->getTag());
  }
}

void Operation::addCheckMessage(long number, const std::string& unitTag, const std::string& a3,
                                const std::string& a4) {
  Array<std::string> texts;
  Array<long> codes;
  texts.add(formatErrorMessage(number, unitTag, name_, a3, a4));
  codes.add(number);
  addModelMessages(texts, codes);
}

}  // namespace bw
