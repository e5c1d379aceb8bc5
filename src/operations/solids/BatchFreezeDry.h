#pragma once
// The freeze drying operation (operation type 75): a freeze dryer's contents prefrozen,
// sublimed and desorbed (BatchFreezeDryModel), the removed moisture sent to the outlet's
// destination.
//
// Parameter groups: 200109 the dryer (100094), the stage times (100248 prefreezing, 100250
// sublimation, 100253 desorption, s), the desorption pressure (100254, Pa), the final
// moisture (100048, percent), the heat of sublimation (100247, J/kg), the percent retained
// (100047) and the held values 100249 and 100251; 200009 the outlet; per stage at 300047
// (prefreezing), 300048 (sublimation) and 300049 (desorption): 200010 the temperature in
// its two forms (100070, 100066, K) and the held 100067, 200085 the heat loss (100022 text,
// 100184 rate in W, 100190 reference area in m2), 200094 the held 100223; 200100 the dried
// solids' size classes. The data are valid with a dryer. Nothing of it scales.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchFreezeDry : public BatchOperation {
 public:
  // One stage's group values as read; 1e35 (or "") where not given.
  struct StageValues {
    double value100223 = kNotGiven;
    double heatLossRate = kNotGiven;
    std::string text;
    double referenceArea = kNotGiven;
    double temperature100070 = kNotGiven;
    double value100067 = kNotGiven;
    double temperature100066 = kNotGiven;
  };

  BatchFreezeDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchFreezeDry() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // What readData left.
  EquipmentUnit* getDryerUnit() const;
  double getFinalMoisturePercent() const { return finalMoisture_; }
  double getHeatOfSublimation() const { return heatOfSublimation_; }
  const TransferSpec* getOutletSpec() const { return outlet_.get(); }
  double getPrefreezingTime() const { return prefreezingTime_; }
  double getValue100249() const { return value100249_; }
  double getSublimationTime() const { return sublimationTime_; }
  double getValue100251() const { return value100251_; }
  double getDesorptionTime() const { return desorptionTime_; }
  double getDesorptionPressure() const { return desorptionPressure_; }
  double getPercentRetained() const { return percentRetained_; }
  const StageValues& getPrefreezing() const { return prefreezing_; }
  const StageValues& getSublimation() const { return sublimation_; }
  const StageValues& getDesorption() const { return desorption_; }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }

 private:
  void readDryerGroup(long stepID);
  StageValues readStage(long stepID, long groupIndex);

  EquipmentUnitList dryerUnits_;
  double finalMoisture_ = kNotGiven;
  double heatOfSublimation_ = kNotGiven;
  std::unique_ptr<TransferSpec> outlet_;
  double prefreezingTime_ = kNotGiven;
  double value100249_ = kNotGiven;
  StageValues prefreezing_;
  double sublimationTime_ = kNotGiven;
  double value100251_ = kNotGiven;
  StageValues sublimation_;
  double desorptionTime_ = kNotGiven;
  double desorptionPressure_ = kNotGiven;
  StageValues desorption_;
  Array<SizeDistributionElement> sizes_;
  double percentRetained_ = kNotGiven;
};

}  // namespace bw
