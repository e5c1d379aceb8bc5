#pragma once
// CStepSet: the step's own row ([Step] of the step database): names, batch sizes (kmol on
// the step's batch-size basis), key materials, the last run's results (times s, elapsed
// seconds of reading and simulating) and the scale-up bookkeeping. Rows come by StepName.
// Used once and closed by its user; while open it stays on the step it was opened for.

#include <string>

#include "database/EngineRecordset.h"
#include "platform/dao/DateTime.h"

namespace bw {

class CStepSet : public EngineRecordset {
 public:
  CStepSet() : EngineRecordset(NotOpenedText::Opened) {}

  // True positioned on the step's row (-1: the first row by name); true at once, not
  // moving, when already open. False when the step's database is not there (a message when
  // it is not open) or the row is missing (the set is then open at its end).
  bool OpenSet(unsigned long stepID);

  long m_StepID = 0;
  std::string m_StepName;
  std::string m_StepVersionName;
  std::string m_Description;
  long m_KeyInputIntermediateID = 0;
  long m_KeyOutputIntermediateID = 0;
  long m_PlantID = 0;
  double m_ProductFactor = 0.0;
  std::string m_VisioDocument;
  long m_InputIntermediate2ID = 0;
  long m_InputIntermediate3ID = 0;
  long m_OutputIntermediate2ID = 0;
  long m_OutputIntermediate3ID = 0;
  double m_II2ProductFactor = 0.0;
  double m_II3Productfactor = 0.0;
  double m_OI2ProductFactor = 0.0;
  double m_OI3Productfactor = 0.0;
  double m_BatchSize = 0.0;
  double m_OriginalBatchSize = 0.0;
  bool m_CleaningFlag = false;
  double m_ReadDataTime = 0.0;
  double m_SimulationTime = 0.0;
  double m_PotentialBatchSize = 0.0;
  double m_ScaleFactor = 0.0;
  std::string m_ReactionText;
  double m_AverageBatchTime = 0.0;
  double m_AverageCycleTime = 0.0;
  double m_CampaignTime = 0.0;
  double m_ProductYield = 0.0;
  std::string m_BatchSizeBase;
  bool m_ExcludeGasPhase = false;
  bool m_ExcludeGasPhaseFromKeyOutput = false;
  double m_BatchSizeMW = 0.0;
  dao::DateTime m_StartDateTime;
  long m_InputUOMSetID = 0;
  double m_MinimumBatchSize = 0.0;
  std::string m_OperatingInstructionsTemplateName;
  std::string m_OperatingInstructionsTemplatePath;
  long m_OutputUOMSetID = 0;
  long m_ActivityCoefficientModel = 0;
  double m_MaxSizeUtilized = 0.0;
  std::string m_MaxSizeUtilizedOperationName;
  std::string m_MaxSizeLimitingEquipmentName;
  std::string m_PotBatchSizeLimitingEquipmentName;
  std::string m_MinBatchSizeLimitingEquipmentName;
  std::string m_KeyOperationName;
  long m_KeyOperationID = 0;
  std::string m_KeyVesselName;
  std::string m_KeyStreamName;
  double m_BatchSizeUpdatedByScaleFactor = 0.0;
  short m_PrevScalingOption = 0;
  double m_PrevScaledBatchSize = 0.0;
  bool m_UndoPrevScalingDone = false;
  long m_KeyVesselID = 0;
  long m_KeyStreamID = 0;

  std::string GetDefaultSQL() const override { return "SELECT * FROM [Step] ORDER BY StepName, StepID"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
