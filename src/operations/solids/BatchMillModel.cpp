/*
 * Merges a portion of the source's contents with what the mill already holds, brings the mixture
 * to its final temperature and splits the non-vapour part into product and loss. Most of the work
 * runs through calculate, where the order matters: the duration is worked out from the merged
 * contents, the heat balance needs that duration, and the split is taken from contents already at
 * the final temperature. The steps share vesselContents_, which each leaves ready for the next. A
 * numeric input still at kNotGiven was never given, since the setters drop values they cannot use.
 */
#include "operations/solids/BatchMillModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/HeatLoss.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SizeClassBalance.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr long kDefaultMillTime = 163;
constexpr int kMillUtilityCase = 20;

constexpr long kMessageMillWithoutArea = 10000399;
constexpr long kMessageMillTooFast = 10000486;
constexpr long kMessageMillTooSlow = 10000487;
constexpr long kMessageNothingMilledOverNoTime = 10000912;

// Null when the contents have no unit or one that is not an EquipmentUnit, so test the result
// before reading from it, as addStreams does for the tag.
EquipmentUnit* millUnitOf(const Contents& contents) {
  return dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

// `before` and, `duration` s later, `after`.
void addMillStatePair(Array<Contents>& states, const Contents& before, Contents after, double duration) {
  // `after` is a by-value copy, so restamping it leaves the caller's contents alone. With `before`
  // at 600 s and a duration of 300 s it is stored at 900 s.
  after.setTime(before.getTime() + duration);
  states.add(before);
  states.add(after);
}

}  // namespace

BatchMillModel::BatchMillModel() = default;

BatchMillModel::~BatchMillModel() = default;

void BatchMillModel::setMillTime(double time) { if (usable(time)) duration_ = time; }
void BatchMillModel::setFeedFlowRate(double rate) { if (usable(rate)) feedFlowRate_ = rate; }
void BatchMillModel::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}
void BatchMillModel::setMillSpeed(double speed) { if (usable(speed)) millSpeed_ = speed; }

// Zero passes here, unlike in the setters built on usable; NaN fails both comparisons and is
// dropped.
void BatchMillModel::setMaximumParticleSize(double size) {
  if (size >= 0.0 && size < kNotGiven) maximumParticleSize_ = size;
}

// Only the not-given marker is refused, so negative heats pass as well, and balanceHeat runs the
// sub-model even for zero.
void BatchMillModel::setSpecificHeatEffect(double heat) {
  if (heat != kNotGiven) specificHeatEffect_ = heat;
}

void BatchMillModel::setHeatLossRate(double rate) {
  if (rate != kNotGiven) heatLossRate_ = rate;
}

void BatchMillModel::setHeatLossReferenceArea(double area) { if (usable(area)) heatLossReferenceArea_ = area; }

// Both ends are accepted: 0 sends the whole product to the loss stream. A value out of range
// leaves the member as it was, and calculate reads kNotGiven as 100.
void BatchMillModel::setProductPercent(double percent) {
  if (percent >= 0.0 && percent <= 100.0) productPercent_ = percent;
}

int BatchMillModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Static and free of member state because BatchMixModel sizes its utility through it too.
void BatchMillModel::sizeUtility(Model& model, const Contents& contents, Utility* specified,
                                 std::unique_ptr<Utility>& chosen, double duty, double target, double duration,
                                 double startTime) {
  calculateUtilityUsage(millUnitOf(contents), &contents, specified, chosen, duty, target, startTime, duration,
                        kMillUtilityCase, *model.getMessages(), *model.getMessageCodes(), 0.0, 0.0, kNotGiven);
  if (!chosen) return;
  // The window follows the contents' own clock; startTime goes only to the search above.
  chosen->setStartTime(contents.getTime());
  chosen->setEndTime(contents.getTime() + duration);
}

