#include "database/REqContentsDetailSet.h"

#include "database/IResultsDatabase.h"

namespace bw {

CREqContentsDetailSet::CREqContentsDetailSet() {
  for (double* field : {&m_OperationVolume, &m_VesselVolume, &m_OperationMass, &m_VesselMass}) roundedFields.add(field);
}

bool CREqContentsDetailSet::OpenSet() { return openOnResults(getResultsDB()); }

bool CREqContentsDetailSet::findDetail(long equipmentID, long operationID, long batchNumber) {
  return findFromFirst([&] {
    return m_EquipmentID == equipmentID && (operationID == 0 || m_OperationID == operationID) &&
           (batchNumber == 0 || m_BatchNumber == batchNumber);
  });
}

void CREqContentsDetailSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[BatchNumber]", m_BatchNumber);
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Double(fx, "[OperationVolume]", m_OperationVolume);
  DFX_Text(fx, "[OperationVolumeUOM]", m_OperationVolumeUOM);
  DFX_Double(fx, "[VesselVolume]", m_VesselVolume);
  DFX_Text(fx, "[VesselVolumeUOM]", m_VesselVolumeUOM);
  DFX_Double(fx, "[OperationMass]", m_OperationMass);
  DFX_Text(fx, "[OperationMassUOM]", m_OperationMassUOM);
  DFX_Double(fx, "[VesselMass]", m_VesselMass);
  DFX_Text(fx, "[VesselMassUOM]", m_VesselMassUOM);
  DFX_Double(fx, "[OperationTime]", m_OperationTime);
  DFX_Text(fx, "[OperationTimeUOM]", m_OperationTimeUOM);
  DFX_Double(fx, "[BatchTime]", m_BatchTime);
  DFX_Text(fx, "[BatchTimeUOM]", m_BatchTimeUOM);
}

}  // namespace bw
