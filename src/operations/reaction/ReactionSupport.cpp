#include "operations/reaction/ReactionSupport.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/neighbours.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Operation.h"

namespace bw {

Contents reactorContentsAtStart(EquipmentUnit* unit, double startTime) {
  const UnitContents held = getUnitContents(unit);
  if (held.get() && !held.created()) return *held.get();
  Contents made;
  made.setEquipmentUnit(unit);
  made.setTime(startTime);
  return made;
}

}  // namespace bw
