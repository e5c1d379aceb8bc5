#pragma once
// A connected project for the heat sub-models, on UtilityFixture. Beside its test medium
// 31001 the materials database holds the sibling medium 31002 and its steam service 31102
// (HeatTestMedia.h). useWaterThenSteam makes the list of available utilities cooling
// water, then that steam. Vessels and exchangers are equipment units held in memory with
// the named properties the sub-models read.

#include <memory>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"
#include "support/HeatTestMedia.h"
#include "support/TestEquipmentUnit.h"
#include "support/UtilityFixture.h"

namespace bw::test {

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

// The model's message numbers in order.
std::vector<long> messageCodes(const Model& model);
// Fails the running test unless the utility records the duty (J), the start and end time
// (s) and the unit (supply's destination, return's source), with finite flows and return
// temperature.
void expectRecordedUse(const Utility& utility, double duty, double start, double end, const IEquipmentUnit* unit);

}  // namespace bw::test
