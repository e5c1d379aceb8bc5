/*
 * Holds pointers to equipment units, drops null ones on adding, and picks the current unit by
 * selection priority.
 */
#include "equipment/EquipmentUnitList.h"

namespace bw {

EquipmentUnitList::EquipmentUnitList(EquipmentUnit* unit) { add(unit); }

EquipmentUnitList& EquipmentUnitList::operator=(const EquipmentUnitList& other) {
  Array<EquipmentUnit*>::operator=(other);
  return *this;
}

EquipmentUnitList& EquipmentUnitList::operator=(const Array<EquipmentUnit*>& units) {
  Array<EquipmentUnit*>::operator=(units);
  return *this;
}

EquipmentUnitList& EquipmentUnitList::operator=(EquipmentUnit* unit) {
  if (unit == nullptr)
    for (EquipmentUnit*& entry : *this) entry = nullptr;
  return *this;
}

void EquipmentUnitList::add(EquipmentUnit* unit) {
  if (unit != nullptr) Array<EquipmentUnit*>::add(unit);
}

void EquipmentUnitList::removeAll() { clear(); }

// Compares units with the same requested id, but best carries over between groups, so a later
// group wins only with a strictly higher priority. Priorities of 0 or less never win; then the
// first non-null unit is returned, or null if there is none.
EquipmentUnit* EquipmentUnitList::getCurrentUnit() const {
  EquipmentUnit* first = nullptr;
  EquipmentUnit* pick = nullptr;
  int best = 0;
  for (const EquipmentUnit* group : *this) {
    // Assigning nullptr to the list blanks its entries without shortening it, so null slots can
    // occur.
    if (group == nullptr) continue;
    for (EquipmentUnit* unit : *this) {
      if (unit == nullptr) continue;
      if (first == nullptr) first = unit;
      if (unit->getRequestedId() == group->getRequestedId() && unit->getSelectionPriority() > best) {
        best = unit->getSelectionPriority();
        pick = unit;
      }
    }
  }
  return best != 0 ? pick : first;
}

}  // namespace bw
