#pragma once
// ChargeTransferFixture with continuous units for the continuous operations:
//   class 19 'Filter - Continuous' (type 'Continuous', sizing basis 'VolumeFlowRate'):
//     731 CF-701, "Capacity" 2 Cubic m/h, no "Surge Volume";
//     732 CF-732, the same with "Surge Volume" 0.5 Cubic m;
//     733 DC-733, as CF-732, of class "Decanter - Continuous".
//   Operation default 197 (continuous feed rate): 0.01 kmole/s.
// The batch source is R-101 (3000 liter); INV-501 is an inventory location, R-102 (104) a
// second vessel.

#include <string>

#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kContinuousFilterId = 731;
inline constexpr long kSurgeFilterId = 732;
inline constexpr long kSurgeDecanterId = 733;
inline constexpr long kFeedVesselId = 101;
inline constexpr long kProductVesselId = 104;
inline constexpr double kDefaultFeedRate = 0.01;  // kmol/s

class ContinuousFeedFixture : public ChargeTransferFixture {
 public:
  ContinuousFeedFixture();

  // The operation's first group (of that type) with its source and process unit (0 names
  // none) and its feed rate row unless both the rate and its unit are empty (1e35: a row
  // whose rate is not given).
  long addContinuousGroup(long operationID, long groupTypeID, long source, long process, double rate = 0,
                          const std::string& unit = "");
};

// Test Liquid 18 as liquid holding `volume` m3 at the fixture's ambient.
Contents testLiquidOfVolume(double volume);

}  // namespace bw::test
