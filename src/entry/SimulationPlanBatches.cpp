// The batch loop of a production plan: one batch of the row's step per plan detail row, in
// row order, each placed in time against the earlier ones (the row's earliest start, the
// plant's equipment freed by earlier batches, overlap, the batch interval, the literal-SFC
// rule), then simulated and booked.

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldDataLimits.h"
#include "database/FieldRowColumns.h"
#include "database/PlanSets.h"
#include "database/ReferenceConnections.h"
#include "engine/Simulation.h"
#include "entry/PlanBatchCounts.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/RunMessages.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"
#include "platform/dao/DateTime.h"
#include "platform/dao/Transaction.h"
#include "platform/dao/Value.h"
#include "properties/MaterialsConnection.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// A read lock on each reference database the run keeps open (equipment, catalog, materials),
// held for one batch: each of a batch's many small reads otherwise takes and drops the lock
// and checks the file for a change, some hundred system calls a batch. A writer of those
// files waits for the batch's end.
class ReferenceReads {
 public:
  ReferenceReads() {
    std::vector<std::shared_ptr<dao::Database>> open = keptReferenceConnections();
    if (auto materials = keptMaterialsDatabase(); materials && std::find(open.begin(), open.end(), materials) == open.end())
      open.push_back(std::move(materials));
    held_.reserve(open.size());
    for (auto& db : open) {
      auto reads = std::make_unique<dao::ReadTransaction>(db.get(), true);
      held_.push_back({std::move(db), std::move(reads)});
    }
  }
  ReferenceReads(const ReferenceReads&) = delete;
  ReferenceReads& operator=(const ReferenceReads&) = delete;

 private:
  struct Held {
    std::shared_ptr<dao::Database> db;  // declared first: it outlives its transaction
    std::unique_ptr<dao::ReadTransaction> reads;
  };
  std::vector<Held> held_;
};

// Differences of at most this many seconds are no time at all.
constexpr double kNoTime = 1e-10;
constexpr long kBatchPastTheClock = 10001363;

// Seconds from `from` to `to`. Both are local times without daylight saving, so they are
// compared as two times of one clock, whatever the machine's zone.
double secondsBetween(std::tm from, std::tm to) {
  return std::difftime(timegm(&to), timegm(&from));
}

// The step element of the run whose step has that id; null when none.
SfcElement* findStepElement(const Simulation& simulation, long stepID) {
  for (const auto& held : simulation.getStepElements()) {
    auto* element = dynamic_cast<SfcElement*>(held.get());
    if (element && element->getStep() && element->getStep()->getId() == stepID) return element;
  }
  return nullptr;
}

// The position of the step's plant among the run's plants; -1 when it is not there.
int plantPosition(const Simulation& simulation, const Step& step) {
  const Facility* facility = step.getFacility();
  if (!facility) return -1;
  for (int i = 0; i < simulation.getFacilityCount(); ++i) {
    const auto* held = dynamic_cast<const Facility*>(simulation.getFacility(i));
    if (held && held->getId() == facility->getId()) return i;
  }
  return -1;
}

// After a batch: when the plant's batch units are free again (inventory locations never
// hold a batch back), and generic batch units sized to what they held.
void bookPlant(const Step& step, double* freeTime) {
  if (freeTime) *freeTime = 0;
  for (EquipmentUnit* unit : step.getEquipmentUnits()) {
    if (!unit) continue;
    const std::string type = unit->getUnitType();
    const std::string className = unit->getClassName();
    const bool batchType = equalsIgnoreCase(type, "Batch");
    if (batchType && EquipmentUnit::isInventoryLocationClass(className)) continue;
    if (batchType && freeTime) *freeTime = std::max(*freeTime, unit->getLastEndTime());
    if ((unit->getClassRoles() & class_role::kGenericBatch) && (type == "Batch" || type == "Continuous" || type == "ContinuousStorage"))
      unit->sizeToMaximumVolume();
  }
}

// Each requirement of the plan that adds no batch, and each of its rows that disagree on its
// batches, told once a run as a warning of the run's first step (the plan's own messages
// count with it).
void tellRequirementsWithoutBatches(const Simulation& simulation, long planID) {
  dao::Database* project = getProjectDB();
  auto* first = dynamic_cast<Step*>(simulation.getStep(0));
  if (!project || !project->IsOpen() || !first) return;
  std::vector<std::string> texts = requirementsWithoutBatches(*project, planID);
  for (std::string& text : planRowsThatDisagree(*project, planID)) texts.push_back(std::move(text));
  for (const std::string& text : texts) tellRunMessage(first, StepMessageCounter::Warning, text, "\t");
}

}  // namespace

