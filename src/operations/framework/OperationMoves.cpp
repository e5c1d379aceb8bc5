// What an already simulated operation occupies, as the scheduling passes ask it, and how
// it moves in time without being simulated again: only the start and end of its uses,
// streams and records change; contents snapshots and results stay.

#include <algorithm>
#include <cmath>

#include "database/SimulationOptionSet.h"
#include "foundation/EquipmentClassNames.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// The run type limitShift asks for before batch units may change a shift; under any other type the
// shift asked for is applied as it is.
constexpr int kPlanRun = 1;

// Compared without regard to case. "Parallel-To" constraints fail the test, so they add neither a
// time nor a delay in the methods below.
bool isStartsAfter(const ScheduleConstraint& constraint) { return equalsIgnoreCase(constraint.type, "Starts-After"); }

// The stream-table entries of the batch of a continuous or storage unit; null for another kind.
bool streamEntriesOfBatch(const EquipmentUnit* unit, int batch, Array<StreamTableEntry*>& entries) {
  if (auto* continuous = dynamic_cast<const ContEquipmentUnit*>(unit)) {
    entries = continuous->getStreamTableEntriesOfBatch(batch);
    return true;
  }
  if (auto* storage = dynamic_cast<const ContinuousStorage*>(unit)) {
    entries = storage->getStreamTableEntriesOfBatch(batch);
    return true;
  }
  // `entries` is left as the caller passed it, so callers must test the result; true with no
  // entries is a known kind of unit that the batch has not used.
  return false;
}

// Position k of u among n uses: u follows the use before it without a gap and is followed
// by idle time; the last use qualifies when it follows the one before it without a gap.
// The batch's first use is never compared.
template <class Start, class End>
bool followsWithoutGap(int n, int k, const Start& startOf, const End& endOf) {
  // A negative k stands for a use that was not found.
  if (k < 0 || n == 0) return false;
  // Handled apart because there is no use k + 1 to compare with. A sole use (n = 1) is false:
  // nothing comes before it.
  if (k == n - 1) return n >= 2 && endOf(n - 2) == startOf(n - 1);
  // Times are compared exactly, so the smallest rounding difference counts as a gap. With uses
  // 0-10, 10-20, 20-30 and 40-50, k = 2 is true: 20 equals 20, and 30 is before 40. k = 3 goes
  // through the line above and is false, as 30 is not 40.
  return k >= 2 && endOf(k - 1) == startOf(k) && endOf(k) < startOf(k + 1);
}

}  // namespace

// One qualifying unit is enough: the first whose uses pass followsWithoutGap ends the search with
// true. Units that are skipped or hold nothing of this operation leave the answer to the others.
bool Operation::startsAtPreviousUseEnd(int batch) const {
  ISimulation* simulation = getSimulation();
  const bool resimulating = simulation && simulation->isResimulating();
  for (EquipmentUnit* unit : equipmentUnits_) {
    if (!unit) continue;
    const std::string type = unit->getUnitType();
    if (equalsIgnoreCase(type, "Continuous")) {
      // Outside a resimulation a unit counts only while its selection priority equals the batch
      // number; a resimulation looks at every unit.
      if (!resimulating && unit->getSelectionPriority() != batch) continue;
      Array<StreamTableEntry*> entries;
      if (!streamEntriesOfBatch(unit, batch, entries)) continue;
      int k = -1;
      for (int j = 0; j < entries.getCount() && k < 0; ++j) {
        // The first stream of this operation fixes the position; the loop condition stops there,
        // so later streams of the same operation are not tried.
        if (entries[j]->getStream()->getOperation() == this) k = j;
      }
      if (k < 0) continue;
      auto start = [&](int j) { return entries[j]->getStream()->getStartTime(); };
      auto end = [&](int j) { return entries[j]->getStream()->getEndTime(); };
      if (followsWithoutGap(entries.getCount(), k, start, end)) return true;
    } else if (equalsIgnoreCase(type, "Batch")) {
      auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
      // Back-to-back uses of inventory locations, buffer tanks and units for which
      // usesEmissionCondenser holds do not count.
      if (!batchUnit || unit->isInventoryLocation() || isBufferTankClassName(unit->getClassName()) ||
          usesEmissionCondenser(unit))
        continue;
      if (!resimulating && unit->getSelectionPriority() != batch) continue;
      ContentsHistoryEntry* own = batchUnit->findContentsTableEntry(this, batch);
      if (!own) continue;
      Array<ContentsHistoryEntry*> uses = batchUnit->getContentsTableEntriesOfBatch(batch);
      // followsWithoutGap compares neighbours by position, so the uses of shared-exclusive
      // equipment are first put in order of their end. Other units keep the order of their
      // contents table.
      if (simulation && simulation->isSharedExclusiveEquipment(unit->getId())) {
        Array<ContentsHistoryEntry*> sorted;
        BatchEquipmentUnit::sortByEndTime(uses, sorted);
        uses = sorted;
      }
      auto start = [&](int j) { return uses[j]->getStartTime(); };
      auto end = [&](int j) { return uses[j]->getEndTime(); };
      // The position is looked up only now, since sorting may have moved the operation's own
      // entry.
      if (followsWithoutGap(uses.getCount(), uses.find(own), start, end)) return true;
    }
  }
  return false;
}

