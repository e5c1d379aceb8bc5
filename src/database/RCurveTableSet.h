#pragma once
// The run's [CurveTable] rows in the results database.
// One row per curve of a plot; [CurveID] is numbered by the database and read back from the
// last modified row to link the curve's points.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct CurveTableRow {
  static constexpr char kTable[] = "[CurveTable]";
  static std::span<const ResultsColumn<CurveTableRow>> columns() {
    using R = CurveTableRow;
    static const ResultsColumn<R> list[] = {
        {"[CurveID]", &R::m_CurveID},
        {"[PlotID]", &R::m_PlotID},
        {"[CurveName]", &R::m_CurveName},
    };
    return list;
  }

  long m_CurveID = 0;  // numbered by the database
  long m_PlotID = 0;
  std::string m_CurveName;
};

class CRCurveTableSet : public SharedResultsSet<CRCurveTableSet, CurveTableRow, EngineRecordset> {};

}  // namespace bw
