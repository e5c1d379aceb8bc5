// A production plan's second look at its schedule: equipment that a later batch uses while
// an earlier batch still has uses of it to come (interleaved across batches) makes the
// contents computed batch by batch wrong; with the user's consent the plan is simulated
// again in a sequence that runs every interleaved use inside the batch whose span it falls
// in. Also the plan's other step-level schedule services: the literal-SFC start of a later
// batch, the resets before the second pass and the backward re-planning walk.

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/EngineRecordset.h"
#include "database/PlanSets.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/host/Prompt.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/Step.h"

namespace bw {

using simread::stepOf;

namespace {

constexpr char kResimulationQuestion[] =
    "\nSome equipment is scheduled to be interleaved across batches during simulation.\n"
    "Because of this schedule, re-simulation may be required to produce correct equipment contents.\n"
    "Do you want to re-simulate the production plan?";

// The classes whose units never set when a later batch may start.
bool isLiteralSfcClass(const std::string& className) {
  return !EquipmentUnit::isInventoryLocationClass(className) && !EquipmentUnit::isBufferTankClass(className);
}

bool sameUse(const EquipmentUseRecord& a, const EquipmentUseRecord& b) {
  return a.batch == b.batch && a.stepId == b.stepId && a.unitProcedureId == b.unitProcedureId &&
         a.operationId == b.operationId;
}

// Positions in `records` of the first and the last record of the batch; -1 when none.
int firstOfBatch(const std::vector<EquipmentUseRecord>& records, int batch) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].batch == batch) return static_cast<int>(i);
  return -1;
}

int lastOfBatch(const std::vector<EquipmentUseRecord>& records, int batch) {
  for (std::size_t i = records.size(); i-- > 0;)
    if (records[i].batch == batch) return static_cast<int>(i);
  return -1;
}

// Where the window of batch k opens: at its own first use, or earlier, just after the first
// use of batch k - 1, so that uses of k that came before are taken in; `previous` when the
// batch has neither.
int windowStart(const std::vector<EquipmentUseRecord>& records, int batch, int previous) {
  const int own = firstOfBatch(records, batch);
  if (batch < 2) return own >= 0 ? own : previous;
  const int before = firstOfBatch(records, batch - 1);
  const int afterEarlier = before >= 0 ? before + 1 : previous;
  return own >= 0 ? std::min(own, afterEarlier) : afterEarlier;
}

// The highest batch of the records: a batch whose uses all come before the last record's
// (a later batch interleaved into an earlier one) still has its window.
int lastBatchOf(const std::vector<EquipmentUseRecord>& records) {
  int last = 0;
  for (const EquipmentUseRecord& record : records) last = std::max(last, record.batch);
  return last;
}

}  // namespace

// --- Literal-SFC start of a later batch ---

