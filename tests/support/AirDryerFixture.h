#pragma once
// DryerFixture with what the air dry operation needs:
//   Equipment: D-1 (3701, class 1, 2 m3, "Surface Area" 4 m2), D-2 (3702, class 1, 2 m3,
//     no surface area), the receiver R-1 (3703, class 12, 5 m3) and the gas source GS-1
//     (3704, class 12, 10 m3); DryerFixture's condenser CD-701 serves.
//   Materials: the demo's "Air" (20001), nitrogen (11488, all vapour) and water (11450).
//   Operation defaults: 42 = 298.15 K (the gas's standard temperature and the balance's
//     reference), 178 = 0 kg/kg (no humidity unless given), 174 = 1 percent, 211 = 2
//     percent and 177 = 5 h, so that the air dryer's own defaults stand apart from the dry
//     model's (49 and 201 = 0.5 percent, 7 = 8 h).

#include "foundation/Contents.h"
#include "support/DryerFixture.h"
#include "support/ProjectDefaults.h"

namespace bw::test {

inline constexpr long kAirDryerId = 3701;
inline constexpr long kBareDryerId = 3702;
inline constexpr long kAirReceiverId = 3703;
inline constexpr long kGasSourceId = 3704;
inline constexpr double kAirDryerArea = 4.0;         // m2
inline constexpr double kAirDryerCapacity = 2.0;     // m3
inline constexpr double kStandardTemperature = 298.15;  // K

class AirDryerFixture : public DryerFixture {
 public:
  AirDryerFixture();

  // `solid` kg of the test solid and `water` kg of water at t (K), held by the unit at
  // `time` (s).
  Contents wetCakeIn(long unitID, double solid, double water, double t, double time = 0.0);

 private:
  FreshDefaults fresh_;
};

}  // namespace bw::test
