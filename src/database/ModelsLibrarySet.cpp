/*
 * Binds a model row's columns to members and looks a row up in two steps, opening the project's
 * table and then seeking; a failed open answers false.
 */
#include "database/ModelsLibrarySet.h"

#include "database/KeyedRows.h"

namespace bw {

void CModelsLibrarySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ModelTypeID]", m_ModelTypeID);
  DFX_Text(fx, "[ModelName]", m_ModelName);
  DFX_Text(fx, "[Comments]", m_Comments);
  DFX_Text(fx, "[ModelFormName]", m_ModelFormName);
}

bool CModelsLibrarySet::OpenSet(long modelTypeID) {
  if (IsOpen()) return true;
  if (!openOnProject(WhenOpen::AnswerAtOnce)) return false;
  return seekOnKey(*this, modelTypeID);
}

}  // namespace bw
