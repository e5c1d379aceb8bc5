#pragma once
// ChargeTransferFixture with what the drying operations need:
//   Equipment: FD-301 (301, the filter-dryer), CD-701 (701, a condenser), and the receiver
//     V-801 (801, class 22 'Vessel - Receiver', 5 m3).
//   Materials: the data-driven water (11450) of the demo materials and the constant-property
//     "Test Solid" (31005): 100 kg/kmol, 2000 kg/m3, heat capacity 100000 J/(kmol K) at every
//     temperature, not volatile. The demo's Steam (30003, 423.15 K) and Brine (30002) serve.
// A wet cake is the test solid with water; its kilograms are given.

#include "foundation/Contents.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kDryerId = 301;
inline constexpr long kCondenserId = 701;
inline constexpr long kReceiverId = 801;
inline constexpr long kTestSolidID = 31005;
inline constexpr double kTestSolidMolecularWeight = 100.0;  // kg/kmol
inline constexpr double kTestSolidHeatCapacity = 100000.0;  // J/(kmol K)
inline constexpr double kWaterMolecularWeight = 18.01528;   // kg/kmol

// The materials-database rows of the test solid.
extern const char* const kTestSolidSql;

class DryerFixture : public ChargeTransferFixture {
 public:
  DryerFixture();

  // `solid` kg of the test solid and `water` kg of liquid water at t (K), held by nothing.
  static Contents wetCake(double solid, double water, double t);
};

}  // namespace bw::test
