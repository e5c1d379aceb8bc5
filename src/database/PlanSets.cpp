/*
 * Ties each production-plan recordset to its table or query by pairing bracketed column names with
 * members, one exchange routine per set. Line items share their routine through a common base
 * class, and the set for one plan adds a query parameter to it. That parameter is filled while the
 * set is opened, so the plan number travels from OpenSet through a member into the query.
 */
#include "database/PlanSets.h"

namespace bw {

void CPlanSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[PlanID]", m_PlanID);
  DFX_Text(fx, "[PlanName]", m_PlanName);
  DFX_DateTime(fx, "[StartDateTime]", m_StartDateTime);
  DFX_Long(fx, "[OutputUOMSetID]", m_OutputUOMSetID);
}

void CPlanRequirementsTbl::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[RequirementID]", m_RequirementID);
  DFX_Long(fx, "[PlanID]", m_PlanID);
  DFX_Long(fx, "[StepOrProcessID]", m_StepOrProcessID);
  DFX_Text(fx, "[StepOrProcess]", m_StepOrProcess);
  DFX_Double(fx, "[Quantity]", m_Quantity);
  DFX_Text(fx, "[QuantityUOM]", m_QuantityUOM);
  DFX_Bool(fx, "[FirstBatchOverlap]", m_FirstBatchOverlap);
  DFX_DateTime(fx, "[EarliestStartTime]", m_EarliestStartTime);
  DFX_Double(fx, "[BatchTimeInterval]", m_BatchTimeInterval);
  DFX_Text(fx, "[BatchTimeIntervalUOM]", m_BatchTimeIntervalUOM);
}

void CPlanSummaryTbl::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[PlanID]", m_PlanID);
  DFX_Long(fx, "[RequirementID]", m_RequirementID);
  DFX_Long(fx, "[StepID]", m_StepID);
  // Bound as a short to match the member, so the type here and in the header must change together.
  DFX_Short(fx, "[NumberOfBatches]", m_NumberOfBatches);
}

// Serves both CPPDetailSet and CPPDetailTbl, so a column named here must exist in the query of the
// one and in the table of the other.
void ProductionPlanDetailColumns::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[LineItemID]", m_LineItemID);
  DFX_Long(fx, "[PlanID]", m_PlanID);
  DFX_Long(fx, "[RequirementID]", m_RequirementID);
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Bool(fx, "[Overlap]", m_Overlap);
  DFX_DateTime(fx, "[EarliestStartTime]", m_EarliestStartTime);
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Short(fx, "[BatchNumber]", m_BatchNumber);
  DFX_Double(fx, "[BatchTimeInterval]", m_BatchTimeInterval);
  DFX_Text(fx, "[BatchTimeIntervalUOM]", m_BatchTimeIntervalUOM);
}

// The shared columns go first, because the base routine sets no field type itself and needs the
// exchange still in its column mode.
void CPPDetailSet::DoFieldExchange(dao::FieldExchange& fx) {
  ProductionPlanDetailColumns::DoFieldExchange(fx);
  // From here on names are bound as query parameters, not columns; a column added below this line
  // would be taken for a parameter.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pPlanID", m_pPlanID);
}

// The number reaches the query only through m_pPlanID, which DoFieldExchange binds as pPlanID.
// With Requery, a second call with another plan replaces the rows instead of keeping the first
// plan's.
bool CPPDetailSet::OpenSet(long planID) {
  return openOnProject(WhenOpen::Requery, [&] { m_pPlanID = planID; });
}

void CSharedExclusiveEquipmentSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[PlanID]", m_PlanID);
}

}  // namespace bw
