// When an operation can start in a batch: the pool member that serves the batch, the time
// its units and storage are free, the run's scheduling rules and the operation's schedule
// constraints. The real rule and its trial twin are one routine, so that they cannot drift:
// the trial judges a unit on the batch's own uses, and selects, holds and stores nothing.

#include <algorithm>

#include "database/EquipmentDatabaseSets.h"
#include "foundation/EquipmentClassNames.h"
#include "database/SimulationOptionSet.h"
#include "database/TextOptions.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/DebugTrace.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/InterfaceParallelBlock.h"

namespace bw {

namespace {

constexpr int kPlanRun = 1;

// The [AlgorithmOption] of the "BATCH" options is "Literal SFC". The shared set goes back
// to the run kind it stood on, whose row its other readers still read.
bool isLiteralSfcMode() {
  CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  // The option type is copied before OpenSet is called on the shared set, since afterwards the
  // member may already read "BATCH".
  const std::string standingOn = options->m_pOptionType;
  const bool literal =
      options->OpenSet("BATCH") && !options->IsEOF() && Operation::isLiteralSfc(options->m_AlgorithmOption);
  // If the set stood on nothing or already on "BATCH", there is no earlier row to go back to.
  if (!standingOn.empty() && standingOn != "BATCH") options->OpenSet(standingOn);
  return literal;
}

// An element's end time; 0 while it is unset.
double endTimeOf(const ISfcElement* element) {
  const double end = element->getEndTime();
  return end == op::kNotGiven ? 0.0 : end;
}

bool holdsEntriesOfBatch(const BatchEquipmentUnit* unit, int batch) {
  return unit->getContentsTableEntriesOfBatch(batch).getCount() > 0;
}

}  // namespace

bool Operation::isLiteralSfc(const std::string& algorithmOption) {
  return textoptions::algorithmOptions().is(algorithmOption, "Literal SFC");
}

double Operation::setEquipmentAvailabilityTime(int batch) { return takeAvailabilityTime(batch, false); }

// alignParallelBlockStart asks this of the first operations of other series. The trial leaves
// startTime_ alone, but it still rewires pool records, notes the requested pool on the chosen unit
// and can drop duplicate pool positions in a plan run.
double Operation::getAvailabilityTime(int batch) { return takeAvailabilityTime(batch, true); }

// The start is the latest of the times at which the units and the storage become free, then
// adjusted by the run's rules and, in a real call, by the schedule constraints. With neither units
// nor storage the result is 0 and startTime_ is untouched.
double Operation::takeAvailabilityTime(int batch, bool trial) {
  if (usedUnitCount_ == 0 && storageUsageRecords_.isEmpty()) return 0;

  ISimulation* simulation = getSimulation();
  IStep* step = getStep();
  IFacility* facility = getFacility();
  const bool resimulating = simulation && simulation->isResimulating();
  // Without a simulation the run type is 0, so none of the plan-run branches apply.
  const int runType = simulation ? simulation->getRunType() : 0;

  // Duplicates go before the count below is taken, because each removal shortens the unit list and
  // lowers usedUnitCount_.
  if (!resimulating) releaseDuplicatePoolUnits(batch);
  if (!trial) assignPoolUnitsForResimulation(batch);

  double start = 0;
  const int count = std::min(usedUnitCount_, equipmentUnits_.getCount());
  for (int i = 0; i < count;) {
    EquipmentUnit* unit = equipmentUnits_[i];
    int next = i + 1;
    if (!unit || unit->isInventoryLocation()) {
      i = next;
      continue;
    }
    // Buffer tanks and emission condensers never delay the operation. A real call still marks them
    // as selected for the batch.
    if (unit->isBufferTank() || usesEmissionCondenser(unit)) {
      if (!trial) unit->setSelectionPriority(batch);
      i = next;
      continue;
    }

    int chosen = i;
    double t = 0;
    // A requested id of 0 means the unit was named directly; any other value is the pool through
    // which the position was filled.
    const long pool = requestedIDs_[i];
    if (pool == 0) {
      t = unitTime(unit, batch, trial, true);
    } else if (resimulating) {
      // Every position of the pool resolves again to the same member.
      EquipmentUnit* member = getResimulationPoolUnit(pool, batch);
      // The search cannot end without a position: if the resolved member is not in the list, the
      // second loop finds at least position i, whose requested id is this pool.
      int found = -1;
      for (int k = 0; k < count && found < 0; ++k) {
        if (equipmentUnits_[k] && member && equipmentUnits_[k]->getId() == member->getId()) found = k;
      }
      // Unresolved: the pool's first position serves, with its own last end time.
      for (int k = 0; k < count && found < 0; ++k) {
        if (requestedIDs_[k] == pool) found = k;
      }
      chosen = found;
      t = trial ? unitTime(equipmentUnits_[chosen], batch, true, false) : equipmentUnits_[chosen]->getLastEndTime();
    } else {
      // The positions of one pool are taken as an adjacent run. A member that already served the
      // batch is chosen, and when demotePoolUnit returns true the rest are passed over. Otherwise
      // the remaining members still compete.
      bool stay = false;
      int competitors = 0;
      int j = i;
      for (; j < count && requestedIDs_[j] == pool; ++j) {
        EquipmentUnit* member = equipmentUnits_[j];
        if (stay || !member) continue;
        const std::string type = member->getUnitType();
        const bool servedBatch = member->getLastBatchNumber() == batch;
        if (type == "Batch" && servedBatch) {
          chosen = j;
          stay = demotePoolUnit(batch, pool, j);
          t = unitTime(member, batch, trial, false);
        } else if ((type == "Continuous" || type == "ContinuousStorage") && servedBatch) {
          chosen = j;
          t = trial ? unitTime(member, batch, true, false) : member->getLastEndTime();
          stay = demotePoolUnit(batch, pool, j);
        } else {
          const double free = trial ? unitTime(member, batch, true, false) : member->getLastEndTime();
          // The first competitor is taken whatever its time, after that only an earlier one. With
          // free times 8, 5 and 5 the second member is chosen with t = 5, because a tie keeps the
          // earlier position.
          if (competitors == 0 || free < t) {
            chosen = j;
            t = free;
          }
          ++competitors;
        }
      }
      // The whole run has been judged, so the outer loop goes on behind it and the pool is not
      // dealt with twice.
      next = j;
    }

    EquipmentUnit* chosenUnit = equipmentUnits_[chosen];
    if (pool != 0) {
      // The unit remembers the pool it was taken from; releaseDuplicatePoolUnits later compares
      // these ids to recognise two units taken for the same pool.
      chosenUnit->setRequestedId(pool);
      rewirePoolRecords(pool, chosenUnit->getId(), trial);
    }
    // A selection priority equal to the batch marks the unit as chosen for it. holdContentsUntil
    // and releaseDuplicatePoolUnits both rely on this mark.
    if (!trial) chosenUnit->setSelectionPriority(batch);
    if (simulation && simulation->isSharedExclusiveEquipment(chosenUnit->getId())) usesSharedExclusiveEquipment_ = true;

    // A batch unit in a step that already has a record for this batch is not held back by its
    // available-from time, nor is any unit in a re-simulation pass.
    const bool keepsOwnTime = step && step->hasRecordForBatch(batch) && chosenUnit->getUnitType() == "Batch";
    if (!resimulating && !keepsOwnTime) t = std::max(t, chosenUnit->getAvailableFrom());
    start = std::max(start, t);

    int index = 0;
    // A plan run looks for other uses of the unit among the records of the whole facility, other
    // runs only among those of the step.
    if (runType == kPlanRun) {
      if (facility && facility->findUsageRecord(chosenUnit->getId(), index))
        start = std::max(start, facility->getUsageRecord(index)->getLastEndTime());
    } else if (findUsageRecordInStep(chosenUnit->getId(), &index)) {
      start = std::max(start, step->getEquipmentUsageRecords()[index]->getLastEndTime());
    }
    i = next;
  }

  // These are the records readAuxiliaryEquipment collected. Storage of a buffer tank class does
  // not delay the operation, in line with the rule for units above.
  for (EquipmentUsageRecord* record : storageUsageRecords_) {
    if (record && !isBufferTankClassName(record->getClassName())) start = std::max(start, record->getLastEndTime());
  }

  // The run rules may replace the start with an earlier time as well as raise it, so they come
  // before the constraints below, which only raise it.
  start = applyRunModeRules(batch, start, trial);
  if (trial) return start;

  applyStartsAfter(batch, &start);
  // The block start is stored after the Starts-After rule, so it includes that wait. The contents
  // are held last, when the start is final.
  if (step && step->isFirstOperationInFirstSeries(operationID_)) parallelBlockStartTime_ = start;
  if (step && step->isFirstOpInNonFirstSeries(operationID_)) applyParallelTo(batch, operationID_, &start);
  holdContentsUntil(start, batch);
  startTime_ = start;
  writeDebugTrace("Return From Operation::setEquipmentAvailabilityTime (int)");
  return start;
}

// The time a unit is free. The real rule waits for every batch's use of a shared-exclusive
// unit (its last merged end); the trial looks at the batch's own uses. In a second pass a
// shared-exclusive unit that holds no use of the batch yet is free at its first idle time.
// A unit named directly also waits there for the start the chart element set.
double Operation::unitTime(EquipmentUnit* unit, int batch, bool trial, bool named) const {
  ISimulation* simulation = getSimulation();
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  const bool sharedExclusive =
      unit->getUnitType() == "Batch" && simulation && simulation->isSharedExclusiveEquipment(unit->getId());
  // This also guarantees that batchUnit is not null wherever idleStart is true, which the calls to
  // getFirstIdleTime depend on.
  const bool idleStart = sharedExclusive && secondPass_ && batchUnit && !holdsEntriesOfBatch(batchUnit, batch);
  if (trial && !named) return idleStart ? batchUnit->getFirstIdleTime(batch) : unit->getLastEndTimeOfBatch(batch);
  // For a unit that is not shared-exclusive the trial narrows to the batch's own uses only in the
  // second pass; in the first pass both rules read the same last end time.
  if (!sharedExclusive) return trial && secondPass_ ? unit->getLastEndTimeOfBatch(batch) : unit->getLastEndTime();
  if (!secondPass_) return trial ? unit->getLastEndTimeOfBatch(batch) : unit->getLatestEndTime();
  double t = 0;
  if (idleStart)
    t = batchUnit->getFirstIdleTime(batch);
  else if (trial || !batchUnit)
    t = unit->getLastEndTimeOfBatch(batch);
  else
    t = batchUnit->getLastEndTimeUpToBatch(batch);
  // With an idle time of 12 and a startTime_ of 15, a unit named directly is free at 15 and a pool
  // member at 12.
  return named ? std::max(t, startTime_) : t;
}

// Records, paths and measured properties that name the pool now name the chosen unit; in
// each list only the first match is rewritten. The trial first follows measured
// properties already resolved from the pool.
void Operation::rewirePoolRecords(long poolID, long unitID, bool trial) {
  // The first loop finds an element that still names the pool and notes the pool as requested
  // before overwriting it. The second finds one resolved earlier. For pool 50, equipment 50
  // becomes 7 with requested 50; when unit 9 is chosen later, the requested id leads back to the
  // element and 7 becomes 9.
  auto rewire = [&](auto&& elements, auto getEquipment, auto setEquipment, auto getRequested, auto setRequested) {
    for (auto& element : elements) {
      if (getEquipment(element) != poolID) continue;
      setRequested(element, poolID);
      setEquipment(element, unitID);
      return;
    }
    for (auto& element : elements) {
      const long requested = getRequested(element);
      if (requested == op::kMissingId || requested != poolID) continue;
      setEquipment(element, unitID);
      return;
    }
  };
  rewire(
      airEmissionRecords_, [](const AirEmissionRecord& r) { return r.chosenUnitId; },
      [](AirEmissionRecord& r, long id) { r.chosenUnitId = id; }, [](const AirEmissionRecord& r) { return r.requestedUnitId; },
      [](AirEmissionRecord& r, long id) { r.requestedUnitId = id; });
  rewire(
      emissionPaths_, [](const std::unique_ptr<IEmissionControlPath>& p) { return p->getEquipmentId(); },
      [](std::unique_ptr<IEmissionControlPath>& p, long id) { p->setEquipmentId(id); },
      [](const std::unique_ptr<IEmissionControlPath>& p) { return p->getRequestedId(); },
      [](std::unique_ptr<IEmissionControlPath>& p, long id) { p->setRequestedId(id); });
  if (!trial) {
    rewire(
        measuredProperties_, [](const MeasuredProperty& m) { return m.equipmentId; },
        [](MeasuredProperty& m, long id) { m.equipmentId = id; }, [](const MeasuredProperty& m) { return m.requestedId; },
        [](MeasuredProperty& m, long id) { m.requestedId = id; });
    return;
  }
  // In the trial each property already resolved from the pool is updated until one still naming
  // the pool is met; that one is resolved and ends the pass.
  for (MeasuredProperty& property : measuredProperties_) {
    if (property.requestedId == poolID) {
      property.equipmentId = unitID;
    } else if (property.equipmentId == poolID) {
      property.requestedId = poolID;
      property.equipmentId = unitID;
      return;
    }
  }
}

// The rules depend on literal or other scheduling, plan run, interleaving and re-simulation.
// Operations with only buffer tanks or condensers are settled first, because their units gave no
// time and the chart has to supply one.
double Operation::applyRunModeRules(int batch, double start, bool trial) {
  ISimulation* simulation = getSimulation();
  IStep* step = getStep();
  const bool literal = isLiteralSfcMode();
  const bool plan = simulation && simulation->getRunType() == kPlanRun;
  const bool interleave = simulation && simulation->getInterleaveOption();
  const bool resimulating = simulation && simulation->isResimulating();

  if (usesOnlyBufferTanksOrCondensers()) {
    if (!literal) return start;
    if (plan && interleave) {
      if (elementFlag_) return std::max(start, startTime_);
      if (!sfcElement_) return start;
      // The previous element's end replaces the start instead of being compared with it: a start
      // of 6 and an end of 4 give 4, and an unset end gives 0.
      if (ISfcElement* previous = findPreviousNonInterleavedElement(sfcElement_)) return endTimeOf(previous);
      return std::max(start, startTime_);
    }
    // The real plan run goes on to take its start from the previous element and stores it in
    // startTime_ as well; the trial leaves at this line and stores nothing.
    if (!plan || trial) return std::max(start, startTime_);
    if (elementFlag_ || !sfcElement_) return start;
    if (ISfcElement* previous = findPreviousNonInterleavedElement(sfcElement_)) {
      start = endTimeOf(previous);
      startTime_ = start;
    }
    return start;
  }

  if (!literal) {
    // Only the real rule aligns parallel blocks. Since alignment asks other operations for trial
    // times, doing it in a trial too could send the calls round in circles.
    if (!trial) applyParallelBlockScheduleOptions(batch, &start);
    if (plan) raiseToPlanStepStart(&start);
    return start;
  }

  const bool inBlock = step && step->isOperationInParallelBlock(operationID_);
  const int elementBatch = sfcElement_ ? sfcElement_->getBatchNumber() : 0;
  // The block's opener works out the common start. Operations that do not open the block wait for
  // that stored start, and keep their own time if the step has none for the batch.
  if (inBlock && !trial) {
    double blockStart = 0;
    if (step->isFirstOperationInFirstSeries(operationID_))
      alignParallelBlockStart(batch, &start);
    else if (step->getParallelBlockStartTime(operationID_, elementBatch, batch, blockStart))
      start = std::max(start, blockStart);
  }
  if (!resimulating && !interleave) {
    // In the first pass an operation without the element flag does not start before the startTime_
    // it already holds. The waits further down are not applied to such runs.
    if (!secondPass_ && !elementFlag_) start = std::max(start, startTime_);
    return start;
  }
  // A re-simulation pass or interleaved plan batches: the operation waits for the earlier
  // operation's object of this batch. The trial judges only operations outside a block that
  // have their own chart element.
  if (!step) return start;
  if (inBlock) {
    if (trial) return start;
    // The first operation of a series has no predecessor within it, and its wait for the block was
    // settled above. Each later one waits for the end of the operation before it in its series.
    if (!step->isFirstOperationInFirstSeries(operationID_) && !step->isFirstOpInNonFirstSeries(operationID_)) {
      const long previousID = step->getPrevOpIdInSeries(operationID_);
      if (auto* previous = dynamic_cast<Operation*>(step->findOperationForBatch(previousID, elementBatch, batch)))
        start = std::max(start, previous->getEndTime());
    }
  } else if (sfcElement_ || !trial) {
    if (IOperation* previous = step->getPreviousRecipeOperation(operationID_)) {
      auto* ofBatch = dynamic_cast<Operation*>(step->findOperationForBatch(previous->getId(), elementBatch, batch));
      // The previous operation counts only if its object for this batch exists and has a chart
      // element; otherwise the start stays as it is.
      if (ofBatch && ofBatch->getSfcElement()) start = std::max(start, ofBatch->getEndTime());
    }
  }
  if (trial) return start;
  // With overlapping batches, the step's opening operation, if its element is interleaved, also
  // waits for the plan time of that interleaved batch. Batch numbers up to 1 and the element's own
  // batch key add no wait.
  if (step->getOperation(1) == this && step->isOverlapBatches() && sfcElement_ &&
      sfcElement_->isInterleaved()) {
    const int interleaved = sfcElement_->getInterleavedBatchNumber();
    double planTime = 0;
    if (interleaved > 1 && interleaved != sfcElement_->getBatchKey() && step->findPlanBatchTime(interleaved, planTime))
      start = std::max(start, planTime);
  }
  if (plan) raiseToPlanStepStart(&start);
  return start;
}

// The step's operation of that id; in a re-simulation pass the object of this batch.
Operation* Operation::findStepOperation(long operationID, int batch) const {
  IStep* step = getStep();
  ISimulation* simulation = getSimulation();
  if (!step) return nullptr;
  if (simulation && simulation->isResimulating()) {
    const int elementBatch = sfcElement_ ? sfcElement_->getBatchNumber() : 0;
    return dynamic_cast<Operation*>(step->findOperationForBatch(operationID, elementBatch, batch));
  }
  return dynamic_cast<Operation*>(step->findOperation(operationID));
}

// Only units whose selection priority is this batch are put in use, so pool members that were
// passed over stay free. It must therefore run after the selection loop.
void Operation::holdContentsUntil(double start, int batch) {
  const int count = std::min(usedUnitCount_, equipmentUnits_.getCount());
  for (int i = 0; i < count; ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(equipmentUnits_[i]);
    if (unit && unit->getUnitType() == "Batch" && !unit->isInventoryLocation() && unit->getSelectionPriority() == batch)
      unit->startUse(start, batch);
  }
}

// In a plan run two different units can stand selected for the same pool and batch. The one that
// another requested pool of the step also holds is given up; if neither is in such a pool, both
// stay.
void Operation::releaseDuplicatePoolUnits(int batch) {
  ISimulation* simulation = getSimulation();
  if (!simulation || simulation->getRunType() != kPlanRun) return;
  // Units and requested ids are parallel lists, so a position leaves both together and the used
  // count follows.
  auto removePosition = [this](int index) {
    equipmentUnits_.removeAt(index);
    requestedIDs_.removeAt(index);
    --usedUnitCount_;
  };
  for (int i = 0; i < std::min(usedUnitCount_, equipmentUnits_.getCount());) {
    if (requestedIDs_[i] == 0 || !equipmentUnits_[i]) {
      ++i;
      continue;
    }
    bool removedI = false;
    for (int j = 0; j < std::min(usedUnitCount_, equipmentUnits_.getCount()) && !removedI; ++j) {
      if (j == i || requestedIDs_[j] == 0 || !equipmentUnits_[j]) continue;
      EquipmentUnit* a = equipmentUnits_[i];
      EquipmentUnit* b = equipmentUnits_[j];
      if (a->getRequestedId() != b->getRequestedId() || a->getSelectionPriority() != batch ||
          b->getSelectionPriority() != batch || a->getId() == b->getId())
        continue;
      if (isUnitInOtherRequestedPool(a->getId(), a->getRequestedId())) {
        // A priority of batch - 1 takes away the mark of being selected for this batch, so the
        // unit no longer counts as chosen.
        a->setSelectionPriority(batch - 1);
        removePosition(i);
        removedI = true;
      } else if (isUnitInOtherRequestedPool(b->getId(), b->getRequestedId())) {
        b->setSelectionPriority(batch - 1);
        removePosition(j);
        // Removal shifts the later positions down. With i = 3 and j = 1, i becomes 2 to stay on
        // its unit, and j becomes 0 so that the loop's increment returns to 1, where the next unit
        // now stands.
        if (j < i) --i;
        --j;
      }
    }
    // After position i is removed the next unit has moved into it, so i must not advance.
    if (removedI) continue;
    EquipmentUnit* a = equipmentUnits_[i];
    // The pools are read last: the unit's own fields settle most units.
    if (a->getRequestedId() != requestedIDs_[i] && a->getSelectionPriority() == batch &&
        isUnitInOtherRequestedPool(a->getId(), a->getRequestedId())) {
      removePosition(i);
      continue;
    }
    ++i;
  }
}

// Only pools that units of the step were requested through count as others. With no such pool the
// database is not asked, and a failed query counts as no.
bool Operation::isUnitInOtherRequestedPool(long equipmentID, long requestedID) const {
  IStep* step = getStep();
  if (!step) return false;
  Array<long> pools;
  for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
    const long requested = step->getEquipmentUnit(i)->getRequestedId();
    if (requested != requestedID && !pools.contains(requested)) pools.add(requested);
  }
  if (pools.getCount() == 0) return false;
  // One read of the pools that hold the unit, rather than one of each pool's members.
  CEquipmentPoolSet holders;
  if (!holders.OpenSet(equipmentID, "Unit")) return false;
  for (; !holders.IsEOF(); holders.MoveNext()) {
    if (pools.contains(holders.m_EquipmentPoolID)) return true;
  }
  return false;
}

