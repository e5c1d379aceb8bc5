// The operation's own rows in the run's results database.
#include <cmath>
#include <cstdint>
#include <limits>

#include "database/ROperationDetailSet.h"
#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/RPowerSummarySet.h"
#include "database/RPackagingMaterialSummarySet.h"
#include "database/EngineRecordset.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// Writes what one operation gathered during the run as rows of the result sets: details and
// messages, labour, other costs, power and packaging material. Each writer opens its shared set,
// fills one row at a time through addRow and returns false at the first row that fails, with no
// step here to take back the rows before it. Labour and packaging rows carry the batch they were
// recorded with, while other costs and power are written once for every entry of
// simulatedBatches_, so endSimulate must have filled these lists first.
constexpr long kFillOperationType = 77;
constexpr long kEnergyPriceDefault = 224;

// Adds one row through `fill`; a failed row is shown once and cancelled.
template <class Set, class Fill>
bool addRow(Set* set, Fill&& fill) {
  // AddNew, the fill and Update share one guard, so a failure in the middle of filling counts the
  // same as a failed Update.
  const bool stored = guardDao([&] {
    set->AddNew();
    fill();
    set->Update();
  });
  // The cancel has a guard of its own and its result is dropped: the caller hears of the row that
  // failed, whatever the cancel does.
  if (!stored) guardDao([&] { set->CancelUpdate(); });
  return stored;
}

// A value that is not given, or not a number at all, is left empty.
template <class Set>
void setValueOrNull(Set* set, double* member, double value) {
  // Both tests are needed: the not-given marker 1e35 is itself a finite number, so isfinite alone
  // would store it as a real result.
  if (value == op::kNotGiven || !std::isfinite(value)) {
    set->SetFieldNull(member);
  } else {
    *member = value;
  }
}

template <class Set>
void setTextOrNull(Set* set, std::string* member, const std::string& text) {
  if (text.empty()) {
    set->SetFieldNull(member);
  } else {
    *member = text;
  }
}

}  // namespace

// detailNames_ sets the number of rows and the other three lists are matched to it by index. With
// three names and two values, the third row is still written, its value left empty.
bool Operation::writeOperationDetails() {
  CROperationDetailSet* set = CROperationDetailSet::Instance();
  if (!set || !set->OpenSet()) return false;
  for (int i = 0; i < detailNames_.getCount(); ++i) {
    const bool stored = addRow(set, [&] {
      set->m_OperationID = operationID_;
      set->m_Result = detailNames_[i];
      set->m_Type = i < detailTypes_.getCount() ? detailTypes_[i] : std::string();
      setValueOrNull(set, &set->m_Value, i < detailValues_.getCount() ? detailValues_[i] : op::kNotGiven);
      setTextOrNull(set, &set->m_UOM, i < detailUnits_.getCount() ? detailUnits_[i] : std::string());
      // The same set also takes reaction text and comment rows, which fill m_Remarks; a result row
      // leaves that column and the message number empty.
      set->SetFieldNull(&set->m_Remarks);
      set->SetFieldNull(&set->m_MessageID);
    });
    if (!stored) return false;
  }
  return true;
}

bool Operation::writeReactionTextRow(const std::string& text) {
  CROperationDetailSet* set = CROperationDetailSet::Instance();
  if (!set || !set->OpenSet()) return false;
  return addRow(set, [&] {
    set->m_OperationID = operationID_;
    set->m_Type = "Reaction Text";
    set->m_Remarks = text;
    set->SetFieldNull(&set->m_Result);
    set->SetFieldNull(&set->m_Value);
    set->SetFieldNull(&set->m_UOM);
    set->SetFieldNull(&set->m_MessageID);
  });
}

bool Operation::writeMessageRows() {
  if (messageTexts_.getCount() == 0 && emissionMessageTexts_.getCount() == 0) return true;
  CROperationDetailSet* set = CROperationDetailSet::Instance();
  if (!set || !set->OpenSet()) return false;
  const auto writeAll = [&](const Array<std::string>& texts, const Array<long>& numbers) {
    for (int i = 0; i < texts.getCount(); ++i) {
      const bool stored = addRow(set, [&] {
        set->m_OperationID = operationID_;
        set->m_Type = "Comment";
        set->m_Remarks = texts[i];
        // Texts may outnumber their message numbers; a text past the end of the numbers is still
        // written, without one.
        if (i < numbers.getCount()) {
          set->m_MessageID = numbers[i];
        } else {
          set->SetFieldNull(&set->m_MessageID);
        }
        set->SetFieldNull(&set->m_Result);
        set->SetFieldNull(&set->m_Value);
        set->SetFieldNull(&set->m_UOM);
      });
      if (!stored) return false;
    }
    return true;
  };
  // The && stops at a failure: the emission messages are not tried once a row of the first list
  // has failed.
  return writeAll(messageTexts_, messageIDs_) && writeAll(emissionMessageTexts_, emissionMessageIDs_);
}

