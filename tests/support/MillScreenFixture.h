#pragma once
// ClassifierFixture with what the milling and screening operations need:
//   Equipment: class 64 'Mill' with ML-875 (875; "Surface Area" 4 m2, speeds 60 to 600
//     Rev/min, 2 pi to 20 pi rad/s) and ML-876 (876, none of them); class 65 'Screen' with
//     SN-877 (877). The test solid comes from V-1101; V-801 and V-901 receive.

#include "support/ClassifierFixture.h"

namespace bw::test {

inline constexpr long kMillId = 875;
inline constexpr long kBareMillId = 876;
inline constexpr long kScreenId = 877;

class MillScreenFixture : public ClassifierFixture {
 public:
  MillScreenFixture();
};

}  // namespace bw::test
