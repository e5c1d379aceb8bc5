/*
 * Loads one equipment unit's identity, design limits, class and properties from the database, then
 * keeps track of which operations use it and when. Property getters read the loaded values, and
 * some fall back to operation defaults. Declared uses and simulated intervals sit in two separate
 * lists, both keyed by operation pointer. The time queries work on the intervals in the order they
 * were added, and several depend on that order. At the end the intervals can be written out as
 * schedule rows.
 */
#include "equipment/EquipmentUsageRecord.h"

#include <algorithm>

#include "equipment/EquipmentUnit.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/REquipmentScheduleSet.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr long kDefaultBatchCapacityId = 82;       // m3, a batch item without "Capacity"
constexpr long kDefaultFillFactorPercentId = 217;  // percent

}  // namespace

EquipmentUsageRecord::EquipmentUsageRecord(long equipmentID) : equipmentId_(equipmentID) {
  CActualEquipmentUnitSet row;
  if (row.OpenSet(equipmentID) && !row.IsEOF()) {
    // Must come before the design limits are copied, so that the members hold internal units.
    row.ConvertToInternalUnits();
    // The null test identifies a field by its address, so the id has to come in by reference; a
    // by-value parameter would pass the address of a copy.
    auto idOrMissing = [&row](const long& id) { return row.IsFieldNull(&id) ? kMissingId : id; };
    setIdentity(row.m_EquipmentClassID, row.m_PlantID, idOrMissing(row.m_AreaID), idOrMissing(row.m_FactoryID),
                idOrMissing(row.m_BuildingID), row.m_VNTag);
    setDesignLimits(row.m_MaximumDesignPressure, row.m_MaximumDesignTemperature, row.m_MinimumDesignPressure,
                    row.m_MinimumDesignTemperature);
  }
  // The class and the properties are read through the unit row's connection.
  dao::Database* via = row.IsOpen() ? row.GetDatabase() : nullptr;
  // Uses the class id that setIdentity has just stored, so the unit row has to be read first.
  CEquipmentClassSet classes;
  if (classes.OpenSet(equipmentClassId_, via) && !classes.IsEOF()) takeClass(classes.m_ClassName, classes.m_EquipmentType);
  classes.CloseSet();
  CActualEquipmentPropertySet properties;
  if (properties.OpenSet(equipmentID, via)) properties_.readRows(properties);
  properties.CloseSet();
  // Closed last, because the class and property sets borrow this row's connection.
  row.CloseSet();
}

EquipmentUsageRecord::~EquipmentUsageRecord() = default;

void EquipmentUsageRecord::setIdentity(long equipmentClassId, long plantId, long areaId, long factoryId,
                                       long buildingId, const std::string& tag) {
  equipmentClassId_ = equipmentClassId;
  plantId_ = plantId;
  areaId_ = areaId;
  factoryId_ = factoryId;
  buildingId_ = buildingId;
  tag_ = tag;
}

void EquipmentUsageRecord::setDesignLimits(double maximumPressure, double maximumTemperature, double minimumPressure,
                                           double minimumTemperature) {
  maximumDesignPressure_ = maximumPressure;
  maximumDesignTemperature_ = maximumTemperature;
  minimumDesignPressure_ = minimumPressure;
  minimumDesignTemperature_ = minimumTemperature;
}

void EquipmentUsageRecord::takeClass(const std::string& className, const std::string& equipmentType) {
  className_ = className;
  equipmentType_ = equipmentType;
  capacityBasis_ = EquipmentUnit::capacityBasisOf(equipmentType);
}

double EquipmentUsageRecord::readProperty(std::string_view name) const {
  return properties_.read(name, FigureRule::choice(), tag_, nullptr);
}

bool EquipmentUsageRecord::isInventoryLocation() const {
  return EquipmentUnit::isInventoryLocationClass(className_);
}

// A given property wins. Without one, a batch item takes the operation default and every other
// type gets the fixed 0.001.
double EquipmentUsageRecord::getCapacity() const {
  if (const double capacity = readProperty("Capacity"); capacity != kNotGiven) return capacity;
  return equalsIgnoreCase(equipmentType_, "Batch") ? getOperationDefault(kDefaultBatchCapacityId) : 0.001;
}

double EquipmentUsageRecord::getMaximumFillFactor() const {
  if (const double fillFactor = readProperty("Maximum Fill Factor (0 - 1)"); fillFactor != kNotGiven) return fillFactor;
  // The default is a percentage while the property is a fraction, so a default of 90 becomes 0.9.
  return getOperationDefault(kDefaultFillFactorPercentId) / 100.0;
}

double EquipmentUsageRecord::getMinimumStirredVolume() const { return readProperty("Minimum Stirred Volume"); }

double EquipmentUsageRecord::getPurchaseCost() const { return readProperty("Purchase Cost"); }

double EquipmentUsageRecord::getMaximumVolume(IOperation** /*reachedBy*/) const { return 0.0; }

void EquipmentUsageRecord::addEntry(const EquipmentUsageEntry& entry) { entries_.add(entry); }

// Copies the first matching entry in order of adding; out is left untouched when the result is
// false.
bool EquipmentUsageRecord::findEntry(const IOperation* operation, EquipmentUsageEntry& out) const {
  for (const EquipmentUsageEntry& entry : entries_)
    if (entry.operation == operation) {
      out = entry;
      return true;
    }
  return false;
}

void EquipmentUsageRecord::addInterval(const EquipmentUsageInterval& interval) { intervals_.add(interval); }

// Both lists hold unowned operation pointers, so both must be purged before an operation goes
// away.
void EquipmentUsageRecord::removeOperation(const IOperation* operation) {
  removeOperationEntries(operation);
  removeIntervals(operation);
}

