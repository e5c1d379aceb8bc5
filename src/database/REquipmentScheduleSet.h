#pragma once
// The run's [EquipmentSchedule] rows in the results database: one row per period in which
// an operation occupies an equipment unit in a batch, times in the display "Time" unit.
// Shared: created on first use, destroyed by the run-end clean-up, open until then.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CREquipmentScheduleSet : public EngineRecordset, public SharedSet<CREquipmentScheduleSet> {
 public:
  CREquipmentScheduleSet() : EngineRecordset(NotOpenedText::Opened) {}

  // Opens on the run's results database: true when open (also when it already was); false
  // without a results database, after "Database file is not opened yet!" when it is not
  // open, or after showing the failure.
  bool OpenSet();
  // The shared set stays open between its users.
  void CloseSet() override {}

  long m_StepID = 0;
  long m_UnitProcedureID = 0;
  long m_OperationID = 0;
  long m_BatchNumber = 0;
  long m_EquipmentID = 0;
  double m_StartTime = 0.0;
  std::string m_TimeUOM;
  double m_EndTime = 0.0;

  std::string GetDefaultSQL() const override { return "[EquipmentSchedule]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
