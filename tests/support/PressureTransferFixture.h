#pragma once
// ChargeTransferFixture with what the pressure transfer and the pressurize or evacuate
// operations need (class 1 units, nitrogen 11488 the gas of defaults 28, 218 and 219):
//   1201 V-1201 and 1202 V-1202 of 2 m3, 1203 V-1203 of 3 m3, 1204 V-1204 of 25 m3;
//   1211 N2-1211, the gas supply, and 1212 EX-1212, the exhaust (no capacity).
// Contents: nitrogen vapour at a pressure, water near its bubble point, and a source of
// 50 % solids by mass.

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FlashCalculationOption.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kSmallVessel = 1201;     // 2 m3
inline constexpr long kSecondSmallVessel = 1202;  // 2 m3
inline constexpr long kMidVessel = 1203;       // 3 m3
inline constexpr long kLargeVessel = 1204;     // 25 m3
inline constexpr long kGasSupply = 1211;
inline constexpr long kExhaust = 1212;

class PressureTransferFixture : public ChargeTransferFixture {
 public:
  PressureTransferFixture();
  // The vessel holding `initial`, on its default pressure or off it.
  BatchEquipmentUnit* vesselAt(long id, const Contents& initial, bool defaultPressure);
  // A copy of what the vessel holds now.
  static Contents heldBy(BatchEquipmentUnit* unit) { return *unit->getLastContentsAtEnd(); }
};

// kmol of nitrogen vapour that fill `volume` m3 at p (Pa) and t (K), as contents at t.
Contents nitrogenAt(double pressure, double volume, double t);
// Water as liquid at t (K).
Contents waterAt(double kmol, double t);
// Test Liquid 18 with as much sodium chloride by mass as solid, at t (K).
Contents halfSolids(double liquidKmol, double t);

// Sets the run's flash calculation switch for a scope.
class FlashCalculationScope {
 public:
  explicit FlashCalculationScope(bool on) : saved_(flashCalculationOption) { flashCalculationOption = on; }
  ~FlashCalculationScope() { flashCalculationOption = saved_; }
  FlashCalculationScope(const FlashCalculationScope&) = delete;
  FlashCalculationScope& operator=(const FlashCalculationScope&) = delete;

 private:
  bool saved_;
};

}  // namespace bw::test
