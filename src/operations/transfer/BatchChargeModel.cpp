/*
 * Carries the vessel's contents through one charge: the feed sub-model first, then phase
 * distribution, heat effect and final temperature, each starting from the vesselContents_ the step
 * before left. State 0 has to be stored before finishCharges, which takes the start time and the
 * vessel from it. The charge-to-level model reuses setDefaultChargeTimes and finishCharges around
 * its own sub-model.
 */
#include "operations/transfer/BatchChargeModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/transfer/PhaseChange.h"
#include "submodels/heat/SubModelHeatEffect.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelFeed.h"

namespace bw {

namespace {

constexpr long kDefaultChargeTime = 3;
constexpr long kMessageDefaultChargeTime = 10000197;
constexpr long kChargeGroup = 200004;
constexpr long kMessageNoChargeTime = 10000443;
constexpr int kShortCutCase = 20;

// Zero is refused, so a percentage of 0 does not turn the distribution on.
bool isPercent(double p) { return p > 0.0 && p <= 100.0 && p != kNotGiven; }

}  // namespace

BatchChargeModel::BatchChargeModel() { duration_ = 0.0; }

BatchChargeModel::BatchChargeModel(const Array<ChargeSpec>& charges, const Contents& receiving) : BatchChargeModel() {
  chargeList_ = charges;
  vesselContents_ = receiving;
}

// One filled list is enough to turn the distribution on.
void BatchChargeModel::setComponentDistribution(const Array<PureComponent>& components, const Array<double>& percents) {
  if (components.isEmpty() && percents.isEmpty()) return;
  distributionSwitch_ = 1;
  components_ = components;
  distributionPercents_ = percents;
}

// A refused percentage leaves the switch and any earlier value as they were.
void BatchChargeModel::setPercentSolidsDissolved(double percent) {
  if (!isPercent(percent)) return;
  distributionSwitch_ = 1;
  percentSolidsDissolved_ = percent;
}

void BatchChargeModel::setPercentVaporCondensed(double percent) {
  if (!isPercent(percent)) return;
  distributionSwitch_ = 1;
  percentVaporCondensed_ = percent;
}

void BatchChargeModel::setFinalTemperature(double temperature) {
  if (temperature > 0.0 && temperature != kNotGiven) finalTemperature_ = temperature;
}

void BatchChargeModel::setSpecificHeatEffect(double heatPerMass) {
  if (heatPerMass != kNotGiven) specificHeatEffect_ = heatPerMass;
}

bool BatchChargeModel::setDefaultChargeTimes() {
  bool used = false;
  for (ChargeSpec& charge : chargeList_) {
    const double time = charge.getChargeTime();
    const double flow = charge.getFlowRate();
    // Both 1e35 and 0 count as missing. A charge with time 0 and flow 1e35 gets the default time;
    // one with time 0 and a flow of 2 is left alone.
    if (!(time == kNotGiven || time == 0.0) || !(flow == kNotGiven || flow == 0.0)) continue;
    const double defaultTime = getDefault(kDefaultChargeTime);
    charge.setChargeTime(defaultTime);
    const std::string name = charge.getMaterial() ? charge.getMaterial()->getName() : std::string();
    addDefaultMessage({kChargeGroup, {100068, 100018}, -1, charge.getGroupId()}, kMessageDefaultChargeTime, name);
    addResult("Charge time for " + name, "Default", "Time", defaultTime, 0.0, 0.0);
    used = true;
  }
  return used;
}

int BatchChargeModel::runCalculation() {
  const bool defaultTimeUsed = setDefaultChargeTimes();
  // Stored before the feed so that it becomes state 0, the vessel before the charge.
  contentsStates_.add(vesselContents_);
  SubModelFeed feed;
  feed.setOperation(operation_);
  feed.setBatchNumber(batchNumber_);
  feed.setChargeSpecs(chargeList_);
  feed.setContents(vesselContents_);
  feed.run();
  finishCharges(feed, defaultTimeUsed);
  return 0;
}

IEquipmentUnit* BatchChargeModel::vesselUnit() const {
  return contentsStates_.isEmpty() ? vesselContents_.getEquipmentUnit() : contentsStates_[0].getEquipmentUnit();
}

void BatchChargeModel::finishCharges(SubModelFeed& feed, bool defaultTimeUsed) {
  streams_.append(*feed.getStreams());
  utilities_.append(*feed.getUtilities());
  appendResults(feed);
  // The feed's state 1 is the vessel after feeding. With fewer than two states the vessel keeps
  // the contents it had.
  if (feed.getContentsStates()->getCount() > 1) vesselContents_ = (*feed.getContentsStates())[1];
  // Needed before reachFinalTemperature, because calculateUtility passes the duration on to size
  // the utility.
  duration_ = feed.getDuration();
  if (duration_ == 0.0 && defaultTimeUsed) addMessage(kMessageNoChargeTime);

  // The order matters: the heat effect may replace the vessel's contents, so the heat duty is
  // taken from the temperature it leaves, not from that of the feed.
  distributePhases();
  addHeatEffect();
  reachFinalTemperature();

  // A reference into contentsStates_, so everything read from it is read before the next state is
  // added, in case growing the array moves its elements.
  const Contents& before = contentsStates_[0];
  if (service_) {
    // The service spans the whole charge: a start at 100 s and a duration of 600 s give an end at
    // 700 s.
    service_->setStartTime(before.getTime());
    service_->setEndTime(before.getTime() + duration_);
    service_->setEquipmentUnit(dynamic_cast<EquipmentUnit*>(before.getEquipmentUnit()));
    equipmentServices_.add(*service_);
  }

  vesselContents_.setEquipmentUnit(before.getEquipmentUnit());
  vesselContents_.setTime(before.getTime() + duration_);
  vesselContents_.setTemperature(finalTemperature_);
  // Added ahead of the feed's source, filter and pass-through states, which keeps the final vessel
  // at index 1.
  contentsStates_.add(vesselContents_);

  contentsStates_.append(feed.getSourceStates());
  contentsStates_.append(feed.getFilterStates());
  contentsStates_.append(feed.getPassThroughStates());
  createVentStreams(0, 0.0, nullptr);
}

void BatchChargeModel::distributePhases() {
  if (!distributionSwitch_) return;
  vesselContents_ = dissolveSolidsAndCondenseVapor(*this, vesselContents_, components_, distributionPercents_,
                                                   percentSolidsDissolved_, percentVaporCondensed_);
}

void BatchChargeModel::addHeatEffect() {
  heatEffect_ = 0.0;
  if (specificHeatEffect_ == kNotGiven || specificHeatEffect_ == 0.0) return;
  SubModelHeatEffect heat;
  heat.setContents(vesselContents_);
  // Relies on finishCharges having appended the feed's streams to streams_ already.
  heat.setFeedStreams(streams_);
  heat.setBasis(heatEffectBasis_);
  heat.setSpecificHeatEffect(specificHeatEffect_);
  if (keyComponent_) heat.setKeyComponent(keyComponent_);
  heat.run();
  if (heat.getContentsStates()->getCount() > 1) vesselContents_ = (*heat.getContentsStates())[1];
  heatEffect_ = heat.getHeatEffect();
  appendResults(heat);
  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
}

void BatchChargeModel::reachFinalTemperature() {
  if (finalTemperature_ == kNotGiven) return;
  const double t = vesselContents_.getTemperature();
  // A gap within 1e-9 K needs no heat. Otherwise the heat per kmol is multiplied by the kmol held:
  // 20 kmol at 2e6 J/kmol make a duty of 4e7 J.
  heatDuty_ = std::fabs(finalTemperature_ - t) > 1e-9
                  ? vesselContents_.getHeatPerMole(t, finalTemperature_) * vesselContents_.getMoles()
                  : 0.0;
  if (heatDuty_ != 0.0) calculateUtility();
  if (chosenUtility_) utilities_.add(*chosenUtility_);
}

void BatchChargeModel::calculateUtility() {
  // State 0 supplies the start time and the vessel; if no state is stored yet, as when this is
  // called without a run, the current contents do. The utility is sized on the contents after the
  // charge.
  const Contents& before = contentsStates_.isEmpty() ? vesselContents_ : contentsStates_[0];
  calculateUtilityUsage(dynamic_cast<EquipmentUnit*>(before.getEquipmentUnit()), &vesselContents_,
                        givenUtility_.get(), chosenUtility_, heatDuty_, finalTemperature_, before.getTime(),
                        duration_, kShortCutCase, messages_, messageCodes_, kNotGiven, kNotGiven, kNotGiven);
}

}  // namespace bw