bool Simulation::simulatePlanBatches(long planID, const std::string& /*planName*/,
                                     std::vector<double>& facilityFreeTimes, bool* cancelled) {
  if (cancelled) *cancelled = false;
  CPPDetailSet detail;
  if (!detail.OpenSet(planID)) {
    detail.CloseSet();
    return false;
  }
  writeRunHistoryHeader();
  writeToRunFile(RunFile::SEQ, "Simulation Sequence:\r\n\r\n");
  if (!isResimulating()) tellRequirementsWithoutBatches(*this, planID);
  if (detail.IsEOF()) {
    detail.CloseSet();
    return false;
  }
  const bool literalSfc = Operation::isLiteralSfc(getAlgorithmOption());
  const bool justInTime = getOptions().JustInTimeSchedule != 0;
  const auto stop = [&] {
    if (cancelled) *cancelled = true;
    detail.CloseSet();
    return false;
  };

  // The local time a stored date stands for.
  const auto dateOf = [](const dao::DateTime& date) {
    std::optional<std::tm> time;
    storeDate(date, time);
    return time.value_or(std::tm{});
  };
  int batch = 0;
  double previousStart = 0;
  Step* lastStep = nullptr;
  for (detail.MoveFirst(); !detail.IsEOF(); detail.MoveNext()) {
    // The row as read, before its batch number is written.
    const long stepID = detail.m_StepID;
    const std::optional<dao::DateTime> earliest =
        detail.IsFieldNull(&detail.m_EarliestStartTime) || !detail.m_EarliestStartTime.isValid()
            ? std::nullopt
            : std::optional<dao::DateTime>(detail.m_EarliestStartTime);
    const bool overlap = !detail.IsFieldNull(&detail.m_Overlap) && detail.m_Overlap;
    const bool intervalGiven =
        !detail.IsFieldNull(&detail.m_BatchTimeInterval) && detail.m_BatchTimeInterval != kParameterNotGiven;
    const double intervalValue = detail.m_BatchTimeInterval;
    const std::string intervalUnit = detail.m_BatchTimeIntervalUOM;
    SfcElement* element = findStepElement(*this, stepID);
    Step* step = element ? element->getStep() : nullptr;
    if (!step) {
      writeToRunFile(RunFile::DBG,
                     "ERROR: Step in Production Plan not found\r\n\tStepID: " + std::to_string(stepID) + "\r\n");
      continue;
    }
    lastStep = step;
    const std::optional<std::tm>& runStart = getRunStartTime();
    // The row's own lower bound for the start: its earliest start after the run's.
    const double rowEarliest = earliest && runStart ? std::max(0.0, secondsBetween(*runStart, dateOf(*earliest))) : 0.0;
    // A batch its row would start past the clock holds no time a result can: one error naming
    // the row, and neither it nor a later batch (they would start later still) is simulated.
    const double byInterval = batch > 0 && intervalGiven
                                  ? previousStart + convertUserToInternalUnits(intervalUnit, intervalValue, 1.0, 1.0)
                                  : 0.0;
    if (std::max(rowEarliest, byInterval) > kLargestResultValue) {
      const bool intervalSetIt = byInterval >= rowEarliest;
      const std::string text = formatErrorMessage(
          kBatchPastTheClock, "ProductionPlanDetail row " + std::to_string(detail.m_LineItemID),
          intervalSetIt ? "BatchTimeInterval holds " + shownFieldValue(dao::Value(intervalValue), intervalUnit)
                        : "EarliestStartTime holds a date " + formatGeneral(rowEarliest, 12) + " s after the run's start",
          std::to_string(batch + 1), formatGeneral(std::max(rowEarliest, byInterval), 12) + " s");
      tellRunMessage(step, StepMessageCounter::Error, text, "\t");
      break;
    }
    ++batch;
    double own = 0;  // the row's own lower bound for the start
    guardDao([&] {
      detail.Edit();
      detail.m_BatchNumber = static_cast<short>(batch);
      detail.Update();
    });
    writeToRunFile(RunFile::DBG, "\r\nSimulation Sequence for Step " + step->getName() + " is: \r\n");

    if (getInterleaveOption() || isResimulating()) {
      readPlanBatchSequence(step, batch);
      step->resetTransitionTokens();
      step->resetElementFlags();
    }

    if (earliest && runStart) {
      const double after = rowEarliest;
      if (after > 0) {
        own = after;
        if (after > element->getStartTime()) element->setStartTime(after);
        setEquipmentAvailableFrom(step, after);
      }
    }

    const int plant = plantPosition(*this, *step);
    double* freeTime =
        plant >= 0 && plant < static_cast<int>(facilityFreeTimes.size()) ? &facilityFreeTimes[static_cast<std::size_t>(plant)]
                                                                          : nullptr;
    const double plantFree = freeTime && *freeTime > element->getStartTime() ? *freeTime : 0.0;

    if (isResimulating() && !literalSfc && intervalGiven) element->setStartTime(plantFree);

    step->setOverlapBatches(overlap);
    if (!overlap) {
      own = std::max(own, plantFree);
      if (own > element->getStartTime()) element->setStartTime(own);
    }

    if (literalSfc && batch > 1 && (!justInTime || step->hasParallelBlocks())) {
      const double literal = getLiteralSfcBatchStart(step, batch);
      if (literal > element->getStartTime()) {
        element->setStartTime(literal);
        setEquipmentAvailableFrom(step, literal);
      }
    }

    writeToRunFile(RunFile::SEQ, "\tBatch " + std::to_string(batch) + ": Step: " + step->getName() + " (version: " +
                                     step->getVersionName() + ")\r\n");

    element->setSimulated(false);
    step->resetActiveLists();
    step->setUnitProcedureElementsSimulated(false);
    step->markAllOperationsUnsimulated();

    double interval = 0;
    if (intervalGiven) {
      interval = convertUserToInternalUnits(intervalUnit, intervalValue, 1.0, 1.0);
      if (interval > kNoTime) step->setHasBatchTimeInterval(true);
    }

    const bool askSemiContinuous = !literalSfc && justInTime && batch > 1;
    {
      // As in a batch run: the batch's reads (every operation's schedule constraints and
      // parameters, the schedule's recipe) in one transaction of the step's and the project's
      // databases, so that what is asked again within the batch is answered from the read.
      const dao::ReadTransaction stepReads(getStepDB(static_cast<unsigned long>(stepID)));
      const dao::ReadTransaction projectReads(getProjectDB());
      const ReferenceReads referenceReads;
      if (!step->evaluateActiveList(batch) || element->simulate(batch) == 2) return stop();

      if (justInTime && !isResimulating()) {
        step->scheduleJustInTime(batch, getAlgorithmOption(), false);
        element->refreshTimes(batch);
        const double shift = getBatchStartShift(step, own, batch);
        if (shift == 0 || step->hasRecordForBatch(batch)) {
          step->refreshBatchTimes(batch);
        } else {
          step->shiftBatch(shift, batch, askSemiContinuous);
          element->refreshTimes(batch);
        }
      }
    }

    if (literalSfc && batch > 1 && !justInTime) {
      own = getBatchStartShift(step, own, batch);
      if (own == 0)
        step->refreshBatchTimes(batch);
      else if (getInterleaveOption())
        step->shiftPlanBatch(own, batch, askSemiContinuous);
      else if (step->hasRecordForBatch(batch) || (isResimulating() && !overlap))
        step->refreshBatchTimes(batch);
      else
        step->shiftBatch(own, batch, askSemiContinuous);
      element->refreshTimes(batch);
    }

    // A batch that comes sooner after the previous one than the interval allows moves later.
    if (intervalGiven && batch > 1 && interval > kNoTime && interval > element->getStartTime() - previousStart) {
      step->shiftBatch(element->getStartTime() - previousStart - interval, batch, false);
      element->refreshTimes(batch);
    }

    if (!(justInTime && isResimulating())) {
      const std::optional<std::tm>& runStart = getRunStartTime();
      step->fitToCalendar(batch, runStart ? &*runStart : nullptr, getAlgorithmOption());
      element->refreshTimes(batch);
    }

    step->endBatch(batch);
    step->countSimulatedBatch();
    if (getRunType() == kPlanRun) {
      step->addBatchKeyOutput(batch);
      step->addBatchKeyInputMass(batch);
    }

    if (ISimStatus* status = currentStatus; status && status->advance(0) == 0) return stop();
    writeToRunFile(RunFile::SEQ, "\r\n\t\tDone Simulating the Batch\r\n\r\n");

    bookPlant(*step, freeTime);
    // The limits the step's first batch sets, from what its units held (its generic units
    // sized by then), as after the one batch of a step run.
    if (getRunType() == kPlanRun && step->getSimulatedBatchCount() == 1) step->calculatePotentialBatchSize();
    previousStart = element->getStartTime();
    step->addPlanBatchTime(batch, previousStart);
  }

  if (isResimulating() && justInTime && lastStep) {
    restoreInterleavedBatchNumbers();
    replanBackwards(lastStep, batch + 1, detail, true);
  }
  detail.CloseSet();
  return true;
}

}  // namespace bw
