// The plan and process runs: the plan's steps and plants are read, every operation's data
// once, the plan's batches simulated by the batch loop, the continuous operations settled,
// a plan may be simulated a second time for equipment interleaved across batches, and the
// results written. A process runs as a plan of one batch per step that the project
// database holds only for the call.
//
// As on the batch road, the results database and the run files are written under
// temporary names and published only after the results database's commit; a database
// failure noted before simulating answers 1, after it 2.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/EquipmentScheduleSet.h"
#include "database/PlanSets.h"
#include "database/ProcessSets.h"
#include "database/REquipmentScheduleSet.h"
#include "database/ResultsDatabase.h"
#include "database/StepSet.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "entry/PlanRowValues.h"
#include "entry/RunSupport.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Transaction.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "recipe/Facility.h"
#include "recipe/MaterialBalanceCheck.h"
#include "recipe/Step.h"

namespace bw {

namespace {

enum class Kind { Plan, Process };

class PlanRun {
 public:
  PlanRun(Simulation& simulation, ISimStatus* hostStatus, Kind kind, long planID, long processID, bool interleave)
      : sim_(simulation),
        hostStatus_(hostStatus),
        kind_(kind),
        planID_(planID),
        processID_(processID),
        interleave_(interleave) {}

  int run() {
    return runGuarded(sim_, simulating_, [this] { return runRoad(); });
  }

 private:
  bool isPlan() const { return kind_ == Kind::Plan; }
  void tick(const char* label) { sim_.addTimingTick(label); }
  bool metFailure() const { return dao::FailureLog::count() != failureMark_; }

  int end(int result) {
    sim_.cleanUpRun();
    return result;
  }

  // The loop's answer as the run's: 2 when cancelled, else 1 (nothing it could simulate).
  int runBatches(std::vector<double>& freeTimes) {
    freeTimes.assign(static_cast<std::size_t>(sim_.getFacilityCount()), 0.0);
    bool cancelled = false;
    if (sim_.simulatePlanBatches(planID_, planName_, freeTimes, &cancelled)) return 0;
    return cancelled ? 2 : 1;
  }

  // Whether the run can take every row of its plan: each names a step it can read, each
  // value is one the column admits. Every row that cannot is named before anything is made.
  bool planRowsUsable() const {
    dao::Database* project = getProjectDB();
    if (!project || !project->IsOpen()) return true;  // the run's own reads say why
    const bool values = planRowValuesAdmitted(*project, planID_);
    return Simulation::stepRowsAreInProject(*project, true, planID_) && values;
  }

  // The plan's unit set ([OutputUOMSetID], 1 without one) and name ("" without one).
  void readPlanRow() {
    long unitSet = 1;
    CPlanSet plan;
    if (plan.OpenSet(planID_) && !plan.IsEOF()) {
      if (!plan.IsFieldNull(&plan.m_OutputUOMSetID)) unitSet = plan.m_OutputUOMSetID;
      if (!plan.IsFieldNull(&plan.m_PlanName)) planName_ = plan.m_PlanName;
    }
    plan.CloseSet();
    CUOMDefaultsSet::Instance(unitSet);
  }

  // The run writes no material balance report, but its balance over all its steps is
  // checked all the same; an error is counted with the first step's.
  void checkMaterialBalance() {
    std::vector<const Step*> steps;
    for (int i = 0; i < sim_.getStepCount(); ++i)
      if (const auto* step = dynamic_cast<const Step*>(sim_.getStep(i))) steps.push_back(step);
    if (steps.empty()) return;
    std::string subject = isPlan() ? "plan " + planName_ : "process " + std::to_string(processID_);
    if (!isPlan()) {
      CProcessSet process;
      if (process.OpenSet(processID_) && !process.IsEOF()) subject = "process " + process.m_ProcessName;
      process.CloseSet();
    }
    recordMaterialBalanceFault(subject, materialBalanceOf(steps), const_cast<Step*>(steps.front()));
  }

