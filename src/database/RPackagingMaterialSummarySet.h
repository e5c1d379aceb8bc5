#pragma once
// The run's [PackagingMaterialSummary] rows in the results database.
// One row per packaging material used by an operation in a batch.
// Shared: created on first use and destroyed by the run's clean-up, yet the one shared set
// whose CloseSet closes it; its next OpenSet opens it again.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct PackagingMaterialSummaryRow {
  static constexpr char kTable[] = "[PackagingMaterialSummary]";
  static std::span<const ResultsColumn<PackagingMaterialSummaryRow>> columns() {
    using R = PackagingMaterialSummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},
        {"[UnitProcedureID]", &R::m_UnitProcedureID},
        {"[OperationID]", &R::m_OperationID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[PackagingMaterialID]", &R::m_PackagingMaterialID},
        {"[Name]", &R::m_Name},
        {"[NumberUsed]", &R::m_NumberUsed},
        {"[Cost]", &R::m_Cost},
        {"[CostUOM]", &R::m_CostUOM},
    };
    return list;
  }

  long m_StepID = 0;
  long m_UnitProcedureID = 0;
  long m_OperationID = 0;
  long m_BatchNumber = 0;
  long m_PackagingMaterialID = 0;
  std::string m_Name;
  long m_NumberUsed = 0;
  double m_Cost = 0.0;
  std::string m_CostUOM;
};

class CRPackagingMaterialSummarySet : public ResultsTableSet<PackagingMaterialSummaryRow, EngineRecordset>,
                                      public SharedSet<CRPackagingMaterialSummarySet> {};

}  // namespace bw
