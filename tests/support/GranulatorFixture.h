#pragma once
// MillScreenFixture with what the granulation operations need:
//   Equipment: class 68 'Granulator' with GR-891 (891, "Surface Area" 4 m2) and GR-892
//     (892, no area); class 69 'Granulator - High Shear' with HS-893 (893; "Surface Area"
//     2 m2, impeller 30 to 300 Rev/min, chopper 100 to 3000 Rev/min) and HS-894 (894, none
//     of them). The test solid comes from V-1101; V-801 and V-901 receive; CD-701 condenses;
//     the gas comes from V-1104.

#include "support/MillScreenFixture.h"

namespace bw::test {

inline constexpr long kGranulatorId = 891;
inline constexpr long kBareGranulatorId = 892;
inline constexpr long kHighShearId = 893;
inline constexpr long kBareHighShearId = 894;

class GranulatorFixture : public MillScreenFixture {
 public:
  GranulatorFixture();
};

}  // namespace bw::test
