#pragma once
// ChargeTransferFixture with the vessels whose gas space the purge, sweep and vent
// operations work on (class 1 units): 1301 R-1 of 10 m3, 1302 R-2 of 0.5 m3, and 1311
// N2-1311, a gas supply without capacity.

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kTenCubicVessel = 1301;   // R-1, 10 m3
inline constexpr long kHalfCubicVessel = 1302;  // R-2, 0.5 m3
inline constexpr long kSweepSupply = 1311;

class VesselGasFixture : public ChargeTransferFixture {
 public:
  VesselGasFixture();
};

// Air (0.21 oxygen, 0.79 nitrogen by moles) filling `volume` m3 at p (Pa) and t (K).
Contents airAt(double pressure, double volume, double t);

}  // namespace bw::test
