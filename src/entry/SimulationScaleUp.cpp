// The scale-up roads: each driver simulates the step at its present scale on a fresh
// simulation, writes the step's [Step] row, derives its target batch size, sets the units'
// initial contents for the new scale and hands over to scaleStep, which scales the step in
// memory and in the step database and simulates it at the new scale, from its parameters as
// stored. The undo takes the last scaling back: every value that scaling changed returns to
// what it was before it.
//
// Batch sizes are kmol on the step's batch-size basis, as [BatchSize] holds them; a size
// the user gives converts with [BatchSizeMW]. Every write of the step database belongs to
// one transaction that only a successful scaling commits: a driver that answers 0 leaves
// the step database as it was.

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/ProcessSets.h"
#include "database/StepSet.h"
#include "database/StepTableSets.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "entry/RunSupport.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/MessageSink.h"
#include "platform/material/VNMaterialEntry.h"
#include "platform/siblings/SharedPrevScaleInvariantOperation.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "properties/CMaterialPropertySet.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"

namespace bw {

namespace {

enum class Target { Max, Min, MinInUnit, NTimes, Original, Unit, Size, InputSize, Undo };

constexpr char kStepMissing[] = "ERROR: Could not find step in database!";
constexpr char kZeroTarget[] = "You chose to scale up to a zero batch size!";
constexpr char kBatchSizeMissing[] =
    "The Batch Size for the Step is missing.\n  Please simulate the step (simulate STEP) before scaling it.";
constexpr char kBatchSizeZero[] =
    "The Batch Size for the Step is 0.0.\n  Please simulate the step (simulate STEP) before scaling it.";
constexpr char kNothingScaled[] =
    "The batch size stays as it is: nothing is scaled, and an undo still takes back the scaling before.";
constexpr char kNotScaled[] = "The Step was not scaled: its parameters and scale factors are as they were.";
constexpr char kNothingToUndo[] =
    "The Step has no earlier batch size to go back to: there is no scaling to undo, and nothing was changed.";
constexpr char kUndoneAlready[] =
    "The Step's last scaling was undone already: there is no scaling to undo, and nothing was changed.";
constexpr char kNoRecordToUndo[] =
    "The Step's last scaling kept no record of the values it changed: it cannot be undone, and nothing was changed.";
constexpr char kUnitNotInStep[] =
    "The specified equipment unit is not in the step recipe.  Please specify another equipment unit!";
constexpr char kPreviousStepNotScaled[] =
    "The amount of output intermediate transferred from the previous Step has been scaled to the current Step "
    "scale. However, the recipe for the previous Step has not been scaled. This means that simulating the previous "
    "Step will overwrite the amount of output intermediate transferred to the current Step. To resolve this "
    "discrepancy, please scale the previous Step to produce the amount of output intermediate required by the "
    "current Step.";

Step* firstStepOf(const Simulation& simulation) { return dynamic_cast<Step*>(simulation.getFirstStep()); }

bool isGiven(double value) { return std::isfinite(value) && std::fabs(value) < kNotGiven; }

// The status the run took (selectStatus); never null inside a run.
ISimStatus& status() { return *Simulation::selectStatus(currentStatus); }

// Batch 1 of the step from the start of its chart; false when it failed or was cancelled.
bool simulateBatchOne(Simulation& simulation, Step& step) {
  auto* element = dynamic_cast<SfcElement*>(simulation.getStepElement(0));
  if (!element) return false;
  element->setSimulated(false);
  step.resetActiveLists();
  step.setUnitProcedureElementsSimulated(false);
  step.markAllOperationsUnsimulated();
  if (!step.evaluateActiveList(1)) return false;
  const int result = element->simulate(1);
  return result != 1 && result != 2;
}

void writeBatchDone() { writeToRunFile(RunFile::SEQ, "\r\n\t\tDone Simulating the Batch\r\n"); }

// What the scaled run and the design's run share after the step ran: just in time as a
// batch run moves it, the results' start time, the continuous operations and the batch's
// close. False when the continuous pass was cancelled.
bool finishScaledBatch(Simulation& simulation, Step& step, long stepID, int& passResult, const char* closedLabel) {
  const std::string algorithm = simulation.getAlgorithmOption();
  if (simulation.getOptions().JustInTimeSchedule) {
    step.scheduleJustInTime(1, algorithm, false);
    step.shiftBatch(simulation.getBatchStartShift(&step, 0, 1), 1, true);
  }
  simulation.getResultsStartTime() = Simulation::localTimeNow();
  simulation.readStepStartDate(stepID);
  const std::optional<std::tm>& calendarStart = simulation.getResultsStartTime();
  step.fitToCalendar(1, calendarStart ? &*calendarStart : nullptr, algorithm);
  passResult = simulation.simulateContinuousOperations();
  if (passResult == 2) return false;
  step.endBatch(1);
  step.countSimulatedBatch();
  if (closedLabel) simulation.addTimingTick(closedLabel);
  return true;
}

// The step's output, yield and batch-size results of the batch just closed. No scaled or
// designed run stores output materials: a scale-up stores them when it publishes the step
// (EngineEntry::publishScaleUpResults), and a design keeps the step's as they are.
void calculateBatchResults(Simulation& simulation, Step& step) {
  step.calculateOutputMaterials(false);
  simulation.collectStepReactions();
  step.calculatePotentialBatchSize();
}

// kmol of `size` in `unit` with the molecular weight; false (after a message) when a mass
// cannot be turned into kmol.
bool toBatchSize(double size, const std::string& unit, double molecularWeight, double& kmol,
                 const std::string& why = {}) {
  if (getUnitBasis(unit) == kUnitBasisMass && !(molecularWeight > 0)) {
    showMessage("The molecular weight of the batch size is not known: a size in " + unit +
                " cannot be taken as a batch size." + why);
    return false;
  }
  kmol = convertUserToInternalUnits(unit, size, molecularWeight, 1.0);
  return true;
}

// The step's [StepEquipment] row of the unit, copied out; false when there is none.
bool findStepEquipmentRow(long stepID, long equipmentID, CStepEquipmentSet& found) {
  CStepEquipmentSet rows;
  bool present = false;
  if (rows.OpenSet(static_cast<unsigned long>(stepID))) {
    guardDao([&] {
      for (; !rows.IsEOF() && !present; rows.MoveNext()) {
        if (rows.m_EquipmentID != equipmentID) continue;
        present = true;
        found.m_SizeFactor = rows.IsFieldNull(&rows.m_SizeFactor) ? 0 : rows.m_SizeFactor;
        found.m_Capacity = rows.IsFieldNull(&rows.m_Capacity) ? 0 : rows.m_Capacity;
        found.m_MaxFillFactor = rows.IsFieldNull(&rows.m_MaxFillFactor) ? 0 : rows.m_MaxFillFactor;
        found.m_MinimumSizeFactor = rows.IsFieldNull(&rows.m_MinimumSizeFactor) ? 0 : rows.m_MinimumSizeFactor;
        found.m_MinimumStirredVolume =
            rows.IsFieldNull(&rows.m_MinimumStirredVolume) ? kNotGiven : rows.m_MinimumStirredVolume;
        found.m_UnscaledVolume = rows.IsFieldNull(&rows.m_UnscaledVolume) ? 0 : rows.m_UnscaledVolume;
        found.m_ClassName = rows.m_ClassName;
      }
    });
  }
  rows.CloseSet();
  return present;
}

class ScaleUpRun {
 public:
  ScaleUpRun(Simulation& simulation, ISimStatus* hostStatus, long stepID, Target target)
      : sim_(simulation), hostStatus_(hostStatus), stepID_(stepID), target_(target) {}

