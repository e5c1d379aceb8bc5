/*
 * Turns a duty on vessel contents into either a heating time or a utility flow, given a
 * coefficient and a wetted area. The run goes in a fixed order: duty and mean heat capacity, then
 * the area, then the choice of a utility, since the selection request carries all three. After
 * that one of two branches is taken: a utility with a given flow yields the duration and 21-point
 * profiles, while one whose flow is to be worked out yields 9 points and a mean flow. The branches
 * share the members set earlier in the run, so neither can be called on its own.
 */
#include "submodels/heat/SubModelUBasedHeat.h"

#include <cmath>

#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kUBasedCase = 33;
constexpr int kAlternateDeviceCase = 36;
constexpr int kProfileSteps = 20;
// Eight equal temperature steps give nine points; from 300 K to 340 K they lie 5 K apart.
constexpr int kFlowSteps = 8;
constexpr double kLatentHeatWhenMissing = 100000.0;  // J/kmol

constexpr long kDefaultLiquidServiceUId = 66;
constexpr long kDefaultCondensingServiceUId = 67;
constexpr long kDefaultVesselMassPercentId = 236;
constexpr long kDefaultVesselHeatCapacityId = 237;

constexpr long kMessageNoUtilityAvailable = 10000078;
constexpr long kMessageNoWettedArea = 10000536;


}  // namespace

SubModelUBasedHeat::SubModelUBasedHeat() {
  calculationCase_ = kUBasedCase;
  duration_ = 0.0;
}

SubModelUBasedHeat::~SubModelUBasedHeat() = default;

// A value that fails the test leaves the earlier one standing, so these setters cannot be used to
// clear a temperature, duration or coefficient.
void SubModelUBasedHeat::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

void SubModelUBasedHeat::setDuration(double duration) {
  if (usable(duration)) duration_ = duration;
}

void SubModelUBasedHeat::setLiquidServiceU(double u) {
  if (usable(u)) liquidServiceU_ = u;
}

void SubModelUBasedHeat::setCondensingServiceU(double u) {
  if (usable(u)) condensingServiceU_ = u;
}

// The magnitude is tested because a negative heat is valid. Passing 0 does not remove an extra
// heat set before.
void SubModelUBasedHeat::setExtraHeat(double heat) {
  if (std::fabs(heat) > 0.0 && heat != kNotGiven) extraHeat_ = heat;
}

void SubModelUBasedHeat::setHeatingDeviceUnit(EquipmentUnit* unit) {
  if (unit) heatingDeviceUnit_ = unit;
}

void SubModelUBasedHeat::setAgitatorUnit(EquipmentUnit* unit) {
  if (unit) agitatorUnit_ = unit;
}

void SubModelUBasedHeat::setAlternateHeatingDeviceUnit(EquipmentUnit* unit) {
  if (unit) alternateHeatingDeviceUnit_ = unit;
}

// Without a given final temperature this follows the contents, so T0 and Tf coincide and the run
// does not shift the contents' temperature for the selection.
double SubModelUBasedHeat::targetTemperature() const {
  return finalTemperature_ == kNotGiven ? contents_.getTemperature() : finalTemperature_;
}

// Each exit returns 0, so the result does not tell success from an early stop; the messages, the
// area and the utility list do. The duty is set before the first exit and stays readable after any
// of them.
int SubModelUBasedHeat::runCalculation() {
  const double n = contents_.getMoles();
  const double t0 = contents_.getTime();
  initialTemperature_ = contents_.getTemperature();
  const double T0 = initialTemperature_, Tf = targetTemperature();
  heatCapacity_ = getAveragedProperty(contents_, "HeatCapacity", T0, Tf);
  heatDuty_ = n * contents_.getHeatPerMole(T0, Tf);

  // The cast gives null when the contents are not held by an EquipmentUnit, so vessel_ may be null
  // from here on.
  vessel_ = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit());
  const bool wallCounts = ownerCalculationCase_ == kUBasedCase || ownerCalculationCase_ == kAlternateDeviceCase;
  const double wall = wallCounts ? vesselWallHeatCapacity(vessel_, *this, getDefault(kDefaultVesselMassPercentId),
                                                          getDefault(kDefaultVesselHeatCapacityId))
                                 : 0.0;
  // Comes after both plain values are assigned afresh above, so a second run starts from the
  // contents' own duty and heat capacity and does not pile up shares.
  addHeatShares(extraHeat_, wall, n, T0, Tf, heatDuty_, heatCapacity_);

  if (!specified_ && getAvailableUtilityList().isEmpty()) {
    addMessage(kMessageNoUtilityAvailable);
    return 0;
  }
  settleServiceCoefficients(*this, liquidServiceU_, condensingServiceU_, getDefault(kDefaultLiquidServiceUId),
                            getDefault(kDefaultCondensingServiceUId));
  computeArea();
  // The area divides in both the time and the flow formulas, so a vanishing one ends the run
  // before a utility is chosen.
  if (area_ <= 1e-9) return 0;

  const bool workedOut = prepareWorkedOutFlow(specified_.get(), *this);

  // With an extra heat the utility must serve at the final temperature.
  const bool moveToTarget = std::fabs(extraHeat_) > 1e-9 && std::fabs(T0 - Tf) > 1e-9;
  // The request holds a pointer to contents_, so the shift has to be made before the selection and
  // last until it has finished. T0 was saved in initialTemperature_ beforehand.
  if (moveToTarget) contents_.setTemperature(Tf);
  UtilityRequest request = makeUtilityRequest(vessel_, &contents_, heatDuty_, Tf, t0, duration_, calculationCase_,
                                              liquidServiceU_, condensingServiceU_, area_);
  // Over no time the utility keeps its flow, from which the heating time follows.
  request.keepFlowWithoutDuration = true;
  selectUtility(kUtilityUsageMessages, request, specified_.get(), selected_, messages_, messageCodes_);
  // Restored before the test for a missing utility, so that contents_ is back at T0 on that exit
  // too.
  if (moveToTarget) contents_.setTemperature(T0);
  if (!selected_) return 0;

  if (workedOut) {
    computeWorkedOutFlow(*selected_, n);
  } else {
    computeHeatingTime(*selected_, n);
    fillProfiles(*selected_, n);
  }
  // Recording waits until the branch above has settled the duration and, where it is worked out,
  // the flow.
  recordUtilityUse(*selected_, heatDuty_, t0, duration_, vessel_);
  utilities_.add(*selected_);
  return 0;
}

