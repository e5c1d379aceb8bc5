#include "operations/transfer/UnitContentsAtStart.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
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

EquipmentUnit* currentUnitOf(const EquipmentUnitList& units) {
  return dynamic_cast<EquipmentUnit*>(units.getCurrentUnit());
}

}  // namespace bw