  ScaleUpRun& withUnit(long equipmentID) {
    equipmentID_ = equipmentID;
    return *this;
  }
  ScaleUpRun& withSize(double size, std::string unit = "") {
    size_ = size;
    unit_ = std::move(unit);
    return *this;
  }

  int run() {
    return runCatching(
        sim_, [this] { return drive(); }, [] { return 0; });
  }

 private:
  int fail() {
    sim_.cleanUpRun();
    return 0;
  }
  void tick(const char* label) { sim_.addTimingTick(label); }
  bool metFailure() const { return dao::FailureLog::count() != failureMark_; }

  int drive() {
    failureMark_ = dao::FailureLog::count();
    if (!startRun()) return 0;
    if (target_ == Target::Original) sim_.setScalingToOriginalScale(true);
    sim_.readScaleUpOptions();
    ISimStatus* shown = Simulation::selectStatus(hostStatus_);
    shown->setProgressSpan(target_ == Target::Original ? 70 : 85);
    shown->setPassCount(3);
    sim_.clearTimingTable();
    sim_.addTimingTick();
    sim_.getRunStartTime() = Simulation::localTimeNow();

    sim_.openLogFiles("step", stepID_);
    sim_.openResultFiles("step", stepID_);
    if (!sim_.createResultsDatabase("step", stepID_)) return fail();
    sim_.openRunSingletons();
    if (sim_.readStep(stepID_) != 0) return fail();
    step_ = firstStepOf(sim_);
    if (!step_) return fail();
    CUOMDefaultsSet::Instance(step_->getOutputUomSetId());
    step_->clearCalculatedResults();
    step_->reportReadFaults();
    // Nothing is simulated on what could not be read, or whose results could not be written.
    if (metFailure() || step_->holdsTextsTooLongForResults()) return fail();

    if (status().setStatusText("Simulating Batch at Present Scale...") == 0) return fail();
    // An undo's outcome is the run it makes: what the run at the scale it takes back said is
    // in its run file, but counts in no outcome. Its data's faults, told above, still count.
    const std::array<std::int64_t, 7> countsBeforeRun = step_->getMessageCounts();
    if (!simulateBatchOne(sim_, *step_)) return fail();
    tick("Simulate Step at present scale");
    writeBatchDone();
    if (status().advance(60) == 0) return fail();
    if (sim_.simulateContinuousOperations() == 2) return fail();
    step_->endBatch(1);
    step_->countSimulatedBatch();
    tick("Simulate continuous Operations");
    // The present scale's run only finds the target.
    calculateBatchResults(sim_, *step_);
    if (target_ == Target::Undo) step_->restoreMessageCounts(countsBeforeRun);
    tick("Calculate batch results");

    if (status().advance(65) == 0) return fail();
    // From the present scale's [Step] row on, every write of the step database stands or
    // falls with the scaling.
    DatabaseWrite write(getStepDB(static_cast<unsigned long>(stepID_)));
    if (!sim_.updateStepRow(step_)) return fail();
    double target = 0;
    double ratio = 1;
    if (!findTarget(target, ratio)) return fail();
    if (status().advance(70) == 0) return fail();
    if (!setInitialContents(ratio)) return fail();
    if (!sim_.scaleStep(stepID_, target) || metFailure()) return fail();
    if (!clearStepResults()) return fail();
    write.commit();
    if (target_ == Target::NTimes) sim_.composeScaleInvariantWarning(1);
    status().advance(85);
    return 1;
  }

