// Heating methods: the gas of the vessel's free space expands and the vapour pressures rise;
// the gas that leaves carries the liquid's vapour (see AirEmissionModel.h for the forms).
#include <algorithm>
#include <cmath>
#include <vector>

#include "emissions/AirEmissionMethods.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionArithmetic.h"
#include "emissions/EmissionText.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

using emissionArithmetic::entry;
using emissionArithmetic::quotient;
using emissionText::padRight;
using emissionText::Shown;
using emissionText::upperGeneral;

// A rise smaller than this, and any cooling, makes startHeating return false; the method then adds
// no estimate and writes no report.
constexpr double kNoHeating = 1e-9;            // K
constexpr double kCloseToBoilingMargin = 5.0;  // K below the bubble point
// Also the threshold that decides whether MACT1 and MACT2 count the end of the heating as near
// boiling. In MACT1 a given recordValue_ changes how far below the bubble point the heating ends,
// not when the limit applies.
constexpr double kBubblePointMargin = 10.0;    // K: the MACT heating stops this far below it
// A given recordValue_ is not used as a span: it puts the upper end at tb - recordValue_ instead
// of ta + 5.
constexpr double kUpperIntervalSpan = 5.0;     // K: MACT Heat (2)'s upper interval by default
constexpr int kMactHeat2Code = 30;

constexpr long kCloseToBoiling = 10000453;
constexpr long kHeatingStopsBelowBubblePoint = 10000455;
constexpr long kActivityCoefficientUsed = 10000460;
constexpr long kCondenserActivityCoefficientUsed = 10000461;
constexpr long kInitialActivityCoefficient = 10000465;
constexpr long kFinalActivityCoefficient = 10000466;
constexpr long kNoInitialActivityCoefficient = 10000535;
constexpr long kHandedToMactHeat2 = 10000638;
constexpr long kAmountNotAdded = 10000641;

// a / b, 0 for b = 0: an amount that cannot be formed is not added.

void setEntry(Array<double>& values, int i, double value) {
  // An index past the end is dropped silently; the array is not grown here, so its count must
  // already match the components.
  if (i < values.getCount()) values[i] = value;
}

// Pa: P - sum x_i Pv_i(T), plain vapour pressures without activity coefficients.
double raoultNonCondensablePressure(const Array<PureComponent>& components, const Array<double>& fractions,
                                    double pressure, double temperature) {
  // The result is not clamped: it reaches zero or goes negative once the vapour pressures add up
  // to P. With P = 100000 and two components at x = 0.5 with 40000 and 20000 Pa, the sum is 30000
  // and 70000 Pa remains for the gas.
  double sum = 0.0;
  for (int i = 0; i < components.getCount(); ++i)
    sum += entry(fractions, i) * components[i].getVaporPressure(temperature);
  return pressure - sum;
}

double sumOf(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return sum;
}

}  // namespace

// --- Shared steps ---

bool AirEmissionModel::startHeating(bool mact) {
  // Returns whether there is heating to estimate. It changes members as it goes, so each method
  // calls it once, before it copies temperatures and free volume into locals.
  if (mact) {
    addMethodStartMessage();
    // A unit without a volume of its own (not a batch vessel) has no gas space to expel.
    if (!isGivenValue(volumeFreeSpace_)) volumeFreeSpace_ = 0.0;
    // This adds to the member itself, so a second call with mact set would count the additional
    // volume twice. A negative or absent value is ignored.
    if (isGivenValue(additionalVolume_) && additionalVolume_ >= 0.0) volumeFreeSpace_ += additionalVolume_;
  }
  initialTemperature_ = initialContents_.getTemperature();
  finalTemperature_ = finalContents_.getTemperature();
  // The temperatures are stored before this exit, and in the MACT case the start message and the
  // volume change have already happened as well.
  if (finalTemperature_ - initialTemperature_ < kNoHeating) return false;
  if (!mact) {
    // The non-MACT methods replace the free volume with one worked out from the vessel and its
    // final contents, where the MACT methods keep the value already held.
    volumeFreeSpace_ = heatedFreeVolume();
    if (initialContents_.getBubblePointTemperature(0.0) - systemTemperature_ < kCloseToBoilingMargin)
      addMessage(kCloseToBoiling);
  }
  return true;
}

