#pragma once
// DryerFixture with what the capsule filling and extrusion operations need:
//   Equipment: class 61 'Encapsulator' with EN-851 (851; "Number Of Stations" 8, speeds
//     6 to 90 Rev/min) and EN-852 (852, none of them); class 62 'Extruder' with EX-861
//     (861, "Surface Area" 4 m2) and EX-862 (862, no area). V-1101 serves as the source
//     vessel and the receiver V-801 as the destination.
//   Materials: "Test Shell" (31007), the test solid's like at 200 kg/kmol.

#include "foundation/Contents.h"
#include "support/DryerFixture.h"

namespace bw::test {

inline constexpr long kEncapsulatorId = 851;
inline constexpr long kBareEncapsulatorId = 852;
inline constexpr long kExtruderId = 861;
inline constexpr long kBareExtruderId = 862;
inline constexpr long kPowderVesselId = 1101;
inline constexpr long kTestShellID = 31007;
inline constexpr double kTestShellMolecularWeight = 200.0;  // kg/kmol

class SolidsProcessFixture : public DryerFixture {
 public:
  SolidsProcessFixture();

  // `kg` of the test solid as SOLID at 300 K, held by nothing.
  static Contents testSolid(double kg);
};

}  // namespace bw::test
