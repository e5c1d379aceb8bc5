#pragma once
// The run's [OtherCosts] rows in the results database.
// One row per cost item of an operation per batch; [OtherCostsID] is left to the database.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct OtherCostsRow {
  static constexpr char kTable[] = "[OtherCosts]";
  static std::span<const ResultsColumn<OtherCostsRow>> columns() {
    using R = OtherCostsRow;
    static const ResultsColumn<R> list[] = {
        {"[OtherCostsID]", &R::m_OtherCostsID}, {"[StepID]", &R::m_StepID}, {"[BatchNumber]", &R::m_BatchNumber},
        {"[OperationID]", &R::m_OperationID},   {"[Item]", &R::m_Item},     {"[Cost]", &R::m_Cost},
        {"[CostUOM]", &R::m_CostUOM},
    };
    return list;
  }

  long m_OtherCostsID = 0;  // numbered by the database
  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_OperationID = 0;
  std::string m_Item;
  double m_Cost = 0.0;
  std::string m_CostUOM;
};

class CRMiscellaneousCostsSet : public SharedResultsSet<CRMiscellaneousCostsSet, OtherCostsRow, EngineRecordset> {};

}  // namespace bw
