#pragma once
// The operation that holds the contents of one batch vessel for an age time at an age
// temperature (operation type 1). Its parameters: the vessel, age time and temperature
// (group 200018, whose presence makes the data valid), a phase change (200003), the
// utility (200011, index 300041) and a heat effect (200007). Each simulate runs one
// BatchAgeModel on the vessel's contents; nothing of it scales.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class OperationComponentSpec;

class BatchAge : public BatchOperation {
 public:
  BatchAge(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchAge() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // What readData left.
  EquipmentUnit* getVessel() const;
  double getAgeTime() const { return ageTime_; }
  double getAgeTemperature() const { return ageTemperature_; }
  const Utility* getUtility() const { return utility_.get(); }
  const std::string& getHeatEffectBasis() const { return heatEffectBasis_; }
  double getSpecificHeatEffect() const { return specificHeatEffect_; }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }

 private:
  void readHeatEffect(long stepID);

  std::unique_ptr<OperationComponentSpec> componentSpec_;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;  // J/kg
  std::unique_ptr<PureComponent> keyComponent_;
  EquipmentUnitList vessels_;
  double ageTemperature_ = 1e35;  // K
  double ageTime_ = 0.0;          // s
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
