/*
 * Describes one results table as a plain row struct and builds the recordset for it from a
 * template. The struct holds the table name, the members and a list that pairs each column name
 * with a pointer to its member. ResultsTableSet is given the struct as a type, so what is
 * particular to this table stands in the struct and the set class adds no code of its own. A new
 * column needs both a member and a list entry.
 */
#pragma once
// The run's [AirEmissionSummary] rows in the results database.
// One row per air-emission stream of a batch (vent and emission streams of the operations'
// emission models), values in the display units of the UOM columns, with the parameters of
// the emission event behind it.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

// The column texts in the list must match the database, while member names matter only to the C++
// code. A member without a list entry compiles without complaint but is missing from what
// columns() reports.
struct AirEmissionSummaryRow {
  static constexpr char kTable[] = "[AirEmissionSummary]";
  // Being a function lets the list name members declared further down, since the struct counts as
  // complete inside a function body. The returned span stays valid for the whole run because it
  // looks at a static array, not a local one.
  static std::span<const ResultsColumn<AirEmissionSummaryRow>> columns() {
    using R = AirEmissionSummaryRow;
    // Built once, on the first call, with its length taken from the entries, so adding one needs
    // no count elsewhere. Every double carries kRounded except StartTime and EndTime; a new
    // measured value should follow the same pattern. Each entry's pointer must name the member of
    // its own column: two members of the same type swapped by mistake would still compile.
    static const ResultsColumn<R> list[] = {
        {"[AirEmissionID]", &R::m_AirEmissionID},
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[VNLabel]", &R::m_VNLabel},
        {"[UserLabel]", &R::m_UserLabel},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
        {"[AirEmissionModelName]", &R::m_AirEmissionModelName},
        {"[StartTime]", &R::m_StartTime},
        {"[StartTimeUOM]", &R::m_StartTimeUOM},
        {"[EndTime]", &R::m_EndTime},
        {"[EndTimeUOM]", &R::m_EndTimeUOM},
        {"[FromEquipmentID]", &R::m_FromEquipmentID},
        {"[ToEquipmentID]", &R::m_ToEquipmentID},
        {"[Temperature]", &R::m_Temperature, kRounded},
        {"[TemperatureUOM]", &R::m_TemperatureUOM},
        {"[Pressure]", &R::m_Pressure, kRounded},
        {"[PressureUOM]", &R::m_PressureUOM},
        {"[Moles]", &R::m_Moles, kRounded},
        {"[MolesUOM]", &R::m_MolesUOM},
        {"[Volume]", &R::m_Volume, kRounded},
        {"[VolumeUOM]", &R::m_VolumeUOM},
        {"[VolumetricFlowRate]", &R::m_VolumetricFlowRate, kRounded},
        {"[VolumetricFlowRateUOM]", &R::m_VolumetricFlowRateUOM},
        {"[Mass]", &R::m_Mass, kRounded},
        {"[MassUOM]", &R::m_MassUOM},
        {"[AverageDensity]", &R::m_AverageDensity, kRounded},
        {"[AverageDensityUOM]", &R::m_AverageDensityUOM},
        {"[AverageMolecularWeight]", &R::m_AverageMolecularWeight, kRounded},
        {"[AirEmissionControl]", &R::m_AirEmissionControl},
        {"[CompanyCode]", &R::m_CompanyCode},
        {"[StreamCategoryID]", &R::m_StreamCategoryID},
        {"[InitialTemperature]", &R::m_InitialTemperature, kRounded},
        {"[InitialTemperatureUOM]", &R::m_InitialTemperatureUOM},
        {"[FinalTemperature]", &R::m_FinalTemperature, kRounded},
        {"[FinalTemperatureUOM]", &R::m_FinalTemperatureUOM},
        {"[InitialPressure]", &R::m_InitialPressure, kRounded},
        {"[InitialPressureUOM]", &R::m_InitialPressureUOM},
        {"[FinalPressure]", &R::m_FinalPressure, kRounded},
        {"[FinalPressureUOM]", &R::m_FinalPressureUOM},
        {"[SweepRate]", &R::m_SweepRate, kRounded},
        {"[SweepRateUOM]", &R::m_SweepRateUOM},
        {"[FillVolume]", &R::m_FillVolume, kRounded},
        {"[FillVolumeUOM]", &R::m_FillVolumeUOM},
        {"[SystemVolume]", &R::m_SystemVolume, kRounded},
        {"[SystemVolumeUOM]", &R::m_SystemVolumeUOM},
        {"[SystemTemperature]", &R::m_SystemTemperature, kRounded},
        {"[SystemTemperatureUOM]", &R::m_SystemTemperatureUOM},
        {"[VolumeFreeSpace]", &R::m_VolumeFreeSpace, kRounded},
        {"[VolumeFreeSpaceUOM]", &R::m_VolumeFreeSpaceUOM},
        {"[LeakRate]", &R::m_LeakRate, kRounded},
        {"[LeakRateUOM]", &R::m_LeakRateUOM},
        {"[AmountofGasEvolved]", &R::m_AmountofGasEvolved, kRounded},
        {"[AmountofGasEvolvedUOM]", &R::m_AmountofGasEvolvedUOM},
        {"[WeightofSolidAfterDry]", &R::m_WeightofSolidAfterDry, kRounded},
        {"[WeightofSolidAfterDryUOM]", &R::m_WeightofSolidAfterDryUOM},
        {"[LOD]", &R::m_LOD, kRounded},
        {"[LODUOM]", &R::m_LODUOM},
    };
    return list;
  }

