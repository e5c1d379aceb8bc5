#pragma once
// The operation that charges one or more materials into one receiving vessel (operation
// type 4). Its parameters: the receiving vessel and final temperature (group 200027, whose
// presence with a vessel makes the data valid), the charges (groups 200004), the utility
// that reaches the final temperature (200011, index 300041), a service gas (200142), a
// phase change of the charged material (200003) and a heat effect (200007). Each simulate
// runs one BatchChargeModel on the vessel's contents; scaling multiplies the charges'
// amounts (not those in percent).

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchChargeModel;
class Contents;
class OperationComponentSpec;

class BatchCharge : public BatchOperation {
 public:
  BatchCharge(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCharge() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null where the option is off.
  IEquipmentUnit* getReceivingUnit() const { return receivingUnits_.getCurrentUnit(); }
  double getFinalTemperature() const { return finalTemperature_; }
  const OperationComponentSpec* getComponentDistribution() const { return distribution_.get(); }
  const Utility* getUtility() const { return utility_.get(); }
  const EquipmentServiceSpec* getService() const { return service_.get(); }
  const std::string& getHeatEffectBasis() const { return heatEffectBasis_; }
  double getSpecificHeatEffect() const { return specificHeatEffect_; }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }

 protected:
  // The receiving vessel and final temperature of the group of that type; the data are
  // valid when the group names a vessel. Answers the group's id (-999999999 when absent).
  long readReceivingGroup(long groupTypeID);
  // The utility and the service gas.
  void readUtilityAndService();
  // The phase change and the heat effect.
  void readDistributionAndHeatEffect();
  // The options common to both charge models, in the order they take them after the final
  // temperature.
  void configureOptions(BatchChargeModel& model) const;
  // The receiving vessel's contents as the operation enters it.
  Contents receivingContents() const;

  EquipmentUnitList receivingUnits_;
  double finalTemperature_ = 1e35;

 private:
  std::unique_ptr<OperationComponentSpec> distribution_;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;
  std::unique_ptr<PureComponent> keyComponent_;
};

}  // namespace bw
