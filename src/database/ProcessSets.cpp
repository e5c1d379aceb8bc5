/*
 * Binds processes, project steps and the places of steps in processes to their members. The last
 * come in two views over the same seven columns, one asked by process and one by step. Each view
 * runs the shared column routine, then binds its own query parameter, which its OpenSet fills.
 */
#include "database/ProcessSets.h"

namespace bw {

void CProcessSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ProcessID]", m_ProcessID);
  DFX_Text(fx, "[ProcessVersionName]", m_ProcessVersionName);
  DFX_Text(fx, "[ProcessName]", m_ProcessName);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Long(fx, "[KeyRawMaterialID]", m_KeyRawMaterialID);
  DFX_Long(fx, "[FinalProductMaterialID]", m_FinalProductMaterialID);
  DFX_Long(fx, "[OutputUOMSetID]", m_OutputUOMSetID);
  DFX_DateTime(fx, "[StartDateTime]", m_StartDateTime);
}

void CProjectStepSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[ProjectID]", m_ProjectID);
  DFX_Long(fx, "[ProcessID]", m_ProcessID);
  DFX_Text(fx, "[ProcessName]", m_ProcessName);
  DFX_Text(fx, "[ProcessVersionName]", m_ProcessVersionName);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Text(fx, "[StepName]", m_StepName);
}

// Both queries behind the derived sets must supply these columns, so a change here touches the two
// of them.
void StepToProcessColumns::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Text(fx, "[ProcessName]", m_ProcessName);
  DFX_Text(fx, "[ProcessVersionName]", m_ProcessVersionName);
  DFX_Text(fx, "[StepName]", m_StepName);
  DFX_Text(fx, "[StepVersionName]", m_StepVersionName);
  DFX_Long(fx, "[ProcessID]", m_ProcessID);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Long(fx, "[StepOrder]", m_StepOrder);
}

void CStepInProcessSet::DoFieldExchange(dao::FieldExchange& fx) {
  StepToProcessColumns::DoFieldExchange(fx);
  // Must follow the base call, which binds columns and sets no field type of its own.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "lProcessID", m_lProcessID);
}

// Opening for process 7 and then for 8 without CloseSet between them leaves the rows of 7 in
// place, and still answers true.
bool CStepInProcessSet::OpenSet(long processID) {
  return openOnProject(WhenOpen::AnswerAtOnce, [&] { m_lProcessID = processID; });
}

void CStepToProcessSet::DoFieldExchange(dao::FieldExchange& fx) {
  StepToProcessColumns::DoFieldExchange(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  // The parameter lStepID is the step asked for, apart from the column [StepID], which comes back
  // with each row.
  DFX_Long(fx, "lStepID", m_lStepID);
}

// Keeps the first step's rows while open, as CStepInProcessSet does with its process.
bool CStepToProcessSet::OpenSet(long stepID) {
  return openOnProject(WhenOpen::AnswerAtOnce, [&] { m_lStepID = stepID; });
}

}  // namespace bw