// The end that a move in a resimulation is measured from. It is 0 when the batch has no use.
double Operation::getLastUseEndOfBatch(int batch) const {
  double last = 0;
  for (EquipmentUnit* unit : equipmentUnits_) {
    if (!unit) continue;
    if (equalsIgnoreCase(unit->getUnitType(), "Batch")) {
      auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
      if (ContentsHistoryEntry* use = batchUnit ? batchUnit->findUse(this, batch) : nullptr)
        last = std::max(last, use->getEndTime());
      continue;
    }
    Array<StreamTableEntry*> entries;
    if (!streamEntriesOfBatch(unit, batch, entries)) continue;
    // Streams of every operation in the batch count here, whereas getEndTimeOfBatch keeps only
    // those of this operation.
    for (StreamTableEntry* entry : entries) last = std::max(last, entry->getStream()->getEndTime());
  }
  return last;
}

// Only batch units are asked. The result stays op::kNotGiven when none holds a use; being so
// large, the marker also serves as the start value for the minimum.
double Operation::getEarliestStartOfBatch(int batch) const {
  double earliest = op::kNotGiven;
  for (EquipmentUnit* unit : equipmentUnits_) {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    if (!batchUnit || !equalsIgnoreCase(unit->getUnitType(), "Batch")) continue;
    if (ContentsHistoryEntry* use = batchUnit->findUse(this, batch)) earliest = std::min(earliest, use->getStartTime());
  }
  return earliest;
}

// The latest end among this operation's own entries, 0 when there are none. The class of the unit
// decides the branch here, not its type text.
double Operation::getEndTimeOfBatch(int batch) const {
  double last = 0;
  for (EquipmentUnit* unit : equipmentUnits_) {
    if (!unit) continue;
    if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit)) {
      if (ContentsHistoryEntry* use = batchUnit->findContentsTableEntry(this, batch))
        last = std::max(last, use->getEndTime());
      continue;
    }
    Array<StreamTableEntry*> entries;
    if (!streamEntriesOfBatch(unit, batch, entries)) continue;
    for (StreamTableEntry* entry : entries) {
      if (entry->getStream()->getOperation() == this) last = std::max(last, entry->getStream()->getEndTime());
    }
  }
  return last;
}

