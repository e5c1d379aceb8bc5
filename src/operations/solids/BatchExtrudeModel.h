#pragma once
// Extruding the condensed material of a feed vessel. The extruded material E is the feed
// transfer's portion of the vessel (TransferPortion.h); over the extrusion time t (s; else
// E / F for a feed flow F converted to kmol/s with the feed's transfer molecular weight and
// density; else default 168, 10000373) it leaves the vessel in a "Transfer stream" to the
// extruder. Charges run into the extruder through the feed sub-model; when they take
// longer, the duration becomes theirs (10000006).
//
// Heat, J: the heat effect Q_eff = q m (q J/kg of the basis mass m) and the heat loss
// Q_loss (HeatLoss.h, signed: a loss is entered negative) are both taken up by the product:
//   T follows from  n [h(T) - h(T0)] = Q_eff + Q_loss.
// The product gets the given SOLID size classes (normalised) and reports their dp50, the
// size where the cumulative fraction reaches 0.5, linear within its class (ISO 9276-2).
// A product percent p (100 when not given) splits it: p / 100 goes to the destination in a
// "Product stream", the rest leaves in a "Product loss stream" to nowhere.
//
// States: the feed vessel's (before, after) pair when it holds anything, the destination's
// when there is one, the charges' sources, the pass-through units' unchanged pairs. A
// duration of 0 moves nothing (10000912). Without a feed unit only the charges are
// extruded. run answers 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchExtrudeModel : public BatchModel {
 public:
  BatchExtrudeModel();
  ~BatchExtrudeModel() override;

  // Not owned.
  void setExtruderUnit(EquipmentUnit* unit) { extruder_ = unit; }
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  // Copies.
  void setFeedContents(const Contents& contents) { feed_ = contents; }
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  // s (the duration), in its own unit, m: each kept when above 0 and not 1e35.
  void setExtrusionTime(double time);
  void setFeedFlowRate(double rate);
  void setFeedFlowRateUnit(const std::string& unit) { feedFlowRateUnit_ = unit; }
  void setAverageParticleSize(double size);
  // Pa; carried, it changes nothing.
  void setPressure(double pressure);
  // Kept when 0 <= x <= 100.
  void setProductPercent(double percent);
  // "TotalContents", "Feed" or "KeyComponent".
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // Carried, it changes nothing.
  void setHeatLossText(const std::string& text) { heatLossText_ = text; }
  // J/kg and W, kept when not 1e35 (0 and below 0 too); m2 kept when above 0.
  void setSpecificHeatEffect(double heat);
  void setHeatLossRate(double rate);
  void setHeatLossReferenceArea(double area);

  int runCalculation() override;

  // After run, J.
  double getHeatEffect() const { return heatEffect_; }
  double getHeatLoss() const { return heatLoss_; }

 private:
  void calculate();
  // Empties what would move over no time (10000912).
  void holdWithoutTime(Contents& moving);

  EquipmentUnit* extruder_ = nullptr;
  const PureComponent* keyComponent_ = nullptr;
  Contents feed_;
  TransferSpec feedTransfer_;
  TransferSpec productTransfer_;
  Array<SizeDistributionElement> sizes_;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double averageParticleSize_ = 1e35;
  double pressure_ = 1e35;
  double productPercent_ = 1e35;
  std::string heatEffectBasis_;
  std::string heatLossText_;
  double specificHeatEffect_ = 1e35;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  double heatEffect_ = 0.0;
  double heatLoss_ = 0.0;
};

}  // namespace bw