double Simulation::getLiteralSfcBatchStart(Step* step, int batch) const {
  if (!step || batch <= 1) return 0;
  const Array<EquipmentUnit*> units = step->getEquipmentUnits();
  const auto tank = [](const EquipmentUnit* unit) { return unit->isBufferTank(); };
  const auto continuous = [](const EquipmentUnit* unit) { return unit->getUnitType() == "Continuous"; };
  if (units.getCount() == 1 && tank(units[0])) return 0;
  if (units.getCount() == 2 && ((continuous(units[0]) && tank(units[1])) || (continuous(units[1]) && tank(units[0]))))
    return 0;
  bool holdsBatchUnit = false;
  for (const EquipmentUnit* unit : units)
    holdsBatchUnit = holdsBatchUnit || (equalsIgnoreCase(unit->getUnitType(), "Batch") && !tank(unit));
  Facility* facility = step->getFacility();
  if (!holdsBatchUnit || !facility) return 0;

  // In the re-simulation pass a pool member serves this batch only when the step chose it
  // (or chose none of the pool).
  const auto servesBatch = [&](const EquipmentUnit* unit) {
    if (!isResimulating() || unit->getRequestedId() == 0) return true;
    bool chosen = false;
    for (const EquipmentUnit* member : step->getUnitsRequestedThrough(unit->getRequestedId())) {
      if (member->getSelectionPriority() != batch) continue;
      if (member == unit) return true;
      chosen = true;
    }
    return !chosen;
  };
  struct Candidate {
    double end;         // C
    double batchStart;  // D
  };
  std::vector<Candidate> candidates;
  for (int i = 0; i < facility->getEquipmentUnitCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(facility->getEquipmentUnit(i));
    if (!unit || !equalsIgnoreCase(unit->getUnitType(), "Batch") || !isLiteralSfcClass(unit->getClassName()) ||
        isSharedExclusiveEquipment(unit->getId()) || !servesBatch(unit))
      continue;
    int index = 0;
    const double end = facility->findUsageRecord(unit->getId(), index) && facility->getUsageRecord(index)
                           ? facility->getUsageRecord(index)->getLastEndTime()
                           : unit->getLastEndTime();
    candidates.push_back({end, unit->getStartTimeOfBatch(1)});
  }
  for (const EquipmentUsageRecord* record : facility->getUsageRecords()) {
    if (!record || !equalsIgnoreCase(record->getEquipmentType(), "Batch") ||
        !isLiteralSfcClass(record->getClassName()) || isSharedExclusiveEquipment(record->getEquipmentId()))
      continue;
    candidates.push_back({record->getLastEndTime(), record->getStartTimeOfBatch(1)});
  }
  double latest = 0;  // T
  for (const Candidate& candidate : candidates) latest = std::max(latest, candidate.end);
  double best = std::numeric_limits<double>::max();
  double shift = 0;
  for (const Candidate& candidate : candidates) {
    // A unit batch 1 did not use says nothing about where the batch starts.
    if (candidate.batchStart >= kNotGiven) continue;
    const double earliest = candidate.batchStart + (latest - candidate.end);  // E
    if (earliest < best) {
      best = earliest;
      shift = candidate.end - candidate.batchStart;
    }
  }
  return shift;
}

// --- Interleaved equipment ---

bool Simulation::checkInterleavedEquipment() {
  std::vector<EquipmentUseRecord> schedule;
  if (!offerResimulation(schedule)) return false;
  normalizeEquipmentSchedule(schedule);
  return buildResimulationSequence(schedule);
}

bool Simulation::offerResimulation(std::vector<EquipmentUseRecord>& schedule) {
  if (!hasInterleavingCandidates()) return false;
  std::vector<EquipmentUseRecord> interleaved;
  if (!readEquipmentSchedule(schedule) || !findInterleavedUses(schedule, interleaved) ||
      !askYesNo(kResimulationQuestion)) {
    schedule.clear();
    return false;
  }
  return true;
}

std::vector<long> Simulation::getBufferTankIds() const {
  std::vector<long> ids;
  for (const std::unique_ptr<ISfcElement>& element : getStepElements()) {
    const auto* own = dynamic_cast<const SfcElement*>(element.get());
    const Step* step = own ? own->getStep() : nullptr;
    if (!step) continue;
    for (const EquipmentUnit* unit : step->getEquipmentUnits())
      if (unit && unit->isBufferTank() && std::find(ids.begin(), ids.end(), unit->getId()) == ids.end())
        ids.push_back(unit->getId());
  }
  return ids;
}

bool Simulation::hasInterleavingCandidates() const {
  if (!getBufferTankIds().empty()) return true;
  if (getSharedExclusiveEquipment().getCount() == 0) return false;
  CPPDetailSet detail;
  bool found = false;
  if (detail.OpenSet(getPlanId())) {
    guardDao([&] {
      for (; !detail.IsEOF() && !found; detail.MoveNext()) {
        const Step* step = findStep(detail.m_StepID);
        if (!step) continue;
        for (const EquipmentUnit* unit : step->getEquipmentUnits())
          found = found || (unit && isSharedExclusiveEquipment(unit->getId()));
      }
    });
  }
  detail.CloseSet();
  return found;
}