// The member of the pool that serves the batch in a re-simulation pass: members are
// dealt to the step's plan batches in turn; null outside such a pass or when the batch key
// is not among the step's batches.
EquipmentUnit* Operation::getResimulationPoolUnit(long poolID, int batch) {
  ISimulation* simulation = getSimulation();
  IStep* step = getStep();
  if (!simulation || !simulation->isResimulating() || !step) return nullptr;
  const EquipmentUnitList members = getUnitsRequestedThrough(poolID);
  const Array<int> batches = step->getPlanPositions();
  // This check also keeps the remainder below from dividing by zero.
  if (members.getCount() == 0) return nullptr;
  int key = batch;
  // When members are scarcer than batches the key is the operation's element batch number if it is
  // set; otherwise it is the chart element's batch, if the element flag is on. In all other cases
  // the given batch is the key.
  if (members.getCount() < batches.getCount()) {
    if (elementBatchNumber_ != 0) key = static_cast<int>(elementBatchNumber_);
  } else if (elementFlag_ && sfcElement_) {
    key = sfcElement_->getBatchNumber();
  }
  const int position = batches.find(key);
  if (position < 0) return nullptr;
  // Three members and five batches give positions 0 to 4 the members 0, 1, 2, 0, 1. With enough
  // members each position has its own.
  const int index = members.getCount() < batches.getCount() ? position % members.getCount() : position;
  if (index >= members.getCount()) return nullptr;
  return static_cast<EquipmentUnit*>(members[index]);
}

