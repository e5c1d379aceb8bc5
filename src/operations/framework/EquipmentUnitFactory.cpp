/*
 * Chooses the class of a new equipment unit from two texts and passes its ownership to the caller.
 */
#include "operations/framework/EquipmentUnitFactory.h"

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/TextHelpers.h"

namespace bw {

std::unique_ptr<EquipmentUnit> createEquipmentUnit(CActualEquipmentUnitSet& row, const std::string& equipmentType,
                                                   const std::string& unitKind) {
  // Tested before the equipment type, so "ContinuousStorage" wins: with a "Batch" row it still
  // gives a ContinuousStorage.
  if (equalsIgnoreCase(unitKind, "ContinuousStorage")) return std::make_unique<ContinuousStorage>(&row, true);
  if (equalsIgnoreCase(equipmentType, "Batch")) return std::make_unique<BatchEquipmentUnit>(&row, 1);
  if (equalsIgnoreCase(equipmentType, "Continuous")) return std::make_unique<ContEquipmentUnit>(&row, true);
  return nullptr;
}

}  // namespace bw
