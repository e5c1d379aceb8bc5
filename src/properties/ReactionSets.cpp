/*
 * Binds the columns of one table and two parameter queries to members, and turns a fetched row
 * into the values a reaction is built from. An OpenSet that takes an ID puts it in a parameter
 * member, and DoFieldExchange hands that parameter to the query and the columns to the members.
 * normalizeCurrentRow is a separate call that rewrites the members of the current row in place;
 * until it is made they hold the values and units as stored. A reaction set lends its connection
 * to the coefficient set it owns, so the coefficient set has to close first.
 */
#include "properties/ReactionSets.h"

#include "database/DatabaseLocator.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "properties/MaterialsConnection.h"

namespace bw {

namespace {

// The field is looked up by the address of its bound member, so `member` must be the set's own
// variable and not a copy. A given value stays as it is, without unit conversion.
void nullToNotGiven(const dao::Recordset& set, double& member) {
  if (set.IsFieldNull(&member)) member = kNotGiven;
}

// A null value reads 1e35; a given one is converted from its unit (basis 1 kmol per unit).
void convertOrNotGiven(const dao::Recordset& set, double& member, const std::string& unit) {
  member = set.IsFieldNull(&member) ? kNotGiven : convertUserToInternalUnits(unit, member, 1, 1);
}

}  // namespace

void CReactionDataSetTableSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ReactionDataSetID]", m_ReactionDataSetID);
  DFX_Text(fx, "[ReactionDataSetName]", m_ReactionDataSetName);
  DFX_Text(fx, "[ReactionType]", m_ReactionType);
}

bool CReactionDataSetTableSet::OpenSet() {
  CloseSet();
  return openOnFile(getMaterialsDBPath(), true, {}, kNotEnoughMemory, keptMaterialsConnection);
}

void CReactionTableSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ReactionID]", m_ReactionID);
  DFX_Long(fx, "[ReactionDataSetID]", m_ReactionDataSetID);
  DFX_Double(fx, "[HeatOfReaction]", m_HeatOfReaction);
  DFX_Text(fx, "[HeatOfReactionUOM]", m_HeatOfReactionUOM);
  DFX_Double(fx, "[Conversion]", m_Conversion);
  DFX_Long(fx, "[SequenceNumber]", m_SequenceNumber);
  DFX_Long(fx, "[KeyComponentID]", m_KeyComponentID);
  DFX_Double(fx, "[ActivationEnergy]", m_ActivationEnergy);
  DFX_Text(fx, "[ActivationEnergyUOM]", m_ActivationEnergyUOM);
  DFX_Double(fx, "[AdsorptionPower]", m_AdsorptionPower);
  DFX_Text(fx, "[ConcentrationBasis]", m_ConcentrationBasis);
  DFX_Double(fx, "[DrivingForceCoeffATerm1]", m_DrivingForceCoeffATerm1);
  DFX_Double(fx, "[DrivingForceCoeffATerm2]", m_DrivingForceCoeffATerm2);
  DFX_Double(fx, "[DrivingForceCoeffBTerm1]", m_DrivingForceCoeffBTerm1);
  DFX_Double(fx, "[DrivingForceCoeffBTerm2]", m_DrivingForceCoeffBTerm2);
  DFX_Double(fx, "[DrivingForceCoeffCTerm1]", m_DrivingForceCoeffCTerm1);
  DFX_Double(fx, "[DrivingForceCoeffCTerm2]", m_DrivingForceCoeffCTerm2);
  DFX_Double(fx, "[DrivingForceCoeffDTerm1]", m_DrivingForceCoeffDTerm1);
  DFX_Double(fx, "[DrivingForceCoeffDTerm2]", m_DrivingForceCoeffDTerm2);
  DFX_Short(fx, "[NumberOfAdsorptionTerms]", m_NumberOfAdsorptionTerms);
  DFX_Double(fx, "[PreExponentialConstant]", m_PreExponentialConstant);
  DFX_Double(fx, "[TemperatureExponent]", m_TemperatureExponent);
  DFX_Double(fx, "[ReferenceTemperature]", m_ReferenceTemperature);
  DFX_Text(fx, "[ReferenceTemperatureUOM]", m_ReferenceTemperatureUOM);
  // From here on the exchange handles query parameters instead of columns, so every column has to
  // be listed above this line and every parameter below it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "ReactionDataSetID", m_ReactionDataSetIDParam);
}

CReactionTableSet::CReactionTableSet() = default;

// Defined here, where CRxnCoeffTableSet is a complete type: the header declares the unique_ptr
// while the class is only forward declared. The member is destroyed before the recordset base.
CReactionTableSet::~CReactionTableSet() = default;

