#pragma once
// The equipment units that an operation parameter, a stream end or a transfer refers to:
// one unit, or every member of an equipment pool. The list refers to its units and never
// owns them. Its current unit is picked by selection priority (the batch for which an
// operation last chose the unit):
//   best = 0, pick = 0; for each unit i in order, for each unit j in order whose requested
//   id equals that of i: when prio(j) > best, best = prio(j) and pick = j.
// So the unit with the largest positive priority wins, ties going to the first reached
// when the units are visited by requested-id group in the order the groups first appear;
// with no positive priority the first unit is current. Null entries (left by assigning a
// null unit) are passed over, so a list of them has no current unit.
//
// Streams hold these lists, so the list lives with them and holds the units through the
// interface that equipment units implement.

#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class EquipmentUnitList : public Array<IEquipmentUnit*> {
 public:
  EquipmentUnitList() = default;
  // An empty list for null.
  explicit EquipmentUnitList(IEquipmentUnit* unit);
  EquipmentUnitList(const EquipmentUnitList& other) = default;

  EquipmentUnitList& operator=(const EquipmentUnitList& other);
  // The units an equipment search found.
  template <typename Unit>
  EquipmentUnitList& operator=(const Array<Unit*>& units) {
    Array<IEquipmentUnit*> converted(units.getCapacity());
    for (Unit* unit : units) converted.add(unit);
    Array<IEquipmentUnit*>::operator=(converted);
    return *this;
  }
  // Null turns every entry to null and keeps the count; any other unit changes nothing.
  EquipmentUnitList& operator=(IEquipmentUnit* unit);

  // Appends the unit; null is ignored.
  void add(IEquipmentUnit* unit);
  // Removes every entry; the buffer stays for the next adds.
  void removeAll();

  // Null for an empty list.
  IEquipmentUnit* getCurrentUnit() const;
  IEquipmentUnit* getCurrentUnitCopy() const { return getCurrentUnit(); }
  operator IEquipmentUnit*() const { return getCurrentUnit(); }
  IEquipmentUnit* operator->() const { return getCurrentUnit(); }
  bool operator!=(IEquipmentUnit* unit) const { return getCurrentUnit() != unit; }
  bool operator==(IEquipmentUnit* unit) const { return getCurrentUnit() == unit; }
};

}  // namespace bw
