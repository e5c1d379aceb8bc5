/*
 * Heats or cools vessel contents by pumping them through an external exchanger of known
 * coefficient and area. The run sets up the circulated stream, the duty, the coefficients and the
 * area, then chooses a utility. After that it takes one of two paths. With a fixed utility flow,
 * the exchanger effectiveness gives the heating time and the profiles follow from it. With a flow
 * to be worked out, the flow is solved at steps of the contents' temperature and the time is
 * integrated from those flows. Both paths leave the time in `duration_`, which then dates the
 * utility use and the streams.
 */
#include "submodels/heat/SubModelHeatExchangerUBased.h"

#include <algorithm>
#include <cmath>

#include "database/OperationDefaultsSet.h"
#include "database/TextOptions.h"
#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kExternalExchangerCase = 35;
// The step counts are intervals, so the profiles hold 21 points for a fixed flow and 9 for a
// worked-out one.
constexpr int kProfileSteps = 20;
constexpr int kFlowSteps = 8;

constexpr long kDefaultLiquidServiceUId = 66;
constexpr long kDefaultCondensingServiceUId = 67;
constexpr long kDefaultAreaId = 113;
constexpr long kDefaultVesselMassPercentId = 236;
constexpr long kDefaultVesselHeatCapacityId = 237;
constexpr long kDefaultFlowArrangementId = 283;  // its unit text is the arrangement

constexpr long kMessageNoUtilityAvailable = 10000078;
constexpr long kMessageCondensingUtilityTooSmall = 10000161;
constexpr long kMessageDefaultArea = 10000333;
constexpr long kMessageDefaultArrangement = 10000477;

constexpr int kMostNewtonSteps = 50;
constexpr int kMostHalvings = 100;
constexpr int kBracketWidenings = 5;
constexpr int kBracketPoints = 200;


// The counter-current residual divided by (x - Cw / cu), which takes away its root at equal
// capacity rates; its limit there is 1 - (ua / Cw) (Tr - T) / (Ts - Tr). Negative below the
// flow that returns the utility at Tr, positive above it.
double reducedFlowResidual(double x, double ts, double tr, double cu, double cp, double t, double w, double ua) {
  const double cw = cp * w;
  const double balanced = cw / cu;
  // Here the quotient below would be 0/0, so the limit stands in within one part in 1e9 of the
  // balanced flow.
  if (std::fabs(x - balanced) <= 1e-9 * balanced) return 1.0 - ua / cw * (tr - t) / (ts - tr);
  // At x = Cw / cu the exponential is 1 whatever the area, so the plain residual is 0 there
  // without the utility having to return at Tr. Dividing that root out keeps the search from
  // settling on it. Example: Cw = 150000 W/K and cu = 75000 J/(kmol K) put it at 2 kmol/s.
  return SubModelHeatExchangerUBased::utilityFlowResidual(x, ts, tr, cu, cp, t, w, ua) / (x - balanced);
}

// The flow solvers need a process and utility capacity, a coefficient and a temperature drop.
bool solvable(double ts, double tr, double cu, double cp, double w, double ua) {
  return cp * w > 0.0 && cu > 0.0 && ua > 0.0 && ts != tr;
}

}  // namespace

SubModelHeatExchangerUBased::SubModelHeatExchangerUBased() {
  calculationCase_ = kExternalExchangerCase;
  duration_ = 0.0;
}

SubModelHeatExchangerUBased::~SubModelHeatExchangerUBased() = default;

void SubModelHeatExchangerUBased::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

void SubModelHeatExchangerUBased::setLiquidServiceU(double u) {
  if (usable(u)) liquidServiceU_ = u;
}

void SubModelHeatExchangerUBased::setCondensingServiceU(double u) {
  if (usable(u)) condensingServiceU_ = u;
}

void SubModelHeatExchangerUBased::setExtraHeat(double heat) {
  // The sign is kept, so extra heat may also be negative; a 0 leaves the earlier value in place.
  if (std::fabs(heat) > 0.0 && heat != kNotGiven) extraHeat_ = heat;
}

void SubModelHeatExchangerUBased::setFlowArrangement(const std::string& arrangement) {
  if (textoptions::flowArrangements().holds(arrangement))
    flowArrangement_ = arrangement;
}

