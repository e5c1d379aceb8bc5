#pragma once
// The reactive distillation operation (operation type 52): a reactor whose contents react
// (the reactions of one reaction data set, or a reaction by yields) while they are boiled
// under a reflux condenser; the overhead goes to the distillate transfer's receiver. It reads
// the batch distillation's groups (bottoms 200029, condenser 200031, exchanger 200056,
// component split 200001, distilled amount 200096, utilities 200011 / 300014 and 300015, the
// distillate transfer 200009, the charges) with its own main group 200046 (reactor 100094,
// time 100068, reflux ratio 100062, reaction data set 100057) and the yield group 200015.
// The data are valid with a reactor and a data set id other than 0 or two yield components.
// Each simulate runs one BatchReactDistillModel in the variant of the ModelTypeID; a run's
// chosen reboiler utility serves the next runs until the data are read again.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "operations/framework/YieldLists.h"
#include "operations/thermal/BatchStillOperation.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

class BatchReactDistillModel;

class BatchReactDistill : public BatchStillOperation {
 public:
  BatchReactDistill(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchReactDistill() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  Array<Reaction> getReactions() const override { return reactions_; }
  // The distillation's plots, the "Reaction Text" row and the utility-flow plot.
  bool writeOperationDetails() override;
  // The condenser temperature as read (1e35 when not given).
  double getSpecificValue1() const override;

  long getReactionDataSetId() const { return reactionDataSetId_; }
  const YieldLists& getYieldLists() const { return yields_; }
  const Utility* getHeatingUtility() const { return heatingUtility_.get(); }

 protected:
  // A kind of its own whose main group (reactor 100094, time 100068, reaction data set
  // 100057) is of the given type.
  BatchReactDistill(long operationID, const std::string& label, IUnitProcedure* owner, long mainGroupType);
  // The model of the kind on the reactor's contents, and its run once every input is set.
  virtual std::unique_ptr<BatchReactDistillModel> createModel(const Contents& reactor) const;
  virtual void runModel(BatchReactDistillModel& model);

 private:
  const long mainGroupType_;
  long reactionDataSetId_ = 0;
  Array<Reaction> reactions_;
  YieldLists yields_;
  std::unique_ptr<PureComponent> keyComponent_;
  std::string keyComponentPhase_;
  double heatOfReactionPerMass_ = 0.0;
  double condenserTemperatureRead_ = 1e35;
  double bottomsPressureRead_ = 1e35;
};

}  // namespace bw
