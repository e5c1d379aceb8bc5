#pragma once
// The run's [DesignAirEmissionSummary] rows in the results database.
// A design run: the [AirEmissionSummary] rows that each iteration wrote.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct DesignAirEmissionSummaryRow {
  static constexpr char kTable[] = "[DesignAirEmissionSummary]";
  static std::span<const ResultsColumn<DesignAirEmissionSummaryRow>> columns() {
    using R = DesignAirEmissionSummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[DesignIteration]", &R::m_DesignIteration},
        {"[AirEmissionID]", &R::m_AirEmissionID},
    };
    return list;
  }

  long m_DesignIteration = 0;
  long m_AirEmissionID = 0;
};

class CRDesignAirEmissionSummarySet : public ResultsTableSet<DesignAirEmissionSummaryRow, EngineRecordset> {};

}  // namespace bw
