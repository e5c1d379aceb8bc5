/*
 * Carries the overall figures of a step (times, batch sizes, yield, linked materials) as one flat
 * row. The writer fills the members, and the static column list tells the inherited record set
 * code which member belongs to which column. The struct does no checking or unit conversion, so
 * values and their UOM texts must already agree when they are stored in it.
 */
#pragma once
// The run's [StepSummary] rows in the results database.
// One row per step run. [AverageBatchSizeForPlan] is in kg, set in plan runs only.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"
#include "platform/dao/DateTime.h"

namespace bw {

struct StepSummaryRow {
  static constexpr char kTable[] = "[StepSummary]";
  static std::span<const ResultsColumn<StepSummaryRow>> columns() {
    using R = StepSummaryRow;
    // The compiler checks the member half of each pair, but a misspelt column name is only a
    // string and still compiles. A new column therefore needs a member, an entry here and the same
    // name in the database table.
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},
        {"[StepName]", &R::m_StepName},
        {"[StepVersionName]", &R::m_StepVersionName},
        {"[NumberOfBatches]", &R::m_NumberOfBatches},
        {"[TimeLimitingEquipmentID]", &R::m_TimeLimitingEquipmentID},
        {"[AverageBatchTime]", &R::m_AverageBatchTime, kRounded},
        {"[AverageBatchTimeUOM]", &R::m_AverageBatchTimeUOM},
        {"[AverageCycleTime]", &R::m_AverageCycleTime, kRounded},
        {"[AverageCycleTimeUOM]", &R::m_AverageCycleTimeUOM},
        {"[CampaignTime]", &R::m_CampaignTime, kRounded},
        {"[CampaignTimeUOM]", &R::m_CampaignTimeUOM},
        {"[AverageBatchSize]", &R::m_AverageBatchSize, kRounded},
        {"[AverageBatchSizeForPlan]", &R::m_AverageBatchSizeForPlan, kRounded},
        {"[AverageBatchSizeUOM]", &R::m_AverageBatchSizeUOM},
        {"[PotentialBatchSize]", &R::m_PotentialBatchSize, kRounded},
        {"[PotentialBatchSizeUOM]", &R::m_PotentialBatchSizeUOM},
        {"[AverageStepYield]", &R::m_AverageStepYield, kRounded},
        {"[ReactionText]", &R::m_ReactionText, kMemo},
        {"[InputIntermediate2ID]", &R::m_InputIntermediate2ID},
        {"[InputIntermediate3ID]", &R::m_InputIntermediate3ID},
        {"[KeyInputIntermediateID]", &R::m_KeyInputIntermediateID},
        {"[KeyOutputIntermediateID]", &R::m_KeyOutputIntermediateID},
        {"[OutputIntermediate2ID]", &R::m_OutputIntermediate2ID},
        {"[OutputIntermediate3ID]", &R::m_OutputIntermediate3ID},
        {"[SimulationDateTime]", &R::m_SimulationDateTime},
        {"[PlantID]", &R::m_PlantID},
        {"[MinimumBatchSize]", &R::m_MinimumBatchSize, kRounded},
        {"[MinimumBatchSizeUOM]", &R::m_MinimumBatchSizeUOM},
        {"[StartDateTime]", &R::m_StartDateTime},
        {"[KeyStreamID]", &R::m_KeyStreamID},
    };
    // The span takes its length from the array type, now 30 entries, so adding a column needs no
    // count to be updated.
    return list;
  }

  long m_StepID = 0;
  std::string m_StepName;
  std::string m_StepVersionName;
  long m_NumberOfBatches = 0;
  long m_TimeLimitingEquipmentID = 0;
  double m_AverageBatchTime = 0.0;
  std::string m_AverageBatchTimeUOM;
  double m_AverageCycleTime = 0.0;
  std::string m_AverageCycleTimeUOM;
  double m_CampaignTime = 0.0;
  std::string m_CampaignTimeUOM;
  double m_AverageBatchSize = 0.0;
  // Held apart from m_AverageBatchSize, so one row can carry both figures.
  double m_AverageBatchSizeForPlan = 0.0;
  std::string m_AverageBatchSizeUOM;
  double m_PotentialBatchSize = 0.0;
  std::string m_PotentialBatchSizeUOM;
  // There is no UOM column for the yield, so a reader cannot learn from the row whether it is a
  // fraction or a percentage.
  double m_AverageStepYield = 0.0;
  // The one column flagged kMemo: an Access text column ends at 255 characters, and a reaction
  // text can be longer.
  std::string m_ReactionText;
  // An intermediate id that the writer does not set stays 0 in the row, so a step with a single
  // input leaves the ids for inputs 2 and 3 at 0.
  long m_InputIntermediate2ID = 0;
  long m_InputIntermediate3ID = 0;
  long m_KeyInputIntermediateID = 0;
  long m_KeyOutputIntermediateID = 0;
  long m_OutputIntermediate2ID = 0;
  long m_OutputIntermediate3ID = 0;
  // The two dates have no initialiser here; their starting value is the one dao::DateTime's
  // default constructor gives.
  dao::DateTime m_SimulationDateTime;
  long m_PlantID = 0;
  double m_MinimumBatchSize = 0.0;
  std::string m_MinimumBatchSizeUOM;
  dao::DateTime m_StartDateTime;
  long m_KeyStreamID = 0;
};

class CRStepSummarySet : public ResultsTableSet<StepSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
