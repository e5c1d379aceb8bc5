// The host's scale-up calls: each runs its driver on a new scale-up simulation, which keeps
// its run open for the text recipe and the results that the host asks for afterwards; the
// database-record scaling on the step's kept simulation; and the plain entry for a scale-up
// without a host.

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "emissions/EmissionServices.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "entry/RunSupport.h"
#include "foundation/PlacementProbe.h"
#include "foundation/SimStatus.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {

namespace {

Step* scaledStep(Simulation& simulation) { return dynamic_cast<Step*>(simulation.getFirstStep()); }

// What publishing will write, before the step database takes the scaling, so that a write
// refused there fails the call while the step and its results are still as they were: the
// result files' names free to take them, the output materials staged (written, held
// uncommitted), then the rows of what the step leaves in its units and its row's figures and
// equipment rows, each tried and rolled back.
bool stagePublishing(Simulation& simulation) {
  Step* step = scaledStep(simulation);
  dao::Database* stepDB = getStepDB(static_cast<unsigned long>(simulation.getStepId()));
  if (!step || !stepDB || !simulation.canPublishRunOutputs(true)) return false;
  CUOMDefaultsSet::Instance(step->getOutputUomSetId());
  const bool withFinalContents = simulation.getOptions().ResultsDatabase != 0;
  if (!step->stageOutputMaterials(withFinalContents)) return false;
  DatabaseWrite tried(stepDB);
  const bool accepted = simulation.updateScaledStepRow(step) && step->writeStepEquipment();
  tried.rollback();
  return accepted;
}

}  // namespace

void EngineEntry::endScaleUp() {
  if ((scaleUpState_ == ScaleUpState::Open || scaleUpState_ == ScaleUpState::Written) && scaleUpSimulation_)
    scaleUpSimulation_->cleanUpRun();
  if (scaleUpSimulation_)
    if (Step* step = scaledStep(*scaleUpSimulation_)) step->discardStagedOutputMaterials();
  scaleUpState_ = ScaleUpState::None;
}


template <class Driver>
int EngineEntry::runScaleUp(Driver driver) {
  int result = 0;
  lastRunCounts_ = {};
  lastRunSummaryShown_ = false;
  guardDao([&] {
    endScaleUp();
    PopulateListOfAvailableUtilities();
    cleanUpPureComponentArray();
    scaleUpSimulation_ = std::make_unique<Simulation>();
    scaleUpSimulation_->setEmissionServices(&EmissionServices::instance());
    result = driver(*scaleUpSimulation_);
    scaleUpState_ = result == 1 ? ScaleUpState::Open : ScaleUpState::None;
    countMessages(*scaleUpSimulation_);
  });
  return result;
}

int EngineEntry::scaleUpToMaxBatchSize(ISimStatus* status, long stepID) {
  return runScaleUp([&](Simulation& simulation) { return simulation.scaleUpToMaxBatchSize(status, stepID); });
}

int EngineEntry::scaleUpToMinBatchSize(ISimStatus* status, long stepID) {
  return runScaleUp([&](Simulation& simulation) { return simulation.scaleUpToMinBatchSize(status, stepID); });
}

int EngineEntry::scaleUpToMinBatchSizeInSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID) {
  return runScaleUp([&](Simulation& simulation) {
    return simulation.scaleUpToMinBatchSizeInSpecificEquipmentUnit(status, stepID, equipmentID);
  });
}

int EngineEntry::scaleUpToNTimesCurrentBatchSize(ISimStatus* status, long stepID, double factor) {
  return runScaleUp(
      [&](Simulation& simulation) { return simulation.scaleUpToNTimesCurrentBatchSize(status, stepID, factor); });
}

int EngineEntry::scaleUpToOriginalScale(ISimStatus* status, long stepID) {
  return runScaleUp([&](Simulation& simulation) { return simulation.scaleUpToOriginalScale(status, stepID); });
}

int EngineEntry::scaleUpToSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID) {
  return runScaleUp(
      [&](Simulation& simulation) { return simulation.scaleUpToSpecificEquipmentUnit(status, stepID, equipmentID); });
}

int EngineEntry::scaleUpToSpecifiedBatchSize(ISimStatus* status, long stepID, double size, const std::string& unit) {
  return runScaleUp(
      [&](Simulation& simulation) { return simulation.scaleUpToSpecifiedBatchSize(status, stepID, size, unit); });
}

int EngineEntry::scaleUpToSpecifiedInputBatchSize(ISimStatus* status, long stepID, double size,
                                                  const std::string& unit) {
  return runScaleUp(
      [&](Simulation& simulation) { return simulation.scaleUpToSpecifiedInputBatchSize(status, stepID, size, unit); });
}

int EngineEntry::undoPrevScaling(ISimStatus* status, long stepID) {
  return runScaleUp([&](Simulation& simulation) { return simulation.undoPrevScaling(status, stepID); });
}

