/*
 * Reads equipment rows, either for one unit or for the whole list, and turns a few of their values
 * into the engine's units. OpenSet picks the SQL and stores the unit's id, DoFieldExchange ties
 * that id and the result columns to the members, and ConvertToInternalUnits then rewrites three of
 * those members in place. Conversion is a separate step the caller makes after opening; until then
 * the numbers are as the row stores them, in the unit named by the text column beside them.
 */
#include "database/EquipmentUnitSet.h"

#include "database/DatabaseLocator.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/ReferenceConnections.h"

namespace bw {

// Each line pairs a column with the member of matching type. The brackets are needed because names
// such as EquipmentLength/Height and U-Liquid hold characters that SQL would read as operators.
void CEquipmentUnitSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ActualEquipID]", m_ActualEquipID);
  DFX_Text(fx, "[VNTag]", m_VNTag);
  DFX_Long(fx, "[EquipClassID]", m_EquipClassID);
  DFX_Text(fx, "[ClassName]", m_ClassName);
  DFX_Text(fx, "[EquipmentType]", m_EquipmentType);
  // Detail-ID comes from two tables, so the table name is part of the column name here and in the
  // EquipmentDetails line below.
  DFX_Long(fx, "[EquipmentActual.Detail-ID]", m_EquipmentActualDetailID);
  DFX_Text(fx, "[CompanyEquipName]", m_CompanyEquipName);
  DFX_Text(fx, "[Site]", m_Site);
  DFX_Text(fx, "[Plant]", m_Plant);
  DFX_Text(fx, "[Area]", m_Area);
  DFX_Text(fx, "[Building]", m_Building);
  DFX_Double(fx, "[OperatingCost]", m_OperatingCost);
  DFX_Text(fx, "[OpCostUOM]", m_OpCostUOM);
  DFX_Long(fx, "[EquipmentDetails.Detail-ID]", m_EquipmentDetailsDetailID);
  DFX_Double(fx, "[Capacity]", m_Capacity);
  DFX_Text(fx, "[CapacityUOM]", m_CapacityUOM);
  DFX_Text(fx, "[MaterialofConstruction]", m_MaterialofConstruction);
  DFX_Double(fx, "[SurfaceArea]", m_SurfaceArea);
  DFX_Text(fx, "[SurfaceAreaUOM]", m_SurfaceAreaUOM);
  DFX_Double(fx, "[JacketVolume]", m_JacketVolume);
  DFX_Double(fx, "[MaxAgitatorRate]", m_MaxAgitatorRate);
  DFX_Double(fx, "[EquipmentWeight]", m_EquipmentWeight);
  DFX_Text(fx, "[WeightUOM]", m_WeightUOM);
  DFX_Double(fx, "[EquipmentDiameter]", m_EquipmentDiameter);
  DFX_Text(fx, "[DiameterUOM]", m_DiameterUOM);
  DFX_Double(fx, "[EquipmentLength/Height]", m_EquipmentLengthHeight);
  DFX_Text(fx, "[EquipmentLengthUOM]", m_EquipmentLengthUOM);
  DFX_Double(fx, "[TransferRate]", m_TransferRate);
  DFX_Text(fx, "[RateUOM]", m_RateUOM);
  DFX_Double(fx, "[U-Liquid]", m_ULiquid);
  DFX_Double(fx, "[U-Conden]", m_UConden);
  DFX_Text(fx, "[UUOM]", m_UUOM);
  DFX_Double(fx, "[PublishedCost]", m_PublishedCost);
  DFX_Text(fx, "[CostUOM]", m_CostUOM);
  DFX_Double(fx, "[MaxPressureRating]", m_MaxPressureRating);
  DFX_Text(fx, "[PressureUOM]", m_PressureUOM);
  DFX_Double(fx, "[MaxTemperatureRating]", m_MaxTemperatureRating);
  DFX_Text(fx, "[TemperatureUOM]", m_TemperatureUOM);
  DFX_Double(fx, "[LDRatio]", m_LDRatio);
  DFX_Double(fx, "[FilterArea]", m_FilterArea);
  DFX_Text(fx, "[FilterAreaUOM]", m_FilterAreaUOM);
  DFX_Double(fx, "[CakeThickness]", m_CakeThickness);
  DFX_Text(fx, "[ThicknessUOM]", m_ThicknessUOM);
  DFX_Double(fx, "[CakeDensity]", m_CakeDensity);
  DFX_Text(fx, "[DensityUOM]", m_DensityUOM);
  DFX_Double(fx, "[CakeDischargeRate]", m_CakeDischargeRate);
  DFX_Text(fx, "[DischargeRateUOM]", m_DischargeRateUOM);
  DFX_Double(fx, "[LOD]", m_LOD);
  DFX_Double(fx, "[FilterEfficiency]", m_FilterEfficiency);
  DFX_Double(fx, "[CentrifugeMaxSpeed]", m_CentrifugeMaxSpeed);
  DFX_Double(fx, "[MotorHorsepower]", m_MotorHorsepower);
  DFX_Double(fx, "[MotorEfficiency]", m_MotorEfficiency);
  DFX_Double(fx, "[MaxFillFactor]", m_MaxFillFactor);
  DFX_Double(fx, "[MaxServiceFlow-Liquid]", m_MaxServiceFlowLiquid);
  DFX_Text(fx, "[MaxLiquidFlowUOM]", m_MaxLiquidFlowUOM);
  DFX_Double(fx, "[MaxServiceFlow-Condens]", m_MaxServiceFlowCondens);
  DFX_Text(fx, "[MaxServiceFlowUOM]", m_MaxServiceFlowUOM);
  DFX_Text(fx, "[MaterialofConstruct-Detail]", m_MaterialofConstructDetail);
  DFX_Text(fx, "[ColumnPackingMaterial]", m_ColumnPackingMaterial);
  DFX_Double(fx, "[NumberofTrays/Plates]", m_NumberofTraysPlates);
  DFX_Text(fx, "[VendorID]", m_VendorID);
  DFX_Text(fx, "[VendorName]", m_VendorName);
  DFX_Double(fx, "[MinimumStirredVolume]", m_MinimumStirredVolume);
  DFX_Text(fx, "[MinimumStirredVolumeUOM]", m_MinimumStirredVolumeUOM);
  DFX_Text(fx, "[JacketVolumeUOM]", m_JacketVolumeUOM);
  DFX_Text(fx, "[Description]", m_Description);
  // From this switch on, bindings are query parameters and no longer result columns, so a new
  // column must be bound above it.
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "ActualEquipmentID", m_ActualEquipmentID);
}

