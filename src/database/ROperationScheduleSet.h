#pragma once
// The run's [OperationSchedule] rows in the results database.
// One row per unit procedure and per operation of the step's text recipe, in text-recipe
// order; times in seconds.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct OperationScheduleRow {
  static constexpr char kTable[] = "[OperationSchedule]";
  static std::span<const ResultsColumn<OperationScheduleRow>> columns() {
    using R = OperationScheduleRow;
    static const ResultsColumn<R> list[] = {
        {"[RecipeSequenceNumber]", &R::m_RecipeSequenceNumber},
        {"[StepID]", &R::m_StepID},
        {"[ID]", &R::m_ID},
        {"[Type]", &R::m_Type},
        {"[Label]", &R::m_Label},
        {"[UPNumber]", &R::m_UPNumber},
        {"[OPNumber]", &R::m_OPNumber},
        {"[Indent]", &R::m_Indent},
        {"[OperationName]", &R::m_OperationName},
        {"[UnitProcedureName]", &R::m_UnitProcedureName},
        {"[Hide]", &R::m_Hide},
        {"[StartTime]", &R::m_StartTime},
        {"[EndTime]", &R::m_EndTime},
    };
    return list;
  }

  long m_RecipeSequenceNumber = 0;
  long m_StepID = 0;
  long m_ID = 0;
  std::string m_Type;
  std::string m_Label;
  long m_UPNumber = 0;
  long m_OPNumber = 0;
  short m_Indent = 0;
  std::string m_OperationName;
  std::string m_UnitProcedureName;
  bool m_Hide = false;
  double m_StartTime = 0.0;
  double m_EndTime = 0.0;
};

class CROperationScheduleSet : public ResultsTableSet<OperationScheduleRow, EngineRecordset> {};

}  // namespace bw
