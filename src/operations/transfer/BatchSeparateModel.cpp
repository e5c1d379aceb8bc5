/*
 * Computes one batch of a layer separation in a vessel. The vessel first takes the feed and the
 * additional charges, then reacts and exchanges heat, and its contents are divided among the
 * layers, which leave as transfer streams. The setters load the inputs and runCalculation starts
 * calculate, whose steps all work on the shared vesselContents_, so their order matters: heat
 * needs the reaction result, the split needs the ordered layers, and the transfers need the split.
 * Messages and result rows about layers are collected apart and joined to the general ones in
 * assemble, which also builds the final lists of states, streams and utilities.
 */
#include "operations/transfer/BatchSeparateModel.h"

#include <algorithm>
#include <vector>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/HeatLoss.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatEffect.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelPhaseDistribution.h"
#include "submodels/material/SubModelTransferStream.h"

namespace bw {

using namespace transfer;

namespace {

// Keys for getDefault. The one flow default serves both the feed and the layer transfers.
constexpr long kDefaultSeparateFlow = 279;
constexpr long kDefaultSeparationTime = 280;

constexpr long kMessageNothingToSeparate = 10000002;
constexpr long kMessageFeedAboveSource = 10000300;
constexpr long kMessageFeedDefaultFlow = 10000216;
constexpr long kMessageNoSurfaceArea = 10000308;
constexpr long kMessageTransferDefaultFlow = 10000422;
constexpr long kChargeGroup = 200004;
constexpr long kTransferGroup = 200009;
constexpr long kMessageFeedMeasuredDensity = 10000545;
constexpr long kMessageLayerMeasuredDensity = 10000546;
constexpr long kMessageLayerPercentsAbove100 = 10000554;
constexpr long kMessageLayerStays = 10000565;

// Codes handed to the sub-models and helpers, except kVolumeBasis, which is compared with
// getUnitBasis to tell whether a feed flow was given by volume.
constexpr int kAmountCase = 1010;
constexpr int kUtilityCase = 20;
constexpr int kFeedStreamKind = 7;
constexpr int kVolumeBasis = 3;

// The phases shared out when layers are given by component percents. Material in a phase not
// listed here enters no layer on that path and so remains in the vessel.
constexpr PHASE kLayerPhases[] = {LIQUID1, LIQUID2, SOLID, CELL1, CELL2};

// Two distinct objects with the same id count as one unit. Two null pointers are equal as well, so
// a vessel and a source that both lack a unit are treated as the same and no feed is charged.
bool sameUnit(const IEquipmentUnit* a, const IEquipmentUnit* b) {
  if (a == b) return true;
  const auto* x = dynamic_cast<const EquipmentUnit*>(a);
  const auto* y = dynamic_cast<const EquipmentUnit*>(b);
  return x && y && x->getId() == y->getId();
}

}  // namespace

BatchSeparateModel::BatchSeparateModel()
    : specifiedUtility_(std::make_unique<Utility>()), chosenUtility_(std::make_unique<Utility>()) {
  duration_ = 0.0;
}

BatchSeparateModel::~BatchSeparateModel() = default;

// The unit pointer is taken from the contents and becomes null when the unit is not an
// EquipmentUnit. calculate therefore tests it before subtracting the transfer streams.
void BatchSeparateModel::setVesselContents(const Contents& contents) {
  vesselContents_ = contents;
  vesselUnit_ = dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

void BatchSeparateModel::setSourceContents(const Contents& contents) {
  sourceContents_ = contents;
  sourceUnit_ = dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

// Works on a copy, because chargeFeed and resolveFeedTime write the resolved charge time back into
// it. Null clears the charge, and chargeFeed then creates a default one.
void BatchSeparateModel::setFeedCharge(const ChargeSpec* charge) {
  feedCharge_ = charge ? std::make_unique<ChargeSpec>(*charge) : nullptr;
}

// Keys belong to layers by index. A layer beyond the end of the keys uses its index as key in
// orderLayers.
void BatchSeparateModel::setLayers(const Array<OperationComponentSpec>& layers, const Array<long>& keys) {
  layers_ = layers;
  layerKeys_ = keys;
}

// The keys link each transfer to the layer of equal key, not to the layer at the same index.
// orderLayers drops a transfer that has no key or whose key matches no kept layer.
void BatchSeparateModel::setLayerTransfers(const Array<TransferSpec>& transfers, const Array<long>& keys) {
  layerTransfers_ = transfers;
  transferKeys_ = keys;
}

// Null leaves the present Utility in place, so calculateUtility still has an object to pass on.
void BatchSeparateModel::setUtility(const Utility* utility) {
  if (utility) specifiedUtility_ = std::make_unique<Utility>(*utility);
}

// The vent streams are created after calculate on both of its paths, the early return for an empty
// feed included.
int BatchSeparateModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Times add up as follows: with a feed of 600, additional charges of 900, a separation of 3600 and
// a longest transfer of 300, the heating time is 4500, the transfers start at t0 + 4500 and the
// duration ends at 4800.
void BatchSeparateModel::calculate() {
  const double t0 = vesselContents_.getTime();
  // The state before any charge must be the first one stored: heatBalance and calculateUtility
  // read contentsStates_[0] for the starting temperature and time.
  contentsStates_.add(vesselContents_);
  Contents charge = removeVaporPhase(sourceContents_);
  // The test is made on the source without its vapor, so a source holding only vapor counts as
  // empty. Nothing is then charged, reacted or split, and assemble is not reached.
  if (!(charge.getMoles() > 0.0)) {
    emptyFeed();
    return;
  }
  // When the vessel is its own source the material is already in it; charging it again would count
  // it twice.
  const bool feeds = !sameUnit(vesselUnit_, sourceUnit_);
  if (feeds) chargeFeed(charge);

  double chargeDuration = 0.0;
  chargeMaterials(chargeSourceStates_, chargePassThroughStates_, chargeFilterStates_, chargeStreams_,
                  chargeUtilities_, chargeDuration);
  // The feed and the additional charges run side by side, so the longer of the two decides, not
  // their sum.
  duration_ = std::max(feeds ? feedTime_ : 0.0, chargeDuration);
  vesselContents_.setTime(t0 + duration_);

  if (separationTime_ == kNotGiven) {
    separationTime_ = getDefault(kDefaultSeparationTime);
    addResult("Separation Time", "Default", "Time", separationTime_, 0.0, 0.0);
  }
  react();
  const double heatingTime = separationTime_ + duration_;
  heatEffectAndLoss(heatingTime);
  heatBalance(heatingTime);

  // Must come before the split, since both ways of splitting give the rest to the last layer and
  // the transfers are looked up by the new positions.
  orderLayers();
  if (usesComponentPercents()) {
    splitByComponentPercents(vesselContents_);
  } else {
    splitByAmounts(vesselContents_);
  }
  duration_ += separationTime_;
  vesselContents_.addTime(separationTime_);
  const double span = transferLayers(t0 + duration_);
  duration_ += span;
  vesselContents_.addTime(span);
  // The transfer streams are taken off only now, with the vessel's clock already at the end of the
  // last transfer. Streams that start from another unit are passed over, as their material did not
  // come out of the vessel directly.
  for (const Stream& stream : transferStreams_)
    if (vesselUnit_ && sameUnit(stream.getFromUnit(), vesselUnit_)) vesselContents_ -= stream;
  contentsStates_.add(vesselContents_);
  assemble();
}

void BatchSeparateModel::emptyFeed() {
  addMessage(kMessageNothingToSeparate);
  // The feed's charge time counts only when no duration has been set before.
  if (feedCharge_ && feedCharge_->getChargeTime() > 0.0 && duration_ == 0.0) duration_ = feedCharge_->getChargeTime();
  vesselContents_.addTime(duration_);
  contentsStates_.add(vesselContents_);
  // assemble does not run on this path, so the source's two states are added here. They differ
  // only in time, because nothing was drawn.
  if (!sameUnit(vesselUnit_, sourceUnit_)) {
    contentsStates_.add(sourceContents_);
    Contents after = sourceContents_;
    after.addTime(duration_);
    contentsStates_.add(after);
  }
}

// Reduces charge to the amount asked for, and with no amount given takes all of it. The amount is
// compared with moles directly, so it must already be in the unit of getMoles, unless its unit is
// "Percent": 25 percent of 8 gives 2. The time is resolved before the stream is made, because the
// stream's end time and flow depend on it.
void BatchSeparateModel::chargeFeed(Contents& charge) {
  if (!feedCharge_) feedCharge_ = std::make_unique<ChargeSpec>();
  const double a = feedCharge_->getAmount();
  const double available = charge.getMoles();
  if (a > 0.0 && a != kNotGiven) {
    if (equalsIgnoreCase(feedCharge_->getAmountUnit(), "Percent")) {
      double percent = a;
      if (percent > 100.0) {
        // More than the source holds: all of it, as for an amount above what it holds.
        addMessage(kMessageFeedAboveSource, tagOf(sourceUnit_));
        percent = 100.0;
      }
      charge.setMoles(available * percent / 100.0);
    } else if (available >= a) {
      charge.setMoles(a);
    } else {
      addMessage(kMessageFeedAboveSource, tagOf(sourceUnit_));
    }
  }
  resolveFeedTime(charge);
  feedStream_ = createFeedStream(charge);
  vesselContents_ += feedStream_;
}

// A given time wins over a given flow. With neither, the default volume flow is used: a volume of
// 10 at a flow of 0.005 takes 2000. A given flow is divided into moles, so it must already be a
// mole flow. The measured density is reported only where a volume enters the result.
void BatchSeparateModel::resolveFeedTime(const Contents& charge) {
  const double t = feedCharge_->getChargeTime();
  const double f = feedCharge_->getFlowRate();
  const bool measured = charge.getMeasuredDensity() != 0.0;
  if (!(t > 0.0) && !(f > 0.0)) {
    const double flow = getDefault(kDefaultSeparateFlow);
    feedCharge_->setChargeTime(flow > 0.0 ? charge.getVolume() / flow : 0.0);
    if (measured) addMessage(kMessageFeedMeasuredDensity, tagOf(charge.getEquipmentUnit()), "feed");
    addDefaultMessage({kChargeGroup, {100018, 100068}, -1, feedCharge_->getGroupId()}, kMessageFeedDefaultFlow);
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", flow, 0.0, 0.0);
  } else if (!(t > 0.0) && f != kNotGiven) {
    feedCharge_->setChargeTime(charge.getMoles() / f);
    if (getUnitBasis(feedCharge_->getFlowRateUnit()) == kVolumeBasis && measured)
      addMessage(kMessageFeedMeasuredDensity, tagOf(charge.getEquipmentUnit()), "feed");
  }
  feedTime_ = feedCharge_->getChargeTime();
}

// The stream runs on the source's clock, starting at the time of the source contents. A feed time
// of zero gives a mole flow of zero instead of a division by zero.
Stream BatchSeparateModel::createFeedStream(const Contents& charge) const {
  Stream stream = createStreamWithoutVapor(charge);
  stream.setFromUnits(EquipmentUnitList(sourceUnit_));
  stream.setToUnits(EquipmentUnitList(vesselUnit_));
  stream.setSpecifiedUnits(EquipmentUnitList(feedCharge_->getContentsUnit100078()));
  const double start = sourceContents_.getTime();
  stream.setStartTime(start);
  stream.setEndTime(start + feedTime_);
  stream.setMoleFlowRate(feedTime_ > 0.0 ? charge.getMoles() / feedTime_ : 0.0);
  stream.setDescription(getStreamDescription(sourceUnit_, vesselUnit_, kFeedStreamKind));
  stream.setStreamCategoryID(static_cast<int>(feedCharge_->getStreamField100092()));
  stream.setUserLabel(feedCharge_->getStreamLabel());
  stream.setCompanyCode(feedCharge_->getStreamField100091());
  return stream;
}

void BatchSeparateModel::react() {
  // A reaction set takes precedence; the yield is used only when the set is empty. Either way
  // heatOfReaction_ is filled here for the heat balance that follows.
  if (reactions_.isEmpty()) {
    reactByYield(yieldSpec_, heatOfReaction_);
  } else {
    reactByStoichiometry(reactions_, heatOfReaction_);
  }
}

void BatchSeparateModel::heatEffectAndLoss(double heatingTime) {
  // The heat effect is computed only when a specific value is given. Its feed list holds the
  // additional charges, plus the main feed if that carries material, which it does not when the
  // vessel is its own source.
  if (specificHeatEffect_ != kNotGiven) {
    SubModelHeatEffect effect;
    effect.setOperation(operation_);
    effect.setContents(vesselContents_);
    Array<Stream> feeds = chargeStreams_;
    if (feedStream_.getTotalMoles() > 0.0) feeds.add(feedStream_);
    effect.setFeedStreams(feeds);
    effect.setBasis(heatEffectBasis_);
    effect.setSpecificHeatEffect(specificHeatEffect_);
    effect.setKeyComponent(heatEffectKey_);
    effect.run();
    heatEffect_ = effect.getHeatEffect();
    appendResults(effect);
  }
  heatLoss_ = computeHeatLoss(*this, heatLossRate_, heatingTime, heatLossReferenceArea_, vesselUnit_,
                              kMessageNoSurfaceArea);
}

// The modes are tried in order: isothermal, adiabatic, a given final temperature, a given heat
// input rate. If none applies, the temperature stays as it is.
void BatchSeparateModel::heatBalance(double heatingTime) {
  // Finds the duty that brings the contents to the target. The contents keep their old temperature
  // until the utility has been calculated, since the duty is measured from it and calculateUtility
  // passes the contents on.
  const auto holdAt = [&](double target) {
    finalTemperature_ = target;
    heatDuty_ = vesselContents_.getMoles() * vesselContents_.getHeatPerMole(vesselContents_.getTemperature(), target) +
                heatOfReaction_ - heatEffect_ - heatLoss_;
    calculateUtility(heatDuty_, heatingTime);
    vesselContents_.setTemperature(finalTemperature_);
  };
  if (textoptions::heatModes().is(thermalMode_, "Isothermal")) {
    holdAt(contentsStates_[0].getTemperature());
  } else if (textoptions::heatModes().is(thermalMode_, "Adiabatic")) {
    // This is the duty equation of holdAt with the duty set to zero and solved for the heat taken
    // up. With a reaction heat of -500, a heat effect of 0 and a heat loss value of -100, the
    // contents take up 400.
    takeUpHeat(*this, vesselContents_, heatEffect_ - heatOfReaction_ + heatLoss_);
  } else if (finalTemperature_ != kNotGiven) {
    holdAt(finalTemperature_);
  } else if (heatInputRate_ != kNotGiven) {
    // The heating is tried on a copy to learn the final temperature, which calculateUtility needs
    // while vesselContents_ is still at the old one.
    Contents heated = vesselContents_;
    takeUpHeat(*this, heated, heatEffect_ - heatOfReaction_ + heatLoss_ + heatInputRate_ * heatingTime);
    finalTemperature_ = heated.getTemperature();
    heatDuty_ = heatInputRate_ * heatingTime;
    calculateUtility(heatDuty_, heatingTime);
    vesselContents_.setTemperature(finalTemperature_);
  }
}

// Needs finalTemperature_ to be set by the caller first. A duty of zero picks no utility, so
// utilityChosen_ stays unchanged and assemble adds none from here.
void BatchSeparateModel::calculateUtility(double duty, double duration) {
  if (duty == 0.0) return;
  calculateUtilityUsage(vesselUnit_, &vesselContents_, specifiedUtility_.get(), chosenUtility_, duty,
                        finalTemperature_, contentsStates_[0].getTime(), duration, kUtilityCase, messages_,
                        messageCodes_, 0.0, 0.0, kNotGiven);
  utilityChosen_ = chosenUtility_ != nullptr && chosenUtility_->getMaterialId() != 0;
}

// --- Layers ---

void BatchSeparateModel::addLayerMessage(long code, const std::string& text) {
  // Text and code are added together so that the two arrays keep equal length and matching
  // indices.
  layerMessages_.add(text);
  layerMessageCodes_.add(code);
}

void BatchSeparateModel::keepLayerResults(const Model& sub) {
  // A message without a code of its own gets 0, which keeps the codes in step with the texts.
  for (int i = 0; i < sub.getMessages()->getCount(); ++i)
    addLayerMessage(i < sub.getMessageCodes()->getCount() ? (*sub.getMessageCodes())[i] : 0,
                    (*sub.getMessages())[i]);
  layerResultDescriptions_.append(*sub.getResultDescriptions());
  layerResultBases_.append(*sub.getResultBases());
  layerResultUnits_.append(*sub.getResultUnits());
  layerResultValues_.append(*sub.getResultValues());
}

// Drops layers without data, sorts the others by key, puts the remainder last and renumbers layers
// and transfers by position. With keys 5, 2 and 9 and the layer of key 2 as remainder, the order
// becomes 5, 9, 2 with new keys 0, 1, 2, and the transfer of key 9 now has key 1.
void BatchSeparateModel::orderLayers() {
  struct Kept {
    int index;
    long key;
    bool remainder;
  };
  std::vector<Kept> kept;
  for (int i = 0; i < layers_.getCount(); ++i) {
    const std::string name = layers_[i].getText100043();
    const bool remainder = !remainderLayerName_.empty() && equalsIgnoreCase(name, remainderLayerName_);
    // The remainder layer may come without components, as it receives what the others leave.
    if (!remainder && layers_[i].getComponentCount() == 0) {
      // A warning of its own, without a message number.
      addLayerMessage(0, "Warning: No separation data is specified for layer: " + name +
                             ". Computations for this layer will not be performed!");
      continue;
    }
    kept.push_back({i, i < layerKeys_.getCount() ? layerKeys_[i] : i, remainder});
  }
  // The stable sort keeps layers of equal key in the order they were given.
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.key < b.key; });
  // Of several layers named as the remainder, the first takes the last place.
  const auto first = std::find_if(kept.begin(), kept.end(), [](const Kept& k) { return k.remainder; });
  // Rotating, unlike swapping with the last element, keeps the other layers in key order.
  if (first != kept.end()) std::rotate(first, first + 1, kept.end());

  Array<OperationComponentSpec> ordered;
  Array<long> newKeys;
  for (std::size_t position = 0; position < kept.size(); ++position) {
    ordered.add(layers_[kept[position].index]);
    newKeys.add(static_cast<long>(position));
  }
  Array<TransferSpec> transfers;
  Array<long> transferKeys;
  for (int t = 0; t < layerTransfers_.getCount() && t < transferKeys_.getCount(); ++t) {
    // The search stops at the first match, so with duplicate layer keys the transfer goes to the
    // foremost of those layers.
    for (std::size_t position = 0; position < kept.size(); ++position) {
      if (kept[position].key != transferKeys_[t]) continue;
      transfers.add(layerTransfers_[t]);
      transferKeys.add(static_cast<long>(position));
      break;
    }
  }
  layers_ = ordered;
  layerKeys_ = newKeys;
  layerTransfers_ = transfers;
  transferKeys_ = transferKeys;
}

// The first layer with components decides for all of them: no amount there means component
// percents. If no layer has components, the percent split is used, which puts everything into the
// last layer.
bool BatchSeparateModel::usesComponentPercents() const {
  for (const OperationComponentSpec& layer : layers_)
    if (layer.getComponentCount() > 0) return layer.getValue100004() == kNotGiven;
  return true;
}

// A component the layer does not list, or one without a value at its index, counts as 0 percent.
double BatchSeparateModel::getLayerComponentPercent(long componentID, int layer) const {
  if (layer < 0 || layer >= layers_.getCount()) return 0.0;
  const OperationComponentSpec& spec = layers_[layer];
  const Array<PureComponent>& components = spec.getComponents();
  const Array<double>& values = spec.getValueList100235();
  for (int j = 0; j < components.getCount(); ++j)
    if (components[j].getComponentID() == componentID) return j < values.getCount() ? values[j] : 0.0;
  return 0.0;
}

// The same percents apply to each listed phase, so a component keeps its distribution over the
// phases in every layer that receives it.
void BatchSeparateModel::distributeComponent(const Contents& material, const PureComponent& component,
                                             const double* percents, int layerCount) {
  for (PHASE phase : kLayerPhases) {
    const double m = material.getComponentMolesInPhase(phase, component);
    if (!(m > 0.0)) continue;
    for (int i = 0; i < layerCount; ++i) layerContents_[i].addComponentToPhase(phase, component, percents[i] * m / 100.0);
  }
}

// The last layer gets what the others leave, and a percent given for it is overwritten. Percents
// of 30 and 20 in the first two of three layers leave 50 for the third. If they are 80 and 40, the
// sum of 120 is scaled to 66.7 and 33.3, the third gets 0 and a message is added. A single layer
// receives 100 percent.
void BatchSeparateModel::splitByComponentPercents(const Contents& material) {
  const int n = layers_.getCount();
  layerContents_.removeAll();
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    Contents layer;
    layer.setEquipmentUnit(vesselUnit_);
    layer.setTime(material.getTime());
    layerContents_.add(layer);
  }
  std::vector<double> p(static_cast<std::size_t>(n));
  for (const PureComponent& component : material.getPureComponentList()) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) p[i] = getLayerComponentPercent(component.getComponentID(), i);
    for (int i = 0; i + 1 < n; ++i) sum += p[i];
    if (sum > 100.0) {
      for (int i = 0; i + 1 < n; ++i) p[i] = p[i] / sum * 100.0;
      p[n - 1] = 0.0;
      addLayerMessage(kMessageLayerPercentsAbove100,
                      formatErrorMessage(kMessageLayerPercentsAbove100, component.getCommonName()));
    } else {
      p[n - 1] = 100.0 - sum;
    }
    distributeComponent(material, component, p.data(), n);
  }
  for (Contents& layer : layerContents_) layer.setTemperature(material.getTemperature());
}