bool EngineEntry::scaleUpDatabaseRecords(long stepID, double factor) {
  bool scaled = false;
  lastRunCounts_ = {};
  lastRunSummaryShown_ = false;
  std::vector<std::string> stillInvalid;
  guardDao([&] {
    endScaleUp();
    PopulateListOfAvailableUtilities();
    cleanUpPureComponentArray();
    currentSimulation_ = getSimulationObject(stepID);
    dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
    if (!step || !lockProjectForRun()) return;
    const unsigned long failures = dao::FailureLog::count();
    DatabaseWrite write(step);
    if (currentSimulation_->scaleUpDatabaseRecords(stepID, factor, &stillInvalid) &&
        dao::FailureLog::count() == failures) {
      write.commit();
      scaled = true;
    }
  });
  // The rewrite opened the shared parameter sets on the step; no run holds them.
  Simulation::releaseRunSingletons();
  // No run follows to report what was invalid before and still is: the call's errors.
  if (scaled) {
    for (const std::string& text : stillInvalid) showMessage(text);
    lastRunCounts_.errors = static_cast<std::int64_t>(stillInvalid.size());
  }
  return scaled;
}

template <class Work>
bool EngineEntry::scaleUpResultsCall(ISimStatus* status, ScaleUpState from, ScaleUpState to, Work work) {
  if (scaleUpState_ != from || !scaleUpSimulation_) return false;
  Simulation& simulation = *scaleUpSimulation_;
  bool done = false;
  guardDao([&] {
    Simulation::selectStatus(status);
    const unsigned long failures = dao::FailureLog::count();
    done = work(simulation, [&] { return dao::FailureLog::count() == failures; });
  });
  // The values its writers refused count with the run's errors.
  countMessages(simulation);
  // Not done: the scale-up's run has ended, nothing of it stays open or staged.
  if (!done) {
    simulation.cleanUpRun();
    if (Step* step = scaledStep(simulation)) step->discardStagedOutputMaterials();
  }
  scaleUpState_ = done ? to : ScaleUpState::None;
  return done;
}

bool EngineEntry::writeScaleUpResults(ISimStatus* status, long /*stepID*/) {
  return scaleUpResultsCall(status, ScaleUpState::Open, ScaleUpState::Written,
                            [&](Simulation& simulation, auto noFailure) {
                              // The text recipe's writer may have let the results database go.
                              ResultsDatabase::Instance(simulation.getResultsDatabasePath().string());
                              return simulation.writeScaleUpResults(status) && noFailure() &&
                                     stagePublishing(simulation) && noFailure();
                            });
}

bool EngineEntry::updateTextRecipeForScaleUp(ISimStatus* /*status*/, long /*stepID*/) {
  if ((scaleUpState_ != ScaleUpState::Open && scaleUpState_ != ScaleUpState::Written) || !scaleUpSimulation_)
    return false;
  bool written = false;
  if (!guardDao([&] { written = scaleUpSimulation_->writeTextRecipeForScaleUp(); })) written = false;
  if (!written) endScaleUp();
  return written;
}

bool EngineEntry::publishScaleUpResults(ISimStatus* status, long /*stepID*/) {
  return scaleUpResultsCall(status, ScaleUpState::Written, ScaleUpState::Published,
                            [](Simulation& simulation, auto noFailure) {
                              Step* step = scaledStep(simulation);
                              dao::Database* stepDB = getStepDB(static_cast<unsigned long>(simulation.getStepId()));
                              if (!step || !stepDB || !simulation.cleanUpRunAndPublish(true)) return false;
                              // The results are in place; the step, still read as not simulated,
                              // commits its staged outputs, then its row and its equipment rows
                              // take them.
                              CUOMDefaultsSet::Instance(step->getOutputUomSetId());
                              // What it leaves in its units is written with its results database.
                              const bool withFinalContents = simulation.getOptions().ResultsDatabase != 0;
                              if (!step->publishOutputMaterials(withFinalContents) || !noFailure()) {
                                Simulation::releaseRunSingletons();
                                return false;
                              }
                              DatabaseWrite write(stepDB);
                              const bool stored =
                                  simulation.updateScaledStepRow(step) && step->writeStepEquipment() && noFailure();
                              Simulation::releaseRunSingletons();
                              if (!stored) return false;
                              write.commit();
                              notePlacement(stepDB->GetName());
                              return true;
                            });
}

}  // namespace bw

extern "C" int runMaxBatchSizeForStep(long stepID, const char* projectPath, const char* databaseDirPath) {
  if (!projectPath || !databaseDirPath) return 0;
  int scaled = 0;
  {
    // Ended, and its run objects released, while the databases are still open.
    bw::EngineEntry entry;
    entry.Initialize(projectPath, databaseDirPath);
    scaled = entry.scaleUpToMaxBatchSize(nullptr, stepID);
  }
  if (scaled != 1) return 0;
  bw::CDBConnectionMngr::Destroy();
  return 1;
}
