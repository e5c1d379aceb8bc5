#pragma once
// The step of StepFixture with what its batch computations need:
//   R-101 (101) resized to 2 m3, fill factor 0.8, "Minimum Stirred Volume" 0.2 m3;
//   402 COL-402 chromatography column of 2 m3 (its "Capacity" 2.5 with fill factor 0.8);
//   603 BT-603 buffer tank (class "Buffer Tank", continuous) of 5 m3 in plant 1;
//   stream categories 1 "Aqueous" 0.5 "$/kg", 2 "Solvent" 0.5 "$/lb", 3 "Rental" 1 "$/day",
//   4 "Molar" 2 "USD/kmole", 5 "Liquid" 3 "USD/liter", 6 "No unit" 1 without a unit;
//   operation type 5 checks the minimum batch size;
//   the reaction data sets of ReactionDataFixtures, named by operation 102's parameters
//   (set 2 first, then set 1).
// ScriptedUnit answers the occupancy and volume queries from values a test sets.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/StepFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {

class StepBatchFixture : public StepFixture {
 public:
  explicit StepBatchFixture(const std::string& stepSql = "");
  ~StepBatchFixture();

  ComponentLibrary components{true};
};

class ScriptedUnit : public TestEquipmentUnit {
 public:
  using TestEquipmentUnit::TestEquipmentUnit;
  // The unit of the fixture's equipment database (class, tag, properties); null when none.
  static std::unique_ptr<ScriptedUnit> read(long id) {
    CActualEquipmentUnitSet row;
    std::unique_ptr<ScriptedUnit> unit;
    if (row.OpenSet(id) && !row.IsEOF()) unit = std::make_unique<ScriptedUnit>(&row);
    row.CloseSet();
    return unit;
  }

  std::string getUnitType() const override { return unitType; }
  double getStepOccupancyTime(IStep*, int batch) const override { return at(stepOccupancy, batch); }
  double getBatchOccupancyTime(IStep*, int batch) const override { return at(batchOccupancy, batch); }
  double getMaximumVolume(IOperation** reachedBy) const override {
    if (reachedBy) *reachedBy = largestBy;
    return largest;
  }
  double getMinimumVolume() const override { return smallest; }

  std::string unitType = "Batch";
  std::map<int, double> stepOccupancy;   // s by batch
  std::map<int, double> batchOccupancy;  // s by batch
  double largest = 0;                    // m3
  IOperation* largestBy = nullptr;
  double smallest = 1e35;  // m3

 private:
  static double at(const std::map<int, double>& times, int batch) {
    const auto it = times.find(batch);
    return it == times.end() ? 0.0 : it->second;
  }
};

}  // namespace bw::test
