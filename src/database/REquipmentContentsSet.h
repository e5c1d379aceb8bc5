#pragma once
// The run's [EquipmentContents] rows in the results database.
// One per snapshot of a unit's contents, values in the display units named by the UOM
// columns; a unit without a row yet gets one for empty contents with [BatchNumber] 0.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct EquipmentContentsRow {
  static constexpr char kTable[] = "[EquipmentContents]";
  static std::span<const ResultsColumn<EquipmentContentsRow>> columns() {
    using R = EquipmentContentsRow;
    static const ResultsColumn<R> list[] = {
        {"[ContentsID]", &R::m_ContentsID},
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
        {"[Time]", &R::m_Time},
        {"[TimeUOM]", &R::m_TimeUOM},
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[Temperature]", &R::m_Temperature, kRounded},
        {"[TemperatureUOM]", &R::m_TemperatureUOM},
        {"[Pressure]", &R::m_Pressure, kRounded},
        {"[PressureUOM]", &R::m_PressureUOM},
        {"[Moles]", &R::m_Moles, kRounded},
        {"[MolesUOM]", &R::m_MolesUOM},
        {"[Volume]", &R::m_Volume, kRounded},
        {"[VolumeUOM]", &R::m_VolumeUOM},
        {"[Mass]", &R::m_Mass, kRounded},
        {"[MassUOM]", &R::m_MassUOM},
        {"[AverageDensity]", &R::m_AverageDensity, kRounded},
        {"[AverageDensityUOM]", &R::m_AverageDensityUOM},
        {"[AverageMolecularWeight]", &R::m_AverageMolecularWeight, kRounded},
        {"[AverageHeatCapacity]", &R::m_AverageHeatCapacity, kRounded},
        {"[AverageHeatCapacityUOM]", &R::m_AverageHeatCapacityUOM},
        {"[AverageViscosity]", &R::m_AverageViscosity, kRounded},
        {"[AverageViscosityUOM]", &R::m_AverageViscosityUOM},
        {"[VentStatus]", &R::m_VentStatus},
    };
    return list;
  }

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
};

class CREquipmentContentsSet
    : public SharedResultsSet<CREquipmentContentsSet, EquipmentContentsRow, CDaoResultsRecordset> {
 public:
  // From the first row, the first row of that unit; false (past the end) when there is
  // none, or without moving when the set is empty.
  bool findByEquipment(long equipmentID);
};

}  // namespace bw
