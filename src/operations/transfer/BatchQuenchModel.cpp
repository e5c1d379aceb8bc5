/*
 * Works out a quench in one pass through calculate, which both run entry points call, one with a
 * feed vessel's contents and the other with null. Feed and charges are gathered first, the
 * reactions follow, split then leaves its result in top_ and bottom_, and transferLayer turns the
 * selected one into a stream. The setters must be called before the run, because calculate fills
 * the gaps they leave with operation defaults. States are recorded for the feed vessel, quench
 * vessel, destination, pass-through unit and charges, in that order.
 */
#include "operations/transfer/BatchQuenchModel.h"

#include <algorithm>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kDefaultQuenchTime = 29;
// One default flow serves two purposes: the feed into the quench vessel and the layer out of it.
constexpr long kDefaultQuenchFlow = 30;

constexpr long kMessageNothingInPlace = 10000002;
constexpr long kMessageChargesLonger = 10000006;
constexpr long kMessageNoSplit = 10000123;
constexpr long kMessageBelowMinimum = 10000150;
constexpr long kMessageFeedLonger = 10000209;
constexpr long kMessageAbsentComponent = 10000311;
constexpr long kMessageDefaultFlow = 10000312;
constexpr long kMessageNothingFed = 10000313;
constexpr long kMessageMeasuredDensity = 10000546;

constexpr int kPortionCase = 1009;

// Names are tried in order and the first match decides. Only the codes for top and bottom change a
// share in split; vapor, solid and unknown leave the component where the reference layer puts it.
int codeOfLayerName(const std::string& name) {
  const TextOptions& layers = textoptions::splitLayers();
  if (layers.is(name, "Liquid1") || layers.is(name, "Top")) return QuenchCalculation::kTop;
  if (layers.is(name, "Liquid2") || layers.is(name, "Bottom")) return QuenchCalculation::kBottom;
  if (layers.is(name, "Vapor")) return QuenchCalculation::kVapor;
  if (layers.is(name, "Solid")) return QuenchCalculation::kSolid;
  return QuenchCalculation::kUnknownLayer;
}

// Takes its argument by value, so the caller's contents keep their own time and can still be
// recorded as the earlier state.
Contents movedOn(Contents contents, double dt) {
  contents.addTime(dt);
  return contents;
}

}  // namespace

QuenchCalculation::QuenchCalculation() { duration_ = 0.0; }

void QuenchCalculation::setLayerTransferFlowRate(double flowRate) {
  if (usable(flowRate)) layerFlowRate_ = flowRate;
}

// A rejected value leaves the member at its initial marker, which transferLayer reads as not given
// and replaces by volume over flow.
void QuenchCalculation::setLayerTransferTime(double time) {
  if (usable(time)) layerTransferTime_ = time;
}

// A rejected time leaves 0, which calculate replaces by the operation default.
void QuenchCalculation::setQuenchTime(double time) {
  if (usable(time)) quenchTime_ = time;
}

void QuenchCalculation::setLayerStreamInfo(long categoryID, const std::string& label, const std::string& companyCode) {
  layerCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  layerLabel_ = label;
  layerCompanyCode_ = companyCode;
}

void QuenchCalculation::setLayerSplitByPercent(const Array<double>& percents, const Array<PureComponent>& components,
                                               const Array<std::string>& layerNames,
                                               const std::string& referenceLayer) {
  components_ = components;
  percents_ = percents;
  codes_.removeAll();
  // A reference name that matches none of these keeps the layer set before, which is the top on a
  // new model.
  const TextOptions& layers = textoptions::splitDefaultLayers();
  if (layers.is(referenceLayer, "Liquid1") || layers.is(referenceLayer, "Top")) {
    referenceLayer_ = kTop;
  } else if (layers.is(referenceLayer, "Liquid2") || layers.is(referenceLayer, "Bottom")) {
    referenceLayer_ = kBottom;
  } else if (layers.is(referenceLayer, "Gas")) {
    referenceLayer_ = kVapor;
  } else if (layers.is(referenceLayer, "Solid")) {
    referenceLayer_ = kSolid;
  }
  for (const std::string& name : layerNames) codes_.add(codeOfLayerName(name));
}

void QuenchCalculation::setLayerSplitByRatio(const Array<PureComponent>& components, const Array<double>& ratios,
                                             const std::string& referenceLayer) {
  components_ = components;
  codes_.removeAll();
  percents_.removeAll();
  if (textoptions::decanterLayers().is(referenceLayer, "Top")) {
    referenceLayer_ = kTop;
  } else if (textoptions::decanterLayers().is(referenceLayer, "Bottom")) {
    referenceLayer_ = kBottom;
  }
  // Each ratio becomes a percentage on top, so split can use it without knowing where it came
  // from. K = 3 gives 100 * 3 / 4 = 75, so 75 percent goes up and 25 stays below; K = 0.25 gives
  // 20.
  for (double k : ratios) {
    codes_.add(kTop);
    // A ratio of -1 has no split; it puts nothing on top.
    percents_.add(k + 1.0 != 0.0 ? 100.0 * k / (k + 1.0) : 0.0);
  }
}

