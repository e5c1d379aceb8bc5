/*
 * Stateless helpers with which the filter-dryer stages recognise and label a unit and build their
 * timed states; contents come in by const reference, so only copies are timed and appended.
 */
#include "submodels/material/FilterDryerStages.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/TextHelpers.h"

namespace bw {

bool isFilterDryerUnit(const IEquipmentUnit* unit) {
  return unit && (unit->getClassRoles() & class_role::kFilterDryer) != 0;
}

std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

EquipmentUnit* holdingUnitOf(const Contents& contents) {
  return dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

double flowOverTime(double moles, double time) { return time > 0.0 && time < 1e35 ? moles / time : 0.0; }

Contents contentsAtTime(const Contents& contents, double time) {
  Contents copy(contents);
  copy.setTime(time);
  return copy;
}

void addUnchangedPair(Array<Contents>& states, const Contents& contents, double start, double end) {
  states.add(contentsAtTime(contents, start));
  states.add(contentsAtTime(contents, end));
}

}  // namespace bw
