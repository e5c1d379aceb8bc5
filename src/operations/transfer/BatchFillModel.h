#pragma once
// Filling a source vessel's material into containers through a filling unit.
//
// Drawn material s (kmol): the source's liquid and solid, all of it, a "percent" share (at
// most 100, 10000210) or an amount of the transfer record. Time d (s): the fill time, else
// s / F for a fill flow F (converted with s's molecular weight and density), else operation
// default 180 (10000374). Containers: x = s / a for an amount a per container; n = floor(x),
// or the whole number x lies within 1e-9 below. The excess s - n a goes to the excess
// receiver. Each packaging row serves `containers per group` containers with `quantity per
// group` units: ceil(n / containers per group x quantity per group) are used (0 for a row
// without containers per group); a row for the containers themselves (n of them) follows.
//
// States: source (before, after: less s, d later), the excess receiver's pair (plus the
// excess), a pass-through unit's pair. Streams (each only when it carries material): source
// to filling unit, filling unit to the container destination, filling unit to the excess
// receiver; then the vent streams. run answers 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/OperationRecords.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class IEquipmentUnit;

class BatchFillModel : public BatchModel {
 public:
  BatchFillModel();

  // In its user unit until the run converts it; only above 0 and given.
  void setAmountPerContainer(double amount);
  void setAmountPerContainerUnit(const std::string& unit) { amountPerContainerUnit_ = unit; }
  void setContainerMaterialID(long id) { containerMaterialID_ = id; }
  void setContainerName(const std::string& name) { containerName_ = name; }
  void setPackagingList(const Array<PackagingMaterial>& list) { packaging_ = list; }
  // Not owned.
  void setContainerDestination(IEquipmentUnit* unit) { containerDestination_ = unit; }
  void setFillingUnit(IEquipmentUnit* unit) { fillingUnit_ = unit; }
  void setExcessReceiverContents(const Contents& contents) { excessReceiver_ = contents; }
  // s; only above 0 and given.
  void setFillTime(double time);
  // In its user unit; only above 0 and given.
  void setFillFlowRate(double flowRate);
  void setFillFlowRateUnit(const std::string& unit) { fillFlowRateUnit_ = unit; }
  void setTransferSpec(const TransferSpec& spec) { transfer_ = spec; }

  int runCalculation() override;

  Array<PackagingMaterial> getPackagingList() const { return packaging_; }
  // After run.
  int getContainerCount() const { return containers_; }
  double getExcessMoles() const { return excess_; }

 private:
  void fill();

  double amountPerContainer_ = 1e35;
  std::string amountPerContainerUnit_;
  long containerMaterialID_ = 0;
  std::string containerName_;
  Array<PackagingMaterial> packaging_;
  IEquipmentUnit* containerDestination_ = nullptr;
  IEquipmentUnit* fillingUnit_ = nullptr;
  Contents excessReceiver_;
  double fillFlowRate_ = 1e35;
  std::string fillFlowRateUnit_;
  TransferSpec transfer_;
  int containers_ = 0;
  double excess_ = 0.0;
};

}  // namespace bw
