/*
 * Opens the set on the run's results database and ties its two long members to their columns by
 * name.
 */
#include "database/RDesignEquipmentContentsSet.h"

#include "database/IResultsDatabase.h"

namespace bw {

bool CRDesignEquipmentContentsSet::OpenSet() { return openOnResults(getResultsDB()); }

void CRDesignEquipmentContentsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[DesignIteration]", m_DesignIteration);
  DFX_Long(fx, "[ContentsID]", m_ContentsID);
}

}  // namespace bw