// Walks the step's transitions backwards from the one before the element's own and returns the
// first element found there that is not interleaved. An element without transitions starts the
// walk at the step's last one. Null means that none was found, or that the element's transition is
// not among the step's.
ISfcElement* Operation::findPreviousNonInterleavedElement(ISfcElement* element) const {
  IStep* step = getStep();
  if (!step || !element) return nullptr;
  const Array<ISfcTransition*> transitions = step->getOperationTransitions();
  int from = transitions.getCount() - 1;
  if (element->getTransitionCount() > 0) {
    ISfcTransition* own = element->getTransition(0);
    const std::string label = own ? own->getLabel() : std::string();
    int found = -1;
    for (int i = 0; i < transitions.getCount() && found < 0; ++i) {
      if (transitions[i] && transitions[i]->getLabel() == label) found = i;
    }
    if (found < 0) return nullptr;
    // With the element's transition at index 3, transitions 2 and then 1 are examined; at index 1
    // nothing is left and the result is null.
    from = found - 1;
  }
  // The step's first transition leaves the START element and is never examined.
  for (int i = from; i >= 1; --i) {
    if (!transitions[i]) continue;
    for (int k = 0; k < transitions[i]->getFromCount(); ++k) {
      ISfcElement* candidate = transitions[i]->getFromElement(k);
      if (candidate && !candidate->isInterleaved()) return candidate;
    }
  }
  return nullptr;
}

// The maximum satisfies every constraint at once: others starting at 3600 s with a delay of 600 s
// and at 5000 s with none give max(4200, 5000) = 5000 s. Without such constraints the result is 0.
double Operation::getStartsAfterTime(int batch) const {
  IStep* step = getStep();
  double latest = 0;
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (!isStartsAfter(constraint) || !step) continue;
    if (auto* other = dynamic_cast<Operation*>(step->findOperation(constraint.otherOperationId)))
      latest = std::max(latest, other->getEarliestStartOfBatch(batch) + constraint.delay);
  }
  return latest;
}

// The first matching constraint decides. 0 is returned both for no delay and for no constraint;
// hasStartsAfterOn tells the two apart.
double Operation::getStartsAfterDelay(long otherOperationID) const {
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (isStartsAfter(constraint) && constraint.otherOperationId == otherOperationID) return constraint.delay;
  }
  return 0;
}

bool Operation::hasStartsAfterOn(long otherOperationID) const {
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (isStartsAfter(constraint) && constraint.otherOperationId == otherOperationID) return true;
  }
  return false;
}

// `time` is the wanted end, not the start: an operation ending at 7200 s and moved to 9000 s gets
// a shift of 1800 s, before any limit.
void Operation::moveToTime(double time, int batch) {
  ISimulation* simulation = getSimulation();
  const bool resimulating = simulation && simulation->isResimulating();
  // endTime_ is one value for the whole operation, so a resimulation measures from the uses of the
  // batch itself.
  const double shift = time - (resimulating ? getLastUseEndOfBatch(batch) : endTime_);
  shiftBy(batch, limitShift(batch, shift, true));
}

void Operation::moveEarlierToTime(double time, int batch) {
  ISimulation* simulation = getSimulation();
  const bool resimulating = simulation && simulation->isResimulating();
  const double shift = time - (resimulating ? getLastUseEndOfBatch(batch) : endTime_);
  // Differs from moveToTime only in asking the units for their earlier limit.
  shiftBy(batch, limitShift(batch, shift, false));
}