// A unit that is not an EquipmentUnit counts as volume 0, so only a given additional volume can
// then contribute. The final contents, not the initial ones, are passed on to find what is left
// free.
double AirEmissionModel::heatedFreeVolume() const {
  const auto* unit = dynamic_cast<const EquipmentUnit*>(finalContents_.getEquipmentUnit());
  double volume = unit ? unitVolume(*unit) : 0.0;
  if (isGivenValue(additionalVolume_) && additionalVolume_ >= 0.0) volume += additionalVolume_;
  return freeGasVolume(volume, finalContents_, true);
}

// Only components with an entry in henryValues_ are changed, and only in LIQUID1; the others keep
// the coefficient they had. That is why stateAt sets them all to 1 before calling this.
void AirEmissionModel::applyGivenActivityCoefficients(Material& material) const {
  for (const PureComponent& component : components_) {
    const auto given = henryValues_.find(component.getComponentID());
    if (given != henryValues_.end()) material.setActivityCoefficient(LIQUID1, component, given->second);
  }
}

// Works as an overlay in the same way: components without a given constant keep the one the
// material already holds.
void AirEmissionModel::applyGivenHenryConstants(Material& material) const {
  for (const PureComponent& component : components_) {
    const auto given = henryConstants_.find(component.getComponentID());
    if (given != henryConstants_.end()) material.setHenrysConstant(component, given->second);
  }
}

// Works on a copy, so finalContents_ stays as it was for the report and for later calls. The copy
// keeps the final composition; only the temperature, activity coefficients and possibly Henry's
// constants are set anew.
Contents AirEmissionModel::stateAt(double temperature) const {
  Contents state = finalContents_;
  state.setTemperature(temperature);
  // Without the property system the coefficients are those given, 1 for the others, and a
  // missing Henry's constant is the vapour pressure, as in the common preparation.
  for (const PureComponent& component : components_) state.setActivityCoefficient(LIQUID1, component, 1.0);
  // Must follow the reset to 1, which would otherwise wipe out the given coefficients.
  applyGivenActivityCoefficients(state);
  // With fewer constants given than there are Henry components, say 2 for 3, every component first
  // gets its vapour pressure at the new temperature and the given constants are then laid over it.
  // With enough given, the copy keeps the constants it took from finalContents_.
  if (static_cast<int>(henryConstants_.size()) < henryComponentIds_.getCount()) {
    for (const PureComponent& component : components_)
      state.setHenrysConstant(component, component.getVaporPressure(temperature));
    applyGivenHenryConstants(state);
  }
  return state;
}

// Looks up the stored coefficient only to choose and fill the message; the number for the
// calculation comes from activityCoefficient. Each call adds a message, so the methods call it
// once per component.
double AirEmissionModel::reportedInitialCoefficient(const PureComponent& component) {
  const double g = initialContents_.getActivityCoefficient(LIQUID1, component);
  if (g == kNotGiven)
    addMessage(kNoInitialActivityCoefficient, component.getCommonName());
  else
    addMessage(kInitialActivityCoefficient, component.getCommonName(), upperGeneral(g));
  return activityCoefficient(initialContents_, component);
}

// Unlike the initial coefficient, a missing one is passed over without a message.
double AirEmissionModel::reportedCondenserCoefficient(const PureComponent& component) {
  const double g = condenserContents_.getActivityCoefficient(LIQUID1, component);
  if (g != kNotGiven) addMessage(kCondenserActivityCoefficientUsed, component.getCommonName(), upperGeneral(g));
  return activityCoefficient(condenserContents_, component);
}

// The fallback is the vapour pressure at the temperature of the contents passed in, so the caller
// chooses the temperature by choosing the state.
double AirEmissionModel::henryConstant(const Contents& contents, const PureComponent& component) {
  const double h = contents.getHenrysConstant(component);
  return isGivenValue(h) ? h : component.getVaporPressure(contents.getTemperature());
}

// --- The methods ---

