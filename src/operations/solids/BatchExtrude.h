#pragma once
// The extrusion operation (operation type 71): the condensed material of a feed vessel,
// with charges, pressed through an extruder (BatchExtrudeModel).
//
// Parameter groups: 200105 the extruder (100094), the feed vessel (100019), the extrusion
// time (100068, s; 0 not given), the feed flow rate (100018, in its own unit), the average
// particle size (100237, m), the pressure (100051, Pa; carried) and the product percent
// (100047); 200100 the product's size classes; 200009 / 300032 the feed transfer (its
// amount in its own unit, "percent" allowed) and 200009 / 300046 the product transfer; the
// charge groups; 200085 the heat loss (100022 text, 100184 rate in W, 100190 reference area
// in m2); 200007 the heat effect (100022 basis, 100132 J/kg, 100031 key component). The
// data are valid with an extruder. Scaling multiplies the feed transfer's amount unless it
// is a percent.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchExtrude : public BatchOperation {
 public:
  BatchExtrude(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchExtrude() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getExtruderUnit() const;
  EquipmentUnit* getFeedUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  double getExtrusionTime() const { return extrusionTime_; }
  double getFeedFlowRate() const { return feedFlowRate_; }
  std::string getFeedFlowRateUnit() const { return feedFlowRateUnit_; }
  double getProductPercent() const { return productPercent_; }
  double getHeatLossRate() const { return heatLossRate_; }
  double getHeatLossReferenceArea() const { return heatLossReferenceArea_; }
  double getSpecificHeatEffect() const { return specificHeatEffect_; }

 private:
  void readExtruderGroup(long stepID);
  void readHeatGroups(long stepID);
  std::unique_ptr<TransferSpec> readOptionalTransfer(long stepID, long groupIndex);

  EquipmentUnitList extruderUnits_;
  EquipmentUnitList feedUnits_;
  double extrusionTime_ = 0.0;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double averageParticleSize_ = 1e35;
  double pressure_ = 1e35;
  double productPercent_ = 1e35;
  Array<SizeDistributionElement> sizes_;
  std::unique_ptr<TransferSpec> feedTransfer_;
  std::unique_ptr<TransferSpec> productTransfer_;
  std::string heatLossText_;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;
  std::unique_ptr<PureComponent> keyComponent_;
};

}  // namespace bw