// The feed must already be in vesselContents_, since a time derived from the feed rate depends on
// the merged contents. A mill time that was given wins over the rate.
void BatchMillModel::findDuration() {
  if (duration_ == kNotGiven)
    duration_ = timeFromRateOrDefault(*this, vesselContents_, feedFlowRate_, feedFlowRateUnit_,
                                      getDefault(kDefaultMillTime), "Mill", "Mill Time");
}

void BatchMillModel::balanceHeat() {
  // The mill passes no feed streams: a "Feed" basis finds none (10000094).
  if (specificHeatEffect_ != kNotGiven)
    heatEffect_ = runSolidsHeatEffect(*this, vesselContents_, Array<Stream>(), heatEffectBasis_, specificHeatEffect_,
                                      keyComponent_);
  heatLoss_ = computeHeatLoss(*this, heatLossRate_, duration_, heatLossReferenceArea_, millUnitOf(vesselContents_),
                              kMessageMillWithoutArea);
  const double moles = vesselContents_.getMoles();
  const double sensible =
      moles > 0.0 ? moles * vesselContents_.getHeatPerMole(vesselContents_.getTemperature(), finalTemperature_) : 0.0;
  // A positive effect or loss term lowers the duty. With a sensible heat of 500 J, an effect of
  // 200 J and a loss term of -50 J the utility serves 500 - 200 + 50 = 350 J.
  heatDuty_ = sensible - heatEffect_ - heatLoss_;
  if (heatDuty_ != 0.0)
    sizeUtility(*this, vesselContents_, utility_.get(), chosenUtility_, heatDuty_, finalTemperature_, duration_,
                vesselContents_.getTime());
  // Set only after the duty and the utility are worked out, because both start from the old
  // temperature. The product copied later in calculate inherits the new one.
  if (vesselContents_.getMoles() > 0.0) vesselContents_.setTemperature(finalTemperature_);
}

void BatchMillModel::reportSizes() {
  reportParticleSizes(*this, maximumParticleSize_, sizes_);
}

void BatchMillModel::calculate() {
  Contents feed = takeTransferPortion(*this, feedTransfer_.getSecondContents(), feedTransfer_, PortionMessages::FromIn);
  // Copied before the feed joins: it is the rollback for a zero duration and the "before" state of
  // the mill's own history.
  const Contents millBefore = vesselContents_;
  vesselContents_ += feed;
  // Settled before the zero-duration rollback below, so it tells whether there was material, not
  // whether it moved. The negated comparison also counts NaN moles as nothing.
  nothingToMill_ = !(removeVaporPhase(vesselContents_).getMoles() > 0.0);
  findDuration();
  if (duration_ == 0.0) {
    // A stream over no time carries nothing: rather than lose the material, nothing moves.
    if (removeVaporPhase(vesselContents_).getMoles() > 0.0) addMessage(kMessageNothingMilledOverNoTime, "the milling");
    feed.setMoles(0.0);
    vesselContents_ = millBefore;
  }
  // Must precede balanceHeat, which would otherwise take 1e35 as a real target temperature. With
  // the contents' own temperature as the target the sensible heat covers no temperature change.
  if (finalTemperature_ == kNotGiven) finalTemperature_ = vesselContents_.getTemperature();
  balanceHeat();

  Contents product = removeVaporPhase(vesselContents_);
  // After the rollback the mill may still hold its own material, which must not leave over no time
  // either.
  if (duration_ == 0.0) product.setMoles(0.0);
  // Done before the loss is copied from the product, so both streams carry the milled sizes.
  if (!sizes_.isEmpty() && product.getMoles() > 0.0) setNormalizedPhaseSizeDistribution(product, SOLID, sizes_);
  reportSizes();
  const double percent = productPercent_ == kNotGiven ? 100.0 : productPercent_;
  // The loss is taken from the full product before the product is cut down. For 10 kmol at 95
  // percent the loss is 0.5 and the product 9.5; scaling the product first would make the loss
  // 0.475.
  Contents loss = product;
  loss.setMoles(product.getMoles() * (100.0 - percent) / 100.0);
  product.setMoles(product.getMoles() * percent / 100.0);

  recordStates(millBefore, feed, product, loss);
  addStreams(feed, product, loss);
  addUnchangedPassThroughPair(contentsStates_, feedTransfer_, duration_);
  addUnchangedPassThroughPair(contentsStates_, productTransfer_, duration_);

  const double start = millBefore.getTime();
  if (chosenUtility_) utilities_.add(*chosenUtility_);
  if (service_) {
    // The service covers the milling itself, starting from the mill's time before the feed joined.
    service_->setStartTime(start);
    service_->setEndTime(start + duration_);
    service_->setEquipmentUnit(millUnitOf(vesselContents_));
    equipmentServices_.add(*service_);
  }
  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
  if (heatLoss_ != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatLoss_, 0.0, 0.0);
  checkSpeed();
}

