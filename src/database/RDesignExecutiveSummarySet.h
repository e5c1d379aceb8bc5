/*
 * Describes one table row as a plain struct and hands it to the generic set class as a template
 * argument. The struct supplies the table name, the members that hold the current row, and a list
 * that ties each column name to a member pointer. The set adds no code of its own, so a new column
 * needs both a member and a list entry.
 */
#pragma once
// The run's [DesignExecutiveSummary] rows in the results database.
// One row per design iteration; the rate unit is the mass unit, "/" and the time unit.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct DesignExecutiveSummaryRow {
  static constexpr char kTable[] = "[DesignExecutiveSummary]";
  // The span points into a function-local static array, built on the first call, so it stays valid
  // after the return and callers need not copy it.
  static std::span<const ResultsColumn<DesignExecutiveSummaryRow>> columns() {
    using R = DesignExecutiveSummaryRow;
    // kRounded marks the three batch sizes, the production rate and the production quantity;
    // times, scale factor and batch count go without it.
    static const ResultsColumn<R> list[] = {
        {"[DesignIteration]", &R::m_DesignIteration},
        {"[AverageBatchTime]", &R::m_AverageBatchTime},
        {"[AverageBatchTimeUOM]", &R::m_AverageBatchTimeUOM},
        {"[AverageCycleTime]", &R::m_AverageCycleTime},
        {"[AverageCycleTimeUOM]", &R::m_AverageCycleTimeUOM},
        {"[AverageInputBatchSize]", &R::m_AverageInputBatchSize, kRounded},
        {"[AverageInputBatchSizeUOM]", &R::m_AverageInputBatchSizeUOM},
        {"[AverageOutputBatchSize]", &R::m_AverageOutputBatchSize, kRounded},
        {"[AverageOutputBatchSizeUOM]", &R::m_AverageOutputBatchSizeUOM},
        {"[PotentialOutputBatchSize]", &R::m_PotentialOutputBatchSize, kRounded},
        {"[PotentialOutputBatchSizeUOM]", &R::m_PotentialOutputBatchSizeUOM},
        {"[ScaleFactor]", &R::m_ScaleFactor},
        {"[CalculatedProductionQuantityUOM]", &R::m_CalculatedProductionQuantityUOM},
        {"[CalculatedCampaignTime]", &R::m_CalculatedCampaignTime},
        {"[CalculatedCampaignTimeUOM]", &R::m_CalculatedCampaignTimeUOM},
        {"[CalculatedProductionRate]", &R::m_CalculatedProductionRate, kRounded},
        {"[CalculatedProductionRateUOM]", &R::m_CalculatedProductionRateUOM},
        {"[CalculatedNumberOfBatches]", &R::m_CalculatedNumberOfBatches},
        {"[CalculatedProductionQuantity]", &R::m_CalculatedProductionQuantity, kRounded},
    };
    return list;
  }

  long m_DesignIteration = 0;
  double m_AverageBatchTime = 0.0;
  std::string m_AverageBatchTimeUOM;
  double m_AverageCycleTime = 0.0;
  std::string m_AverageCycleTimeUOM;
  double m_AverageInputBatchSize = 0.0;
  std::string m_AverageInputBatchSizeUOM;
  double m_AverageOutputBatchSize = 0.0;
  std::string m_AverageOutputBatchSizeUOM;
  double m_PotentialOutputBatchSize = 0.0;
  std::string m_PotentialOutputBatchSizeUOM;
  double m_ScaleFactor = 0.0;
  // Unit of m_CalculatedProductionQuantity, the last member; the two stand apart here and in the
  // list.
  std::string m_CalculatedProductionQuantityUOM;
  double m_CalculatedCampaignTime = 0.0;
  std::string m_CalculatedCampaignTimeUOM;
  double m_CalculatedProductionRate = 0.0;
  // With kg as the mass unit and h as the time unit this holds kg/h.
  std::string m_CalculatedProductionRateUOM;
  long m_CalculatedNumberOfBatches = 0;
  double m_CalculatedProductionQuantity = 0.0;
};

// Built on CDaoResultsRecordset, as is the [EquipmentSummary] set, which also has kRounded
// columns.
class CRDesignExecutiveSummarySet : public ResultsTableSet<DesignExecutiveSummaryRow, CDaoResultsRecordset> {};

}  // namespace bw
