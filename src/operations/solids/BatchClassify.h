#pragma once
// The classification operation (operation type 68): the condensed material of a feed vessel
// split by particle size into an overflow and an underflow (BatchClassifyModel).
//
// Parameter groups: 200102 the classifier (100094), the feed vessel (100019), the split
// percent (100047) of the outlet named by 100159 ("Overflow Stream" or "Underflow Stream"),
// the classify time (100068, s; 0 not given) and the feed flow rate (100018, in its own
// unit); 200009 without an index the feed transfer (its amount in its own unit, "percent"
// allowed); 200100 / 300042 and / 300043 the size classes of the overflow and underflow,
// 200009 / 300042 and / 300043 their transfers; 200098 the classifying gas: material
// (100041), source (100030), standard volumetric flow (100080, m3/s), pressure (100051, Pa),
// temperature (100065, K) and filter (100134); 200009 / 300050 the gas outlet. The data are
// valid with a classifier, a feed vessel, a percent from 0 to 100 and one of the two outlet
// names (any case). Scaling multiplies the feed transfer's amount unless it is a percent.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/Material.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchClassify : public BatchOperation {
 public:
  BatchClassify(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchClassify() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units, records and gas when none.
  EquipmentUnit* getClassifierUnit() const;
  EquipmentUnit* getFeedUnit() const;
  EquipmentUnit* getGasSourceUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getOverflowTransfer() const { return overflowTransfer_.get(); }
  const TransferSpec* getUnderflowTransfer() const { return underflowTransfer_.get(); }
  const TransferSpec* getGasOutletTransfer() const { return gasOutletTransfer_.get(); }
  const Array<SizeDistributionElement>& getOverflowSizeDistribution() const { return overflowSizes_; }
  const Array<SizeDistributionElement>& getUnderflowSizeDistribution() const { return underflowSizes_; }
  const Material* getGasMaterial() const { return gas_.get(); }
  double getSplitPercent() const { return splitPercent_; }
  std::string getSplitStream() const { return splitStream_; }
  double getClassifyTime() const { return classifyTime_; }
  double getGasFlowRate() const { return gasFlowRate_; }

 private:
  void readClassifierGroup(long stepID);
  void readGasGroup(long stepID);
  std::unique_ptr<TransferSpec> readFeedTransfer(long stepID);
  std::unique_ptr<TransferSpec> readIndexedTransfer(long stepID, long groupIndex);

  EquipmentUnitList classifierUnits_;
  EquipmentUnitList feedUnits_;
  double splitPercent_ = 1e35;
  std::string splitStream_;
  double classifyTime_ = 0.0;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  std::unique_ptr<TransferSpec> feedTransfer_;
  std::unique_ptr<TransferSpec> overflowTransfer_;
  std::unique_ptr<TransferSpec> underflowTransfer_;
  std::unique_ptr<TransferSpec> gasOutletTransfer_;
  Array<SizeDistributionElement> overflowSizes_;
  Array<SizeDistributionElement> underflowSizes_;
  std::unique_ptr<Material> gas_;
  EquipmentUnitList gasSourceUnits_;
  EquipmentUnitList gasFilterUnits_;
  double gasFlowRate_ = 1e35;
  double gasPressure_ = 1e35;
  double gasTemperature_ = 1e35;
};

}  // namespace bw