void Operation::assignPoolUnitsForResimulation(int batch) {
  ISimulation* simulation = getSimulation();
  IStep* step = getStep();
  if (!simulation || !simulation->isResimulating() || !step) return;
  // Pools are gathered without repeats, so a pool filling several positions is dealt out only
  // once.
  Array<long> pools;
  for (int i = 0; i < std::min(usedUnitCount_, requestedIDs_.getCount()); ++i) {
    if (requestedIDs_[i] != 0 && !pools.contains(requestedIDs_[i])) pools.add(requestedIDs_[i]);
  }
  const int batchCount = step->getPlanPositions().getCount();
  for (long pool : pools) {
    const EquipmentUnitList members = getUnitsRequestedThrough(pool);
    // Without the element flag, a pool with at least one member per batch is left as it is.
    if (!elementFlag_ && members.getCount() >= batchCount) continue;
    EquipmentUnit* chosen = getResimulationPoolUnit(pool, batch);
    if (!chosen) continue;
    for (int m = 0; m < members.getCount(); ++m) {
      auto* member = static_cast<EquipmentUnit*>(members[m]);
      if (member == chosen) {
        numberedUnitIDs_.add(member->getId());
        // The former priority is saved before the next line overwrites it, in a list parallel to
        // numberedUnitIDs_. For batch 4 the chosen member then gets 4 and the others 3.
        unitBatchNumbers_.add(member->getSelectionPriority());
        member->setSelectionPriority(batch);
      } else {
        member->setSelectionPriority(batch - 1);
        batchUnitIDs_.add(member->getId());
      }
    }
  }
}