void AirEmissionModel::calculateHeatCTG() {
  // Gas expelled between the initial and final temperatures carries vapour in the ratio of partial
  // pressure to gas pressure at the system temperature.
  if (!startHeating(false)) return;
  const double t1 = initialTemperature_, t2 = finalTemperature_, p = systemPressure_;
  const double pnc1 = raoultNonCondensablePressure(components_, liquidMoleFractions_, p, t1);
  const double pnc2 = raoultNonCondensablePressure(components_, liquidMoleFractions_, p, t2);
  // These divisors rest on the total partial pressures held before the call; unlike MACT1, this
  // method does not rebuild them.
  const double d = nonCondensablePressure(p, totalPartialPressure_, false);
  const double dc = nonCondensablePressure(p, condenserTotalPartialPressure_, true);
  // The free volume holds gas in proportion to pressure over temperature, and the drop in that
  // amount is what leaves. With 90000 Pa at 300 K and 70000 Pa at 350 K the terms are 300 and 200,
  // so 100 V/R is expelled.
  const double expelled = volumeFreeSpace_ / kGasConstant * (pnc1 / t1 - pnc2 / t2);
  for (int i = 0; i < components_.getCount(); ++i) {
    const double x = entry(liquidMoleFractions_, i);
    addEstimate(i, quotient(entry(vaporPressures_, i) * x * expelled, d), false);
    if (useDefaultVentCondenser_) addEstimate(i, quotient(entry(condenserVaporPressures_, i) * x * expelled, dc), true);
  }
  nonCondensableMoles_ = expelled;
  writeHeatReport();
}

// Differs from the CTG form in that each component's vapour-to-gas ratio is a mean over two
// temperatures and the correction factor is applied. All vapour pressures are taken afresh from
// the components, without activity coefficients.
void AirEmissionModel::calculateHeatACT() {
  if (!startHeating(false)) return;
  const double t1 = initialTemperature_, t2 = finalTemperature_, ts = systemTemperature_;
  const double tc = condenserTemperature_, p = systemPressure_;
  auto pnc = [&](double t) { return raoultNonCondensablePressure(components_, liquidMoleFractions_, p, t); };
  const double pnc1 = pnc(t1), pncS = pnc(ts), pncC = pnc(tc);
  const double expelled = (pnc1 / t1 - pnc(t2) / t2) * volumeFreeSpace_ / kGasConstant;
  nonCondensableMoles_ = expelled;
  for (int i = 0; i < components_.getCount(); ++i) {
    const PureComponent& component = components_[i];
    const double x = entry(liquidMoleFractions_, i);
    // The mean is taken between the system and the initial temperature, not the final one. Ratios
    // of 0.2 and 0.1 give 0.15, so 2 kmol of expelled gas carries 0.3 kmol before the correction
    // factor. The condenser amount uses the single ratio at its own temperature.
    const double meanRatio = 0.5 * (quotient(x * component.getVaporPressure(ts), pncS) +
                                    quotient(x * component.getVaporPressure(t1), pnc1));
    addEstimate(i, meanRatio * expelled * atCorrectionFactor_, false);
    if (useDefaultVentCondenser_)
      addEstimate(i, quotient(x * component.getVaporPressure(tc), pncC) * expelled * atCorrectionFactor_, true);
  }
  writeHeatReport();
}