void BatchMillModel::recordStates(const Contents& millBefore, const Contents& feed, const Contents& product,
                                  const Contents& loss) {
  const Contents source = feedTransfer_.getSecondContents();
  IEquipmentUnit* destination = productTransfer_.getDestinationUnit();
  // Two null units also compare equal, which gives the single pair. A source of 100 kmol that
  // gives 20 and takes back 19 ends at 99.
  if (source.getEquipmentUnit() == destination) {
    addMillStatePair(contentsStates_, source, source - feed + product, duration_);
  } else {
    if (source.getMoles() > 0.0) addMillStatePair(contentsStates_, source, source - feed, duration_);
    addReceivedPair(contentsStates_, productTransfer_, product, duration_);
  }
  // The mill's own earlier material leaves in its streams too: its history must show it go.
  if (removeVaporPhase(millBefore).getMoles() > 0.0 && millBefore.getEquipmentUnit() &&
      millBefore.getEquipmentUnit() != source.getEquipmentUnit() && millBefore.getEquipmentUnit() != destination) {
    // Taking product and loss off the merged contents leaves the vapour that stays in the mill, or
    // everything when the duration is zero and both are empty.
    Contents after = vesselContents_;
    after -= product;
    after -= loss;
    addMillStatePair(contentsStates_, millBefore, after, duration_);
  }
}

void BatchMillModel::addStreams(const Contents& feed, const Contents& product, const Contents& loss) {
  EquipmentUnit* mill = millUnitOf(vesselContents_);
  const double start = vesselContents_.getTime();
  if (feed.getMoles() > 0.0) {
    auto* source = dynamic_cast<EquipmentUnit*>(feedTransfer_.getSecondContents().getEquipmentUnit());
    Stream transfer = makeSolidsStream(feed, "Transfer stream", source, mill, start, duration_, &feedTransfer_);
    // The mill's text: "from " follows the blank, so a stream without a source reads "  to".
    std::string description = "Transfer stream ";
    if (source) description += "from " + source->getTag();
    if (mill) description += " to " + mill->getTag();
    transfer.setDescription(description + ".");
    streams_.add(transfer);
  }
  auto* destination = dynamic_cast<EquipmentUnit*>(productTransfer_.getDestinationUnit());
  if (product.getMoles() > 0.0)
    streams_.add(makeSolidsStream(product, "Product stream", mill, destination, start, duration_, &productTransfer_));
  // The loss leaves the mill for no unit and belongs to no transfer, hence the two nulls.
  if (loss.getMoles() > 0.0)
    streams_.add(makeSolidsStream(loss, "Product loss stream", mill, nullptr, start, duration_, nullptr));
}

void BatchMillModel::checkSpeed() {
  if (millSpeed_ != kNotGiven)
    checkSpeedLimits(*this, millUnitOf(vesselContents_), millSpeed_, kMessageMillTooFast, kMessageMillTooSlow);
}

}  // namespace bw
