#pragma once
// The equipment schedule of a run ([QryEqScheduleSimulationSequence] of the run's results
// database): one row per use of a unit by an operation of a batch, by start time. One
// shared object; the run controller reads every row into its own list of equipment uses.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CEquipmentScheduleSet : public EngineRecordset, public SharedSet<CEquipmentScheduleSet> {
 public:
  long m_StepID = 0;
  long m_UnitProcedureID = 0;
  long m_OperationID = 0;
  long m_BatchNumber = 0;
  long m_EquipmentID = 0;
  double m_StartTime = 0;
  double m_EndTime = 0;
  std::string m_TimeUOM;

  std::string GetDefaultSQL() const override { return "[QryEqScheduleSimulationSequence]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // True at once when open; false without a results database, and after "Database file is
  // not opened yet!" when its file is not open.
  bool OpenSet();
  // The shared set stays open between users.
  void CloseSet() override {}
};

}  // namespace bw
