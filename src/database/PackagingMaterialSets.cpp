/*
 * Reads one packaging material, and the properties listed for it, through two parameter queries on
 * a database file the caller names. Each OpenSet passes openOnFile a step that stores the id in
 * the parameter member, which DoFieldExchange then hands to the query. The rows are reached
 * through the members, one at a time.
 */
#include "database/PackagingMaterialSets.h"

namespace bw {

void CPackagingMaterialSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ActualPackagingMaterialID]", m_ActualPackagingMaterialID);
  DFX_Long(fx, "[PackagingMaterialClassID]", m_PackagingMaterialClassID);
  DFX_Text(fx, "[PackagingMaterialName]", m_PackagingMaterialName);
  DFX_Text(fx, "[CompanyCode]", m_CompanyCode);
  DFX_Text(fx, "[Manufacturer]", m_Manufacturer);
  DFX_Text(fx, "[SerialNumber]", m_SerialNumber);
  DFX_Text(fx, "[ModelNumber]", m_ModelNumber);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Text(fx, "[ClassName]", m_ClassName);
  // What follows this switch is exchanged as a query parameter, not as a column, so the id must
  // stay below it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pActualPackagingMaterialID", m_pActualPackagingMaterialID);
}

bool CPackagingMaterialSet::OpenSet(long id, const std::string& dbPath) {
  return openOnFile(dbPath, false, [&] { m_pActualPackagingMaterialID = id; }) && !IsEOF();
}

void CPackagingMaterialPropertySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ActualPackagingMaterialID]", m_ActualPackagingMaterialID);
  DFX_Long(fx, "[PackagingMaterialPropertyID]", m_PackagingMaterialPropertyID);
  DFX_Text(fx, "[PropertyName]", m_PropertyName);
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Text(fx, "[ValueUOM]", m_ValueUOM);
  DFX_Text(fx, "[TextValue]", m_TextValue);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pActualPackagingMaterialID", m_pActualPackagingMaterialID);
}

bool CPackagingMaterialPropertySet::OpenSet(long id, const std::string& dbPath) {
  // True even when the material has no properties, unlike the set above: a caller must test IsEOF
  // before it uses the members.
  return openOnFile(dbPath, false, [&] { m_pActualPackagingMaterialID = id; });
}

}  // namespace bw