  // Progress passes: simulated operations over the operations of one batch of each step.
  void setPassCount() {
    long records = 0;
    long perBatch = 0;
    const std::vector<int>& batches = sim_.getBatchCounts();
    for (int i = 0; i < sim_.getStepCount(); ++i) {
      const auto* step = dynamic_cast<const Step*>(sim_.getStep(i));
      if (!step) continue;
      const int stepBatches = i < static_cast<int>(batches.size()) ? batches[static_cast<std::size_t>(i)] : 0;
      if (isPlan() && interleave_) {
        long own = 0;
        for (const UserSequenceRecord& record : sim_.getUserSequenceRecords())
          if (record.stepId == step->getId()) ++own;
        perBatch += stepBatches != 0 ? own / stepBatches : own;
      } else {
        perBatch += step->getOperationCount();
        records += static_cast<long>(step->getOperationCount()) * stepBatches;
      }
    }
    if (isPlan() && interleave_) records = static_cast<long>(sim_.getUserSequenceRecords().size());
    if (perBatch != 0) status_->setPassCount(static_cast<int>(records / perBatch + 1));
  }

  int runRoad() {
    failureMark_ = dao::FailureLog::count();
    if (!startRun()) return 1;
    if (isPlan() && !planRowsUsable()) return 1;
    if (isPlan()) {
      sim_.setPlanId(planID_);
      sim_.setInterleaveOption(interleave_ ? 1 : 0);
    }
    sim_.readPlanOptions();
    if (isPlan()) sim_.readSharedExclusiveEquipment(planID_);
    status_ = Simulation::selectStatus(hostStatus_);
    status_->setProgressSpan(90);

    sim_.addTimingTick();
    const std::tm now = Simulation::localTimeNow();
    sim_.getRunStartTime() = now;
    sim_.getPlanStartTime() = now;
    const char* kindText = isPlan() ? "plan" : "process";
    const long fileID = isPlan() ? planID_ : processID_;
    sim_.openLogFiles(kindText, fileID);
    // A plan or process writes no material balance, equipment capacity, component or
    // reaction report: none of those files is made.
    sim_.openResultFiles(kindText, fileID, false);
    if (!sim_.createResultsDatabase(kindText, fileID)) return end(1);
    sim_.openRunSingletons();
    Material::initializeCounters();

    if (status_->setStatusText("Reading Data...") == 0) return end(2);
    readPlanRow();
    if (isPlan() && interleave_ && !sim_.readUserSequenceFile(planID_, planName_)) return end(1);
    if (!sim_.readPlanSteps(planID_) || sim_.getStepCount() == 0) return end(1);
    // The run's figures are its own batches': a step row's stored batch time and campaign
    // are no batch of this run.
    for (int i = 0; i < sim_.getStepCount(); ++i)
      if (auto* step = dynamic_cast<Step*>(sim_.getStep(i))) step->clearRunResults();
    setPassCount();
    status_->setEstimatedReadTime(sim_.getEstimatedReadTime());
    status_->setEstimatedSimulationTime(sim_.getEstimatedSimulationTime());
    tick("Read Steps sequence");
    // A cancel while the data are read is a cancel like any other.
    if (sim_.readOperationData(getProjectDB()) != 0) return end(2);
    bool textsTooLong = false;
    for (int i = 0; i < sim_.getStepCount(); ++i)
      if (auto* step = dynamic_cast<Step*>(sim_.getStep(i))) {
        step->reportReadFaults();
        textsTooLong = textsTooLong || step->holdsTextsTooLongForResults();
      }
    // A text the results could not take: nothing is simulated whose results would be lost.
    if (textsTooLong) return end(1);
    tick("Read Operation data");
    sim_.initializeEquipmentForRun();
    if (!(isPlan() && interleave_) && !sim_.isResimulating()) {
      for (int i = 0; i < sim_.getStepCount(); ++i) {
        if (auto* step = dynamic_cast<Step*>(sim_.getStep(i))) {
          step->resetTransitionTokens();
          step->resetElementFlags();
        }
      }
    }
    if (metFailure()) return end(1);  // nothing simulated on what could not be read

    std::vector<double> freeTimes;
    sim_.readPlanStartDate(planID_);
    if (isPlan()) sim_.assignPlanBatchNumbers(planID_);
    simulating_ = true;
    if (const int result = runBatches(freeTimes); result != 0) return end(result == 2 ? 2 : 1);
    tick("Simulate batches");
    if (!isPlan() && status_->setStatusText("Writing Results...") == 0) return end(2);
    if (sim_.simulateContinuousOperations() == 2) return end(2);
    if (isPlan()) {
      if (const int result = offerSecondPass(); result != 0) return end(result);
      if (status_->setStatusText("Writing Results to text files...") == 0) return end(2);
    }
    sim_.writePlanTextResults();
    checkMaterialBalance();
    const std::optional<std::tm>& chartDate = sim_.getPlanStartTime();
    const std::tm runStart = chartDate ? *chartDate : Simulation::localTimeNow();
    if (isPlan()) {
      sim_.writePlanScheduleChartFiles(runStart, planID_);
    } else {
      sim_.writeProcessScheduleChartFiles(runStart, processID_);
    }
    writeToRunFile(RunFile::SEQ, "\r\nSimulation Complete\r\n");
    tick("Write results to text files");
    if (isPlan() && status_->setStatusText("Writing Results to database...") == 0) return end(2);
    if (!sim_.writePlanResultsToDatabase(planID_, isPlan() ? -1 : processID_)) return end(2);
    tick("Write results to database");
    sim_.writeCalculationTimeSummary();
    if (metFailure()) return end(2);
    ResultsDatabase* results = ResultsDatabase::Instance("");
    if (!results || !results->commit()) return end(2);
    if (!sim_.cleanUpRunAndPublish(true)) return 2;
    return 0;
  }

