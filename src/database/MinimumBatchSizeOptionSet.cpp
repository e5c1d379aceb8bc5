/*
 * Binds a row's id and two check flags to members, and seeks a row by key once the set is open.
 */
#include "database/MinimumBatchSizeOptionSet.h"

#include "database/KeyedRows.h"

namespace bw {

void CMinimumBatchSizeOptionSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Bool(fx, "[CurrentCheckForMinimumBatchSize]", m_CurrentCheckForMinimumBatchSize);
  DFX_Bool(fx, "[DefaultCheckForMinimumBatchSize]", m_DefaultCheckForMinimumBatchSize);
}

bool CMinimumBatchSizeOptionSet::OpenSet(long operationTypeID) {
  // Kept before the open, so it holds the new key even when the open fails.
  key_ = operationTypeID;
  if (!openOnProject(WhenOpen::AnswerAtOnce)) return false;
  return seekOnKey(*this, operationTypeID);
}

}  // namespace bw
