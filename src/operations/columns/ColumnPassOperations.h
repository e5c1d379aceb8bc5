#pragma once
// The operations that pass one liquid charge through a packed column (ColumnPassModels):
// loading (type 11), equilibrating (43), washing (44) and regenerating (13). Each reads its
// column (100094) from its own group, the charge from group 200004 (with the utility of
// 200011), the outlet from 200009 and its own settings; load, wash and regenerate also read
// what the pass binds or strips (200001 components and percents, 200076 cell phases), the
// wash and regenerate only without a removal percent (100142). Scaling multiplies the
// charge alone.
//
// Valid with a column; the three that need a liquid also with a charge. A load without a
// charge runs with an empty one, which the model meets with its defaults.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class ColumnPassModel;
class EquipmentUnit;

class ColumnPassOperation : public BatchOperation {
 public:
  ~ColumnPassOperation() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  EquipmentUnit* getColumnUnit() const;
  // Null when the operation has none.
  const ChargeSpec* getChargeSpec() const { return charges_.isEmpty() ? nullptr : &charges_[0]; }
  const TransferSpec* getOutlet() const { return outlet_.get(); }

 protected:
  ColumnPassOperation(long operationID, const std::string& label, IUnitProcedure* owner, long groupType,
                      bool needsCharge, bool readsRetention);

  // The operation's own fields of its group, after the column.
  virtual void readSettings(long stepID, long groupID) = 0;
  // Whether the component and cell settings apply (the removal percent replaces them).
  virtual bool usesRetentionLists() const { return true; }
  virtual std::unique_ptr<ColumnPassModel> createModel() = 0;
  // The operation's settings into the model; `drawnFrom` the vessel contents a charge
  // without a material takes (null when it names one or has no such vessel).
  virtual void applySettings(ColumnPassModel& model, const Contents* drawnFrom) = 0;
  // The model has run.
  virtual void takeResults(const ColumnPassModel&) {}
  // Whether a charge that names no material cannot do without a unit to draw from.
  virtual bool chargeDrawsFromItsSource() const { return false; }

  // The component and cell settings read into the model.
  void applyRetentionLists(ColumnPassModel& model) const;

 private:
  long groupType_;
  bool needsCharge_;
  bool readsRetention_;
  EquipmentUnitList columns_;
  std::unique_ptr<TransferSpec> outlet_;
  std::unique_ptr<OperationComponentSpec> componentSettings_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
};

class BatchLoadColumn : public ColumnPassOperation {
 public:
  BatchLoadColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  // m3 of gas the last simulate pushed out of the column (0 before the first); the air
  // emission of the load takes it as its displaced volume.
  double getDisplacedGasVolume() const { return displacedGasVolume_; }

 protected:
  void readSettings(long, long) override {}
  std::unique_ptr<ColumnPassModel> createModel() override;
  void applySettings(ColumnPassModel& model, const Contents* drawnFrom) override;
  void takeResults(const ColumnPassModel& model) override;
  // A load passes the feed it draws.
  bool chargeDrawsFromItsSource() const override { return true; }

 private:
  double displacedGasVolume_ = 0.0;
};

class BatchEquilibriateColumn : public ColumnPassOperation {
 public:
  BatchEquilibriateColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  // s; 0 when not given.
  double getHoldTime() const { return holdTime_; }

 protected:
  void readSettings(long stepID, long groupID) override;
  std::unique_ptr<ColumnPassModel> createModel() override;
  void applySettings(ColumnPassModel& model, const Contents* drawnFrom) override;

 private:
  double holdTime_ = 0.0;
};

class BatchRegenerateColumn : public ColumnPassOperation {
 public:
  BatchRegenerateColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  // s; 0 when not given.
  double getRegenerationTime() const { return regenerationTime_; }
  // 1e35 when not given.
  double getRemovalPercent() const { return removalPercent_; }

 protected:
  void readSettings(long stepID, long groupID) override;
  bool usesRetentionLists() const override { return removalPercent_ == kRemovalNotGiven; }
  std::unique_ptr<ColumnPassModel> createModel() override;
  void applySettings(ColumnPassModel& model, const Contents* drawnFrom) override;

 private:
  static constexpr double kRemovalNotGiven = 1e35;
  double regenerationTime_ = 0.0;
  double removalPercent_ = kRemovalNotGiven;
};

class BatchWashColumn : public ColumnPassOperation {
 public:
  BatchWashColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  // The retained amount as the user entered it, in its unit.
  double getRetainedAmount() const { return retainedAmount_; }
  std::string getRetainedAmountUnit() const { return retainedAmountUnit_; }
  double getRemovalPercent() const { return removalPercent_; }

 protected:
  void readSettings(long stepID, long groupID) override;
  bool usesRetentionLists() const override { return removalPercent_ == kRemovalNotGiven; }
  std::unique_ptr<ColumnPassModel> createModel() override;
  void applySettings(ColumnPassModel& model, const Contents* drawnFrom) override;

 private:
  static constexpr double kRemovalNotGiven = 1e35;
  double retainedAmount_ = 0.0;
  std::string retainedAmountUnit_;
  double removalPercent_ = kRemovalNotGiven;
};

}  // namespace bw
