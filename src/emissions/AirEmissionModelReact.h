#pragma once
// The emission of a react operation whose reactor sends its vapour to another unit (a gas
// transfer). The vapour leaving the reactor (behind the default vent condenser when there is
// one) reaches the destination, which keeps a percentage p_k of each listed component:
//   n_leaving,i = n_vented,i (1 - p_k / 100)   for the first entry k listing component i,
//   n_leaving,i = n_vented,i                    for a component not listed (kmol).
// What leaves the destination passes the reactor's emission-control path, or, without one,
// leaves as it is through a "Gas Transfer Path" made for it in the first batch and kept for
// every later one. Any other unit, or a reactor without a gas transfer, is
// treated as by the base model. The vapour's temperature is the reactor's end temperature,
// lowered to the temperature the operation keeps for the unit's control device.
// Units: K, Pa, kmol, s.

#include "emissions/AirEmissionModel.h"

namespace bw {

class AirEmissionModelReact : public AirEmissionModel {
 public:
  AirEmissionModelReact() = default;
  AirEmissionModelReact(const AirEmissionModelReact&) = default;
  AirEmissionModelReact& operator=(const AirEmissionModelReact&) = default;
  ~AirEmissionModelReact() override = default;

  void setControlDeviceConditions(Operation* operation, EquipmentUnit* unit) override;
  void applyControlDevices(Operation* operation, EquipmentUnit* unit, EmissionControlPath* path) override;
};

}  // namespace bw
