// The cooling roads of the crystallization model: the contents lose heat to a coolant
// through the vessel's wetted area, along a given rate or as fast as the coolant allows.
#include <cmath>

#include "equipment/AvailableUtilities.h"
#include "foundation/EngineeringHelpers.h"
#include "operations/thermal/BatchCrystallizeModel.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"

namespace bw {

namespace {

constexpr long kDefaultCoolingUId = 148;        // W/(m2 K)
constexpr long kDefaultMinimumApproachId = 153;  // K
constexpr int kProfileIntervals = 10;
constexpr int kMaximumDoublings = 60;

constexpr long kMessageDefaultLiquidU = 10000089;
constexpr long kMessageNoFinalTemperature = 10000233;
constexpr long kMessageFinalNotBelow = 10000234;
constexpr long kMessageUtilityUnsuitable = 10000235;
constexpr long kMessageNoSuitableUtility = 10000236;
constexpr long kMessageUtilityFound = 10000237;
constexpr long kMessageApproachAtOutlet = 10000238;
constexpr long kMessageTimeNotConverged = 10000239;
constexpr long kMessageNoCondensedMaterial = 10000444;

double condensedMoles(const Contents& contents) { return contents.getNonVaporMoles(); }

}  // namespace

// Finds the outlet temperature x at which the heat the coolant takes up equals what the contents
// give off at temperature tp. The coolant's capacity rate is e / (ts - x), which leaves x as the
// only unknown. With ts 280 K, tp 300 K, u * area 1000 W/K and e -12642 W, x is about 292.64 K.
// Returns ts when no such x is bracketed.
double coolantOutletTemperature(double ts, double tp, double q, double n, double cp, double r, double u, double area) {
  // r is negative while cooling, so a released heat q makes e more negative and the coolant's load
  // larger.
  const double e = n * cp * r - q;
  if (e == 0.0 || !std::isfinite(e)) return ts;
  const auto g = [&](double x) { return (x - tp) - std::exp(-(ts - x) * u * area / e) * (ts - tp); };
  // x = ts also solves g, whatever the load, so the bracket starts just above it; the upper end
  // stays just below tp.
  double lo = ts + 1e-6, hi = tp - 1e-6;
  if (g(lo) * g(hi) > 0.0) return ts;
  // Bisection. An exact root moves neither bound, so mid stays on it until the step limit ends the
  // loop.
  double mid = (lo + hi) / 2.0;
  for (int step = 0; std::fabs(hi - lo) > 1e-10 && step < 100; ++step) {
    const double sign = g(mid) * g(lo);
    if (sign < 0.0)
      hi = mid;
    else if (sign > 0.0)
      lo = mid;
    mid = (lo + hi) / 2.0;
  }
  return mid;
}

// Finds the time in which contents of heat capacity m go from difference d0 to df, both measured
// as coolant supply minus contents, while the heat q is released evenly over that same time. On
// failure t holds the time without q.
bool utilityLimitedCoolingTime(double m, double k, double d0, double df, double q, double& t) {
  // Both differences are negative, so their ratio is positive. With d0 -80 K, df -20 K and m / k
  // 1000 s, this is 1000 ln 4, about 1386 s.
  const double plain = std::log(d0 / df) * m / k;
  t = plain;
  if (q == 0.0) return true;
  // Zero when the temperature curve of runUtilityLimitedCooling ends exactly at the final
  // temperature. The denominator vanishes at the plain time, so both brackets start 0.01 s away
  // from it.
  const auto f = [&](double time) {
    const double decay = std::exp(-k * time / m);
    return time - (1.0 - decay) * (q / k) / (decay * d0 - df);
  };
  double a, b;
  // Released heat lengthens the cooling, so the root lies above the plain time and the upper end
  // is doubled until f is no longer negative there.
  if (q > 0.0) {
    a = plain + 0.01;
    b = 1.9 * plain;
    int doublings = 0;
    for (; f(b) < 0.0 && doublings < kMaximumDoublings; ++doublings) b *= 2.0;
    if (f(b) < 0.0) return false;
  } else {
    // Absorbed heat shortens the cooling, so the bracket runs downward and a is the larger end.
    // The halving below works in either direction, hence the absolute width.
    a = plain - 0.01;
    b = 0.01;
  }
  double mid = (a + b) / 2.0;
  for (int i = 0;; ++i) {
    if (i > 50) return false;
    if (std::fabs(b - a) <= 0.001) {
      t = mid;
      return true;
    }
    const double value = f(mid);
    if (value > 0.0)
      b = mid;
    else if (value < 0.0)
      a = mid;
    mid = (a + b) / 2.0;
  }
}

// Common start of both roads. A false return means that the short cut has already run and the
// caller must simply stop.
bool BatchCrystallizeModel::beginCooling(bool rateControlled) {
  if (finalTemperature_ == 0.0) {
    addMessage(kMessageNoFinalTemperature);
    runShortCut();
    return false;
  }
  vesselContents_ = vessel_;
  // Must precede the next two checks, which judge the contents after feeding.
  feed();
  if (finalTemperature_ >= vesselContents_.getTemperature()) {
    addMessage(kMessageFinalNotBelow);
    clear();
    runShortCut();
    return false;
  }
  if (condensedMoles(vesselContents_) < 1e-9) {
    addMessage(kMessageNoCondensedMaterial);
    clear();
    runShortCut();
    return false;
  }
  if (liquidServiceU_ == 0.0) {
    addDefaultMessage({200033, {100074}}, kMessageDefaultLiquidU);
    liquidServiceU_ = getDefault(kDefaultCoolingUId);
    addResult("Heat Transfer Coefficient - Liquid", "Default", "HeatTransferCoefficient", liquidServiceU_, 0.0, 0.0);
  } else {
    addResult("Heat Transfer Coefficient - Liquid", "Defined", "HeatTransferCoefficient", liquidServiceU_, 0.0, 0.0);
  }
  if (rateControlled) {
    // Turned negative so that the temperature profile falls with time. From 350 K to 300 K at 0.01
    // K/s the duration is 5000 s.
    coolingRate_ = -coolingRate_;
    duration_ = (vesselContents_.getTemperature() - finalTemperature_) / std::fabs(coolingRate_);
  }
  crystallizeKeepingTemperature();
  // Taken between crystallization and its heat effect; runUtilityLimitedCooling starts its time
  // search from this value.
  unwarmedTemperature_ = vesselContents_.getTemperature();
  addHeatEffect();
  SubModelHeatTransferGeometry geometry(&vesselContents_);
  geometry.run();
  area_ = geometry.getHeatTransferArea();
  addResult("Heat Transfer Area", "Calculated", "Area", area_, 0.0, 0.0);
  return true;
}

// A coolant colder than the final temperature by at least the minimum approach.
bool BatchCrystallizeModel::passesCommonChecks(Utility& coolant) const {
  const double ts = coolant.getSupplyTemperature();
  if (!(ts < finalTemperature_)) return false;
  // Changes the coolant, so callers test a copy. It must run before the service type is read.
  coolant.updateServiceType(finalTemperature_);
  if (coolant.getServiceType() != 1) return false;
  return std::fabs(ts - finalTemperature_) >= getDefault(kDefaultMinimumApproachId);
}

// Tests the coolant at the final temperature, where the contents are coldest and the driving
// difference is smallest. An outlet inside the minimum approach only raises a message and does not
// reject the coolant.
bool BatchCrystallizeModel::passesRateCheck(Utility& coolant, bool report) {
  if (!passesCommonChecks(coolant)) return false;
  const double t = vesselContents_.getTemperature();
  const double n = vesselContents_.getMoles();
  const double cp = getAveragedProperty(vesselContents_, "HeatCapacity", t, finalTemperature_);
  const double q = duration_ > 0.0 ? heatDuty_ / duration_ : 0.0;
  const double x = coolantOutletTemperature(coolant.getSupplyTemperature(), finalTemperature_, q, n, cp, coolingRate_,
                                            liquidServiceU_, area_);
  if (!(x < finalTemperature_)) return false;
  if (report && x > finalTemperature_ - getDefault(kDefaultMinimumApproachId))
    addMessage(kMessageApproachAtOutlet, coolant.getName());
  return true;
}

// Here the flow is fixed and the outlet follows from it. With supply 280 K, final 300 K and u *
// area equal to the capacity rate, the outlet is 300 - 20 / e, about 292.6 K, which passes an
// approach of 5 K but not one of 10 K.
bool BatchCrystallizeModel::passesFlowCheck(Utility& coolant) {
  if (!passesCommonChecks(coolant)) return false;
  const double ts = coolant.getSupplyTemperature();
  const double capacityRate =
      getAveragedProperty(*coolant.getSupplyStream(), "HeatCapacity", ts, finalTemperature_) * coolant.getMolarFlowRate();
  if (!(capacityRate > 0.0) || !std::isfinite(capacityRate)) return false;
  const double x = finalTemperature_ + (ts - finalTemperature_) * std::exp(-liquidServiceU_ * area_ / capacityRate);
  return x <= finalTemperature_ - getDefault(kDefaultMinimumApproachId);
}

std::unique_ptr<Utility> BatchCrystallizeModel::chooseCoolant(bool rateControlled) {
  const auto passes = [&](Utility& coolant) {
    return rateControlled ? passesRateCheck(coolant, true) : passesFlowCheck(coolant);
  };
  if (specifiedUtility_) {
    Utility trial(*specifiedUtility_);
    if (passes(trial)) return std::make_unique<Utility>(trial);
    addMessage(kMessageUtilityUnsuitable, specifiedUtility_->getName());
    // A rejected choice is dropped for good before the list is searched.
    specifiedUtility_.reset();
  }
  // List order decides: the search stops at the first coolant that passes, without comparing the
  // rest.
  for (const Utility& available : getAvailableUtilityList()) {
    Utility trial(available);
    if (!passes(trial)) continue;
    if (!(trial.getMolarFlowRate() > 0.0)) break;
    addMessage(kMessageUtilityFound, trial.getName());
    return std::make_unique<Utility>(trial);
  }
  addMessage(kMessageNoSuitableUtility);
  return nullptr;
}

// Reads duration_ and heatDuty_, so both must be final before the call.
void BatchCrystallizeModel::bookCoolant(Utility& coolant, double returnTemperature) {
  const double t0 = vessel_.getTime();
  coolant.setReturnTemperature(returnTemperature);
  coolant.setStartTime(t0);
  coolant.setEndTime(t0 + duration_);
  coolant.setEquipmentUnit(vessel_.getEquipmentUnit());
  coolant.setHeatDuty(heatDuty_);
  if (coolant.getHeatDuty() != 0.0)
    addResult("Crystallization Utility Duty", "Calculated", "Energy", coolant.getHeatDuty(), 0.0, 0.0);
}

void BatchCrystallizeModel::runRateControlledCooling() {
  if (!beginCooling(true)) return;
  const double t = vesselContents_.getTemperature();
  const double n = vesselContents_.getMoles();
  const double cp = getAveragedProperty(vesselContents_, "HeatCapacity", t, finalTemperature_);
  // Uses the heat effect of crystallization, so it must be read before heatDuty_ is overwritten
  // with the total further down.
  const double q = duration_ > 0.0 ? heatDuty_ / duration_ : 0.0;
  chosenUtility_ = chooseCoolant(true);

  const double t0 = vessel_.getTime(), tv = vessel_.getTemperature();
  const double dt = duration_ / kProfileIntervals;
  // The outlet of the last point outlives the loop and becomes the coolant's return temperature.
  double flowIntegral = 0.0, outlet = 0.0;
  // Without a coolant the profiles stay empty and nothing is booked, but the contents still reach
  // the final temperature along the given rate.
  if (chosenUtility_) {
    const double ts = chosenUtility_->getSupplyTemperature();
    const Stream& supply = *chosenUtility_->getSupplyStream();
    for (int i = 0; i <= kProfileIntervals; ++i) {
      const double ti = tv + i * dt * coolingRate_;
      outlet = coolantOutletTemperature(ts, ti, q, n, cp, coolingRate_, liquidServiceU_, area_);
      const double cpu = supply.getHeatCapacity((outlet + ts) / 2.0);
      const double ratio = logDifferenceRatio(ts, ti, outlet, ti);
      // Equal or opposite differences size no flow.
      const double flow = ratio != 0.0 && cpu > 0.0 ? liquidServiceU_ * area_ / cpu / ratio : 0.0;
      // Trapezoidal rule: flows of 2 and 4 over a 500 s interval add 1500. Dividing the sum by the
      // duration gives the mean flow.
      if (i > 0) flowIntegral += (utilityFlowProfile_[i - 1] + flow) / 2.0 * dt;
      utilityFlowProfile_.add(flow);
      utilityOutletProfile_.add(outlet);
      timeProfile_.add(t0 + i * dt);
      temperatureProfile_.add(ti);
    }
    chosenUtility_->setMolarFlowRate(duration_ > 0.0 ? flowIntegral / duration_ : 0.0);
  }
  vesselContents_.setTime(t0 + duration_);
  const double tNow = vesselContents_.getTemperature();
  // Negative, because heat leaves the contents. It must be computed before the final temperature
  // is set.
  heatDuty_ = vesselContents_.getMoles() * getAveragedProperty(vesselContents_, "HeatCapacity", tNow, finalTemperature_) *
              (finalTemperature_ - tNow);
  vesselContents_.setTemperature(finalTemperature_);
  if (chosenUtility_) bookCoolant(*chosenUtility_, outlet);
  addFinalStates(true);
}

void BatchCrystallizeModel::runUtilityLimitedCooling() {
  if (!beginCooling(false)) return;
  chosenUtility_ = chooseCoolant(false);
  // Unlike the rate-controlled road, this one cannot go on without a coolant, since the coolant's
  // flow determines the time.
  if (!chosenUtility_) {
    clear();
    runShortCut();
    return;
  }
  // The search releases the heat effect over the time, so it starts from the contents as
  // they were before the effect warmed them; counted in both it would be taken away twice.
  double t = unwarmedTemperature_;
  const double ts = chosenUtility_->getSupplyTemperature();
  const double cpu = getAveragedProperty(*chosenUtility_->getSupplyStream(), "HeatCapacity", ts, finalTemperature_);
  const double n = vesselContents_.getMoles();
  const double w = chosenUtility_->getMolarFlowRate() * cpu;
  // The flow check has already ensured that w is positive.
  const double e = std::exp(-liquidServiceU_ * area_ / w);
  // Heat removed per kelvin between contents and coolant supply. With w 2000 W/K and u * area / w
  // = 1, e is 0.368 and k about 1264 W/K.
  const double k = (1.0 - e) * w;
  const double df = ts - finalTemperature_;
  double m = n * getAveragedProperty(vesselContents_, "HeatCapacity", t, finalTemperature_);
  double time = 0.0;
  if (!utilityLimitedCoolingTime(m, k, ts - t, df, heatDuty_, time)) {
    // The effect then counts as heat the contents already hold at the start.
    addMessage(kMessageTimeNotConverged);
    heatDuty_ = 0.0;
    t = vesselContents_.getTemperature();
    m = n * getAveragedProperty(vesselContents_, "HeatCapacity", t, finalTemperature_);
    // With no heat to spread, the closed form applies and this call cannot fail.
    utilityLimitedCoolingTime(m, k, ts - t, df, 0.0, time);
  }
  const double d0 = ts - t;
  duration_ = time;

  const double t0 = vessel_.getTime();
  const double dt = duration_ / kProfileIntervals;
  // The heat effect as a constant temperature offset: its rate divided by k.
  const double c = duration_ > 0.0 ? heatDuty_ / duration_ / k : 0.0;
  double outlet = 0.0;
  for (int i = 0; i <= kProfileIntervals; ++i) {
    // At i = 0 this gives t, and at the last point the final temperature, within the tolerance of
    // the time search.
    const double ti = ts - (std::exp(-k * i * dt / m) * (d0 + c) - c);
    // With supply 280 K, contents 360 K and e 0.368 the coolant leaves at about 330.6 K.
    outlet = e * (ts - ti) + ti;
    utilityOutletProfile_.add(outlet);
    temperatureProfile_.add(ti);
    timeProfile_.add(t0 + i * dt);
  }
  vesselContents_.setTime(t0 + duration_);
  const double tNow = vesselContents_.getTemperature();
  // Starts from the warmed temperature, so the booked duty includes the heat effect once. The
  // profile above needed the old heatDuty_.
  heatDuty_ = vesselContents_.getMoles() * getAveragedProperty(vesselContents_, "HeatCapacity", tNow, finalTemperature_) *
              (finalTemperature_ - tNow);
  vesselContents_.setTemperature(finalTemperature_);
  bookCoolant(*chosenUtility_, outlet);
  addFinalStates(true);
}

}  // namespace bw