// Nothing happens unless the block's first option flag is set. Then the opener aligns the block,
// and the first operations of other series wait for its start. Later operations wait for that
// start too, or for their predecessor's end if the second flag is set.
void Operation::applyParallelBlockScheduleOptions(int batch, double* start) {
  IStep* step = getStep();
  if (!unitProcedure_ || !step || !getSimulation() || !step->isOperationInParallelBlock(operationID_)) return;
  long blockID = 0;
  if (!step->getParallelBlockId(operationID_, blockID)) return;
  int alignFirst = 0;
  int followSeries = 0;
  if (!CInterfaceParallelBlock().getScheduleOptionFlags(step->getId(), blockID, "Operation", alignFirst, followSeries) ||
      alignFirst == 0)
    return;
  const int elementBatch = sfcElement_ ? sfcElement_->getBatchNumber() : 0;
  double blockStart = 0;
  if (step->isFirstOperationInFirstSeries(operationID_)) {
    alignParallelBlockStart(batch, start);
  } else if (step->isFirstOpInNonFirstSeries(operationID_) || followSeries == 0) {
    if (step->getParallelBlockStartTime(operationID_, elementBatch, batch, blockStart)) *start = std::max(*start, blockStart);
  } else if (Operation* previous = findStepOperation(step->getPrevOpIdInSeries(operationID_), batch)) {
    *start = std::max(*start, previous->getEndTime());
  }
}

