#pragma once
// The operation that flushes a transfer line with wash liquid (operation type 46). Group
// 200022 names the line's start (100019) and end (100069) units; the data are valid with
// both. Group 200004 is the wash charge (material, amount or "percent" of the source
// vessel's liquid, flow, time, source 100019), group 200009 the spent wash (receiver 100069
// and the stream fields). A wash charge without a material takes the source vessel's
// material, its stored amount and flow converted with it at every simulate. Scaling scales
// the wash charge (a percentage stays).

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchLineFlushModel;
class Contents;

class BatchLineFlush : public BatchOperation {
 public:
  BatchLineFlush(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchLineFlush() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  IEquipmentUnit* getLineStartUnit() const { return lineStartUnits_.getCurrentUnit(); }
  IEquipmentUnit* getLineEndUnit() const { return lineEndUnits_.getCurrentUnit(); }
  const ChargeSpec* getWashCharge() const { return washCharge_.get(); }
  const TransferSpec* getSpentWashRecord() const { return spentWash_.get(); }

 private:
  // A wash without material: the source vessel's material, and the stored amount and flow
  // converted with it.
  void takeSourceMaterial(BatchLineFlushModel& model);

  EquipmentUnitList lineEndUnits_;
  EquipmentUnitList lineStartUnits_;
  std::unique_ptr<ChargeSpec> washCharge_;
  std::unique_ptr<TransferSpec> spentWash_;
};

}  // namespace bw