bool SubModelHeatExchangerUBased::isCoCurrent() const { return textoptions::flowArrangements().is(flowArrangement_, "CoCurrent"); }

int SubModelHeatExchangerUBased::runCalculation() {
  const double n = contents_.getMoles();
  if (n <= 0.0) return 0;
  duration_ = 0.0;
  vessel_ = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit());
  circulation_ = std::make_unique<Stream>(createStreamWithoutVapor(contents_));
  circulation_->setMoleFlowRate(circulationRate_);
  circulation_->setFromUnits(EquipmentUnitList(vessel_));
  circulation_->setToUnits(EquipmentUnitList(exchanger_));

  if (finalTemperature_ == kNotGiven) finalTemperature_ = contents_.getTemperature();
  const double Tf = finalTemperature_;
  const double T1 = initialTemperature_ = circulation_->getTemperature();
  heatCapacity_ = getAveragedProperty(*circulation_, "HeatCapacity", T1, Tf);
  heatDuty_ = n * contents_.getHeatPerMole(T1, Tf);
  // The wall counts only when the owning model itself runs case 35; for other owners it enters as
  // 0.
  const double wall = ownerCalculationCase_ == kExternalExchangerCase
                          ? vesselWallHeatCapacity(vessel_, *this, getDefault(kDefaultVesselMassPercentId),
                                                   getDefault(kDefaultVesselHeatCapacityId))
                          : 0.0;
  addHeatShares(extraHeat_, wall, n, T1, Tf, heatDuty_, heatCapacity_);

  // Leaving here records no streams and leaves the duration at 0.
  if (!specified_ && getAvailableUtilityList().isEmpty()) {
    addMessage(kMessageNoUtilityAvailable);
    return 0;
  }
  settleServiceCoefficients(*this, liquidServiceU_, condensingServiceU_, getDefault(kDefaultLiquidServiceUId),
                            getDefault(kDefaultCondensingServiceUId));
  const bool areaGiven = exchanger_ && exchanger_->givesFigure("Surface Area");
  area_ = readUnitFigure(exchanger_, "Surface Area", kDefaultAreaId, "m2", kMessageDefaultArea);
  if (!areaGiven) {
    if (!exchanger_) addDefaultMessage(unitField(exchanger_, "Surface Area"), kMessageDefaultArea);
    addResult("Heat Transfer Area", "Default", "Area", area_, 0.0, 0.0);
  } else {
    addResult("Heat Exchanger Area", "Defined", "Area", area_, 0.0, 0.0);
  }
  padResultRemarks(*this);
  if (flowArrangement_.empty()) {
    if (const auto* defaults = dynamic_cast<const COperationDefaultsSet*>(defaults_))
      flowArrangement_ = defaults->getDefaultUOM(kDefaultFlowArrangementId);
    addDefaultMessage({0, {100114}}, kMessageDefaultArrangement, flowArrangement_);
  }

  // The flag picks the path further down: solve for the flow at a given return temperature, or
  // take the flow as it is and solve for the time.
  const bool workedOut = prepareWorkedOutFlow(specified_.get(), *this);

  const double t0 = circulation_->getStartTime();
  // With extra heat and a temperature change together, the search sees the stream at Tf. It has to
  // be put back to T1 afterwards, because this same stream is recorded as the one leaving the
  // vessel.
  const bool moveToTarget = std::fabs(extraHeat_) > 1e-9 && std::fabs(T1 - Tf) > 1e-9;
  if (moveToTarget) circulation_->setTemperature(Tf);
  UtilityRequest request = makeUtilityRequest(exchanger_, nullptr, heatDuty_, Tf, t0, duration_, kExternalExchangerCase,
                                              liquidServiceU_, condensingServiceU_, area_);
  // Over no time the utility keeps its flow, from which the heating time follows.
  request.keepFlowWithoutDuration = true;
  request.stream = circulation_.get();
  selectUtility(kUtilityUsageMessages, request, specified_.get(), selected_, messages_, messageCodes_);
  if (moveToTarget) circulation_->setTemperature(T1);

  if (selected_) {
    // Without a temperature change the logarithm in the time formula is 0, so the time has to come
    // from the extra heat instead.
    const bool level = std::fabs(T1 - Tf) < 1e-9;
    if (workedOut) {
      computeWorkedOutFlow(*selected_, n, level);
    } else {
      computeHeatingTime(*selected_, n, level);
      fillProfiles(*selected_, n, level);
    }
    // The use is recorded after the time is known; during the search `duration_` was still 0.
    recordUtilityUse(*selected_, heatDuty_, t0, duration_, exchanger_);
  }
  // The loop runs while the contents heat.
  if (duration_ > 0.0) circulation_->setEndTime(t0 + duration_);
  // The copy is taken after the end time is set, so both legs of the loop cover the same span.
  return_ = std::make_unique<Stream>(*circulation_);
  return_->setTemperature(Tf);
  return_->setFromUnits(EquipmentUnitList(exchanger_));
  return_->setToUnits(EquipmentUnitList(vessel_));

  if (selected_) utilities_.add(*selected_);
  streams_.add(*circulation_);
  streams_.add(*return_);
  return 0;
}