void BatchSeparateModel::splitByAmounts(const Contents& material) {
  layerContents_.removeAll();
  // One empty entry per layer is needed up front, because splitLayersByAmount assigns by index.
  for (int i = 0; i < layers_.getCount(); ++i) layerContents_.add(Contents());
  splitLayersByAmount(removeVaporPhase(material), layers_.getCount());
}

// Takes one layer off the material and calls itself with the rest. With three layers, remaining
// runs 3, 2, 1: layers 0 and 1 are drawn by amount and layer 2 gets whatever is left. Each amount
// is thus drawn from what the earlier layers left over, so the order from orderLayers affects the
// result.
void BatchSeparateModel::splitLayersByAmount(const Contents& material, int remaining) {
  const int n = layers_.getCount();
  if (n == 0) return;
  if (remaining <= 1) {
    layerContents_[n - 1] = material;
    return;
  }
  const int k = n - remaining;
  const OperationComponentSpec& layer = layers_[k];
  SubModelPhaseDistribution portion;
  portion.setOperation(operation_);
  portion.setCalculationCase(kAmountCase);
  portion.setContents(material);
  portion.setAmount(layer.getValue100004(), layer.getUnit100004());
  portion.setAmountBasis(layer.getText100236());
  portion.setComponents(layer.getComponents());
  portion.setComponentShares(layer.getValueList100235());
  portion.run();
  keepLayerResults(portion);
  const Array<Contents>& states = *portion.getContentsStates();
  // The second state of the sub-model is the portion drawn. If there is none, the layer stays
  // empty and the whole material passes to the following layers.
  const Contents taken = states.getCount() > 1 ? states[1] : Contents();
  layerContents_[k] = taken;
  layerContents_[k].setEquipmentUnit(vesselUnit_);
  layerContents_[k].setTime(material.getTime());
  Contents rest = material - taken;
  splitLayersByAmount(rest, remaining - 1);
}

