#pragma once
// The run's [LaborSummary] rows in the results database.
// One row per labour period of an operation; [LaborID] is left to the database.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct LaborSummaryRow {
  static constexpr char kTable[] = "[LaborSummary]";
  static std::span<const ResultsColumn<LaborSummaryRow>> columns() {
    using R = LaborSummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[LaborID]", &R::m_LaborID},
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[OperationID]", &R::m_OperationID},
        {"[StartTime]", &R::m_StartTime},
        {"[StartTimeUOM]", &R::m_StartTimeUOM},
        {"[EndTime]", &R::m_EndTime},
        {"[EndTimeUOM]", &R::m_EndTimeUOM},
        {"[NumberOfOperators]", &R::m_NumberOfOperators},
        {"[LaborGradeID]", &R::m_LaborGradeID},
        {"[Cost]", &R::m_Cost},
        {"[CostUOM]", &R::m_CostUOM},
    };
    return list;
  }

  long m_LaborID = 0;  // numbered by the database
  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_OperationID = 0;
  double m_StartTime = 0.0;
  std::string m_StartTimeUOM;
  double m_EndTime = 0.0;
  std::string m_EndTimeUOM;
  double m_NumberOfOperators = 0.0;
  long m_LaborGradeID = 0;
  double m_Cost = 0.0;
  std::string m_CostUOM;
};

class CRLaborSummarySet : public SharedResultsSet<CRLaborSummarySet, LaborSummaryRow, EngineRecordset> {};

}  // namespace bw
