// The host's step queries: each is answered by a Simulation of its own from the step's
// row, so no kept Simulation is touched.

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/StepSet.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "entry/RunSupport.h"

namespace bw {

// Both fields must be filled: a row with a simulation time but a null batch size counts as having
// no results, which is how a step reads while a scale-up's results are being put in place.
bool holdsRunResults(const CStepSet& row) {
  return !row.IsFieldNull(&row.m_SimulationTime) && !row.IsFieldNull(&row.m_BatchSize);
}

namespace {

template <class Value, class Ask>
Value ask(Value failed, Ask question) {
  // The answer changes only once the question has returned, so a failure on the way gives the
  // caller the fallback. The Simulation is made inside the guard, which covers its construction
  // too.
  Value answer = failed;
  guardDao([&] {
    Simulation simulation;
    answer = question(simulation);
  });
  return answer;
}

}  // namespace

double EngineEntry::getCurrentBatchSizeInKg(long stepID) const {
  return ask(0.0, [&](Simulation& s) { return s.getCurrentBatchSizeInKg(stepID); });
}

double EngineEntry::getCurrentKeyInputBatchSizeInKg(long stepID) const {
  return ask(0.0, [&](Simulation& s) { return s.getCurrentKeyInputBatchSizeInKg(stepID); });
}

double EngineEntry::getMinBatchSizeInKg(long stepID) const {
  return ask(0.0, [&](Simulation& s) { return s.getMinBatchSizeInKg(stepID); });
}

double EngineEntry::getMaxBatchSizeInKg(long stepID) const {
  return ask(0.0, [&](Simulation& s) { return s.getMaxBatchSizeInKg(stepID); });
}

double EngineEntry::getOriginalBatchSizeInKg(long stepID) const {
  return ask(0.0, [&](Simulation& s) { return s.getOriginalBatchSizeInKg(stepID); });
}

double EngineEntry::getCycleTime(long stepID) const {
  // The fallback is the value for a time not known, so a failure cannot be taken for a cycle time
  // of zero.
  return ask(1e35, [&](Simulation& s) { return s.getCycleTime(stepID); });
}

Array<long> EngineEntry::getEquipmentIDS(long stepID) const {
  return ask(Array<long>(), [&](Simulation& s) { return s.getEquipmentIds(stepID); });
}

bool EngineEntry::getStepIdList(bool isPlan, long planOrProcessID, Array<long>& ids) {
  // The fallback covers only the bool; ids is passed by reference and is not restored after a
  // failure.
  return ask(false, [&](Simulation& s) { return s.getStepIdList(isPlan, planOrProcessID, ids); });
}

bool EngineEntry::stepRowsAreInProject(bool isPlan, long planOrProcessID) {
  // The Simulation goes unused here; ask serves for its guard and its false on failure.
  return ask(false, [&](Simulation&) {
    dao::Database* project = getProjectDB();
    return project && Simulation::stepRowsAreInProject(*project, isPlan, planOrProcessID);
  });
}

long EngineEntry::getSimulationStoppedRecipeSequenceNumber(long stepID) const {
  // Unlike the other queries this one needs the kept Simulation, since only the one that ran knows
  // where it stopped.
  const KeptSimulation* kept = findKept(stepID);
  return kept ? kept->simulation->getStoppedRecipeSequenceNumber() : 0;
}

}  // namespace bw
