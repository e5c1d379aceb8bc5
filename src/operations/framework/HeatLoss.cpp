/*
 * Scales a heat rate from its reference area to the unit's own area and multiplies it by the
 * duration.
 */
#include "operations/framework/HeatLoss.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/Model.h"

namespace bw {

double computeHeatLoss(Model& model, double rate, double duration, double referenceArea, const EquipmentUnit* unit,
                       long missingAreaMessage) {
  if (rate == kNotGiven) return 0.0;
  // The negated test also catches a NaN reference area, which a plain `<= 0.0` would let through.
  if (referenceArea == kNotGiven || !(referenceArea > 0.0)) return rate * duration;
  double area = unit ? unit->getSurfaceArea() : kNotGiven;
  if (area == kNotGiven) {
    model.addMessage(missingAreaMessage);
    area = referenceArea;
  }
  return rate * duration * area / referenceArea;
}

}  // namespace bw
