/*
 * Keeps what an operation carries besides its calculation: its identity and flags, its way up to
 * step, facility and simulation, and the emission control paths it owns. A process-wide registry
 * records which operations exist: each constructor here enters the object and the destructor
 * removes it, so that liveOperation can test a stored pointer before it is followed. Getters
 * answer a null, an empty text, 0 or the not-given marker where there is nothing to read, and
 * callers have to test for these.
 */
#include "operations/framework/Operation.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/MinimumBatchSizeOptionSet.h"
#include "equipment/EquipmentUnit.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"

namespace bw {

// Shared by all operations. The default and copy constructors put both back to these values, so a
// value set earlier does not outlast the copying of an operation.
double Operation::transferPressure = 101325.0;
bool Operation::transferPressureFlag = false;

namespace {

// The operations that exist: a stream may outlive the operation that made it (a step's
// streams are kept across runs), so its pointer is looked up here before it is followed.
struct LiveOperations {
  // Held for each lookup and each change of the set.
  std::mutex mutex;
  std::unordered_set<const IOperation*> operations;
};

LiveOperations& liveOperations() {
  // Never destroyed: an operation held by a static object may go after it at exit.
  static LiveOperations* live = new LiveOperations;
  return *live;
}

// Pointers are entered as `const IOperation*` and must be looked up as that type, since the
// address of a base part can differ from that of the whole object.
void markLive(const IOperation* operation, bool live) {
  LiveOperations& all = liveOperations();
  const std::lock_guard<std::mutex> lock(all.mutex);
  if (live)
    all.operations.insert(operation);
  else
    all.operations.erase(operation);
}

}  // namespace

const Operation* liveOperation(const IOperation* operation) {
  if (!operation) return nullptr;
  LiveOperations& all = liveOperations();
  const std::lock_guard<std::mutex> lock(all.mutex);
  // The set is asked first, by address alone, because a dynamic_cast on a destroyed object is
  // undefined. The lock ends with the return, so the caller must see to it that the operation is
  // not destroyed while the answer is in use.
  return all.operations.count(operation) ? dynamic_cast<const Operation*>(operation) : nullptr;
}

Operation::Operation(long operationID, const std::string& label, IUnitProcedure* owner)
    : operationID_(operationID),
      label_(label),
      unitProcedure_(owner),
      fieldDataSet_(CFieldDataSet::Instance()),
      groupDataSet_(CGroupDataSet::Instance(0)),
      ecdOutletTemperatures_(std::make_unique<Hash>()) {
  initialiseFlags();
  // getStepId goes through unitProcedure_, which the initialiser list has already set; without an
  // owner the step id passed is 0.
  breakpoint_ = CSharedTextRecipeFunctions::isBreakpoint(getStepId(), operationID, "Operation");
  // Comes last, so that the operation can be found only once its fields are set.
  markLive(this, true);
}

Operation::Operation()
    : fieldDataSet_(CFieldDataSet::Instance()),
      groupDataSet_(CGroupDataSet::Instance(0)),
      ecdOutletTemperatures_(std::make_unique<Hash>()) {
  initialiseFlags();
  resetClassWideValues();
  markLive(this, true);
}

// Each copied member is named by hand, so a new one must be added here or the copy starts with its
// default, as clockTicks_ and airEmissionRecords_ do. The unit procedure and the SFC element are
// shared pointers to the same objects, while the outlet temperatures and emission paths are
// duplicated. initialiseFlags is not called, as it would wipe the copied flags.
Operation::Operation(const Operation& other)
    : IOperation(),
      utilities_(other.utilities_),
      equipmentServices_(other.equipmentServices_),
      operationID_(other.operationID_),
      operationTypeID_(other.operationTypeID_),
      name_(other.name_),
      label_(other.label_),
      modelName_(other.modelName_),
      modelTypeID_(other.modelTypeID_),
      unitProcedure_(other.unitProcedure_),
      usedUnitCount_(other.usedUnitCount_),
      equipmentUnits_(other.equipmentUnits_),
      dataValid_(other.dataValid_),
      dataFaults_(other.dataFaults_),
      streams_(other.streams_),
      fieldDataSet_(other.fieldDataSet_),
      groupDataSet_(other.groupDataSet_),
      breakpoint_(other.breakpoint_),
      stopped_(other.stopped_),
      checkMinimumBatchSize_(other.checkMinimumBatchSize_),
      hasVents_(other.hasVents_),
      skipAirEmissions_(other.skipAirEmissions_),
      ventEmissionsSkipped_(other.ventEmissionsSkipped_),
      startDuringNonWorkingTime_(other.startDuringNonWorkingTime_),
      endDuringNonWorkingTime_(other.endDuringNonWorkingTime_),
      elementFlag_(other.elementFlag_),
      sfcElement_(other.sfcElement_),
      secondPass_(other.secondPass_),
      usesSharedExclusiveEquipment_(other.usesSharedExclusiveEquipment_),
      batchUnitIDs_(other.batchUnitIDs_),
      numberedUnitIDs_(other.numberedUnitIDs_),
      unitBatchNumbers_(other.unitBatchNumbers_),
      scheduleConstraints_(other.scheduleConstraints_),
      parallelBlockStartTime_(other.parallelBlockStartTime_),
      parallelToActive_(other.parallelToActive_),
      detailNames_(other.detailNames_),
      detailTypes_(other.detailTypes_),
      detailUnits_(other.detailUnits_),
      detailValues_(other.detailValues_),
      skipResultsWriting_(other.skipResultsWriting_),
      dataRead_(other.dataRead_),
      power_(other.power_),
      ecdOutletTemperatures_(std::make_unique<Hash>(*other.ecdOutletTemperatures_)),
      filterDryVolume_(other.filterDryVolume_),
      elementBatchNumber_(other.elementBatchNumber_) {
  // The paths are held by unique_ptr and cannot be shared, so the copy gets its own clones in the
  // same order.
  for (const std::unique_ptr<IEmissionControlPath>& path : other.emissionPaths_) emissionPaths_.push_back(path->clone());
  // The used units' requested ids stay parallel to the units.
  for (int i = 0; i < equipmentUnits_.getCount(); ++i) requestedIDs_.add(0);
  resetClassWideValues();
  markLive(this, true);
}

// From here on liveOperation answers null for this address, so a stream that outlives the
// operation does not lead back into it.
Operation::~Operation() { markLive(this, false); }

void Operation::initialiseFlags() {
  stopped_ = checkMinimumBatchSize_ = hasVents_ = skipAirEmissions_ = ventEmissionsSkipped_ = false;
  startDuringNonWorkingTime_ = endDuringNonWorkingTime_ = false;
  elementFlag_ = secondPass_ = usesSharedExclusiveEquipment_ = false;
  power_ = filterDryVolume_ = parallelBlockStartTime_ = 0;
  sfcElement_ = nullptr;
  elementBatchNumber_ = 0;
  // The one flag here that starts true.
  parallelToActive_ = true;
}

void Operation::resetClassWideValues() {
  transferPressure = 101325.0;
  transferPressureFlag = false;
}

Array<long> Operation::getIdList() const {
  Array<long> ids;
  ids.add(operationID_);
  return ids;
}

// An operation without a unit procedure has no step; the three getters that build on this test for
// null and answer null or 0.
IStep* Operation::getStep() const { return unitProcedure_ ? unitProcedure_->getStep() : nullptr; }

IFacility* Operation::getFacility() const {
  IStep* step = getStep();
  return step ? step->getFacility() : nullptr;
}

ISimulation* Operation::getSimulation() const {
  IStep* step = getStep();
  return step ? step->getSimulation() : nullptr;
}

long Operation::getStepId() const {
  IStep* step = getStep();
  return step ? step->getId() : 0;
}

void Operation::setOperationTypeId(long typeID) {
  operationTypeID_ = typeID;
  // A type without an options row keeps the check the operation had.
  CMinimumBatchSizeOptionSet options;
  if (options.OpenSet(typeID)) checkMinimumBatchSize_ = options.m_CurrentCheckForMinimumBatchSize;
  options.CloseSet();
}

void Operation::setDisplayName(const std::string& label, int unitProcedureNumber, int operationNumber) {
  name_ = displayName(label, unitProcedureNumber, operationNumber);
}

// The label "Charge" with numbers 2 and 3 gives "2.3. Charge".
std::string Operation::displayName(const std::string& label, long unitProcedureNumber, long operationNumber) {
  return std::to_string(unitProcedureNumber) + "." + std::to_string(operationNumber) + ". " + label;
}

void Operation::resetForStep() {
  elementBatchNumber_ = 0;
  startTime_ = 0;
  endTime_ = 0;
}

double Operation::getLastSimulateSeconds() const {
  const int n = clockTicks_.getCount();
  if (n < 2) return 0;
  // Takes the last two ticks, in milliseconds: 5000 and 7500 give 2.5 s. With fewer than two there
  // is no interval and the answer is 0.
  return static_cast<double>(clockTicks_[n - 1] - clockTicks_[n - 2]) / 1000.0;
}

double Operation::getEcdOutletTemperature(long equipmentID) const {
  // Tested before the lookup, so that a unit without an entry answers the marker and cannot be
  // mistaken for one with a real temperature.
  if (!ecdOutletTemperatures_->contains(equipmentID)) return op::kNotGiven;
  return (*ecdOutletTemperatures_)[equipmentID];
}

void Operation::setEcdOutletTemperature(long equipmentID, double temperature) {
  ecdOutletTemperatures_->set(equipmentID, temperature);
}

IEmissionControlPath* Operation::getEmissionPath(int i) const {
  // The range is tested on the signed index; cast first, a negative one would become a huge
  // position.
  if (i < 0 || i >= getEmissionPathCount()) return nullptr;
  return emissionPaths_[static_cast<size_t>(i)].get();
}

void Operation::addEmissionPath(std::unique_ptr<IEmissionControlPath> path) {
  // Null paths are dropped here, which is why the loops over emissionPaths_ can follow each entry
  // without a test.
  if (path) emissionPaths_.push_back(std::move(path));
}

IEmissionControlPath* Operation::findEmissionPath(long equipmentID) const {
  for (const std::unique_ptr<IEmissionControlPath>& path : emissionPaths_) {
    const long id = path->getEquipmentId();
    // An entry with kMissingId matches whatever unit is asked for. The first match wins, so such
    // an entry hides a unit's own path that stands after it.
    if (id == op::kMissingId || id == equipmentID) return path.get();
  }
  return nullptr;
}

IEmissionControlPath* Operation::findEmissionPathOfUnit(const EquipmentUnit* unit) const {
  return unit ? findEmissionPath(unit->getId()) : nullptr;
}

bool Operation::hasEmissionControlPathFor(long equipmentID) const {
  for (const std::unique_ptr<IEmissionControlPath>& path : emissionPaths_) {
    // Unlike findEmissionPath, this wants the exact id, so an entry with kMissingId does not count
    // as a path for the unit.
    if (path->getEquipmentId() == equipmentID) return true;
  }
  return false;
}

bool Operation::hasAirEmissionRecordFor(long equipmentID) const {
  for (const AirEmissionRecord& record : airEmissionRecords_) {
    if (record.chosenUnitId == equipmentID) return true;
  }
  return false;
}

std::string Operation::getAirEmissionModelName(int i) const {
  if (i < 0 || i >= airEmissionRecords_.getCount()) return std::string();
  return airEmissionRecords_[i].modelName;
}

// The pointer to member picks which figure of the record is read, so the range check is written
// once for different figures.
double Operation::airEmissionValue(int i, double AirEmissionRecord::*field) const {
  if (i < 0 || i >= airEmissionRecords_.getCount()) return op::kNotGiven;
  return airEmissionRecords_[i].*field;
}

// The caller receives ownership of whatever is not kept. With entries for units 5, 7, 5 and a new
// path for 5, the operation keeps the new path and that of 7, in this order, and both old paths of
// 5 are returned.
std::vector<std::unique_ptr<IEmissionControlPath>> Operation::replaceEmissionPath(
    const EquipmentUnit* unit, std::unique_ptr<IEmissionControlPath> path) {
  std::vector<std::unique_ptr<IEmissionControlPath>> replaced;
  if (!unit || !path) {
    // Without a unit there is nowhere to put the path, so it goes back to the caller and is not
    // destroyed here.
    if (path) replaced.push_back(std::move(path));
    return replaced;
  }
  // One object cannot sit in two owned entries: the first entry of the unit takes the new
  // path and the unit's later entries go, so the unit still answers with the new path.
  std::vector<std::unique_ptr<IEmissionControlPath>> kept;
  for (std::unique_ptr<IEmissionControlPath>& entry : emissionPaths_) {
    if (entry->getEquipmentId() != unit->getId()) {
      kept.push_back(std::move(entry));
      continue;
    }
    replaced.push_back(std::move(entry));
    // Moving from a unique_ptr leaves it null, so the new path is placed once, and further entries
    // of the unit are only taken out.
    if (path) kept.push_back(std::move(path));
  }
  emissionPaths_ = std::move(kept);
  if (path) replaced.push_back(std::move(path));  // no entry of the unit: the caller keeps it
  return replaced;
}

}  // namespace bw
