#pragma once
// Charges for benchmarks that run on the tests' in-memory components.

#include "operations/framework/ChargeSpec.h"
#include "support/MaterialTestData.h"

namespace bw::bench {

inline constexpr double kWaterMolecularWeight = 18.01528;

// `kg` of water charged over `seconds`.
inline ChargeSpec waterCharge(double kg, double seconds) {
  Material water;
  water.createFromMaterialID(test::kWaterID);
  ChargeSpec charge;
  charge.setMaterial(water);
  charge.setAmount(kg / kWaterMolecularWeight);
  charge.setChargeTime(seconds);
  return charge;
}

}  // namespace bw::bench
