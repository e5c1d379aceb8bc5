/*
 * Loads the pieces of a step's recipe chart, one record set per kind of element. The step id
 * selects the database in every OpenSet, and some sets need a further key to pick their rows. That
 * key travels in one of two ways: as a named argument of a stored query, set before opening, or as
 * a bound parameter member, filled in a callback while opening. The sets for START elements need
 * neither.
 */
#include "database/RecipeChartSets.h"

namespace bw {

void CUnitProcedureSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
  DFX_Text(fx, "[UnitProcedureName]", m_UnitProcedureName);
  DFX_Long(fx, "[PrimaryEquipmentID]", m_PrimaryEquipmentID);
  DFX_Long(fx, "[UPSequenceNumber]", m_UPSequenceNumber);
}

bool CUnitProcedureSet::OpenSet(unsigned long stepID) {
  // Leaves before setQueryDef, so the query of a set that is still open is not replaced under its
  // current row.
  if (IsOpen()) return true;
  setQueryDef("QryUnitProcedureInStep", {{"[StepID]", static_cast<long>(stepID)}});
  return openOnStep(stepID, WhenOpen::AnswerAtOnce);
}

void CUPTransition::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[FromUnitProcedureID]", m_FromUnitProcedureID);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[ToUnitProcedureID]", m_ToUnitProcedureID);
  DFX_Text(fx, "[TransitionType]", m_TransitionType);
  DFX_Text(fx, "[UnitProcedureTransitionID]", m_UnitProcedureTransitionID);
  // Entries below this line are query parameters, no longer columns.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pStepID", m_pStepID);
}

bool CUPTransition::OpenSet(unsigned long stepID) {
  // The key goes into m_pStepID and not into m_StepID, which receives the column value of each row
  // read; sharing one member would let a row overwrite the key.
  return openOnStep(stepID, WhenOpen::AnswerAtOnce, [&] { m_pStepID = static_cast<long>(stepID); });
}

void CSTARTUnitProcedure::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
}

bool CSTARTUnitProcedure::OpenSet(unsigned long stepID) { return openOnStep(stepID, WhenOpen::AnswerAtOnce); }

void COperationSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Long(fx, "[OperationTypeID]", m_OperationTypeID);
  DFX_Long(fx, "[ModelTypeID]", m_ModelTypeID);
  DFX_Text(fx, "[VantrelLabel]", m_VantrelLabel);
  DFX_Text(fx, "[RecipeText]", m_RecipeText);
  DFX_Text(fx, "[UserComments]", m_UserComments);
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);
  DFX_Long(fx, "[OperationSequenceNumber]", m_OperationSequenceNumber);
  DFX_Long(fx, "[UnitProcedureSequenceNumber]", m_UnitProcedureSequenceNumber);
  DFX_Text(fx, "[RangeText]", m_RangeText);
}

bool COperationSet::OpenSet(unsigned long stepID, long operationID) {
  if (IsOpen()) return true;
  // The step id only chooses the database here; the row is picked by the operation id alone.
  setQueryDef("QryOperationForOperationID", {{"[OPID]", operationID}});
  return openOnStep(stepID, WhenOpen::AnswerAtOnce);
}

void COpTransition::DoFieldExchange(dao::FieldExchange& fx) {
  // The transition's own id is text, while the ids of the operations it joins are numbers.
  DFX_Text(fx, "[OperationTransitionID]", m_OperationTransitionID);
  DFX_Long(fx, "[FromOperationID]", m_FromOperationID);
  DFX_Long(fx, "[ToOperationID]", m_ToOperationID);
  DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
  DFX_Text(fx, "[TransitionType]", m_TransitionType);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pUnitProcedureID", m_pUnitProcedureID);
}

bool COpTransition::OpenSet(unsigned long stepID, long unitProcedureID) {
  // Narrows the transitions to one unit procedure, so a caller walking several procedures must
  // close the set before opening it for the next.
  return openOnStep(stepID, WhenOpen::AnswerAtOnce, [&] { m_pUnitProcedureID = unitProcedureID; });
}

void CSTARTOperation::DoFieldExchange(dao::FieldExchange& fx) { DFX_Long(fx, "[OperationID]", m_OperationID); }

bool CSTARTOperation::OpenSet(unsigned long stepID) { return openOnStep(stepID, WhenOpen::AnswerAtOnce); }

}  // namespace bw
