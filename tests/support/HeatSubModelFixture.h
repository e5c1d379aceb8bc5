#pragma once
// A connected project for the heat sub-models, on UtilityFixture. Beside its test medium
// 31001 the materials database holds the sibling medium 31002 and its steam service 31102
// (HeatTestMedia.h). useWaterThenSteam makes the list of available utilities cooling
// water, then that steam. Vessels and exchangers are equipment units held in memory with
// the named properties the sub-models read.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"
#include "support/HeatTestMedia.h"
#include "support/HeatTestVessels.h"
#include "support/TestEquipmentUnit.h"
#include "support/UtilityFixture.h"

namespace bw::test {

class HeatSubModelFixture : public UtilityFixture {
 public:
  // `extraSql` adds rows to the materials database.
  explicit HeatSubModelFixture(const std::string& extraSql = "");

  // The available utilities: cooling water, then the medium's steam.
  void useWaterThenSteam() const;
  // The available utilities: the service rows of these ids, in this order.
  void useServices(const std::vector<long>& serviceIDs) const;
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

// kmol of Test Liquid 18 (55.5 kmol/m3, 1 mPa s, 0.6 W/(m K), 75300 J/(kmol K)) as liquid at t (K).
Contents testLiquid(double kmol, double t);
// Vessel class "Vessel - Reactor", flat-ended, D = sqrt(20 / pi) m (a 5 m2 bottom), 10 m3
// ("Straight Side" 2 m), with a "Jacket - User-Defined" (no data) covering the bottom: any
// liquid wets exactly the 5 m2 bottom. Its wall as makeHeatedVessel's.
std::unique_ptr<TestEquipmentUnit> makeFiveSquareMetreVessel(double mass = 1e35, double percent = 1e35,
                                                             double heatCapacity = 1e35);
// An "Internal Helical-Coil" of 10 turns in one pass, of 40 / 50 mm tube on a 2 m circle.
std::unique_ptr<TestEquipmentUnit> makeTenTurnCoil();
// An exchanger with "Surface Area" 5 m2.
std::unique_ptr<TestEquipmentUnit> makeFiveSquareMetreExchanger();
// A filter-dryer like EquipmentFixture's FD-301: agitator travel 0.5 m, "Surface Area" 2 m2
// (1 m3).
std::unique_ptr<TestEquipmentUnit> makeFilterDryer();
// A utility of the services row with its flow (kmol/s) and option code set.
Utility utilityWithFlow(long serviceID, double flow, int optionCode = 0);

// The index of the model's last result row of that description; -1 when none.
int findResultRow(const Model& model, const std::string& description);

// The model's message numbers in order.
std::vector<long> messageCodes(const Model& model);
// Fails the running test unless the utility records the duty (J), the start and end time
// (s) and the unit (supply's destination, return's source), with finite flows and return
// temperature.
void expectRecordedUse(const Utility& utility, double duty, double start, double end, const IEquipmentUnit* unit);

}  // namespace bw::test
