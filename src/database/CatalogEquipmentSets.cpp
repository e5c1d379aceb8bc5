/*
 * Loads catalog items and their properties from the catalog database file, which is opened
 * read-only. Each OpenSet passes a small function that stores the key in the set's parameter
 * member, and DoFieldExchange ties that member to the parameter of the stored query. The two item
 * sets share one column list and one way of opening, while the property set has its own columns
 * and can convert its current row.
 */
#include "database/CatalogEquipmentSets.h"

#include "database/DatabaseLocator.h"
#include "database/EquipmentDatabaseSets.h"

namespace bw {

void CatalogEquipmentColumns::exchangeColumns(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CatalogEquipmentID]", m_CatalogEquipmentID);
  DFX_Long(fx, "[EquipmentClassID]", m_EquipmentClassID);
  DFX_Text(fx, "[CatalogEquipmentName]", m_CatalogEquipmentName);
  DFX_Text(fx, "[Manufacturer]", m_Manufacturer);
  DFX_Text(fx, "[SerialNumber]", m_SerialNumber);
  DFX_Text(fx, "[ModelNumber]", m_ModelNumber);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);
}

bool CatalogEquipmentColumns::openCatalog(const SetParams& setParams) {
  return openOnFile(getCatEquipDBPath(), true, setParams);
}

void CCatalogEquipmentUnitSet::DoFieldExchange(dao::FieldExchange& fx) {
  exchangeColumns(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

bool CCatalogEquipmentUnitSet::OpenSet(long catalogEquipmentID) {
  // The item id reaches the stored query through the bound parameter member.
  setQueryDef("QryCatalogEquipment");
  // The lambda captures the argument by reference, so it may only be called while OpenSet is still
  // running.
  return openCatalog([&] { m_pEquipmentID = catalogEquipmentID; });
}

void CCatalogEquipmentInClassSet::DoFieldExchange(dao::FieldExchange& fx) {
  exchangeColumns(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pClassID", m_pClassID);
}

bool CCatalogEquipmentInClassSet::OpenSet(long classID) {
  return openCatalog([&] { m_pClassID = classID; });
}

void CCatalogEquipmentPropertySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CatalogEquipmentID]", m_CatalogEquipmentID);
  DFX_Long(fx, "[EquipmentPropertyID]", m_EquipmentPropertyID);
  DFX_Text(fx, "[PropertyName]", m_PropertyName);
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Text(fx, "[ValueUOM]", m_ValueUOM);
  DFX_Text(fx, "[TextValue]", m_TextValue);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

bool CCatalogEquipmentPropertySet::OpenSet(long catalogEquipmentID) {
  return openOnFile(getCatEquipDBPath(), true, [&] { m_pEquipmentID = catalogEquipmentID; });
}

void CCatalogEquipmentPropertySet::ConvertToInternalUnits() {
  // The member is both input and result, so call this once after each row is read; a second call
  // would take the converted value as if it were still in its stored unit.
  m_DoubleValue = fieldToInternalUnits(*this, m_DoubleValue, m_ValueUOM, m_DoubleValue);
}

}  // namespace bw