  // The plan's equipment rows, the question about interleaved equipment and, when agreed,
  // the second pass over the batches; 0 to go on, else the run's result.
  int offerSecondPass() {
    ResultsDatabase* results = ResultsDatabase::Instance("");
    if (!results) return 2;
    if (!results->getDatabase() || !results->getDatabase()->IsOpen()) {
      showMessage(kNotOpenedYet);
      return 2;
    }
    for (int i = 0; i < sim_.getFacilityCount(); ++i)
      if (auto* facility = dynamic_cast<Facility*>(sim_.getFacility(i)); facility && facility->writeEquipmentResults() == 0)
        return 2;
    sim_.setResimulationRequested(sim_.checkInterleavedEquipment() ? 1 : 0);
    // The writers of the results write the schedule again at the end.
    if (!sim_.clearEquipmentSchedule()) return 2;
    CREquipmentScheduleSet::Destroy();
    CEquipmentScheduleSet::Destroy();
    if (!sim_.isResimulating()) return 0;

    sim_.resetStepsForResimulation();
    sim_.resetStepElements();
    sim_.setEquipmentFlag(0);
    sim_.clearEquipmentResetMarks();
    sim_.initializeEquipmentForRun();
    sim_.resetFacilityUnitTimes();
    std::vector<double> freeTimes;
    sim_.assignPlanBatchNumbers(planID_);
    if (const int result = runBatches(freeTimes); result != 0) return result == 2 ? 2 : 1;
    tick("Re-Simulate batches");
    if (sim_.simulateContinuousOperations() == 2) return 2;
    sim_.setResimulationDone(1);
    return 0;
  }

