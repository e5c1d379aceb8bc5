#pragma once
// Milling a portion of a source vessel. The feed F is the feed transfer's portion of the
// source's non-vapour contents (TransferPortion.h); it joins what the mill holds, and over
// the mill time t (s; else the mill's non-vapour moles / R for a feed rate R converted to
// kmol/s with the mill's transfer molecular weight and density; else default 163, 10000398)
// the mill's non-vapour material P leaves it milled:
//   the SOLID phase takes the given size classes (normalised) and reports their dp50;
//   a product percent p (100 when not given) sends p / 100 of P in a "Product stream" to
//   the destination (none: no destination), the rest in a "Product loss stream".
// Heat, J: the contents are brought from their temperature T0 to the final temperature T1
// (T0 when not given); the utility serves the rest of the duty
//   Q = n [h(T1) - h(T0)] - Q_effect - Q_loss,
// with Q_effect from the heat-effect sub-model on the mill's contents (no feed streams) and
// Q_loss = rate x t x A / A_ref (HeatLoss.h; 10000399 without a "Surface Area").
//
// States: the source's (before, after) pair when it holds anything; the destination's; one
// pair when source and destination are the same place (both none included); the mill's
// when it held non-vapour material before the feed (its streams carry that too); the
// pass-through units' unchanged pairs. A duration of 0 moves nothing (10000912). run
// answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class BatchMillModel : public BatchModel {
 public:
  BatchMillModel();
  ~BatchMillModel() override;

  // Copies.
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  void setEquipmentService(const EquipmentServiceSpec& service) {
    service_ = std::make_unique<EquipmentServiceSpec>(service);
  }
  // Not owned.
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  // s (the duration), the rate in its own unit, K, internal speed: each kept when above 0
  // and not 1e35.
  void setMillTime(double time);
  void setFeedFlowRate(double rate);
  void setFeedFlowRateUnit(const std::string& unit) { feedFlowRateUnit_ = unit; }
  void setFinalTemperature(double temperature);
  void setMillSpeed(double speed);
  // m, kept when 0 or above and not 1e35.
  void setMaximumParticleSize(double size);
  // "TotalContents", "Feed" or "KeyComponent".
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // J/kg and W kept when not 1e35 (0 too); m2 kept when above 0.
  void setSpecificHeatEffect(double heat);
  void setHeatLossRate(double rate);
  void setHeatLossReferenceArea(double area);
  // Kept when 0 <= p <= 100.
  void setProductPercent(double percent);

  int runCalculation() override;
  void calculate();

  // The utility for `duty` J that brings `contents` (held by its unit, from its time) to
  // `target` K over `duration` s: the specified one when it serves (a condensing one with
  // option code 1 returning at its supply temperature, 10000092), else the search's
  // (10000080 before it when the specified one cannot serve; 10000394 with the name chosen,
  // 10000081 when none serves). The search runs from `startTime` s; the utility chosen
  // serves from the contents' time for `duration` s. `chosen` receives it (a previous one
  // replaced); the messages go to `model`.
  static void sizeUtility(Model& model, const Contents& contents, Utility* specified, std::unique_ptr<Utility>& chosen,
                          double duty, double target, double duration, double startTime);

  // After run.
  // Neither the feed nor the mill held anything but gas: nothing was milled.
  bool foundNothingToMill() const { return nothingToMill_; }
  double getHeatDuty() const { return heatDuty_; }
  double getHeatEffect() const { return heatEffect_; }
  double getHeatLoss() const { return heatLoss_; }
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }

 private:
  void findDuration();
  void balanceHeat();
  void reportSizes();
  void recordStates(const Contents& millBefore, const Contents& feed, const Contents& product, const Contents& loss);
  void addStreams(const Contents& feed, const Contents& product, const Contents& loss);
  void checkSpeed();

  TransferSpec feedTransfer_;
  TransferSpec productTransfer_;
  Array<SizeDistributionElement> sizes_;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<Utility> chosenUtility_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  const PureComponent* keyComponent_ = nullptr;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double finalTemperature_ = 1e35;
  double millSpeed_ = 1e35;
  double maximumParticleSize_ = 1e35;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 1e35;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  double productPercent_ = 1e35;
  double heatDuty_ = 0.0;
  double heatEffect_ = 0.0;
  double heatLoss_ = 0.0;
  bool nothingToMill_ = false;
};

}  // namespace bw
