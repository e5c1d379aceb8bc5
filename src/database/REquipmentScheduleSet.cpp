/*
 * Opens the schedule set on the run's results database and exchanges its eight fields with their
 * columns by name.
 */
#include "database/REquipmentScheduleSet.h"

#include "database/IResultsDatabase.h"

namespace bw {

bool CREquipmentScheduleSet::OpenSet() {
  return openOnResults(getResultsDB());
}

// Each DFX call must suit its member's type: long, double or text.
void CREquipmentScheduleSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Long(fx, "[BatchNumber]", m_BatchNumber);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Double(fx, "[StartTime]", m_StartTime);
  DFX_Text(fx, "[TimeUOM]", m_TimeUOM);
  DFX_Double(fx, "[EndTime]", m_EndTime);
}

}  // namespace bw
