// One batch run of one step on the step's kept simulation: what is read (everything on the
// first run, the run data afterwards), which operations are simulated again (from the
// first changed or unsimulated one on), where the run stops, and the order of the passes
// and result writers. Three roads share it: the whole batch, a range of operations, and
// one operation past the last stop.

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/ResultValueChecks.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "entry/RunSupport.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/Transaction.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/siblings/DataExchangeTextRecipe.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"

namespace bw {

namespace {

enum class Road { Batch, Range, Next };

constexpr char kNoUnitProcedures[] =
    "Simulation will not take place because there are no Unit Procedures in this Step!";
constexpr char kNothingChanged[] =
    "Simulating Batch...nothing changed since the last run: no operation is simulated again";

// After the first text-recipe line that `isAnchor` picks, the first later "Operation" line
// whose operation belongs to the step gets a breakpoint: the run stops there.
template <class IsAnchor>
void breakAfter(Step& step, IsAnchor isAnchor) {
  Array<CDataExchangeTextRecipe> rows;
  if (!CSharedTextRecipeFunctions::readTextRecipeData(step.getId(), 0, "all", rows)) return;
  bool passed = false;
  for (const CDataExchangeTextRecipe& row : rows) {
    if (!passed) {
      passed = isAnchor(row);
      continue;
    }
    if (!row.isOfType("Operation")) continue;
    if (Operation* operation = step.findOperation(row.getID())) {
      operation->setBreakpoint(true);
      return;
    }
  }
}

// The last position of the id in the sequence; 0 when absent.
int lastPosition(const Array<long>& sequence, long id) {
  int position = 0;
  for (int i = 0; i < sequence.getCount(); ++i)
    if (sequence[i] == id) position = i;
  return position;
}

class BatchRun {
 public:
  BatchRun(Simulation& simulation, ISimStatus* hostStatus, long stepID, Road road, long fromID, long toID)
      : sim_(simulation), hostStatus_(hostStatus), stepID_(stepID), road_(road), fromID_(fromID), toID_(toID) {}

  int run() {
    return runGuarded(sim_, stepRunStarted_, [this] { return runRoad(); });
  }

 private:
  void tick(const char* label) { sim_.addTimingTick(label); }

  int end(int result) {
    sim_.cleanUpRun();
    return result;
  }

  // Failures noted by the data-access layer since the run began: a run that met one never
  // answers success, even where a reader went on with default values.
  bool metFailure() const { return dao::FailureLog::count() != failureMark_; }

  int runRoad() {
    failureMark_ = dao::FailureLog::count();
    if (!startRun()) return 1;
    sim_.readBatchOptions();
    sim_.clearTimingTable();
    status_ = Simulation::selectStatus(hostStatus_);
    status_->setProgressSpan(90);
    status_->setPassCount(2);

    sim_.addTimingTick();
    const std::tm now = Simulation::localTimeNow();
    sim_.getRunStartTime() = now;
    sim_.getResultsStartTime() = now;

    sim_.openLogFiles("step", stepID_);
    sim_.openResultFiles("step", stepID_);
    if (!sim_.createResultsDatabase("step", stepID_)) return end(1);
    sim_.openRunSingletons();

    if (sim_.isFirstRun()) {
      const int read = sim_.readStep(stepID_);
      if (read == 1) return end(2);
      if (read == 2) return end(1);
    }
    step_ = dynamic_cast<Step*>(sim_.getFirstStep());
    SfcElement* element = stepElement();
    if (!step_ || !element) return end(1);
    if (!sim_.isFirstRun()) {
      const int later = prepareLaterRun();
      if (later != 0) return end(later);
    }

    sim_.writeAirEmissionDiagnosticHeader();
    step_->clearCalculatedResults();
    step_->reportReadFaults();
    // A text the results could not take: nothing is simulated whose results would be lost.
    if (step_->holdsTextsTooLongForResults()) return end(1);
    if (status_->setStatusText("Simulating Batch...") == 0) return end(2);
    sim_.readStepStartDate(stepID_);

    // Asked before the breakpoints are set again: they decide where the last run stopped.
    const long stopped = road_ == Road::Next ? sim_.getStoppedRecipeSequenceNumber() : 0;
    int stepRun = 0;
    {
      // The reads of the reset, the names and breakpoints and of every operation's simulate
      // (its schedule constraints, its parameters) in one transaction of the step's and the
      // project's databases: they see one state and what is asked again is answered from
      // what the read holds.
      const dao::ReadTransaction stepReads(getStepDB(static_cast<unsigned long>(stepID_)));
      const dao::ReadTransaction projectReads(getProjectDB());
      int last = 0;
      bool anyToSimulate = true;
      if (const int ended = resetChangedOperations(last, anyToSimulate); ended != 0) return ended;
      if (!anyToSimulate && status_->setStatusText(kNothingChanged) == 0) return end(2);
      countKeptMessages();
      setNamesAndBreakpoints(last, stopped);
      step_->pruneEquipment();
      if (metFailure()) return end(1);  // nothing simulated on what could not be read
      stepRunStarted_ = true;
      stepRun = element->simulate(1);
    }
    if (stepRun == 1 || stepRun == 2) return end(2);
    tick("Simulate batch");
    if (status_->advance(90) == 0) return end(2);
    writeToRunFile(RunFile::SEQ, "\r\n");
    if (stepRun == 0) writeToRunFile(RunFile::SEQ, "\t\tDone Simulating the Batch\r\n");
    return finish();
  }

