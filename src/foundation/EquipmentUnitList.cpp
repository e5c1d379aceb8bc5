/*
 * Fills the list without null units and picks its current unit by comparing entries pairwise, so a
 * pick costs time quadratic in the list's length.
 */
#include "foundation/EquipmentUnitList.h"

namespace bw {

EquipmentUnitList::EquipmentUnitList(IEquipmentUnit* unit) { add(unit); }

EquipmentUnitList& EquipmentUnitList::operator=(const EquipmentUnitList& other) {
  Array<IEquipmentUnit*>::operator=(other);
  return *this;
}

EquipmentUnitList& EquipmentUnitList::operator=(IEquipmentUnit* unit) {
  if (unit == nullptr)
    for (IEquipmentUnit*& entry : *this) entry = nullptr;
  return *this;
}

void EquipmentUnitList::add(IEquipmentUnit* unit) {
  // The base class must be named here: a plain add(unit) would call this method again without end.
  if (unit != nullptr) Array<IEquipmentUnit*>::add(unit);
}

void EquipmentUnitList::removeAll() { clear(); }

IEquipmentUnit* EquipmentUnitList::getCurrentUnit() const {
  IEquipmentUnit* first = nullptr;
  IEquipmentUnit* pick = nullptr;
  int best = 0;
  // With requested ids A, B, A and priorities 1, 3, 3, the first group reaches the third unit, and
  // the second unit's equal 3 no longer beats it.
  for (const IEquipmentUnit* group : *this) {
    if (group == nullptr) continue;
    for (IEquipmentUnit* unit : *this) {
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
