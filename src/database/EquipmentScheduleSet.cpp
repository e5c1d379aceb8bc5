/*
 * Binds the equipment schedule rows and opens them on whichever results database is current at the
 * time of the call.
 */
#include "database/EquipmentScheduleSet.h"

#include "database/IResultsDatabase.h"

namespace bw {

void CEquipmentScheduleSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Long(fx, "[BatchNumber]", m_BatchNumber);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Double(fx, "[StartTime]", m_StartTime);
  DFX_Double(fx, "[EndTime]", m_EndTime);
  DFX_Text(fx, "[TimeUOM]", m_TimeUOM);
}

bool CEquipmentScheduleSet::OpenSet() {
  IResultsDatabase* holder = IResultsDatabase::getCurrent();
  // Without a current holder a null handle is passed on, which openOnResults answers with false
  // and no message.
  return openOnResults(holder ? holder->getDatabase() : nullptr);
}

}  // namespace bw