  // The target T and the contents ratio R of the driver; false after its message.
  bool findTarget(double& target, double& ratio) {
    const double present = sim_.getBatchSize(stepID_);
    switch (target_) {
      case Target::Max:
        sim_.composeScaleInvariantWarning(2);
        target = sim_.getPotentialBatchSize(stepID_);
        if (!isGiven(target) || target == 0)
          return refuse("The Maximum Batch Size for the Step could not be calculated or is zero." + keyNamedNone(true));
        // A batch at its potential already stays as it is: scaling it by a ratio the rounding
        // of its values made would only round them again, and each repeat would drift.
        if (isGiven(present) && Step::isAtPotential(present, target)) target = present;
        break;
      case Target::Min:
        target = sim_.getMinimumBatchSize(stepID_);
        if (!isGiven(target) || target == 0)
          return refuse("The Minimum Batch Size for the Step could not be calculated or is zero." + keyNamedNone(true));
        break;
      case Target::NTimes:
        if (!isGiven(present) || present == 0)
          return refuse("The Batch Size for the Step could not be calculated or is zero." + keyNamedNone(true));
        target = present * size_;
        ratio = size_;
        return true;
      case Target::Original: {
        const double factor = sim_.getScaleFactor(stepID_);
        if (!isGiven(factor)) return refuse("The original scale is missing.");
        if (factor == 0) return refuse("The original scale is 0.0.");
        target = present * (1.0 / factor);
        ratio = 1;
        return true;
      }
      case Target::MinInUnit:
      case Target::Unit:
        if (!unitTarget(target)) return false;
        break;
      case Target::Size:
        sim_.composeScaleInvariantWarning(1);
        if (!sizeTarget(target)) return false;
        break;
      case Target::InputSize:
        if (!inputSizeTarget(target)) return false;
        break;
      case Target::Undo: {
        // The reciprocal of the last scaling, whatever batch the step makes now: scaleStep
        // puts back the values that scaling changed.
        const std::optional<double> last = Simulation::getScalingToUndo(stepID_);
        if (!last || !(*last > 0)) return refuse(kNoRecordToUndo);
        target = isGiven(present) ? present / *last : 0;
        ratio = 1 / *last;
        return true;
      }
    }
    ratio = isGiven(present) && present != 0 ? target / present : 1;
    return true;
  }

