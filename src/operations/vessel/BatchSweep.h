#pragma once
// The operation that starts (label "Start-Sweep", any case) or stops (any other label) a gas
// sweep through one batch vessel (operation types 33 and 34). Its parameters: the vessel and
// sweep final pressure (group 200048), the sweep gas with its supplying unit and flow rate
// (200004), the exhaust stream's label, company code and category (200009).

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchSweep : public BatchOperation {
 public:
  BatchSweep(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchSweep() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getVessel() const;
  const ChargeSpec* getSweepGas() const { return sweepGas_.get(); }

 private:
  std::unique_ptr<ChargeSpec> sweepGas_;
  EquipmentUnitList vessels_;
  std::unique_ptr<TransferSpec> exhaust_;
  double sweepFinalPressure_ = 0.0;
};

}  // namespace bw
