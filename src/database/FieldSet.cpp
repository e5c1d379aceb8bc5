/*
 * OpenSet stores the field type in the member that bindParameters binds as the query's one
 * parameter.
 */
#include "database/FieldSet.h"

namespace bw {

void CFieldSet::bindParameters(dao::FieldExchange& fx) { DFX_Long(fx, "PFieldTypeID", m_PFieldTypeID); }

bool CFieldSet::OpenSet(unsigned long stepID, long fieldTypeID) {
  return openOnStep(stepID, WhenOpen::Requery, [&] { m_PFieldTypeID = fieldTypeID; });
}

}  // namespace bw
