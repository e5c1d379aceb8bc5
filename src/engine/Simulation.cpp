/*
 * Holds the run controller's own members: ownership of steps, chart elements and plants, the
 * timing table, the equipment states, and the plan data read from the database. Work on equipment
 * walks every plant's units, while step resets and rereads go to the first step. Timing needs the
 * unlabelled reading first, because lookups take the table to hold one reading more than the run
 * has labels. Equipment-state copies are made from the loaded definitions, so the definitions must
 * be loaded before them.
 */
#include "engine/Simulation.h"

#include <string>

#include "database/EquipmentScheduleSet.h"
#include "database/PlanSets.h"
#include "database/ResultsDatabase.h"
#include "database/StepTableSets.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentStateRecord.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/InterfaceEqStatesData.h"

namespace bw {

Simulation::Simulation() = default;

int Simulation::findTimingTick(const std::string& label) const {
  // This run's labels are the last ones, one per reading after its first.
  const int runLabels = timingTicks_.getCount() - 1;
  // Labels of earlier runs stay in front: with 5 labels and 3 readings, this run owns 2 labels and
  // starts at index 3.
  const int first = timingLabels_.getCount() - runLabels;
  if (runLabels <= 0 || first < 0) return -1;
  // Searches backwards, so a label used twice in the run answers its latest reading. In the
  // example above, a match at index 4 gives reading 4 - 3 + 1 = 2.
  for (int i = timingLabels_.getCount() - 1; i >= first; --i)
    if (timingLabels_[i] == label) return i - first + 1;
  return -1;
}

void Simulation::addTimingTick() {
  // Restarts the clock from which the labelled readings are measured. The 0 added below has no
  // label, which is why the lookups subtract one from the reading count.
  clockStartMs_ = runClockMilliseconds();
  timingTicks_.add(0);
}

void Simulation::addTimingTick(const std::string& label) {
  timingTicks_.add(static_cast<long>(runClockMilliseconds() - clockStartMs_));
  timingLabels_.add(label);
}

std::string Simulation::getTimingLabelOfTick(int i) const {
  const int first = timingLabels_.getCount() - (timingTicks_.getCount() - 1);
  // The inverse of findTimingTick: with 5 labels and 3 readings, reading 2 maps to index 3 + 2 - 1
  // = 4. Reading 0 has no label and gives an empty text.
  const int at = first + i - 1;
  return i >= 1 && at >= 0 && at < timingLabels_.getCount() ? timingLabels_[at] : std::string();
}

Simulation::~Simulation() {
  // The run's text files live no longer than the Simulation that writes them.
  bw::closeRunFiles();
  // Elements point at their steps and steps borrow the plants' units: free in that order.
  stepElements_.clear();
  steps_.clear();
  facilities_.clear();
  clearStateCopies();
  clearStateDefinitions();
}

void Simulation::addStep(std::unique_ptr<IStep> step, std::unique_ptr<ISfcElement> element) {
  steps_.push_back(std::move(step));
  stepElements_.push_back(std::move(element));
}

void Simulation::addFacility(std::unique_ptr<IFacility> facility) { facilities_.push_back(std::move(facility)); }

IStep* Simulation::getStep(int i) const {
  return i >= 0 && i < getStepCount() ? steps_[static_cast<std::size_t>(i)].get() : nullptr;
}

ISfcElement* Simulation::getStepElement(int i) const {
  return i >= 0 && i < static_cast<int>(stepElements_.size()) ? stepElements_[static_cast<std::size_t>(i)].get()
                                                              : nullptr;
}

IFacility* Simulation::getFacility(int i) const {
  return i >= 0 && i < getFacilityCount() ? facilities_[static_cast<std::size_t>(i)].get() : nullptr;
}

// The first element's object is the first step: the lists run in the same order.
IStep* Simulation::getFirstStep() const { return getStep(0); }

IOperation* Simulation::findOperationInSteps(long operationID) const {
  // Steps are asked in list order and the first one that knows the id wins; empty entries are
  // passed over.
  for (const std::unique_ptr<IStep>& step : steps_) {
    if (!step) continue;
    if (IOperation* operation = step->findOperation(operationID)) return operation;
  }
  return nullptr;
}

bool Simulation::isSharedExclusiveEquipment(long equipmentId) const {
  for (long id : sharedExclusiveIds_)
    if (id == equipmentId) return true;
  return false;
}

void Simulation::addEstimatedTimes(double readTime, double simulationTime) {
  estimatedReadTime_ += readTime;
  estimatedSimulationTime_ += simulationTime;
}

// --- Equipment states ---

void Simulation::clearStateDefinitions() {
  // The array holds plain pointers into the owned list, so it is emptied before the records are
  // freed. The copies follow the same order.
  stateDefinitions_.removeAll();
  ownedDefinitions_.clear();
}

void Simulation::clearStateCopies() {
  stateCopies_.removeAll();
  ownedCopies_.clear();
}

bool Simulation::loadEquipmentStates() {
  // Starting from empty lists makes a repeated load replace the definitions instead of appending
  // to them. After a failure part way, the definitions added so far stay in the lists.
  clearStateDefinitions();
  Array<long> ids;
  Array<std::string> names;
  if (!CInterfaceEqStatesData().getAllEquipmentStates(ids, names)) return false;
  // Stops at the shorter list, so an id without a name, or a name without an id, makes no
  // definition.
  for (int i = 0; i < ids.getCount() && i < names.getCount(); ++i) {
    auto definition = std::make_unique<EquipmentStateRecord>(ids[i], names[i]);
    if (!definition->readSignature()) return false;
    // The pointer is taken before the move empties `definition`; the record itself stays at the
    // same address, so the view remains valid.
    stateDefinitions_.add(definition.get());
    ownedDefinitions_.push_back(std::move(definition));
  }
  return true;
}

bool Simulation::initializeEquipmentStateCopies() {
  clearStateCopies();
  for (EquipmentStateRecord* definition : stateDefinitions_) {
    auto copy = std::make_unique<EquipmentStateRecord>(*definition);
    // A copy joins the lists only after both steps succeed; one that fails is freed on return,
    // while those made before it stay.
    if (!copy->loadInitialValues() || !copy->initializeVariables()) return false;
    stateCopies_.add(copy.get());
    ownedCopies_.push_back(std::move(copy));
  }
  return true;
}

bool Simulation::loadAllEquipmentStates() { return loadEquipmentStates() && initializeEquipmentStateCopies(); }

// --- Equipment of the plants ---

bool Simulation::readEquipmentSchedule(std::vector<EquipmentUseRecord>& entries) const {
  CEquipmentScheduleSet* set = CEquipmentScheduleSet::Instance();
  if (!set->OpenSet() || set->IsEOF()) return false;
  return guardDao([&] {
    // The set is a shared instance, so the walk goes back to the first row wherever its cursor
    // stood.
    for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
      entries.push_back({static_cast<int>(set->m_BatchNumber), set->m_StepID, set->m_UnitProcedureID,
                         set->m_OperationID, set->m_StartTime, set->m_EndTime, set->m_TimeUOM, set->m_EquipmentID});
    }
  });
}

