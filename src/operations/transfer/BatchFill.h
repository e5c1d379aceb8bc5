#pragma once
// The operation that fills a vessel's material into containers (operation type 77). Group
// 200113 names the source vessel (100019), the filling unit (100094), the container
// material (100260, a packaging material), the amount per container (100004, in its unit),
// the container destination (100030), the excess receiver (100069), the fill time (100068)
// and flow (100018); the data are valid with a source, a filling unit, a container material
// and an amount per container. Group 200009 gives the amount to draw and the stream fields,
// group 200114 the packaging rows (100045 units per group, 100260 material, 100234
// containers per group, by SubGroupIndex). Scaling scales the amount drawn only.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/OperationRecords.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchFill : public BatchOperation {
 public:
  BatchFill(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchFill() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // Each record's name and unit cost (property 4) from the equipment database's packaging
  // materials; a material it lacks keeps an empty name, one without property 4 a cost of 0.
  void namePackagingMaterials(Array<PackagingMaterial>& list) const;

  const Array<PackagingMaterial>& getPackagingList() const { return packaging_; }
  const TransferSpec* getTransferRecord() const { return transfer_.get(); }
  long getContainerMaterialId() const { return containerMaterialID_; }
  // In its unit.
  double getAmountPerContainer() const { return amountPerContainer_; }
  std::string getAmountPerContainerUnit() const { return amountPerContainerUnit_; }

 private:
  void readPackaging(long stepID);

  EquipmentUnitList sourceUnits_;
  EquipmentUnitList fillingUnits_;
  long containerMaterialID_ = 0;
  double amountPerContainer_ = 1e35;
  std::string amountPerContainerUnit_;
  std::string containerName_;
  EquipmentUnitList destinationUnits_;
  EquipmentUnitList excessUnits_;
  double fillTime_ = 0.0;
  double fillFlowRate_ = 1e35;
  std::string fillFlowRateUnit_;
  std::unique_ptr<TransferSpec> transfer_;
  Array<PackagingMaterial> packaging_;
};

}  // namespace bw
