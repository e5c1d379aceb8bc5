#pragma once
// CakeFilterFixture with a settler: V-1104 (10 m3) holds a heel of two liquid phases, a
// solid and a vapour, and its layer leaves for V-863, optionally through the in-line filter
// F-811. Components: water (LIQUID1) and toluene (LIQUID2) as the listed pair, Test Liquid
// 18 (31003, 55.5 kmol/m3, constant properties) as the liquid no list names, sodium
// chloride as the solid and nitrogen as the vapour.

#include <initializer_list>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "platform/material/PureComponent.h"
#include "support/CakeFilterFixture.h"

namespace bw::test {

inline constexpr long kSettlerId = kSlurryVesselId;
inline constexpr long kLayerReceiverId = kFiltrateReceiverId;
inline constexpr double kHeelSalt = 2.0;      // kmol, SOLID
inline constexpr double kHeelNitrogen = 1.0;  // kmol, VAPOR

class SettlerFixture : public CakeFilterFixture {
 public:
  // The layer transfer group (200009) of the operation to V-863; `throughFilter` puts F-811
  // on its way.
  long addLayerTransfer(long operationID, bool throughFilter = false);
};

// Water in LIQUID1, toluene in LIQUID2, Test Liquid 18 in LIQUID1 (kmol each), with the salt
// and the nitrogen, at 298.15 K.
Contents settlerHeel(double water, double toluene, double unlisted = 0.0);
// Water and toluene, in that order.
Array<PureComponent> waterAndToluene();
Array<double> valuesOf(std::initializer_list<double> values);

}  // namespace bw::test
