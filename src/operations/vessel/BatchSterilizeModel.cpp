/*
 * Works out a heat-up, a hold and a cool-down on one vessel's contents, with the duty and utility
 * of each temperature change. The setters keep usable inputs only, and a time or final temperature
 * still at 1e35 counts as not given; runCalculation fills it in before computing anything. Both
 * temperature changes go through changeTemperature and share vesselContents_, so the cool-down
 * starts from what the heat-up left. The utilities get their time windows after both changes,
 * because the sub-model may have replaced them.
 */
#include "operations/vessel/BatchSterilizeModel.h"

#include "foundation/NumericHelpers.h"
#include "submodels/heat/SubModelShortCutHeat.h"

namespace bw {

namespace {

// These are ids handed to getDefault, not times in seconds.
constexpr long kDefaultHeatUpTime = 137;
constexpr long kDefaultHoldTime = 138;
constexpr long kDefaultCoolDownTime = 139;

constexpr long kMessageDefaultPhaseTime = 10000398;
constexpr long kMessageDefaultFinalTemperature = 10000409;
constexpr long kMessageHotterThanSterilization = 10000410;
constexpr long kMessageFinalAboveSterilization = 10000411;
constexpr long kMessageUtilityServes = 10000412;

}  // namespace

BatchSterilizeModel::BatchSterilizeModel() { duration_ = 0.0; }

void BatchSterilizeModel::setComponentYields(const Array<PureComponent>& components, const Array<std::string>& phases,
                                             const Array<double>& fractions) {
  yields_.setComponents(components);
  yields_.setValues(fractions);
  yields_.setPhases(phases);
}

void BatchSterilizeModel::setSterilizationTemperature(double temperature) {
  if (usable(temperature)) sterilizationTemperature_ = temperature;
}
void BatchSterilizeModel::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}
void BatchSterilizeModel::setHeatUpTime(double time) {
  if (usable(time)) heatUpTime_ = time;
}
void BatchSterilizeModel::setCoolDownTime(double time) {
  if (usable(time)) coolDownTime_ = time;
}
void BatchSterilizeModel::setHoldTime(double time) {
  // Tested directly because usable refuses 0; a refused time leaves the member as it was, at first
  // 1e35.
  if (time >= 0.0 && time != 1e35) holdTime_ = time;
}

int BatchSterilizeModel::run(int calculationCase) {
  calculationCase_ = calculationCase;
  return run();
}

void BatchSterilizeModel::defaultPhaseTime(double& time, long defaultID, const char* phase, const char* description) {
  // The time is a reference to the member, so the default stays in it and a second run finds it as
  // a given time.
  if (time != 1e35) return;
  time = getDefault(defaultID);
  addMessage(kMessageDefaultPhaseTime, phase);
  addResult(description, "Default", "Time", time, 0.0, 0.0);
}

double BatchSterilizeModel::changeTemperature(double target, double time, std::unique_ptr<Utility>& utility) {
  SubModelShortCutHeat heat;
  heat.setOperation(operation_);
  heat.setBatchNumber(batchNumber_);
  heat.setContents(vesselContents_);
  heat.setFinalTemperature(target);
  heat.setDuration(time);
  heat.setOwnerCalculationCase(calculationCase_);
  if (utility) heat.setUtility(*utility);
  heat.run();
  appendResults(heat);
  // The sub-model ends with this method, so its first utility is copied out for the caller.
  if (!heat.getUtilities()->isEmpty()) utility = std::make_unique<Utility>((*heat.getUtilities())[0]);
  // The next change is sized from vesselContents_, so the temperature reached has to be stored
  // here.
  vesselContents_.setTemperature(target);
  return heat.getHeatDuty();
}

int BatchSterilizeModel::runCalculation() {
  contentsStates_.add(vesselContents_);
  const double t0 = vesselContents_.getTime();
  defaultPhaseTime(heatUpTime_, kDefaultHeatUpTime, "The heat-up", "Heat-Up Time");
  defaultPhaseTime(holdTime_, kDefaultHoldTime, "The hold", "Hold Time");
  defaultPhaseTime(coolDownTime_, kDefaultCoolDownTime, "The cool-down", "Cool-Down Time");
  // Read before the heat-up: contents at 298 K without a final temperature are cooled back to 298
  // K, whereas later they would already stand at the sterilization temperature.
  if (finalTemperature_ == 1e35) {
    finalTemperature_ = vesselContents_.getTemperature();
    addMessage(kMessageDefaultFinalTemperature);
    addResult("Final Temperature", "Default", "Temperature", finalTemperature_, 0.0, 0.0);
  }
  double heatOfReaction = 0.0;
  reactByYield(&yields_, heatOfReaction);

  if (vesselContents_.getTemperature() > sterilizationTemperature_) addMessage(kMessageHotterThanSterilization);
  // An unset sterilization temperature is still 0, which skips the heat-up and leaves its duty at
  // 0.
  if (sterilizationTemperature_ > 0.0)
    heatingDuty_ = changeTemperature(sterilizationTemperature_, heatUpTime_, heatingUtility_);
  if (sterilizationTemperature_ < finalTemperature_) addMessage(kMessageFinalAboveSterilization);
  if (finalTemperature_ > 0.0) coolingDuty_ = changeTemperature(finalTemperature_, coolDownTime_, coolingUtility_);

  // With a heat-up of 600 s, a hold of 1200 s and a cool-down of 900 s the cycle lasts 2700 s;
  // cooling then runs from t0 + 1800 to t0 + 2700.
  duration_ = holdTime_ + heatUpTime_ + coolDownTime_;
  vesselContents_.setTime(t0 + duration_);
  if (heatingUtility_) {
    heatingUtility_->setStartTime(t0);
    heatingUtility_->setEndTime(t0 + heatUpTime_);
  }
  if (coolingUtility_) {
    coolingUtility_->setStartTime(t0 + heatUpTime_ + holdTime_);
    coolingUtility_->setEndTime(t0 + heatUpTime_ + holdTime_ + coolDownTime_);
  }
  contentsStates_.add(vesselContents_);
  if (heatingUtility_) utilities_.add(*heatingUtility_);
  if (coolingUtility_) utilities_.add(*coolingUtility_);

  if (heatingDuty_ != 0.0) addResult("Heating Duty", "Calculated", "Energy", heatingDuty_, 0.0, 0.0);
  if (heatingUtility_) addMessage(kMessageUtilityServes, heatingUtility_->getName(), "the heat-up");
  if (coolingDuty_ != 0.0) addResult("Cooling Duty", "Calculated", "Energy", coolingDuty_, 0.0, 0.0);
  if (coolingUtility_) addMessage(kMessageUtilityServes, coolingUtility_->getName(), "the cool-down");
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
