/*
 * Calculates one high-shear granulation: charging after dry mixing, splitting granules into loss
 * and product, limiting the discharge, adding heat and recording streams and states. calculate
 * drives the private steps in a fixed order, and they share vesselContents_, duration_ and the
 * result lists. Product and loss are copies of the granules, so each must also be subtracted from
 * vesselContents_ when it leaves. Both ways out of calculate pass through keepFeed and finish,
 * which store the feed's results and the final vessel contents.
 */
#include "operations/solids/BatchHighShearGranulateModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

// Arguments for getDefault, whose answer becomes the time; they are not themselves assigned as
// times.
constexpr long kDefaultDryMixingTime = 240;
constexpr long kDefaultDischargeTime = 251;

constexpr long kMessageEmptyGranulator = 10000002;
constexpr long kMessageDischargeAboveGranules = 10000210;
constexpr long kMessageHighShearWithoutArea = 10000308;
constexpr long kMessageNoHighShearMedian = 10000370;
constexpr long kMessageDryMixingTimeDefault = 10000436;
constexpr long kMessageNothingToGranulate = 10000482;
constexpr long kMessageImpellerTooFast = 10000490;
constexpr long kMessageImpellerTooSlow = 10000491;
constexpr long kMessageChopperTooFast = 10000492;
constexpr long kMessageChopperTooSlow = 10000493;
constexpr long kMessageDischargeTimeDefault = 10000501;
constexpr long kMessageNothingDischarged = 10000537;

// 0 when not given (1e35) or not above 0.
double timeOrZero(double time) { return usable(time) ? time : 0.0; }

}  // namespace

BatchHighShearGranulateModel::BatchHighShearGranulateModel() = default;

BatchHighShearGranulateModel::~BatchHighShearGranulateModel() = default;

// An unusable value leaves the member as it was. For the dry mixing time that is 1e35, which
// calculate tests for before taking the default; for the wet mixing and discharge times it is 0.
void BatchHighShearGranulateModel::setDryMixingTime(double time) { if (usable(time)) dryMixingTime_ = time; }
void BatchHighShearGranulateModel::setWetMixingTime(double time) { if (usable(time)) wetMixingTime_ = time; }
void BatchHighShearGranulateModel::setDischargeTime(double time) { if (usable(time)) dischargeTime_ = time; }
void BatchHighShearGranulateModel::setWetMixingPressure(double pressure) {
  if (usable(pressure)) wetMixingPressure_ = pressure;
}
void BatchHighShearGranulateModel::setDryImpellerSpeed(double speed) { if (usable(speed)) speeds_[0][0] = speed; }
void BatchHighShearGranulateModel::setDryChopperSpeed(double speed) { if (usable(speed)) speeds_[0][1] = speed; }
void BatchHighShearGranulateModel::setWetImpellerSpeed(double speed) { if (usable(speed)) speeds_[1][0] = speed; }
void BatchHighShearGranulateModel::setWetChopperSpeed(double speed) { if (usable(speed)) speeds_[1][1] = speed; }
void BatchHighShearGranulateModel::setDischargeImpellerSpeed(double speed) {
  if (usable(speed)) speeds_[2][0] = speed;
}
void BatchHighShearGranulateModel::setDischargeChopperSpeed(double speed) {
  if (usable(speed)) speeds_[2][1] = speed;
}
void BatchHighShearGranulateModel::setDischargeAmount(double amount, const std::string& unit) {
  // Rejecting the whole pair keeps amount 0 and an empty unit together, the state limitDischarge
  // reads as "discharge everything".
  if (!usable(amount) || unit.empty()) return;
  dischargeAmount_ = amount;
  dischargeAmountUnit_ = unit;
}
void BatchHighShearGranulateModel::setPercentRetained(double percent) {
  // 0 is kept and means that all granules are lost. The not-given value 1e35 fails the upper
  // bound, so the member stays not given and calculate uses 100.
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}
void BatchHighShearGranulateModel::setAverageParticleSize(double size) {
  if (size >= 0.0 && size < kNotGiven) averageParticleSize_ = size;
}