  SfcElement* stepElement() const { return dynamic_cast<SfcElement*>(sim_.getStepElement(0)); }

  // Steps of a later run up to the sequence header; 0 to go on, else the run's result.
  int prepareLaterRun() {
    Material::initializeContentsCounter(step_->getLastContentsId() + 1);
    Material::initializeStreamCounter(step_->getLastStreamId() + 1);
    CUOMDefaultsSet::Instance(step_->getOutputUomSetId());
    sim_.readStepRecipe(step_);
    tick("Read Step sequence");
    if (step_->getUnitProcedureCount() == 0) {
      showMessage(kNoUnitProcedures);
      return 1;
    }
    if (status_->setStatusText("Reading Data...") == 0) return 2;
    // A cancel while the data are read is a cancel like any other.
    if (sim_.readOperationData(getProjectDB()) == 1) return 2;
    sim_.initializeEquipmentForRun();
    tick("Read Operation data");
    step_->resetTransitionTokens();
    step_->resetElementFlags();
    sim_.writeRunHistoryHeader();
    Simulation::writeSequenceHeader(*step_);
    return 0;
  }

  bool skipped(long id) const { return id == sim_.getStartOperationId(); }

  // Evaluates the chart again and resets the results from the first operation that changed
  // or was left unsimulated; `last` is the last position the run may simulate, and
  // `anyToSimulate` false when every operation keeps its results. 0 to go on; otherwise the
  // run has ended with that result: 1 when the range is the wrong way round, 2 when the user
  // cancelled the evaluation.
  int resetChangedOperations(int& last, bool& anyToSimulate) {
    const Array<long> previous = step_->getOperationSequence();
    if (SfcElement* element = stepElement()) element->setSimulated(false);
    step_->resetActiveLists();
    step_->setUnitProcedureElementsSimulated(false);
    if (road_ == Road::Range) step_->markAllOperationsUnsimulated();
    if (!step_->evaluateActiveList(1)) return end(2);
    const Array<long> next = step_->getOperationSequence();
    last = next.getCount() - 1;

    int from = -1;
    if (road_ == Road::Range) {
      from = lastPosition(next, fromID_);
      last = lastPosition(next, toID_);
      if (last < from) {
        Operation* first = step_->findOperation(fromID_);
        Operation* second = step_->findOperation(toID_);
        showMessage("The simulation has determined that operation " + (first ? first->getName() : "") +
                    " occurs after operation " + (second ? second->getName() : "") +
                    ". The simulation will not take place.");
        return end(1);
      }
    }
    int unsimulated = -1;
    for (int i = 0; i <= last && i < next.getCount(); ++i) {
      if (!skipped(next[i]) && !step_->isOperationSimulated(next[i])) {
        unsimulated = i;
        break;
      }
    }
    const int shorter = std::min(next.getCount(), previous.getCount());
    const int compared = road_ == Road::Range ? std::min(last + 1, previous.getCount()) : shorter;
    int changed = -1;
    for (int i = 0; i < compared && i < next.getCount(); ++i) {
      if (next[i] != previous[i]) {
        changed = i;
        break;
      }
    }
    int reset = -1;
    for (int position : {from, unsimulated, changed})
      if (position != -1 && (reset == -1 || position < reset)) reset = position;
    if (reset == -1) {
      sim_.resetFrom(previous, shorter);
      anyToSimulate = false;
      return 0;
    }
    const int markTo = road_ == Road::Range ? last : next.getCount() - 1;
    for (int i = reset; i <= markTo && i < next.getCount(); ++i) step_->markOperationUnsimulated(next[i]);
    sim_.resetFrom(next, reset);
    sim_.resetFrom(previous, reset);
    // A later run that simulates the step again from its first operation starts from units
    // set up afresh, as the first run did: cutting their uses back would keep the units and
    // settings the earlier run chose.
    if (!sim_.isFirstRun() && !anyOperationBefore(next, reset)) {
      sim_.clearEquipmentResetMarks();
      sim_.initializeEquipmentForRun();
    }
    return 0;
  }