// The two flags exclude each other once a layer is selected. With neither set, transferLayer
// returns 0 and no layer leaves.
void QuenchCalculation::selectTopLayer() {
  topSelected_ = true;
  bottomSelected_ = false;
}

void QuenchCalculation::selectBottomLayer() {
  topSelected_ = false;
  bottomSelected_ = true;
}

// Builds a table of percentages per component and phase, lets the distribution submodel take out
// the top layer, and gets the bottom by subtraction. Without components both layers stay empty and
// a message is left.
void QuenchCalculation::split(const Contents& mixture) {
  top_ = Contents();
  bottom_ = Contents();
  if (components_.isEmpty()) {
    addMessage(kMessageNoSplit);
    return;
  }
  const Contents condensed = removeVaporPhase(mixture);
  // An absent component only causes a message; its rows are still built below. The negated
  // comparison also catches a value that is not a number.
  for (const PureComponent& component : components_)
    if (!(condensed.getComponentMoles(component) > 0.0)) addMessage(kMessageAbsentComponent, component.getCommonName());
  Array<PureComponent> rowComponents;
  Array<double> rowPercents;
  Array<std::string> from, to;
  for (int j = 0; j < components_.getCount(); ++j) {
    // m is the percentage that goes to the top. It starts from the reference layer and is
    // overruled only by a top or bottom code: with p = 30, a component coded top gets 30 and one
    // coded bottom gets 70, while one coded solid gets 100 under a top reference and 0 otherwise.
    double m = referenceLayer_ == kTop ? 100.0 : 0.0;
    // The lists may be shorter than the component list: a missing percentage counts as 0 and a
    // missing code as unknown.
    const double p = j < percents_.getCount() ? percents_[j] : 0.0;
    const int code = j < codes_.getCount() ? codes_[j] : kUnknownLayer;
    if (code == kTop) m = p;
    if (code == kBottom) m = 100.0 - p;
    // Three rows per component keep the four lists aligned by index. Source and target phase are
    // the same, so the split moves material without changing its phase.
    for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) {
      rowComponents.add(components_[j]);
      rowPercents.add(m);
      from.add(phase);
      to.add(phase);
    }
  }
  SubModelPhaseDistribution portion;
  portion.setOperation(operation_);
  portion.setCalculationCase(kPortionCase);
  portion.setContents(mixture);
  portion.setComponents(rowComponents);
  portion.setDistributionPercents(rowPercents);
  portion.setFromPhases(from);
  portion.setToPhases(to);
  // The rows above cover listed components only; the rest are steered by these default phases, so
  // both places have to follow the same reference layer.
  if (referenceLayer_ == kTop) {
    const Array<std::string> phases = [] {
      Array<std::string> names;
      for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) names.add(phase);
      return names;
    }();
    portion.setDefaultFromPhases(phases);
    portion.setDefaultToPhases(phases);
  }
  portion.run();
  appendResults(portion);
  const Array<Contents>& states = *portion.getContentsStates();
  // The second state is taken as the separated portion. With fewer states the top stays empty and
  // the subtraction below gives everything to the bottom.
  if (states.getCount() > 1) top_ = removeVaporPhase(states[1]);
  // Taking the bottom as the remainder keeps the balance: the two layers together give back the
  // vapor-free mixture.
  bottom_ = condensed - top_;
  top_.setTemperature(mixture.getTemperature());
  bottom_.setTemperature(mixture.getTemperature());
}