  // The scaled step reads as not simulated (no batch size, times or yield) until its results
  // are in place and its row takes their figures: whenever the call ends, no figures of the
  // row claim a scale the step does not have.
  bool clearStepResults() {
    dao::Database* step = getStepDB(static_cast<unsigned long>(stepID_));
    return step && guardDao([&] {
      step->Execute("UPDATE Step SET BatchSize = NULL, PotentialBatchSize = NULL, MinimumBatchSize = NULL, "
                    "AverageBatchTime = NULL, AverageCycleTime = NULL, CampaignTime = NULL, ProductYield = NULL "
                    "WHERE StepID = ?",
                    {stepID_});
    });
  }

  bool refuse(const std::string& message) {
    showMessage(message);
    return false;
  }

  bool unitTarget(double& target) {
    if (!step_->writeStepEquipment()) return false;
    CStepEquipmentSet row;
    if (!findStepEquipmentRow(stepID_, equipmentID_, row)) return refuse(kUnitNotInStep);
    if (target_ == Target::MinInUnit) {
      if (!isGiven(row.m_MinimumStirredVolume))
        return refuse(
            "The minimum stirred volume is not specified for the selected equipment unit. Please specify the minimum "
            "stirred volume and then re-run the scaleup algorithm.");
      if (row.m_MinimumSizeFactor == 0)
        return refuse("The Minimum Batch Size for this equipment unit could not be calculated or is zero.");
      target = row.m_MinimumStirredVolume / row.m_MinimumSizeFactor;
      return true;
    }
    if (!isGiven(row.m_SizeFactor) || row.m_SizeFactor == 0)
      return refuse("The Maximum Batch Size for this equipment unit could not be calculated or is zero.");
    // What the unit may hold, less what does not grow with the batch, over what grows.
    const double room =
        EquipmentUnit::usableVolume(row.m_ClassName, row.m_Capacity, row.m_MaxFillFactor) - row.m_UnscaledVolume;
    if (!(room > 0))
      return refuse("The Maximum Batch Size for this equipment unit could not be calculated or is zero.");
    target = room / row.m_SizeFactor;
    return true;
  }

  bool sizeTarget(double& target) {
    CStepSet row;
    const bool found = row.OpenSet(static_cast<unsigned long>(stepID_)) && !row.IsEOF();
    const double molecularWeight = found && !row.IsFieldNull(&row.m_BatchSizeMW) ? row.m_BatchSizeMW : 0;
    row.CloseSet();
    if (!found) return refuse(kStepMissing);
    return toBatchSize(size_, unit_, molecularWeight, target, keyNamedNone(true));
  }

  // " <column> holds none: ..." when the step names no key output (or input); empty otherwise.
  std::string keyNamedNone(bool output) const {
    const std::string column = step_ ? step_->keyColumnHoldingNone(output) : std::string();
    if (column.empty()) return {};
    return " " + column + " holds none: the step names no key " + (output ? "output" : "input") + " intermediate.";
  }

  bool inputSizeTarget(double& target) {
    CStepSet row;
    const bool found = row.OpenSet(static_cast<unsigned long>(stepID_)) && !row.IsEOF();
    long inputID = -1;
    if (found && !row.IsFieldNull(&row.m_KeyInputIntermediateID)) inputID = row.m_KeyInputIntermediateID;
    row.CloseSet();
    if (!found) return refuse(kStepMissing);
    double molecularWeight = 0;
    if (inputID != -1) {
      CMaterialPropertySet property;
      if (property.OpenSet(inputID, 1, "", "") && !property.IsEOF() && isGiven(property.getDoubleValue()))
        molecularWeight = property.getDoubleValue();
      property.CloseSet();
    }
    double size = 0;
    if (!toBatchSize(size_, unit_, molecularWeight, size, keyNamedNone(false))) return false;
    const double productFactor = step_->getProductFactor();
    target = productFactor != 0 ? size / productFactor : size;
    return true;
  }

