#pragma once
// The operation that pressurizes a vessel with a gas or evacuates it (operation types 28
// and 29, one class). Group 200032 names the vessel (it makes the data valid) and the target
// pressure; 200004 the gas to charge, its time, rate and source (the gas of operation
// default 28 when it names none); 200009 the exhaust: its time, volumetric rate, stream
// fields and destination. Nothing scales.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchPresEvac : public BatchOperation {
 public:
  BatchPresEvac(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchPresEvac() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // What readData left.
  double getTargetPressure() const { return targetPressure_; }
  const ChargeSpec* getGasCharge() const { return gasCharge_.get(); }
  const TransferSpec* getExhaust() const { return exhaust_.get(); }

 private:
  std::unique_ptr<ChargeSpec> gasCharge_;
  double targetPressure_ = 0.0;  // Pa; none evacuates towards 0
  EquipmentUnitList vesselUnits_;
  std::unique_ptr<TransferSpec> exhaust_;
};

}  // namespace bw