void AirEmissionModel::calculateHeatMACT1() {
  if (!startHeating(true)) return;
  const double t1 = initialTemperature_, t2 = finalTemperature_, p = systemPressure_;
  // The bubble point is that of the initial contents here, while MACT2 uses the final contents.
  const double tb = initialContents_.getBubblePointTemperature(0.0);
  bubblePointTemperature_ = tb;
  // Must come before ts is copied below, and it changes the member, so the report shows the given
  // temperature too.
  if (givenSystemTemperature_ != kNotGiven) systemTemperature_ = givenSystemTemperature_;
  const double ts = systemTemperature_, tc = condenserTemperature_;
  const double margin = recordValue_ == kNotGiven ? kBubblePointMargin : recordValue_;

  // Near the bubble point the heating is taken to end `margin` below it.
  double t2e = t2;
  Contents atT2 = finalContents_;
  // With tb = 360, t2 = 355 and no recordValue_, the gap of 5 K is under 10 and t2e becomes 350.
  // The activity coefficients and Henry's constants must then belong to the lower temperature, so
  // the state is rebuilt.
  if (tb - t2 < kBubblePointMargin) {
    addMessage(kHeatingStopsBelowBubblePoint, emissionText::fixed(tb), " K");
    t2e = tb - margin;
    atT2 = stateAt(t2e);
  }
  double tse = ts;
  Contents atTs = finalContents_;
  // The system temperature is limited separately from the final one, since either may be near
  // boiling without the other. systemTemperature_ keeps its value; only the vapour pressures and
  // the state used here move to tse.
  if (tb - ts < kBubblePointMargin) {
    tse = tb - margin;
    atTs = stateAt(tse);
  }

  const int n = components_.getCount();
  std::vector<double> ps(n, 0.0), pc(n, 0.0), p1(n, 0.0), p2(n, 0.0);
  // The totals are rebuilt from this method's own partial pressures, so whatever they held before
  // must be cleared first.
  totalPartialPressure_ = 0.0;
  condenserTotalPartialPressure_ = 0.0;
  for (int i = 0; i < n; ++i) {
    const PureComponent& component = components_[i];
    const std::string name = component.getCommonName();
    const double x = entry(liquidMoleFractions_, i);
    const double x1 = initialContents_.getMoleFractionInPhase(LIQUID1, component);
    // A Henry component's partial pressure is its mole fraction times the Henry's constant, with
    // no activity coefficient and no coefficient message; the others use vapour pressure times
    // activity coefficient.
    if (isHenryComponent(component)) {
      p2[i] = x * henryConstant(atT2, component);
      p1[i] = x1 * henryConstant(initialContents_, component);
      // The stored pressures are overwritten with the ones used here, before they are multiplied
      // by mole fraction or activity coefficient.
      setEntry(vaporPressures_, i, henryConstant(atTs, component));
      ps[i] = x * henryConstant(atTs, component);
      if (useDefaultVentCondenser_) {
        setEntry(condenserVaporPressures_, i, henryConstant(condenserContents_, component));
        pc[i] = x * henryConstant(condenserContents_, component);
      }
    } else {
      const double vp = component.getVaporPressure(tse);
      setEntry(vaporPressures_, i, vp);
      const double g2 = activityCoefficient(atT2, component);
      addMessage(kFinalActivityCoefficient, name, upperGeneral(g2));
      p2[i] = x * component.getVaporPressure(t2) * g2;
      p1[i] = x1 * component.getVaporPressure(t1) * reportedInitialCoefficient(component);
      ps[i] = x * vp * activityCoefficient(atTs, component);
      if (useDefaultVentCondenser_) {
        const double vpc = component.getVaporPressure(tc);
        setEntry(condenserVaporPressures_, i, vpc);
        pc[i] = x * vpc * reportedCondenserCoefficient(component);
      }
    }
    totalPartialPressure_ += ps[i];
    if (useDefaultVentCondenser_) condenserTotalPartialPressure_ += pc[i];
  }

  // Has to follow the loop, which fills both totals. Without the default condenser its total stays
  // 0 and dc is not used.
  const double d = nonCondensablePressure(p, totalPartialPressure_, false);
  const double dc = nonCondensablePressure(p, condenserTotalPartialPressure_, true);
  const double pnc1 = p - sumOf(p1), pnc2 = p - sumOf(p2);
  const double expelled = (pnc1 / t1 - quotient(pnc2, t2e)) * volumeFreeSpace_ / kGasConstant;
  for (int i = 0; i < n; ++i) {
    addEstimate(i, quotient(ps[i] * expelled, d), false);
    if (useDefaultVentCondenser_) addEstimate(i, quotient(pc[i] * expelled, dc), true);
  }
  nonCondensableMoles_ = expelled;
  writeHeatReport();
}

