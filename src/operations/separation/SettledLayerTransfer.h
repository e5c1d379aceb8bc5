#pragma once
// What extraction (type 19) and decanting (type 16) share: the liquid in one vessel settles
// into layers (BatchExtractModel) and one layer leaves through the transfer record; the two
// differ in the group of their own fields and in the layer they move. Only the layer amount
// follows the batch size.
//
// Parameter groups: the operation's own (the vessel 100094, settling time 100068 in s,
// settling rate 100121 in its unit, layer amount 100004 with its unit, amount location
// 100234); 200001 percents (100047, layer texts 100050, default 100099); 200016 ratios
// (100085, default 100099); 200088 partition coefficients (100204, layer 100099); 200096
// amount shares (100235, basis 100236); 200009 the layer's transfer.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ComponentRecoverySpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class SettledLayerTransfer : public BatchOperation {
 public:
  ~SettledLayerTransfer() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The layer amount times the factor, unless not given.
  void scale(double factor) override;

  EquipmentUnit* getVesselUnit() const;
  // s; 0 until read, 1e35 for a row without a value.
  double getSettlingTime() const { return settlingTime_; }
  // m3/s; 1e35 when not given.
  double getSettlingRate() const { return settlingRate_; }
  // In its unit; 1e35 when not given.
  double getLayerAmount() const { return layerAmount_; }
  const std::string& getLayerAmountUnit() const { return layerAmountUnit_; }
  const std::string& getAmountLocation() const { return amountLocation_; }
  const OperationComponentSpec* getPercentRecord() const { return percentRecord_.get(); }
  const OperationComponentSpec* getRatioRecord() const { return ratioRecord_.get(); }
  const ComponentRecoverySpec* getEquilibriumRecord() const { return equilibriumRecord_.get(); }
  const OperationComponentSpec* getSharesRecord() const { return sharesRecord_.get(); }
  const TransferSpec* getTransferRecord() const { return transferRecord_.get(); }

 protected:
  SettledLayerTransfer(long operationID, const std::string& label, IUnitProcedure* owner, long ownGroup,
                       bool transfersBottom);

 private:
  long ownGroup_;
  bool transfersBottom_;
  EquipmentUnitList vesselUnits_;
  double settlingTime_ = 0.0;
  double settlingRate_ = 0.0;
  double layerAmount_ = 0.0;
  std::string layerAmountUnit_;
  std::string amountLocation_;
  std::unique_ptr<OperationComponentSpec> percentRecord_;
  std::unique_ptr<OperationComponentSpec> ratioRecord_;
  std::unique_ptr<ComponentRecoverySpec> equilibriumRecord_;
  std::unique_ptr<OperationComponentSpec> sharesRecord_;
  std::unique_ptr<TransferSpec> transferRecord_;
};

// Moves the bottom layer.
class BatchExtract : public SettledLayerTransfer {
 public:
  BatchExtract(long operationID, const std::string& label, IUnitProcedure* owner)
      : SettledLayerTransfer(operationID, label, owner, 200042, true) {}
};

// Moves the top layer.
class BatchDecant : public SettledLayerTransfer {
 public:
  BatchDecant(long operationID, const std::string& label, IUnitProcedure* owner)
      : SettledLayerTransfer(operationID, label, owner, 200034, false) {}
};

}  // namespace bw
