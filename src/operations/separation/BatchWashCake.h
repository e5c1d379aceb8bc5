#pragma once
// The cake-wash operation (operation type 24): washes the cake a unit holds with a solvent
// charge and sends the spent wash on (BatchWashCakeModel). The solvent charge follows the
// batch size.
//
// Parameter groups: 200050 the unit (100094; data valid with it), the number of washes
// (100045, truncated) and the wash type (100073); 200002 the extra time of every wash
// (100116); 200004 index 300056 the wash solvent; 200009 the spent-wash outlet; 200003 the
// solids that dissolve; the cake record 200158, replaced by 200001 index 300054 (percents
// that stay in the cake) and then by 200001 index 300055 (percents that leave with the wash).

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchWashCake : public BatchOperation {
 public:
  BatchWashCake(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchWashCake() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The wash-solvent charge.
  void scale(double factor) override;

  // In a plan's later batches the solvent comes from the unit of the same requested id that
  // this batch selected, unless the charge's unit is an inventory location or already this
  // batch's. The charge keeps the unit for the rest of the run.
  void selectWashSourceForBatch(int batch);

  EquipmentUnit* getWashUnit() const;
  // Truncated toward zero; 0 when not given.
  double getNumberOfWashes() const { return numberOfWashes_; }
  std::string getWashType() const { return washType_; }
  // s; 1e35 for a row without a value.
  double getExtraWashTime() const { return extraWashTime_; }
  // Null when the operation has none.
  const ChargeSpec* getWashSolventCharge() const { return charges_.isEmpty() ? nullptr : &charges_[0]; }
  const TransferSpec* getSpentWashTransfer() const { return transfer_.get(); }
  const OperationComponentSpec* getDissolutionRecord() const { return dissolution_.get(); }
  const OperationComponentSpec* getCakeRecord() const { return cakeRecord_.get(); }

 private:
  EquipmentUnitList washUnits_;
  double numberOfWashes_ = 0.0;
  std::string washType_;
  double extraWashTime_ = 0.0;
  std::unique_ptr<TransferSpec> transfer_;
  std::unique_ptr<OperationComponentSpec> dissolution_;
  std::unique_ptr<OperationComponentSpec> cakeRecord_;
};

}  // namespace bw
