/*
 * Creates and destroys the entry, keeps the simulations that runs reuse, holds the process-wide
 * utility list current and applies the edits the host reports. The constructor fills the operation
 * factory, and Initialize passes the paths on to the connection manager, which must happen before
 * a call that opens a database. Kept simulations sit in a vector searched by step id;
 * currentSimulation_ only points at one of them, so whatever drops an entry must clear that
 * pointer first. Database work runs inside guardDao, so each method sets its failure answer before
 * entering the guard.
 */
#include "entry/EngineEntry.h"

#include "database/CServiceSet.h"
#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/ReferenceMap.h"
#include "emissions/EmissionServices.h"
#include "engine/OperationFactory.h"
#include "engine/SimDialog.h"
#include "engine/Simulation.h"
#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "external/ExternalOperations.h"
#include "foundation/TextHelpers.h"
#include "operations/continuous/ContinuousOperations.h"
#include "operations/transfer/TransferOperations.h"
#include "operations/thermal/ThermalOperations.h"
#include "operations/vessel/VesselOperations.h"
#include "operations/reaction/ReactionOperations.h"
#include "operations/separation/SeparationOperations.h"
#include "operations/columns/ColumnOperations.h"
#include "operations/solids/SolidsOperations.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/Prompt.h"
#include "platform/material/Materials.h"
#include "platform/siblings/SimulatorApps.h"
#include "properties/MaterialsConnection.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// The engine's own lists that ids of a project's data name: its operation types and its
// air-emission models.
bool holdsEngineRow(const std::string& kind, long id) {
  // An operation type counts as held only when its row exists and names a class; a row with an
  // empty class name is treated like an id that was not found.
  if (kind == "OperationType") {
    const OperationClassRow* row = findOperationClass(id);
    return row && !row->className.empty();
  }
  if (kind == "AirEmissionModel") return !EmissionServices::instance().getAirEmissionModelName(id).empty();
  // Kinds other than these two are not the engine's to judge, so their ids pass.
  return true;
}

}  // namespace

EngineEntry* EngineEntry::GetEngineEntry() {
  // The static pointer owns the entry, so the destructor, with its ending of an open scale-up,
  // runs at process exit.
  static std::unique_ptr<EngineEntry> instance;
  if (!instance) instance = std::make_unique<EngineEntry>();
  return instance.get();
}

// Each family of operations installs its creators in the factory.
EngineEntry::EngineEntry() {
  // The check and the factory lie outside the entry, so each EngineEntry constructed, such as the
  // local one in runBatchForStep, makes these calls again.
  setEngineListCheck(&holdsEngineRow);
  registerTransferOperations();
  registerVesselOperations();
  registerThermalOperations();
  registerReactionOperations();
  registerSeparationOperations();
  registerSolidsOperations();
  registerColumnOperations();
  registerContinuousOperations();
  registerExternalOperations();
}

EngineEntry::~EngineEntry() {
  // The scale-up is ended while its Simulation still exists. The guard matters here because an
  // exception that left a destructor would terminate the process.
  guardDao([this] { endScaleUp(); });
  currentSimulation_ = nullptr;
  simulations_.clear();
  scaleUpSimulation_.reset();
}

void EngineEntry::Initialize(const std::string& originalProjectPath, const std::string& projectPath,
                             const std::string& databaseDirPath) {
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  manager->SetOriginalProjectPath(originalProjectPath);
  manager->SetProjectPath(projectPath);
  manager->SetDatabaseDirPath(databaseDirPath);
}

void EngineEntry::Initialize(const std::string& projectPath, const std::string& databaseDirPath) {
  // This overload leaves the original project path in the manager as it was.
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  manager->SetProjectPath(projectPath);
  manager->SetDatabaseDirPath(databaseDirPath);
}

// Only the address is kept, so the host's object must outlive every use of the pointer.
void EngineEntry::PassZendrix(CZendrixApp& app) { zendrixApp = &app; }
void EngineEntry::PassMorvane(CTarnwellApp& app) { tarnwellApp = &app; }

void EngineEntry::PopulateListOfAvailableUtilities() {
  Array<Utility>& utilities = getAvailableUtilityList();
  // The list outlives an entry: one read from another project's materials is not this run's.
  const std::string source = getMaterialsDBPath();
  // Both conditions are needed: an empty list is read again even for the same source, and a filled
  // one is kept only if it came from the materials database now in use.
  if (utilities.getCount() > 0 && availableUtilitiesSource() == source) return;
  utilities.removeAll();
  availableUtilitiesSource() = source;
  guardDao([&] {
    CServiceSet services;
    // Each Utility is built from the row the set stands on, so it must be added before MoveNext.
    if (services.OpenSet(-1, source, true, keptMaterialsConnection)) {
      for (; !services.IsEOF(); services.MoveNext()) utilities.add(Utility(services));
    }
    services.CloseSet();
  });
  // The services read may have created shared sets that no run will release.
  Simulation::releaseRunSingletons();
}

void EngineEntry::cleanUpUtilityArray() { getAvailableUtilityList().removeAll(); }

void EngineEntry::cleanUpPureComponentArray() { Materials::Instance()->CleanUpPureComponentArray(); }

CSimDialog* EngineEntry::CreateSimulationDialog(const std::string& caption, const std::string& titleLine,
                                                const std::string& statusText) {
  progressDialog_ = std::make_unique<CSimDialog>();
  progressDialog_->show(caption, titleLine, statusText);
  // The question is asked only when a cancel was reported; declining it lets the run go on. The
  // dialog stays owned by progressDialog_, so the returned pointer is good until the next dialog
  // replaces it.
  if (progressDialog_->checkCancel() != 0 && askYesNo("Are you sure you want to Cancel?")) return nullptr;
  return progressDialog_.get();
}

