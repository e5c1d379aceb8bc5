#pragma once
// Pulverizing a portion of a source vessel in a gas stream. The portion F is the feed
// transfer's part of the source's non-vapour contents (TransferPortion.h); over the
// pulverize time t (s; else F / R for a feed rate R converted to kmol/s with the source's
// transfer molecular weight and density; else default 167, 10000398) it passes the
// pulverizer with two gases:
//   pulverize gas  the given material (all vapour, else 10000118), else the material of
//                  default 198 (10000120), at flow Q2 (m3/s; default 193);
//   feed gas       the given material (all vapour, else 10000119) at flow Q1 (default 194),
//                  none without one;
// each gas amount n = the gas material set to the volume Q t at its given pressure and its
// own temperature (an ideal gas: n = p Q t / (R T)), then brought to its given temperature.
// The mixture M = F + gases is reported, not heated: the overall energy requirement, J,
//   E = n_M [h(T_op) - h(T_M)] - Q_effect - Q_loss,
// with T_op the operating temperature (T_M when not given), Q_effect from the heat-effect
// sub-model on M and Q_loss = rate x t x A / A_ref (HeatLoss.h; 10000399 without a
// "Surface Area"); no utility is sized.
// The product P, M's non-vapour part, takes the given SOLID size classes (dp50 reported);
// a product percent p (100 when not given) sends p / 100 of P in a "Product stream" to the
// outlet's destination and the rest, with all of M's vapour, in an "Exhaust gas stream" at
// the lower pressure of the two gas materials (Pa); both at T_op.
//
// States: the source's (before, after) pair when it holds anything, the product
// destination's, the exhaust destination's, the pass-through units' unchanged pairs; none
// for the pulverizer. A duration of 0 moves nothing (10000912). run answers 0.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchPulverizeModel : public BatchModel {
 public:
  BatchPulverizeModel();
  ~BatchPulverizeModel() override;

  // One of the two gases: its material, the unit it comes from (not owned), its flow (m3/s),
  // pressure (Pa) and temperature (K), each kept when above 0 and not 1e35.
  struct Gas {
    Material material;
    EquipmentUnit* unit = nullptr;
    double flowRate = 1e35;
    double pressure = 1e35;
    double temperature = 1e35;
  };

  // Not owned.
  void setPulverizerUnit(EquipmentUnit* unit) { pulverizer_ = unit; }
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  // Copies.
  void setSourceContents(const Contents& contents) { source_ = contents; }
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setExhaustTransfer(const TransferSpec& transfer) {
    exhaustTransfer_ = std::make_unique<TransferSpec>(transfer);
  }
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  // s (the duration), in its own unit, K: each kept when above 0 and not 1e35.
  void setPulverizeTime(double time);
  void setFeedFlowRate(double rate);
  void setFeedFlowRateUnit(const std::string& unit) { feedFlowRateUnit_ = unit; }
  void setOperatingTemperature(double temperature);
  // m, kept when 0 or above and not 1e35.
  void setMaximumParticleSize(double size);
  // Kept when 0 <= p <= 100.
  void setProductPercent(double percent);
  // "TotalContents", "Feed" or "KeyComponent".
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // J/kg and W kept when not 1e35 (0 too); m2 kept when above 0.
  void setSpecificHeatEffect(double heat);
  void setHeatLossRate(double rate);
  void setHeatLossReferenceArea(double area);
  // A gas whose material is not all vapour is not taken (10000118, 10000119); its unit and
  // values are.
  void setPulverizeGas(const Gas& gas);
  void setFeedGas(const Gas& gas);

  int runCalculation() override;
  void calculate();

  // After run.
  double getHeatEffect() const { return heatEffect_; }
  double getHeatLoss() const { return heatLoss_; }
  double getOverallEnergyRequirement() const { return overallEnergy_; }

 private:
  // The gas as contents over the duration, added to `mixture`; empty without a vapour
  // material. `defaultFlow` and `flowRow` stand in for a flow not given.
  Contents addGas(Gas& gas, long defaultFlow, const std::string& flowRow, Contents& mixture);
  void addGasStream(const Contents& gas, const Gas& from, const std::string& kind);

  EquipmentUnit* pulverizer_ = nullptr;
  const PureComponent* keyComponent_ = nullptr;
  Contents source_;
  TransferSpec feedTransfer_;
  TransferSpec productTransfer_;
  std::unique_ptr<TransferSpec> exhaustTransfer_;
  Array<SizeDistributionElement> sizes_;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double operatingTemperature_ = 1e35;
  double maximumParticleSize_ = 1e35;
  double productPercent_ = 1e35;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 1e35;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  Gas pulverizeGas_;
  Gas feedGas_;
  double heatEffect_ = 0.0;
  double heatLoss_ = 0.0;
  double overallEnergy_ = 0.0;
};

}  // namespace bw
