#pragma once
// ChargeTransferFixture with a depth filter:
//   Equipment: class 35 'Filter - Depth' with 885 DF-885 (1 m3); 886 V-886 the filtrate
//     receiver and 887 V-887 a pass-through vessel (class 1, 10 m3); the source is V-1104.
//   Cell types of step 7: 1 "cell1", 2 "cell2".
//   Operation defaults: 142 volumetric flow 6 m3/h, 143 transfer percent 50 %, 112 minimum
//     transfer time 1 min.

#include <string>

#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kDepthFilterId = 885;
inline constexpr long kFiltrateReceiverId = 886;
inline constexpr long kDepthPassThroughId = 887;
inline constexpr long kDepthSourceId = 1104;

class DepthFilterFixture : public ChargeTransferFixture {
 public:
  static constexpr double kVolumetricFlowDefault = 6.0 / 3600.0;  // m3/s
  static constexpr double kPercentDefault = 50.0;
  static constexpr double kMinimumTime = 60.0;  // s

  DepthFilterFixture();

  // The units group 200073 (0 names none); answers its id.
  long addDepthUnits(long operationID, long source = kDepthSourceId, long filter = kDepthFilterId);
  // The filtrate transfer 200009/300033 to the destination (0: none).
  long addFiltrateTransfer(long operationID, long destination, const std::string& label);
};

}  // namespace bw::test
