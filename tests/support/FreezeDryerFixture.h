#pragma once
// SolidsProcessFixture with two freeze dryers of class 37 'Dryer - Freeze': LY-791 (791,
// "Surface Area" 2 m2) and LY-792 (792, no area); the condenser CD-701 serves as a
// separator and the receiver V-801 takes the removed moisture.

#include "support/SolidsProcessFixture.h"

namespace bw::test {

inline constexpr long kFreezeDryerId = 791;
inline constexpr long kBareFreezeDryerId = 792;
inline constexpr double kFreezeDryerArea = 2.0;  // m2

class FreezeDryerFixture : public SolidsProcessFixture {
 public:
  FreezeDryerFixture();
};

}  // namespace bw::test