// Compares with the position, which works only after orderLayers has renumbered the transfer keys.
// Returns -1 for a layer without a transfer.
int BatchSeparateModel::findLayerTransfer(int layer) const {
  for (int t = 0; t < transferKeys_.getCount() && t < layerTransfers_.getCount(); ++t)
    if (transferKeys_[t] == layer) return t;
  return -1;
}

// Fills in the transfer time if none is given, from the given flow or else from the default volume
// flow and the layer's volume.
void BatchSeparateModel::resolveTransferTime(TransferSpec& transfer, const Contents& layer) {
  // The marker for a missing value is a large positive number and would pass the test t > 0.0
  // below as a real time.
  if (transfer.getTransferTime() == kNotGiven) transfer.setTransferTime(0.0);
  const double t = transfer.getTransferTime();
  const double f = transfer.getFlowRate();
  const bool measured = layer.getMeasuredDensity() != 0.0;
  if (t > 0.0) return;
  if (!(f > 0.0) || f == kNotGiven) {
    const double flow = getDefault(kDefaultSeparateFlow);
    transfer.setTransferTime(flow > 0.0 ? layer.getVolume() / flow : 0.0);
    if (measured) addLayerMessage(kMessageLayerMeasuredDensity,
                                  formatErrorMessage(kMessageLayerMeasuredDensity, tagOf(layer.getEquipmentUnit()),
                                                     "transfer"));
    std::string what = "transfer stream";
    if (IEquipmentUnit* destination = transfer.getDestinationUnit()) what += " to unit: " + destination->getTag();
    addLayerMessage(kMessageTransferDefaultFlow,
                    defaultMessageText({kTransferGroup, {100018, 100068}, -1, transfer.getGroupId()},
                                       kMessageTransferDefaultFlow, what));
    // The row is written straight to the layer arrays, so the conversion to the user's unit is
    // done here.
    layerResultDescriptions_.add("Volumetric Flow Rate");
    layerResultBases_.add("Default");
    const std::string unit = getUnitString("VolumeFlowRate");
    layerResultUnits_.add(unit);
    layerResultValues_.add(unit.empty() ? flow : convertInternalToUserUnits(unit, flow, 0.0, 0.0));
    return;
  }
  // The flow in its unit (m3/s without one), as kmol/s of the layer.
  const double mw = layer.getTransferMolecularWeight();
  const double density = layer.getTransferDensity();
  const std::string flowUnit = transfer.getFlowRateUnit();
  // For example, a flow of 0.001 without a unit at a density of 50 gives 0.05 kmol/s, and a layer
  // of 100 kmol then takes 2000 s.
  const double moleFlow = flowUnit.empty() ? f * density : convertUserToInternalUnits(flowUnit, f, mw, density);
  transfer.setTransferTime(moleFlow > 0.0 ? layer.getNonVaporMoles() / moleFlow : 0.0);
  if (measured)
    addLayerMessage(kMessageLayerMeasuredDensity,
                    formatErrorMessage(kMessageLayerMeasuredDensity, tagOf(layer.getEquipmentUnit()), "transfer"));
}