  // The units' initial contents at the new scale: what earlier steps of the process left
  // in them times the ratio, or, without carried-over contents, a fresh start.
  bool setInitialContents(double ratio) {
    if (sim_.getStepFinalContentsOption() == 0) {
      forEachUnit([this](EquipmentUnit& unit) { unit.resetForRun(&sim_); });
      return true;
    }
    CStepToProcessSet place;
    const bool placed = place.OpenSet(stepID_) && !place.IsEOF();
    const long processID = placed ? place.m_ProcessID : 0;
    const long order = placed ? place.m_StepOrder : 0;
    place.CloseSet();
    if (!placed) return false;
    forEachUnit([&](EquipmentUnit& unit) {
      double amount = 0;
      long materialID = 0;
      if (target_ == Target::NTimes)
        sim_.getStoredStepFinalContents(processID, order, unit.getId(), amount, materialID);
      else
        sim_.getPreviousStepFinalContents(processID, order, unit.getId(), amount, materialID);
      const double scaled = target_ == Target::Original ? amount : amount * ratio;
      if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(&unit))
        batchUnit->resetForRunWithMaterial(&sim_, scaled, materialID);
      else
        unit.resetForRun(&sim_);
    });
    return true;
  }

  template <class Visit>
  void forEachUnit(Visit&& visit) {
    for (int f = 0; f < sim_.getFacilityCount(); ++f) {
      IFacility* facility = sim_.getFacility(f);
      for (int i = 0; facility && i < facility->getEquipmentUnitCount(); ++i)
        if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) visit(*unit);
    }
  }

  Simulation& sim_;
  ISimStatus* hostStatus_;
  long stepID_;
  Target target_;
  long equipmentID_ = 0;
  double size_ = 0;
  std::string unit_;
  Step* step_ = nullptr;
  unsigned long failureMark_ = 0;
};

// A batch size to scale to: positive and finite (a negative one is refused like 0).
bool isTargetUsable(double target) {
  if (target > 0 && std::isfinite(target)) return true;
  showMessage(kZeroTarget);
  return false;
}

// The batch size to scale from: given and positive.
bool isPresentUsable(double present) {
  if (!isGiven(present)) {
    showMessage(kBatchSizeMissing);
    return false;
  }
  if (present > 0) return true;
  showMessage(kBatchSizeZero);
  return false;
}

// The part of scaleStep between its savepoint's begin and end; false after its message.
class StepScaling {
 public:
  StepScaling(Simulation& simulation, Step& step, long stepID, double present, double factor)
      : sim_(simulation), step_(step), stepID_(stepID), present_(present), factor_(factor) {}

  bool run() {
    if (sim_.isUndoingScaling()) {
      if (!sim_.undoDatabaseRecords(stepID_)) return false;
    } else if (factor_ == 1.0) {
      // A scaling that changes nothing (a step at its maximum already) is no scaling: an undo
      // still takes back the one before it.
      showMessage(kNothingScaled);
    } else {
      // The size this scaling starts from, and what it changes, for its undo (an undo keeps
      // the size).
      if (!keepPresentBatchSize() || !sim_.keepScalingForUndo(stepID_, factor_)) return false;
      // In memory first: a multi-drop operation's rows follow the drops it scales to.
      step_.scaleOperations(factor_);
      if (!sim_.scaleUpDatabaseRecords(stepID_, factor_)) return false;
      if (!sim_.keepScaledRowsForUndo(stepID_)) return false;
    }
    rereadOperations();
    if (cancelConfirmed()) return false;
    if (!sim_.updateStepScaleFactor(stepID_, factor_)) return false;
    if (!sim_.updateBatchSizeUpdatedByScaleFactor(&step_, factor_)) return false;
    step_.resetResults();
    if (status().setStatusText("Simulating Batch at New Scale...") == 0) return false;
    if (!simulateBatchOne(sim_, step_)) return false;
    sim_.addTimingTick("Simulate Step at new scale");
    writeBatchDone();
    if (cancelConfirmed()) return false;
    int passResult = 0;
    if (!finishScaledBatch(sim_, step_, stepID_, passResult, "Simulate continuous cperations")) return false;
    if (cancelConfirmed()) return false;
    calculateBatchResults(sim_, step_);
    if (sim_.getOptions().StepFinalEquipmentContents == 1 && !noteCarriedOverContents()) return false;
    sim_.addTimingTick("Calculate batch results");
    sim_.showRunSummary(&step_, passResult);
    return true;
  }

