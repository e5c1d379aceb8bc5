/*
 * Returns a copy of the contents a unit already has, or empty ones bound to the unit and start
 * time.
 */
#include "operations/transfer/UnitContentsAtStart.h"

#include "equipment/EquipmentUnit.h"
#include "operations/framework/ChargeSpec.h"

namespace bw {

Contents unitContentsAtStart(EquipmentUnit* unit, double startTime) {
  const UnitContents current = getUnitContents(unit);
  if (current.get() && !current.created()) return *current.get();
  Contents contents;
  contents.setEquipmentUnit(unit);
  contents.setTime(startTime);
  return contents;
}

}  // namespace bw
