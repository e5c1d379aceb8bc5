#pragma once
// SplitTransferFixture with what cell disruption needs:
//   Equipment: class 19 'Homogenizer' with 841 HG-841, class 20 'Bead Mill' with 842 BM-842,
//     class 21 'Heat Exchanger' with 843 HX-843 (all of type 'Continuous'); the destination
//     is R-2 (821).
//   Cell types of step 7: 1 in "cell1", 2 in "cell2", 3 in "solid" (neither cell phase).
// The broth is UtilityFixture's test medium 31001 (55 kmol/m3, 75300 J/(kmol K)) as liquid,
// with Test Liquid 18 (31003) held in the cell phases.

#include "foundation/Contents.h"
#include "support/SplitTransferFixture.h"

namespace bw::test {

inline constexpr long kHomogenizerId = 841;
inline constexpr long kBeadMillId = 842;
inline constexpr long kDisruptExchangerId = 843;
inline constexpr long kCell1Type = 1;
inline constexpr long kCell2Type = 2;
inline constexpr long kOtherCellType = 3;

class CellDisruptFixture : public SplitTransferFixture {
 public:
  CellDisruptFixture();

  // kmol of the test medium in LIQUID1 and of Test Liquid 18 in CELL1 and CELL2, at t (K).
  static Contents brothContents(double liquid, double cell1, double cell2, double t = kFixtureAmbient);
};

}  // namespace bw::test
