/*
 * Settles the state a vessel starts from: handed contents win only when they belong to this same
 * batch vessel, then contents the unit already holds, then empty contents stamped with the start
 * time.
 */
#include "operations/framework/VesselInputs.h"

#include "equipment/EquipmentUnit.h"
#include "operations/framework/ChargeSpec.h"

namespace bw {

Contents vesselContentsAtStart(EquipmentUnit* vessel, const Contents* handed, double startTime) {
  if (handed && vessel && handed->getEquipmentUnit() == vessel && vessel->getUnitType() == "Batch") return *handed;
  const UnitContents current = getUnitContents(vessel);
  if (current.get() && !current.created()) return *current.get();
  Contents contents;
  contents.setEquipmentUnit(vessel);
  contents.setTime(startTime);
  return contents;
}

}  // namespace bw
