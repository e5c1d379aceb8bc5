#include "operations/framework/EquipmentUnitFactory.h"

#include "equipment/EquipmentUnit.h"

namespace bw {

// The batch, continuous and storage kinds are not in the tree yet: no kind can be made.
std::unique_ptr<EquipmentUnit> createEquipmentUnit(CActualEquipmentUnitSet&, const std::string&, const std::string&) {
  return nullptr;
}

}  // namespace bw
