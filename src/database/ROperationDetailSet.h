#pragma once
// The run's [OperationDetails] rows in the results database.
// An operation's reported results and messages. A result row: [Result], [Value] (empty when
// not computed), [UOM] (empty when none), [Type]; a message row: [Type] "Comment", [Remarks]
// and [MessageID]. [OperationDetailID] is left to the database.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct OperationDetailsRow {
  static constexpr char kTable[] = "[OperationDetails]";
  static std::span<const ResultsColumn<OperationDetailsRow>> columns() {
    using R = OperationDetailsRow;
    static const ResultsColumn<R> list[] = {
        {"[OperationID]", &R::m_OperationID},
        {"[Result]", &R::m_Result},
        {"[Value]", &R::m_Value, kRounded},
        {"[UOM]", &R::m_UOM},
        {"[Remarks]", &R::m_Remarks, kMemo},
        {"[Type]", &R::m_Type},
        {"[OperationDetailID]", &R::m_OperationDetailID},
        {"[MessageID]", &R::m_MessageID},
    };
    return list;
  }

  long m_OperationID = 0;
  std::string m_Result;
  double m_Value = 0.0;
  std::string m_UOM;
  std::string m_Remarks;
  std::string m_Type;
  long m_OperationDetailID = 0;  // numbered by the database
  long m_MessageID = 0;
};

class CROperationDetailSet : public SharedResultsSet<CROperationDetailSet, OperationDetailsRow, CDaoResultsRecordset> {
};

}  // namespace bw
