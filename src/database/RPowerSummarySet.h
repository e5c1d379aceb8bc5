#pragma once
// The run's [PowerSummary] rows in the results database.
// One row per power use of an operation per batch.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct PowerSummaryRow {
  static constexpr char kTable[] = "[PowerSummary]";
  static std::span<const ResultsColumn<PowerSummaryRow>> columns() {
    using R = PowerSummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
        {"[StartTime]", &R::m_StartTime},
        {"[StartTimeUOM]", &R::m_StartTimeUOM},
        {"[EndTime]", &R::m_EndTime},
        {"[EndTimeUOM]", &R::m_EndTimeUOM},
        {"[Energy]", &R::m_Energy, kRounded},
        {"[EnergyUOM]", &R::m_EnergyUOM},
        {"[Cost]", &R::m_Cost},
        {"[CostUOM]", &R::m_CostUOM},
    };
    return list;
  }

  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_OperationID = 0;
  std::string m_OperationName;
  double m_StartTime = 0.0;
  std::string m_StartTimeUOM;
  double m_EndTime = 0.0;
  std::string m_EndTimeUOM;
  double m_Energy = 0.0;
  std::string m_EnergyUOM;
  double m_Cost = 0.0;
  std::string m_CostUOM;
};

class CRPowerSummarySet : public SharedResultsSet<CRPowerSummarySet, PowerSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
