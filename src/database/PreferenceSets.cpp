/*
 * Binds the preference tables' columns to members, one routine per set. Only the emission settings
 * are filtered, by a query parameter that their OpenSet supplies; the other sets read their whole
 * source.
 */
#include "database/PreferenceSets.h"

namespace bw {

void CPreferMaxEmissionSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[AirEmissionModelID]", m_AirEmissionModelID);
  DFX_Text(fx, "[Parameter]", m_Parameter);
  DFX_Text(fx, "[Value]", m_Value);
  // Switches the exchange from columns to parameters, so the column calls must stay above it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pAirEmissionID", m_pAirEmissionID);
}

// A call with another model while the set is open still answers true but leaves the first model's
// rows; call CloseSet between models.
bool CPreferMaxEmissionSet::OpenSet(long airEmissionModelID) {
  return openOnProject(WhenOpen::AnswerAtOnce, [&] { m_pAirEmissionID = airEmissionModelID; });
}

void CPreferNonCondensableMaterialSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
}

void CPreferResultRoundingSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Double(fx, "[UpperLimit]", m_UpperLimit);
  DFX_Text(fx, "[Type]", m_Type);
  DFX_Long(fx, "[Precision]", m_Precision);
}

void CTarnwellRunOptions::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Bool(fx, "[RunManual]", m_RunManual);
  DFX_Bool(fx, "[Visible]", m_Visible);
  DFX_Bool(fx, "[Reload]", m_Reload);
  DFX_Text(fx, "[ReloadFilePath]", m_ReloadFilePath);
  DFX_Bool(fx, "[LoadProperties]", m_LoadProperties);
}

}  // namespace bw
