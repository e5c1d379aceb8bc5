/*
 * Maps one equipment row, from identification and use in the batch to costs, location and design
 * limits, onto a struct that the generic set class takes as its template argument. The column list
 * is the only link between a column name and its member, so the two must be changed together. The
 * set class itself adds nothing.
 */
#pragma once
// The run's [EquipmentSummary] rows in the results database.
// One row per equipment unit used in a batch; [PressureUOM] and [TemperatureUOM] are the units
// of both design pressures and both design temperatures.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct EquipmentSummaryRow {
  static constexpr char kTable[] = "[EquipmentSummary]";
  // Returns a view of a static array that is initialised once and shared by all callers; its
  // entries are const and hold member pointers, not values, so one list serves every row object.
  static std::span<const ResultsColumn<EquipmentSummaryRow>> columns() {
    using R = EquipmentSummaryRow;
    // kRounded goes on the volumes, the occupancy time, the capacity and the four design limits;
    // the fill factor and both costs are listed without it.
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[Category]", &R::m_Category},
        {"[VNTag]", &R::m_VNTag},
        {"[OperationVolume]", &R::m_OperationVolume, kRounded},
        {"[OperationVolumeUOM]", &R::m_OperationVolumeUOM},
        {"[OccupancyTime]", &R::m_OccupancyTime, kRounded},
        {"[OccupancyTimeUOM]", &R::m_OccupancyTimeUOM},
        {"[Capacity]", &R::m_Capacity, kRounded},
        {"[CapacityUOM]", &R::m_CapacityUOM},
        {"[MaxFillFactor]", &R::m_MaxFillFactor},
        {"[CapitalCost]", &R::m_CapitalCost},
        {"[CapitalCostUOM]", &R::m_CapitalCostUOM},
        {"[OperatingCost]", &R::m_OperatingCost},
        {"[OperatingCostUOM]", &R::m_OperatingCostUOM},
        {"[EquipmentType]", &R::m_EquipmentType},
        {"[AreaID]", &R::m_AreaID},
        {"[BuildingID]", &R::m_BuildingID},
        {"[FactoryID]", &R::m_FactoryID},
        {"[PlantID]", &R::m_PlantID},
        {"[EquipmentClassID]", &R::m_EquipmentClassID},
        {"[MinimumStirredVolume]", &R::m_MinimumStirredVolume, kRounded},
        {"[MinimumStirredVolumeUOM]", &R::m_MinimumStirredVolumeUOM},
        {"[MaximumDesignPressure]", &R::m_MaximumDesignPressure, kRounded},
        {"[MaximumDesignTemperature]", &R::m_MaximumDesignTemperature, kRounded},
        {"[MinimumDesignPressure]", &R::m_MinimumDesignPressure, kRounded},
        {"[MinimumDesignTemperature]", &R::m_MinimumDesignTemperature, kRounded},
        {"[PressureUOM]", &R::m_PressureUOM},
        {"[TemperatureUOM]", &R::m_TemperatureUOM},
    };
    return list;
  }

  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_EquipmentID = 0;
  std::string m_Category;
  std::string m_VNTag;
  // Has its own unit column, separate from that of m_Capacity, so compare the two only after
  // checking that the units agree.
  double m_OperationVolume = 0.0;
  std::string m_OperationVolumeUOM;
  double m_OccupancyTime = 0.0;
  std::string m_OccupancyTimeUOM;
  double m_Capacity = 0.0;
  std::string m_CapacityUOM;
  double m_MaxFillFactor = 0.0;
  // Each cost carries its own unit text, so the two can be added only when those match.
  double m_CapitalCost = 0.0;
  std::string m_CapitalCostUOM;
  double m_OperatingCost = 0.0;
  std::string m_OperatingCostUOM;
  std::string m_EquipmentType;
  long m_AreaID = 0;
  long m_BuildingID = 0;
  long m_FactoryID = 0;
  long m_PlantID = 0;
  long m_EquipmentClassID = 0;
  double m_MinimumStirredVolume = 0.0;
  std::string m_MinimumStirredVolumeUOM;
  // These four limits have no unit member of their own: a maximum and its minimum share one, so
  // both must be converted alike before the row is written.
  double m_MaximumDesignPressure = 0.0;
  double m_MaximumDesignTemperature = 0.0;
  double m_MinimumDesignPressure = 0.0;
  double m_MinimumDesignTemperature = 0.0;
  std::string m_PressureUOM;
  std::string m_TemperatureUOM;
};

class CREquipmentSummarySet : public ResultsTableSet<EquipmentSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