// The effectiveness is the contents' temperature rise in one pass over Ts - T, based on the
// process side's capacity rate cw and not on the smaller of the two rates. A condensing utility
// stays at Ts, so its own flow does not enter. Example: U = 1000, area 10 and cw = 10000 W/K give
// 1 - exp(-1) = 0.632. Without circulation, or without flow of a sensible utility, the result is
// 0.
double SubModelHeatExchangerUBased::effectiveness(const Utility& utility, double cu) const {
  const double cw = circulationRate_ * heatCapacity_;
  if (!(cw > 0.0)) return 0.0;
  if (utility.getServiceType() == 2) return 1.0 - std::exp(-condensingServiceU_ * area_ / cw);
  const double cuRate = utility.getMolarFlowRate() * cu;
  if (!(cuRate > 0.0)) return 0.0;
  const double ua = liquidServiceU_ * area_;
  const double ratio = cw / cuRate;
  if (isCoCurrent()) return (1.0 - std::exp(-ua * (1.0 / cw + 1.0 / cuRate))) / (1.0 + ratio);
  // Equal capacity rates: the temperature difference is the same along the exchanger.
  if (std::fabs(ratio - 1.0) < 1e-9) return ua / cw / (1.0 + ua / cw);
  const double g = std::exp(ua * (1.0 / cuRate - 1.0 / cw));
  return quotient(1.0 - g, 1.0 - g * ratio);
}

// The contents follow n dT/dt = eps w (Ts - T), hence t = n ln((Ts - T1) / (Ts - Tf)) / (eps w).
// Example: Ts = 400 K, T1 = 300 K, Tf = 350 K, n = 100 kmol, eps = 0.5 and w = 0.1 kmol/s give
// 0.693 x 100 / 0.05 = 1386 s.
void SubModelHeatExchangerUBased::computeHeatingTime(Utility& utility, double n, bool level) {
  const double T1 = initialTemperature_, Tf = finalTemperature_;
  const double ts = utility.getSupplyTemperature();
  const double w = circulationRate_, cw = w * heatCapacity_;
  if (utility.getServiceType() == 2) {
    const double latent = utility.getLatentHeat(), flow = utility.getMolarFlowRate();
    const double a = reciprocalOrZero(cw) * condensingServiceU_ * area_;
    // The test is made at T1, the start of the heating. Example: cw = 10000 W/K, Ts - T1 = 100 K,
    // latent heat 4e7 J/kmol and U x area = 10000 W/K call for 0.0158 kmol/s. With 0.01 supplied,
    // 60 K of the difference is left, and U x area falls to 10000 x ln(100 / 60) = 5108 W/K.
    if (latent > 0.0 && (1.0 - std::exp(-a)) * cw * (ts - T1) / latent > flow) {
      // The utility condenses all it brings: the coefficient that matches its flow.
      addMessage(kMessageCondensingUtilityTooSmall);
      const double left = (ts - T1) - latent * flow / cw;
      const double ratio = quotient(ts - T1, left);
      // The lowered coefficient replaces the member, so `effectiveness` uses it below and again
      // for the profiles.
      condensingServiceU_ = ratio > 0.0 ? quotient(std::log(ratio) * cw, area_) : 0.0;
    }
  }
  const double cu = getAveragedProperty(*utility.getSupplyStream(), "HeatCapacity", ts, Tf);
  const double eps = effectiveness(utility, cu);
  if (level)
    duration_ = quotient(extraHeat_, eps * cw * (ts - Tf));
  else
    duration_ = std::fabs(quotient(logDifferenceRatio(ts, T1, ts, Tf) * n, eps * w));
}

