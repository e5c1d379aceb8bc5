#pragma once
// The high-shear granulation operation (operation type 80): dry mixing, the binder charges
// with wet mixing, and the discharge of the granules, in a granulator's own contents
// (BatchHighShearGranulateModel).
//
// Parameter groups: 200125 the granulator (100094), the average particle size (100237, m)
// and the percent retained (100047); 200126 dry mixing and 200127 wet mixing (100068 time,
// s; 100318 impeller and 100319 chopper speed; 200127 also 100051 pressure, Pa); 200131
// the discharge (100068 time; 100004 an amount in its unit, or 100047 a percent, which
// wins; speeds as above); 200004 the charges; 200009 / 300046 the product transfer and
// 300050 the gas outlet; 200100 the size classes; 200085 the heat loss; 200007 the heat
// effect; 200142 a gas service. The data are valid with a granulator. Scaling multiplies
// the charges.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchHighShearGranulate : public BatchOperation {
 public:
  BatchHighShearGranulate(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchHighShearGranulate() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getGranulatorUnit() const;
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const EquipmentServiceSpec* getEquipmentService() const { return service_.get(); }
  double getDryMixingTime() const { return dryMixingTime_; }
  double getWetMixingTime() const { return wetMixingTime_; }
  double getWetImpellerSpeed() const { return wetImpellerSpeed_; }
  double getDischargeTime() const { return dischargeTime_; }
  double getDischargeAmount() const { return dischargeAmount_; }
  std::string getDischargeAmountUnit() const { return dischargeAmountUnit_; }
  double getPercentRetained() const { return percentRetained_; }

 private:
  void readMixingGroups(long stepID);
  void readDischargeGroup(long stepID);

  EquipmentUnitList granulatorUnits_;
  double averageParticleSize_ = 1e35;
  double percentRetained_ = 1e35;
  double dryMixingTime_ = 0.0;
  double dryImpellerSpeed_ = 1e35;
  double dryChopperSpeed_ = 1e35;
  double wetMixingPressure_ = 1e35;
  double wetMixingTime_ = 0.0;
  double wetImpellerSpeed_ = 1e35;
  double wetChopperSpeed_ = 1e35;
  double dischargeTime_ = 0.0;
  double dischargeAmount_ = 0.0;
  std::string dischargeAmountUnit_;
  double dischargeImpellerSpeed_ = 1e35;
  double dischargeChopperSpeed_ = 1e35;
  std::unique_ptr<TransferSpec> productTransfer_;
  std::unique_ptr<TransferSpec> gasOutlet_;
  Array<SizeDistributionElement> sizes_;
  SolidsHeatInputs heat_;
  std::unique_ptr<EquipmentServiceSpec> service_;
};

}  // namespace bw