bool Simulation::findInterleavedUses(const std::vector<EquipmentUseRecord>& schedule,
                                     std::vector<EquipmentUseRecord>& out) const {
  std::vector<EquipmentUseRecord> rest = schedule;
  while (!rest.empty()) {
    const long unitId = rest.front().equipmentId;
    const Step* owner = findStep(rest.front().stepId);
    const bool throughTank = owner && owner->hasBufferTank();
    std::vector<EquipmentUseRecord> uses;
    std::vector<EquipmentUseRecord> others;
    for (EquipmentUseRecord& record : rest) (record.equipmentId == unitId ? uses : others).push_back(record);
    rest = std::move(others);

    int end = 0;
    double endTime = 0;
    int start = 0;
    for (int k = uses.front().batch, last = lastBatchOf(uses); k <= last; ++k) {
      if (const int last = lastOfBatch(uses, k); last >= 0) {
        end = last;
        endTime = uses[static_cast<std::size_t>(end)].endTime;
      }
      if (throughTank)
        while (end + 1 < static_cast<int>(uses.size()) && uses[static_cast<std::size_t>(end + 1)].startTime < endTime)
          ++end;
      start = windowStart(uses, k, start);
      for (int i = std::max(start, 0); i <= end && i < static_cast<int>(uses.size());) {
        const EquipmentUseRecord& use = uses[static_cast<std::size_t>(i)];
        if (use.batch > k && std::find(out.begin(), out.end(), use) == out.end()) {
          out.push_back(use);
          uses.erase(uses.begin() + i);
          --end;
          continue;
        }
        ++i;
      }
    }
  }
  return !out.empty();
}

void Simulation::normalizeEquipmentSchedule(std::vector<EquipmentUseRecord>& schedule) const {
  // One record per operation use: the unit it started on first.
  for (std::size_t i = 0; i < schedule.size();) {
    std::size_t reference = i;
    bool referenceReplaced = false;
    for (std::size_t j = reference + 1; j < schedule.size();) {
      if (!sameUse(schedule[j], schedule[reference]) || schedule[j].equipmentId == schedule[reference].equipmentId) {
        ++j;
        continue;
      }
      if (schedule[j].startTime >= schedule[reference].startTime) {
        schedule.erase(schedule.begin() + static_cast<std::ptrdiff_t>(j));
        continue;
      }
      schedule.erase(schedule.begin() + static_cast<std::ptrdiff_t>(reference));
      reference = j - 1;
      referenceReplaced = referenceReplaced || reference != i;
      j = reference + 1;
    }
    // The record that moved into place i has not been a reference yet.
    if (!referenceReplaced) ++i;
  }

  // Uses that start together in one batch and step run in text-recipe order.
  std::map<std::pair<long, long>, long> numbers;
  const auto recipeNumber = [&numbers](const EquipmentUseRecord& record) {
    const auto key = std::make_pair(record.stepId, record.operationId);
    auto found = numbers.find(key);
    if (found == numbers.end())
      found = numbers.emplace(key, CSharedTextRecipeFunctions::getRecipeSequenceNumber(record.stepId,
                                                                                      record.operationId, "Operation"))
                  .first;
    return found->second;
  };
  for (std::size_t c = 0; c < schedule.size(); ++c) {
    const EquipmentUseRecord reference = schedule[c];
    const long referenceNumber = recipeNumber(reference);
    for (std::size_t j = c; j < schedule.size(); ++j) {
      const EquipmentUseRecord& other = schedule[j];
      if (other.startTime == reference.startTime && other.batch == reference.batch &&
          other.stepId == reference.stepId && other.operationId != reference.operationId &&
          recipeNumber(other) < referenceNumber)
        std::swap(schedule[j], schedule[c]);
    }
  }
}