  // Whether an operation other than START stands before `position` in the sequence.
  bool anyOperationBefore(const Array<long>& sequence, int position) const {
    for (int i = 0; i < position && i < sequence.getCount(); ++i)
      if (!skipped(sequence[i])) return true;
    return false;
  }

  // The step's message counts start from the operations whose results this run keeps; the
  // ones it simulates add theirs as they end.
  void countKeptMessages() {
    std::set<long> counted;
    for (long id : step_->getOperationSequence()) {
      if (skipped(id) || !step_->isOperationSimulated(id) || !counted.insert(id).second) continue;
      if (const Operation* operation = step_->findOperation(id)) operation->countMessagesInStep();
    }
  }

  void setNamesAndBreakpoints(int last, long stopped) {
    const Array<long> sequence = step_->getOperationSequence();
    for (int i = 0; i <= last && i < sequence.getCount(); ++i) {
      if (skipped(sequence[i])) continue;
      Operation* operation = step_->findOperation(sequence[i]);
      if (!operation) continue;
      std::string first;
      std::string second;
      if (CSharedTextRecipeFunctions::readDescription(stepID_, sequence[i], "Operation", first, second))
        operation->setName(first + " " + second);
      // An operation that stopped at its breakpoint passes it once: the next call carries on
      // from there instead of stopping at the same place again.
      operation->setBreakpoint(!operation->isStopped() &&
                               CSharedTextRecipeFunctions::isBreakpoint(stepID_, sequence[i], "Operation"));
    }
    if (road_ == Road::Range)
      breakAfter(*step_, [this](const CDataExchangeTextRecipe& row) { return row.getID() == toID_; });
    if (road_ == Road::Next && stopped != 0)
      breakAfter(*step_,
                 [stopped](const CDataExchangeTextRecipe& row) { return row.getRecipeSequenceNumber() == stopped; });
  }

