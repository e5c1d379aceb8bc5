#pragma once
// The tablet coating operation (operation type 74): the tablets in a coating pan coated
// with a solution sprayed from a second vessel in up to five stages, while a heated drying
// gas carries the solvent away (BatchCoatModel). Scaling changes none of its parameters.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/StageSpec.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;

class BatchCoat : public BatchOperation {
 public:
  BatchCoat(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCoat() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  EquipmentUnit* getCoaterUnit() const;
  EquipmentUnit* getSolutionUnit() const;
  const Array<StageSpec>& getStages() const { return stages_; }
  double getNumberOfStages() const { return numberOfStages_; }
  double getPostCoatingTime() const { return postCoatingTime_; }
  double getDryingGasFlowRate() const { return gasFlowRate_; }
  double getPercentWeightGain() const { return weightGain_; }
  const Material* getDryingGasMaterial() const { return gasMaterial_.get(); }
  const Utility* getUtility() const { return utility_.get(); }

 private:
  void readStages(long stepID);

  EquipmentUnitList coaterUnits_;
  EquipmentUnitList solutionUnits_;
  double finalMoisture_ = kNotGiven;
  double percentRetained_ = kNotGiven;
  double weightGain_ = kNotGiven;
  double efficiency_ = kNotGiven;
  double tabletsWeight_ = kNotGiven;
  double numberOfStages_ = kNotGiven;
  Array<StageSpec> stages_;
  double postCoatingTime_ = 0.0;
  std::unique_ptr<EquipmentServiceSpec> service_;
  std::unique_ptr<TransferSpec> exhaustRoute_;
  std::unique_ptr<TransferSpec> condenserRoute_;
  std::string heatText_;
  double heatInputRate_ = kNotGiven;
  double referenceArea_ = kNotGiven;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<Material> gasMaterial_;
  EquipmentUnitList gasSourceUnits_;
  double gasFlowRate_ = kNotGiven;
  double gasPressure_ = kNotGiven;
  double gasTemperature_ = kNotGiven;
  EquipmentUnitList gasFilterUnits_;
};

}  // namespace bw