void AirEmissionModel::calculateHeatMACT2() {
  if (!startHeating(true)) return;
  const double t1 = initialTemperature_, t2 = finalTemperature_, p = systemPressure_;
  const double ts = systemTemperature_, tc = condenserTemperature_, v = volumeFreeSpace_;
  const double f = atCorrectionFactor_;
  const bool condenser = useDefaultVentCondenser_;
  // Taken from the final contents; it fixes both the split between the intervals and the upper end
  // of the second one.
  const double tb = finalContents_.getBubblePointTemperature(0.0);
  bubblePointTemperature_ = tb;
  // Cleared because each interval adds its expelled gas to it.
  nonCondensableMoles_ = 0.0;

  // The heating is split 10 K below the bubble point.
  double ta = t2, tv = ts;
  Contents atTv = finalContents_;
  // With tb = 360, t2 = 358 and ts = 340, ta becomes 350 and tv stays 340; with ts = 352, tv would
  // be held at 350 for the first interval. When t2 is at least 10 K below tb there is no split and
  // ta is simply t2.
  if (tb - t2 < kBubblePointMargin) {
    ta = tb - kBubblePointMargin;
    tv = std::min(ta, ts);
    atTv = stateAt(tv);
  }

  const int n = components_.getCount();
  std::vector<double> p1(n, 0.0), pa(n, 0.0), pv(n, 0.0), pc(n, 0.0);
  for (int i = 0; i < n; ++i) {
    const PureComponent& component = components_[i];
    const std::string name = component.getCommonName();
    const double x = entry(liquidMoleFractions_, i);
    // Henry components use the final mole fraction at the start as well, and one value from
    // finalContents_ serves both the interval's end and the system temperature.
    if (isHenryComponent(component)) {
      p1[i] = x * henryConstant(initialContents_, component);
      pa[i] = x * henryConstant(finalContents_, component);
      pv[i] = pa[i];
      if (condenser) pc[i] = x * henryConstant(condenserContents_, component);
      continue;
    }
    const double x1 = initialContents_.getMoleFractionInPhase(LIQUID1, component);
    p1[i] = x1 * component.getVaporPressure(t1) * reportedInitialCoefficient(component);
    const double ga = activityCoefficient(finalContents_, component);
    addMessage(kFinalActivityCoefficient, name, upperGeneral(ga));
    const double atTa = component.getVaporPressure(ta);
    pa[i] = x * atTa * ga;
    const double gv = activityCoefficient(atTv, component);
    addMessage(kActivityCoefficientUsed, name, upperGeneral(gv));
    // The exact comparison works because tv is a plain copy of ta when it was limited, or when ts
    // and t2 are equal; the vapour pressure is then not computed twice.
    pv[i] = x * (tv == ta ? atTa : component.getVaporPressure(tv)) * gv;
    if (condenser) pc[i] = x * component.getVaporPressure(tc) * reportedCondenserCoefficient(component);
  }
  const double pnc1 = p - sumOf(p1), pncA = p - sumOf(pa), pncC = p - sumOf(pc);
  // Not const, because the second interval recomputes pv and this with it; addInterval captures
  // both by reference and so uses the new values.
  double pncV = p - sumOf(pv);

  // Per component: half the sum of the vapour-to-gas ratios at the two ends times the gas
  // expelled over the interval.
  auto addInterval = [&](const std::vector<double>& lower, double pncLower, double expelled) {
    // Passing pv and pncV as the lower end makes the two halves equal, so the mean becomes the
    // ratio at tv alone. The condenser amount uses the ratio at tc, whichever lower end is passed.
    for (int i = 0; i < n; ++i) {
      const double ratio = 0.5 * (quotient(pv[i], pncV) + quotient(lower[i], pncLower));
      addEstimate(i, ratio * expelled * f, false);
      if (condenser) addEstimate(i, quotient(pc[i], pncC) * expelled, true);
    }
  };

  // Interval A: up to 10 K below the bubble point.
  if (t1 < tb - kBubblePointMargin) {
    const double expelled = (pnc1 / t1 - quotient(pncA, ta)) * v / kGasConstant;
    nonCondensableMoles_ += expelled;
    // If the start is already hotter than tv, the initial ratio is left out and the ratio at tv
    // stands for the whole interval.
    if (t1 > tv)
      addInterval(pv, pncV, expelled);
    else
      addInterval(p1, pnc1, expelled);
  } else {
    ta = t1;
  }

  // Interval B: from there on, by default 5 K further.
  if (tb - t2 < kBubblePointMargin) {
    addMessage(kHeatingStopsBelowBubblePoint, emissionText::fixed(tb), " K");
    // With ta = 350, tb = 360 and t2 = 358 the default upper end is 355; a recordValue_ of 3 would
    // make it 357. The upper end does not pass t2.
    const double tu = std::min(t2, recordValue_ == kNotGiven ? ta + kUpperIntervalSpan : tb - recordValue_);
    const Contents atTu = stateAt(tu);
    // Undoes the limit put on tv for the first interval, so this one can use the real system
    // temperature. The state at tu is reused when the two temperatures coincide.
    if (ts > tv) {
      tv = ts;
      atTv = ts == tu ? atTu : stateAt(ts);
    }
    std::vector<double> pu(n, 0.0);
    for (int i = 0; i < n; ++i) {
      const PureComponent& component = components_[i];
      const double x = entry(liquidMoleFractions_, i);
      if (isHenryComponent(component)) {
        pu[i] = x * henryConstant(atTu, component);
        pv[i] = x * henryConstant(atTv, component);
      } else {
        pu[i] = x * component.getVaporPressure(tu) * activityCoefficient(atTu, component);
        pv[i] = x * component.getVaporPressure(tv) * activityCoefficient(atTv, component);
      }
    }
    const double pncU = p - sumOf(pu);
    // Must be refreshed after pv and before addInterval, or new partial pressures would be divided
    // by the gas pressure of the first interval.
    pncV = p - sumOf(pv);
    const double expelled = (quotient(pncA, ta) - quotient(pncU, tu)) * v / kGasConstant;
    nonCondensableMoles_ += expelled;
    // The same choice as in the first interval, with ta as the lower end: for ta = 350 and tv =
    // 340 the ratio at tv is used alone.
    if (ta > tv)
      addInterval(pv, pncV, expelled);
    else
      addInterval(pa, pncA, expelled);
  }
  writeHeatReport();
}

