#pragma once
// A vessel's liquid settles into a top and a bottom layer, and one layer leaves as a
// transfer stream (the bottom for extraction, the top for decanting). What is not
// transferred (the other layer, the vapour, and in the equilibrium split the solids and
// cells) stays in the vessel.
//
// Settling: a rate R (m3/s) without a time settles the vapour-free volume in V / R s.
//
// Layers, by the first split that has a list:
//   partition coefficients K_i (mole fraction top / bottom): the top-layer fraction psi of
//     the liquid N (LIQUID1 + LIQUID2, kmol) solves
//       f(psi) = sum z_i / ((K_i - 1) psi + 1) - r(psi) = 0,
//     z_i the listed components' feed fractions, S = sum z_i; the unlisted liquid A = N (1 - S)
//     goes wholly to the equilibrium layer. "Top": r = 1 on psi in [A/N, 1]; "Bottom":
//     r = 1 - t / (1 - psi), t = 1 - S, on psi in [0, S]. The root is searched on a grid of 40
//     steps over that range (the last sign change or exact zero wins; psi = 0 is the trivial
//     root x = z and never taken) and refined by bisection; with f not positive at the top
//     of the range, or no root, everything listed stays in the bottom (10000207). The
//     layers get x_i (1 - psi) N and K_i x_i psi N of component i, x_i = z_i / ((K_i - 1) psi + 1),
//     shared between LIQUID1 and LIQUID2 as the listed components are in the vessel.
//   amount shares: the phase-distribution amount case takes the given amount of the listed
//     components as the layer the amount location names ("Top", else the bottom); the rest
//     of the vapour-free contents is the other layer.
//   percents (else): component i sends p_i % of its LIQUID1, LIQUID2 and SOLID to the top
//     (code 0: p_i, code 1: 100 - p_i, else the default layer's 100 or 0); components
//     without a row go with the default layer (the bottom unless set to the top).
//
// Transfer of the layer (n kmol, V m3): the given time alone, the given flow (m3/s) alone,
// else the default flow 51 (10000074 and its row); never under the minimum time 112.
// Duration = settling + start delay + transfer. States: the vessel (before, after), then the
// destination's, the in-line filter's and the pass-through unit's pairs. run answers 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class TransferSpec;

class BatchExtractModel : public BatchModel {
 public:
  // Layer codes.
  static constexpr int kTop = 0;
  static constexpr int kBottom = 1;
  static constexpr int kVapour = 2;
  static constexpr int kSolid = 3;
  // A layer text that names no layer: the component keeps the default layer.
  static constexpr int kKeepDefault = -1;

  BatchExtractModel();

  // The split setters: each replaces the component list and its own lists. A layer text
  // that names no layer keeps the default layer for its row; a default text that names no
  // layer leaves the default layer as it was (the bottom until set).
  void setPercentSplit(const Array<PureComponent>& components, const Array<double>& percents,
                       const Array<std::string>& layerTexts, const std::string& defaultLayer);
  // Ratio r (top : bottom) gives the top 100 r / (r + 1) %.
  void setRatioSplit(const Array<PureComponent>& components, const Array<double>& ratios,
                     const std::string& defaultLayer);
  // 1e35 acts as 1; the layer is "Top" or "Bottom" (anything else "Bottom").
  void setPartitionCoefficients(const Array<PureComponent>& components, const Array<double>& coefficients,
                                const std::string& layer);
  // 1e35 reads 0; the basis is "mass" or "mole" (anything else "Mole").
  void setAmountShares(const Array<PureComponent>& components, const Array<double>& shares,
                       const std::string& basis);
  // The unit text is always kept, the amount when above 0 and not 1e35.
  void setLayerAmount(double amount, const std::string& unit);
  void setAmountLocation(const std::string& location) { amountLocation_ = location; }
  void transferBottomLayer() { transferBottom_ = true; }
  void transferTopLayer() { transferBottom_ = false; }
  // s, m3/s, m3/s, s: each kept when above 0 and not 1e35.
  void setSettlingTime(double time);
  void setSettlingRate(double rate);
  void setVolumetricFlowRate(double flow);
  void setTransferTime(double time);
  // Not owned; null is none.
  void setTransferSpec(TransferSpec* transfer) { transfer_ = transfer; }

  int runCalculation() override;
  void calculate();

  // The splits, on the vessel contents; each fills the top and bottom layers.
  void splitByPercent();
  void splitByAmount();
  void splitByPartition();

  // After run.
  const Contents& getTopLayer() const { return top_; }
  const Contents& getBottomLayer() const { return bottom_; }
  int getDefaultLayer() const { return defaultLayer_; }
  const Array<int>& getLayerCodes() const { return layerCodes_; }
  const Array<double>& getPercents() const { return percents_; }
  const Array<double>& getPartitionCoefficients() const { return coefficients_; }
  const Array<double>& getAmountShares() const { return shares_; }
  const std::string& getEquilibriumLayer() const { return equilibriumLayer_; }
  const std::string& getAmountBasis() const { return amountBasis_; }
  double getLayerAmount() const { return layerAmount_; }
  // The top-layer fraction of the liquid the equilibrium split found (0 without a root).
  double getTopFraction() const { return topFraction_; }
  // Evaluations of the balance function in the last equilibrium split.
  int getBalanceEvaluations() const { return evaluations_; }
  // s.
  double getSettlingTime() const { return settlingTime_; }
  double getTransferDuration() const { return transferDuration_; }

 private:
  struct Balance;
  // Both layers empty, the settled vessel as it stands.
  void startLayers();
  // psi of the equilibrium split; 0 with message 10000207 when there is no root.
  double findTopFraction(const Balance& balance);
  void transferLayer(Contents& layer, double startTime);

  double settlingRate_ = 0.0;
  double settlingTime_ = 0.0;
  Array<PureComponent> components_;
  Array<int> layerCodes_;
  Array<double> percents_;
  Array<double> shares_;
  int defaultLayer_ = kBottom;
  Array<double> coefficients_;
  std::string equilibriumLayer_;
  double layerAmount_ = 0.0;
  std::string layerAmountUnit_;
  std::string amountLocation_;
  std::string amountBasis_;
  Contents destination_;
  double flowRate_ = 0.0;
  double transferTime_ = 0.0;
  bool transferBottom_ = true;
  TransferSpec* transfer_ = nullptr;

  Contents top_;
  Contents bottom_;
  // The vessel after settling: both layers and what no layer takes, phase by phase.
  Contents settled_;
  // The equilibrium split shares the listed liquid between the phases anew.
  bool relayered_ = false;
  double topFraction_ = 0.0;
  int evaluations_ = 0;
  double transferDuration_ = 0.0;
};

}  // namespace bw