// Case 36 passes only the alternate device; the other cases pass the vessel's own device together
// with the agitator. With no positive area the duration is zeroed, so a duration given by the
// caller does not survive as if it were a result.
void SubModelUBasedHeat::computeArea() {
  SubModelHeatTransferGeometry geometry(&contents_);
  geometry.setOwnerCalculationCase(calculationCase_);
  if (calculationCase_ == kAlternateDeviceCase) {
    geometry.setHeatingDeviceUnit(alternateHeatingDeviceUnit_);
  } else {
    geometry.setAgitatorUnit(agitatorUnit_);
    geometry.setHeatingDeviceUnit(heatingDeviceUnit_);
  }
  geometry.run();
  padResultRemarks(*this);
  appendResults(geometry);
  area_ = geometry.getHeatTransferArea();
  if (area_ <= 0.0) {
    duration_ = 0.0;
    addMessage(kMessageNoWettedArea);
  } else {
    addResult("Heat Transfer Area", "Calculated", "Area", area_, 0.0, 0.0);
  }
  padResultRemarks(*this);
}

// Must run before fillProfiles, which uses both the duration and the capped coefficient. The
// condensing time is Cp n ln / (Uc A): with Cp n = 1e6 J/K, Uc A = 5000 W/K, Ts 400 K and contents
// going from 300 K to 350 K, the logarithm is ln(100 / 50) = 0.693 and the time 139 s.
void SubModelUBasedHeat::computeHeatingTime(Utility& utility, double n) {
  const double T0 = initialTemperature_, Tf = targetTemperature();
  const double ts = utility.getSupplyTemperature(), tr = utility.getReturnTemperature();
  const double flow = utility.getMolarFlowRate();
  const double latent = utility.getLatentHeat() > 0.0 ? utility.getLatentHeat() : kLatentHeatWhenMissing;
  // With Uc 1000, A 10 m2, Ts - T0 = 100 K and L = 4e7 J/kmol, 0.025 kmol/s would condense; a flow
  // of 0.01 lowers Uc to 4e7 * 0.01 / 1000 = 400. The lowered value is what the getter then
  // returns.
  const double A = area_;
  // No more condenses than the utility brings (for every service type, as owners read Uc).
  if (condensingServiceU_ * A * (ts - T0) / latent > flow) condensingServiceU_ = quotient(latent * flow, A * (ts - T0));
  const double logRatio = logDifferenceRatio(ts, T0, ts, Tf);
  if (utility.getServiceType() == 2) {
    duration_ = std::fabs(quotient(heatCapacity_ * n * logRatio, condensingServiceU_ * A));
    return;
  }
  const double cu = getAveragedProperty(*utility.getSupplyStream(), "HeatCapacity", ts, tr);
  // 1 - exp(-k) is the part of the gap between supply and contents that the medium gives up on its
  // way through. At U A = F cu, k is 1 and the part 0.632, so the 139 s of the condensing case
  // become 219 s.
  const double k = quotient(liquidServiceU_ * A, flow * cu);
  duration_ = std::fabs(quotient(heatCapacity_ * n * logRatio, (1.0 - std::exp(-k)) * cu * flow));
}

