// The host's simulate calls on a step's kept simulation, what they tell the other kept
// steps afterwards, the plan, process and design calls on a simulation of their own, and
// the plain entry for a run without a host.

#include "database/EngineRecordset.h"
#include "database/FieldReferenceRows.h"
#include "database/ProcessSets.h"
#include "emissions/EmissionServices.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/material/Materials.h"
#include "foundation/EngineeringHelpers.h"
#include "platform/material/VNMaterialEntry.h"
#include "recipe/Step.h"

namespace bw {

namespace {
constexpr long kPropertyNoMaterialHas = 10001362;
}  // namespace

template <class Road>
int EngineEntry::runBatchCall(long stepID, Road road) {
  // A failure before the road answers therefore reads as a run that did not start, while one after
  // it leaves the road's answer standing. The counts are reset outside the guard so that a failed
  // call never shows those of the call before.
  int result = 1;
  lastRunCounts_ = {};
  lastRunSummaryShown_ = false;
  lastRunBatches_ = 0;
  guardDao([&] {
    // This comes before the preparation below, which may release shared run objects and clears the
    // component cache, while an open scale-up still holds its run.
    endScaleUp();
    PopulateListOfAvailableUtilities();
    cleanUpPureComponentArray();
    // The pointer stays set after the call, so getScaledOperations can answer from this run.
    currentSimulation_ = getSimulationObject(stepID);
    result = road(*currentSimulation_);
    countMessages(*currentSimulation_);
    updateStepsInProject(currentSimulation_);
  });
  return result;
}

int EngineEntry::simulateBatch(ISimStatus* status, long stepID) {
  return runBatchCall(stepID, [&](Simulation& simulation) { return simulation.simulateBatch(status, stepID); });
}

int EngineEntry::continueBatch(ISimStatus* status, long stepID) { return simulateBatch(status, stepID); }

int EngineEntry::simulateBatch(ISimStatus* status, long stepID, long fromOperationID, long toOperationID) {
  return runBatchCall(stepID, [&](Simulation& simulation) {
    return simulation.simulateOperationRange(status, stepID, fromOperationID, toOperationID);
  });
}

int EngineEntry::simulateBatch(ISimStatus* status, long stepID, const std::string& mode) {
  return runBatchCall(stepID,
                      [&](Simulation& simulation) { return simulation.simulateBatchWithMode(status, stepID, mode); });
}

int EngineEntry::simulateNextOperation(ISimStatus* status, long stepID) {
  return runBatchCall(stepID,
                      [&](Simulation& simulation) { return simulation.simulateNextOperation(status, stepID); });
}

template <class Road>
int EngineEntry::runOwnSimulation(Road road) {
  int result = 1;
  lastRunCounts_ = {};
  lastRunSummaryShown_ = false;
  lastRunBatches_ = 0;
  guardDao([&] {
    endScaleUp();
    PopulateListOfAvailableUtilities();
    cleanUpPureComponentArray();
    // This Simulation ends with the guarded block, so its messages must be counted inside it. The
    // current simulation is left alone, and the other kept steps are not told of the run.
    Simulation simulation;
    simulation.setEmissionServices(&EmissionServices::instance());
    result = road(simulation);
    countMessages(simulation);
  });
  return result;
}

int EngineEntry::simulatePlan(ISimStatus* status, long planID, bool interleave) {
  return runOwnSimulation([&](Simulation& simulation) { return simulation.simulatePlan(status, planID, interleave); });
}

int EngineEntry::simulateProcess(ISimStatus* status, long processID, EngineEntry* entry) {
  return runOwnSimulation(
      [&](Simulation& simulation) { return simulation.simulateProcess(status, processID, entry); });
}

int EngineEntry::designStep(ISimStatus* status, long stepID, double quantity, const std::string& quantityUnit,
                            double horizon, const std::string& horizonUnit, Array<long> fixedEquipmentIDs) {
  return runOwnSimulation([&](Simulation& simulation) {
    return simulation.designStep(status, stepID, quantity, quantityUnit, horizon, horizonUnit, fixedEquipmentIDs);
  });
}

void EngineEntry::countMessages(Simulation& run) {
  // Counting starts from zero because a scale-up is counted a second time, and adding would count
  // its steps twice. Below, the run is asked on the left of the "or", so it is asked even when the
  // flag is already set.
  lastRunCounts_ = {};
  lastRunBatches_ = 0;
  // A scale-up counts again when it writes its results: the summary its run showed stands.
  lastRunSummaryShown_ = run.takeRunSummaryShown() || lastRunSummaryShown_;
  // Figures a road wrote after its step's summary: still errors of the call.
  for (const CorrelationFault& fault : Materials::Instance()->takeUntoldCorrelationFaults()) {
    // Each fault adds one error on top of what the steps counted themselves.
    showMessage(formatErrorMessage(kPropertyNoMaterialHas, correlationFaultSubject(fault), fault.value));
    ++lastRunCounts_.errors;
  }
  // With two steps that counted 1 and 2 errors over 3 and 2 batches, and one fault from above, the
  // call reports 4 errors and 5 batches.
  for (int i = 0; i < run.getStepCount(); ++i) {
    if (const auto* step = dynamic_cast<const Step*>(run.getStep(i))) {
      lastRunCounts_ += step->getRunMessageCounts();
      lastRunBatches_ += step->getSimulatedBatchCount();
    }
  }
}

void EngineEntry::updateStepsInProject(Simulation* run) {
  // The road's answer is not consulted, so a cancelled run is passed on as well. Without a first
  // step there is nothing to tell.
  const auto* step = dynamic_cast<const Step*>(run ? run->getFirstStep() : nullptr);
  if (!step) return;
  const Material* outputs[] = {step->getOutputMaterial(), step->getOutput2Material(), step->getOutput3Material()};
  // Another kept step that takes one of this step's outputs must read that operation again,
  // and the material library the material.
  VNMaterialEntry materials;
  // operationModified changes a Simulation but not the vector, so it may be called in this loop;
  // resetSimulation replaces the vector and has to wait until the loop is over.
  for (const KeptSimulation& kept : simulations_) {
    if (kept.simulation.get() == run) continue;
    CTblFieldDataMaterial rows;
    for (const Material* output : outputs) {
      // An output the step does not have is null or has the id 0, and no other step can take it.
      if (!output || output->getMaterialID() == 0) continue;
      materials.MaterialModified(output->getMaterialID());
      if (rows.OpenSet(static_cast<unsigned long>(kept.stepID), output->getMaterialID()) && !rows.IsEOF())
        operationModified(kept.stepID, rows.m_OperationID, 1);
    }
    rows.CloseSet();
  }
  // The later steps of its process start from what this step leaves behind.
  if (!run->getOptions().StepFinalEquipmentContents) return;
  CStepToProcessSet place;
  if (place.OpenSet(step->getId()) && !place.IsEOF()) {
    // With step orders 1, 2 and 3 and a run of the step at 2, only the step at 3 is collected; an
    // equal order does not count as later.
    const long processID = place.m_ProcessID;
    const long order = place.m_StepOrder;
    CStepInProcessSet steps;
    std::vector<long> later;
    if (steps.OpenSet(processID))
      for (; !steps.IsEOF(); steps.MoveNext())
        if (steps.m_StepOrder > order) later.push_back(steps.m_StepID);
    steps.CloseSet();
    // Dropping the Simulation makes the next run read the step afresh. Ids without a kept
    // Simulation pass through without effect, and the set is already closed by now.
    for (long id : later) resetSimulation(id, "ReadAndSimulate");
  }
  place.CloseSet();
}

}  // namespace bw

extern "C" int runBatchForStep(long stepID, const char* projectPath, const char* databaseDirPath) {
  // Initialize takes std::string, which must not be built from a null pointer.
  if (!projectPath || !databaseDirPath) return 0;
  // A local entry is used, not the process-wide one, so the Simulation it keeps ends with this
  // call.
  bw::EngineEntry entry;
  entry.Initialize(projectPath, databaseDirPath);
  // The answers are turned round here: 0 from the run becomes 1, while 1 and 2 both become 0 and
  // leave the connection manager in place.
  if (entry.simulateBatch(nullptr, stepID) != 0) return 0;
  bw::CDBConnectionMngr::Destroy();
  return 1;
}