double QuenchCalculation::transferLayer(const Contents& mixture, double quenchEnd, Stream& layerStream) {
  if (!topSelected_ && !bottomSelected_) return 0.0;
  Contents layer = topSelected_ ? top_ : bottom_;
  IEquipmentUnit* destination = destination_.getEquipmentUnit();
  // A given time wins and the flow is then not consulted. Otherwise the time is volume over flow:
  // 2 m3 at 0.01 m3/s takes 200 s.
  double time = layerTransferTime_;
  if (time == kNotGiven) {
    if (layerFlowRate_ == kNotGiven) {
      layerFlowRate_ = getDefault(kDefaultQuenchFlow);
      addDefaultMessage({200009, {100018, 100068}}, kMessageDefaultFlow);
      addResult("Layer Transfer Flow Rate", "Default", "VolumeFlowRate", layerFlowRate_, 0.0, 0.0);
    }
    // With a measured density for the receiver, the measured properties go onto the layer before
    // its volume is read for the time. The layer is a local copy, so top_ and bottom_ stay as
    // split left them.
    auto* receiver = dynamic_cast<EquipmentUnit*>(destination);
    if (receiver && operation_ && operation_->getMeasuredDensity(receiver, layer.getMolecularWeight()) != 0.0) {
      layer.setEquipmentUnit(receiver);
      applyMeasuredProperties(layer);
      addMessage(kMessageMeasuredDensity, tagOf(receiver), "transfer");
    }
    // A flow of zero gives a time of 0 instead of a division by zero, and the minimum below then
    // applies.
    time = layerFlowRate_ > 0.0 ? layer.getVolume() / layerFlowRate_ : 0.0;
  }
  // The minimum holds for a given time as well as for a calculated one.
  const double minimum = getDefault(kDefaultMinimumTime);
  if (time < minimum) {
    time = minimum;
    addMessage(kMessageBelowMinimum);
    addResult("Minimum Transfer Time", "Default", "Time", minimum, 0.0, 0.0);
  }
  // The layer leaves once the quench is over.
  layer.setTime(quenchEnd);
  layerStream = createStreamWithoutVaporOverDuration(layer, time);
  // The source unit comes from the mixture, because the layer may by now carry the receiver as its
  // unit.
  layerStream.setFromUnits(EquipmentUnitList(mixture.getEquipmentUnit()));
  layerStream.setToUnits(EquipmentUnitList(destination));
  layerStream.setTemperature(layer.getTemperature());
  layerStream.setDescription(topSelected_ ? "Top-layer transfer stream" : "Bottom-layer transfer stream");
  layerStream.setStreamCategoryID(static_cast<int>(layerCategoryID_));
  layerStream.setUserLabel(layerLabel_);
  layerStream.setCompanyCode(layerCompanyCode_);
  layerStream.setSpecifiedUnits(EquipmentUnitList(passThrough_.getEquipmentUnit()));
  return time;
}

