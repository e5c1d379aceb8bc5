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

#include <string>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/transfer/TransferModelInputs.h"

namespace bw {

class EquipmentUnit;

class BatchTransferModel : public TransferModelInputs {
 public:
  // Duration 0; empty source and destination.
  BatchTransferModel();
  // Copies of both.
  BatchTransferModel(const Contents& source, const Contents& destination);

  // kmol with the unit in which the target is compared; only above 0 and given.
  void setTargetAmount(double amount, const std::string& unit);
  // Only 0 <= p <= 100.
  void setPercentMoistureInCake(double percent);
  // m; only at least 0 and given.
  void setElevation(double elevation);
  // Not owned; null is ignored.
  void setPipingUnit(EquipmentUnit* unit);
  void setIncludeVapor(int include) { includeVapor_ = include; }

  int runCalculation() override;

  // The steps of the run.
  // Percent of the movable contents that brings the destination to the target amount; 0
  // when the filter would keep everything.
  double calculatePercentForTargetAmount(const Contents& movable);
  void calculateTransferTime(const Contents& moved);
  void calculateGravityTransferTime(const Contents& moved);
  void calculateUtility();

  double getPercent() const { return percent_; }
  double getHeatDuty() const { return heatDuty_; }
  double getPercentSolidsInCake() const { return percentSolidsInCake_; }
  double getPercentMoistureInCake() const { return percentMoistureInCake_; }
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }

 private:
  // Nothing moves: the minimum transfer time with its row, both pairs advanced by it.
  void moveNothing();
  // The cake the filter keeps of the material (case 1006), each cake percentage not given
  // taking its default with a row (once); the filter's rows and messages join this model's
  // only when `keepResults`.
  Contents separateCake(const Contents& material, bool keepResults);
  Stream createMovedStream(const Contents& material) const;
  // In the target amount's unit.
  double amountInTargetUnit(const Contents& contents) const;

  double targetAmount_ = 1e35;
  std::string targetAmountUnit_;
  EquipmentUnit* pipingUnit_ = nullptr;
  double elevation_ = 0.0;
  int includeVapor_ = 0;
};

}  // namespace bw
