#pragma once
// The operation that sterilizes the contents of one batch vessel in place (operation type
// 60): heat-up, hold and cool-down. Its parameters: the vessel, the sterilization and final
// temperatures and the three phase times (group 200080, whose vessel makes the data valid),
// yield components with their phases and mass fractions (200015), and the heating and
// cooling utilities (200011, indexes 300036 and 300037). Each simulate runs one
// BatchSterilizeModel; nothing scales.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;

class BatchSterilize : public BatchOperation {
 public:
  BatchSterilize(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchSterilize() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getVessel() const;
  const Utility* getHeatingUtility() const { return heatingUtility_.get(); }
  const Utility* getCoolingUtility() const { return coolingUtility_.get(); }
  const Array<PureComponent>& getComponents() const { return components_; }
  const Array<std::string>& getComponentPhases() const { return componentPhases_; }
  const Array<double>& getMassFractions() const { return massFractions_; }
  // K and s; 1e35 for a missing row.
  double getSterilizationTemperature() const { return sterilizationTemperature_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getHeatUpTime() const { return heatUpTime_; }
  double getCoolDownTime() const { return coolDownTime_; }
  double getHoldTime() const { return holdTime_; }

 private:
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<Utility> coolingUtility_;
  EquipmentUnitList vessel_;
  Array<PureComponent> components_;
  Array<std::string> componentPhases_;
  Array<double> massFractions_;
  double sterilizationTemperature_ = 0.0;
  double finalTemperature_ = 0.0;
  double heatUpTime_ = 0.0;
  double coolDownTime_ = 0.0;
  double holdTime_ = 0.0;
};

}  // namespace bw
