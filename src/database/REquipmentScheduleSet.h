#pragma once
// The run's [EquipmentSchedule] rows in the results database.
// One row per period in which an operation occupies an equipment unit in a batch, both
// times in the unit of [TimeUOM]. Read back through QryEqScheduleSimulationSequence.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct EquipmentScheduleRow {
  static constexpr char kTable[] = "[EquipmentSchedule]";
  static std::span<const ResultsColumn<EquipmentScheduleRow>> columns() {
    using R = EquipmentScheduleRow;
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},           {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[OperationID]", &R::m_OperationID}, {"[BatchNumber]", &R::m_BatchNumber},
        {"[EquipmentID]", &R::m_EquipmentID}, {"[StartTime]", &R::m_StartTime},
        {"[TimeUOM]", &R::m_TimeUOM},         {"[EndTime]", &R::m_EndTime},
    };
    return list;
  }

  long m_StepID = 0;
  long m_UnitProcedureID = 0;
  long m_OperationID = 0;
  long m_BatchNumber = 0;
  long m_EquipmentID = 0;
  double m_StartTime = 0.0;
  std::string m_TimeUOM;
  double m_EndTime = 0.0;
};

class CREquipmentScheduleSet : public SharedResultsSet<CREquipmentScheduleSet, EquipmentScheduleRow, EngineRecordset> {
};

}  // namespace bw
