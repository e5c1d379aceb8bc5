#pragma once
// FilterDryerFixture's plant with what a separation in drops needs:
//   CB-310 (310, class 30 "Centrifuge - Basket", "Capacity" 2 m3), NF-320 (320, class 31
//   "Filter - Nutsche Multi", "Capacity" 2 m3), V-330 (330, the slurry vessel, class 32
//   "Vessel - Slurry", 10 m3), PT-340 (340, a pass-through unit, class 32, 1 m3), T-%s%1 (350,
//   class 32, 1 m3: a tag that looks like a format), beside
//   V-801 (a 5 m3 receiver), V-901 (storage) and INV-501 (an "Inventory Location").
// Operation defaults (internal units): 12 moisture 10 %, 36 volumetric flow 0.001 m3/s,
// 52 solids and cells kept 80 %, 59 slurry share 100 %, 116 discharge 0.1 kg/s.

#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "support/FilterDryerFixture.h"

namespace bw::test {

class MultiDropFixture : public FilterDryerFixture {
 public:
  static constexpr double kMoistureDefault = 10.0;     // percent, 12
  static constexpr double kVolumeFlowDefault = 0.001;  // m3/s, 36
  static constexpr double kRetentionDefault = 80.0;    // percent, 52
  static constexpr double kSlurryShareDefault = 100.0;  // percent, 59
  static constexpr double kDischargeFlowDefault = 0.1;  // kg/s, 116
  static constexpr double kSeparatorCapacity = 2.0;     // m3

  MultiDropFixture();

  EquipmentUnit* centrifuge = nullptr;
  EquipmentUnit* multiDropFilter = nullptr;
  EquipmentUnit* slurryVessel = nullptr;
  EquipmentUnit* passThroughUnit = nullptr;
  EquipmentUnit* oddTagUnit = nullptr;
};

// Water (LIQUID1) and sodium chloride (SOLID), kg of each, held by the unit at time t.
Contents saltSlurry(IEquipmentUnit* unit, double solidKg, double liquidKg, double t = 0.0);

}  // namespace bw::test