void AirEmissionModel::calculateHeatMACT3() {
  const double heatedFrom = initialContents_.getTemperature(), heatedTo = finalContents_.getTemperature();
  // Decided before startHeating, because calculateHeatMACT2 calls it itself: running it here first
  // would add the start message and the additional volume twice. What remains below is heating
  // that ends at or under the system temperature.
  if (heatedTo - heatedFrom >= kNoHeating && heatedTo > systemTemperature_) {
    modelName_ = getAirEmissionMethod(kMactHeat2Code).modelName;
    addMessage(kHandedToMactHeat2);
    calculateHeatMACT2();
    return;
  }
  if (!startHeating(true)) return;
  const double t1 = initialTemperature_, ts = systemTemperature_, tc = condenserTemperature_;
  const double v = volumeFreeSpace_;
  const double p = finalContents_.getPressure();
  // The final contents' pressure replaces the system pressure in the member as well, not just in
  // this calculation.
  systemPressure_ = p;
  if (initialContents_.getBubblePointTemperature(0.0) - ts < kCloseToBoilingMargin) addMessage(kCloseToBoiling);
  // The mean of the gas amounts pV/(RT) that fill the free space at t1 and at ts. For 300 K and
  // 400 K the mean of 1/T is 0.002917, which is then multiplied by pV/R.
  const double averageGas = (1.0 / t1 + 1.0 / ts) * v * 0.5 * p / kGasConstant;

  const int n = components_.getCount();
  std::vector<double> initialPart(n, 0.0), systemPart(n, 0.0), condenserPart(n, 0.0);
  double a1 = 0.0, a2 = 0.0, ac = 0.0;
  for (int i = 0; i < n; ++i) {
    const PureComponent& component = components_[i];
    const std::string name = component.getCommonName();
    const double x = entry(liquidMoleFractions_, i);
    const double x1 = initialContents_.getMoleFractionInPhase(LIQUID1, component);
    double r = component.getVaporPressure(t1), s = component.getVaporPressure(ts);
    double c = component.getVaporPressure(tc);
    // Henry components keep their plain vapour pressures in this method; the other components are
    // multiplied by their activity coefficients, each with its message.
    if (!isHenryComponent(component)) {
      r *= reportedInitialCoefficient(component);
      const double g2 = activityCoefficient(finalContents_, component);
      addMessage(kFinalActivityCoefficient, name, upperGeneral(g2));
      s *= g2;
      if (useDefaultVentCondenser_) c *= reportedCondenserCoefficient(component);
    }
    initialPart[i] = x1 * r;
    systemPart[i] = x * s;
    condenserPart[i] = x * c;
    a1 += initialPart[i];
    a2 += systemPart[i];
    ac += condenserPart[i];
  }

  // A liquid that boils at either end leaves the logarithm without a value: no amount.
  const bool formed = p - a1 > 0.0 && p - a2 > 0.0;
  // The logarithm grows as vapour displaces gas: with p = 100000, a1 = 10000 and a2 = 40000 it is
  // ln(90000/60000) = 0.405. The second term takes off the increase in vapour that stays in the
  // free space and so has not been emitted.
  const double vapor =
      formed ? averageGas * std::log((p - a1) / (p - a2)) - (a2 / ts - a1 / t1) * v / kGasConstant : 0.0;
  // Still lacks the factor V/R, which is applied where it is used: for the condenser amounts and
  // for the non-condensable moles.
  const double gasTerm = (p - a1) / t1 - (p - a2) / ts;
  bool reported = false;
  auto add = [&](int i, double kmol, bool atCondenser) {
    // Written as a negated comparison so that a NaN is reported as well as zero or a negative
    // amount. The flag keeps it to one message per run however many components are affected, and
    // the amount is still passed to addEstimate.
    if (!(kmol > 0.0) && !reported) {
      addMessage(kAmountNotAdded);
      reported = true;
    }
    addEstimate(i, kmol, atCondenser);
  };
  for (int i = 0; i < n; ++i) {
    // Shares the total vapour by partial pressure summed over both ends, so the shares add up to
    // 1. A component with 1000 Pa at the start and 3000 Pa at the system temperature, out of 20000
    // Pa in all, gets 0.2 of it.
    add(i, quotient(systemPart[i] + initialPart[i], a1 + a2) * vapor, false);
    if (useDefaultVentCondenser_)
      add(i, condenserPart[i] / kGasConstant * quotient(v, p - ac) * gasTerm, true);
  }
  nonCondensableMoles_ = gasTerm * v / kGasConstant;
  writeHeatReport();
}

