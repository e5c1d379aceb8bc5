/*
 * Supplies the inputs of heat sub-model tests and reads back their results. The fixture passes the
 * extra media to its base and narrows the shared list of available utilities to the ones a test
 * wants. The free functions build contents, streams and in-memory equipment whose dimensions give
 * round areas, and look up result rows, messages and the recorded use of a utility. Only the
 * fixture's methods touch the shared list, so a test chooses its utilities before it runs a model
 * that reads them.
 */
#include "support/HeatSubModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "equipment/AvailableUtilities.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"

namespace bw::test {

// The sibling medium's rows come first in the joined text, so statements in `extraSql` can refer
// to them.
HeatSubModelFixture::HeatSubModelFixture(const std::string& extraSql)
    : UtilityFixture(std::string(kSiblingMediumSql) + extraSql) {}

void HeatSubModelFixture::useWaterThenSteam() const { useServices({kCoolingWaterID, kMediumSteamID}); }

void HeatSubModelFixture::useServices(const std::vector<long>& serviceIDs) const {
  fillAvailableUtilities();
  Array<Utility>& list = getAvailableUtilityList();
  Array<Utility> chosen;
  // The outer loop runs over the ids, which gives the caller's order rather than that of the
  // filled list. An id that is not in the list adds nothing and raises no error; an id given twice
  // is added twice.
  for (long id : serviceIDs)
    for (const Utility& utility : list)
      if (utility.getMaterialId() == id) chosen.add(utility);
  list = chosen;
}

Contents siblingLiquid(double kmol, double t) { return makeContents({{LIQUID1, kSiblingMediumID, kmol}}, t); }

Stream siblingStream(double flow, double start, double end, double t) {
  // The 1 kmol only sets composition and temperature; the amount flowing comes from `flow`.
  Stream stream(siblingLiquid(1.0, t));
  stream.setMoleFlowRate(flow);
  stream.setStartTime(start);
  stream.setEndTime(end);
  return stream;
}

std::unique_ptr<TestEquipmentUnit> makeHeatedVessel(double mass, double percent, double heatCapacity) {
  auto vessel = std::make_unique<TestEquipmentUnit>("Vessel - Reactor", "Batch");
  // The comparison with 1e35 is exact, so a caller must pass that same literal to leave a property
  // out. Zero is an ordinary value and is added.
  if (mass != 1e35) vessel->addNumeric("Vessel Mass", mass, "kg");
  if (percent != 1e35) vessel->addNumeric("%Vessel Mass for Heat Transfer Calculations", percent);
  if (heatCapacity != 1e35) vessel->addNumeric("Heat Capacity of the Vessel", heatCapacity, "J/kg-K");
  return vessel;
}

std::unique_ptr<TestEquipmentUnit> makeExchanger() {
  return std::make_unique<TestEquipmentUnit>("Heat Exchanger", "Batch");
}

Contents testLiquid(double kmol, double t) { return makeContents({{LIQUID1, kTestLiquidID, kmol}}, t); }

std::unique_ptr<TestEquipmentUnit> makeFiveSquareMetreVessel(double mass, double percent, double heatCapacity) {
  auto vessel = makeHeatedVessel(mass, percent, heatCapacity);
  vessel->addNumeric("Capacity", 10.0, "Cubic m");
  // The bottom area is pi / 4 x D^2: D = sqrt(20 / pi), about 2.523 m, gives 5 m2, and 10 m3 over
  // 5 m2 gives the 2 m side. Changing the capacity alters the side but not the bottom.
  vessel->addNumeric("Internal Diameter", std::sqrt(20.0 / std::numbers::pi), "m");
  vessel->associate(std::make_unique<TestEquipmentUnit>("Jacket - User-Defined", "Batch"));
  return vessel;
}

std::unique_ptr<TestEquipmentUnit> makeTenTurnCoil() {
  auto coil = std::make_unique<TestEquipmentUnit>("Internal Helical-Coil", "Batch");
  coil->addNumeric("Tube Internal Diameter", 0.04, "m");
  coil->addNumeric("Tube External Diameter", 0.05, "m");
  // Ten turns on a 2 m circle are about 10 x pi x 2 = 62.8 m of tube, pitch neglected, with an
  // outer surface of about 9.87 m2 at 0.05 m.
  coil->addNumeric("Coil Diameter", 2.0, "m");
  coil->addNumeric("# Coil Turns Per Pass", 10.0);
  coil->addNumeric("# Parallel Passes", 1.0);
  return coil;
}

std::unique_ptr<TestEquipmentUnit> makeFiveSquareMetreExchanger() {
  auto exchanger = makeExchanger();
  exchanger->addNumeric("Surface Area", 5.0, "Square m");
  return exchanger;
}

std::unique_ptr<TestEquipmentUnit> makeFilterDryer() {
  auto dryer = std::make_unique<TestEquipmentUnit>("Filter - Dryer", "Batch");
  // The travel times the surface area, 0.5 m x 2 m2, makes the 1 m3.
  dryer->addNumeric("Agitator Travel Distance", 0.5, "m");
  dryer->addNumeric("Surface Area", 2.0, "Square m");
  return dryer;
}

Utility utilityWithFlow(long serviceID, double flow, int optionCode) {
  Utility utility(serviceID);
  utility.setMolarFlowRate(flow);
  utility.setOptionCode(optionCode);
  return utility;
}

int findResultRow(const Model& model, const std::string& description) {
  const Array<std::string>& descriptions = *model.getResultDescriptions();
  // Searches backwards, so of the rows A, B, A a search for A gives 2. With no rows the loop
  // starts at -1 and is skipped.
  for (int i = descriptions.getCount() - 1; i >= 0; --i)
    if (descriptions[i] == description) return i;
  return -1;
}

std::vector<long> messageCodes(const Model& model) {
  // Returns a copy, so the codes of one run can be kept and compared after the model has run
  // again.
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

void expectRecordedUse(const Utility& utility, double duty, double start, double end, const IEquipmentUnit* unit) {
  // Duty and end time may carry rounding and are compared within a few units in the last place;
  // the start time must match exactly.
  EXPECT_DOUBLE_EQ(utility.getHeatDuty(), duty);
  EXPECT_EQ(utility.getStartTime(), start);
  EXPECT_DOUBLE_EQ(utility.getEndTime(), end);
  EXPECT_EQ(utility.getSupplyStream()->getToUnit(), unit);
  EXPECT_EQ(utility.getReturnStream()->getFromUnit(), unit);
  // Checks only that these are neither NaN nor infinite; their values are not compared.
  for (double v : {utility.getMolarFlowRate(), utility.getSupplyStream()->getMassFlowRate(),
                   utility.getSupplyStream()->getVolumeFlowRate(), utility.getReturnTemperature()})
    EXPECT_TRUE(std::isfinite(v));
}

}  // namespace bw::test
