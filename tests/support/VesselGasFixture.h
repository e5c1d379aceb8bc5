#pragma once
// ChargeTransferFixture with the vessels whose gas space the purge, sweep and vent
// operations work on (class 1 units): 1301 R-1 of 10 m3, 1302 R-2 of 0.5 m3, and 1311
// N2-1311, a gas supply without capacity; agitators (class 2) 1321 AG-1321 with "Speed -
// Maximum" 10 Rad/s and 1322 AG-1322 with only "Speed" 3 Rad/s.
// `defineEquipmentStates` adds the project's equipment states of the state-changing
// operation and makes them the run's definitions: 901744 "Vent Gas" (variables 658524
// "Gas", 527870 "Pressure" in bar) and 901745 "Agitation" (variables 527880 "Agitator",
// 527881 "Speed" in Rad/s).

#include <memory>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentStateRecord.h"
#include "foundation/Contents.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kTenCubicVessel = 1301;   // R-1, 10 m3
inline constexpr long kHalfCubicVessel = 1302;  // R-2, 0.5 m3
inline constexpr long kSweepSupply = 1311;
inline constexpr long kAgitatorWithMaximum = 1321;  // AG-1321
inline constexpr long kAgitatorWithSpeed = 1322;    // AG-1322
inline constexpr long kVentGasState = 901744;
inline constexpr long kAgitationState = 901745;

class VesselGasFixture : public ChargeTransferFixture {
 public:
  VesselGasFixture();

  // Before the vessels are reset: their histories take the definitions then.
  void defineEquipmentStates();

 private:
  std::vector<std::unique_ptr<EquipmentStateRecord>> stateDefinitions_;
};

// Air (0.21 oxygen, 0.79 nitrogen by moles) filling `volume` m3 at p (Pa) and t (K).
Contents airAt(double pressure, double volume, double t);

}  // namespace bw::test