void SubModelHeatExchangerUBased::fillProfiles(const Utility& utility, double n, bool level) {
  const double T1 = initialTemperature_, Tf = finalTemperature_;
  const double t0 = circulation_->getStartTime();
  const double ts = utility.getSupplyTemperature();
  // The heat capacity and effectiveness must be formed as in `computeHeatingTime`; otherwise the
  // last profile point would miss Tf.
  const double cu = getAveragedProperty(*utility.getSupplyStream(), "HeatCapacity", ts, Tf);
  const double eps = effectiveness(utility, cu);
  const double cw = circulationRate_ * heatCapacity_;
  // The heat the contents gain is what the utility loses. Example: cw = 10000 W/K, eps = 0.5 and a
  // utility capacity rate of 20000 W/K give a share of 0.25, so with Ts = 400 K and contents at
  // 300 K the utility leaves at 375 K.
  const double utilityShare = cw * eps * reciprocalOrZero(utility.getMolarFlowRate() * cu);
  const double dt = duration_ / kProfileSteps;
  for (int i = 0; i <= kProfileSteps; ++i) {
    const double temperature = level ? T1 : ts - std::exp(-i * dt * quotient(eps * circulationRate_, n)) * (ts - T1);
    timeProfile_.add(t0 + i * dt);
    temperatureProfile_.add(temperature);
    // A condensing utility leaves at its supply temperature, so it gets no outlet profile.
    if (utility.getServiceType() != 2) returnTemperatureProfile_.add(ts - (ts - temperature) * utilityShare);
  }
}

void SubModelHeatExchangerUBased::computeWorkedOutFlow(Utility& utility, double n, bool level) {
  const double T1 = initialTemperature_, Tf = finalTemperature_;
  const double t0 = circulation_->getStartTime();
  const double ts = utility.getSupplyTemperature(), tr = utility.getReturnTemperature();
  const double w = circulationRate_, cp = heatCapacity_, cw = w * cp;
  // The temperature, time and flow profiles are read with one common index from here on, so they
  // must be equally long on entry.
  const int first = timeProfile_.getCount();

  if (utility.getServiceType() == 2) {
    const double latent = utility.getLatentHeat();
    const double g = 1.0 - std::exp(-quotient(condensingServiceU_ * area_, cw));
    const double k = quotient(w * g, n);
    duration_ =
        level ? quotient(extraHeat_, cw * g * (ts - Tf)) : std::fabs(quotient(logDifferenceRatio(ts, T1, ts, Tf), k));
    // The condensing flow is proportional to Ts - T and therefore decays with the same exponential
    // as the temperature difference.
    const double firstFlow = quotient(cw * (ts - T1) * g, latent);
    for (int i = 0; i <= kFlowSteps; ++i) {
      const double ti = i * duration_ / kFlowSteps;
      // Level heating holds the contents at T1 and the utility at its first flow.
      const double decay = level ? 1.0 : std::exp(-k * ti);
      temperatureProfile_.add(ts - (ts - T1) * decay);
      timeProfile_.add(t0 + ti);
      utilityFlowProfile_.add(firstFlow * decay);
    }
    const double kt = k * duration_;
    // This is the mean of the decaying flow over the heating time. Example: k t = 0.693 gives 0.5
    // / 0.693 = 0.72 of the first flow. When k t is not above 0 the formula would divide by it, so
    // the first flow is used.
    utility.setMolarFlowRate(level || !(kt > 0.0) ? firstFlow : firstFlow * (1.0 - std::exp(-kt)) / kt);
    return;
  }

  const double cu = getAveragedProperty(*utility.getSupplyStream(), "HeatCapacity", tr, ts);
  const double ua = liquidServiceU_ * area_;
  // The steps are equal in temperature, not in time, because the flow can be solved directly for a
  // given contents temperature. In level heating the step is about 0 and the points share
  // practically one flow.
  const double step = (Tf - T1) / kFlowSteps;
  for (int i = 0; i <= kFlowSteps; ++i) {
    const double Ti = T1 + i * step;
    temperatureProfile_.add(Ti);
    utilityFlowProfile_.add(isCoCurrent() ? coCurrentUtilityFlow(ts, tr, cu, cp, Ti, w, ua)
                                          : counterCurrentUtilityFlow(ts, tr, cu, cp, Ti, w, ua));
  }
  const Array<double>& T = temperatureProfile_;
  const Array<double>& F = utilityFlowProfile_;
  // In level heating the whole time is the extra heat over the utility's heat rate. It is added
  // ahead of the first interval, and the temperature differences in the loop then add practically
  // nothing.
  double s = level ? quotient(extraHeat_, F[first] * cu * (ts - tr)) : 0.0;
  timeProfile_.add(t0);
  for (int j = first; j < first + kFlowSteps; ++j) {
    // Trapezoidal rule on dt = n cp dT / (F cu (Ts - Tr)). Example: n cp = 7.5e6 J/K, a 5 K step,
    // cu (Ts - Tr) = 1.5e6 J/kmol and flows of 0.1 and 0.125 kmol/s give 25 x (10 + 8) / 2 = 225
    // s.
    s += std::fabs(quotient(cp * n * 0.5, cu * (ts - tr)) * (T[j + 1] - T[j]) *
                   (reciprocalOrZero(F[j + 1]) + reciprocalOrZero(F[j])));
    timeProfile_.add(t0 + s);
  }
  const int last = first + kFlowSteps;
  duration_ = timeProfile_[last] - t0;
  double amount = 0.0;
  // The time steps differ in length, so the mean flow is the amount used (kmol) over the total
  // time and not the plain average of the points.
  for (int j = first; j < last; ++j) amount += (F[j] + F[j + 1]) * 0.5 * (timeProfile_[j + 1] - timeProfile_[j]);
  // Over no time there is no use to average.
  utility.setMolarFlowRate(duration_ > 0.0 ? amount / duration_ : 0.0);
}

