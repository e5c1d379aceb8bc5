#pragma once
// Separating a vessel's contents into layers and sending each layer on.
//
// Feed. Unless the vessel is its own source, the source's condensed material c (kmol) is
// charged first: a "Percent" amount P takes c P / 100 (P above 100 is held to 100,
// 10000300), an amount a takes a (all of c when it holds less, 10000300), no amount all of
// c. Its time is the given one, else n / F for a flow F (kmol/s), else V / Q_d (m3 over the
// default volumetric flow 279, m3/s; 10000216 and a "Default" row). Further charges run
// through the feed sub-model; the model's duration is the longer of the two.
//
// Reaction by stoichiometry (a reaction set) or, without one, by yield; heat of reaction
// Q_rxn (J). A specific heat effect q (J/kg) gives Q_eff; a heat rate R (W, signed: a loss
// is negative) over t_heat = separation time + duration gives the heat into the vessel
//   Q_loss = R t_heat            or  R t_heat A / A_ref  with a reference area A_ref (m2)
// and the vessel's "Surface Area" A (A_ref itself without one, 10000308).
//
// Thermal mode. "Isothermal": the vessel ends at its temperature before the operation T0,
// with the duty  Q = n [h(T0) - h(T)] + Q_rxn - Q_eff - Q_loss  (J; n kmol, h J/kmol)
// served by a utility. "Adiabatic": the contents take Q_eff - Q_rxn + Q_loss. Otherwise a
// final temperature is held as T0 is for "Isothermal"; a heat input rate H (W) adds
// Q_eff - Q_rxn + Q_loss + H t_heat and the utility serves H t_heat.
//
// Layers. Layers are ordered by their keys (SequenceNumber - 500), the remainder layer
// last; a layer without components that is not the remainder is dropped with a warning.
// When the first layer listing components gives no amount, component j goes to layer i by
// its percentage p_ij; the last layer takes 100 - (p_0j + ... + p_(n-2)j), and shares of
// the others adding up above 100 are scaled to 100 (10000554). Otherwise each layer in
// turn takes its amount through the phase-distribution sub-model and the last takes the
// rest. Vapour stays in the vessel. Each layer not flagged to stay leaves through its
// transfer (the group with the same key, else a default one) after the separation time;
// its time is the given one, else layer / flow (a flow without a unit is m3/s), else
// V / Q_d (10000422). The duration grows by the separation time and the longest transfer.
//
// States: vessel (before, after), then the source (unless the vessel is its own), the
// charges' and the transfers' units folded per unit. run answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "database/OperationComponentSpec.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

class ComponentYieldSpec;
class EquipmentUnit;
class IEquipmentUnit;

class BatchSeparateModel : public BatchModel {
 public:
  BatchSeparateModel();
  ~BatchSeparateModel() override;

  // Copies; the vessel and source units are their holding units.
  void setVesselContents(const Contents& contents);
  void setSourceContents(const Contents& contents);
  // A copy of the feed charge (the operation's stays as read); null is no feed charge.
  void setFeedCharge(const ChargeSpec* charge);
  void setLayers(const Array<OperationComponentSpec>& layers, const Array<long>& keys);
  void setLayerTransfers(const Array<TransferSpec>& transfers, const Array<long>& keys);
  void setRemainderLayerName(const std::string& name) { remainderLayerName_ = name; }
  // s; 1e35 for not given.
  void setSeparationTime(double time) { separationTime_ = time; }
  void setCharges(const Array<ChargeSpec>& charges) { chargeList_ = charges; }
  // Not owned.
  void setYieldSpec(const ComponentYieldSpec* spec) { yieldSpec_ = spec; }
  void setReactions(const Array<Reaction>& reactions) { reactions_ = reactions; }
  // A copy; null keeps the default.
  void setUtility(const Utility* utility);
  void setThermalMode(const std::string& mode) { thermalMode_ = mode; }
  // K, W, J/kg, W, m2; 1e35 for not given.
  void setFinalTemperature(double temperature) { finalTemperature_ = temperature; }
  void setHeatInputRate(double rate) { heatInputRate_ = rate; }
  void setSpecificHeatEffect(double heat) { specificHeatEffect_ = heat; }
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // Not owned.
  void setHeatEffectKeyComponent(const PureComponent* component) { heatEffectKey_ = component; }
  void setHeatLossRate(double rate) { heatLossRate_ = rate; }
  void setHeatLossReferenceArea(double area) { heatLossReferenceArea_ = area; }

