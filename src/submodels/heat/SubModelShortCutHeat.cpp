/*
 * Computes the heat that brings the contents from their current temperature to a target, adds the
 * vessel wall's share, and passes the duty to the utility selection. Duration and utility flow are
 * tied together: whichever is known gives the other through the duty. The temperature profile is a
 * straight line over the resulting duration, so it needs the run to come first.
 */
#include "submodels/heat/SubModelShortCutHeat.h"

#include <cmath>

#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kShortCutCase = 20;
constexpr int kProfileSteps = 20;

constexpr long kDefaultHeatingTimeId = 14;              // s
constexpr long kDefaultVesselMassPercentId = 236;       // percent
constexpr long kDefaultVesselHeatCapacityId = 237;      // J/(kg K)

constexpr long kMessageNoUtilityAvailable = 10000078;
constexpr long kMessageDefaultHeatingTime = 10000079;

}  // namespace

SubModelShortCutHeat::SubModelShortCutHeat() {
  calculationCase_ = kShortCutCase;
  duration_ = 0.0;
}

void SubModelShortCutHeat::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

void SubModelShortCutHeat::setDuration(double duration) {
  if (usable(duration)) duration_ = duration;
}

// Without a given final temperature the target is the contents' own, which makes the wall term
// zero.
double SubModelShortCutHeat::targetTemperature() const {
  return finalTemperature_ == kNotGiven ? contents_.getTemperature() : finalTemperature_;
}

// Reads vessel_ and initialTemperature_, so both must be set before the call. Owners with another
// calculation case get no wall heat.
double SubModelShortCutHeat::vesselWallHeat(double finalTemperature) {
  if (ownerCalculationCase_ != kShortCutCase) return 0.0;
  return vesselWallHeatCapacity(vessel_, *this, getDefault(kDefaultVesselMassPercentId),
                                getDefault(kDefaultVesselHeatCapacityId)) *
         (finalTemperature - initialTemperature_);
}

int SubModelShortCutHeat::runCalculation() {
  initialTemperature_ = contents_.getTemperature();
  const double target = targetTemperature();
  heatDuty_ = contents_.getMoles() * contents_.getHeatPerMole(initialTemperature_, target);
  // Contents that no vessel holds have no wall to heat, and the selection no unit.
  vessel_ = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit());
  heatDuty_ += vesselWallHeat(target);

  // The duty is already stored at this point, so it stays readable after this early return.
  if (!specified_ && getAvailableUtilityList().isEmpty()) {
    addMessage(kMessageNoUtilityAvailable);
    return 0;
  }
  if (specified_ && specified_->getOptionCode() == 1) {
    if (specified_->getServiceType() == 2 &&
        specified_->getSupplyTemperature() != specified_->getReturnTemperature()) {
      specified_->setReturnTemperature(specified_->getSupplyTemperature());
      addMessage(kUtilityUsageMessages.leavesAtSupply);
    }
    // May set duration_ from the utility's flow, so it has to precede the copy into the request
    // below.
    computeUtilityUse(*specified_);
  }

  UtilityRequest request;
  request.unit = vessel_;
  request.contents = &contents_;
  request.duty = heatDuty_;
  request.targetTemperature = target;
  request.startTime = contents_.getTime();
  request.duration = duration_;
  request.calculationCase = calculationCase_;
  request.keepFlowWithoutDuration = true;
  std::unique_ptr<Utility> chosen;
  const int code = selectUtility(kUtilityUsageMessages, request, specified_.get(), chosen, messages_, messageCodes_);
  if (!chosen) {
    // With no utility chosen, a failure code and no duration, the default time still gives the
    // profile a length.
    if (code != 0 && !(duration_ > 0.0)) {
      duration_ = getDefault(kDefaultHeatingTimeId);
      addDefaultMessage({0, {100068}}, kMessageDefaultHeatingTime);
    }
    return 0;
  }
  // The request keeps the duration from before the selection; if that was not positive, the chosen
  // utility's flow now determines it, and the end time follows.
  if (!(request.duration > 0.0)) {
    computeUtilityUse(*chosen);
    chosen->setEndTime(contents_.getTime() + duration_);
  }
  selected_ = std::move(chosen);
  utilities_.add(*selected_);
  return 0;
}

void SubModelShortCutHeat::computeUtilityUse(Utility& utility) {
  const bool condensing = utility.getServiceType() == 2;
  const double ts = utility.getSupplyTemperature(), tr = utility.getReturnTemperature();
  const double sensible =
      condensing ? 0.0 : getAveragedProperty(*utility.getSupplyStream(), "HeatCapacity", tr, ts) * (ts - tr);
  // Sensible duty and divisor carry signs that cancel: -3.6e6 over 3600 is -1000, and 80 * (280 -
  // 290) = -800 gives a flow of 1.25. The condensing branch takes the magnitude instead.
  if (duration_ > 0.0) {
    const double divisor = condensing ? utility.getLatentHeat() : sensible;
    if (!divides(divisor)) return;
    utility.setMolarFlowRate(condensing ? std::fabs(heatDuty_ / duration_) / divisor : heatDuty_ / duration_ / divisor);
    return;
  }
  const double rate = utility.getMolarFlowRate() * (condensing ? utility.getLatentHeat() : sensible);
  // A rate that cannot divide leaves duration_ unchanged.
  if (divides(rate)) duration_ = std::fabs(heatDuty_ / rate);
}

void SubModelShortCutHeat::fillProfiles() {
  const double t0 = initialTemperature_ == kNotGiven ? contents_.getTemperature() : initialTemperature_;
  const double tf = targetTemperature();
  const double step = duration_ / kProfileSteps;
  // Both ends are included, giving 21 points: for 3600 s from 300 to 340, i = 5 lies at 900 s and
  // 310.
  for (int i = 0; i <= kProfileSteps; ++i) {
    timeProfile_.add(contents_.getTime() + i * step);
    temperatureProfile_.add(t0 + (tf - t0) * i / kProfileSteps);
  }
}

}  // namespace bw
