/*
 * Judges utilities one at a time against a process side that is either vessel contents or a
 * stream. Each trial overwrites current_ with a copy, and the checks and return temperature
 * formulas all read that copy together with the target temperature, duty and process temperature.
 * The inputs and the calculation case must therefore be set before a trial starts. An accepted
 * copy goes to the utility list, while a refused one stays in current_, where reportFailure reads
 * its temperatures; a failure has to be reported before the next trial.
 */
#include "submodels/heat/SubModelUtility.h"

#include <cmath>

#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/PropertyFunctions.h"

namespace bw {

namespace {

// Serves as the threshold for temperature differences (K) as well as for the duty (J).
constexpr double kTolerance = 1e-9;

constexpr long kDefaultMinimumApproachId = 16;  // K
constexpr long kDefaultTargetTemperatureId = 42;  // K, the ambient temperature
constexpr long kDefaultLiquidServiceUId = 66;     // W/(m2 K)
constexpr long kDefaultCondensingServiceUId = 67; // W/(m2 K)
constexpr long kDefaultAreaId = 113;              // m2

// Message numbers of the failure and warning codes.
constexpr long kMessageCode1 = 10000577;
constexpr long kMessageRequiredSupply = 10000578;
constexpr long kMessageWrongDirection = 10000579;
constexpr long kMessageCode5 = 10000581;
constexpr long kMessageCode6 = 10000582;
constexpr long kMessageCode7 = 10000583;
constexpr long kMessageReturnAgainstSupply = 10000584;
constexpr long kMessageApproachAtReturn = 10000585;
constexpr long kMessageApproachAtSupply = 10000586;
constexpr long kMessageCrossWithFixedReturn = 10000614;
constexpr long kMessageCrossTemperatures = 10000615;

}  // namespace

// The setters ignore unusable values, so these defaults are what a trial works with when a caller
// has nothing to give.
SubModelUtility::SubModelUtility()
    : targetTemperature_(getDefault(kDefaultTargetTemperatureId)),
      minimumApproach_(getDefault(kDefaultMinimumApproachId)),
      liquidServiceU_(getDefault(kDefaultLiquidServiceUId)),
      condensingServiceU_(getDefault(kDefaultCondensingServiceUId)),
      area_(getDefault(kDefaultAreaId)) {
  duration_ = 0.0;
}

void SubModelUtility::setTargetTemperature(double t) {
  if (usable(t)) targetTemperature_ = t;
}

// Unlike the setters below, this one does not keep an earlier value: a null unit, or one without a
// usable DeltaT, puts the minimum approach back to the default.
void SubModelUtility::setEquipmentUnit(EquipmentUnit* unit) {
  unit_ = unit;
  const double deltaT = unit ? unit->getDeltaT() : kNotGiven;
  minimumApproach_ = usable(deltaT) ? deltaT : getDefault(kDefaultMinimumApproachId);
}

void SubModelUtility::setArea(double area) {
  if (usable(area)) area_ = area;
}

void SubModelUtility::setLiquidServiceU(double u) {
  if (usable(u)) liquidServiceU_ = u;
}

void SubModelUtility::setCondensingServiceU(double u) {
  if (usable(u)) condensingServiceU_ = u;
}

// The order decides the outcome, because run stops at the first utility that passes. The list is
// rebuilt on each run, so a changed duty or process side takes effect.
void SubModelUtility::buildCandidates() {
  const Array<Utility>& available = getAvailableUtilityList();
  const bool holdsOrFlows = contents_.getMass() != 0.0 || stream_.getMassFlowRate() != 0.0;
  const bool reversed = holdsOrFlows && heatDuty_ > kTolerance;
  candidates_.removeAll();
  const int count = available.getCount();
  // Reversed, a list of three is read as 2, 1, 0.
  for (int i = 0; i < count; ++i) candidates_.add(available[reversed ? count - 1 - i : i]);
}

// Adds at most one utility per run. Afterwards current_ is the last one tried, whether accepted or
// not.
int SubModelUtility::run() {
  buildCandidates();
  int code = kAccepted;
  for (const Utility& candidate : candidates_) {
    code = tryUtility(candidate);
    if (code == kAccepted) break;
  }
  return code;
}

int SubModelUtility::tryUtility(const Utility& utility) {
  current_ = utility;
  // The service type depends on the target temperature and steers nearly all the checks below, so
  // it is settled first. The process temperature must likewise be known before movesTheDutysWay is
  // asked.
  current_.updateServiceType(targetTemperature_);
  processTemperature_ = usesStream() ? stream_.getTemperature() : contents_.getTemperature();

  // Every failure ends the trial, unless the utility is forced: then the return
  // temperature is still worked out and the utility accepted. Forcing lifts the checks but
  // not the direction heat flows in: a utility that could never give the process its duty
  // is tried as any other.
  const bool forced = forced_ && movesTheDutysWay();
  // The single way out of a trial. The approach is checked only for a utility that is being
  // accepted, since it gives a warning and never changes the code.
  auto finish = [&](int code) {
    if (forced) code = kAccepted;
    if (code == kAccepted) {
      checkApproach();
      utilities_.add(current_);
    }
    return code;
  };
  // Contents at 350 K with a target of 340 K but a positive duty would be read as needing cooling,
  // and a heating utility refused with code 4. Going by the duty alone avoids that; a duty of
  // exactly 0 has no sign to go by, so the temperatures decide again.
  const bool byDutyAlone = directionByDuty_ && heatDuty_ != 0.0;
  int code = byDutyAlone ? kAccepted : checkDirection(checkDirectionByTemperatures());
  if (code != kAccepted && !forced) return finish(code);
  code = checkDirection(checkDirectionByDuty());
  if (code != kAccepted && !forced) return finish(code);
  // The order of the conditions matters: setReturnTemperatureByCase has to stand before the test
  // of forced, or a forced utility would be accepted without its return temperature worked out.
  // With an option code other than 0 the utility keeps the return temperature it came with.
  if (current_.getOptionCode() == 0 && !setReturnTemperatureByCase() && !forced) return finish(kUseNotWorkedOut);
  code = checkReturnAgainstSupply();
  if (code != kAccepted && !forced) return finish(code);
  return finish(checkTemperatureCross(current_.getSupplyTemperature(), current_.getReturnTemperature()));
}

// The comparisons are strict: a supply exactly at the process temperature cannot move a duty, so
// the utility loses its forced status and has to pass the normal checks.
bool SubModelUtility::movesTheDutysWay() const {
  const double ts = current_.getSupplyTemperature();
  if (heatDuty_ > 0.0) return ts > processTemperature_;
  if (heatDuty_ < 0.0) return ts < processTemperature_;
  return true;
}

// A gap within the tolerance counts as no direction, which lets both heating and cooling types
// through.
int SubModelUtility::checkDirectionByTemperatures() const {
  const double d = targetTemperature_ - processTemperature_;
  if (d > kTolerance) return 1;
  if (d < -kTolerance) return -1;
  return 0;
}

int SubModelUtility::checkDirectionByDuty() const { return static_cast<int>(signOf(heatDuty_)); }

// Type 1 cools; types 0 and 2 heat. Direction 0 refuses nothing.
int SubModelUtility::checkDirection(int direction) const {
  const int type = current_.getServiceType();
  if (direction == 1 && type == 1) return kCoolsWhereHeatingIsNeeded;
  if (direction == -1 && (type == 0 || type == 2)) return kHeatsWhereCoolingIsNeeded;
  return kAccepted;
}

// Type 2 is dealt with before the switch because it gives off its heat at constant temperature,
// whatever the calculation case.
bool SubModelUtility::setReturnTemperatureByCase() {
  if (current_.getServiceType() == 2) {
    current_.setReturnTemperature(current_.getSupplyTemperature());
    return true;
  }
  double t = kNotGiven;
  switch (calculationCase_) {
    case 6:
      current_.setReturnTemperature(current_.getSupplyTemperature());
      t = returnTemperatureForStream();
      break;
    case 33:
    case 36:
      t = returnTemperatureForJacket();
      break;
    case 35:
      t = returnTemperatureForExternalExchanger();
      break;
    default:
      t = returnTemperatureByApproach();
      break;
  }
  current_.setReturnTemperature(t);
  return usable(t);
}

double SubModelUtility::utilityHeatCapacity() const {
  return getAveragedProperty(*current_.getSupplyStream(), "HeatCapacity", current_.getSupplyTemperature(),
                             targetTemperature_);
}

double SubModelUtility::processHeatCapacityRate() {
  if (processMoleFlow_ == kNotGiven) processMoleFlow_ = stream_.getMoleFlowRate();
  return getAveragedProperty(stream_, "HeatCapacity", stream_.getTemperature(), targetTemperature_) *
         processMoleFlow_;
}

// The sign is turned because what the process gains the utility loses: 0.01 kmol/s at 75000
// J/(kmol K) warmed by 20 K needs 15000 W, so the utility is asked for -15000 W.
double SubModelUtility::returnTemperatureForStream() {
  const double tp = stream_.getTemperature();
  const double cp = getAveragedProperty(stream_, "HeatCapacity", tp, targetTemperature_);
  const double q = cp * stream_.getMoleFlowRate() * (targetTemperature_ - tp);
  return current_.getReturnTemperatureForDuty(-q);
}

// With Ts 400 K, a target of 350 K and U A equal to the utility's capacity rate, the return is 350
// + 50 * 0.368 = 368.4 K.
double SubModelUtility::returnTemperatureForJacket() const {
  const double ts = current_.getSupplyTemperature(), tt = targetTemperature_;
  const double rate = utilityHeatCapacity() * current_.getMolarFlowRate();
  // Written as a negation so that a rate that is not a number also ends here. A return at the
  // target still passes the crossing test, which refuses only values beyond it, but the approach
  // check then warns.
  if (!(rate > 0.0)) return tt;
  return tt + (ts - tt) * std::exp(-liquidServiceU_ * area_ / rate);
}

// Example with Cu = 2000, Cp = 1000 and U A = 2000 W/K: R = 2 and E = exp(-1) = 0.368, so the
// utility gives up 0.632 / 1.632 = 0.387 of the 50 K between 400 and 350 K and returns at 380.6 K.
double SubModelUtility::returnTemperatureForExternalExchanger() {
  const double ts = current_.getSupplyTemperature(), tt = targetTemperature_;
  const double cu = utilityHeatCapacity() * current_.getMolarFlowRate();
  const double cpRate = processHeatCapacityRate();
  if (!(cu > 0.0)) return tt;
  if (!(cpRate > 0.0)) return ts;
  const double ua = liquidServiceU_ * area_;
  const double r = cu / cpRate;
  const double e = std::exp(ua * (1.0 / cu - 1.0 / cpRate));
  // Equal capacity rates make E and R both 1 and the general formula 0 / 0. The limit is used
  // instead: at NTU = 1 the utility gives up half of the gap.
  if (std::fabs(e - r) < 1e-12) {
    const double ntu = ua / cu;
    return ts - (ts - tt) * ntu / (1.0 + ntu);
  }
  const double tr = ts - (ts - tt) * (e - 1.0) / (e - r);
  // When Cu is very small the exponential can overflow, and infinity over infinity is not a
  // number. The fraction tends to 1 there, which gives the target temperature.
  return std::isfinite(tr) ? tr : tt;
}

// A duty of 3.6e7 J over 3600 s asks the utility for -10000 W. Without a duration the return is
// placed at the minimum gap: for a target of 350 K and 10 K approach, 360 K when heating and 340 K
// when cooling.
double SubModelUtility::returnTemperatureByApproach() const {
  if (duration_ != 0.0) return current_.getReturnTemperatureForDuty(-heatDuty_ / duration_);
  return current_.getServiceType() == 1 ? targetTemperature_ - minimumApproach_
                                        : targetTemperature_ + minimumApproach_;
}

// Equality is refused too, because a sensible utility that leaves as it entered has exchanged
// nothing. Type 2 is exempt, as it leaves at its supply temperature.
int SubModelUtility::checkReturnAgainstSupply() const {
  const int type = current_.getServiceType();
  const double ts = current_.getSupplyTemperature(), tr = current_.getReturnTemperature();
  if ((type == 0 && tr >= ts) || (type == 1 && tr <= ts)) return kReturnAgainstSupply;
  return kAccepted;
}

// For types 0 and 1 the return alone is compared with the target. That is enough because
// checkReturnAgainstSupply has run before and placed the supply on the far side of the return.
int SubModelUtility::checkTemperatureCross(double supplyTemperature, double returnTemperature) const {
  switch (current_.getServiceType()) {
    case 2:
      if (targetTemperature_ > supplyTemperature || processTemperature_ > returnTemperature) return kTemperaturesCross;
      break;
    case 0:
      if (targetTemperature_ > returnTemperature) return kTemperaturesCross;
      break;
    case 1:
      if (returnTemperature > targetTemperature_) return kTemperaturesCross;
      break;
    default:
      break;
  }
  return kAccepted;
}

// limitTemperature_ has to be set before reportFailure, which prints it. A heating medium
// returning at 355 K for a target of 350 K and 10 K approach fails as 360 > 355, and 355 K is
// reported. For type 2 the supply end is looked at first, and only one of the two ends is
// reported.
void SubModelUtility::checkApproach() {
  const double ts = current_.getSupplyTemperature(), tr = current_.getReturnTemperature();
  const double dT = minimumApproach_, tt = targetTemperature_;
  int code = kAccepted;
  switch (current_.getServiceType()) {
    case 2:
      if (tt + dT > ts) {
        limitTemperature_ = ts;
        code = kApproachAtSupply;
      } else if (processTemperature_ + dT > tr) {
        limitTemperature_ = tr;
        code = kApproachAtReturn;
      }
      break;
    case 0:
      if (tt + dT > tr) {
        limitTemperature_ = tr;
        code = kApproachAtReturn;
      }
      break;
    case 1:
      if (tr + dT > tt) {
        limitTemperature_ = tr;
        code = kApproachAtReturn;
      }
      break;
    default:
      break;
  }
  if (code != kAccepted) reportFailure(code, current_.getName());
}

// Without a display unit the value is shown in kelvin, as it is held.
std::string SubModelUtility::temperatureText(double t) const {
  const std::string unit = getUnitString("Temperature");
  if (unit.empty()) return formatFixed(t, 1) + " K";
  return formatFixed(toDisplayUnits(unit, t), 1) + " " + unit;
}

// A code found neither in the table nor in the branches below, kAccepted among them, adds no
// message.
void SubModelUtility::reportFailure(int code, const std::string& utilityName) {
  // Codes explained by the utility's name alone.
  struct NameMessage {
    int code;
    long message;
  };
  static constexpr NameMessage kNameMessages[] = {
      {kCoolsWhereHeatingIsNeeded, kMessageWrongDirection},
      {kHeatsWhereCoolingIsNeeded, kMessageWrongDirection},
      {kReturnAgainstSupply, kMessageReturnAgainstSupply},
      {kUseNotWorkedOut, kMessageCode1},
      {5, kMessageCode5},
      {6, kMessageCode6},
      {7, kMessageCode7},
  };
  for (const NameMessage& entry : kNameMessages)
    if (entry.code == code) return addMessage(entry.message, utilityName);

  if (code == kApproachAtReturn || code == kApproachAtSupply) {
    addMessage(code == kApproachAtReturn ? kMessageApproachAtReturn : kMessageApproachAtSupply, utilityName,
               temperatureText(limitTemperature_));
  } else if (code == kTemperaturesCross) {
    if (current_.getOptionCode() == 1) return addMessage(kMessageCrossWithFixedReturn);
    const double ts = current_.getSupplyTemperature(), tr = current_.getReturnTemperature();
    // The supply that would keep the same temperature change and still leave one approach from the
    // target. Heating to 350 K with 360 K in, 340 K out and 10 K approach gives 350 + (20 + 10) =
    // 380 K, which would leave at 360 K; for cooling the sign puts it below the target.
    const double required = targetTemperature_ + (std::fabs(tr - ts) + minimumApproach_) * signOf(heatDuty_);
    addMessage(kMessageRequiredSupply, utilityName, temperatureText(required));
    addMessage(kMessageCrossTemperatures, temperatureText(ts), temperatureText(tr),
               temperatureText(processTemperature_), temperatureText(targetTemperature_));
  }
}

}  // namespace bw
