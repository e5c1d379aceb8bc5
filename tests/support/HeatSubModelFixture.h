#pragma once
// A connected project for the heat sub-models, on UtilityFixture. Beside its test medium
// 31001 the materials database holds a sibling medium and a steam service made of it:
//   31002 "Test Medium 18"  18.015 kg/kmol; heat capacity 75300 J/(kmol K) as liquid and as
//                           vapour, heat of vaporization 4e7 J/kmol at every temperature,
//                           ln(P / Pa) = 24.4188 - 4810.9 / T (it boils near 373 K at
//                           101325 Pa)
//   31102 "Medium Steam"    the sibling medium at 423.15 K and 101325 Pa: all vapour
// useWaterThenSteam makes the list of available utilities cooling water, then that steam.
// Vessels and exchangers are equipment units held in memory with the named properties
// the sub-models read.

#include <memory>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "support/TestEquipmentUnit.h"
#include "support/UtilityFixture.h"

namespace bw::test {

inline constexpr long kSiblingMediumID = 31002;
inline constexpr long kMediumSteamID = 31102;
inline constexpr double kSiblingMolecularWeight = 18.015;  // kg/kmol

class HeatSubModelFixture : public UtilityFixture {
 public:
  HeatSubModelFixture();

  // The available utilities: cooling water, then the medium's steam.
  void useWaterThenSteam() const;
};

// kmol of the sibling medium as liquid at t (K).
Contents siblingLiquid(double kmol, double t);
// The sibling medium as liquid at t (K), flowing at `flow` kmol/s from start to end (s).
Stream siblingStream(double flow, double start, double end, double t);
// A batch vessel with "Vessel Mass" (kg), "%Vessel Mass for Heat Transfer Calculations" and
// "Heat Capacity of the Vessel" (J/(kg K)); a value of 1e35 leaves its property out.
std::unique_ptr<TestEquipmentUnit> makeHeatedVessel(double mass, double percent, double heatCapacity);
// An in-line heat exchanger.
std::unique_ptr<TestEquipmentUnit> makeExchanger();

}  // namespace bw::test
