#pragma once
// The plant a step runs in ([Plant] row): it owns the equipment units its operations found
// and the usage records of its storage equipment, names the working calendar, keeps the
// continuous operations that chart evaluation handed to it (owned by their steps), and
// writes the equipment results of its units: result rows, the CON contents section and the
// RES/OPS schedule chart lines.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class CPlantSet;
class EquipmentUnit;
class EquipmentUsageRecord;
class Operation;
class Step;
class Utf16TextStream;

class Facility : public IFacility {
 public:
  explicit Facility(const CPlantSet& row);
  Facility(long plantID, std::string plantName, long calendarID = 0);
  Facility(const Facility&) = delete;
  Facility& operator=(const Facility&) = delete;
  // Deletes the units and the usage records.
  ~Facility() override;

  long getId() const { return plantID_; }
  long getCalendarId() const { return calendarID_; }
  std::string getName() const override { return plantName_; }

  int getEquipmentUnitCount() const override { return static_cast<int>(units_.size()); }
  // i in 0..count-1; otherwise the array's bounds message and null.
  EquipmentUnit* getEquipmentUnit(int i) const override;
  void addEquipmentUnit(std::unique_ptr<EquipmentUnit> unit) override;
  // The first unit with the id and the first usage record with that equipment id.
  void removeEquipmentUnit(long equipmentID);
  bool findEquipmentUnit(long equipmentID, int& index) const override;
  bool findUsageRecord(long equipmentID, int& index) const override;

  void addUsageRecord(std::unique_ptr<EquipmentUsageRecord> record);
  int getUsageRecordCount() const { return static_cast<int>(usageRecords_.size()); }
  // i in 0..count-1; otherwise the array's bounds message and null.
  EquipmentUsageRecord* getUsageRecord(int i) const;
  Array<EquipmentUsageRecord*> getUsageRecords() const;

  // Appended unless an operation of a step of the same name (ignoring case) with the same
  // operation id is listed already.
  void addActiveOperation(Operation* operation);
  int getActiveOperationCount() const { return activeOperations_.getCount(); }
  // i in 0..count-1; otherwise the array's bounds message and null.
  Operation* getActiveOperation(int i) const { return activeOperations_[i]; }

  // Every usage record forgets the operation's intervals and entries / only its entries.
  void removeOperationUsage(const Operation* operation);
  void removeOperationUsageEntries(const Operation* operation);
  // In batch units, each contents entry with a positive interleaved batch number takes it
  // as its batch number.
  void applyInterleavedBatchNumbers();

  // Result rows of the units, in the facility's order. Each answers 1 when every writer
  // answered 1, else 0 (the writers go on).
  int writeEquipmentContents();
  int writeEquipmentContentsDetails();
  // Schedule rows of the units in use, then the usage records' rows.
  int writeEquipmentResults();
  int writeDesignEquipmentContents(long designIteration);
  // The contents section of the CON file.
  void writeContents();
  // One RES line per unit in use (its 0-based number among those, its tag); then each of
  // those units writes its bars into ops under the same number.
  void writeScheduleChart(Utf16TextStream& res, Utf16TextStream& ops);

 private:
  long plantID_ = 0;
  long calendarID_ = 0;
  std::string plantName_;
  std::vector<std::unique_ptr<EquipmentUnit>> units_;
  Array<Operation*> activeOperations_;
  std::vector<std::unique_ptr<EquipmentUsageRecord>> usageRecords_;
};

}  // namespace bw
