#pragma once
// The run's [EquipmentContents] rows: one per snapshot of a unit's contents, values in the
// display units named by the UOM columns. Rounded: the state and amount columns (not the
// time). Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <string>

#include "database/DaoResultsRecordset.h"

namespace bw {

class CREquipmentContentsSet : public CDaoResultsRecordset, public SharedSet<CREquipmentContentsSet> {
 public:
  CREquipmentContentsSet();

  // Opens on the run's results database: true when open (also when it already was); false
  // without a message when there is none, after "Database file is not opened yet!" when it
  // is not open, or after showing the failure.
  bool OpenSet();
  // The shared set stays open between its users.
  void CloseSet() override {}
  // From the first row, the first row of that unit; false (past the end) when there is
  // none, or without moving when the set is empty.
  bool findByEquipment(long equipmentID);

  long m_ContentsID = 0;
  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_OperationID = 0;
  std::string m_OperationName;
  double m_Time = 0.0;
  std::string m_TimeUOM;
  long m_EquipmentID = 0;
  double m_Temperature = 0.0;
  std::string m_TemperatureUOM;
  double m_Pressure = 0.0;
  std::string m_PressureUOM;
  double m_Moles = 0.0;
  std::string m_MolesUOM;
  double m_Volume = 0.0;
  std::string m_VolumeUOM;
  double m_Mass = 0.0;
  std::string m_MassUOM;
  double m_AverageDensity = 0.0;
  std::string m_AverageDensityUOM;
  double m_AverageMolecularWeight = 0.0;
  double m_AverageHeatCapacity = 0.0;
  std::string m_AverageHeatCapacityUOM;
  double m_AverageViscosity = 0.0;
  std::string m_AverageViscosityUOM;
  long m_VentStatus = 0;

  std::string GetDefaultSQL() const override { return "[EquipmentContents]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
