/*
 * Binds a quantity name to the units query and reads each row's unit text.
 */
#include "database/UnitsLibrarySet.h"

namespace bw {

CUnitsLibrarySet::CUnitsLibrarySet(dao::Database* database) : EngineRecordset(NotOpenedText::Opend) {
  SetDatabase(database);
}

bool CUnitsLibrarySet::OpenSet(const std::string& quantity) {
  return openOnProject(WhenOpen::AnswerAtOnce, [&] { m_Quantity = quantity; });
}

void CUnitsLibrarySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Text(fx, "[Unit]", m_Unit);
  // From here fields bind as query parameters, sent rather than read.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Text(fx, "Quantity", m_Quantity);
}

}  // namespace bw
