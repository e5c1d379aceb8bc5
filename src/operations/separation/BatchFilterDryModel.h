#pragma once
// One cycle of a filter-dryer: filtration, washing, drying, heating or cooling and cake
// discharge, each stage a sub-model that starts from the cake the stage before left in the
// filter-dryer. The model collects the stages' streams, utilities, messages, rows and
// durations, keeps the other units' (before, after) pairs merged to one per unit, and gives
// the filter-dryer one pair of its own: the start of the cycle and the cake at its end.
//
// A stage that is off, whose incoming cake holds nothing, or that leaves no after state held
// by the filter-dryer, is skipped: its result repeats the incoming cake and it adds nothing.
//
// The heel is what the agitator cannot reach: area x clearance x cake dry bulk density (kg),
// reported against the final dry cake when the unit gives both dimensions.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "submodels/material/SubModelCakeDischarge.h"
#include "submodels/material/SubModelDry.h"
#include "submodels/material/SubModelFilter.h"
#include "submodels/material/SubModelHeat.h"
#include "submodels/material/SubModelWashCake.h"

namespace bw {

class BatchFilterDryModel : public BatchModel {
 public:
  // Duration 0; washing, heating and discharge off, drying on.
  BatchFilterDryModel();

  // The filter-dryer's contents at the start; their holding unit is the filter-dryer.
  void setFilterDryerContents(const Contents& contents) { startContents_ = contents; }
  void setWashStage() { washing_ = true; }
  void setHeatStage() { heating_ = true; }
  void setDischargeStage() { discharging_ = true; }
  void setDryingStage(int drying) { drying_ = drying; }

  // The stage sub-models, for the owner to set their inputs.
  SubModelFilter& filtration() { return filtration_; }
  SubModelWashCake& washing() { return washingStage_; }
  SubModelDry& drying() { return dryingStage_; }
  SubModelHeat& heating() { return heatingStage_; }
  SubModelCakeDischarge& discharge() { return dischargeStage_; }

  // Returns 0.
  int runCalculation() override;

  Contents getContentsAfterFiltration() const { return afterFiltration_; }
  Contents getContentsAfterWashing() const { return afterWashing_; }
  Contents getContentsAfterDrying() const { return afterDrying_; }
  Contents getContentsAfterHeating() const { return afterHeating_; }
  // Owned by the filtration stage: valid while the model lives; null before the run.
  Stream* getSlurryStream() const { return slurryStream_; }
  Array<Stream> getWashStreams() const { return washStreams_; }

  // After run: adds the heel rows (and the note of a large heel) and returns the dry cake
  // volume (m3); 0 for a bulk density that is not above 0.
  double computeHeel();

 private:
  // Runs the stage on `incoming` and takes it over; false, with nothing taken, when it left
  // no after state of the filter-dryer. `result` is that after state, else `incoming`.
  bool runStage(Model& stage, const Contents& incoming, Contents& result);
  // The stage's states of other units, its streams, utilities, messages, rows and duration.
  void absorbStage(Model& stage);
  // The first after state of the stage held by the filter-dryer; null when none.
  const Contents* getStageResult(const Model& stage) const;
  void mergeStatePairs();
  bool isFilterDryer(const Contents& contents) const;

  SubModelFilter filtration_;
  SubModelWashCake washingStage_;
  SubModelDry dryingStage_;
  SubModelHeat heatingStage_;
  SubModelCakeDischarge dischargeStage_;
  Contents startContents_;
  bool washing_ = false;
  int drying_ = 1;
  bool heating_ = false;
  bool discharging_ = false;
  bool washed_ = false;
  bool dried_ = false;
  Contents afterFiltration_;
  Contents afterWashing_;
  Contents afterDrying_;
  Contents afterHeating_;
  Stream* slurryStream_ = nullptr;
  Array<Stream> washStreams_;
};

}  // namespace bw
