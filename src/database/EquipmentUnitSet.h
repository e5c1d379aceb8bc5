#pragma once
// One unit of the older equipment database layout ([QryEquipmentActual], 67 columns), kept
// for the unit constructor that reads it. It opens on the equipment database.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CEquipmentUnitSet : public EngineRecordset {
 public:
  long m_ActualEquipID = 0;
  std::string m_VNTag;
  long m_EquipClassID = 0;
  std::string m_ClassName;
  std::string m_EquipmentType;
  long m_EquipmentActualDetailID = 0;
  std::string m_CompanyEquipName;
  std::string m_Site;
  std::string m_Plant;
  std::string m_Area;
  std::string m_Building;
  double m_OperatingCost = 0;
  std::string m_OpCostUOM;
  long m_EquipmentDetailsDetailID = 0;
  double m_Capacity = 0;
  std::string m_CapacityUOM;
  std::string m_MaterialofConstruction;
  double m_SurfaceArea = 0;
  std::string m_SurfaceAreaUOM;
  double m_JacketVolume = 0;
  double m_MaxAgitatorRate = 0;
  double m_EquipmentWeight = 0;
  std::string m_WeightUOM;
  double m_EquipmentDiameter = 0;
  std::string m_DiameterUOM;
  double m_EquipmentLengthHeight = 0;
  std::string m_EquipmentLengthUOM;
  double m_TransferRate = 0;
  std::string m_RateUOM;
  double m_ULiquid = 0;
  double m_UConden = 0;
  std::string m_UUOM;
  double m_PublishedCost = 0;
  std::string m_CostUOM;
  double m_MaxPressureRating = 0;
  std::string m_PressureUOM;
  double m_MaxTemperatureRating = 0;
  std::string m_TemperatureUOM;
  double m_LDRatio = 0;
  double m_FilterArea = 0;
  std::string m_FilterAreaUOM;
  double m_CakeThickness = 0;
  std::string m_ThicknessUOM;
  double m_CakeDensity = 0;
  std::string m_DensityUOM;
  double m_CakeDischargeRate = 0;
  std::string m_DischargeRateUOM;
  double m_LOD = 0;
  double m_FilterEfficiency = 0;
  double m_CentrifugeMaxSpeed = 0;
  double m_MotorHorsepower = 0;
  double m_MotorEfficiency = 0;
  double m_MaxFillFactor = 0;
  double m_MaxServiceFlowLiquid = 0;
  std::string m_MaxLiquidFlowUOM;
  double m_MaxServiceFlowCondens = 0;
  std::string m_MaxServiceFlowUOM;
  std::string m_MaterialofConstructDetail;
  std::string m_ColumnPackingMaterial;
  double m_NumberofTraysPlates = 0;
  std::string m_VendorID;
  std::string m_VendorName;
  double m_MinimumStirredVolume = 0;
  std::string m_MinimumStirredVolumeUOM;
  std::string m_JacketVolumeUOM;
  std::string m_Description;
  std::string m_SafetyNote;
  long m_ActualEquipmentID = 0;  // parameter

  std::string GetDefaultSQL() const override { return "[QryEquipmentActual]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // While open it answers true and keeps its unit; -1 opens on every unit.
  bool OpenSet(long equipmentID);
  // Capacity and minimum stirred volume to internal units (null: 1e35); a null maximum
  // fill factor becomes 1.
  void ConvertToInternalUnits();
};

}  // namespace bw
