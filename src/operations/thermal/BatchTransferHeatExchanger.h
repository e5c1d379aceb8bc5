#pragma once
// The operation that transfers the condensed contents of a source vessel, or a share of
// them, through an in-line heat exchanger into a destination vessel (operation type 9). Its
// parameters: the source, destination and exchanger, the flow arrangement and the outlet
// temperature (group 200049, whose source and destination make the data valid), the
// transfer (group 200009: amount or percent, flow rate, time, stream fields, product flag,
// pass-through unit) and the exchanger's utility (200011, index 300041). Each simulate runs
// one BatchTransferHeatExchangerModel; scaling multiplies the transfer's amount.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchTransferHeatExchangerModel;

class BatchTransferHeatExchanger : public BatchOperation {
 public:
  BatchTransferHeatExchanger(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchTransferHeatExchanger() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  EquipmentUnit* getSource() const;
  EquipmentUnit* getDestination() const;
  EquipmentUnit* getHeatExchanger() const;
  const std::string& getFlowArrangement() const { return flowArrangement_; }
  // K; 1e35 for a missing row.
  double getOutletTemperature() const { return outletTemperature_; }
  const TransferSpec* getTransferSpec() const { return transferSpec_.get(); }
  const Utility* getUtility() const { return utility_.get(); }

 private:
  // The transfer specification's amount and flow rate in the source's material, and the rest of it.
  void applyTransferSpec(BatchTransferHeatExchangerModel& model, const Contents& source);

  double outletTemperature_ = 0.0;
  EquipmentUnitList source_;
  EquipmentUnitList heatExchanger_;
  std::string flowArrangement_;
  std::unique_ptr<TransferSpec> transferSpec_;
  EquipmentUnitList destination_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