// ---- Utility flow solvers ----

double SubModelHeatExchangerUBased::coCurrentUtilityFlow(double ts, double tr, double cu, double cp, double t, double w,
                                                         double ua) {
  if (!solvable(ts, tr, cu, cp, w, ua)) return 0.0;
  const double cw = cp * w;
  const double lnT = logDifferenceRatio(ts, t, tr, t);
  // The starting value is half the flow that would hold if the contents passed the exchanger
  // without changing temperature. The bracket can come out negative, hence the absolute value.
  const double start = quotient(0.5, (lnT / ua - 1.0 / cw) * cu);
  double f = std::fabs(start);
  if (f <= 1e-6) return 0.0;
  for (int i = 0; i < kMostNewtonSteps; ++i) {
    // e is the temperature difference at the outlet end over that at the inlet end, and h is the
    // flow that the heat balance then requires. The solution is where f equals h.
    const double e = std::exp(-(1.0 / (f * cu) + 1.0 / cw) * ua);
    const double h = ((tr - t) - e * (ts - t)) * cw / ((ts - tr) * cu);
    // A Newton step on f - h(f); the denominator is its exact derivative. A step that is not
    // finite or not above 0 ends the iteration, and the starting value is returned instead.
    const double next = f - (f - h) / ((cw * ua / (f * f * cu * cu)) * (e * (ts - t) / (ts - tr)) + 1.0);
    if (!std::isfinite(next)) break;
    if (std::fabs(next - f) <= 1e-6) return f;
    if (!(next > 0.0)) break;
    f = next;
  }
  // A flow is never negative.
  return std::fabs(start);
}

// Compares a trial flow x with the flow its own heat balance requires in counter-current service;
// it is 0 where they agree. G is the temperature difference at the utility's inlet end over that
// at its outlet end, so (Ts - T) - G (Tr - T) is the contents' temperature change in one pass.
double SubModelHeatExchangerUBased::utilityFlowResidual(double x, double ts, double tr, double cu, double cp, double t,
                                                        double w, double ua) {
  const double cw = cp * w;
  if (!solvable(ts, tr, cu, cp, w, ua)) return 0.0;
  // A vanishing (or no) flow drives G up without end; capped short of overflow.
  const double exponent = x > 0.0 ? (1.0 / (x * cu) - 1.0 / cw) * ua : 700.0;
  const double g = std::exp(std::min(exponent, 700.0));
  return x - cw * ((ts - t) - g * (tr - t)) / ((ts - tr) * cu);
}

