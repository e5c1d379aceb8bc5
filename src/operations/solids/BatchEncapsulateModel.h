#pragma once
// Filling capsules with a powder. The powder taken P (kg) is the transfer's portion of the
// source's condensed material (TransferPortion.h); capsules of filled weight w_f and empty
// weight w_e (kg) hold a fill f = w_f - w_e each, so with r the percent retained (100 when
// not given):
//   total capsules N = P / f,   lost capsules N_l = P (100 - r) / 100 / f,   actual N - N_l
//   shells S = w_e N of the capsule material, lost shells w_e N_l
//   product (P + S) r / 100,    product loss (P + S) (100 - r) / 100
// The theoretical speed is the machine speed (rad/s) / 2 pi x the encapsulator's
// "Number Of Stations" (1 when it has none, 10000514), capsules per second.
//
// Over the encapsulating time (default 268) the powder leaves its source in a "Transfer
// stream" to the encapsulator, the shells come in a "Capsule material stream", and the
// encapsulator sends a "Product stream" to the product destination and a "Product loss
// stream" to nowhere. States: the source's (before, after) pair when it holds anything,
// the destination's when there is one, the pass-through units' unchanged pairs. A time
// of 0 moves nothing (10000912). run answers 0.

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;

class BatchEncapsulateModel : public BatchModel {
 public:
  BatchEncapsulateModel();
  ~BatchEncapsulateModel() override;

  // Not owned.
  void setEncapsulatorUnit(EquipmentUnit* unit) { encapsulator_ = unit; }
  // Copies.
  void setPowderContents(const Contents& contents) { powder_ = contents; }
  void setPowderTransfer(const TransferSpec& transfer) { powderTransfer_ = transfer; }
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setCapsuleMaterial(const Material& material) { capsuleMaterial_ = material; }
  void setEquipmentService(const EquipmentServiceSpec& service);
  // Each kept when above 0 and not 1e35: s (the duration), rad/s, capsules per time in its
  // own unit (carried, not used), kg, kg.
  void setEncapsulatingTime(double time);
  void setMachineSpeed(double speed);
  void setMachineSpeedUnit(const std::string& unit) { machineSpeedUnit_ = unit; }
  void setEncapsulationSpeed(double speed);
  void setEncapsulationSpeedUnit(const std::string& unit) { encapsulationSpeedUnit_ = unit; }
  void setEmptyCapsuleWeight(double weight);
  void setFilledCapsuleWeight(double weight);
  // Kept when 0 <= x <= 100.
  void setPercentProductRetained(double percent);

  int runCalculation() override;

  // After run: the counts, 0 when none were made.
  double getTotalCapsuleCount() const { return totalCount_; }
  double getCapsuleLossCount() const { return lossCount_; }

 private:
  void calculate();
  // Adds the shells of the counted capsules to the product and its loss.
  void fillCapsules(const Contents& powder, Contents& product, Contents& loss);

  EquipmentUnit* encapsulator_ = nullptr;
  Contents powder_;
  TransferSpec powderTransfer_;
  TransferSpec productTransfer_;
  Material capsuleMaterial_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  double machineSpeed_ = 1e35;
  std::string machineSpeedUnit_;
  double encapsulationSpeed_ = 1e35;
  std::string encapsulationSpeedUnit_;
  double percentRetained_ = 1e35;
  double emptyWeight_ = 1e35;
  double filledWeight_ = 1e35;
  double totalCount_ = 0.0;
  double lossCount_ = 0.0;
  Contents shells_;
};

}  // namespace bw
