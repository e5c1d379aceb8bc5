#pragma once
// The capsule filling operation (operation type 85): powder from a source vessel filled
// into capsules on an encapsulator (BatchEncapsulateModel).
//
// Parameter groups: 200149 the encapsulator (100094), the powder source (100019), the
// encapsulating time (100068, s; 0 not given), the encapsulation speed (100383, capsules per
// time in its own unit, carried but not used), the machine speed (100244, rad/s) and the
// percent retained (100047); 200150 the capsule material (100041), the empty (100389) and
// filled (100242) capsule weights (kg); 200009 / 300032 the powder transfer (its amount in
// its own unit, "percent" allowed) and 200009 / 300046 the product transfer; 200142 a
// service given to the encapsulator. The data are valid with an encapsulator and a powder
// source. Scaling multiplies the powder transfer's amount unless it is a percent.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentServiceSpec;
class EquipmentUnit;
class TransferSpec;

class BatchEncapsulate : public BatchOperation {
 public:
  BatchEncapsulate(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchEncapsulate() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getEncapsulatorUnit() const;
  EquipmentUnit* getPowderSourceUnit() const;
  const TransferSpec* getPowderTransfer() const { return powderTransfer_.get(); }
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const Material* getCapsuleMaterial() const { return capsuleMaterial_.get(); }
  double getEncapsulatingTime() const { return encapsulatingTime_; }
  double getMachineSpeed() const { return machineSpeed_; }
  double getEncapsulationSpeed() const { return encapsulationSpeed_; }
  double getPercentProductRetained() const { return percentRetained_; }
  double getEmptyCapsuleWeight() const { return emptyWeight_; }
  double getFilledCapsuleWeight() const { return filledWeight_; }

 private:
  void readMachineGroup(long stepID);
  void readCapsuleGroup(long stepID);
  std::unique_ptr<TransferSpec> readOptionalTransfer(long stepID, long groupIndex);

  EquipmentUnitList encapsulatorUnits_;
  EquipmentUnitList powderUnits_;
  double encapsulatingTime_ = 0.0;
  double encapsulationSpeed_ = 1e35;
  std::string encapsulationSpeedUnit_;
  double machineSpeed_ = 1e35;
  std::string machineSpeedUnit_;
  double percentRetained_ = 1e35;
  std::unique_ptr<Material> capsuleMaterial_;
  double emptyWeight_ = 1e35;
  double filledWeight_ = 1e35;
  std::unique_ptr<TransferSpec> powderTransfer_;
  std::unique_ptr<TransferSpec> productTransfer_;
  std::unique_ptr<EquipmentServiceSpec> service_;
};

}  // namespace bw
