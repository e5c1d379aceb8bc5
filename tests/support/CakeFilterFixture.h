#pragma once
// ChargeTransferFixture with what the cake filtration and the filtering centrifuge need:
//   Equipment: class 41 'Filter - Nutsche' with 861 F-861 ("Surface Area" 1 m2, 5 m3),
//     class 42 'Centrifuge - Basket' with 862 CF-862 (no area, 5 m3), 863 V-863 a 10 m3 receiver
//     (class 1); the slurry comes from V-1104 (10 m3).
//   Cell types of step 7: 1 "cell1", 2 "cElL2", 3 "bead" (neither cell phase).
//   Operation defaults: 11 filtration in place 30 min, 12 moisture 20 %, 13 slurry flow 0.001 m3/s, 52 solids 100 %,
//     131 filtration time 1 h, 132 filter area 2 m2, 133 cake resistance 1e11 m/kg,
//     134 medium resistance 1e10 1/m, 150 pressure drop 1e5 Pa.
// The slurry is Test Liquid 18 (31003, 18.015 kg/kmol) as solid and as liquid, so that with
// the filter's measured 1000 kg/m3 (and 1 mPa s) both phases are 1000 kg/m3.

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kNutscheId = 861;
inline constexpr long kCentrifugeId = 862;
inline constexpr long kFiltrateReceiverId = 863;
inline constexpr long kSlurryVesselId = 1104;
inline constexpr double kCakeDensity = 1000.0;  // kg/m3, measured on F-861

class CakeFilterFixture : public ChargeTransferFixture {
 public:
  static constexpr double kInPlaceTimeDefault = 1800.0;
  static constexpr double kMoistureDefault = 20.0;
  static constexpr double kVolumeFlowDefault = 0.001;
  static constexpr double kFiltrationTimeDefault = 3600.0;
  static constexpr double kAreaDefault = 2.0;
  static constexpr double kCakeResistanceDefault = 1e11;
  static constexpr double kMediumResistanceDefault = 1e10;
  static constexpr double kPressureDropDefault = 1e5;

  CakeFilterFixture();

  // Group 200081 of the operation: the unit (F-861 unless named) measures 1000 kg/m3 and
  // 1 mPa s.
  void addMeasuredFilter(long operationID, long unitID = kNutscheId);
  // Group 200013 of the operation with its source and filter (0 names none).
  long addFilterGroup(long operationID, long source, long filter);
  // The slurry charge group (200004, index 300003) of `amount` in `unit`, no material.
  long addSlurryGroup(long operationID, double amount, const std::string& unit);
  // Outlet group 200009 to the destination.
  long addOutletGroup(long operationID, long destination);
};

// Test Liquid 18: `solidKg` in SOLID and `liquidKg` in LIQUID1.
Contents cakeSlurry(double solidKg, double liquidKg);

}  // namespace bw::test
