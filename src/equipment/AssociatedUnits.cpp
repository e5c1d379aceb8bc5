/*
 * Turns an equipment id into a unit object by two reads, the equipment row and then its class row
 * from the same database, and closes each set on the way out.
 */
#include "equipment/AssociatedUnits.h"

#include <string>

#include "database/EquipmentDatabaseSets.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/TextHelpers.h"

namespace bw {

std::unique_ptr<EquipmentUnit> readAssociatedUnit(long equipmentId) {
  std::unique_ptr<EquipmentUnit> unit;
  CActualEquipmentUnitSet row;
  if (row.OpenSet(equipmentId) && !row.IsEOF()) {
    CEquipmentClassSet equipmentClass;
    std::string type;
    const bool hasClass = equipmentClass.OpenSet(row.m_EquipmentClassID, row.GetDatabase()) && !equipmentClass.IsEOF();
    if (hasClass) type = equipmentClass.m_EquipmentType;
    equipmentClass.CloseSet();
    // Built while the equipment row is still open; the 0 stops a batch unit from reading
    // associated units in turn.
    if (hasClass && equalsIgnoreCase(type, "Batch"))
      unit = std::make_unique<BatchEquipmentUnit>(&row, 0);
    else if (hasClass && equalsIgnoreCase(type, "Continuous"))
      unit = std::make_unique<ContEquipmentUnit>(&row, false);
  }
  row.CloseSet();
  return unit;
}

}  // namespace bw
