#pragma once
// The kind of unit object an operation makes for an equipment row: a continuous storage
// unit when the operation asks for "ContinuousStorage", else by the class's equipment type a
// batch unit ("Batch") or a continuous unit ("Continuous"), read with its associated units.
// Texts compare ignoring case. Null for any other type: the operation treats that as
// missing equipment.

#include <memory>
#include <string>

namespace bw {

class CActualEquipmentUnitSet;
class EquipmentUnit;

std::unique_ptr<EquipmentUnit> createEquipmentUnit(CActualEquipmentUnitSet& row, const std::string& equipmentType,
                                                   const std::string& unitKind);

}  // namespace bw
