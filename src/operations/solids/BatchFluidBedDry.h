#pragma once
// The fluid-bed drying operation (operation type 83): the contents of a fluid-bed dryer
// dried in up to five stages of heated air (BatchFluidBedDryModel). Scaling multiplies each
// stage's given inlet air flow rate.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/StageSpec.h"

namespace bw {

class EquipmentUnit;

class BatchFluidBedDry : public BatchOperation {
 public:
  BatchFluidBedDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchFluidBedDry() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  EquipmentUnit* getDryerUnit() const;
  const Array<StageSpec>& getStages() const { return stages_; }
  double getNumberOfStages() const { return numberOfStages_; }
  double getPercentRetained() const { return percentRetained_; }
  double getExtraTime() const { return extraTime_; }
  double getHeatLossRate() const { return heatLossRate_; }
  double getReferenceArea() const { return referenceArea_; }

 private:
  void readStages(long stepID);

  EquipmentUnitList dryerUnits_;
  double numberOfStages_ = kNotGiven;
  double percentRetained_ = kNotGiven;
  double extraTime_ = 0.0;
  Array<StageSpec> stages_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  EquipmentUnitList gasSourceUnits_;
  EquipmentUnitList filterUnits_;
  std::unique_ptr<TransferSpec> outletSpec_;
  std::string descriptionText_;
  double heatLossRate_ = kNotGiven;
  double referenceArea_ = kNotGiven;
};

}  // namespace bw
