#pragma once
// One transfer from a source vessel S into a destination D for one batch.
//
// Amount. Of the movable contents M (S without its vapour, unless the vapour moves too,
// N kmol) the percentage P moves: the given one, else 100 A / N for an amount A (kmol), else
// the share that brings D to a target amount, else the default (operation default 59);
// never above 100. n = N P / 100.
//
// Time t and flow F (kmol/s): t alone gives F = n / t, F alone t = n / F; both or neither
// take the default volumetric flow Q (operation default 36, m3/s) at M's molar density rho:
// F = Q rho, t = n / F. Gravity flow (calculation case 50) drains S through the piping
// while its solids are at most 0.4 of its mass. No transfer is quicker than the minimum
// transfer time (operation default 112, s). The duration is d = t + lead time.
//
// An in-line filter keeps the cake of M (phase distribution case 1006; defaults 52 and 12
// for the percent solids separated and the moisture); the filtrate flows on from lead time
// after the start for t. The moved material may change phases (cases 1002, 1003), and D may
// be brought to a final temperature with a utility (case 20) for the duty
//   Q_d = n_D h(T_D -> T_f)  (J).
// S loses the n kmol moved, D gains what passes the filter.
//
// After run: states source (before, after), filter, destination, second filter and
// pass-through (each pair only for a unit held); streams the transfer stream, then the
// filtrate when it carries material, then the vent streams; the duration is d. run
// always answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;

class BatchTransferModel : public BatchModel {
 public:
  // Duration 0; empty source and destination.
  BatchTransferModel();
  // Copies of both.
  BatchTransferModel(const Contents& source, const Contents& destination);

  // s, kmol/s, kmol, s: only above 0 and given.
  void setTransferTime(double time);
  void setFlowRate(double flowRate);
  void setAmount(double amount);
  void setLeadTime(double time);
  // Only 0 < p <= 100.
  void setPercent(double percent);
  // kmol with the unit in which the target is compared; only above 0 and given.
  void setTargetAmount(double amount, const std::string& unit);
  // Only 0 <= p <= 100.
  void setPercentSolidsInCake(double percent);
  void setPercentMoistureInCake(double percent);
  // Only 0 < p <= 100 and given; each switches the phase change on.
  void setPercentSolidsDissolved(double percent);
  void setPercentVaporCondensed(double percent);
  // Copies; the switch goes on with a component.
  void setComponentDistribution(const Array<PureComponent>& components, const Array<double>& percents);
  // m; only at least 0 and given.
  void setElevation(double elevation);
  // K; only above 0 and given.
  void setFinalTemperature(double temperature);
  // Not owned; null is ignored.
  void setPipingUnit(EquipmentUnit* unit);
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  void setSecondFilterContents(const Contents& contents) { secondFilterContents_ = contents; }
  void setPassThroughContents(const Contents& contents) { passThroughContents_ = contents; }
  // A category of -999999999 is stored as 0.
  void setStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setProductFlag(char flag) { productFlag_ = flag; }
  void setIncludeVapor(int include) { includeVapor_ = include; }
  void setUtility(const Utility& utility) { givenUtility_ = std::make_unique<Utility>(utility); }

  // The calculation case (the operation's model variant), then run.
  int runCase(int calculationCase);
  int run() override;

  // The steps of the run.
  // Percent of the movable contents that brings the destination to the target amount; 0
  // when the filter would keep everything.
  double calculatePercentForTargetAmount(const Contents& movable);
  void calculateTransferTime(const Contents& moved);
  void calculateGravityTransferTime(const Contents& moved);
  void calculateUtility();

  double getTransferTime() const { return transferTime_; }
  double getFlowRate() const { return flowRate_; }
  double getPercent() const { return percent_; }
  double getHeatDuty() const { return heatDuty_; }
  double getPercentSolidsInCake() const { return percentSolidsInCake_; }
  double getPercentMoistureInCake() const { return percentMoistureInCake_; }
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }

 private:
  // Nothing moves: the minimum transfer time with its row, both pairs advanced by it.
  void moveNothing();
  // The cake percentages, each not given taking its default with a row (once).
  void completeCakePercents();
  // The cake the filter keeps of the material (case 1006); its rows and messages join this
  // model's only when `keepResults`.
  Contents separateCake(const Contents& material, bool keepResults);
  Stream createMovedStream(const Contents& material) const;
  // In the target amount's unit.
  double amountInTargetUnit(const Contents& contents) const;
  bool hasFilter() const { return filterContents_.getEquipmentUnit() != nullptr; }

  Contents source_;
  Contents destination_;
  double transferTime_ = 0.0;
  double flowRate_ = 0.0;
  char productFlag_ = 0;
  double amount_ = 0.0;
  double percent_ = 0.0;
  double targetAmount_ = 1e35;
  std::string targetAmountUnit_;
  Contents filterContents_;
  Contents secondFilterContents_;
  double percentMoistureInCake_ = 1e35;
  double percentSolidsInCake_ = 1e35;
  double leadTime_ = 0.0;
  EquipmentUnit* pipingUnit_ = nullptr;
  double elevation_ = 0.0;
  long streamCategoryID_ = 0;
  std::string streamLabel_;
  std::string companyCode_;
  Contents passThroughContents_;
  int distributionSwitch_ = 0;
  Array<PureComponent> components_;
  Array<double> distributionPercents_;
  double percentSolidsDissolved_ = 1e35;
  double percentVaporCondensed_ = 1e35;
  double finalTemperature_ = 1e35;
  double heatDuty_ = 0.0;
  std::unique_ptr<Utility> givenUtility_;
  std::unique_ptr<Utility> chosenUtility_;
  int includeVapor_ = 0;
};

}  // namespace bw
