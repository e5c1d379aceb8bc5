/*
 * Reads the field rows that refer to one equipment unit or one material: openFor stores the id and
 * opens or re-queries, and DoFieldExchange leaves each set's tail to bindRest.
 */
#include "database/FieldReferenceRows.h"

#include "database/DatabaseLocator.h"

namespace bw {

void FieldReferenceRows::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OperationID]", m_OperationID);
  bindFieldColumns(fx);
  DFX_Long(fx, "[OpFieldID]", m_OpFieldID);
  bindRest(fx);
}

bool FieldReferenceRows::openFor(unsigned long stepID, long& parameter, long id) {
  dao::Database* database = getStepDB(stepID);
  if (!database) return false;
  if (!database->IsOpen()) {
    showNotOpened();
    return false;
  }
  parameter = id;
  if (IsOpen() && GetDatabase() == database) return guardDao([this] { Requery(); });
  Close();
  return guardDao([&] { openNow(database); });
}

void CTblFieldDataEquipment::bindRest(dao::FieldExchange& fx) {
  // Still a column, so it must be bound before the switch to param below.
  DFX_Long(fx, "[GroupTypeID]", m_GroupTypeID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "EqID", m_EqID);
}

void CTblFieldDataMaterial::bindRest(dao::FieldExchange& fx) {
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "MatID", m_MatID);
}

}  // namespace bw