// The block's opening operation waits for the series whose first operation is free last,
// less that operation's "Parallel-To" delay on the opener, which then runs parallel to it.
void Operation::alignParallelBlockStart(int batch, double* start) {
  IStep* step = getStep();
  Array<long> firsts;
  if (!step || !step->getParallelBlockStartOperations(operationID_, firsts)) return;
  // Each first operation gets its Parallel-To rule switched on again, undoing what an earlier
  // alignment turned off. Only the one that decides the start loses it below.
  for (long id : firsts) {
    Operation* first = findStepOperation(id, batch);
    if (first && !first->parallelToActive_) first->parallelToActive_ = true;
  }
  double largest = 0;
  Operation* latest = nullptr;
  // The loop begins at the second entry and passes over this operation, which would otherwise ask
  // for its own trial time.
  for (int k = 1; k < firsts.getCount(); ++k) {
    Operation* first = findStepOperation(firsts[k], batch);
    if (!first || first == this) continue;
    // If the opener could start at 10 and the other operation is free at 18 with a delay of 3, d
    // is 5. The opener moves to 15, and the other can then start at 18, exactly 3 later. All
    // differences are taken against the unmoved start.
    const double d = first->getAvailabilityTime(batch) - *start - first->getParallelToDelay(operationID_);
    if (d > 0 && d > largest) {
      largest = d;
      latest = first;
    }
  }
  *start += largest;
  // The deciding operation has already shaped the block start through its delay, so
  // applyParallelTo skips it.
  if (latest) latest->parallelToActive_ = false;
  parallelBlockStartTime_ = *start;
}

