/*
 * Binds rows of the equipment database to member variables and opens them by key. An OpenSet puts
 * its key into a bound parameter member, or into a filter for pools, and usually leaves the
 * connection and error handling to openOnFile; DoFieldExchange then ties the result columns to the
 * members. Several sets pass keptReferenceConnection and so hold a share of a connection instead
 * of owning one. Numbers arrive in the row's own units, and the conversion methods overwrite them
 * in place, so conversion comes after the open and once per row.
 */
#include "database/EquipmentDatabaseSets.h"

#include "database/DatabaseLocator.h"
#include "database/ReferenceConnections.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

// The null test comes first, so IsOpen is not called through a null pointer.
bool isUsable(const dao::Database* database) { return database && database->IsOpen(); }

}  // namespace

// `value` has to be the bound member itself, not a copy: IsFieldNull identifies the column by the
// member's address, and a temporary would match none. The number is read before the function
// returns, so callers can assign the result to the same member.
double fieldToInternalUnits(const dao::Recordset& set, const double& value, const std::string& unit, double ifNull) {
  if (!set.IsOpen() || set.IsFieldNull(&value)) return ifNull;
  return convertUserToInternalUnits(unit, value, 1, 1);
}

// The sets that keep their key while open answer true at once; a closed one opens afresh,
// letting go of a connection that an earlier failed open left behind.

// --- CActualEquipmentUnitSet ----------------------------------------------------------

void CActualEquipmentUnitSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ActualEquipmentID]", m_ActualEquipmentID);
  DFX_Long(fx, "[EquipmentClassID]", m_EquipmentClassID);
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Long(fx, "[AreaID]", m_AreaID);
  DFX_Long(fx, "[FactoryID]", m_FactoryID);
  DFX_Long(fx, "[BuildingID]", m_BuildingID);
  DFX_Text(fx, "[Manufacturer]", m_Manufacturer);
  DFX_Text(fx, "[SerialNumber]", m_SerialNumber);
  DFX_Text(fx, "[ModelNumber]", m_ModelNumber);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);
  DFX_Text(fx, "[VNTag]", m_VNTag);
  DFX_Text(fx, "[Comments]", m_Comments);
  DFX_Text(fx, "[CompanyCode]", m_CompanyCode);
  DFX_Bool(fx, "[Pool]", m_Pool);
  DFX_Text(fx, "[PressureUOM]", m_PressureUOM);
  DFX_Text(fx, "[SAPNumber]", m_SAPNumber);
  DFX_Double(fx, "[MaximumDesignPressure]", m_MaximumDesignPressure);
  DFX_Double(fx, "[MaximumDesignTemperature]", m_MaximumDesignTemperature);
  DFX_Double(fx, "[MinimumDesignPressure]", m_MinimumDesignPressure);
  DFX_Double(fx, "[MinimumDesignTemperature]", m_MinimumDesignTemperature);
  DFX_Text(fx, "[TemperatureUOM]", m_TemperatureUOM);
  // Bindings above this switch are result columns, those below it are query parameters. A new
  // column belongs above, or it would be exchanged as a parameter.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

bool CActualEquipmentUnitSet::OpenSet(long equipmentID) {
  // Returning before the key is stored keeps m_pEquipmentID in step with the rows: asking for unit
  // 8 while unit 7 is open answers true and leaves both on 7.
  if (IsOpen()) return true;
  return openOnFile(getEquipDBPath(), true, [&] { m_pEquipmentID = equipmentID; }, kNotEnoughMemory,
                    keptReferenceConnection);
}

void CActualEquipmentUnitSet::ConvertToInternalUnits() {
  // fieldToInternalUnits answers kNotGiven for a closed set, so without this return the four
  // limits would be overwritten with it.
  if (!IsOpen()) return;
  // The unit text is not changed along with the number, so a second call on the same row would
  // convert an already converted limit.
  m_MaximumDesignPressure = fieldToInternalUnits(*this, m_MaximumDesignPressure, m_PressureUOM, kNotGiven);
  m_MinimumDesignPressure = fieldToInternalUnits(*this, m_MinimumDesignPressure, m_PressureUOM, kNotGiven);
  m_MaximumDesignTemperature = fieldToInternalUnits(*this, m_MaximumDesignTemperature, m_TemperatureUOM, kNotGiven);
  m_MinimumDesignTemperature = fieldToInternalUnits(*this, m_MinimumDesignTemperature, m_TemperatureUOM, kNotGiven);
}

// --- CActualEquipmentPropertySet ------------------------------------------------------

void CActualEquipmentPropertySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ActualEquipmentID]", m_ActualEquipmentID);
  DFX_Long(fx, "[EquipmentPropertyID]", m_EquipmentPropertyID);
  DFX_Text(fx, "[PropertyName]", m_PropertyName);
  DFX_Text(fx, "[ValueUOM]", m_ValueUOM);
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Text(fx, "[TextValue]", m_TextValue);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

