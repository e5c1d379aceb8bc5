/*
 * Records what one utility stream does for an operation: its state on entering and leaving, the
 * amount used, the heat duty and the cost. The members hold the values, and the static list names
 * the column for each of them, so the set class itself needs no code. The layout resembles that of
 * the stream summary, but the column order differs and a single equipment id takes the place of a
 * source and a destination.
 */
#pragma once
// The run's [UtilitySummary] rows in the results database.
// One row per utility stream (heating or cooling medium) of an operation in a batch.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct UtilitySummaryRow {
  static constexpr char kTable[] = "[UtilitySummary]";
  static std::span<const ResultsColumn<UtilitySummaryRow>> columns() {
    using R = UtilitySummaryRow;
    // The user label comes last here, whereas the stream summary has it fifth. Code that handles
    // both tables should therefore address columns by name and not by position.
    static const ResultsColumn<R> list[] = {
        {"[UtilityID]", &R::m_UtilityID},
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[VNLabel]", &R::m_VNLabel},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
        {"[StartTime]", &R::m_StartTime},
        {"[StartTimeUOM]", &R::m_StartTimeUOM},
        {"[EndTime]", &R::m_EndTime},
        {"[EndTimeUOM]", &R::m_EndTimeUOM},
        {"[InletTemperature]", &R::m_InletTemperature, kRounded},
        {"[InletTemperatureUOM]", &R::m_InletTemperatureUOM},
        {"[OutletTemperature]", &R::m_OutletTemperature, kRounded},
        {"[OutletTemperatureUOM]", &R::m_OutletTemperatureUOM},
        {"[InletPressure]", &R::m_InletPressure, kRounded},
        {"[InletPressureUOM]", &R::m_InletPressureUOM},
        {"[OutletPressure]", &R::m_OutletPressure, kRounded},
        {"[OutletPressureUOM]", &R::m_OutletPressureUOM},
        {"[Moles]", &R::m_Moles, kRounded},
        {"[MolesUOM]", &R::m_MolesUOM},
        {"[Volume]", &R::m_Volume, kRounded},
        {"[VolumeUOM]", &R::m_VolumeUOM},
        {"[VolumetricFlowRate]", &R::m_VolumetricFlowRate, kRounded},
        {"[VolumetricFlowRateUOM]", &R::m_VolumetricFlowRateUOM},
        {"[Mass]", &R::m_Mass, kRounded},
        {"[MassUOM]", &R::m_MassUOM},
        {"[HeatDuty]", &R::m_HeatDuty, kRounded},
        {"[HeatDutyUOM]", &R::m_HeatDutyUOM},
        {"[Cost]", &R::m_Cost},
        {"[CostUOM]", &R::m_CostUOM},
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[UtilityName]", &R::m_UtilityName},
        {"[CompanyCode]", &R::m_CompanyCode},
        {"[StreamCategoryID]", &R::m_StreamCategoryID},
        {"[UserLabel]", &R::m_UserLabel},
    };
    // The array is static, so the span outlives this call; with an ordinary local array it would
    // point to destroyed storage.
    return list;
  }

  long m_UtilityID = 0;
  long m_StepID = 0;
  long m_BatchNumber = 0;
  std::string m_VNLabel;
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_OperationID = 0;
  std::string m_OperationName;
  double m_StartTime = 0.0;
  std::string m_StartTimeUOM;
  double m_EndTime = 0.0;
  std::string m_EndTimeUOM;
  // Inlet and outlet conditions each carry their own unit text. Compare both texts before
  // subtracting, since 20 in Celsius and 77 in Fahrenheit differ by 5 Celsius degrees, not by 57.
  double m_InletTemperature = 0.0;
  std::string m_InletTemperatureUOM;
  double m_OutletTemperature = 0.0;
  std::string m_OutletTemperatureUOM;
  double m_InletPressure = 0.0;
  std::string m_InletPressureUOM;
  double m_OutletPressure = 0.0;
  std::string m_OutletPressureUOM;
  double m_Moles = 0.0;
  std::string m_MolesUOM;
  double m_Volume = 0.0;
  std::string m_VolumeUOM;
  double m_VolumetricFlowRate = 0.0;
  std::string m_VolumetricFlowRateUOM;
  double m_Mass = 0.0;
  std::string m_MassUOM;
  double m_HeatDuty = 0.0;
  std::string m_HeatDutyUOM;
  // Listed without kRounded, as are the start and end times; the other doubles of the row have the
  // flag.
  double m_Cost = 0.0;
  std::string m_CostUOM;
  // Stays 0 when the writer names no equipment.
  long m_EquipmentID = 0;
  std::string m_UtilityName;
  std::string m_CompanyCode;
  long m_StreamCategoryID = 0;
  std::string m_UserLabel;
};

class CRUtilitySummarySet : public ResultsTableSet<UtilitySummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
