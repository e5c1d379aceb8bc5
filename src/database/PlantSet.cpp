/*
 * Binds the plant columns and opens the set on the equipment database's file, where most sets
 * beside it open on the project.
 */
#include "database/PlantSet.h"

#include "database/DatabaseLocator.h"
#include "database/ReferenceConnections.h"

namespace bw {

void CPlantSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Text(fx, "[PlantName]", m_PlantName);
  DFX_Text(fx, "[Address]", m_Address);
  DFX_Text(fx, "[City]", m_City);
  DFX_Text(fx, "[Country]", m_Country);
  DFX_Text(fx, "[State]", m_State);
  DFX_Long(fx, "[CalendarID]", m_CalendarID);
}

bool CPlantSet::OpenSet() {
  // Keeps the rows already read; fresh ones need CloseSet first.
  if (IsOpen()) return true;
  return openOnFile(getEquipDBPath(), true, {}, kNotEnoughMemory, keptReferenceConnection);
}

}  // namespace bw
