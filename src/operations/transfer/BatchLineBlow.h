#pragma once
// The operation that blows a transfer line clear with gas (operation type 5). Group 200062
// names the line's source (100019) and destination (100069) vessels with the blow time
// (100068) and pressure (100051); the data are valid with both vessels. Group 200004 is the
// gas (material 100041, flow rate 100018, supply 100019), group 200009 the exhaust
// (destination 100069 and the stream fields). Nothing is scaled.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchLineBlow : public BatchOperation {
 public:
  BatchLineBlow(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchLineBlow() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // The stream in the line (source to destination) of the last simulate, over its blow.
  Stream getLineStream() const { return lineStream_; }

  IEquipmentUnit* getSourceUnit() const { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getDestinationUnit() const { return destinationUnits_.getCurrentUnit(); }
  const ChargeSpec* getGasRecord() const { return gas_.get(); }
  const TransferSpec* getExhaustRecord() const { return exhaust_.get(); }
  // s and Pa; 0 when not given.
  double getBlowTime() const { return blowTime_; }
  double getBlowPressure() const { return blowPressure_; }

 private:
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList destinationUnits_;
  std::unique_ptr<ChargeSpec> gas_;
  std::unique_ptr<TransferSpec> exhaust_;
  double blowTime_ = 0.0;
  double blowPressure_ = 0.0;
  Stream lineStream_;
};

}  // namespace bw