// --- Kept simulations ---

EngineEntry::KeptSimulation* EngineEntry::findKept(long stepID) {
  // Searching from the back makes the newest entry win. The returned pointer leads into the
  // vector, so it must not be held across a getSimulationObject or resetSimulation call, which can
  // move or replace the entries.
  for (auto kept = simulations_.rbegin(); kept != simulations_.rend(); ++kept)
    if (kept->stepID == stepID) return &*kept;
  return nullptr;
}

const EngineEntry::KeptSimulation* EngineEntry::findKept(long stepID) const {
  // The cast is sound only as long as the non-const overload changes nothing.
  return const_cast<EngineEntry*>(this)->findKept(stepID);
}

Simulation* EngineEntry::getSimulationObject(long stepID) {
  if (KeptSimulation* kept = findKept(stepID)) return kept->simulation.get();
  simulations_.push_back({stepID, std::make_unique<Simulation>()});
  // The vector may move its entries as it grows, but each Simulation is held by unique_ptr and
  // keeps its address, which is what lets currentSimulation_ stay valid.
  Simulation* simulation = simulations_.back().simulation.get();
  simulation->setEmissionServices(&EmissionServices::instance());
  return simulation;
}

int EngineEntry::isSimulated(long stepID) const {
  const KeptSimulation* kept = findKept(stepID);
  // getSimulationObject can keep a Simulation that has not read its step yet, so having an entry
  // is not enough.
  return kept && kept->simulation->getFirstStep() ? 1 : 0;
}

void EngineEntry::resetSimulation(long stepID, const std::string& mode) {
  guardDao([&] {
    // The survivors are collected in a new vector, and every entry of the step id is treated, not
    // just the newest that findKept would give.
    std::vector<KeptSimulation> kept;
    for (KeptSimulation& entry : simulations_) {
      if (entry.stepID != stepID) {
        kept.push_back(std::move(entry));
        continue;
      }
      if (equalsIgnoreCase(mode, "SimulateOnly")) {
        entry.simulation->resetStepResults();
        // The results are gone, so the next run simulates every operation again rather than
        // finding them all done.
        if (auto* step = dynamic_cast<Step*>(entry.simulation->getFirstStep())) step->markAllOperationsUnsimulated();
        kept.push_back(std::move(entry));
        continue;
      }
      // An entry that was not moved to the new vector is destroyed when that vector replaces the
      // old one, so the current pointer is cleared beforehand.
      if (currentSimulation_ == entry.simulation.get()) currentSimulation_ = nullptr;
    }
    simulations_ = std::move(kept);
  });
}

Array<long> EngineEntry::getScaledOperations() const {
  if (currentSimulation_ && !scaleUpSimulation_) return currentSimulation_->getScaledOperations();
  if (scaleUpSimulation_ && !currentSimulation_) return scaleUpSimulation_->getScaledOperations();
  // Reached when neither Simulation exists or when both do, since it would then be unclear whose
  // operations are meant.
  return {};
}

// --- Edits the host reports ---

void EngineEntry::stepModified(long stepID) {
  guardDao([&] {
    // Without a kept Simulation there is nothing to refresh: the next run makes a new one.
    if (KeptSimulation* kept = findKept(stepID)) kept->simulation->reloadStepRow();
  });
}

void EngineEntry::equipmentModified(long equipmentID, long facilityID) {
  guardDao([&] {
    for (KeptSimulation& kept : simulations_) {
      // The cast gives null when there is no first plant, and index is used only after
      // findEquipmentUnit has found the unit and set it.
      auto* facility = dynamic_cast<Facility*>(kept.simulation->getFacility(0));
      int index = 0;
      if (facility && facility->getId() == facilityID && facility->findEquipmentUnit(equipmentID, index))
        facility->getEquipmentUnit(index)->rereadActualEquipment();
    }
  });
}

void EngineEntry::operationModified(long stepID, long operationID, int dataChanged) {
  guardDao([&] {
    if (KeptSimulation* kept = findKept(stepID)) kept->simulation->operationModified(operationID, dataChanged);
  });
}

void EngineEntry::utilityAdded(long) {
  // Emptying the list first is what forces the reading, because a filled list from the same source
  // would make the next call return at once.
  cleanUpUtilityArray();
  PopulateListOfAvailableUtilities();
}

void EngineEntry::utilityModified(long utilityID) { utilityAdded(utilityID); }

void EngineEntry::utilityDeleted(long utilityID) {
  Array<Utility>& utilities = getAvailableUtilityList();
  for (int i = 0; i < utilities.getCount(); ++i) {
    if (utilities[i].getMaterialId() == utilityID) {
      utilities.removeAt(i);
      // Returning here also avoids going on with an index that the removal has shifted.
      return;
    }
  }
}

bool EngineEntry::checkStepsUnsimulatedOrModified(EngineEntry* entry, long planOrProcessID, Array<long>& stepIDs,
                                                  Array<long>& modifiedStepIDs, bool isPlan) {
  // A failure before the check answers leaves this true, so only a false from the check itself
  // stops the caller.
  bool goOn = true;
  guardDao([&] {
    Simulation check;
    goOn = check.checkStepsUnsimulatedOrModified(entry, planOrProcessID, stepIDs, modifiedStepIDs, isPlan);
  });
  return goOn;
}

}  // namespace bw
