#pragma once
// SolidsProcessFixture with what the classification operation needs:
//   Equipment: class 63 'Classifier' with CL-871 (871, 1 m3). The test solid comes from
//     V-1101; V-801 receives the overflow, V-901 the underflow. V-1104 serves as the gas
//     source; Air (20001, all vapour) and the harvest broth (20002, no vapour) are the gases.
// The test solid's classes, given on a feed: 0-10, 10-20, 20-40 um.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "platform/material/SizeDistributionElement.h"
#include "support/SolidsProcessFixture.h"

namespace bw::test {

inline constexpr long kClassifierId = 871;
inline constexpr long kUnderflowVesselId = 901;
inline constexpr long kGasSourceVesselId = 1104;
inline constexpr long kAirMaterialID = 20001;
inline constexpr long kBrothMaterialID = 20002;

class ClassifierFixture : public SolidsProcessFixture {
 public:
  ClassifierFixture();

  // Classes 0-10, 10-20, 20-40 um (m) with these fractions.
  static Array<SizeDistributionElement> classes(double first, double second, double third);
  // `solid` kg of the test solid with `classes` and `water` kg of liquid water, at 300 K.
  static Contents sizedFeed(double solid, const Array<SizeDistributionElement>& classes, double water = 0.0);
  // The classification's groups: CL-871 fed from V-1101 for 1 h, 40 % to the overflow
  // stream; overflow classes of fractions 1, 1, 1 um 0-10-20-30; the feed transfer of 50 %,
  // the overflow ("Coarse") to V-801 and the underflow to V-901.
  void addClassification(long operationID);
};

}  // namespace bw::test
