/*
 * Finds a unit's row by testing the loaded m_EquipmentID.
 */
#include "database/REquipmentContentsSet.h"

namespace bw {

bool CREquipmentContentsSet::findByEquipment(long equipmentID) {
  return findFromFirst([&] { return m_EquipmentID == equipmentID; });
}

}  // namespace bw