bool CActualEquipmentPropertySet::OpenSet(long equipmentID) {
  if (IsOpen()) return true;
  return openOnFile(getEquipDBPath(), true, [&] { m_pEquipmentID = equipmentID; }, kNotEnoughMemory,
                    keptReferenceConnection);
}

bool CActualEquipmentPropertySet::OpenSet(long equipmentID, dao::Database* equipmentDatabase) {
  // An open set also takes this branch, where the other overload answers true at once and keeps
  // the current unit. A null or closed connection falls back to opening by path.
  if (IsOpen() || !isUsable(equipmentDatabase)) return OpenSet(equipmentID);
  // openOnFile and its callback are bypassed here, so the parameter must be set by hand before
  // openNow runs the query.
  m_pEquipmentID = equipmentID;
  // openNow throws on failure; guardDao turns that into one message and false, as the open helpers
  // do.
  return guardDao([&] { openNow(equipmentDatabase); });
}

void CActualEquipmentPropertySet::ConvertToInternalUnits() {
  // Passing the member as its own fallback leaves it untouched when the column is null or the set
  // is closed, as for a property that has only a text value.
  m_DoubleValue = fieldToInternalUnits(*this, m_DoubleValue, m_ValueUOM, m_DoubleValue);
}

// --- CActualEquipmentInClassSet -------------------------------------------------------

void PlantUnitColumns::exchangeColumns(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ActualEquipmentID]", m_ActualEquipmentID);
  DFX_Long(fx, "[EquipmentClassID]", m_EquipmentClassID);
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Long(fx, "[AreaID]", m_AreaID);
  DFX_Long(fx, "[FactoryID]", m_FactoryID);
  DFX_Long(fx, "[BuildingID]", m_BuildingID);
  DFX_Text(fx, "[VNTag]", m_VNTag);
  DFX_Text(fx, "[Manufacturer]", m_Manufacturer);
  DFX_Text(fx, "[SerialNumber]", m_SerialNumber);
  DFX_Text(fx, "[ModelNumber]", m_ModelNumber);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);
}

void CActualEquipmentInClassSet::DoFieldExchange(dao::FieldExchange& fx) {
  exchangeColumns(fx);
  DFX_Text(fx, "[CompanyCode]", m_CompanyCode);
  DFX_Text(fx, "[Comments]", m_Comments);
  DFX_Text(fx, "[SAPNumber]", m_SAPNumber);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pClassID", m_pClassID);
  DFX_Long(fx, "pFacilityID", m_pFacilityID);
}

// There is no IsOpen test, because openOnFile re-queries on an unchanged path and the callback
// stores both keys just before that. The file is opened writable and without a shared connection,
// unlike the unit list of a plant.
bool CActualEquipmentInClassSet::OpenSet(long facilityID, long classID) {
  return openOnFile(
      getEquipDBPath(), false,
      [&] {
        m_pFacilityID = facilityID;
        m_pClassID = classID;
      },
      kNotEnoughMemoryPlease);
}

// --- CAssociatedEquipmentSet ----------------------------------------------------------

void CAssociatedEquipmentSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[AssociatedEquipmentID]", m_AssociatedEquipmentID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pActualEquipmentID", m_pActualEquipmentID);
}

bool CAssociatedEquipmentSet::OpenSet(long equipmentID) {
  if (IsOpen()) return true;
  // The unit id reaches the stored query through the bound parameter member.
  setQueryDef("QryAssociatedEquipment");
  // The query definition set above replaces the default SQL at opening, so QryAssociatedEquipment
  // is the query that must supply the bound column and accept pActualEquipmentID.
  return openOnFile(getEquipDBPath(), true, [&] { m_pActualEquipmentID = equipmentID; }, kNotEnoughMemory,
                    keptReferenceConnection);
}

// --- CEquipmentClassSet ---------------------------------------------------------------

void CEquipmentClassSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentClassID]", m_EquipmentClassID);
  DFX_Text(fx, "[ClassName]", m_ClassName);
  DFX_Text(fx, "[EquipmentType]", m_EquipmentType);
  DFX_Text(fx, "[CapacitySizingBasis]", m_CapacitySizingBasis);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Double(fx, "[BaseCapacity]", m_BaseCapacity);
  DFX_Double(fx, "[BaseCost]", m_BaseCost);
  DFX_Long(fx, "[BaseYear]", m_BaseYear);
  DFX_Double(fx, "[CostExponent]", m_CostExponent);
  DFX_Text(fx, "[BaseCapacityUOM]", m_BaseCapacityUOM);
  DFX_Text(fx, "[BaseCostUOM]", m_BaseCostUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentClassID", m_pEquipmentClassID);
}

