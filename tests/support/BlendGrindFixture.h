#pragma once
// ClassifierFixture with what the mixing and pulverizing operations need:
//   Equipment: class 92 'Blender' with BL-941 (941; 1 m3, "Surface Area" 2 m2, speeds 30 to
//     300 Rad/s) and BL-942 (942, 1 m3, none of them); class 94 'Agitator - Turbine' with AG-943 (943;
//     speeds 20 to 200 Rad/s); class 93 'Pulverizer' with PV-944 (944; "Surface Area" 4 m2)
//     and PV-945 (945, no area). V-1101 holds the powder, V-801 and V-901 receive, V-1104
//     serves as the gas source and V-1102 as a circulation unit; F-811 filters.

#include "support/ClassifierFixture.h"

namespace bw::test {

inline constexpr long kBlenderId = 941;
inline constexpr long kBareBlenderId = 942;
inline constexpr long kAgitatorId = 943;
inline constexpr long kPulverizerId = 944;
inline constexpr long kBarePulverizerId = 945;
inline constexpr long kCirculationVesselId = 1102;

class BlendGrindFixture : public ClassifierFixture {
 public:
  BlendGrindFixture();
};

}  // namespace bw::test
