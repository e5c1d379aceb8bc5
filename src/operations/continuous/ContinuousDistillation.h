#pragma once
// The continuous still (operation type 38): the feed drawn from the source unit splits in
// the still into a distillate and bottoms, each to its own destination
// (ContinuousDistillationModel). Group 200058 names the units, the feed rate and the reflux
// ratio; the split comes from a component table (group 200001), which may instead name a
// stream of the batch as one product; 200029 and 200031 hold the bottoms' and the
// condenser's conditions and the condenser unit; 200011 the reboiler's and condenser's
// utilities. Further feeds come as charge records (group 200004).

#include <memory>
#include <string>

#include "operations/continuous/ContOperation.h"

namespace bw {

class EquipmentUnit;
class OperationComponentSpec;
class TransferSpec;
class Utility;

class ContinuousDistillation : public ContOperation {
 public:
  ContinuousDistillation(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContinuousDistillation() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // Null when not given.
  const OperationComponentSpec* getSplitRecord() const { return split_.get(); }
  const TransferSpec* getBottomsOutlet() const { return bottomsOutlet_.get(); }
  const TransferSpec* getDistillateOutlet() const { return distillateOutlet_.get(); }
  const Utility* getReboilerUtility() const { return reboilerUtility_.get(); }
  const Utility* getCondenserUtility() const { return condenserUtility_.get(); }
  EquipmentUnit* getCondenserUnit() const { return condenserUnit_; }
  // K, Pa; 1e35 when not given.
  double getBottomsTemperature() const { return bottomsTemperature_; }
  double getBottomsPressure() const { return bottomsPressure_; }
  double getCondenserTemperature() const { return condenserTemperature_; }
  double getCondenserPressure() const { return condenserPressure_; }
  double getRefluxRatio() const { return refluxRatio_; }

 private:
  std::unique_ptr<OperationComponentSpec> split_;
  std::unique_ptr<TransferSpec> bottomsOutlet_;
  std::unique_ptr<TransferSpec> distillateOutlet_;
  double bottomsTemperature_ = 1e35;
  double bottomsPressure_ = 1e35;
  std::unique_ptr<Utility> reboilerUtility_;
  EquipmentUnit* condenserUnit_ = nullptr;  // not owned
  double condenserPressure_ = 1e35;
  double condenserTemperature_ = 1e35;
  std::unique_ptr<Utility> condenserUtility_;
  double refluxRatio_ = 1e35;
};

}  // namespace bw