 private:
  // [PrevScaledBatchSize] := the present batch size, and a scaling not yet undone; false when
  // the row cannot be written.
  bool keepPresentBatchSize() {
    CStepSet row;
    bool kept = false;
    if (row.OpenSet(static_cast<unsigned long>(stepID_)) && !row.IsEOF()) {
      kept = guardDao([&] {
        row.Edit();
        row.m_PrevScaledBatchSize = present_;
        row.m_UndoPrevScalingDone = false;
        row.Update();
      });
    }
    row.CloseSet();
    return kept;
  }

  // Every operation reads its data again as the step database now holds them: the new
  // scale's run is the run of the recipe as stored, rounded values and all, and the faults
  // it reports name the values as stored.
  void rereadOperations() {
    dao::Database* project = getProjectDB();
    for (int i = 0; i < step_.getOperationCount(); ++i) {
      Operation* operation = step_.getOperation(i);
      if (operation && operation->isDataRead()) sim_.readOperationParameters(*operation, project);
    }
  }

  // The material library forgets the step's output, and a step that takes contents from an
  // earlier step of its process is told that the earlier step keeps its scale. False when
  // the step's place in its process cannot be read.
  bool noteCarriedOverContents() {
    VNMaterialEntry materials;
    const long output = sim_.getKeyOutputMaterialId();
    if (output != 0) materials.MaterialModified(output);
    CStepToProcessSet place;
    const bool placed = place.OpenSet(stepID_) && !place.IsEOF();
    const long order = placed ? place.m_StepOrder : 0;
    place.CloseSet();
    if (!placed) return false;
    if (order > 1) {
      if (output != 0) materials.MaterialModified(output);
      showMessage(kPreviousStepNotScaled);
    }
    return true;
  }

  Simulation& sim_;
  Step& step_;
  long stepID_;
  double present_;
  double factor_;
};

}  // namespace

bool Simulation::scaleStep(long stepID, double targetBatchSize) {
  // An undo takes its factor from the scaling it takes back, not from batch sizes: a step
  // whose yield changed with the scale makes another batch than that scaling aimed at.
  const std::optional<double> undone = isUndoingScaling() ? getScalingToUndo(stepID) : std::nullopt;
  if (isUndoingScaling() && (!undone || !(*undone > 0))) {
    showMessage(kNoRecordToUndo);
    return false;
  }
  if (!undone && !isTargetUsable(targetBatchSize)) return false;
  if (!undone && getPotentialBatchSize(stepID) >= kNotGiven) {
    showMessage("The Maximum Batch Size for the Step is missing. Please re-simulate the Step!");
    return false;
  }
  const double present = getBatchSize(stepID);
  if (!undone && !isPresentUsable(present)) return false;
  Step* step = findStep(stepID);
  if (!step) return false;
  Array<long> invariant;
  const bool listed = isUndoingScaling()
                          ? CSharedPrevScaleInvariantOperation::getPrevScaleInvariantOperationSet(stepID, invariant)
                          : CSharedScaleInvariantOperation::getScaleInvariantOperationSet(stepID, invariant);
  if (listed) step->setScaleInvariantOperationIds(invariant);
  const double factor = undone ? 1 / *undone : targetBatchSize / present;
  // Nothing has been changed yet.
  if (cancelConfirmed()) return false;

  const unsigned long failures = dao::FailureLog::count();
  DatabaseWrite savepoint(getStepDB(static_cast<unsigned long>(stepID)));
  bool scaled = false;
  try {
    scaled = StepScaling(*this, *step, stepID, present, factor).run() && dao::FailureLog::count() == failures;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  if (!scaled) {
    savepoint.rollback();
    showMessage(kNotScaled);
    return false;
  }
  savepoint.commit();
  return true;
}

bool Simulation::scaleDesignStep(long /*stepID*/, double targetBatchSize) {
  if (!isTargetUsable(targetBatchSize)) return false;
  Step* step = firstStepOf(*this);
  if (!step) return false;
  const double present = step->getBatchSize();
  if (!isPresentUsable(present)) return false;
  if (targetBatchSize / present != 1.0) step->scaleOperations(targetBatchSize / present);
  step->resetResults();
  if (!simulateBatchOne(*this, *step)) return false;
  int passResult = 0;
  if (!finishScaledBatch(*this, *step, step->getId(), passResult, nullptr)) return false;
  calculateBatchResults(*this, *step);
  return true;
}

int Simulation::scaleUpToMaxBatchSize(ISimStatus* status, long stepID) {
  return ScaleUpRun(*this, status, stepID, Target::Max).run();
}

int Simulation::scaleUpToMinBatchSize(ISimStatus* status, long stepID) {
  return ScaleUpRun(*this, status, stepID, Target::Min).run();
}

int Simulation::scaleUpToMinBatchSizeInSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID) {
  return ScaleUpRun(*this, status, stepID, Target::MinInUnit).withUnit(equipmentID).run();
}