void EquipmentUsageRecord::removeOperationEntries(const IOperation* operation) {
  // Runs backwards so that a removal shifts only entries already checked.
  for (int i = entries_.getCount() - 1; i >= 0; --i)
    if (entries_[i].operation == operation) entries_.removeAt(i);
}

void EquipmentUsageRecord::removeIntervals(const IOperation* operation) {
  for (int i = intervals_.getCount() - 1; i >= 0; --i)
    if (intervals_[i].operation == operation) intervals_.removeAt(i);
}

void EquipmentUsageRecord::shiftIntervals(const IOperation* operation, int batch, double dt) {
  // Converts the shift once and adds it to the user times, keeping both pairs in step: with hours
  // as the display unit, 7200 s moves the user times by 2.
  const double userDt = toDisplayUnits(getDisplayUnit("Time"), dt);
  for (EquipmentUsageInterval& interval : intervals_) {
    if (interval.operation != operation || interval.batchNumber != batch) continue;
    interval.startTime += dt;
    interval.endTime += dt;
    interval.userStartTime += userDt;
    interval.userEndTime += userDt;
  }
}

EquipmentUsageInterval EquipmentUsageRecord::getInterval(int index) const {
  // A bad index gives a default interval, recognisable by its null operation.
  if (index < 0 || index >= intervals_.getCount()) return {};
  return intervals_[index];
}

// Takes the interval added last, which is the latest end only if intervals were added in time
// order.
double EquipmentUsageRecord::getLastEndTime() const {
  return intervals_.isEmpty() ? 0.0 : intervals_[intervals_.getCount() - 1].endTime;
}

// Searches from the newest interval back. With batches 1, 2 and 4 added in that order, asking for
// 3 gives the end of batch 2; 0.0 means no such batch.
double EquipmentUsageRecord::getEndTimeOfBatchOrBefore(int batch) const {
  for (int i = intervals_.getCount() - 1; i >= 0; --i)
    if (intervals_[i].batchNumber <= batch) return intervals_[i].endTime;
  return 0.0;
}

double EquipmentUsageRecord::getStartTimeOfBatch(int batch) const {
  for (const EquipmentUsageInterval& interval : intervals_)
    if (interval.batchNumber == batch) return interval.startTime;
  // Not 0.0, since that is a valid start time.
  return kNotGiven;
}

namespace {

bool belongsTo(const IOperation* operation, const IStep* step) {
  if (!operation) return false;
  const IUnitProcedure* unitProcedure = operation->getUnitProcedure();
  return unitProcedure && unitProcedure->getStep() == step;
}

}  // namespace

// Measures only the first unbroken run of the step's intervals, idle gaps inside it included. With
// step A at 0-10 and 10-25, step B at 25-30 and A again at 30-40, A gets 25.
double EquipmentUsageRecord::getStepOccupancyTime(const IStep* step) const {
  if (isInventoryLocation()) return 0.0;
  int first = 0;
  while (first < intervals_.getCount() && !belongsTo(intervals_[first].operation, step)) ++first;
  if (first == intervals_.getCount()) return 0.0;
  double end = intervals_[first].endTime;
  for (int i = first; i < intervals_.getCount() && belongsTo(intervals_[i].operation, step); ++i)
    end = intervals_[i].endTime;
  return end - intervals_[first].startTime;
}

// Gives the span from earliest start to latest end, not the sum of uses: 5-10 and 20-30 give 25.
// Order does not matter here.
double EquipmentUsageRecord::getOccupiedTime() const {
  if (isInventoryLocation()) return 0.0;
  bool any = false;
  double earliest = 0.0, latest = 0.0;
  for (const EquipmentUsageInterval& interval : intervals_) {
    if (!interval.operation) continue;
    // The first interval seeds both bounds; otherwise the initial 0.0 would always count as a
    // start.
    earliest = any ? std::min(earliest, interval.startTime) : interval.startTime;
    latest = any ? std::max(latest, interval.endTime) : interval.endTime;
    any = true;
  }
  return any ? latest - earliest : 0.0;
}

// Returns 1 once at least one row is stored, and 0 if nothing was written or a write failed. Rows
// stored before a failure are not removed here.
int EquipmentUsageRecord::writeScheduleResults() const {
  CREquipmentScheduleSet* set = CREquipmentScheduleSet::Instance();
  if (!set || !set->OpenSet()) return 0;
  const std::string timeUnit = getDisplayUnit("Time");
  int stored = 0;
  for (const EquipmentUsageInterval& interval : intervals_) {
    if (!interval.operation) continue;
    const IUnitProcedure* unitProcedure = interval.operation->getUnitProcedure();
    const IStep* step = unitProcedure ? unitProcedure->getStep() : nullptr;
    const bool written = guardDao([&] {
      set->AddNew();
      set->m_StepID = step ? step->getId() : kMissingId;
      set->m_UnitProcedureID = unitProcedure ? unitProcedure->getId() : kMissingId;
      set->m_OperationID = interval.operation->getId();
      set->m_BatchNumber = interval.batchNumber;
      set->m_EquipmentID = equipmentId_;
      set->m_StartTime = toDisplayUnits(timeUnit, interval.startTime);
      set->m_TimeUOM = timeUnit;
      set->m_EndTime = toDisplayUnits(timeUnit, interval.endTime);
      set->Update();
    });
    if (!written) {
      // Discards the record begun by AddNew, so that no half-filled row stays pending in the
      // shared set.
      set->CancelUpdate();
      return 0;
    }
    stored = 1;
  }
  return stored;
}

}  // namespace bw