bool Simulation::clearEquipmentSchedule() {
  ResultsDatabase* results = ResultsDatabase::Instance("");
  dao::Database* database = results ? results->getDatabase() : nullptr;
  if (!database || !database->IsOpen()) return true;
  return executeSql(database, "DELETE FROM EquipmentSchedule");
}

void Simulation::restoreInterleavedBatchNumbers() {
  for (const std::unique_ptr<IFacility>& facility : facilities_) {
    for (int i = 0; i < facility->getEquipmentUnitCount(); ++i) {
      // The cast gives null for a unit of another class and for a null unit alike, so both are
      // skipped.
      if (auto* unit = dynamic_cast<BatchEquipmentUnit*>(facility->getEquipmentUnit(i)))
        unit->applyInterleavedBatchNumbers();
    }
  }
}

void Simulation::setEquipmentAvailableFrom(IStep* step, double time) {
  IFacility* facility = step ? step->getFacility() : nullptr;
  if (!facility) return;
  CStepEquipmentSet rows;
  if (!rows.OpenSet(static_cast<unsigned long>(step->getId()))) return;
  guardDao([&] {
    for (; !rows.IsEOF(); rows.MoveNext()) {
      int index = 0;
      // Rows naming a unit that this step's plant does not hold are skipped; `index` is used only
      // after a successful find.
      if (facility->findEquipmentUnit(rows.m_EquipmentID, index))
        facility->getEquipmentUnit(index)->raiseAvailableFrom(time);
    }
  });
  rows.CloseSet();
}

void Simulation::setEquipmentFlag(std::uint8_t flag) {
  for (const std::unique_ptr<IFacility>& facility : facilities_) {
    for (int i = 0; i < facility->getEquipmentUnitCount(); ++i)
      if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) unit->setKeepState(flag);
  }
}

void Simulation::clearEquipmentResetMarks() {
  for (const std::unique_ptr<IFacility>& facility : facilities_) {
    for (int i = 0; i < facility->getEquipmentUnitCount(); ++i)
      if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) unit->setResetDone(false);
  }
}

// --- Steps' run state ---

void Simulation::resetStepResults() {
  if (IStep* step = getFirstStep()) step->resetResults();
}

void Simulation::reloadStepRow() {
  if (IStep* step = getFirstStep()) step->reread();
}

// --- Plan runs ---

void Simulation::readSharedExclusiveEquipment(long planID) {
  sharedExclusiveIds_.removeAll();
  CSharedExclusiveEquipmentSet rows;
  // The rows are walked only if the set opened; either failure leads to the message below.
  const bool read = rows.OpenSet(planID) && guardDao([&] {
    for (; !rows.IsEOF(); rows.MoveNext()) sharedExclusiveIds_.add(rows.m_EquipmentID);
  });
  rows.CloseSet();
  if (!read) {
    // Drops ids added before a read broke off, so the run goes on with none rather than with a
    // partial list.
    sharedExclusiveIds_.removeAll();
    showMessage("cannot open Shared-Exclusive Equipment Table");
  }
}

void Simulation::readPlanStartDate(long planId) {
  CPlanSet plan;
  if (!plan.OpenSet(planId)) {
    planStartTime_ = localTimeNow();
    return;
  }
  // A plan without a row, like one without a valid date, leaves the record as it was; the current
  // time is used only when the table cannot be opened.
  if (!plan.IsEOF() && plan.m_StartDateTime.isValid()) storeDate(plan.m_StartDateTime, planStartTime_);
  plan.CloseSet();
}

std::tm Simulation::localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own structure, unlike localtime, whose result lies in storage that later
  // calls share.
  localtime_r(&now, &local);
  return local;
}

void Simulation::storeDate(const dao::DateTime& date, std::optional<std::tm>& record) {
  // Reuses an existing record or creates a zeroed one. Only the six fields below are written, so
  // the others keep what the record held.
  std::tm& fields = record ? *record : record.emplace();
  // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  fields.tm_year = date.year - 1900;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  fields.tm_hour = date.hour;
  fields.tm_min = date.minute;
  fields.tm_sec = date.second;
}

}  // namespace bw
