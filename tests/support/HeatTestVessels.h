#pragma once
// A jacketed, agitated vessel held in memory (header-only, so that benchmarks use it too).

#include <cmath>
#include <memory>
#include <numbers>

#include "support/TestEquipmentUnit.h"

namespace bw::test {

// "Vessel - Reactor", flat-ended, D = sqrt(20 / pi) m (a 5 m2 bottom), 10 m3 (2 m of
// straight side), with a "Jacket - Conventional" (gap 50 mm, 100 % of the straight side, on
// the bottom too) and an "Agitator - Turbine" (Da 0.8 m, 6 blades 0.16 m wide at 90 degree,
// no speed). Every other value is the operation defaults'.
inline std::unique_ptr<TestEquipmentUnit> makeJacketedVessel() {
  auto vessel = std::make_unique<TestEquipmentUnit>("Vessel - Reactor", "Batch");
  vessel->addNumeric("Capacity", 10.0, "Cubic m");
  vessel->addNumeric("Internal Diameter", std::sqrt(20.0 / std::numbers::pi), "m");
  auto jacket = std::make_unique<TestEquipmentUnit>("Jacket - Conventional", "Batch");
  jacket->addNumeric("Jacket Gap", 0.05, "m");
  jacket->addNumeric("% Straight Side", 100.0);
  vessel->associate(std::move(jacket));
  auto turbine = std::make_unique<TestEquipmentUnit>("Agitator - Turbine", "Batch");
  turbine->addNumeric("Agitator Diameter", 0.8, "m");
  turbine->addNumeric("Blade Width", 0.16, "m");
  turbine->addNumeric("Blades Per Turbine", 6.0);
  turbine->addNumeric("Blade Angle", std::numbers::pi / 2.0, "Radian");
  vessel->associate(std::move(turbine));
  return vessel;
}

}  // namespace bw::test