// The layers leave side by side, each from startTime plus its own delay. The result is the time
// until the last stream ends: a delay of 10 with a duration of 30 gives 40, even if another layer
// is done after 25.
double BatchSeparateModel::transferLayers(double startTime) {
  double span = 0.0;
  for (int i = 0; i < layerContents_.getCount() && i < layers_.getCount(); ++i) {
    // A flagged layer gets no stream, so its material stays in the vessel contents.
    if (layers_[i].getFlag100409()) continue;
    const int found = findLayerTransfer(i);
    // A copy, so the time resolved below does not alter the stored transfer. A layer without a
    // transfer gets a default one and still leaves the vessel, with no destination set.
    TransferSpec transfer = found >= 0 ? layerTransfers_[found] : TransferSpec();
    IEquipmentUnit* destination = transfer.getDestinationUnit();
    if (destination && sameUnit(destination, vesselUnit_)) {
      addLayerMessage(kMessageLayerStays, formatErrorMessage(kMessageLayerStays, layers_[i].getText100043()));
      continue;
    }
    const Contents& layer = layerContents_[i];
    resolveTransferTime(transfer, layer);
    SubModelTransferStream stream;
    stream.setOperation(operation_);
    stream.setBatchNumber(batchNumber_);
    stream.setContents(layer);
    stream.setSourceUnit(vesselUnit_);
    if (destination) stream.setDestinationUnit(destination);
    stream.setTransferSpec(&transfer);
    stream.setStreamKind(kTransferStreamKind);
    stream.setStartTime(startTime + transfer.getStartDelay());
    stream.setDuration(transfer.getTransferTime());
    stream.run();
    transferStreams_.append(*stream.getStreams());
    if (destination) transferDestinationStates_.append(stream.getDestinationStates());
    transferFilterStates_.append(stream.getFilterStates());
    transferPassThroughStates_.append(stream.getPassThroughStates());
    transferUtilities_.append(*stream.getUtilities());
    if (!stream.getStreams()->isEmpty()) span = std::max(span, stream.getEndTime() - startTime);
    appendResults(stream);
  }
  return span;
}

