#pragma once
// The run's [xyTable] rows in the results database.
// The points of the curves, in the units of their plot's axes.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct XyTableRow {
  static constexpr char kTable[] = "[xyTable]";
  static std::span<const ResultsColumn<XyTableRow>> columns() {
    using R = XyTableRow;
    static const ResultsColumn<R> list[] = {
        {"[CurveID]", &R::m_CurveID},
        {"[xValue]", &R::m_xValue},
        {"[yValue]", &R::m_yValue},
    };
    return list;
  }

  long m_CurveID = 0;
  double m_xValue = 0.0;
  double m_yValue = 0.0;
};

class CRxyTableSet : public SharedResultsSet<CRxyTableSet, XyTableRow, EngineRecordset> {};

}  // namespace bw
