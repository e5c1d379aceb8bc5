#pragma once
// The run's [CellPhases] rows in the results database.
// The step's cell types, at most two rows per step.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct CellPhasesRow {
  static constexpr char kTable[] = "[CellPhases]";
  static std::span<const ResultsColumn<CellPhasesRow>> columns() {
    using R = CellPhasesRow;
    static const ResultsColumn<R> list[] = {
        {"[ID]", &R::m_ID},
        {"[StepID]", &R::m_StepID},
        {"[CellID]", &R::m_CellID},
        {"[CellPhase]", &R::m_CellPhase},
        {"[CellName]", &R::m_CellName},
    };
    return list;
  }

  long m_ID = 0;
  long m_StepID = 0;
  long m_CellID = 0;
  std::string m_CellPhase;
  std::string m_CellName;
};

class CRCellTypeSet : public ResultsTableSet<CellPhasesRow, EngineRecordset> {};

}  // namespace bw