// The states are handed to mergeContentsPairs as before and after pairs, so two must be added at a
// time and in that order.
void BatchSeparateModel::assemble() {
  Array<Contents> units;
  if (!sameUnit(vesselUnit_, sourceUnit_)) {
    units.add(sourceContents_);
    // The source after the feed is its starting contents less the feed stream, dated at the end of
    // that stream.
    Contents after = sourceContents_ - feedStream_;
    after.setTime(feedStream_.getEndTime());
    units.add(after);
  }
  units.append(chargeSourceStates_);
  units.append(transferDestinationStates_);
  contentsStates_.append(mergeContentsPairs(units));
  Array<Contents> filters = chargeFilterStates_;
  filters.append(transferFilterStates_);
  contentsStates_.append(mergeContentsPairs(filters));
  Array<Contents> passThrough = chargePassThroughStates_;
  passThrough.append(transferPassThroughStates_);
  contentsStates_.append(mergeContentsPairs(passThrough));

  // feedStream_ carries no material when the vessel is its own source, and such a stream is left
  // out.
  if (feedStream_.getTotalMoles() > 0.0) streams_.add(feedStream_);
  streams_.append(chargeStreams_);
  streams_.append(transferStreams_);
  utilities_.append(chargeUtilities_);
  if (utilityChosen_) utilities_.add(*chosenUtility_);
  utilities_.append(transferUtilities_);
  // The layer messages and result rows join the general ones only here, behind those already added
  // by the feed, charge and heat steps.
  messages_.append(layerMessages_);
  messageCodes_.append(layerMessageCodes_);
  appendResultRows(layerResultDescriptions_, layerResultBases_, layerResultValues_, layerResultUnits_);
  if (heatOfReaction_ != 0.0) addResult("Reaction Heat", "Calculated", "Energy", heatOfReaction_, 0.0, 0.0);
  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
  if (heatLoss_ != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatLoss_, 0.0, 0.0);
}

}  // namespace bw
