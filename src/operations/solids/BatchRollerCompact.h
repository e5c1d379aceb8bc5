#pragma once
// The roller compaction operation (operation type 84): a portion of a source vessel pressed
// through a roller compactor into a destination (BatchRollerCompactModel).
//
// Parameter groups: 200145 the compactor (100094), the source (100019), the compaction time
// (100068, s), the mass throughput (100370, kg/s) and the product percent (100047); 200142 a
// service given to the compactor; 200100 the product's size classes; 200009 / 300032 the
// feed transfer (its amount in its own unit, "percent" allowed) and 200009 / 300046 the
// product transfer. The compactor's other settings take no part in a run and are not read.
// The data are valid with a compactor and a source. Scaling multiplies the feed transfer's
// amount unless it is a percent.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentServiceSpec;
class EquipmentUnit;
class TransferSpec;

class BatchRollerCompact : public BatchOperation {
 public:
  BatchRollerCompact(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchRollerCompact() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getCompactorUnit() const;
  EquipmentUnit* getSourceUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const EquipmentServiceSpec* getService() const { return service_.get(); }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  double getCompactionTime() const { return compactionTime_; }
  double getMassThroughput() const { return massThroughput_; }
  double getProductPercent() const { return productPercent_; }

 private:
  void readCompactorGroup(long stepID);
  std::unique_ptr<TransferSpec> readOptionalTransfer(long stepID, long groupIndex);

  EquipmentUnitList compactorUnits_;
  EquipmentUnitList sourceUnits_;
  double compactionTime_ = 1e35;
  double massThroughput_ = 1e35;
  double productPercent_ = 1e35;
  std::unique_ptr<TransferSpec> feedTransfer_;
  std::unique_ptr<TransferSpec> productTransfer_;
  Array<SizeDistributionElement> sizes_;
  std::unique_ptr<EquipmentServiceSpec> service_;
};

}  // namespace bw