bool Operation::writeLaborSummaryRows() {
  if (laborRequirements_.getCount() == 0) return true;
  CRLaborSummarySet* set = CRLaborSummarySet::Instance();
  if (!set || !set->OpenSet()) return false;
  const std::string time = getDisplayUnit("Time");
  const std::string currency = getDisplayUnit("Currency");
  // These usages were built by endSimulate, which already turned start and end into display time,
  // so they are stored as they stand under that unit.
  for (const LaborUsage& usage : laborUsages_) {
    const bool stored = addRow(set, [&] {
      set->m_StepID = getStepId();
      set->m_BatchNumber = usage.batch;
      set->m_OperationID = operationID_;
      set->m_StartTime = usage.start;
      set->m_StartTimeUOM = time;
      set->m_EndTime = usage.end;
      set->m_EndTimeUOM = time;
      setValueOrNull(set, &set->m_NumberOfOperators, usage.operators);
      set->m_LaborGradeID = usage.laborGradeId;
      setValueOrNull(set, &set->m_Cost, usage.cost);
      set->m_CostUOM = currency;
    });
    if (!stored) return false;
  }
  return true;
}

bool Operation::writeOtherCostRows() {
  if (otherCosts_.getCount() == 0) return true;
  CRMiscellaneousCostsSet* set = CRMiscellaneousCostsSet::Instance();
  if (!set || !set->OpenSet()) return false;
  // Each item is repeated for each batch: two batches and three items give six rows.
  for (int batch : simulatedBatches_) {
    for (const OtherCostItem& item : otherCosts_) {
      const bool stored = addRow(set, [&] {
        set->m_StepID = getStepId();
        set->m_BatchNumber = batch;
        set->m_OperationID = operationID_;
        set->m_Item = item.item;
        setValueOrNull(set, &set->m_Cost, item.cost);
        set->m_CostUOM = item.costUnit;
      });
      if (!stored) return false;
    }
  }
  return true;
}

bool Operation::writePowerSummaryRows() {
  if (power_ == 0) return true;
  CRPowerSummarySet* set = CRPowerSummarySet::Instance();
  if (!set || !set->OpenSet()) return false;
  const std::string time = getDisplayUnit("Time");
  const std::string energyUnit = getDisplayUnit("Energy");
  const double energy = (endTime_ - startTime_) * power_;  // J
  // The price multiplies the energy in joules, before the conversion for display below, so it has
  // to be a price per joule. With 500 W from 0 to 3600 s the energy is 1.8e6 J, and each batch
  // gets a row with that same energy.
  const double cost = energy * getOperationDefault(kEnergyPriceDefault);
  for (int batch : simulatedBatches_) {
    const bool stored = addRow(set, [&] {
      set->m_StepID = getStepId();
      set->m_BatchNumber = batch;
      set->m_UnitProcedureID = unitProcedure_ ? unitProcedure_->getId() : op::kMissingId;
      set->m_UnitProcedureName = unitProcedure_ ? unitProcedure_->getName() : std::string();
      set->m_OperationID = operationID_;
      set->m_OperationName = name_;
      set->m_StartTime = toDisplayUnits(time, startTime_);
      set->m_StartTimeUOM = time;
      set->m_EndTime = toDisplayUnits(time, endTime_);
      set->m_EndTimeUOM = time;
      setValueOrNull(set, &set->m_Energy, toDisplayUnits(energyUnit, energy));
      set->m_EnergyUOM = energyUnit;
      setValueOrNull(set, &set->m_Cost, cost);
      set->m_CostUOM = getDisplayUnit("Currency");
    });
    if (!stored) return false;
  }
  return true;
}

bool Operation::writePackagingMaterialRows() {
  if (operationTypeID_ != kFillOperationType || packagingMaterialHistory_.getCount() == 0) return true;
  CRPackagingMaterialSummarySet* set = CRPackagingMaterialSummarySet::Instance();
  if (!set || !set->OpenSet()) return false;
  const std::string currency = getDisplayUnit("Currency");
  // Whole items used, truncated toward zero; a count beyond the column's range is left empty.
  constexpr double kLargestCount = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  for (const PackagingMaterial& material : packagingMaterialHistory_) {
    const bool stored = addRow(set, [&] {
      set->m_StepID = getStepId();
      set->m_UnitProcedureID = unitProcedure_ ? unitProcedure_->getId() : op::kMissingId;
      set->m_OperationID = operationID_;
      set->m_BatchNumber = material.batch;
      set->m_PackagingMaterialID = material.materialId;
      set->m_Name = material.name;
      const double used = std::trunc(material.amount);
      // The range is tested before the cast, since converting a double that does not fit a long is
      // undefined. An amount of 12.7 is stored as 12; an infinite or NaN amount fails isfinite and
      // leaves the column empty.
      if (std::isfinite(used) && std::fabs(used) <= kLargestCount) {
        set->m_NumberUsed = static_cast<long>(used);
      } else {
        set->SetFieldNull(&set->m_NumberUsed);
      }
      setValueOrNull(set, &set->m_Cost, toDisplayUnits(currency, material.cost));
      set->m_CostUOM = currency;
    });
    if (!stored) return false;
  }
  return true;
}

}  // namespace bw
