#pragma once
// The operation that crystallizes the contents of one batch vessel (operation type 15):
// the vessel, time, evaporation temperature and U values (group 200033, whose vessel makes
// the data valid), the components to crystallize and to evaporate (200001, indexes 300039
// and 300040), the heat effect (200007), the condensate's transfer (200009), the condenser
// utility and the vessel utility (200011, indexes 300015 and 300014), the final
// temperature and cooling rate (200010) and the charges (200004). Each simulate runs one
// BatchCrystallizeModel on the road of the ModelTypeID; its profiles become plots 1
// (temperature), 2 (utility flow) and 6 (utility outlet temperature) against time, and the
// vessel utility it used is the one the next batch starts with. Scaling multiplies the
// charges.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class OperationComponentSpec;

class BatchCrystallize : public BatchOperation {
 public:
  BatchCrystallize(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCrystallize() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  bool writeOperationDetails() override;

  EquipmentUnit* getVessel() const;
  double getDuration() const { return duration_; }
  // The two fields of group 200010 as read (1e35 when a field holds nothing).
  double getFinalTemperatureField100070() const { return finalTemperature100070_; }
  double getFinalTemperatureField100066() const { return finalTemperature100066_; }
  // The final temperature the model is given: one field when the other holds nothing, else
  // none (0).
  double getFinalTemperature() const;
  // The vessel utility the next simulate names; after a run the one the model used.
  const Utility* getUtility() const { return utility_.get(); }
  const Utility* getCondenserUtility() const { return condenserUtility_.get(); }
  const Array<double>& getTemperatureProfile() const { return temperatureProfile_; }
  const Array<double>& getTimeProfile() const { return timeProfile_; }
  const Array<double>& getUtilityFlowProfile() const { return utilityFlowProfile_; }
  const Array<double>& getUtilityOutletTemperatureProfile() const { return utilityOutletProfile_; }

 private:
  bool writeProfilePlot(long plotTypeID, const Array<double>& y, const std::string& yType, double molecularWeight,
                        double molarDensity) const;

  EquipmentUnitList vessels_;
  double duration_ = 0.0;                // s
  double evaporationTemperature_ = 0.0;  // K
  double liquidServiceU_ = 0.0;          // W/(m2 K)
  double condensingServiceU_ = 0.0;      // W/(m2 K)
  std::unique_ptr<OperationComponentSpec> crystallizationComponents_;
  std::unique_ptr<OperationComponentSpec> evaporationComponents_;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;  // J/kg
  std::unique_ptr<PureComponent> keyComponent_;
  std::unique_ptr<TransferSpec> overheadTransfer_;
  std::unique_ptr<Utility> condenserUtility_;
  std::unique_ptr<Utility> utility_;
  double finalTemperature100070_ = 0.0;  // K
  double coolingRate_ = 0.0;             // K/s
  double finalTemperature100066_ = 0.0;  // K
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
  Array<double> utilityFlowProfile_;
  Array<double> utilityOutletProfile_;
};

}  // namespace bw
