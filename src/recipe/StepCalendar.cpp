// Fitting a simulated batch of a step into its facility's working calendar.

#include <algorithm>
#include <ctime>
#include <vector>

#include "database/OperationTypeSets.h"
#include "foundation/EquipmentClassNames.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "recipe/SfcElement.h"
#include "recipe/StartElement.h"
#include "recipe/Step.h"
#include "recipe/WorkingCalendar.h"

namespace bw {

namespace {

// Dereferences its argument, so callers test the operation for null first.
bool isStartOperation(const Operation* operation) { return isStartElement(*operation); }

// Null gives false, so the result of a failed findOperation can be passed straight in.
bool isSemiContinuous(const Operation* operation) {
  return operation && equalsIgnoreCase(operation->getOperationMode(), "Semi-Continuous");
}

// The unit the continuous operation runs in; null for any other operation.
const IEquipmentUnit* unitRunIn(const Operation* operation) {
  const auto* continuous = dynamic_cast<const IContOperation*>(operation);
  return continuous ? continuous->getCurrentUnit() : nullptr;
}

std::string notFittedText(const Operation& operation) {
  return "Could not fit Operation " + operation.getName() +
         " into the specified Calendar. The Gantt chart will not be adjusted according to the specified Calendar. "
         "Some operations take longer time than the specified working hours, overtime hours may be required.";
}

}  // namespace

// In a just-in-time resimulation each element's unit procedure refreshes its own times; otherwise,
// also with no simulation at all, the batch times are refreshed as a whole.
void Step::refreshTimesAfterPass(int batch) {
  const auto* run = dynamic_cast<const Simulation*>(simulation);
  if (run && run->isResimulating() && run->getOptions().JustInTimeSchedule) {
    for (int i = 0; i < sfcTable.getElementCount(); ++i) sfcTable.getElementAt(i)->refreshUnitProcedureTimes(batch);
    return;
  }
  refreshBatchTimes(batch);
}

// Works in two passes: the first collects a fitted start for each position, the second moves the
// operations. The first pass therefore still reads simulated times when it measures durations and
// offsets, and an operation that cannot be fitted ends the method before any moveToTime call.
void Step::fitToCalendar(int batch, const std::tm* runStart, const std::string& algorithmOption) {
  if (!facility || facility->getCalendarId() == 0 || !runStart) return;
  WorkingCalendar calendar(facility->getCalendarId());
  if (!calendar.hasWorkingTimes()) return;
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January
  // 2024.
  const dao::DateTime base = dao::DateTime::fromParts(runStart->tm_year + 1900, runStart->tm_mon + 1,
                                                      runStart->tm_mday, runStart->tm_hour, runStart->tm_min,
                                                      runStart->tm_sec);
  if (!base.isValid()) return;
  calendar.start(base, lastBatchStartTime, lastBatchEndTime);
  if (calendar.isAlwaysWorking()) return;

  const int count = operationSequence.getCount();
  // Both vectors are indexed by position in operationSequence. A position is done once the loop
  // has visited it or a chain has taken it in, so a chained operation is not fitted a second time
  // on its own.
  std::vector<char> done(static_cast<std::size_t>(count), 0);
  std::vector<double> fitted(static_cast<std::size_t>(count), 0.0);
  COperationSpecificEquipmentCalendarSet typeRows;
  for (int i = 0; i < count; ++i) {
    if (done[static_cast<std::size_t>(i)]) continue;
    done[static_cast<std::size_t>(i)] = 1;
    Operation* operation = findOperation(operationSequence[i]);
    if (!operation) continue;
    if (typeRows.OpenSet(operation->getOperationTypeId())) {
      operation->setStartDuringNonWorkingTime(typeRows.m_StartDuringNonWorkingTime);
      operation->setEndDuringNonWorkingTime(typeRows.m_EndDuringNonWorkingTime);
    }
    if (isStartOperation(operation)) continue;
    const bool semiContinuous = isSemiContinuous(operation);
    const double before = operation->getStartTime();
    double start = before;
    int last = i;
    // A semi-continuous chain is fitted as one block, from its first operation's start to the
    // chain's end; last receives the position of the last operation walked.
    double end = semiContinuous ? getSemiContinuousChainEnd(operation, done, last) : operation->getEndTime();
    const double earliest = getCalendarEarliestStart(i, fitted, batch, algorithmOption);
    if (!calendar.fitOperation(operation, earliest, start, end)) {
      showMessage(notFittedText(*operation));
      return;
    }
    fitted[static_cast<std::size_t>(i)] = start;
    if (!semiContinuous) continue;
    // The chain's later operations keep their places relative to its first.
    for (int j = i + 1; j <= last && j < count; ++j) {
      Operation* chained = findOperation(operationSequence[j]);
      // With the first operation moved from 10 to 14, one that started at 12 gets 16. Positions in
      // between that are not done lie outside the chain and get their own turn in the outer loop.
      if (done[static_cast<std::size_t>(j)] && isSemiContinuous(chained))
        fitted[static_cast<std::size_t>(j)] = chained->getStartTime() + (start - before);
    }
  }
  typeRows.CloseSet();

  for (int i = 0; i < count; ++i) {
    Operation* operation = findOperation(operationSequence[i]);
    if (!operation || isStartOperation(operation)) continue;
    // moveToTime is given the new end: an operation simulated from 8 to 11 and fitted at 14 is
    // moved to 17.
    operation->moveToTime(fitted[static_cast<std::size_t>(i)] + (operation->getEndTime() - operation->getStartTime()),
                          batch);
  }
  refreshTimesAfterPass(batch);
}

// Returns the first match at or after the given position. The test for a null unit matters because
// unitRunIn also gives null for operations that are not continuous, which would otherwise match.
Operation* Step::findSemiContinuousOperationInUnit(int from, const IEquipmentUnit* unit) const {
  for (int j = std::max(from, 0); j < operationSequence.getCount(); ++j) {
    Operation* operation = findOperation(operationSequence[j]);
    if (isSemiContinuous(operation) && unit && unitRunIn(operation) == unit) return operation;
  }
  return nullptr;
}

// Recurses downstream along the streams. Each operation is marked done before its streams are
// read, so units feeding each other in a loop cannot make the walk endless. An operation without
// streams gives 0.
double Step::getSemiContinuousChainEnd(Operation* operation, std::vector<char>& done, int& last) const {
  if (!operation) return 0;
  const int position = operationSequence.find(operation->getId());
  if (position >= 0 && position < static_cast<int>(done.size())) {
    done[static_cast<std::size_t>(position)] = 1;
    last = position;
  }
  const IEquipmentUnit* own = unitRunIn(operation);
  double end = 0;
  for (Stream* stream : operation->getStreams()) {
    if (!stream) continue;
    const auto* destination = dynamic_cast<const EquipmentUnit*>(stream->getToUnit());
    // A stream into the operation's own unit does not continue the chain; it counts by its end
    // time.
    if (destination && equalsIgnoreCase(destination->getUnitType(), "Continuous") && stream->getToUnit() != own) {
      // The chain goes on in the operation that runs in the destination; one already walked
      // (or none at all) ends it here, so that the walk stops and keeps this stream's end.
      Operation* next = findSemiContinuousOperationInUnit(last, stream->getToUnit());
      const int at = next ? operationSequence.find(next->getId()) : -1;
      if (at >= 0 && at < static_cast<int>(done.size()) && !done[static_cast<std::size_t>(at)]) {
        end = getSemiContinuousChainEnd(next, done, last);
        continue;
      }
    }
    end = std::max(end, stream->getEndTime());
  }
  return end;
}

// The result starts at the simulated start and is only ever raised, so it never lies before that
// start. A bad position or a missing operation gives 0. Earlier positions must already be fitted,
// as their new starts are read here.
double Step::getCalendarEarliestStart(int position, const std::vector<double>& fittedStarts, int batch,
                                      const std::string& algorithmOption) const {
  if (position < 0 || position >= operationSequence.getCount()) return 0;
  Operation* operation = findOperation(operationSequence[position]);
  if (!operation) return 0;
  double earliest = operation->getStartTime();
  std::vector<EquipmentUnit*> units;
  for (int k = 0; k < operation->getEquipmentUnitCount(); ++k) {
    EquipmentUnit* unit = operation->getEquipmentUnit(k);
    // Buffer tanks, the operation's emission condensers and units whose selection priority differs
    // from the batch number do not hold the operation back.
    if (!unit || isBufferTankClassName(unit->getClassName()) || operation->usesEmissionCondenser(unit) ||
        unit->getSelectionPriority() != batch)
      continue;
    units.push_back(unit);
    earliest = std::max(earliest, unit->getEndTimeBeforeOperation(operation, batch));
  }
  auto fittedAt = [&](int j) { return j < static_cast<int>(fittedStarts.size()) ? fittedStarts[static_cast<std::size_t>(j)] : 0.0; };

  // Unless the chart is taken literally, order comes from the equipment: each unit is traced back
  // to the nearest earlier operation that uses it.
  if (!Operation::isLiteralSfc(algorithmOption)) {
    for (EquipmentUnit* unit : units) {
      for (int j = position - 1; j >= 0; --j) {
        Operation* before = findOperation(operationSequence[j]);
        int index = 0;
        if (!before || !before->findEquipmentUnitIndex(unit->getId(), &index)) continue;
        auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
        if (batchUnit && equalsIgnoreCase(unit->getUnitType(), "Batch")) {
          // The unit is released as long after the fitted start as it was after the simulated one:
          // started at 5, released at 9 and fitted at 12 gives 16.
          if (const ContentsHistoryEntry* use = batchUnit->findContentsTableEntry(before, batch))
            earliest = std::max(earliest, fittedAt(j) + (use->getEndTime() - before->getStartTime()));
        }
        // Stops at the nearest earlier user of the unit, even if it set no limit.
        break;
      }
    }
    return earliest;
  }
  // Taken literally, the chart lets just the preceding operation count, whatever units it uses.
  if (position >= 1) {
    Operation* before = findOperation(operationSequence[position - 1]);
    if (before && !isStartElement(*before)) {
      Array<long> blockStarts;
      // If the preceding operation ran from 5 to 8 and is fitted at 12, a parallel one may start
      // at 12, a serial one at 15.
      const bool parallel = areTwoOperationsInParallel(before->getId(), operation->getId(), blockStarts);
      earliest = std::max(earliest, parallel ? fittedAt(position - 1)
                                             : fittedAt(position - 1) + (before->getEndTime() - before->getStartTime()));
    }
  }
  return earliest;
}

}  // namespace bw
