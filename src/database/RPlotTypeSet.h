#pragma once
// The run's [PlotType] rows in the results database.
// The kinds of plot, as the template provides them; the engine writes none.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct PlotTypeRow {
  static constexpr char kTable[] = "[PlotType]";
  static std::span<const ResultsColumn<PlotTypeRow>> columns() {
    using R = PlotTypeRow;
    static const ResultsColumn<R> list[] = {
        {"[PlotTypeID]", &R::m_PlotTypeID},
        {"[Description]", &R::m_Description},
    };
    return list;
  }

  long m_PlotTypeID = 0;
  std::string m_Description;
};

class CRPlotTypeSet : public ResultsTableSet<PlotTypeRow, EngineRecordset> {};

}  // namespace bw