void CReactionTableSet::CloseSet() {
  // Before the connection it reads on goes.
  if (coefficients_) coefficients_->CloseSet();
  EngineRecordset::CloseSet();
}

// The returned set stays owned by this one. The next call re-queries the same object, so finish
// with one reaction's rows before asking for another's.
CRxnCoeffTableSet* CReactionTableSet::openCoefficients(long reactionID) {
  if (!IsOpen()) return nullptr;
  if (!coefficients_) coefficients_ = std::make_unique<CRxnCoeffTableSet>();
  // A failed query also answers null, but the coefficient set is kept and tried again on the next
  // call.
  return coefficients_->OpenSet(reactionID, GetDatabase()) ? coefficients_.get() : nullptr;
}

// The ID reaches the query through m_ReactionDataSetIDParam, which the callback sets and
// DoFieldExchange passes on.
bool CReactionTableSet::OpenSet(long reactionDataSetID) {
  // Reactions are read in many small sets: on the kept connection none of them opens the file.
  return openOnFile(
      getMaterialsDBPath(), true, [&] { m_ReactionDataSetIDParam = reactionDataSetID; }, kNotEnoughMemory,
      keptMaterialsConnection);
}

// Call it once for a fetched row: the unit texts are left unchanged, so a second call would
// convert again. A heat of -120 with the unit kJ/kmol becomes -120000 J/kmol, and a repeat would
// make it -120000000.
void CReactionTableSet::normalizeCurrentRow() {
  // Past the last row there is no current record whose fields could be tested for null.
  if (IsEOF()) return;
  convertOrNotGiven(*this, m_HeatOfReaction, m_HeatOfReactionUOM);
  nullToNotGiven(*this, m_Conversion);
  if (IsFieldNull(&m_KeyComponentID)) m_KeyComponentID = 0;
  convertOrNotGiven(*this, m_ActivationEnergy, m_ActivationEnergyUOM);
  // The list holds addresses because the null test needs the bound members themselves; looping
  // over copied values would neither find the fields nor change them.
  for (double* value : {&m_AdsorptionPower, &m_DrivingForceCoeffATerm1, &m_DrivingForceCoeffATerm2,
                        &m_DrivingForceCoeffBTerm1, &m_DrivingForceCoeffBTerm2, &m_DrivingForceCoeffCTerm1,
                        &m_DrivingForceCoeffCTerm2, &m_DrivingForceCoeffDTerm1, &m_DrivingForceCoeffDTerm2,
                        &m_PreExponentialConstant, &m_TemperatureExponent})
    nullToNotGiven(*this, *value);
  if (IsFieldNull(&m_ConcentrationBasis)) m_ConcentrationBasis = "Molarity";
  if (IsFieldNull(&m_NumberOfAdsorptionTerms)) m_NumberOfAdsorptionTerms = 0;
  convertOrNotGiven(*this, m_ReferenceTemperature, m_ReferenceTemperatureUOM);
}

void CRxnCoeffTableSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CoefficientID]", m_CoefficientID);
  DFX_Long(fx, "[ReactionID]", m_ReactionID);
  DFX_Double(fx, "[Coefficient]", m_Coefficient);
  DFX_Long(fx, "[ComponentID]", m_ComponentID);
  DFX_Text(fx, "[Phase]", m_Phase);
  DFX_Double(fx, "[KineticExponent]", m_KineticExponent);
  DFX_Double(fx, "[DrivingForceExponentTerm1]", m_DrivingForceExponentTerm1);
  DFX_Double(fx, "[DrivingForceExponentTerm2]", m_DrivingForceExponentTerm2);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "ReactionID", m_ReactionIDParam);
}

bool CRxnCoeffTableSet::OpenSet(long reactionID) {
  return openOnFile(getMaterialsDBPath(), false, [&] { m_ReactionIDParam = reactionID; });
}

bool CRxnCoeffTableSet::OpenSet(long reactionID, dao::Database* materials) {
  // openCoefficients comes through here with the reaction set's own database, so these rows can be
  // read only while that set stays open.
  return openOnConnection(materials, [&] { m_ReactionIDParam = reactionID; });
}

void CRxnCoeffTableSet::normalizeCurrentRow() {
  // An empty result leaves the members untouched. Coefficient and phase are not normalized here,
  // so a null in either gets no substitute value.
  if (IsEOF()) return;
  nullToNotGiven(*this, m_KineticExponent);
  nullToNotGiven(*this, m_DrivingForceExponentTerm1);
  nullToNotGiven(*this, m_DrivingForceExponentTerm2);
}

}  // namespace bw
