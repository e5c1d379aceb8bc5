#pragma once
// SolidsProcessFixture with what the tablet press and the roller compactor need:
//   Equipment: class 66 'Tablet Press' with TP-875 (875; "Number Of Stations" 16, "Number
//     Of Sides" 2, speeds 30 to 150 Rev/min) and TP-876 (876, none of them); class 67
//     'Roller Compactor' with RC-885 (885). V-1101 serves as the source vessel and the
//     receiver V-801 as the destination.

#include "support/SolidsProcessFixture.h"

namespace bw::test {

inline constexpr long kTabletPressId = 875;
inline constexpr long kBareTabletPressId = 876;
inline constexpr long kRollerCompactorId = 885;

class PressingFixture : public SolidsProcessFixture {
 public:
  PressingFixture();
};

}  // namespace bw::test
