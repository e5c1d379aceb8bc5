#pragma once
// The screening operation (operation type 66): a portion of a source vessel screened into
// an overflow and an underflow (BatchScreenModel).
//
// Parameter groups: 200099 the screen (100094), the split percent (100047) of the outlet
// named by 100159 ("Overflow Stream" or "Underflow Stream"), the screen time (100068, s)
// and the feed rate (100018, in its own unit); 200009 / 300032 the feed transfer (its
// amount in its own unit, "percent" allowed); 200100 / 300042 and / 300043 the size
// classes of the overflow and underflow, 200009 / 300042 and / 300043 their outlets. The
// data are valid with a screen, a percent from 0 to 100 and one of the two outlet names
// (any case). Scaling multiplies the feed transfer's amount unless it is a percent.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchScreen : public BatchOperation {
 public:
  BatchScreen(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchScreen() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getScreenUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getOverflowTransfer() const { return overflowTransfer_.get(); }
  const TransferSpec* getUnderflowTransfer() const { return underflowTransfer_.get(); }
  const Array<SizeDistributionElement>& getOverflowSizeDistribution() const { return overflowSizes_; }
  const Array<SizeDistributionElement>& getUnderflowSizeDistribution() const { return underflowSizes_; }
  double getSplitPercent() const { return splitPercent_; }
  std::string getSplitStream() const { return splitStream_; }
  double getScreenTime() const { return screenTime_; }
  double getFeedFlowRate() const { return feedFlowRate_; }

 private:
  void readScreenGroup(long stepID);

  EquipmentUnitList screenUnits_;
  double splitPercent_ = 1e35;
  std::string splitStream_;
  double screenTime_ = 1e35;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  std::unique_ptr<TransferSpec> feedTransfer_;
  std::unique_ptr<TransferSpec> overflowTransfer_;
  std::unique_ptr<TransferSpec> underflowTransfer_;
  Array<SizeDistributionElement> overflowSizes_;
  Array<SizeDistributionElement> underflowSizes_;
};

}  // namespace bw
