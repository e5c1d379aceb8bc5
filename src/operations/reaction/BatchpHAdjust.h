#pragma once
// pH adjustment (operation type 35): a neutralisation run as a reaction step in one vessel,
// with one reaction data set, the charges of the neutralising agent, a reaction time, a
// final temperature, a heat mode and an optional heating or cooling utility (group 200055;
// the data are valid when it names a vessel). Each simulate runs the react model's shortcut
// (BatchReactModel::run); scaling multiplies the charges only.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "properties/Reaction.h"

namespace bw {

class EquipmentUnit;

class BatchpHAdjust : public BatchOperation {
 public:
  BatchpHAdjust(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchpHAdjust() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  Array<Reaction> getReactions() const override { return reactions_; }
  bool writeOperationDetails() override;

  // What readData left: 0 for what the group does not hold.
  EquipmentUnit* getVesselUnit() const;
  long getReactionDataSetId() const { return dataSetId_; }
  double getReactionTime() const { return reactionTime_; }
  double getFinalTemperature() const { return finalTemperature_; }
  const std::string& getHeatMode() const { return heatMode_; }
  const Utility* getUtility() const { return utility_.get(); }

 private:
  EquipmentUnitList vessels_;
  long dataSetId_ = 0;
  Array<Reaction> reactions_;
  double reactionTime_ = 0.0;
  double finalTemperature_ = 0.0;
  std::string heatMode_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
