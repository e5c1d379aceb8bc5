#include "database/AdsorptionSets.h"

#include "database/DatabaseLocator.h"
#include "foundation/NumericHelpers.h"

namespace bw {

void CAdsorptionConstantCoefficients::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ReactionID]", m_ReactionID);
  DFX_Short(fx, "[TermNumber]", m_TermNumber);
  DFX_Double(fx, "[CoefficientA]", m_CoefficientA);
  DFX_Double(fx, "[CoefficientB]", m_CoefficientB);
  DFX_Double(fx, "[CoefficientC]", m_CoefficientC);
  DFX_Double(fx, "[CoefficientD]", m_CoefficientD);
  // Names below this switch are matched to query parameters instead of result columns, so column
  // bindings must stay above it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pReactionID", m_pReactionID);
}

bool CAdsorptionConstantCoefficients::OpenSet(long reactionID) {
  return openOnFile(getMaterialsDBPath(), false, [&] { m_pReactionID = reactionID; });
}

bool CAdsorptionConstantCoefficients::OpenSet(long reactionID, dao::Database* materials) {
  return openOnConnection(materials, [&] { m_pReactionID = reactionID; });
}

void CAdsorptionConstantCoefficients::normalizeCurrentRow() {
  if (IsEOF()) return;
  if (IsFieldNull(&m_TermNumber)) m_TermNumber = 0;
  // IsFieldNull recognizes a column by the address of its bound member, hence the loop over
  // pointers. A null becomes kNotGiven and not 0, which keeps it distinct from a stored zero.
  for (double* coefficient : {&m_CoefficientA, &m_CoefficientB, &m_CoefficientC, &m_CoefficientD})
    if (IsFieldNull(coefficient)) *coefficient = kNotGiven;
}

void CAdsorptionConcentrationExponents::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CoefficientID]", m_CoefficientID);
  DFX_Short(fx, "[TermNumber]", m_TermNumber);
  DFX_Double(fx, "[Exponent]", m_Exponent);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "CoefficientID", m_CoefficientIDParam);
}

bool CAdsorptionConcentrationExponents::OpenSet(long coefficientID) {
  return openOnFile(getMaterialsDBPath(), false, [&] { m_CoefficientIDParam = coefficientID; });
}

bool CAdsorptionConcentrationExponents::OpenSet(long coefficientID, dao::Database* materials) {
  return openOnConnection(materials, [&] { m_CoefficientIDParam = coefficientID; });
}

void CAdsorptionConcentrationExponents::normalizeCurrentRow() {
  if (IsEOF()) return;
  if (IsFieldNull(&m_TermNumber)) m_TermNumber = 0;
  if (IsFieldNull(&m_Exponent)) m_Exponent = kNotGiven;
}

}  // namespace bw
