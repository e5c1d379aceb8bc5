#include "database/REquipmentContentsSet.h"

#include "database/IResultsDatabase.h"

namespace bw {

CREquipmentContentsSet::CREquipmentContentsSet() {
  for (double* field : {&m_Temperature, &m_Pressure, &m_Moles, &m_Volume, &m_Mass, &m_AverageDensity,
                        &m_AverageMolecularWeight, &m_AverageHeatCapacity, &m_AverageViscosity})
    roundedFields.add(field);
}

bool CREquipmentContentsSet::OpenSet() { return openOnResults(getResultsDB()); }

bool CREquipmentContentsSet::findByEquipment(long equipmentID) {
  return findFromFirst([&] { return m_EquipmentID == equipmentID; });
}

void CREquipmentContentsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ContentsID]", m_ContentsID);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[BatchNumber]", m_BatchNumber);
  DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
  DFX_Text(fx, "[UnitProcedureName]", m_UnitProcedureName);
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Text(fx, "[OperationName]", m_OperationName);
  DFX_Double(fx, "[Time]", m_Time);
  DFX_Text(fx, "[TimeUOM]", m_TimeUOM);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Double(fx, "[Temperature]", m_Temperature);
  DFX_Text(fx, "[TemperatureUOM]", m_TemperatureUOM);
  DFX_Double(fx, "[Pressure]", m_Pressure);
  DFX_Text(fx, "[PressureUOM]", m_PressureUOM);
  DFX_Double(fx, "[Moles]", m_Moles);
  DFX_Text(fx, "[MolesUOM]", m_MolesUOM);
  DFX_Double(fx, "[Volume]", m_Volume);
  DFX_Text(fx, "[VolumeUOM]", m_VolumeUOM);
  DFX_Double(fx, "[Mass]", m_Mass);
  DFX_Text(fx, "[MassUOM]", m_MassUOM);
  DFX_Double(fx, "[AverageDensity]", m_AverageDensity);
  DFX_Text(fx, "[AverageDensityUOM]", m_AverageDensityUOM);
  DFX_Double(fx, "[AverageMolecularWeight]", m_AverageMolecularWeight);
  DFX_Double(fx, "[AverageHeatCapacity]", m_AverageHeatCapacity);
  DFX_Text(fx, "[AverageHeatCapacityUOM]", m_AverageHeatCapacityUOM);
  DFX_Double(fx, "[AverageViscosity]", m_AverageViscosity);
  DFX_Text(fx, "[AverageViscosityUOM]", m_AverageViscosityUOM);
  DFX_Long(fx, "[VentStatus]", m_VentStatus);
}

}  // namespace bw
