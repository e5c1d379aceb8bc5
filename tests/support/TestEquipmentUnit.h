#pragma once
// A small concrete equipment kind for tests of the base: every pure operation answers
// trivially, and the test fills class and properties by hand or reads the unit from the
// equipment database. The kind is header-only, so benchmarks use it too.

#include <memory>
#include <string>

#include "database/EquipmentDatabaseSets.h"
#include "equipment/EquipmentUnit.h"

namespace bw::test {

class TestEquipmentUnit : public EquipmentUnit {
 public:
  TestEquipmentUnit() = default;
  TestEquipmentUnit(const std::string& className, const std::string& equipmentType) {
    setClass(className, equipmentType);
  }
  explicit TestEquipmentUnit(CActualEquipmentUnitSet* row) : EquipmentUnit(row) {}
  explicit TestEquipmentUnit(CEquipmentUnitSet* row) : EquipmentUnit(row) {}

  // The unit `id` read from the equipment database, with its associated units when asked;
  // null when the database has no such unit.
  static std::unique_ptr<TestEquipmentUnit> read(long id, bool withAssociated = false);
  using EquipmentUnit::readAssociatedUnits;

  void setClass(const std::string& className, const std::string& equipmentType) {
    takeClass(className, equipmentType);
  }
  void addNumeric(const std::string& name, double value, const std::string& unit = "") {
    appendNumericProperty(name, value, unit);
  }
  using EquipmentUnit::getNumericPropertyAt;
  using EquipmentUnit::getNumericPropertyCount;
  using EquipmentUnit::truncateStateHistory;
  void addText(const std::string& name, const std::string& value) { appendTextProperty(name, value); }
  // Hands the unit over and returns it, still usable by the test.
  EquipmentUnit* associate(std::unique_ptr<EquipmentUnit> unit) {
    EquipmentUnit* raw = unit.get();
    adoptAssociatedUnit(std::move(unit));
    return raw;
  }

  void recordUse(Contents*, Contents*, Stream*, IOperation*, IUnitProcedure*, IStep*, int, int) override {}
  void addAssociatedUnit(long equipmentId) override {
    if (std::unique_ptr<TestEquipmentUnit> unit = read(equipmentId)) adoptAssociatedUnit(std::move(unit));
  }
  void clearHistory() override {}
  int writeScheduleResults() override { return 1; }
  double getOccupiedTime() const override { return 0; }
  void writeHistory() override {}
  IUnitProcedure* getLastUP() const override { return nullptr; }
  IStep* getLastStep() const override { return nullptr; }
  double getLastEndTime() const override { return 0; }
  double getLastEndTimeOfBatch(int) const override { return 0; }
  double getLatestEndTime() const override { return 0; }
  double getEndTimeBeforeOperation(IOperation*, int) const override { return 0; }
  int getLastBatchNumber() const override { return 0; }
  std::string getUnitType() const override { return "Batch"; }
  bool isInUse() const override { return false; }
  void writeScheduleChartEntries(Utf16TextStream&, int&, int) override {}
  void writeDescription(Utf16TextStream&) override {}
  double getStepOccupancyTime(IStep*, int) const override { return 0; }
  double getBatchOccupancyTime(IStep*, int) const override { return 0; }
  double getMaximumVolume(IOperation** reachedBy) const override {
    if (reachedBy) *reachedBy = nullptr;
    return 0;
  }
  void sizeToMaximumVolume() override {}
  double getMinimumVolume() const override { return kNotGiven; }
  bool selectCatalogSize(long, double) override { return false; }
  bool selectCatalogSizeVariant(long, double) override { return false; }
  double getVolumeForBatchSize(long, double batchSize) const override { return getVolumePerBatchSize() * batchSize; }
  double getUsableCapacity() const override { return getCapacity() * getMaximumFillFactor(); }
  void deleteContentsTableEntries() override {}
};

inline std::unique_ptr<TestEquipmentUnit> TestEquipmentUnit::read(long id, bool withAssociated) {
  CActualEquipmentUnitSet row;
  std::unique_ptr<TestEquipmentUnit> unit;
  if (row.OpenSet(id) && !row.IsEOF()) unit = std::make_unique<TestEquipmentUnit>(&row);
  row.CloseSet();
  if (unit && withAssociated) unit->readAssociatedUnits();
  return unit;
}

}  // namespace bw::test