  int runCalculation() override;

  // After run.
  const Array<Contents>& getLayerContents() const { return layerContents_; }
  const Array<OperationComponentSpec>& getLayers() const { return layers_; }
  const Array<long>& getTransferKeys() const { return transferKeys_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getSeparationTime() const { return separationTime_; }
  // J.
  double getHeatOfReaction() const { return heatOfReaction_; }
  double getHeatEffect() const { return heatEffect_; }
  double getHeatLoss() const { return heatLoss_; }
  double getHeatDuty() const { return heatDuty_; }

  // The layer steps, in the order calculate calls them.
  void orderLayers();
  bool usesComponentPercents() const;
  void splitByComponentPercents(const Contents& material);
  void splitByAmounts(const Contents& material);
  // Percent of the component that layer i lists; 0 when it does not list it.
  double getLayerComponentPercent(long componentID, int layer) const;
  // s from `startTime` to the end of the last transfer.
  double transferLayers(double startTime);
  // Index of the first transfer of the layer; -1 when none.
  int findLayerTransfer(int layer) const;

 private:
  void calculate();
  void emptyFeed();
  void chargeFeed(Contents& charge);
  void resolveFeedTime(const Contents& charge);
  Stream createFeedStream(const Contents& charge) const;
  void react();
  void heatEffectAndLoss(double heatingTime);
  void heatBalance(double heatingTime);
  void calculateUtility(double duty, double duration);
  void splitLayersByAmount(const Contents& material, int remaining);
  void distributeComponent(const Contents& material, const PureComponent& component, const double* percents,
                           int layerCount);
  void resolveTransferTime(TransferSpec& transfer, const Contents& layer);
  void addLayerMessage(long code, const std::string& text);
  // The sub-model's messages and rows into the layer-step lists.
  void keepLayerResults(const Model& sub);
  void assemble();

  EquipmentUnit* vesselUnit_ = nullptr;
  Contents sourceContents_;
  EquipmentUnit* sourceUnit_ = nullptr;
  std::unique_ptr<ChargeSpec> feedCharge_;
  Array<Reaction> reactions_;
  const ComponentYieldSpec* yieldSpec_ = nullptr;
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> chosenUtility_;
  bool utilityChosen_ = false;
  double finalTemperature_ = 1e35;
  double heatInputRate_ = 1e35;
  double specificHeatEffect_ = 1e35;
  std::string heatEffectBasis_;
  const PureComponent* heatEffectKey_ = nullptr;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  std::string thermalMode_;
  Array<OperationComponentSpec> layers_;
  Array<long> layerKeys_;
  Array<TransferSpec> layerTransfers_;
  Array<long> transferKeys_;
  std::string remainderLayerName_;
  double separationTime_ = 1e35;
  Array<Contents> layerContents_;
  Array<std::string> layerMessages_;
  Array<long> layerMessageCodes_;
  Array<std::string> layerResultDescriptions_;
  Array<std::string> layerResultBases_;
  Array<std::string> layerResultUnits_;
  Array<double> layerResultValues_;
  Array<Contents> transferDestinationStates_;
  Array<Contents> transferFilterStates_;
  Array<Contents> transferPassThroughStates_;
  Array<Stream> transferStreams_;
  Array<Utility> transferUtilities_;

  Stream feedStream_;
  double feedTime_ = 0.0;
  Array<Contents> chargeSourceStates_;
  Array<Contents> chargePassThroughStates_;
  Array<Contents> chargeFilterStates_;
  Array<Stream> chargeStreams_;
  Array<Utility> chargeUtilities_;
  double heatOfReaction_ = 0.0;
  double heatEffect_ = 0.0;
  double heatLoss_ = 0.0;
  double heatDuty_ = 0.0;
};

}  // namespace bw