// Looks for two flows between which the reduced residual changes sign. The ends it leaves may
// still have equal signs, so the caller has to test them.
void SubModelHeatExchangerUBased::bracketUtilityFlow(double ts, double tr, double cu, double cp, double t, double w,
                                                     double ua, double& lo, double& hi) {
  const double cw = cp * w;
  const auto f = [&](double x) { return reducedFlowResidual(x, ts, tr, cu, cp, t, w, ua); };
  // The reference is the flow for contents that pass the exchanger unchanged; the first bracket
  // runs from a hundredth of it to ten times it.
  const double reference = quotient(1.0, (logDifferenceRatio(ts, t, tr, t) / ua + 1.0 / cw) * cu);
  lo = 0.01 * reference;
  hi = 10.0 * reference;
  if (f(lo) == 0.0) {
    hi = lo;
    lo -= 0.0001;
  }
  const double atLo = f(lo);
  double atHi = f(hi);
  if ((atLo < 0.0 && atHi > 0.0) || (atLo > 0.0 && atHi < 0.0)) return;
  // Both ends lie below the root, so the upper end moves out tenfold at most five times, up to a
  // million times the reference.
  if (atLo < 0.0 && atHi < 0.0) {
    for (int i = 0; i < kBracketWidenings && atHi < 0.0; ++i) {
      hi *= 10.0;
      atHi = f(hi);
    }
    return;
  }
  // With no negative end, the curve may still dip below 0 in between. An end is moved outwards
  // while the curve falls towards it, since the dip then lies beyond that end.
  double h = (hi - lo) / kBracketPoints;
  for (int i = 0; i < kBracketWidenings && f(lo + 2.0 * h) > f(lo); ++i) {
    lo /= 2.0;
    h = (hi - lo) / kBracketPoints;
  }
  for (int i = 0; i < kBracketWidenings && f(hi - 2.0 * h) > f(hi); ++i) {
    hi *= 2.0;
    h = (hi - lo) / kBracketPoints;
  }
  double previousX = lo, previous = f(lo);
  for (int i = 0; i < kBracketPoints; ++i) {
    const double x = lo + i * h;
    const double r = i == 0 ? previous : f(x);
    if (r < 0.0) {
      lo = x;
      return;
    }
    // The first rise marks the bottom of the dip. The bracket closes in around it, starting one
    // point back, even if no negative value was met.
    if (i > 0 && r > previous) {
      lo = previousX;
      hi = lo + 5.0 * h;
      return;
    }
    previousX = x;
    previous = r;
  }
}

double SubModelHeatExchangerUBased::counterCurrentUtilityFlow(double ts, double tr, double cu, double cp, double t,
                                                              double w, double ua) {
  if (!solvable(ts, tr, cu, cp, w, ua)) return 0.0;
  const double cw = cp * w;
  // The fallback is twice the reference flow of `bracketUtilityFlow`, returned when the ends have
  // equal signs or the halving does not settle.
  const double fallback = quotient(2.0, (logDifferenceRatio(ts, t, tr, t) / ua + 1.0 / cw) * cu);
  const auto f = [&](double x) { return reducedFlowResidual(x, ts, tr, cu, cp, t, w, ua); };
  double lo = 0.0, hi = 0.0;
  bracketUtilityFlow(ts, tr, cu, cp, t, w, ua, lo, hi);
  const double atLo = f(lo), atHi = f(hi);
  if ((atLo < 0.0 && atHi < 0.0) || (atLo > 0.0 && atHi > 0.0)) return fallback;
  if (atLo == 0.0) return lo;
  if (atHi == 0.0) return hi;
  // The ends are kept by sign and not by size, so the halving works whichever way the residual
  // crosses 0.
  double negative = atLo < 0.0 ? lo : hi;
  double positive = atLo < 0.0 ? hi : lo;
  for (int i = 0; i < kMostHalvings; ++i) {
    const double mid = (negative + positive) / 2.0;
    // The width is measured relative to the flow itself, so small and large flows get the same
    // precision of 1e-5.
    if (!(std::fabs(quotient(positive - negative, mid)) > 1e-5)) return mid;
    const double r = f(mid);
    if (r > 0.0)
      positive = mid;
    else if (r < 0.0)
      negative = mid;
    else
      return mid;
  }
  return fallback;
}

}  // namespace bw
