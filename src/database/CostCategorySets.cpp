/*
 * Binds the columns of two project cost tables and opens each for one id. Each OpenSet puts its id
 * in the member that DoFieldExchange binds as the query parameter.
 */
#include "database/CostCategorySets.h"

namespace bw {

void CLaborCategorySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[LaborGradeID]", m_LaborGradeID);
  DFX_Text(fx, "[LaborGrade]", m_LaborGrade);
  DFX_Double(fx, "[Cost]", m_Cost);
  DFX_Text(fx, "[CostUOM]", m_CostUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "LaborID", m_LaborID);
}

bool CLaborCategorySet::OpenSet(long laborID) {
  return openOnProject(WhenOpen::Requery, [&] { m_LaborID = laborID; });
}

void CStreamCategorySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StreamCategoryID]", m_StreamCategoryID);
  DFX_Text(fx, "[StreamCategory]", m_StreamCategory);
  DFX_Double(fx, "[DisposalCost]", m_DisposalCost);
  DFX_Text(fx, "[DisposalCostUOM]", m_DisposalCostUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "CatID", m_CatID);
}

// While the set is open a different categoryID has no effect; close it first to change category.
bool CStreamCategorySet::OpenSet(long categoryID) {
  return openOnProject(WhenOpen::AnswerAtOnce, [&] { m_CatID = categoryID; });
}

}  // namespace bw
