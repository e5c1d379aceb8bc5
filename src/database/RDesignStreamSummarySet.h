#pragma once
// The run's [DesignStreamSummary] rows in the results database.
// A design run: the [StreamSummary] rows that each iteration wrote.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct DesignStreamSummaryRow {
  static constexpr char kTable[] = "[DesignStreamSummary]";
  static std::span<const ResultsColumn<DesignStreamSummaryRow>> columns() {
    using R = DesignStreamSummaryRow;
    static const ResultsColumn<R> list[] = {
        {"[DesignIteration]", &R::m_DesignIteration},
        {"[StreamID]", &R::m_StreamID},
    };
    return list;
  }

  long m_DesignIteration = 0;
  long m_StreamID = 0;
};

class CRDesignStreamSummarySet : public ResultsTableSet<DesignStreamSummaryRow, EngineRecordset> {};

}  // namespace bw
