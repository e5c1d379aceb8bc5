#pragma once
// SplitTransferFixture with what the cleaning, sterilizing, QC test, utilize and exchanger
// transfer operations need:
//   840 R-1, a 4 m3 reactor (the vessel cleaned, sterilized, tested or emptied);
//   844 CIP-1, a 1 m3 storage vessel (class 12) that circulates the cleaning solution;
//   843 E-1, an in-line heat exchanger (class 16 'Heat Exchanger');
//   845 X-1, a continuous unit (class 18).
// With R-101 as a source and R-2 ... R-4 as receivers, the test medium 31001 (55 kmol/m3,
// 75300 J/(kmol K)) and Medium Steam 31102, a condensing service of 4.0e7 J/kmol.

#include <string>

#include "operations/framework/Model.h"
#include "support/SplitTransferFixture.h"

namespace bw::test {

inline constexpr long kCleanedVesselId = 840;  // R-1, 4 m3
inline constexpr long kCleanInPlaceId = 844;   // CIP-1
inline constexpr long kExchangerId = 843;      // E-1
inline constexpr long kContinuousUnitId = 845;
inline constexpr long kSourceVesselId = 101;
inline constexpr double kCleanedVesselCapacity = 4.0;  // m3

class CleaningFixture : public SplitTransferFixture {
 public:
  CleaningFixture();

  // kmol of the test medium as liquid (none for 0) under 0.1 kmol of nitrogen at t (K), held
  // by the unit from `time` (s).
  static Contents mediumUnderNitrogen(double kmol, IEquipmentUnit* unit, double time, double t = kFixtureAmbient);
  // The value of the model's last result row of that description; -1 when none.
  static double resultValue(const Model& model, const std::string& description);
};

}  // namespace bw::test
