#pragma once
// The run's [PlotTable] rows in the results database.
// One row per plot an operation records; [PlotID] is numbered by the database and read back
// from the last modified row to link the plot's curves.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct PlotTableRow {
  static constexpr char kTable[] = "[PlotTable]";
  static std::span<const ResultsColumn<PlotTableRow>> columns() {
    using R = PlotTableRow;
    static const ResultsColumn<R> list[] = {
        {"[PlotID]", &R::m_PlotID},
        {"[PlotTypeID]", &R::m_PlotTypeID},
        {"[StepID]", &R::m_StepID},
        {"[OperationID]", &R::m_OperationID},
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[xUOM]", &R::m_xUOM},
        {"[yUOM]", &R::m_yUOM},
        {"[zUOM]", &R::m_zUOM},
    };
    return list;
  }

  long m_PlotID = 0;  // numbered by the database
  long m_PlotTypeID = 0;
  long m_StepID = 0;
  long m_OperationID = 0;
  long m_EquipmentID = 0;
  std::string m_xUOM;
  std::string m_yUOM;
  std::string m_zUOM;
};

class CRPlotTableSet : public SharedResultsSet<CRPlotTableSet, PlotTableRow, EngineRecordset> {};

}  // namespace bw