bool Simulation::buildResimulationSequence(std::vector<EquipmentUseRecord>& schedule) {
  std::vector<UserSequenceRecord>& sequence = getUserSequenceRecords();
  sequence.clear();
  if (schedule.empty()) return true;
  const int first = schedule.front().batch;
  const int last = lastBatchOf(schedule);
  int end = 0;
  double endTime = 0;
  int start = 0;
  for (int k = first; k <= last; ++k) {
    if (const int found = lastOfBatch(schedule, k); found >= 0) {
      end = found;
      endTime = schedule[static_cast<std::size_t>(end)].endTime;
    }
    if (end < 0 || end >= static_cast<int>(schedule.size())) {
      // Every use of the batch went into earlier windows: there is no place to open it.
      schedule.clear();
      sequence.clear();
      return false;
    }
    const Step* owner = findStep(schedule[static_cast<std::size_t>(end)].stepId);
    if (owner && owner->hasBufferTank()) {
      // A later batch's use that starts with the batch's last one runs first.
      int current = end;
      for (int j = end; j < static_cast<int>(schedule.size()) && schedule[static_cast<std::size_t>(j)].startTime < endTime;
           ++j) {
        auto& candidate = schedule[static_cast<std::size_t>(j)];
        auto& closing = schedule[static_cast<std::size_t>(current)];
        if (j != current && candidate.startTime == closing.startTime && candidate.batch > closing.batch)
          std::swap(candidate, closing);
        current = j;
      }
      end = current;
    }
    start = windowStart(schedule, k, start);
    if (start < 0 || start > end) continue;

    const auto at = [&schedule](int i) -> const EquipmentUseRecord& { return schedule[static_cast<std::size_t>(i)]; };
    for (int r = start; r <= end; ++r) {
      const EquipmentUseRecord& use = at(r);
      if (use.batch == k) {
        sequence.push_back({k, k, static_cast<std::int32_t>(use.stepId), static_cast<std::int32_t>(use.stepId),
                            static_cast<std::int32_t>(use.unitProcedureId),
                            static_cast<std::int32_t>(use.unitProcedureId), static_cast<std::int32_t>(use.operationId)});
        continue;
      }
      if (use.batch < k) continue;
      // Placed under the unit procedure of the batch's nearest use before it, else after it.
      long placement = use.unitProcedureId;
      bool placed = false;
      for (int p = r - 1; p >= start && !placed; --p)
        if (at(p).batch == k) {
          placement = at(p).unitProcedureId;
          placed = true;
        }
      for (int p = r + 1; p <= end && !placed; ++p)
        if (at(p).batch == k) {
          placement = at(p).unitProcedureId;
          placed = true;
        }
      sequence.push_back({use.batch, k, static_cast<std::int32_t>(use.stepId), static_cast<std::int32_t>(at(start).stepId),
                          static_cast<std::int32_t>(use.unitProcedureId), static_cast<std::int32_t>(placement),
                          static_cast<std::int32_t>(use.operationId)});
    }
    schedule.erase(schedule.begin() + start, schedule.begin() + end + 1);
    end = start - 1;
  }
  return true;
}

// --- Resets before the second pass ---

void Simulation::resetStepsForResimulation() {
  for (int i = 0; i < getStepCount(); ++i) {
    if (Step* step = stepOf(getStep(i))) {
      step->clearRunResults();
      step->resetOperationResults();
    }
  }
}

void Simulation::resetStepElements() {
  for (const std::unique_ptr<ISfcElement>& element : getStepElements()) {
    auto* own = dynamic_cast<SfcElement*>(element.get());
    if (!own) continue;
    own->setStartTime(0);
    if (Step* step = own->getStep()) {
      step->emptyChartTable();
      step->clearCharts();
    }
  }
}

// --- Backward re-planning ---

std::vector<std::pair<Step*, int>> Simulation::replanBackwards(Step* step, int batch, CPPDetailSet& detail,
                                                               bool fitCalendar) {
  std::vector<std::pair<Step*, int>> walked;
  Step* current = step;
  const std::string algorithm = getAlgorithmOption();
  const std::optional<std::tm>& planStart = getPlanStartTime();
  guardDao([&] {
    if (detail.IsEOF() && detail.IsBOF()) return;
    for (detail.MoveLast(); !detail.IsBOF(); detail.MovePrev()) {
      for (const std::unique_ptr<ISfcElement>& element : getStepElements()) {
        auto* own = dynamic_cast<SfcElement*>(element.get());
        if (own && own->getStep() && own->getStep()->getId() == detail.m_StepID) {
          current = own->getStep();
          --batch;
          break;
        }
      }
      walked.emplace_back(current, batch);
      if (!current) continue;
      // First against the batch before it, then on its own.
      current->scheduleJustInTime(batch, algorithm, true);
      current->scheduleJustInTime(batch, algorithm, false);
      if (fitCalendar) current->fitToCalendar(batch, planStart ? &*planStart : nullptr, algorithm);
    }
  });
  return walked;
}

}  // namespace bw