void QuenchCalculation::calculate(const Contents* feedVessel) {
  // 0 means no time was set. It has to be settled before the feed and charge durations are
  // compared with it.
  if (quenchTime_ == 0.0) {
    quenchTime_ = getDefault(kDefaultQuenchTime);
    addResult("Quench Time", "Default", "Time", quenchTime_, 0.0, 0.0);
  }
  const double t0 = quenchVessel_.getTime();
  Stream feedStream;
  Contents feed;
  if (feedVessel) {
    feed = removeVaporPhase(*feedVessel);
    // A given feed time is used as it stands; otherwise 6 m3 at 0.002 m3/s gives 3000 s.
    if (feedTime_ == kNotGiven) {
      if (feedFlowRate_ == kNotGiven) {
        feedFlowRate_ = getDefault(kDefaultQuenchFlow);
        addDefaultMessage({200045, {100080, 100072}}, kMessageDefaultFlow);
        addResult("Batch Feed Flow Rate", "Default", "VolumeFlowRate", feedFlowRate_, 0.0, 0.0);
      }
      feedTime_ = feedFlowRate_ > 0.0 ? feed.getVolume() / feedFlowRate_ : 0.0;
    }
    // An empty feed or a zero time would make the rate below meaningless or divide by zero. The
    // stream then stays as constructed, and later steps test its moles or flow before using it.
    if (feed.getMoles() > 0.0 && feedTime_ > 0.0) {
      feedStream = createStreamWithoutVapor(feed);
      // This rate over the window from t0 to t0 + feedTime_ carries exactly the moles of the feed.
      feedStream.setMoleFlowRate(feed.getMoles() / feedTime_);
      feedStream.setToUnits(EquipmentUnitList(quenchVessel_.getEquipmentUnit()));
      feedStream.setFromUnits(EquipmentUnitList(feedVessel->getEquipmentUnit()));
      feedStream.setStartTime(t0);
      feedStream.setEndTime(t0 + feedTime_);
      feedStream.setDescription("Quench transfer stream from " + tagOf(feedVessel->getEquipmentUnit()) + " to " +
                                tagOf(quenchVessel_.getEquipmentUnit()) + ".");
    }
  }
  // The mixture is built up in a copy, so quenchVessel_ can still be recorded as the state at the
  // start.
  vesselContents_ = quenchVessel_;
  if (feedStream.getTotalMoles() > 0.0) vesselContents_ += feedStream;

  Array<Contents> sourceStates, passThroughStates, filterStates;
  Array<Stream> chargeStreams;
  Array<Utility> chargeUtilities;
  double chargeDuration = 0.0;
  // The charge results go into local lists first, so that recordCharges can append them behind the
  // states of the vessels.
  chargeMaterials(sourceStates, passThroughStates, filterStates, chargeStreams, chargeUtilities, chargeDuration);
  // In place feedTime_ still holds its 1e35 marker, which would outlast any quench time if it were
  // compared.
  const double feedTime = feedVessel ? feedTime_ : 0.0;
  if (feedTime > quenchTime_ || chargeDuration > quenchTime_) {
    // The longer of the two sets the quench time, and a tie is reported as the feed. With a quench
    // of 600 s, a feed of 900 s and charges of 1200 s, the quench becomes 1200 s with the message
    // for charges.
    if (feedVessel && feedTime >= chargeDuration) {
      quenchTime_ = feedTime;
      addMessage(kMessageFeedLonger);
    } else {
      quenchTime_ = chargeDuration;
      addMessage(kMessageChargesLonger);
    }
  }

  // Records the feed vessel before and after feeding. An empty feed still gives the second state,
  // with unchanged contents at the later time.
  const auto recordFeedVessel = [&] {
    if (!feedVessel) return;
    contentsStates_.add(*feedVessel);
    Contents fed = *feedVessel;
    if (feedStream.getTotalMoles() > 0.0) fed -= feedStream;
    fed.setTime(feedVessel->getTime() + feedTime_);
    contentsStates_.add(fed);
  };
  // The charges' states, streams and utilities, after the quench vessel's own.
  const auto recordCharges = [&](const Stream& layerStream) {
    contentsStates_.append(sourceStates);
    contentsStates_.append(passThroughStates);
    contentsStates_.append(filterStates);
    if (feedStream.getMoleFlowRate() > 0.0) streams_.add(feedStream);
    if (layerStream.getMoleFlowRate() > 0.0) streams_.add(layerStream);
    streams_.append(chargeStreams);
    utilities_.append(chargeUtilities);
  };

  // Vapor does not count, so a vessel holding only vapor is treated as empty. Reactions, split and
  // layer transfer are skipped, and the duration is the quench time alone.
  if (removeVaporPhase(vesselContents_).getMoles() < 1e-9) {
    if (feedVessel) {
      addMessage(kMessageNothingFed, tagOf(feedVessel->getEquipmentUnit()), tagOf(quenchVessel_.getEquipmentUnit()));
    } else {
      addMessage(kMessageNothingInPlace);
    }
    duration_ = quenchTime_;
    // Nothing to quench, but what was fed and charged came in: the vessel keeps it, with
    // the streams that brought it.
    recordFeedVessel();
    contentsStates_.add(quenchVessel_);
    contentsStates_.add(movedOn(vesselContents_, quenchTime_));
    recordCharges(Stream());
    return;
  }

  // The reactions come before the split, so the layers are formed from the mixture after reaction.
  reactByStoichiometry(reactions_, heatOfReaction_);
  split(vesselContents_);
  Stream layerStream;
  const double transferTime = transferLayer(vesselContents_, t0 + quenchTime_, layerStream);
  // The two times follow each other: a quench of 600 s and a transfer of 200 s give 800 s, with
  // the layer stream starting at t0 + 600.
  duration_ = transferTime + quenchTime_;

  recordFeedVessel();
  contentsStates_.add(quenchVessel_);
  Contents after = vesselContents_;
  if (layerStream.getMoleFlowRate() > 0.0) after -= layerStream;
  after.setTime(t0 + duration_);
  contentsStates_.add(after);
  // Reads the first state in the list, so the order of the records above matters here.
  const double quenchEnd = contentsStates_[0].getTime() + quenchTime_;
  // The destination is shown at the end of the quench and again after the transfer, since the
  // layer reaches it only in between.
  if (destination_.getEquipmentUnit()) {
    Contents before = destination_;
    before.setTime(quenchEnd);
    Contents received = before;
    if (layerStream.getMoleFlowRate() > 0.0) received += layerStream;
    received.addTime(transferTime);
    contentsStates_.add(before);
    contentsStates_.add(received);
  }
  // Both states hold the same contents and differ only in time: the layer passes through and
  // nothing of it stays in this unit.
  if (passThrough_.getEquipmentUnit()) {
    Contents before = passThrough_;
    before.setTime(quenchEnd);
    contentsStates_.add(before);
    contentsStates_.add(movedOn(before, transferTime));
  }
  recordCharges(layerStream);
  if (heatOfReaction_ != 0.0) addResult("Heat Duty", "Calculated", "Energy", heatOfReaction_, 0.0, 0.0);
}

void BatchQuenchModel::setFeedFlowRate(double flowRate) {
  if (usable(flowRate)) feedFlowRate_ = flowRate;
}

void BatchQuenchModel::setFeedTime(double time) {
  if (usable(time)) feedTime_ = time;
}

// The address is never null, so an empty feed vessel still takes the feed path and is recorded
// with it.
int BatchQuenchModel::runCalculation() {
  calculate(&feedVessel_);
  return 0;
}

int BatchQuenchInPlaceModel::runCalculation() {
  calculate(nullptr);
  return 0;
}

}  // namespace bw
