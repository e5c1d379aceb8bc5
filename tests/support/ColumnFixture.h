#pragma once
// ChargeTransferFixture with what the chromatography column operations need:
//   Equipment: class 134 'Column - Chromatography' ("Batch") with
//     1741 C-1: "Capacity" 1 m3 and fill factor 0.35: a 1 m3 column with 0.35 m3 of voids;
//     1742 C-2: "Capacity" 1.5708 liter, "Internal Diameter" 0.1 m, fill factor 0.35;
//     1743 V-1 a 10 m3 vessel and 1744 W-1 a 10 m3 waste tank (class 1); the in-line filter
//     is ChargeTransferFixture's F-811.
//   Materials: 31720 "Test Resin" (SOLID, 100 kg/kmol, 500 kg/m3 = 5 kmol/m3, void fraction
//     0.4); 31721 "Test Solute" (Test Liquid 18's data: a liquid of 18.015 kg/kmol that does
//     not evaporate); the buffers water (11450) and 31730 "Test Buffer" (a mixture of 1000 kg
//     water with 58.44 kg sodium chloride in LIQUID1).
// The operation defaults are the project's (18 loading rate 2 BV/h, 275 unpacking 1 h ...).

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kColumnId = 1741;
inline constexpr long kSmallColumnId = 1742;
inline constexpr long kColumnVesselId = 1743;
inline constexpr long kWasteTankId = 1744;
inline constexpr long kResinID = 31720;
inline constexpr long kSoluteID = 31721;
inline constexpr long kBufferID = 31730;
inline constexpr double kResinMolarDensity = 5.0;  // kmol/m3
inline constexpr double kResinVoidFraction = 0.4;
inline constexpr double kColumnFillFactor = 0.35;
inline constexpr double kSmallColumnVolume = 1.5708e-3;  // m3
inline constexpr double kSmallColumnDiameter = 0.1;      // m

class ColumnFixture : public ChargeTransferFixture {
 public:
  ColumnFixture();

  // The column as a packing leaves it: bed volume `bed` m3 (1e35: none set, the column
  // volume serves), the resin filling the bed's solid volume plus `liquid` at time 0, packing
  // component the resin, and one empty bed record.
  BatchEquipmentUnit* packedColumn(long id, const Contents& liquid, double bed = 1e35);
};

// kmol of water (11450) as liquid at t (K).
Contents waterContents(double kmol, double t = kFixtureAmbient);

}  // namespace bw::test
