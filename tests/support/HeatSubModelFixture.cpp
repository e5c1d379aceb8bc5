#include "support/HeatSubModelFixture.h"

#include "equipment/AvailableUtilities.h"
#include "support/ContentsTestSupport.h"

namespace bw::test {

namespace {

// The test medium's rows with its molecular weight, vapour pressure (Clausius-Clapeyron with
// its own heat of vaporization: B = -4e7 / 8314.4) and an ideal-gas heat capacity (Aly-Lee
// with C1 alone) changed.
const char* const kSiblingSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES
  (31002, 'Test Medium 18', 1, 'PureComp');
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class, AvailableTemperature,
                            AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
  (31102, 'Medium Steam', 4, 'Utility', 423.15, 'K', 101325, 'Pa');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue) VALUES
  (31002, 1, 18.015, NULL, NULL, NULL),
  (31002, 30, NULL, NULL, 'Liquid1', NULL),
  (31002, 31, 100000.0, 'K', NULL, NULL),
  (31002, 138, 24.4188, NULL, NULL, NULL), (31002, 139, -4810.9, NULL, NULL, NULL), (31002, 140, 0.0, NULL, NULL, NULL),
  (31002, 141, 0.0, NULL, NULL, NULL), (31002, 142, 0.0, NULL, NULL, NULL), (31002, 143, 0.0, NULL, NULL, NULL),
  (31002, 144, 0.0, NULL, NULL, NULL), (31002, 145, 1.0, NULL, NULL, NULL), (31002, 146, 5000.0, NULL, NULL, NULL),
  (31002, 147, NULL, 'Pa', NULL, NULL), (31002, 148, NULL, 'K', NULL, NULL),
  (31002, 119, 55.0, NULL, NULL, NULL), (31002, 120, 1.0, NULL, NULL, NULL), (31002, 121, 100000.0, NULL, NULL, NULL),
  (31002, 122, 0.0, NULL, NULL, NULL), (31002, 123, 0.0, NULL, NULL, NULL), (31002, 124, 1.0, NULL, NULL, NULL),
  (31002, 125, 5000.0, NULL, NULL, NULL), (31002, 126, NULL, 'kmole/Cubic m', NULL, NULL),
  (31002, 127, NULL, 'K', NULL, NULL),
  (31002, 94, 75300.0, NULL, NULL, NULL), (31002, 95, 0.0, NULL, NULL, NULL), (31002, 96, 0.0, NULL, NULL, NULL),
  (31002, 97, 0.0, NULL, NULL, NULL), (31002, 98, 0.0, NULL, NULL, NULL), (31002, 99, 1.0, NULL, NULL, NULL),
  (31002, 100, 5000.0, NULL, NULL, NULL), (31002, 101, NULL, 'J/kmole-K', NULL, NULL),
  (31002, 102, NULL, 'K', NULL, NULL),
  (31002, 72, 75300.0, NULL, NULL, NULL), (31002, 73, 0.0, NULL, NULL, NULL), (31002, 74, 0.0, NULL, NULL, NULL),
  (31002, 75, 0.0, NULL, NULL, NULL), (31002, 76, 0.0, NULL, NULL, NULL), (31002, 77, 1.0, NULL, NULL, NULL),
  (31002, 78, 5000.0, NULL, NULL, NULL), (31002, 79, NULL, 'J/kmole-K', NULL, NULL),
  (31002, 80, NULL, 'K', NULL, NULL),
  (31002, 150, 40000000.0, NULL, NULL, NULL), (31002, 151, 0.0, NULL, NULL, NULL), (31002, 152, 0.0, NULL, NULL, NULL),
  (31002, 153, 0.0, NULL, NULL, NULL), (31002, 154, 0.0, NULL, NULL, NULL), (31002, 155, 1.0, NULL, NULL, NULL),
  (31002, 156, 5000.0, NULL, NULL, NULL), (31002, 157, NULL, 'J/kmole', NULL, NULL),
  (31002, 158, NULL, 'K', NULL, NULL),
  (31102, 469, NULL, NULL, NULL, 31002);
)sql";

}  // namespace

HeatSubModelFixture::HeatSubModelFixture() : UtilityFixture(kSiblingSql) {}

void HeatSubModelFixture::useWaterThenSteam() const {
  fillAvailableUtilities();
  Array<Utility>& list = getAvailableUtilityList();
  Array<Utility> chosen;
  for (long id : {kCoolingWaterID, kMediumSteamID})
    for (const Utility& utility : list)
      if (utility.getMaterialId() == id) chosen.add(utility);
  list = chosen;
}

Contents siblingLiquid(double kmol, double t) { return makeContents({{LIQUID1, kSiblingMediumID, kmol}}, t); }

Stream siblingStream(double flow, double start, double end, double t) {
  Stream stream(siblingLiquid(1.0, t));
  stream.setMoleFlowRate(flow);
  stream.setStartTime(start);
  stream.setEndTime(end);
  return stream;
}

std::unique_ptr<TestEquipmentUnit> makeHeatedVessel(double mass, double percent, double heatCapacity) {
  auto vessel = std::make_unique<TestEquipmentUnit>("Vessel - Reactor", "Batch");
  if (mass != 1e35) vessel->addNumeric("Vessel Mass", mass, "kg");
  if (percent != 1e35) vessel->addNumeric("%Vessel Mass for Heat Transfer Calculations", percent);
  if (heatCapacity != 1e35) vessel->addNumeric("Heat Capacity of the Vessel", heatCapacity, "J/kg-K");
  return vessel;
}

std::unique_ptr<TestEquipmentUnit> makeExchanger() {
  return std::make_unique<TestEquipmentUnit>("Heat Exchanger", "Batch");
}

}  // namespace bw::test