int Simulation::scaleUpToNTimesCurrentBatchSize(ISimStatus* status, long stepID, double n) {
  return ScaleUpRun(*this, status, stepID, Target::NTimes).withSize(n).run();
}

int Simulation::scaleUpToOriginalScale(ISimStatus* status, long stepID) {
  return ScaleUpRun(*this, status, stepID, Target::Original).run();
}

int Simulation::scaleUpToSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID) {
  return ScaleUpRun(*this, status, stepID, Target::Unit).withUnit(equipmentID).run();
}

int Simulation::scaleUpToSpecifiedBatchSize(ISimStatus* status, long stepID, double size, const std::string& unit) {
  return ScaleUpRun(*this, status, stepID, Target::Size).withSize(size, unit).run();
}

int Simulation::scaleUpToSpecifiedInputBatchSize(ISimStatus* status, long stepID, double size,
                                                 const std::string& unit) {
  return ScaleUpRun(*this, status, stepID, Target::InputSize).withSize(size, unit).run();
}

int Simulation::undoPrevScaling(ISimStatus* status, long stepID) {
  setUndoingScaling(true);
  // Nothing to take back: nothing is run or changed, and the message says why.
  if (!getScalingToUndo(stepID)) {
    CStepSet row;
    const char* why = kNothingToUndo;
    if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF() &&
        !row.IsFieldNull(&row.m_PrevScaledBatchSize))
      why = row.m_UndoPrevScalingDone ? kUndoneAlready : kNoRecordToUndo;
    row.CloseSet();
    showMessage(why);
    return 0;
  }
  DatabaseWrite undo(getStepDB(static_cast<unsigned long>(stepID)));
  if (ScaleUpRun(*this, status, stepID, Target::Undo).run() == 0) return 0;
  const unsigned long failures = dao::FailureLog::count();
  bool recorded = false;
  try {
    Array<long> ids;
    if (CSharedPrevScaleInvariantOperation::getPrevScaleInvariantOperationSet(stepID, ids)) {
      Array<std::string> names;
      const Step* step = findStep(stepID);
      for (long id : ids)
        if (const Operation* operation = step ? step->findOperation(id) : nullptr) names.add(operation->getName());
      CSharedPrevScaleInvariantOperation::updatePrevScaleInvariantOperationSet(stepID, ids, names);
    }
    CSharedPrevScaleInvariantOperation::updatePrevScaleInvariantOperationSet(stepID, {}, {});
    CStepSet row;
    if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF()) {
      row.Edit();
      row.m_UndoPrevScalingDone = true;
      row.SetFieldNull(&row.m_UndoPrevScalingDone, false);
      row.m_PrevScalingOption = 0;
      row.Update();
      recorded = true;
    }
    row.CloseSet();
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  if (!recorded || dao::FailureLog::count() != failures) {
    // The scaled run's files and results go with the undo that is not kept.
    cleanUpRun();
    showMessage(kNotScaled);
    return 0;
  }
  undo.commit();
  setUndoingScaling(false);
  return 1;
}

}  // namespace bw