  // The passes, the batch's close and the result writers; the run's result.
  int finish() {
    const std::string algorithm = sim_.getAlgorithmOption();
    if (sim_.getOptions().JustInTimeSchedule) {
      step_->scheduleJustInTime(1, algorithm, false);
      step_->shiftBatch(sim_.getBatchStartShift(step_, 0, 1), 1, true);
    }
    const std::optional<std::tm>& calendarStart = sim_.getResultsStartTime();
    step_->fitToCalendar(1, calendarStart ? &*calendarStart : nullptr, algorithm);
    int result = sim_.simulateContinuousOperations();
    if (result == 2) return end(2);
    step_->endBatch(1);
    step_->countSimulatedBatch();
    sim_.setFirstRun(false);
    tick("Simulate continuous Operations");
    writeToRunFile(RunFile::DBG, "\r\n");
    // Output materials that could not be stored leave nothing for the results to name: the
    // run's results are not written, as when any other write fails.
    if (!step_->calculateOutputMaterials()) return end(2);
    sim_.collectStepReactions();
    step_->calculatePotentialBatchSize();
    tick("Calculate batch results");
    // The step row and the step's equipment rows: one write of the step database, kept
    // only when the results are in place too.
    DatabaseWrite write(getStepDB(static_cast<unsigned long>(step_->getId())));
    if (!sim_.updateStepRow(step_)) return end(2);
    if (!step_->writeStepEquipment()) return end(2);
    if (status_->setStatusText("Writing Results to text files...") == 0) return end(2);
    step_->writeProductFactors();
    sim_.writeStepTextResults();
    const std::optional<std::tm>& chartDate = sim_.getResultsStartTime();
    sim_.writeStepScheduleChartFiles(chartDate ? *chartDate : Simulation::localTimeNow());
    writeToRunFile(RunFile::SEQ, "\r\nSimulation Complete\r\n");
    tick("Write results to text files");
    if (status_->setStatusText("Writing Results to database...") == 0) return end(2);
    if (!sim_.writeStepResultsToDatabase()) return end(2);
    if (sim_.getOptions().ResultsDatabase) {
      const std::optional<std::tm>& runStart = sim_.getRunStartTime();
      const std::optional<std::tm>& stepStart = sim_.getResultsStartTime();
      if (!step_->writeStepSummary(runStart ? &*runStart : nullptr, stepStart ? &*stepStart : nullptr))
        return end(2);
    }
    tick("Write results to database");
    sim_.writeCalculationTimeSummary();
    if (metFailure()) return end(2);
    ResultsDatabase* results = ResultsDatabase::Instance("");
    if (!results || !results->commit()) return end(2);
    const bool elsewhere = getOriginalProjectDirectory() != getProjectDirectory();
    if (!sim_.cleanUpRunAndPublish(road_ != Road::Batch || elsewhere)) return 2;
    write.commit();
    sim_.showRunSummary(step_, result);
    return result;
  }

  Simulation& sim_;
  ISimStatus* hostStatus_;
  ISimStatus* status_ = nullptr;
  long stepID_;
  Road road_;
  long fromID_;
  long toID_;
  Step* step_ = nullptr;
  bool stepRunStarted_ = false;
  unsigned long failureMark_ = 0;
};

}  // namespace

bool lockProjectForRun() {
  std::string reason;
  switch (takeProjectLock(&reason)) {
    case ProjectLock::Result::Held:
      return true;
    case ProjectLock::Result::Busy:
      showMessage("project " + getProjectDirectory() + " is in use by another process");
      return false;
    case ProjectLock::Result::Failed:
      showMessage("Cannot lock project " + getProjectDirectory() + ": " + reason);
      return false;
  }
  return false;
}

bool startRun() {
  if (!lockProjectForRun()) return false;
  Simulation::removeStaleRunOutputs();
  takeRefusedResultValues();
  takeRefusedReportValues();
  return true;
}

int Simulation::simulateBatch(ISimStatus* status, long stepID) {
  return BatchRun(*this, status, stepID, Road::Batch, 0, 0).run();
}

int Simulation::simulateBatchWithMode(ISimStatus* status, long stepID, const std::string& mode) {
  setRunMode(mode);
  return simulateBatch(status, stepID);
}

int Simulation::simulateOperationRange(ISimStatus* status, long stepID, long fromOperationID, long toOperationID) {
  return BatchRun(*this, status, stepID, Road::Range, fromOperationID, toOperationID).run();
}

int Simulation::simulateNextOperation(ISimStatus* status, long stepID) {
  return BatchRun(*this, status, stepID, Road::Next, 0, 0).run();
}

}  // namespace bw
