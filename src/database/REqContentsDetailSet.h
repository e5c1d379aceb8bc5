#pragma once
// The run's [EquipmentContentsDetail] rows: one per unit, operation and batch, with the
// change of volume and mass over the operation and what the unit held at its end, in the
// display units named by the UOM columns. Rounded: the four volumes and masses (not the
// times). Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <string>

#include "database/DaoResultsRecordset.h"

namespace bw {

class CREqContentsDetailSet : public CDaoResultsRecordset, public SharedSet<CREqContentsDetailSet> {
 public:
  CREqContentsDetailSet();

  // As CREquipmentContentsSet::OpenSet.
  bool OpenSet();
  void CloseSet() override {}
  // From the first row, the first row of the unit whose operation is operationID (any
  // operation for 0) and whose batch is batchNumber (any batch for 0); false (past the end)
  // when there is none, or without moving when the set is empty.
  bool findDetail(long equipmentID, long operationID, long batchNumber);

  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_OperationID = 0;
  long m_EquipmentID = 0;
  double m_OperationVolume = 0.0;
  std::string m_OperationVolumeUOM;
  double m_VesselVolume = 0.0;
  std::string m_VesselVolumeUOM;
  double m_OperationMass = 0.0;
  std::string m_OperationMassUOM;
  double m_VesselMass = 0.0;
  std::string m_VesselMassUOM;
  double m_OperationTime = 0.0;
  std::string m_OperationTimeUOM;
  double m_BatchTime = 0.0;
  std::string m_BatchTimeUOM;

  std::string GetDefaultSQL() const override { return "[EquipmentContentsDetail]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
