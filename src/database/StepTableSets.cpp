/*
 * Opens the recordsets for a step's equipment and for what steps leave in their vessels, and ties
 * the columns of these and of the design specifications to members. Where a stored query takes
 * parameters, they are either named when the query is chosen or held in members that the field
 * exchange binds, so those members must be set before the query runs.
 */
#include "database/StepTableSets.h"

namespace bw {

bool CStepEquipmentSet::OpenSet(unsigned long stepID) {
  if (IsOpen()) return true;
  // Both branches set the query, so a set that is closed and opened again does not keep its
  // earlier choice. This must come before openOnStep, which is not told which query to use.
  if (stepID != static_cast<unsigned long>(-1))
    setQueryDef("QryEquipmentInStep", {{"[pStepID]", dao::Value(static_cast<long>(stepID))}});
  else
    setQueryDef("");
  return openOnStep(stepID, WhenOpen::AnswerAtOnce);
}

void CStepEquipmentSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepEquipmentID]", m_StepEquipmentID);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[EquipmentClassID]", m_EquipmentClassID);
  DFX_Text(fx, "[ClassName]", m_ClassName);
  DFX_Text(fx, "[VNTag]", m_VNTag);
  DFX_Text(fx, "[EquipmentType]", m_EquipmentType);
  DFX_Double(fx, "[SizeFactor]", m_SizeFactor);
  DFX_Double(fx, "[Capacity]", m_Capacity);
  DFX_Text(fx, "[CapacityUOM]", m_CapacityUOM);
  DFX_Double(fx, "[MaxFillFactor]", m_MaxFillFactor);
  DFX_Double(fx, "[StartTime]", m_StartTime);
  DFX_Double(fx, "[MinimumSizeFactor]", m_MinimumSizeFactor);
  DFX_Double(fx, "[MinimumStirredVolume]", m_MinimumStirredVolume);
  DFX_Double(fx, "[UnscaledVolume]", m_UnscaledVolume);
}

// Adds only the query's parameter; OpenSet passes -1 for it to get every reaction row.
void CStepReactionSet::bindRest(dao::FieldExchange& fx) {
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "ReactID", m_ReactID);
}

void CDesignSpecificationsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Double(fx, "[Amount]", m_Amount);
  DFX_Text(fx, "[AmountUOM]", m_AmountUOM);
  DFX_Double(fx, "[TimeHorizon]", m_TimeHorizon);
  DFX_Text(fx, "[TimeHorizonUOM]", m_TimeHorizonUOM);
  DFX_Long(fx, "[FacilityID]", m_FacilityID);
  DFX_Text(fx, "[FacilityName]", m_FacilityName);
  DFX_Text(fx, "[Heuristic]", m_Heuristic);
}

void CStepFinalEquipmentContentsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Double(fx, "[Amount]", m_Amount);
}

bool CQryStepFinalEquipmentContentsSet::OpenSet(long processID, long equipmentID) {
  return openOnProject(WhenOpen::AnswerAtOnce, [&] {
    // Set from within the open, so that both keys are in the members that the exchange below binds
    // as parameters.
    m_pProcessID = processID;
    m_pEquipmentID = equipmentID;
  });
}

void CQryStepFinalEquipmentContentsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Double(fx, "[Amount]", m_Amount);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[StepOrder]", m_StepOrder);
  // Calls after this line bind parameters, not columns; a new column belongs above it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pProcessID", m_pProcessID);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

}  // namespace bw
