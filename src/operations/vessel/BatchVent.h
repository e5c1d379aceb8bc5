#pragma once
// The operation that vents one batch vessel to the ambient pressure over a vent time
// (operation type 31): its vessel and vent time (group 200053), the vent stream's label,
// company code and category (200009). The vessel vents with the default pressure and gas.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchVent : public BatchOperation {
 public:
  BatchVent(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchVent() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getVessel() const;
  double getVentTime() const { return ventTime_; }

 private:
  EquipmentUnitList vessels_;
  std::unique_ptr<TransferSpec> exhaust_;
  double ventTime_ = 0.0;
};

// Opens or closes the vents of batch vessels (operation type 51): each unit of group 200054
// with its setting, "Open" (any case) opening it and anything else closing it. Runs no model.
class BatchVentOpenClose : public BatchOperation {
 public:
  BatchVentOpenClose(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchVentOpenClose() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  int getUnitCount() const { return units_.getCount(); }
  const Array<EquipmentUnitList>& getUnits() const { return units_; }

 private:
  Array<std::string> settings_;
  Array<EquipmentUnitList> units_;
};

}  // namespace bw
