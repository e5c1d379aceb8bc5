#pragma once
// ChargeTransferFixture with what the multiple transfer and the transfer through a
// sterilizer need:
//   Equipment: 821 R-2, 822 R-3 and 823 R-4, reactors of 10 m3 filled to 0.8 at most;
//     class 18 'Sterilizer - Continuous' (type 'Continuous') with 831 ST-831.
//   The source: 10 kmol of Test Liquid 18 (liquid) under 0.1 kmol of nitrogen (vapour).
//   A two-component yield set: Test Liquid 18 and Test Medium 18 (the same molecular
//   weight and heat capacity), both LIQUID1, 0.6 and 0.4 by mass.
// Together with F-811, the in-line filter, and the demo's steam and cooling water.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "platform/material/PureComponent.h"
#include "support/ChargeTransferFixture.h"

namespace bw::test {

inline constexpr long kReceiverIds[3] = {821, 822, 823};
inline constexpr long kSterilizerId = 831;
inline constexpr double kSourceLiquid = 10.0;  // kmol
inline constexpr double kSourceVapour = 0.1;   // kmol

class SplitTransferFixture : public ChargeTransferFixture {
 public:
  SplitTransferFixture();

  // The source's contents at t (K).
  static Contents sourceContents(double t = kFixtureAmbient);
  // Test Liquid 18 with a tenth of its moles of sodium chloride as solid, at the ambient.
  static Contents slurryContents(double liquidKmol);

  static Array<PureComponent> yieldComponents();
  static Array<std::string> yieldPhases();
  static Array<double> yieldValues();
  // The yield set as group 200015 of the operation.
  void addYieldGroup(long operationID);
};

}  // namespace bw::test
