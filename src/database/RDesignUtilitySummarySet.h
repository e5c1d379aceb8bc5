#pragma once
// The run's [DesignUtilitySummary] rows in the results database.
// A design run: the [UtilitySummary] rows that each iteration wrote.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct DesignUtilitySummaryRow {
  static constexpr char kTable[] = "[DesignUtilitySummary]";
  static std::span<const ResultsColumn<DesignUtilitySummaryRow>> columns() {
    using R = DesignUtilitySummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[DesignIteration]", &R::m_DesignIteration},
        {"[UtilityID]", &R::m_UtilityID},
    };
    return list;
  }

  long m_DesignIteration = 0;
  long m_UtilityID = 0;
};

class CRDesignUtilitySummarySet : public ResultsTableSet<DesignUtilitySummaryRow, EngineRecordset> {};

}  // namespace bw
