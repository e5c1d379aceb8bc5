#pragma once
// The operation that cleans one vessel with one wash (operation type 2). Its parameters: the
// vessel, cleaning time and cleaning mode (group 200028, whose vessel makes the data valid),
// the cleaning agent (charge group 200004) and the waste's destination (transfer group
// 200009). Each simulate runs one BatchCleanModel; scaling multiplies the agent's amount.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class ChargeSpec;
class EquipmentUnit;
class TransferSpec;

class BatchClean : public BatchOperation {
 public:
  BatchClean(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchClean() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // s the agent took to come in during the last run; the cleaning emission model adds it to
  // the time of the initial contents.
  double getChargeDuration() const { return chargeDuration_; }

  EquipmentUnit* getVessel() const;
  const ChargeSpec* getCleaningAgent() const { return agent_.get(); }
  const TransferSpec* getWasteDestination() const { return destination_.get(); }
  // s; 1e35 when the row is missing.
  double getCleaningTime() const { return cleaningTime_; }
  const std::string& getCleaningMode() const { return cleaningMode_; }

 private:
  // An agent without a material is what its source vessel holds: its amount and flow rate
  // are converted afresh with that material.
  void drawAgentFromSourceVessel();

  EquipmentUnitList equipment_;
  std::unique_ptr<ChargeSpec> agent_;
  std::unique_ptr<TransferSpec> destination_;
  double cleaningTime_ = 0.0;
  double chargeDuration_ = 0.0;
  std::string cleaningMode_;
};

}  // namespace bw