  Simulation& sim_;
  ISimStatus* hostStatus_;
  ISimStatus* status_ = nullptr;
  Kind kind_;
  long planID_;
  long processID_;
  bool interleave_;
  std::string planName_;
  bool simulating_ = false;
  unsigned long failureMark_ = 0;
};

// The plans a process run makes for the time of its call are listed in this table, made
// with them in one transaction: a row left there belongs to a run that was killed. Project
// files made before the table existed get it with their first process run.
constexpr char kProcessRunPlanTable[] = "CREATE TABLE IF NOT EXISTS ProcessRunPlan (PlanID INTEGER PRIMARY KEY)";
constexpr char kLeftoverPlans[] = "IN (SELECT PlanID FROM ProcessRunPlan)";

// Deletes every row of the plans that `which` (a condition on PlanID, its values bound)
// selects, the mark of a process run's plan last.
void deletePlanRows(dao::Database& project, const std::string& which, const std::vector<dao::Value>& values) {
  for (const char* table : {"ProductionPlanDetail", "PlanSummary", "PlanRequirements", "ProductionPlan",
                            "ProcessRunPlan"})
    project.Execute(std::string("DELETE FROM ") + table + " WHERE PlanID " + which, values);
}

// Whether the project lists a plan of a process run.
bool holdsProcessRunPlans(dao::Database& project) {
  if (!project.findTable("ProcessRunPlan")) return false;
  std::unique_ptr<dao::Statement> count = project.prepare("SELECT COUNT(*) FROM ProcessRunPlan", "ProcessRunPlan");
  const bool any = count->step() && count->column(0).asInteger() > 0;
  project.release(std::move(count));
  return any;
}

// The temporary plan of a process in the project database: made in one transaction, and
// removed in one on every path out of the call.
class TemporaryPlan {
 public:
  TemporaryPlan() = default;
  TemporaryPlan(const TemporaryPlan&) = delete;
  TemporaryPlan& operator=(const TemporaryPlan&) = delete;
  ~TemporaryPlan() { remove(); }

  // False when the project lists no step or the rows could not all be made (then none is
  // left).
  bool create(long processID) {
    dao::Database* project = getProjectDB();
    if (!project || !project->IsOpen()) return false;
    if (!Simulation::stepRowsAreInProject(*project, false, processID)) return false;
    CProjectStepSet projectSteps;
    std::vector<long> processSteps;
    const bool listed = projectSteps.OpenSet() && !projectSteps.IsEOF() && guardDao([&] {
      for (; !projectSteps.IsEOF(); projectSteps.MoveNext())
        if (projectSteps.m_ProcessID == processID) processSteps.push_back(projectSteps.m_StepID);
    });
    projectSteps.CloseSet();
    if (!listed) return false;

    // A set that does not open leaves nothing of the plan behind.
    struct NotMade {};
    bool made = true;
    const bool written = guardDao([&] {
      try {
        dao::allOrNothing(*project, [&] {
          if (!writeRows(processID, processSteps)) throw NotMade{};
        });
      } catch (const NotMade&) {
        made = false;
      }
    });
    if (!written || !made) {
      planID_ = 0;
      return false;
    }
    return true;
  }

  long planId() const { return planID_; }

  // False (after the message) when the rows could not be removed.
  bool remove() {
    if (planID_ == 0) return true;
    dao::Database* project = getProjectDB();
    const long plan = planID_;
    const bool removed = project && guardDao([&] {
      dao::allOrNothing(*project, [&] { deletePlanRows(*project, "= ?", {dao::Value(plan)}); });
    });
    if (removed) planID_ = 0;
    return removed;
  }