int BatchHighShearGranulateModel::runCalculation() {
  // Comes before the vent streams so that the states, streams and duration are already in place.
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Charges the vessel, then shifts the feed's results by the dry mixing time; the answer is the
// feed time alone. dryMixingTime_ must already hold a real time, otherwise 1e35 would be added to
// every state and stream. With 300 s of dry mixing, a stream from 0 to 60 s moves to 300 to 360 s.
double BatchHighShearGranulateModel::chargeAfterDryMixing(ChargeResults& feed) {
  const double feedTime = chargeSolidsUnit(*this, feed);
  // The binder goes in once the dry mixing is done: its streams and its sources' records
  // both move, so that nothing leaves a vessel before its record says so.
  for (Array<Contents>* states : {&feed.sources, &feed.passThroughs, &feed.filters})
    for (Contents& state : *states) state.addTime(dryMixingTime_);
  for (Stream& stream : feed.streams) {
    // The end moves first, so the start does not pass it in between.
    stream.setEndTime(stream.getEndTime() + dryMixingTime_);
    stream.setStartTime(stream.getStartTime() + dryMixingTime_);
  }
  return feedTime;
}

// On entry the product holds all retained granules, which is the upper limit; on return it holds
// what is to be discharged. What is cut off here is not lost: it was not taken out of
// vesselContents_ and so stays there.
void BatchHighShearGranulateModel::limitDischarge(Contents& product) {
  if (dischargeAmount_ == 0.0 && dischargeAmountUnit_.empty()) {
    dischargeAmount_ = 100.0;
    dischargeAmountUnit_ = "percent";
  }
  const std::string tag = granulator_ ? granulator_->getTag() : std::string();
  if (equalsIgnoreCase(dischargeAmountUnit_, "percent")) {
    // More than all would discharge granules that do not exist.
    if (dischargeAmount_ > 100.0) {
      addMessage(kMessageDischargeAboveGranules, tag);
      dischargeAmount_ = 100.0;
    }
    // For example, 40 percent of 10 moles leaves 4 in the product.
    product.setMoles(product.getMoles() * dischargeAmount_ / 100.0);
    return;
  }
  // The converted amount is compared with moles, so the product's molecular weight and density are
  // needed to bring a mass or volume unit to that basis.
  const double asked = convertUserToInternalUnits(dischargeAmountUnit_, dischargeAmount_,
                                                  product.getMolecularWeight(), product.getDensity());
  // The small margin keeps rounding in the conversion from raising the message when all is asked
  // for. Above it the product is left untouched, so asking for 12 of 10 moles discharges 10.
  if (asked > product.getMoles() + 1e-9) {
    addMessage(kMessageDischargeAboveGranules, tag);
  } else {
    product.setMoles(asked);
  }
}

void BatchHighShearGranulateModel::reportSizes(Contents& product) {
  // Set on the product before discharge copies it into the destination's state and the stream, so
  // that both carry the sizes.
  if (!sizes_.isEmpty() && product.getMoles() > 0.0) setNormalizedPhaseSizeDistribution(product, SOLID, sizes_);
  if (averageParticleSize_ != kNotGiven)
    addResult("Average Particle Size", "Defined", "Length", averageParticleSize_, 0.0, 0.0);
  if (sizes_.isEmpty()) return;
  // The median comes from the size classes alone; the average size given by the user is reported
  // separately and does not enter it.
  const double dp50 = getMedianParticleSize(sizes_);
  if (dp50 > 0.0) {
    addResult("Average Particle Size (dp50 value)", "Calculated", "Length", dp50, 0.0, 0.0);
  } else {
    addMessage(kMessageNoHighShearMedian);
  }
}

// Moves the product to the destination. With no product or no destination it returns before
// touching vesselContents_, so the granules remain in the granulator.
void BatchHighShearGranulateModel::discharge(const Contents& product, double dischargeStart) {
  auto* destination = dynamic_cast<EquipmentUnit*>(productTransfer_.getDestinationUnit());
  if (!(product.getMoles() > 0.0) || !destination) {
    addMessage(kMessageNothingDischarged);
    return;
  }
  // The destination gets a pair of states around the transfer: its contents when the discharge
  // starts, and the same plus the product at the end of the operation.
  Contents before = productTransfer_.getFirstContents();
  Contents after = before + product;
  before.addTime(dischargeStart);
  after.addTime(duration_);
  contentsStates_.add(before);
  contentsStates_.add(after);
  // Taken out only now, after the heat terms were applied to the full contents, and before finish
  // stores the final state.
  vesselContents_ -= product;
  streams_.add(makeSolidsStream(product, "Product stream", granulator_, destination, startTime_ + dischargeStart,
                                dischargeTime_, &productTransfer_));
}

void BatchHighShearGranulateModel::keepFeed(const ChargeResults& feed, double dischargeStart) {
  streams_.append(feed.streams);
  contentsStates_.append(feed.sources);
  if (productTransfer_.getFirstUnit100078()) {
    // One unchanged contents is recorded twice, at the start and the end of the discharge. addTime
    // accumulates, so the second call adds just the discharge time.
    Contents passing = productTransfer_.getThirdContents();
    passing.addTime(dischargeStart);
    contentsStates_.add(passing);
    passing.addTime(dischargeTime_);
    contentsStates_.add(passing);
  }
  contentsStates_.append(feed.passThroughs);
  contentsStates_.append(feed.filters);
}

void BatchHighShearGranulateModel::finish(const ChargeResults& feed) {
  if (service_) {
    // The service covers the whole operation from dry mixing to discharge, so duration_ must be
    // final before this.
    service_->setStartTime(startTime_);
    service_->setEndTime(startTime_ + duration_);
    service_->setEquipmentUnit(granulator_);
    equipmentServices_.add(*service_);
  }
  // Replaces the placeholder that calculate added as the second state. Index 1 is right only while
  // those two adds remain the first ones made to the list.
  contentsStates_[1] = vesselContents_;
  utilities_.append(feed.utilities);
  checkSpeeds();
}

void BatchHighShearGranulateModel::calculate() {
  startTime_ = vesselContents_.getTime();
  // Added twice on purpose: the first is the starting state, the second holds the place of the end
  // state until finish overwrites it.
  contentsStates_.add(vesselContents_);
  contentsStates_.add(vesselContents_);
  // Only a message; the run goes on because the charges may still bring in material.
  if (!(removeVaporPhase(vesselContents_).getMoles() > 0.0)) addMessage(kMessageEmptyGranulator);
  // Must be settled before the charges are shifted by this time.
  if (dryMixingTime_ == kNotGiven) {
    dryMixingTime_ = getDefault(kDefaultDryMixingTime);
    addMessage(kMessageDryMixingTimeDefault);
    addResult("Dry mixing time", "Default", "Time", dryMixingTime_, 0.0, 0.0);
  }
  ChargeResults feed;
  const double feedTime = chargeAfterDryMixing(feed);
  // With 600 s of feeding, 300 s dry and 900 s wet mixing, the discharge starts 1800 s after the
  // start.
  const double dischargeStart = feedTime + dryMixingTime_ + timeOrZero(wetMixingTime_);

  const Contents granules = removeVaporPhase(vesselContents_);
  if (!(granules.getMoles() > 0.0)) {
    addMessage(kMessageNothingToGranulate);
    // With nothing to discharge the operation ends when wet mixing does; feed streams, states and
    // speed checks are still delivered.
    duration_ = dischargeStart;
    vesselContents_.setTime(startTime_ + duration_);
    keepFeed(feed, dischargeStart);
    finish(feed);
    return;
  }

  // With 95 percent retained, 10 moles of granules split into 0.5 loss and 9.5 product.
  const double retained = percentRetained_ == kNotGiven ? 100.0 : percentRetained_;
  Contents loss = granules;
  loss.setMoles(granules.getMoles() * (100.0 - retained) / 100.0);
  Contents product = granules;
  product.setMoles(granules.getMoles() * retained / 100.0);
  if (loss.getMoles() > 0.0) vesselContents_ -= loss;
  limitDischarge(product);

  // Tested after limitDischarge, so the default time and its message appear only when there is
  // product and a destination. A discharge time of 0 means none was given.
  if (product.getMoles() > 0.0 && productTransfer_.getDestinationUnit() && dischargeTime_ == 0.0) {
    dischargeTime_ = getDefault(kDefaultDischargeTime);
    addMessage(kMessageDischargeTimeDefault);
    addResult("Discharge time", "Default", "Time", dischargeTime_, 0.0, 0.0);
  }
  // Continuing the example, a 120 s discharge gives 1920 s in all. The heat terms below need this
  // value.
  duration_ = dischargeStart + (product.getMoles() > 0.0 ? dischargeTime_ : 0.0);
  vesselContents_.setTime(startTime_ + duration_);

  addSolidsHeatTerms(*this, vesselContents_, feed.streams, heat_, duration_, granulator_,
                     kMessageHighShearWithoutArea);
  // The product was split off before the heat was added, so it has to be given the new temperature
  // here.
  product.setTemperature(vesselContents_.getTemperature());
  reportSizes(product);
  discharge(product, dischargeStart);
  // Over its own interval: the discharge may take no time.
  if (loss.getMoles() > 0.0)
    streams_.add(makeSolidsStream(loss, "Product loss stream", granulator_, nullptr, startTime_ + feedTime,
                                  duration_ - feedTime, nullptr));
  keepFeed(feed, dischargeStart);
  finish(feed);
}

// Compares the given speeds with the unit's limits and only adds messages; no result depends on
// the speeds.
void BatchHighShearGranulateModel::checkSpeeds() {
  if (!granulator_) return;
  // The first index is impeller or chopper, as in speeds_, and the second is maximum or minimum.
  // The message table below must keep the same layout.
  const double limits[2][2] = {{granulator_->getMaximumImpellerSpeed(), granulator_->getMinimumImpellerSpeed()},
                               {granulator_->getMaximumChopperSpeed(), granulator_->getMinimumChopperSpeed()}};
  const long messages[2][2] = {{kMessageImpellerTooFast, kMessageImpellerTooSlow},
                               {kMessageChopperTooFast, kMessageChopperTooSlow}};
  const char* const phases[3] = {"dry mixing", "wet mixing", "discharge"};
  for (int phase = 0; phase < 3; ++phase) {
    for (int part = 0; part < 2; ++part) {
      const double speed = speeds_[phase][part];
      // Missing speeds and missing limits are skipped, and a speed equal to a limit passes. A wet
      // impeller speed of 300 against a maximum of 250 gives the too-fast message naming "wet
      // mixing".
      if (speed == kNotGiven) continue;
      const double maximum = limits[part][0];
      const double minimum = limits[part][1];
      if (maximum != kNotGiven && speed > maximum) addMessage(messages[part][0], phases[phase]);
      if (minimum != kNotGiven && minimum > speed) addMessage(messages[part][1], phases[phase]);
    }
  }
}

}  // namespace bw
