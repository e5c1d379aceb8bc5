#pragma once
// The unit object for an associated unit read by id, by its class's equipment type
// (ignoring case): "Batch" gives a batch unit, "Continuous" a continuous unit; any other
// type, an unknown id or class gives none. Associated units are read without their own
// associated units.

#include <memory>

namespace bw {

class EquipmentUnit;

std::unique_ptr<EquipmentUnit> readAssociatedUnit(long equipmentId);

}  // namespace bw
