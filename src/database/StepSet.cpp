/*
 * Opens the table of steps, stands on the row of one step and exchanges that row's columns with
 * the members. The select has no filter, so the wanted step is searched for in the open set; its
 * order, by StepName and then StepID, settles which row comes first when no particular step is
 * asked for. The members hold a step's values only after OpenSet has answered true.
 */
#include "database/StepSet.h"

namespace bw {

// An open set answers true without looking at stepID: asked for step 7 while it stands on step 3,
// it stays on 3. Close it before asking for another step.
bool CStepSet::OpenSet(unsigned long stepID) {
  if (IsOpen()) return true;
  if (!openOnStep(stepID, WhenOpen::AnswerAtOnce)) return false;
  // -1 passed as unsigned: the first row by name.
  if (stepID == static_cast<unsigned long>(-1)) return !IsEOF();
  // The test reads the member, so it depends on DoFieldExchange having filled m_StepID for the row
  // being tested. The cast brings the signed member to the parameter's type before the two are
  // compared.
  return findFromFirst([&] { return static_cast<unsigned long>(m_StepID) == stepID; });
}

// Each call ties one column to one member, and the DFX function must fit the member's type, as
// DFX_Short does for m_PrevScalingOption. A new column needs a member in the class and a line
// here. Spelling is uneven between columns, as in II2ProductFactor and II3Productfactor, and the
// members follow it.
void CStepSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[StepID]", m_StepID);
  DFX_Text(fx, "[StepName]", m_StepName);
  DFX_Text(fx, "[StepVersionName]", m_StepVersionName);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Long(fx, "[KeyInputIntermediateID]", m_KeyInputIntermediateID);
  DFX_Long(fx, "[KeyOutputIntermediateID]", m_KeyOutputIntermediateID);
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Double(fx, "[ProductFactor]", m_ProductFactor);
  DFX_Text(fx, "[VisioDocument]", m_VisioDocument);
  DFX_Long(fx, "[InputIntermediate2ID]", m_InputIntermediate2ID);
  DFX_Long(fx, "[InputIntermediate3ID]", m_InputIntermediate3ID);
  DFX_Long(fx, "[OutputIntermediate2ID]", m_OutputIntermediate2ID);
  DFX_Long(fx, "[OutputIntermediate3ID]", m_OutputIntermediate3ID);
  DFX_Double(fx, "[II2ProductFactor]", m_II2ProductFactor);
  DFX_Double(fx, "[II3Productfactor]", m_II3Productfactor);
  DFX_Double(fx, "[OI2ProductFactor]", m_OI2ProductFactor);
  DFX_Double(fx, "[OI3Productfactor]", m_OI3Productfactor);
  DFX_Double(fx, "[BatchSize]", m_BatchSize);
  DFX_Double(fx, "[OriginalBatchSize]", m_OriginalBatchSize);
  DFX_Bool(fx, "[CleaningFlag]", m_CleaningFlag);
  DFX_Double(fx, "[ReadDataTime]", m_ReadDataTime);
  DFX_Double(fx, "[SimulationTime]", m_SimulationTime);
  DFX_Double(fx, "[PotentialBatchSize]", m_PotentialBatchSize);
  DFX_Double(fx, "[ScaleFactor]", m_ScaleFactor);
  // The only text here that passes a length of its own; the others use the default of DFX_Text.
  DFX_Text(fx, "[ReactionText]", m_ReactionText, 65535);
  DFX_Double(fx, "[AverageBatchTime]", m_AverageBatchTime);
  DFX_Double(fx, "[AverageCycleTime]", m_AverageCycleTime);
  DFX_Double(fx, "[CampaignTime]", m_CampaignTime);
  DFX_Double(fx, "[ProductYield]", m_ProductYield);
  DFX_Text(fx, "[BatchSizeBase]", m_BatchSizeBase);
  DFX_Bool(fx, "[ExcludeGasPhase]", m_ExcludeGasPhase);
  DFX_Bool(fx, "[ExcludeGasPhaseFromKeyOutput]", m_ExcludeGasPhaseFromKeyOutput);
  DFX_Double(fx, "[BatchSizeMW]", m_BatchSizeMW);
  DFX_DateTime(fx, "[StartDateTime]", m_StartDateTime);
  DFX_Long(fx, "[InputUOMSetID]", m_InputUOMSetID);
  DFX_Double(fx, "[MinimumBatchSize]", m_MinimumBatchSize);
  DFX_Text(fx, "[OperatingInstructionsTemplateName]", m_OperatingInstructionsTemplateName);
  DFX_Text(fx, "[OperatingInstructionsTemplatePath]", m_OperatingInstructionsTemplatePath);
  DFX_Long(fx, "[OutputUOMSetID]", m_OutputUOMSetID);
  DFX_Long(fx, "[ActivityCoefficientModel]", m_ActivityCoefficientModel);
  DFX_Double(fx, "[MaxSizeUtilized]", m_MaxSizeUtilized);
  DFX_Text(fx, "[MaxSizeUtilizedOperationName]", m_MaxSizeUtilizedOperationName);
  DFX_Text(fx, "[MaxSizeLimitingEquipmentName]", m_MaxSizeLimitingEquipmentName);
  DFX_Text(fx, "[PotBatchSizeLimitingEquipmentName]", m_PotBatchSizeLimitingEquipmentName);
  DFX_Text(fx, "[MinBatchSizeLimitingEquipmentName]", m_MinBatchSizeLimitingEquipmentName);
  DFX_Text(fx, "[KeyOperationName]", m_KeyOperationName);
  DFX_Long(fx, "[KeyOperationID]", m_KeyOperationID);
  DFX_Text(fx, "[KeyVesselName]", m_KeyVesselName);
  DFX_Text(fx, "[KeyStreamName]", m_KeyStreamName);
  DFX_Double(fx, "[BatchSizeUpdatedByScaleFactor]", m_BatchSizeUpdatedByScaleFactor);
  DFX_Short(fx, "[PrevScalingOption]", m_PrevScalingOption);
  DFX_Double(fx, "[PrevScaledBatchSize]", m_PrevScaledBatchSize);
  DFX_Bool(fx, "[UndoPrevScalingDone]", m_UndoPrevScalingDone);
  DFX_Long(fx, "[KeyVesselID]", m_KeyVesselID);
  DFX_Long(fx, "[KeyStreamID]", m_KeyStreamID);
}

}  // namespace bw
