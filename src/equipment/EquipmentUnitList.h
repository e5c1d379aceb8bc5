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

#include "equipment/EquipmentUnit.h"
#include "foundation/Array.h"

namespace bw {

class EquipmentUnitList : public Array<EquipmentUnit*> {
 public:
  EquipmentUnitList() = default;
  // An empty list for null.
  explicit EquipmentUnitList(EquipmentUnit* unit);
  EquipmentUnitList(const EquipmentUnitList& other) = default;

  EquipmentUnitList& operator=(const EquipmentUnitList& other);
  // The units an equipment search found.
  EquipmentUnitList& operator=(const Array<EquipmentUnit*>& units);
  // Null turns every entry to null and keeps the count; any other unit changes nothing.
  EquipmentUnitList& operator=(EquipmentUnit* unit);

  // Appends the unit; null is ignored.
  void add(EquipmentUnit* unit);
  // Removes every entry; the buffer stays for the next adds.
  void removeAll();

  // Null for an empty list.
  EquipmentUnit* getCurrentUnit() const;
  EquipmentUnit* getCurrentUnitCopy() const { return getCurrentUnit(); }
  operator EquipmentUnit*() const { return getCurrentUnit(); }
  EquipmentUnit* operator->() const { return getCurrentUnit(); }
  bool operator!=(EquipmentUnit* unit) const { return getCurrentUnit() != unit; }
  bool operator==(EquipmentUnit* unit) const { return getCurrentUnit() == unit; }
};

}  // namespace bw
