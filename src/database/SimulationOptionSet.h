#pragma once
// CSimulationOptionSet: the shared reader of a run kind's simulation options
// ([QrySimulationOptionByType]; "BATCH", "SCALEUP", "DESIGN", "PLAN"). OpenSet stands on the
// run kind's row; a run kind without a row leaves the set at its end, where every column
// reads 0 or "" (every switch off), as does a new object that was never opened. Some
// readers read the row of the last OpenSet. CloseSet leaves the set open.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CSimulationOptionSet : public EngineRecordset, public SharedSet<CSimulationOptionSet> {
 public:
  CSimulationOptionSet() : EngineRecordset(NotOpenedText::Opened) {}

  long m_ProjectID = 0;
  std::string m_OptionType;
  bool m_AirEmission = false;
  bool m_ResultsDatabase = false;
  bool m_OverFlow = false;
  short m_MaxDesignIterations = 0;
  std::string m_AlgorithmOption;
  bool m_JustInTimeSchedule = false;
  bool m_StepFinalEquipmentContents = false;
  bool m_FlashCalculation = false;
  bool m_UnderFlow = false;
  bool m_SimulationSummaryMessage = false;
  bool m_MaxCalculation = false;
  long m_RangeTypeID = 0;
  bool m_ResultsRounding = false;
  std::string m_pOptionType;

  std::string GetDefaultSQL() const override { return "[QrySimulationOptionByType]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  // Re-queries for the run kind when open, opens on the project database otherwise.
  bool OpenSet(const std::string& optionType);
  void CloseSet() override {}
};

}  // namespace bw
