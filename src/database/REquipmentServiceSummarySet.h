#pragma once
// The run's [EquipmentServiceSummary] rows in the results database.
// One row per equipment service stream (a service material such as a gas used by the
// equipment) of an operation in a batch.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct EquipmentServiceSummaryRow {
  static constexpr char kTable[] = "[EquipmentServiceSummary]";
  static std::span<const ResultsColumn<EquipmentServiceSummaryRow>> columns() {
    using R = EquipmentServiceSummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[EquipmentServiceID]", &R::m_EquipmentServiceID},
        {"[MaterialID]", &R::m_MaterialID},
        {"[ServiceOption]", &R::m_ServiceOption},
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[VNLabel]", &R::m_VNLabel},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[StartTime]", &R::m_StartTime},
        {"[StartTimeUOM]", &R::m_StartTimeUOM},
        {"[EndTime]", &R::m_EndTime},
        {"[EndTimeUOM]", &R::m_EndTimeUOM},
        {"[Pressure]", &R::m_Pressure, kRounded},
        {"[PressureUOM]", &R::m_PressureUOM},
        {"[Volume]", &R::m_Volume, kRounded},
        {"[VolumeUOM]", &R::m_VolumeUOM},
        {"[VolumetricFlowRate]", &R::m_VolumetricFlowRate, kRounded},
        {"[VolumetricFlowRateUOM]", &R::m_VolumetricFlowRateUOM},
        {"[UserLabel]", &R::m_UserLabel},
    };
    return list;
  }

  long m_EquipmentServiceID = 0;
  long m_MaterialID = 0;
  std::string m_ServiceOption;
  long m_StepID = 0;
  long m_BatchNumber = 0;
  std::string m_VNLabel;
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_OperationID = 0;
  std::string m_OperationName;
  long m_EquipmentID = 0;
  double m_StartTime = 0.0;
  std::string m_StartTimeUOM;
  double m_EndTime = 0.0;
  std::string m_EndTimeUOM;
  double m_Pressure = 0.0;
  std::string m_PressureUOM;
  double m_Volume = 0.0;
  std::string m_VolumeUOM;
  double m_VolumetricFlowRate = 0.0;
  std::string m_VolumetricFlowRateUOM;
  std::string m_UserLabel;
};

class CREquipmentServiceSummarySet : public ResultsTableSet<EquipmentServiceSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
