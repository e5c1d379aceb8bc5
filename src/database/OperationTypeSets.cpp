/*
 * Maps the columns of two operation type tables to members and positions the calendar set by key.
 * OpenSet keeps one recordset open between calls, so its members hold the row of the last key
 * found.
 */
#include "database/OperationTypeSets.h"

namespace bw {

void COperationSpecificEquipmentCalendarSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Bool(fx, "[StartDuringNonWorkingTime]", m_StartDuringNonWorkingTime);
  DFX_Bool(fx, "[EndDuringNonWorkingTime]", m_EndDuringNonWorkingTime);
}

bool COperationSpecificEquipmentCalendarSet::OpenSet(long key) {
  if (IsOpen()) {
    // At the end of the set the member may still hold an old key, so IsEOF is tested first.
    if (!IsEOF() && m_OperationID == key) return true;
    bool found = false;
    guardDao([&] {
      MoveFirst();
      found = FindFirst(dao::Criterion{"[OperationID]", dao::Compare::Equal, key});
    });
    return found;
  }
  if (!openOnProject(WhenOpen::AnswerAtOnce)) return false;
  // Running off the end means no row has the key; the set stays open for later calls.
  return guardDao([&] {
           while (!IsEOF() && m_OperationID != key) MoveNext();
         }) &&
         !IsEOF();
}

void COperationTypeSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OperationTypeID]", m_OperationTypeID);
  DFX_Text(fx, "[OperationTypeName]", m_OperationTypeName);
  DFX_Text(fx, "[OperationDefaultLabel]", m_OperationDefaultLabel);
}

}  // namespace bw
