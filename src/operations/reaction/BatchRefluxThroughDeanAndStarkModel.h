#pragma once
// Reflux through a decanter trap: the pot is fed and reacts (stoichiometric reactions only)
// while it boils for the distillation time plus the boiling time; the overhead of the split
// condenses and, with the decanter on, separates into a top layer (LIQUID2) and a bottom
// layer (LIQUID1), of which the reflux layer returns to the pot while the overhead leaves as
// the distillate. Per component the layers hold top / bottom = ratio:
//   destination "Top Layer" (code 1) at v %:    ratio = v / (100 - v), 1 from 100 % on
//   destination "Bottom Layer" (code 0) at v %: ratio = (100 - v) / v, 1 at 0 % or less
//   partition coefficient K:                    v = 100 K / (K + 1), code 1, so ratio = K
//   code 1 at 0 % or less, code 0 above 100 %, vapour (2) or solid (3): ratio 0
// Reflux layer "Top": the reflux carries ratio x the overhead's bottom-layer moles as top
// layer; "Bottom": the overhead counts as top layer and the reflux carries its moles / ratio
// (none at ratio 0); any other text: no reflux. R = reflux / overhead, and
//   Q_B = Q_s + H_r + n_O (R + 1) dHv(O)
// Without the decanter R = 0 and the overhead goes straight to the receiver.

#include <string>

#include "foundation/Array.h"
#include "operations/reaction/BatchReactDistillModel.h"

namespace bw {

class EquipmentUnit;

class BatchRefluxThroughDeanAndStarkModel : public BatchReactDistillModel {
 public:
  explicit BatchRefluxThroughDeanAndStarkModel(const Contents& reactorContents);

  // Percentages of 1e35 become 0; missing ones take default 265, missing destinations
  // "Bottoms".
  void setComponentSplits(const Array<PureComponent>& components, const Array<double>& percentages,
                          const Array<std::string>& destinations) override;
  // s, added to the distillation time when the run starts; 1e35 ignored.
  void setBoilingTime(double time);
  void setDecanterOn(int on) { decanterOn_ = on != 0; }
  // The first unit given; null ignored.
  void setDecanterUnit(EquipmentUnit* unit);
  // What the decanter holds when the run starts (its free space's gas); empty otherwise.
  void setDecanterContents(const Contents& contents) { decanterContents_ = contents; }
  void setRefluxLayer(const std::string& layer) { refluxLayer_ = layer; }
  // Each replaces the layer split: components with their percentages in their destination
  // layer ("Liquid1" / "Bottom Layer" / "Bottoms" 0, "Liquid2" / "Top Layer" / "Overhead" 1,
  // "Vapor" 2, "Solid" 3; any other text the default's code), or with their partition
  // coefficients K (top over bottom). A default destination none of these names is code 0.
  void setLayerSplitByDestination(const Array<PureComponent>& components, const Array<double>& percentages,
                                  const Array<std::string>& destinations, const std::string& defaultDestination);
  void setLayerSplitByPartition(const Array<PureComponent>& components, const Array<double>& coefficients,
                                const std::string& defaultDestination);

  // The boiling time given the duration; calculation case 0. Returns 0.
  int runCalculation() override;

  // Top over bottom layer of a component: by its layer-split row, else 1 when the default
  // layer is the top one, else 0.
  double getLayerRatio(const PureComponent& component) const;
  // One ratio per component of the overhead's bottom layer, in its order.
  const Array<double>& getLayerRatios() const { return layerRatios_; }
  const Contents& getReflux() const { return reflux_; }
  double getBoilingTime() const { return boilingTime_; }
  bool isDecanterOn() const { return decanterOn_; }
  EquipmentUnit* getDecanterUnit() const { return decanter_; }
  const Array<int>& getLayerCodes() const { return layerCodes_; }
  const Array<double>& getLayerPercentages() const { return layerPercentages_; }

 private:
  void runDecanterReflux();
  // The reflux the decanter returns, from the overhead (moved to the top layer for the
  // "Bottom" reflux layer); R follows.
  void refluxFromDecanter(Contents& overhead);
  // The reflux, condenser and decanter streams, and the decanter's states.
  void addDecanterStreams(const Contents& condensate, double tdew);

  double boilingTime_ = 0.0;
  bool decanterOn_ = false;
  EquipmentUnit* decanter_ = nullptr;  // not owned
  std::string refluxLayer_;
  Array<PureComponent> layerComponents_;
  Array<double> layerPercentages_;
  Array<int> layerCodes_;
  int defaultLayerCode_ = 0;
  Array<double> layerRatios_;
  Contents reflux_;
  Contents decanterContents_;
};

}  // namespace bw
