#pragma once
// A piece of equipment of a plant that operations only occupy: its identity, class and
// properties from the equipment database, the operations' declarations of use and the uses
// the simulated operations produced. The plant owns one record per equipment id.
//
// Capacity: the "Capacity" property, else operation default 82 for a "Batch" type, else
// 0.001 m3. Maximum fill factor: "Maximum Fill Factor (0 - 1)", else default 217 / 100.
// Properties are found by name ignoring case; the first one wins and is answered as stored.
// No model reads a figure of such a unit: its capacity and fill factor only fill its result
// row, so the defaults stand in there without a word.

#include <optional>
#include <string>

#include "equipment/EquipmentUsageEntry.h"
#include "equipment/NamedProperties.h"
#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class EquipmentUsageRecord {
 public:
  static constexpr long kMissingId = -999999999;
  static constexpr double kNotGiven = 1e35;

  // Reads the record of that equipment id from the equipment database: the unit's row (ids,
  // tag, design limits in Pa and K), its class's name and type, and its named properties in
  // internal units. An id without a row keeps the id, -999999999 for the other ids, empty
  // texts and limits 1e35.
  explicit EquipmentUsageRecord(long equipmentID);
  ~EquipmentUsageRecord();
  EquipmentUsageRecord(const EquipmentUsageRecord&) = default;
  EquipmentUsageRecord& operator=(const EquipmentUsageRecord&) = default;

  long getEquipmentId() const { return equipmentId_; }
  long getEquipmentClassId() const { return equipmentClassId_; }
  long getPlantId() const { return plantId_; }
  long getAreaId() const { return areaId_; }
  long getFactoryId() const { return factoryId_; }
  long getBuildingId() const { return buildingId_; }
  std::string getTag() const { return tag_; }
  std::string getClassName() const { return className_; }
  std::string getEquipmentType() const { return equipmentType_; }
  std::string getCapacityBasis() const { return capacityBasis_; }
  double getMaximumDesignPressure() const { return maximumDesignPressure_; }
  double getMaximumDesignTemperature() const { return maximumDesignTemperature_; }
  double getMinimumDesignPressure() const { return minimumDesignPressure_; }
  double getMinimumDesignTemperature() const { return minimumDesignTemperature_; }
  double getOperatingCost() const { return operatingCost_; }

  double getCapacity() const;
  double getMaximumFillFactor() const;
  // 1e35 when the record lacks it.
  double getMinimumStirredVolume() const;
  double getPurchaseCost() const;
  // The record holds no contents: always 0, and `reachedBy` is not touched.
  double getMaximumVolume(IOperation** reachedBy) const;

  void addEntry(const EquipmentUsageEntry& entry);
  // Copies the first entry of the operation; false when it has none.
  bool findEntry(const IOperation* operation, EquipmentUsageEntry& out) const;
  void addInterval(const EquipmentUsageInterval& interval);
  // Drops the operation's entries and then its intervals.
  void removeOperation(const IOperation* operation);
  // Drops the operation's entries only.
  void removeOperationEntries(const IOperation* operation);
  void removeIntervals(const IOperation* operation);
  // Moves the intervals of that operation and batch by dt seconds.
  void shiftIntervals(const IOperation* operation, int batch, double dt);

  int getEntryCount() const { return entries_.getCount(); }
  int getIntervalCount() const { return intervals_.getCount(); }
  // An empty interval outside 0..count-1.
  EquipmentUsageInterval getInterval(int index) const;

  // End of the last interval; 0 when none.
  double getLastEndTime() const;
  // End of the last interval whose batch is at most `batch`; 0 when none.
  double getEndTimeOfBatchOrBefore(int batch) const;
  // Start of the first interval of the batch; 1e35 when none.
  double getStartTimeOfBatch(int batch) const;
  // From the first interval of an operation of the step to the end of the last of the
  // intervals that follow it while they belong to the step; 0 for inventory locations
  // and when no interval belongs to the step.
  double getStepOccupancyTime(const IStep* step) const;
  // Latest end minus earliest start over the intervals that have an operation; 0 for
  // inventory locations and when there are none.
  double getOccupiedTime() const;

  // Appends a row of [EquipmentSchedule] per interval that has an operation, times in the
  // display "Time" unit, inside whatever transaction the caller holds. 1 when the last row
  // was stored; 0 when none was written, the set did not open, or a row failed (shown; the
  // rows after it are not written).
  int writeScheduleResults() const;

 private:
  void setIdentity(long equipmentClassId, long plantId, long areaId, long factoryId, long buildingId,
                   const std::string& tag);
  void setDesignLimits(double maximumPressure, double maximumTemperature, double minimumPressure,
                       double minimumTemperature);
  // The class's name and type, and the capacity basis that follows from the type.
  void takeClass(const std::string& className, const std::string& equipmentType);
  // The property's value; 1e35 when the record does not give it.
  double readProperty(std::string_view name) const;
  bool isInventoryLocation() const;

  long equipmentId_;
  long equipmentClassId_ = kMissingId;
  long plantId_ = kMissingId;
  long areaId_ = kMissingId;
  long factoryId_ = kMissingId;
  long buildingId_ = kMissingId;
  std::string tag_;
  std::string className_;
  std::string equipmentType_;
  std::string capacityBasis_;
  double maximumDesignPressure_ = kNotGiven;
  double maximumDesignTemperature_ = kNotGiven;
  double minimumDesignPressure_ = kNotGiven;
  double minimumDesignTemperature_ = kNotGiven;
  double operatingCost_ = 0.0;
  NamedProperties properties_;
  Array<EquipmentUsageEntry> entries_;
  Array<EquipmentUsageInterval> intervals_;
};

}  // namespace bw