// Each constraint gives the other operation's end plus a delay, and the latest counts: 10 + 2 and
// 11 + 0 give 12. An operation that cannot be found is ignored, and the start is never lowered.
void Operation::applyStartsAfter(int batch, double* start) {
  applyUnitProcedureStartsAfter(batch, start);
  IStep* step = getStep();
  ISimulation* simulation = getSimulation();
  const bool resimulating = simulation && simulation->isResimulating();
  double after = 0;
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (!equalsIgnoreCase(constraint.type, "Starts-After") || constraint.otherOperationId == 0) continue;
    // The own step is searched first, then all steps of the simulation, because the constraint may
    // point to an operation elsewhere.
    IOperation* found = step ? step->findOperation(constraint.otherOperationId) : nullptr;
    if (!found && simulation) found = simulation->findOperationInSteps(constraint.otherOperationId);
    auto* other = dynamic_cast<Operation*>(found);
    if (!other) continue;
    const double end = resimulating && elementBatchNumber_ != 0
                           ? other->getEndTimeOfBatch(static_cast<int>(elementBatchNumber_))
                           : other->getEndTime();
    after = std::max(after, end + constraint.delay);
  }
  *start = std::max(*start, after);
}

void Operation::applyUnitProcedureStartsAfter(int, double* start) {
  if (unitProcedure_ && unitProcedure_->hasStartsAfterCondition())
    *start = std::max(*start, unitProcedure_->getStartTime());
}

