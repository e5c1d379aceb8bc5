#pragma once
// ChargeTransferFixture with a settling centrifuge:
//   Equipment: class 34 'Centrifuge - Disk Stack' with 880 CS-880 (1 m3); 881 V-881 the
//     light and 882 V-882 the heavy receiver (class 1, 10 m3); the feed vessel is V-1104.
//   Cell types of step 7: 1 "cell1", 2 "CELL2", 3 "bead" (neither cell phase).
//   Operation defaults: 144 charge time 20 min, 145 charge percent 40 %, 112 minimum
//     transfer time 1 min.

#include <string>

#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kSettlingCentrifugeId = 880;
inline constexpr long kLightReceiverId = 881;
inline constexpr long kHeavyReceiverId = 882;
inline constexpr long kSettlingFeedVesselId = 1104;

class SettlingCentrifugeFixture : public ChargeTransferFixture {
 public:
  static constexpr double kChargeTimeDefault = 1200.0;  // s
  static constexpr double kChargePercentDefault = 40.0;
  static constexpr double kMinimumTime = 60.0;  // s

  SettlingCentrifugeFixture();

  // The units group 200075 (0 names none); answers its id.
  long addSettlingUnits(long operationID, long feed = kSettlingFeedVesselId, long centrifuge = kSettlingCentrifugeId);
  // The charge group 200004: amount in its unit, time and flow (0 leaves a field out).
  long addSettlingCharge(long operationID, double amount, const std::string& unit, double minutes = 0.0,
                         double kgPerHour = 0.0);
  // Outlet 200009 of the index (300034 light, 300035 heavy) to the destination (0: none).
  long addSettlingOutlet(long operationID, long groupIndex, long destination, const std::string& label);
};

}  // namespace bw::test
