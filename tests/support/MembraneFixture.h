#pragma once
// ChargeTransferFixture with what the membrane filtrations need:
//   Equipment: class 36 'Filter - Membrane' with 870 UF-870 ("Membrane Area" 2 m2, 1 m3);
//     871 V-871 the permeate receiver, 872 V-872 the bleed receiver and 873 V-873 the
//     buffer vessel (class 1, 10 m3); the feed is V-1104 (10 m3).
//   Cell types of step 7: 1 "cell1", 2 "cElL2", 3 "bead" (neither cell phase).
//   Operation defaults (in the units given here, internal in the constants): permeate flux
//     122 ultrafilter 40, 123 microfilter 100, 124 diafilter 60 liter/sqm-h; membrane area
//     128 ultrafilter 3, 129 microfilter 4, 130 diafilter 5 m2; 271 recycle 75 %.
// The feed is Test Liquid 18 (31003) with Test Medium 18 (31002) dissolved, both of
// 18.015 kg/kmol and 55.5 kmol/m3, so that volumes are kmol / 55.5.

#include <string>

#include "foundation/Contents.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kMembraneUnitId = 870;
inline constexpr long kPermeateReceiverId = 871;
inline constexpr long kBleedReceiverId = 872;
inline constexpr long kBufferVesselId = 873;
inline constexpr long kMembraneFeedVesselId = 1104;
inline constexpr double kMembraneArea = 2.0;  // m2, UF-870

class MembraneFixture : public ChargeTransferFixture {
 public:
  static constexpr double kLitrePerSquareMetreHour = 1e-3 / 3600.0;  // m3/(m2 s)
  static constexpr double kUltraFluxDefault = 40.0 * kLitrePerSquareMetreHour;
  static constexpr double kMicroFluxDefault = 100.0 * kLitrePerSquareMetreHour;
  static constexpr double kDiaFluxDefault = 60.0 * kLitrePerSquareMetreHour;
  static constexpr double kUltraAreaDefault = 3.0;
  static constexpr double kMicroAreaDefault = 4.0;
  static constexpr double kDiaAreaDefault = 5.0;
  static constexpr double kRecycleDefault = 75.0;

  MembraneFixture();

  // The main group of the operation (200072, 200071 or 200066) with its feed vessel and
  // membrane unit (0 names none); answers its id.
  long addMembraneGroup(long operationID, long groupType, long feed = kMembraneFeedVesselId,
                        long membrane = kMembraneUnitId);
  // Outlet 200009 of the index (300030 permeate, 300031 retentate) to the destination.
  long addMembraneOutlet(long operationID, long groupIndex, long destination, const std::string& label);
};

// kmol of Test Liquid 18 and of Test Medium 18 in LIQUID1.
Contents membraneFeed(double solventKmol, double soluteKmol);

}  // namespace bw::test