 private:
  // Plan, requirement, summary and detail rows; false when a set did not open.
  bool writeRows(long processID, const std::vector<long>& processSteps) {
    CPlanSet plan;
    if (!plan.OpenSet(-1)) return false;
    {
      CProcessSet process;
      plan.AddNew();
      if (process.OpenSet(processID) && !process.IsEOF()) {
        // A start the check let pass as not given (a blank text) is none.
        if (process.m_StartDateTime.isValid())
          plan.m_StartDateTime = process.m_StartDateTime;
        else
          plan.SetFieldNull(&plan.m_StartDateTime);
        plan.m_OutputUOMSetID = process.m_OutputUOMSetID;
        if (process.IsFieldNull(&process.m_OutputUOMSetID)) plan.SetFieldNull(&plan.m_OutputUOMSetID);
      } else {
        plan.SetFieldNull(&plan.m_OutputUOMSetID);
      }
      process.CloseSet();
      plan.SetFieldNull(&plan.m_PlanName);
      plan.Update();
      plan.SetBookmark(plan.GetLastModifiedBookmark());
      planID_ = plan.m_PlanID;
    }
    plan.CloseSet();
    dao::Database* project = getProjectDB();
    project->Execute(kProcessRunPlanTable);
    project->Execute("INSERT INTO ProcessRunPlan (PlanID) VALUES (?)", {dao::Value(planID_)});

    CPlanRequirementsTbl requirement;
    if (!requirement.OpenSet()) return false;
    requirement.AddNew();
    requirement.m_PlanID = planID_;
    requirement.m_StepOrProcessID = processID;
    requirement.m_StepOrProcess = "Process";
    requirement.m_Quantity = 1.0;
    requirement.m_QuantityUOM = "batches";
    requirement.m_FirstBatchOverlap = true;
    requirement.SetFieldNull(&requirement.m_EarliestStartTime);
    requirement.SetFieldNull(&requirement.m_BatchTimeInterval);
    requirement.SetFieldNull(&requirement.m_BatchTimeIntervalUOM);
    requirement.Update();
    requirement.SetBookmark(requirement.GetLastModifiedBookmark());
    requirementID_ = requirement.m_RequirementID;
    requirement.CloseSet();

    CPlanSummaryTbl summary;
    if (!summary.OpenSet()) return false;
    for (long stepID : processSteps) {
      summary.AddNew();
      summary.m_PlanID = planID_;
      summary.m_RequirementID = requirementID_;
      summary.m_StepID = stepID;
      summary.m_NumberOfBatches = 1;
      summary.Update();
    }
    summary.CloseSet();

    // The process's steps in their order; its START element is no step.
    CStepInProcessSet steps;
    std::vector<long> ordered;
    if (!steps.OpenSet(processID)) return false;
    for (; !steps.IsEOF(); steps.MoveNext())
      if (!steps.isProcessStart()) ordered.push_back(steps.m_StepID);
    steps.CloseSet();
    CPPDetailSet detail;
    if (!detail.OpenSet(planID_)) return false;
    for (long stepID : ordered) {
      std::optional<long> plantID;
      CStepSet row;
      if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF() && !row.IsFieldNull(&row.m_PlantID))
        plantID = row.m_PlantID;
      row.CloseSet();
      detail.AddNew();
      detail.m_PlanID = planID_;
      detail.m_RequirementID = requirementID_;
      detail.m_StepID = stepID;
      detail.m_Overlap = true;
      if (plantID)
        detail.m_PlantID = *plantID;
      else
        detail.SetFieldNull(&detail.m_PlantID);
      detail.SetFieldNull(&detail.m_EarliestStartTime);
      detail.SetFieldNull(&detail.m_BatchNumber);
      detail.SetFieldNull(&detail.m_BatchTimeInterval);
      detail.SetFieldNull(&detail.m_BatchTimeIntervalUOM);
      detail.Update();
    }
    detail.CloseSet();
    return true;
  }

  long planID_ = 0;
  long requirementID_ = 0;
};

}  // namespace

ProjectLock::Result takeProjectLock(std::string* reason) {
  bool taken = false;
  const ProjectLock::Result result = CDBConnectionMngr::Instance()->LockProject(reason, &taken);
  dao::Database* project = taken ? getProjectDB() : nullptr;
  if (!project || !project->IsOpen()) return result;
  const bool removed = guardDao([&] {
    if (holdsProcessRunPlans(*project))
      dao::allOrNothing(*project, [&] { deletePlanRows(*project, kLeftoverPlans, {}); });
  });
  if (!removed) showMessage("Cannot remove the plan that a stopped process run left in the project.");
  return result;
}

int Simulation::simulatePlan(ISimStatus* status, long planID, bool interleave) {
  return PlanRun(*this, status, Kind::Plan, planID, -1, interleave).run();
}

int Simulation::simulateProcessAsPlan(long processID, long planID) {
  return PlanRun(*this, currentStatus, Kind::Process, planID, processID, false).run();
}

int Simulation::simulateProcess(ISimStatus* status, long processID, EngineEntry* /*entry*/) {
  // The lock before the project is written: the temporary plan is a write too.
  if (!lockProjectForRun()) return 1;
  if (dao::Database* project = getProjectDB();
      project && project->IsOpen() && !processRowValuesAdmitted(*project, processID))
    return 1;
  TemporaryPlan plan;
  if (!plan.create(processID)) return 1;
  selectStatus(status);
  int result = simulateProcessAsPlan(processID, plan.planId());
  if (!plan.remove() && result == 0) result = 2;
  return result;
}

}  // namespace bw
