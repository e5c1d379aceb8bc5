#pragma once
// What the transfer and the pressure transfer models are given alike: how much of the
// source's movable contents moves (an amount, kmol, or a percentage), how fast (a time, s,
// or a molar flow, kmol/s) and how much later (a lead time, s); the in-line filter with its
// cake percentages, a second filter and a pass-through unit; a phase change of the moved
// material (phase distribution cases 1002 and 1003); the destination's final temperature
// (K) with the utility to reach it; the fields of the transfer stream. A setter keeps only
// a value its rule allows; anything else leaves the input as it was.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class TransferModelInputs : public BatchModel {
 public:
  // kmol, kmol/s, s, s: only above 0 and given.
  void setAmount(double amount);
  void setFlowRate(double flowRate);
  void setTransferTime(double time);
  void setLeadTime(double time);
  // Only 0 < p <= 100.
  void setPercent(double percent);
  void setProductFlag(char flag) { productFlag_ = flag; }
  // A category of -999999999 is stored as 0.
  void setStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  void setSecondFilterContents(const Contents& contents) { secondFilterContents_ = contents; }
  void setPassThroughContents(const Contents& contents) { passThroughContents_ = contents; }
  // Only 0 <= p <= 100.
  void setPercentSolidsInCake(double percent);
  // Copies; the phase change goes on with a component.
  void setComponentDistribution(const Array<PureComponent>& components, const Array<double>& percents);
  // Only 0 < p <= 100 and given; each switches the phase change on.
  void setPercentSolidsDissolved(double percent);
  void setPercentVaporCondensed(double percent);
  // K; only above 0 and given.
  void setFinalTemperature(double temperature);
  void setUtility(const Utility& utility) { givenUtility_ = std::make_unique<Utility>(utility); }

  // The calculation case (the operation's model variant), then run.
  int runCase(int calculationCase);

  double getTransferTime() const { return transferTime_; }
  double getFlowRate() const { return flowRate_; }

 protected:
  TransferModelInputs() = default;
  TransferModelInputs(const Contents& source, const Contents& destination) : source_(source), destination_(destination) {}

  bool hasFilter() const { return filterContents_.getEquipmentUnit() != nullptr; }
  // The moved material after the phase change asked of it; unchanged when none is.
  Contents changePhases(const Contents& material);
  // J that bring `contents` from t (K) to the final temperature; 0 within 1e-9 K of it.
  double dutyToFinalTemperature(const Contents& contents, double t) const;

  Contents source_;
  Contents destination_;
  double amount_ = 0.0;
  double percent_ = 0.0;
  double transferTime_ = 0.0;
  double flowRate_ = 0.0;
  double leadTime_ = 0.0;
  char productFlag_ = 0;
  long streamCategoryID_ = 0;
  std::string streamLabel_;
  std::string companyCode_;
  Contents filterContents_;
  Contents secondFilterContents_;
  Contents passThroughContents_;
  double percentSolidsInCake_ = 1e35;
  double percentMoistureInCake_ = 1e35;
  bool phaseChange_ = false;
  Array<PureComponent> components_;
  Array<double> distributionPercents_;
  double percentSolidsDissolved_ = 1e35;
  double percentVaporCondensed_ = 1e35;
  double finalTemperature_ = 1e35;
  double heatDuty_ = 0.0;
  std::unique_ptr<Utility> givenUtility_;
  std::unique_ptr<Utility> chosenUtility_;
};

}  // namespace bw
