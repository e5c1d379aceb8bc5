/*
 * Holds everything reported about one stream: where and when it flows, its physical state, its
 * averaged properties, its environmental loads and its cost. Operation and unit procedure names
 * are stored beside their ids, so a report can be read from this table without joining others. A
 * writer fills the members, and the column list links them to the table. One set object serves the
 * whole run, so its users share the same current row.
 */
#pragma once
// The run's [StreamSummary] rows in the results database.
// One row per material stream of a batch, values in the display units of the UOM columns.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct StreamSummaryRow {
  // A static constexpr member is implicitly inline, so this header can be included in many source
  // files without defining the name twice.
  static constexpr char kTable[] = "[StreamSummary]";
  static std::span<const ResultsColumn<StreamSummaryRow>> columns() {
    using R = StreamSummaryRow;
    // Sixteen of the doubles are flagged kRounded; the start time, the end time and the cost are
    // not. Keep this in mind when adding a numeric column, because leaving the flag out compiles
    // without a warning.
    static const ResultsColumn<R> list[] = {
        {"[StreamID]", &R::m_StreamID},
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[VNLabel]", &R::m_VNLabel},
        {"[UserLabel]", &R::m_UserLabel},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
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
        {"[Type]", &R::m_Type},
        {"[Cost]", &R::m_Cost},
        {"[CostUOM]", &R::m_CostUOM},
        {"[BOD]", &R::m_BOD, kRounded},
        {"[BODUOM]", &R::m_BODUOM},
        {"[COD]", &R::m_COD, kRounded},
        {"[CODUOM]", &R::m_CODUOM},
        {"[Nitrogen]", &R::m_Nitrogen, kRounded},
        {"[NitrogenUOM]", &R::m_NitrogenUOM},
        {"[IconLocation]", &R::m_IconLocation},
        {"[BTUContent]", &R::m_BTUContent, kRounded},
        {"[BTUContentUOM]", &R::m_BTUContentUOM},
        {"[ThOD]", &R::m_ThOD, kRounded},
        {"[ThODUOM]", &R::m_ThODUOM},
        {"[TOC]", &R::m_TOC, kRounded},
        {"[TOCUOM]", &R::m_TOCUOM},
        {"[CompanyCode]", &R::m_CompanyCode},
        {"[StreamCategoryID]", &R::m_StreamCategoryID},
        {"[AverageHeatCapacity]", &R::m_AverageHeatCapacity, kRounded},
        {"[AverageHeatCapacityUOM]", &R::m_AverageHeatCapacityUOM},
        {"[AverageViscosity]", &R::m_AverageViscosity, kRounded},
        {"[AverageViscosityUOM]", &R::m_AverageViscosityUOM},
        {"[MaterialName]", &R::m_MaterialName},
        {"[ToOperationID]", &R::m_ToOperationID},
        {"[ToOperationName]", &R::m_ToOperationName},
    };
    // Returning the array as a span copies none of its 55 entries, and each later call hands out
    // the same list.
    return list;
  }

  long m_StreamID = 0;
  long m_StepID = 0;
  long m_BatchNumber = 0;
  std::string m_VNLabel;
  std::string m_UserLabel;
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_OperationID = 0;
  std::string m_OperationName;
  // Start and end have separate unit texts. A duration may be taken as end minus start only when
  // both texts name the same unit: 90 in minutes and 2 in hours are 30 minutes apart, not 88.
  double m_StartTime = 0.0;
  std::string m_StartTimeUOM;
  double m_EndTime = 0.0;
  std::string m_EndTimeUOM;
  // Two equipment ids are kept because a stream joins a source and a destination; either stays 0
  // when the writer does not set it.
  long m_FromEquipmentID = 0;
  long m_ToEquipmentID = 0;
  // The default 0.0 is also a real temperature on the Celsius scale, so the number alone does not
  // show whether the writer filled it in.
  double m_Temperature = 0.0;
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
  // Unlike the other averaged properties of the row, this one has no UOM column, so its unit has
  // to be agreed between writer and reader.
  double m_AverageMolecularWeight = 0.0;
  std::string m_Type;
  double m_Cost = 0.0;
  std::string m_CostUOM;
  double m_BOD = 0.0;
  std::string m_BODUOM;
  double m_COD = 0.0;
  std::string m_CODUOM;
  double m_Nitrogen = 0.0;
  std::string m_NitrogenUOM;
  std::string m_IconLocation;
  double m_BTUContent = 0.0;
  std::string m_BTUContentUOM;
  double m_ThOD = 0.0;
  std::string m_ThODUOM;
  double m_TOC = 0.0;
  std::string m_TOCUOM;
  std::string m_CompanyCode;
  long m_StreamCategoryID = 0;
  double m_AverageHeatCapacity = 0.0;
  std::string m_AverageHeatCapacityUOM;
  double m_AverageViscosity = 0.0;
  std::string m_AverageViscosityUOM;
  std::string m_MaterialName;
  // The receiving operation has its own id and name at the end of the row, apart from
  // m_OperationID, so the two ends of a transfer between operations can both be named.
  long m_ToOperationID = 0;
  std::string m_ToOperationName;
};

// The class passes its own type to the base template. Each shared set thus gets a separate
// instantiation of the base, and static data held there is not mixed with that of another set.
class CRStreamSummarySet : public SharedResultsSet<CRStreamSummarySet, StreamSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