// It acts only on the first operation of a series other than the first, and only while
// alignParallelBlockStart has left the rule switched on.
void Operation::applyParallelTo(int batch, long operationID, double* start) {
  IStep* step = getStep();
  if (!parallelToActive_ || !step || !step->isFirstOpInNonFirstSeries(operationID)) return;
  double parallel = 0;
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (!equalsIgnoreCase(constraint.type, "Parallel-To") || constraint.otherOperationId == 0) continue;
    auto* other = dynamic_cast<Operation*>(step->findOperation(constraint.otherOperationId));
    // An operation that has not yet simulated this batch has no start time for it to run parallel
    // to, so the search goes on. The first usable constraint decides: a start of 20 and a delay of
    // 5 give 25.
    if (!other || !other->hasSimulatedBatch(batch)) continue;
    parallel = other->getStartTime() + constraint.delay;
    break;
  }
  *start = std::max(*start, parallel);
}

// Without a matching constraint the delay is 0, so the alignment moves the opener by the full
// difference. If several match, the first in the list counts.
double Operation::getParallelToDelay(long otherOperationID) const {
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (equalsIgnoreCase(constraint.type, "Parallel-To") && constraint.otherOperationId == otherOperationID)
      return constraint.delay;
  }
  return 0;
}

// The answer holds for the present run only, since clearRunLists empties this list at both resets.
bool Operation::hasSimulatedBatch(int batch) const { return simulatedBatches_.contains(batch); }

}  // namespace bw