void AirEmissionModel::writeHeatReport() const {
  // Reads the members the methods leave behind, so it is called last, once temperatures, free
  // volume and messages are settled. Temperature limits kept in local variables do not show: the
  // table uses the full final temperature.
  const Shown volume("Volume"), temperature("Temperature"), pressure("Pressure");
  std::string block;
  block += "\t\t" + padRight("V = ", 4) + padRight(volume(volumeFreeSpace_), 10) + padRight(volume.unit, 13) +
           padRight("T(system) = ", 12) + padRight(temperature(systemTemperature_), 6) +
           padRight(temperature.unit, 8) + "\r\n";
  block += "\t\t" + padRight("T(initial) = ", 13) + padRight(temperature(initialTemperature_), 6) +
           padRight(temperature.unit, 6) + "  " + padRight("T(final) = ", 12) +
           padRight(temperature(finalTemperature_), 6) + " " + temperature.unit + "\r\n";
  block += "\r\n";
  block += "\t\t" + padRight("Compound", 15) + padRight("Mole", 9) + padRight("Vapor Pressures (", 20) +
           pressure.unit + ")\r\n";
  block += padRight(" ", 21) + padRight("Fraction", 11) + padRight("(initial)", 12) + padRight("(final)", 10) +
           padRight("(system)", 10) + "\r\n";
  // Plain vapour pressures, also of the Henry's-law components.
  for (int i = 0; i < components_.getCount(); ++i) {
    const PureComponent& component = components_[i];
    const std::string atFinal = pressure(component.getVaporPressure(finalTemperature_));
    // Equal temperatures give the same figure, so the text already made is reused.
    const std::string atSystem = systemTemperature_ == finalTemperature_
                                     ? atFinal
                                     : pressure(component.getVaporPressure(systemTemperature_));
    block += "\t\t" + padRight(component.getCommonName(), 15) +
             padRight(formatGeneral(entry(liquidMoleFractions_, i), 4), 9) +
             padRight(pressure(component.getVaporPressure(initialTemperature_)), 12) + padRight(atFinal, 10) +
             padRight(atSystem, 10) + "\r\n";
  }
  // The messages gathered during the run close the block, which is built whole in memory and
  // passed on in one write.
  block += "\r\n" + messageListText();
  writeToRunFile(RunFile::ADG, block);
}

}  // namespace bw