bool CEquipmentClassSet::OpenSet(long equipmentClassID) {
  if (IsOpen()) return true;
  return openOnFile(getEquipDBPath(), true, [&] { m_pEquipmentClassID = equipmentClassID; }, kNotEnoughMemory,
                    keptReferenceConnection);
}

bool CEquipmentClassSet::OpenSet(long equipmentClassID, dao::Database* equipmentDatabase) {
  // Same order as in the property set: an open set keeps its class, an unusable connection leads
  // to opening by path, and only then is the caller's connection used.
  if (IsOpen() || !isUsable(equipmentDatabase)) return OpenSet(equipmentClassID);
  m_pEquipmentClassID = equipmentClassID;
  return guardDao([&] { openNow(equipmentDatabase); });
}

// --- CEquipmentPoolSet ----------------------------------------------------------------

void CEquipmentPoolSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentPoolID]", m_EquipmentPoolID);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
}

bool CEquipmentPoolSet::OpenSet(long id, const std::string& kind) {
  if (IsOpen()) return true;
  // The kind picks the column that `id` is compared with: id 7 with "pool" gives [EquipmentPoolID]
  // = 7, while id 7 with another kind gives [EquipmentID] = 7.
  const char* column = equalsIgnoreCase(kind, "Pool") ? "[EquipmentPoolID]" : "[EquipmentID]";
  // This set has no parameter member, so the filter carries the key and has to be in place before
  // the open; that is why the callback below is empty.
  SetFilter({{column, dao::Compare::Equal, id}});
  return openOnFile(getEquipDBPath(), true, {}, kNotEnoughMemory, keptReferenceConnection);
}

// --- CPlantEquipmentUnitSet -----------------------------------------------------------

void CPlantEquipmentUnitSet::DoFieldExchange(dao::FieldExchange& fx) {
  exchangeColumns(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pPlantID", m_pPlantID);
}

// Can be called for plant after plant without closing: the path stays the same, so openOnFile
// stores the new key and re-queries.
bool CPlantEquipmentUnitSet::OpenSet(long plantID) {
  return openOnFile(getEquipDBPath(), true, [&] { m_pPlantID = plantID; }, kNotEnoughMemory,
                    keptReferenceConnection);
}

// --- CCustomEquipmentDropDownSet ------------------------------------------------------

std::string CCustomEquipmentDropDownSet::GetDefaultSQL() const {
  // The second condition does not look at the row, so -1 lets every row through, while 12 keeps
  // only rows whose EquipClassID is 12. DropDownID orders the texts within a category although it
  // is not selected.
  return "SELECT EquipClassID, DropDownCategory, Description1, Description2"
         " FROM CustomEquipmentDropDown"
         " WHERE EquipClassID = :pEquipmentClassID OR :pEquipmentClassID = -1"
         " ORDER BY DropDownCategory, DropDownID";
}

void CCustomEquipmentDropDownSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipClassID]", m_EquipClassID);
  DFX_Text(fx, "[DropDownCategory]", m_DropDownCategory);
  DFX_Text(fx, "[Description1]", m_Description1);
  DFX_Text(fx, "[Description2]", m_Description2);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentClassID", m_pEquipmentClassID);
}

bool CCustomEquipmentDropDownSet::OpenSet(long equipmentClassID) {
  m_strDatabasePath = getEquipDBPath();
  // Set directly because openOnFile gets no callback below; it must hold the new class before the
  // query runs.
  m_pEquipmentClassID = equipmentClassID;
  // Closing first makes openOnFile open again; on a set still open on this path it would only
  // re-query.
  CloseSet();
  // The run's kept connection: a unit field's class is judged this way for many units.
  return openOnFile(m_strDatabasePath, true, {}, kNotEnoughMemoryPlease, keptReferenceConnection);
}

// --- CEquipmentPropertySet ------------------------------------------------------------

void CEquipmentPropertySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Text(fx, "[ValueUOM]", m_ValueUOM);
  DFX_Text(fx, "[TextValue]", m_TextValue);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
  DFX_Text(fx, "pPropertyName", m_pPropertyName);
}

// The path decides the access mode: the catalog's path opens read-only, another path writable.
// Keys are stored in the callback, so the same path re-queries for a new unit or property name,
// and a different path closes the old database first.
bool CEquipmentPropertySet::OpenSet(long equipmentID, const std::string& propertyName, const std::string& dbPath) {
  // The catalog is never written, whoever reads it.
  return openOnFile(dbPath, dbPath == getCatEquipDBPath(), [&] {
    m_pEquipmentID = equipmentID;
    m_pPropertyName = propertyName;
  });
}

}  // namespace bw
