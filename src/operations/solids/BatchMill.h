#pragma once
// The milling operation (operation type 65): a portion of a source vessel milled through a
// mill into a destination vessel (BatchMillModel).
//
// Parameter groups: 200097 the mill (100094), the mill time (100068, s; 0 not given), the
// feed rate (100018, in its own unit), the maximum particle size (100237, m), the final
// temperature (100065, K), the mill speed (100244) and the product percent (100047);
// 200009 / 300032 the feed transfer (its amount in its own unit, "percent" allowed) and
// 200009 / 300046 the product transfer; 200100 the product's size classes; 200085 the heat
// loss (100184 rate in W, 100190 reference area in m2); 200007 the heat effect (100022
// basis, 100132 J/kg, 100031 key component); 200011 the utility; 200142 the service. The
// data are valid with a mill. Scaling multiplies the feed transfer's amount unless it is a
// percent.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchMill : public BatchOperation {
 public:
  BatchMill(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchMill() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getMillUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  const Utility* getUtility() const { return utility_.get(); }
  const EquipmentServiceSpec* getEquipmentService() const { return service_.get(); }
  double getMillTime() const { return millTime_; }
  double getFeedFlowRate() const { return feedFlowRate_; }
  std::string getFeedFlowRateUnit() const { return feedFlowRateUnit_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getMillSpeed() const { return millSpeed_; }
  double getProductPercent() const { return productPercent_; }
  double getHeatLossRate() const { return heatLossRate_; }
  double getHeatLossReferenceArea() const { return heatLossReferenceArea_; }
  double getSpecificHeatEffect() const { return specificHeatEffect_; }

 private:
  void readMillGroup(long stepID);
  void readHeatGroups(long stepID);
  // The warning of a run that found nothing to mill, naming where the feed was to come from.
  void reportNothingToMill(Model& model) const;

  EquipmentUnitList millUnits_;
  double millTime_ = 0.0;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double maximumParticleSize_ = 1e35;
  double finalTemperature_ = 1e35;
  double millSpeed_ = 1e35;
  double productPercent_ = 1e35;
  std::unique_ptr<TransferSpec> feedTransfer_;
  long feedGroup_ = -999999999;  // the feed record's group
  std::unique_ptr<TransferSpec> productTransfer_;
  Array<SizeDistributionElement> sizes_;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;
  std::unique_ptr<PureComponent> keyComponent_;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<EquipmentServiceSpec> service_;
};

}  // namespace bw