  // Numbers start at 0 and texts empty, so a fresh row never holds indeterminate values.
  long m_AirEmissionID = 0;
  long m_StepID = 0;
  long m_BatchNumber = 0;
  std::string m_VNLabel;
  std::string m_UserLabel;
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_OperationID = 0;
  std::string m_OperationName;
  std::string m_AirEmissionModelName;
  // The two times are the only doubles listed without kRounded.
  double m_StartTime = 0.0;
  std::string m_StartTimeUOM;
  double m_EndTime = 0.0;
  std::string m_EndTimeUOM;
  long m_FromEquipmentID = 0;
  long m_ToEquipmentID = 0;
  double m_Temperature = 0.0;
  // A value means nothing without the unit text that follows it, so set the two together: 25 with
  // C and 298.15 with K are the same temperature. Changing one alone alters the result without any
  // error.
  std::string m_TemperatureUOM;
  double m_Pressure = 0.0;
  std::string m_PressureUOM;
  double m_Moles = 0.0;
  std::string m_MolesUOM;
  double m_Volume = 0.0;
  std::string m_VolumeUOM;
  double m_VolumetricFlowRate = 0.0;
  std::string m_VolumetricFlowRateUOM;
  double m_Mass = 0.0;
  std::string m_MassUOM;
  double m_AverageDensity = 0.0;
  std::string m_AverageDensityUOM;
  // The only double with no unit column beside it, so the row itself cannot tell a reader which
  // unit was meant.
  double m_AverageMolecularWeight = 0.0;
  std::string m_AirEmissionControl;
  std::string m_CompanyCode;
  long m_StreamCategoryID = 0;
  // From here on come the parameters of the emission event, as against the stream's own state
  // above. In a fresh row each is 0.0 with an empty unit, so the number alone does not tell a
  // parameter left unset from a true zero.
  double m_InitialTemperature = 0.0;
  std::string m_InitialTemperatureUOM;
  double m_FinalTemperature = 0.0;
  std::string m_FinalTemperatureUOM;
  double m_InitialPressure = 0.0;
  std::string m_InitialPressureUOM;
  double m_FinalPressure = 0.0;
  std::string m_FinalPressureUOM;
  double m_SweepRate = 0.0;
  std::string m_SweepRateUOM;
  double m_FillVolume = 0.0;
  std::string m_FillVolumeUOM;
  double m_SystemVolume = 0.0;
  std::string m_SystemVolumeUOM;
  double m_SystemTemperature = 0.0;
  std::string m_SystemTemperatureUOM;
  double m_VolumeFreeSpace = 0.0;
  std::string m_VolumeFreeSpaceUOM;
  double m_LeakRate = 0.0;
  std::string m_LeakRateUOM;
  // The odd capitals follow the column name, [AmountofGasEvolved]; the same goes for
  // WeightofSolidAfterDry.
  double m_AmountofGasEvolved = 0.0;
  std::string m_AmountofGasEvolvedUOM;
  double m_WeightofSolidAfterDry = 0.0;
  std::string m_WeightofSolidAfterDryUOM;
  double m_LOD = 0.0;
  std::string m_LODUOM;
};

// The second argument chooses the recordset class underneath; CRCellTypeSet passes EngineRecordset
// in that place. As a class of its own, not an alias, it can be declared ahead by name without
// including this header.
class CRAirEmissionSummarySet : public ResultsTableSet<AirEmissionSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