// In a just-in-time plan with shared-exclusive units the batch units may allow another
// shift than asked: later, the smallest they allow; earlier, the one of least magnitude.
// Units that are not batch units set no limit.
double Operation::limitShift(int batch, double shift, bool later) const {
  ISimulation* simulation = getSimulation();
  IStep* step = getStep();
  if (!simulation || !step || simulation->getRunType() != kPlanRun || !step->hasSharedExclusiveUnit() ||
      !step->hasRecordForBatch(batch) || !CSimulationOptionSet::Instance()->m_JustInTimeSchedule ||
      equipmentUnits_.isEmpty())
    return shift;
  // A given batch interval frees later moves from the limits; earlier moves are still limited.
  if (later && step->hasBatchTimeIntervalGiven()) return shift;
  double limit = op::kNotGiven;
  for (EquipmentUnit* unit : equipmentUnits_) {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    if (!batchUnit || !equalsIgnoreCase(unit->getUnitType(), "Batch")) continue;
    IOperation* self = const_cast<Operation*>(this);
    const double allowed = later ? batchUnit->getAllowedLaterShift(self, batch, shift)
                                 : batchUnit->getAllowedEarlierShift(self, batch, shift);
    // This unit sets no limit. Skipping it keeps the marker free to mean that no limit has been
    // found yet.
    if (allowed == op::kNotGiven) continue;
    // Later, allowed shifts of 900 and 600 give 600; earlier, -300 and -120 give -120.
    if (later)
      limit = std::min(limit, allowed);
    else if (limit == op::kNotGiven || std::fabs(allowed) < std::fabs(limit))
      limit = allowed;
  }
  if (limit == op::kNotGiven) return shift;
  // Outside a resimulation the limit replaces the shift even when it is larger. In one, the result
  // never exceeds the shift asked: 900 allowed for 600 asked gives 600.
  return simulation->isResimulating() ? std::min(limit, shift) : limit;
}

// Each place that keeps its own copy of the times must move by the same amount, or uses, streams,
// utilities, services and labour would disagree. A new holder of times needs its shift here too.
// The limits are not checked again, so callers pass the shift through limitShift first.
void Operation::shiftBy(int batch, double shift) {
  for (EquipmentUnit* unit : equipmentUnits_) {
    if (!unit) continue;
    if (equalsIgnoreCase(unit->getUnitType(), "Batch")) {
      if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit)) batchUnit->shiftUse(this, batch, shift);
    } else if (equalsIgnoreCase(unit->getUnitType(), "Continuous")) {
      if (auto* continuous = dynamic_cast<ContEquipmentUnit*>(unit)) continuous->shiftStreams(this, batch, shift);
    }
  }
  auto shiftStreams = [&](const Array<Stream*>& streams) {
    for (Stream* stream : streams) {
      // Streams of another operation or batch keep their times.
      if (!stream || stream->getOperation() != this || stream->getBatchNumber() != batch) continue;
      stream->setEndTime(stream->getEndTime() + shift);
      stream->setStartTime(stream->getStartTime() + shift);
    }
  };
  shiftStreams(streams_);
  shiftStreams(emissionStreams_);
  for (Utility* utility : utilities_) {
    Stream* supply = utility ? utility->getSupplyStream() : nullptr;
    if (!supply || supply->getOperation() != this || supply->getBatchNumber() != batch) continue;
    // Both times are read before either is written, so the second cannot pick up a change made by
    // the first.
    const double start = supply->getStartTime();
    const double end = supply->getEndTime();
    utility->setStartTime(start + shift);
    utility->setEndTime(end + shift);
  }
  for (EquipmentServiceSpec* service : equipmentServices_) {
    if (!service || service->getOperationId() != operationID_ || service->getBatchNumber() != batch) continue;
    const double start = service->getStartTime();
    service->setEndTime(service->getEndTime() + shift);
    service->setStartTime(start + shift);
  }
  bool laborConverted = false;
  double laborShift = 0;
  for (LaborUsage& usage : laborUsages_) {
    if (usage.batch != batch) continue;
    // Labour is kept in display units while the shift is in s, so it is converted, once, when the
    // first usage of the batch turns up: 1800 s becomes 0.5 where the display unit is h.
    if (!laborConverted) laborShift = toDisplayUnits(getDisplayUnit("Time"), shift);
    laborConverted = true;
    usage.start += laborShift;
    usage.end += laborShift;
  }
  for (EquipmentUsageRecord* record : storageUsageRecords_) {
    EquipmentUsageEntry entry;
    // findEntry serves only as the test that the record holds this operation; the entry it fills
    // is not used.
    if (record && record->findEntry(this, entry)) record->shiftIntervals(this, batch, shift);
  }
  // Moved whatever the batch. Outside a resimulation the next move is measured from this value, so
  // asking for the same end again gives a shift of 0.
  endTime_ += shift;
  startTime_ += shift;
}

}  // namespace bw