// Point 0 is exactly T0 and later points approach Ts exponentially. The return temperature profile
// is filled for a sensible medium only; a condensing one leaves it untouched.
void SubModelUBasedHeat::fillProfiles(const Utility& utility, double n) {
  const double T0 = initialTemperature_, Tf = targetTemperature();
  const double t0 = contents_.getTime();
  const double ts = utility.getSupplyTemperature();
  const double dt = duration_ / kProfileSteps;
  for (int i = 0; i <= kProfileSteps; ++i) timeProfile_.add(t0 + i * dt);
  const double ownHeatCapacity = getAveragedProperty(contents_, "HeatCapacity", T0, Tf);
  if (utility.getServiceType() == 2) {
    const double k = quotient(condensingServiceU_ * area_, n * ownHeatCapacity);
    for (int i = 0; i <= kProfileSteps; ++i) temperatureProfile_.add(ts - std::exp(-i * dt * k) * (ts - T0));
    return;
  }
  const Stream& medium = *utility.getSupplyStream();
  const double flow = utility.getMolarFlowRate();
  const double rateAtEnd = getAveragedProperty(medium, "HeatCapacity", ts, Tf) * flow;
  // e is the part of the gap still left at the outlet, worked out once at Tf and used for all
  // points. Without a positive capacity rate it is 0, so the medium leaves at the contents'
  // temperature.
  const double e = rateAtEnd > 0.0 ? std::exp(-liquidServiceU_ * area_ / rateAtEnd) : 0.0;
  const double endReturn = Tf + (ts - Tf) * e;
  // The medium's heat capacity is averaged again here, now down to the return temperature just
  // found and no longer down to Tf.
  const double r = quotient(getAveragedProperty(medium, "HeatCapacity", ts, endReturn) * flow, ownHeatCapacity * n);
  for (int i = 0; i <= kProfileSteps; ++i) {
    const double temperature = ts - std::exp(i * dt * r * (e - 1.0)) * (ts - T0);
    temperatureProfile_.add(temperature);
    returnTemperatureProfile_.add(temperature + (ts - temperature) * e);
  }
}

void SubModelUBasedHeat::computeWorkedOutFlow(Utility& utility, double n) {
  const double T0 = initialTemperature_, Tf = targetTemperature();
  const double t0 = contents_.getTime();
  const double ts = utility.getSupplyTemperature(), tr = utility.getReturnTemperature();
  const double A = area_, cp = heatCapacity_;
  const double step = (Tf - T0) / kFlowSteps;
  const bool condensing = utility.getServiceType() == 2;
  const double latent = utility.getLatentHeat();
  const double cu = getAveragedProperty(*utility.getSupplyStream(), "HeatCapacity", tr, ts);
  const double ua = (condensing ? condensingServiceU_ : liquidServiceU_) * A;
  // ln((Ts - T) / (Tr - T)), the driving force of a utility that leaves at Tr.
  const auto g = [&](double T) { return logDifferenceRatio(ts, T, tr, T); };

  // The steps are equal in temperature, so the times are unevenly spaced; each time is measured
  // from the start, not from the previous point.
  for (int i = 0; i <= kFlowSteps; ++i) {
    const double Ti = T0 + i * step;
    double ti = 0.0, Fi = 0.0;
    if (condensing) {
      ti = std::fabs(quotient(cp * n * logDifferenceRatio(ts, T0, ts, Ti), ua));
      // The exponential undoes the logarithm of ti, which leaves U A (Ts - Ti) / L: the flow falls
      // as the contents near the supply temperature.
      Fi = quotient(ua * (ts - T0) * std::exp(-quotient(ua * ti, n * cp)), latent);
    } else {
      // Closed form of the integral of g from T0 to Ti. With Ts 400, Tr 380, T0 300 and Ti 340 K,
      // g rises from ln(100 / 80) = 0.223 to ln(60 / 40) = 0.405 and the integral is 11.85 K.
      // Since the flow is U A / (cu g), it drops to 55 percent of its first value over that range.
      const double integral =
          Ti * g(Ti) - T0 * g(T0) - ts * logDifferenceRatio(ts, Ti, ts, T0) + tr * logDifferenceRatio(tr, Ti, tr, T0);
      ti = std::fabs(quotient(n * cp * integral, (ts - tr) * ua));
      Fi = quotient(ua, cu * g(Ti));
    }
    temperatureProfile_.add(Ti);
    timeProfile_.add(t0 + ti);
    utilityFlowProfile_.add(Fi);
  }
  // The profiles are appended to, so this run's points are the last nine. One index reads both
  // times and flows, which requires the two arrays to have equal counts.
  const int last = timeProfile_.getCount() - 1, first = last - kFlowSteps;
  duration_ = timeProfile_[last] - t0;
  double amount = 0.0;
  // Each interval is weighted by its own length because the times are uneven: flows of 0.30 and
  // 0.28 kmol/s over 10 s add 2.9 kmol.
  for (int j = first; j < last; ++j)
    amount += (utilityFlowProfile_[j] + utilityFlowProfile_[j + 1]) * 0.5 * (timeProfile_[j + 1] - timeProfile_[j]);
  // Over no time there is no use to average.
  utility.setMolarFlowRate(duration_ > 0.0 ? amount / duration_ : 0.0);
}

}  // namespace bw
