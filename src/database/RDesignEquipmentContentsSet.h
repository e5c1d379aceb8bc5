#pragma once
// The run's [DesignEquipmentContents] rows in the results database.
// A design run: the [EquipmentContents] rows ([ContentsID]) that each iteration wrote.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct DesignEquipmentContentsRow {
  static constexpr char kTable[] = "[DesignEquipmentContents]";
  static std::span<const ResultsColumn<DesignEquipmentContentsRow>> columns() {
    using R = DesignEquipmentContentsRow;
    static const ResultsColumn<R> list[] = {
        {"[DesignIteration]", &R::m_DesignIteration},
        {"[ContentsID]", &R::m_ContentsID},
    };
    return list;
  }

  long m_DesignIteration = 0;
  long m_ContentsID = 0;
};

class CRDesignEquipmentContentsSet : public ResultsTableSet<DesignEquipmentContentsRow, EngineRecordset> {};

}  // namespace bw
