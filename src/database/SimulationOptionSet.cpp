/*
 * Binds the simulation options query's columns to the members and opens the set for one option
 * type. OpenSet puts the type in m_pOptionType, from where the field exchange passes it to the
 * query as pOptionType.
 */
#include "database/SimulationOptionSet.h"

namespace bw {

void CSimulationOptionSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ProjectID]", m_ProjectID);
  DFX_Text(fx, "[OptionType]", m_OptionType);
  DFX_Bool(fx, "[AirEmission]", m_AirEmission);
  DFX_Bool(fx, "[ResultsDatabase]", m_ResultsDatabase);
  DFX_Bool(fx, "[OverFlow]", m_OverFlow);
  DFX_Short(fx, "[MaxDesignIterations]", m_MaxDesignIterations);
  DFX_Text(fx, "[AlgorithmOption]", m_AlgorithmOption);
  DFX_Bool(fx, "[JustInTimeSchedule]", m_JustInTimeSchedule);
  DFX_Bool(fx, "[StepFinalEquipmentContents]", m_StepFinalEquipmentContents);
  DFX_Bool(fx, "[FlashCalculation]", m_FlashCalculation);
  DFX_Bool(fx, "[UnderFlow]", m_UnderFlow);
  DFX_Bool(fx, "[SimulationSummaryMessage]", m_SimulationSummaryMessage);
  DFX_Bool(fx, "[MaxCalculation]", m_MaxCalculation);
  DFX_Long(fx, "[RangeTypeID]", m_RangeTypeID);
  DFX_Bool(fx, "[ResultsRounding]", m_ResultsRounding);
  // What is bound after this line is a query parameter, not a column, so new columns belong above
  // it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Text(fx, "pOptionType", m_pOptionType);
}

bool CSimulationOptionSet::OpenSet(const std::string& optionType) {
  return openOnProject(WhenOpen::Requery, [&] { m_pOptionType = optionType; });
}

}  // namespace bw