bool CEquipmentUnitSet::OpenSet(long equipmentID) {
  if (IsOpen()) return true;
  // One unit through the stored query; -1 opens the default SQL, which lists every unit.
  setQueryDef(equipmentID != -1 ? "QryEquipmentActual" : "");
  // The lambda puts the id in the member that DoFieldExchange binds as the query's parameter.
  return openOnFile(getEquipDBPath(), true, [&] { m_ActualEquipmentID = equipmentID; }, kNotEnoughMemory,
                    keptReferenceConnection);
}

// Call it once for each row read, since results overwrite their inputs: 500 litres becomes 0.5 m3,
// and a second pass would take that 0.5 for litres.
void CEquipmentUnitSet::ConvertToInternalUnits() {
  constexpr double kNotGiven = 1e35;
  // A closed set has no row to convert, so the members keep what they hold.
  if (!IsOpen()) return;
  m_Capacity = fieldToInternalUnits(*this, m_Capacity, m_CapacityUOM, kNotGiven);
  m_MinimumStirredVolume = fieldToInternalUnits(*this, m_MinimumStirredVolume, m_MinimumStirredVolumeUOM, kNotGiven);
  // Null is asked of the column, through its member's address, because the number alone cannot
  // tell null from a stored 0; a stored 0 stays 0.
  if (IsFieldNull(&m_MaxFillFactor)) m_MaxFillFactor = 1.0;
}

}  // namespace bw
