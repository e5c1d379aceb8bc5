/*
 * Turns the contents of a pot into an overhead and a bottoms and works out the time, heat duties,
 * utilities and streams of that operation. The setters store inputs, runModelType picks a
 * calculation path, and finishRun then gathers the path's results as outputs. On the
 * time-specified path the pressures come first, then the bottoms temperature, the split, the time,
 * the duties and last the distillate, with later steps reading members that earlier ones settled.
 * Settled values are written back into the input members, where 0, or kNotGiven for the reflux
 * ratio, means not given. States 0 and 1 are the pot at start and end, while pot_ itself loses the
 * overhead on the way.
 */
#include "operations/thermal/BatchDistillationModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BubblePoint.h"
#include "operations/framework/FlashCalculationOption.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

// Both numbers are arguments for getDefault; the run uses the value it returns, so neither is
// itself a time or a ratio.
constexpr long kDistillationTimeDefault = 47;
constexpr long kRefluxRatioDefault = 115;

// Counts the two liquid phases and nothing else, so contents holding just vapour or solid give 0.
// Rates and times are based on this, not on getMoles.
double liquidMoles(const Contents& contents) {
  return contents.getPhaseMoles(LIQUID1) + contents.getPhaseMoles(LIQUID2);
}

}  // namespace

BatchDistillationModel::BatchDistillationModel(const Contents& potContents) : pot_(potContents) {
  // Inherited members, so they are set in the body and not in the initializer list. A duration of
  // 0 is the mark runTimeSpecified tests to see whether a time was given.
  duration_ = 0.0;
  calculationCase_ = 13;
}

BatchDistillationModel::~BatchDistillationModel() = default;

void BatchDistillationModel::setDistillateStreamIdentity(long categoryID, const std::string& userLabel,
                                                        const std::string& companyCode) {
  distillateCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  distillateUserLabel_ = userLabel;
  distillateCompanyCode_ = companyCode;
}

// An unusable number leaves the earlier value standing, so a second call cannot set the pressure
// back to not given. The other setters guarded by usable behave alike.
void BatchDistillationModel::setBottomsPressure(double pressure) {
  if (usable(pressure)) bottomsPressure_ = pressure;
}

void BatchDistillationModel::setCondenserPressure(double pressure) {
  if (usable(pressure)) condenserPressure_ = pressure;
}

void BatchDistillationModel::setReceiverVentOption(double flag) {
  if (flag == 0.0 || flag == kNotGiven)
    receiverVentPressure_ = kNotGiven;
  else
    receiverVentPressure_ = usable(condenserPressure_) ? condenserPressure_ : 1.0;
}

void BatchDistillationModel::setBottomsTemperature(double temperature) {
  if (usable(temperature)) bottomsTemperature_ = temperature;
}

void BatchDistillationModel::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

void BatchDistillationModel::setCondenserTemperature(double temperature) {
  if (usable(temperature)) condenserTemperature_ = temperature;
}

// A stored time wins over both rates, because runTimeSpecified derives a time from them only while
// duration_ is 0.
void BatchDistillationModel::setDistillationTime(double time) {
  if (usable(time)) duration_ = time;
}

// A ratio of 0 is a real input (no reflux, so R + 1 = 1), which usable would reject; hence the
// test against kNotGiven alone.
void BatchDistillationModel::setRefluxRatio(double ratio) {
  if (ratio != kNotGiven) refluxRatio_ = ratio;
}

void BatchDistillationModel::setBoilUpRate(double value, const std::string& unit) {
  boilUpRateUnit_ = unit;
  if (usable(value)) boilUpRate_ = value;
}

void BatchDistillationModel::setDistillateRate(double value, const std::string& unit) {
  distillateRateUnit_ = unit;
  if (usable(value)) distillateRate_ = value;
}

void BatchDistillationModel::setLiquidServiceU(double u) {
  if (usable(u)) liquidServiceU_ = u;
}

void BatchDistillationModel::setCondensingServiceU(double u) {
  if (usable(u)) condensingServiceU_ = u;
}

void BatchDistillationModel::setComponentSplits(const Array<PureComponent>& components, const Array<double>& percents,
                                                const Array<std::string>& destinations) {
  // components_ is shared with setRelativeVolatilities and setComponentAmounts, and percentages,
  // volatilities and amounts pair with it by position. When more than one of these setters is
  // called, the lists must name the same components in the same order.
  components_ = components;
  percents_.removeAll();
  for (double p : percents) percents_.add(p == kNotGiven ? 0.0 : p);
  destinations_ = destinations;
  while (destinations_.getCount() < components_.getCount()) destinations_.add("Bottoms");
}

void BatchDistillationModel::setRelativeVolatilities(const Array<PureComponent>& components,
                                                     const Array<double>& values) {
  components_ = components;
  relativeVolatilities_ = values;
}

void BatchDistillationModel::setComponentAmounts(const Array<PureComponent>& components, const Array<double>& amounts,
                                                 const std::string& basis) {
  components_ = components;
  // A list that is not empty also chooses the method: splitPot then divides by amounts and ignores
  // the percentages, unless an end point applies.
  componentAmounts_.removeAll();
  for (double a : amounts) componentAmounts_.add(a == kNotGiven ? 0.0 : a);
  amountBasis_ = textoptions::distillationAmountBases().is(basis, "Mass") ? "Mass" : "Mole";
}

void BatchDistillationModel::setDefaultDestination(const std::string& destination) {
  const bool known = textoptions::distillationDestinations().is(destination, "Bottoms") || textoptions::distillationDestinations().is(destination, "Overhead");
  defaultDestination_ = known ? destination : "Bottoms";
}

void BatchDistillationModel::setAmountToDistil(double value, const std::string& unit) {
  amountToDistil_ = value;
  amountToDistilUnit_ = unit;
}

void BatchDistillationModel::setEndPointAmount(double value, const std::string& unit) {
  endPointAmountUnit_ = unit;
  // The two zeros stand in the places of molecular weight and density, which are not known before
  // the run. The amount is therefore scaled within its own basis and not carried over to moles.
  if (usable(value)) endPointAmount_ = convertUserToInternalUnits(unit, value, 0.0, 0.0);
}

void BatchDistillationModel::setConcentrateEndPointAmount(double value, const std::string& unit) {
  concentrateEndPointAmountUnit_ = unit;
  if (usable(value)) concentrateEndPointAmount_ = convertUserToInternalUnits(unit, value, 0.0, 0.0);
}

void BatchDistillationModel::setConcentrationFactor(double value, const std::string& unit) {
  concentrationFactorUnit_ = unit;
  if (usable(value)) concentrationFactor_ = value;
}

void BatchDistillationModel::setHeatExchangerUnit(EquipmentUnit* unit) {
  if (unit) heatExchangerUnit_ = unit;
}

void BatchDistillationModel::setCirculationFlow(double flow) {
  if (usable(flow)) circulationFlow_ = flow;
}

int BatchDistillationModel::runModelType(long modelTypeID) {
  // The ID is kept because splitPot reads it again to choose the split. ID 98, for example, goes
  // through the exchanger here and may also split to an end point there. An ID in neither list,
  // such as 13 or 70, takes the time-specified path.
  calculationCase_ = static_cast<int>(modelTypeID);
  if (modelTypeID == 37 || modelTypeID == 38 || modelTypeID == 71)
    runHeatTransferLimited(false);
  else if (modelTypeID == 93 || modelTypeID == 97 || modelTypeID == 98)
    runHeatTransferLimited(true);
  else
    runTimeSpecified();
  finishRun();
  return 0;
}

void BatchDistillationModel::finishRun() {
  if (distillate_.getMoleFlowRate() != 0.0) streams_.add(distillate_);
  if (heatingUtilityUsed_) utilities_.add(*heatingUtilityUsed_);
  if (coolingUtilityUsed_) utilities_.add(*coolingUtilityUsed_);
  // States lie in (before, after) pairs, so the odd indexes are the after states: with four
  // states, 1 is timed against 0 and 3 against 2. A last state without a partner is passed over.
  // Whatever adds states must keep this pairing.
  for (int i = 1; i < contentsStates_.getCount(); i += 2) {
    const double elapsed = contentsStates_[i].getTime() - contentsStates_[i - 1].getTime();
    applyMeasuredPropertiesToStates();
    const Stream vent = contentsStates_[i].vent(elapsed, 0.0);
    if (vent.getTotalMoles() > 0.0) streams_.add(vent);
  }
  if (flashCalculationOption) {
    const IEquipmentUnit* unit = contentsStates_.isEmpty() ? nullptr : contentsStates_[0].getEquipmentUnit();
    addMessage(10000267, unit ? unit->getTag() : std::string());
  }
  // Appended after the vent loop so that these states are not vented here, but before the last
  // loop so that their heat balance is enabled too.
  contentsStates_.append(passThroughStates_);
  contentsStates_.append(filterStates_);
  for (Contents& state : contentsStates_) state.enableHeatBalance();
}

bool BatchDistillationModel::beginPotStates() {
  // States 0 and 1: the pot before and after.
  contentsStates_.add(pot_);
  // This second copy holds the place of the end state; runTimeSpecified later assigns the finished
  // pot over it.
  contentsStates_.add(pot_);
  auto* potUnit = dynamic_cast<EquipmentUnit*>(pot_.getEquipmentUnit());
  // Read before the run changes the unit, since closePotState needs the original setting to decide
  // whether to leave the default pressure on. Without a unit of this type the answer is false.
  const bool defaultPressureWasOn = potUnit && potUnit->isDefaultPressureEnabled() != 0;

  // Pressures: the condenser never above the bottoms.
  double& pb = bottomsPressure_;
  double& pc = condenserPressure_;
  // pb and pc refer to the members, so these cases write the settled pressures back. With pb at
  // 100000 Pa, a pc of 120000 is lowered to 100000 with a message, and a pc of 0 becomes 100000. A
  // pc of 20000 alone gives a pb of 20000, and with neither given both take the pot's pressure.
  if (pb > 0.0 && pc > 0.0 && pb < pc) {
    addMessage(10000248);
    pc = pb;
  } else if (pb > 0.0 && pc == 0.0) {
    pc = pb;
  } else if (!(pb > 0.0) && pc > 0.0) {
    pb = pc;
  } else if (!(pb > 0.0 && pc > 0.0)) {
    pb = pc = pot_.getPressure();
  }
  // Must follow the cases above: the setter may have stored just a mark or an earlier condenser
  // pressure, and the vent has to match the settled one.
  if (receiverVentPressure_ != kNotGiven) receiverVentPressure_ = pc;
  return defaultPressureWasOn;
}

// The default is written into refluxRatio_, so afterwards a given ratio can no longer be told from
// a default one. Either branch adds its row last, and runTimeSpecified relies on that to find the
// row again.
double BatchDistillationModel::settleRefluxRatio() {
  double& r = refluxRatio_;
  if (r == kNotGiven) {
    r = getDefault(kRefluxRatioDefault);
    addResultRow("Reflux Ratio", "Default", r, "");
  } else {
    addResultRow("Reflux Ratio", "Defined", r, "");
  }
  return r;
}

double BatchDistillationModel::settleCondenserTemperature(Contents& overhead) {
  double& tc = condenserTemperature_;
  double tcb = 0.0;
  if (overhead.getMoles() > 0.0) {
    // Without a bubble point the overhead keeps its temperature, and so may the condenser.
    const double own = overhead.getTemperature();
    tcb = bubblePointOr(*this, overhead, condenserPressure_, true, 0.0, "the condenser mixture", Model::DefaultField{200031, {100046}});
    if (!(tcb > 0.0)) {
      if (tc == 0.0) tc = own;
      return 0.0;
    }
    overhead.setTemperature(tcb);
    if (tc == 0.0) tc = tcb;
    // With a bubble point of 350 K, a condenser set to 360 K is lowered to 350 K with a message.
    // One set to 320 K stays, and condenseOverhead charges the 30 K of subcooling to the
    // condenser.
    if (tc > tcb) {
      tc = tcb;
      addMessage(10000262);
    }
  }
  return tcb;
}

// Needs the reflux ratio and the condenser temperature already settled: a ratio still at kNotGiven
// would enter the duty as 1e35.
void BatchDistillationModel::condenseOverhead(const Contents& overhead) {
  // Condenser: the overhead's liquid as vapour.
  Contents vapour;
  addPhaseToContents(overhead, vapour, LIQUID1, VAPOR);
  addPhaseToContents(overhead, vapour, LIQUID2, VAPOR);
  // Without overhead the message replaces the duty row, and no cooling utility is sized.
  if (!(overhead.getMoles() > 0.0)) {
    addMessage(10000263);
    return;
  }
  const double tc = condenserTemperature_;
  double& qc = condenserDuty_;
  // Heat removed is negative. The reflux is condensed as well as the distillate, hence R + 1 per
  // mole distilled.
  qc = -(overhead.getMoles() * (refluxRatio_ + 1.0) * overhead.getHeatOfVaporization());
  // Cooling below the overhead's own temperature makes the duty more negative. It is counted for
  // the distilled moles once, without the factor R + 1.
  if (tc != overhead.getTemperature()) qc += overhead.getSensibleHeat(overhead.getTemperature(), tc);
  addResult("Heat Duty In Condenser", "Calculated", "Energy", qc, 0.0, 0.0);
  sizeCoolingUtility(vapour, qc);
}

void BatchDistillationModel::closePotState(bool defaultPressureWasOn) {
  // The pot's unit holds the bottoms pressure.
  const double t = duration_;
  // A reference, so time and vent act on the stored state. State 1 must already hold the final
  // pot; assigning the pot to it later would discard both.
  Contents& after = contentsStates_[1];
  after.setTime(pot_.getTime() + t);
  if (auto* afterUnit = dynamic_cast<EquipmentUnit*>(after.getEquipmentUnit())) {
    // The default pressure is on during the vent below, whatever it was before. It stays on only
    // if it was on at the start and the condenser pressure matches the unit's setting to within
    // 1e-9.
    if (afterUnit->isDefaultPressureEnabled() == 0) afterUnit->enableDefaultPressure();
    const Stream vent = after.vent(t, bottomsPressure_);
    if (vent.getTotalMoles() > 0.0) streams_.add(vent);
    if (std::fabs(condenserPressure_ - afterUnit->getPressureSetting()) > 1e-9 || !defaultPressureWasOn) {
      afterUnit->disableDefaultPressure();
      addMessage(10000264, afterUnit->getTag());
    }
  }
}

void BatchDistillationModel::closePotAndDistil(bool defaultPressureWasOn, Contents& overhead) {
  closePotState(defaultPressureWasOn);
  // Done after condenseOverhead, which measures the subcooling from the overhead's own temperature
  // to this one and would find no difference had it been set earlier. It precedes buildDistillate
  // so that the distillate is built at the condenser temperature.
  overhead.setTemperature(condenserTemperature_);
  buildDistillate(overhead);
  addResult("Heat Duty In Bottoms", "Calculated", "Energy", bottomsDuty_, 0.0, 0.0);
  addResult("Bottoms Pressure", "Defined", "Pressure", bottomsPressure_, 0.0, 0.0);
  addResult("Condenser Pressure", "Defined", "Pressure", condenserPressure_, 0.0, 0.0);
}

// With a given bottoms temperature neither pot bubble point steers the run, so neither gets a row.
// A 0 in tFinal or tcb means there was no bubble point to report.
void BatchDistillationModel::reportBubblePoints(bool tbGiven, double tb0, double tFinal, const Contents& overhead,
                                                double tcb) {
  if (!tbGiven && tb0 != contentsStates_[0].getTemperature())
    addResult("Bubble Point Temperature - Initial Bottoms Mixture", "Calculated", "Temperature", tb0, 0.0, 0.0);
  if (!tbGiven && tFinal > 0.0)
    addResult("Bubble Point Temperature - Final Bottoms Mixture", "Calculated", "Temperature", tFinal, 0.0, 0.0);
  if (overhead.getMoles() > 0.0 && tcb > 0.0)
    addResult("Bubble Point Temperature - Condenser Mixture", "Calculated", "Temperature", tcb, 0.0, 0.0);
}

void BatchDistillationModel::setAmountConversionConditions(bool tbGiven) {
  // Only a volume needs a temperature and pressure to be turned into an amount. A conversion
  // temperature left at 0 is filled in by splitByAmounts, so this has to run after the pressures
  // and bottoms temperature are settled and before the split.
  if (getUnitBasis(amountToDistilUnit_) != kUnitBasisVolume) return;
  if (textoptions::distillationDestinations().is(amountLocation_, "Overhead")) {
    conversionPressure_ = condenserPressure_;
    if (condenserTemperature_ != 0.0) conversionTemperature_ = condenserTemperature_;
  } else {
    conversionPressure_ = bottomsPressure_;
    if (tbGiven) conversionTemperature_ = bottomsTemperature_;
  }
}

void BatchDistillationModel::keepOverheadInPot(Contents& overhead) {
  if (!(overhead.getMoles() > 0.0)) return;
  // The overhead is put back at the pot's temperature, so the two parts are joined at equal
  // temperature.
  overhead.setTemperature(pot_.getTemperature());
  pot_ += overhead;
  // Emptying the overhead makes its later heat terms vanish and sends condenseOverhead into its
  // branch without a duty.
  overhead = Contents();
}

void BatchDistillationModel::runTimeSpecified() {
  const bool defaultPressureWasOn = beginPotStates();
  const double pb = bottomsPressure_;

  // The charges run before the bubble point is taken and the pot is split. Their duration is kept
  // to stretch the run further down if they take longer.
  const double chargeDuration = chargeList_.isEmpty() ? 0.0 : runCharges();

  // Bottoms temperature.
  double& tb = bottomsTemperature_;
  bool tbGiven = false;
  if (tb == 0.0) {
    tb = potBubblePoint(pb);
  } else {
    tbGiven = true;
    // The final temperature matters at this point only beside a given bottoms temperature, which
    // it then replaces.
    if (finalTemperature_ > 0.0) {
      addMessage(10000249);
      tb = finalTemperature_;
    }
  }
  // tb refers to bottomsTemperature_, so this fallback also reaches splitPot and liquidProperties,
  // which read the member. Heating from the pot's temperature to itself then adds no heat-up duty.
  if (!(tb > 0.0)) {
    tb = pot_.getTemperature();
    addMessage(10000250);
  }

  setAmountConversionConditions(tbGiven);

  const double tb0 = tb;
  double& qb = bottomsDuty_;
  // Taken before the split, because the whole pot is heated to tb0 and not just the part that
  // stays behind.
  qb = pot_.getSensibleHeat(pot_.getTemperature(), tb0);

  Contents overhead, bottoms;
  splitPot(overhead, bottoms);
  placeSplit(overhead, bottoms, tb0);

  // Rates in kmol/s.
  double v = 0.0, d = 0.0;
  // The boil-up rate is converted through the liquid of the bottoms and the distillate rate
  // through that of the overhead, so both have to wait for the split. A part without liquid gives
  // 0, which the tests below treat like a rate not given.
  if (boilUpRate_ > 0.0) v = rateToInternal(boilUpRate_, boilUpRateUnit_, bottoms, 10000254);
  if (distillateRate_ > 0.0) d = rateToInternal(distillateRate_, distillateRateUnit_, overhead, 10000255);

  double& t = duration_;
  if (t == 0.0 && v == 0.0 && d == 0.0) {
    t = getDefault(kDistillationTimeDefault);
    addDefaultMessage({0, {100068}}, 10000256);
    reportTimeDefault();
  }
  // Checked before settleRefluxRatio, which would replace kNotGiven by the default and make the
  // ratio look given.
  if (refluxRatio_ != kNotGiven && t == 0.0 && v > 0.0 && d > 0.0) addMessage(10000257);
  double& r = refluxRatio_;
  settleRefluxRatio();
  // Index of the row just added, kept because the ratio may still be dropped to 0 below.
  const int refluxRow = resultValues_.getCount() - 1;

  const double overheadLiquid = liquidMoles(overhead);
  if (t == 0.0) {
    if (overhead.getMoles() > 0.0) {
      // With R = 2 and 30 kmol of overhead liquid, a boil-up of 0.09 kmol/s gives 3 * 30 / 0.09 =
      // 1000 s. A distillate rate of 0.03 kmol/s gives the same 30 / 0.03 = 1000 s.
      if (v > 0.0 && d == 0.0) {
        t = (r + 1.0) * overheadLiquid / v;
      } else if (v == 0.0 && d > 0.0) {
        v = (r + 1.0) * d;
        t = overheadLiquid / d;
      } else if (v > 0.0 && d > 0.0 && d > v) {
        // More distillate than vapour boiled, say 0.05 against 0.03 kmol/s, fits no reflux ratio
        // from 0 up. The rates are set aside for the default time, and r, which refers to
        // refluxRatio_, becomes 0 for both duties.
        t = getDefault(kDistillationTimeDefault);
        addMessage(10000258);
        r = 0.0;
        // The row shows the ratio the run used.
        resultValues_[refluxRow] = r;
      } else if (v > 0.0 && d > 0.0) {
        // Both rates fit the ratio: the distillate rate carries the overhead off.
        t = overheadLiquid / d;
      }
    } else {
      // Without overhead a rate gives no time, so a rate that was supplied gets its message and
      // the default time is used.
      if (v > 0.0) addMessage(10000259);
      if (d > 0.0) addMessage(10000260);
      t = getDefault(kDistillationTimeDefault);
      addDefaultMessage({0, {100068}}, 10000261);
      reportTimeDefault();
    }
  }
  // A distillation of 400 s with 600 s of charges lasts 600 s. The heat terms below depend on
  // moles, ratio and temperatures, so stretching the time leaves them unchanged.
  if (chargeDuration > t) {
    t = chargeDuration;
    addMessage(10000006);
  }
  // Over no time nothing can distil: the overhead stays in the pot.
  if (!(t > 0.0)) keepOverheadInPot(overhead);

  // Must come after the last change to r and after keepOverheadInPot, or heat would be booked for
  // overhead that never boils. For 2 kmol, R = 3 and 30e6 J/kmol it adds 2 * 4 * 30e6 = 2.4e8 J.
  qb += overhead.getMoles() * (r + 1.0) * overhead.getHeatOfVaporization();

  // Worked out anew because the pot has lost its overhead and boils at another temperature than at
  // the start. A given bottoms temperature still prevails on the next line.
  const double tFinal = potBubblePoint(pb);
  pot_.setTemperature(tFinal > 0.0 && !tbGiven ? tFinal : tb);

  // Has to precede the sensible heats, since it moves the overhead to its condenser bubble point.
  // An overhead ending up colder than tb0 lowers qb.
  const double tcb = settleCondenserTemperature(overhead);
  qb += overhead.getSensibleHeat(tb0, overhead.getTemperature()) + pot_.getSensibleHeat(tb0, pot_.getTemperature());

  condenseOverhead(overhead);

  contentsStates_[1] = pot_;
  // Tested by magnitude, so a negative duty is passed on as well; just an exact 0 is skipped.
  if (std::fabs(qb) > 0.0) sizeHeatingUtility(qb);
  closePotAndDistil(defaultPressureWasOn, overhead);
  reportBubblePoints(tbGiven, tb0, tFinal, overhead, tcb);
}

double BatchDistillationModel::potBubblePoint(double pressure) const {
  const double t = pot_.getBubblePointTemperature(pressure);
  // Turns a failed search into 0, so callers need no more than a test for above 0.
  return isBubblePointFound(t) ? t : 0.0;
}

void BatchDistillationModel::placeSplit(Contents& overhead, Contents& bottoms, double temperature) const {
  overhead.setTemperature(temperature);
  bottoms.setTemperature(temperature);
  // Without a receiver unit the overhead keeps the unit and properties it had from the split.
  if (IEquipmentUnit* receiverUnit = receiver_.getEquipmentUnit()) {
    overhead.setEquipmentUnit(receiverUnit);
    applyMeasuredProperties(overhead);
  }
}

void BatchDistillationModel::reportTimeDefault() {
  addResult("Distillation Time", "Default", "Time", duration_, 0.0, 0.0);
}

void BatchDistillationModel::splitPot(Contents& overhead, Contents& bottoms) {
  int missing = 0;
  for (double alpha : relativeVolatilities_)
    if (alpha == kNotGiven) ++missing;
  // An empty list gives 0 < 0, so it counts as none given; three values with one marked kNotGiven
  // give 1 < 3. This decides whether case 98 splits to an end point or by percentages or amounts.
  const bool anyGiven = missing < relativeVolatilities_.getCount();
  const bool endPoint = calculationCase_ == 70 || (calculationCase_ == 98 && anyGiven);
  if (calculationCase_ == 70) {
    if (relativeVolatilities_.isEmpty() || missing > 0) {
      volatilitiesDerived_ = 1;
      // Reads the bottoms temperature and pressure, so both must be settled before the pot is
      // split.
      deriveRelativeVolatilities(bottomsTemperature_, bottomsPressure_);
      if (endPointUnreachable_) {
        // The whole pot stays as bottoms and the overhead remains empty, so the run goes on as one
        // without distillate.
        bottoms = pot_;
        addMessage(10000251);
        return;
      }
    }
  }
  if (endPoint) {
    splitToEndPoint(overhead, bottoms);
    return;
  }
  if (componentAmounts_.isEmpty())
    splitByPercentages(overhead, bottoms);
  else
    splitByAmounts(overhead, bottoms);
  // Reached only by the percentage and amount splits. splitToEndPoint takes the overhead out of
  // the pot itself, so its branch returns earlier to avoid a second subtraction.
  pot_ -= overhead;
}

void BatchDistillationModel::splitByPercentages(Contents& overhead, Contents& bottoms) {
  const bool toOverhead = textoptions::distillationDestinations().is(defaultDestination_, "Overhead");
  Array<PureComponent> rowComponents;
  Array<double> rowPercents;
  Array<std::string> fromPhases, toPhases;
  for (int i = 0; i < components_.getCount(); ++i) {
    // p is the percentage that goes overhead. 95 with destination Overhead and 5 with destination
    // Bottoms both give 95; a percentage of 0 to Bottoms gives 100. Only a destination that is
    // neither leaves the default in place.
    double p = toOverhead ? 100.0 : 0.0;
    const double percent = i < percents_.getCount() ? percents_[i] : 0.0;
    const std::string destination = i < destinations_.getCount() ? destinations_[i] : "Bottoms";
    if (textoptions::distillationDestinations().is(destination, "Overhead")) p = percent;
    if (textoptions::distillationDestinations().is(destination, "Bottoms")) p = 100.0 - percent;
    // Two rows per component, from and to the same phase, so the two liquid layers stay apart in
    // the overhead.
    for (const char* phase : {"LIQUID1", "LIQUID2"}) {
      rowComponents.add(components_[i]);
      rowPercents.add(p);
      fromPhases.add(phase);
      toPhases.add(phase);
    }
  }
  SubModelPhaseDistribution distribution;
  distribution.setContents(pot_);
  distribution.setCalculationCase(1009);
  distribution.setComponents(rowComponents);
  distribution.setDistributionPercents(rowPercents);
  distribution.setFromPhases(fromPhases);
  distribution.setToPhases(toPhases);
  if (toOverhead) {
    Array<std::string> liquids;
    liquids.add("LIQUID1");
    liquids.add("LIQUID2");
    distribution.setDefaultFromPhases(liquids);
    distribution.setDefaultToPhases(liquids);
  }
  distribution.run();
  overhead = (*distribution.getContentsStates())[1];
  appendResults(distribution);
  // The difference makes both parts add up to the pot, which is still whole here; splitPot
  // subtracts the overhead afterwards.
  bottoms = pot_ - overhead;
}

void BatchDistillationModel::splitByAmounts(Contents& overhead, Contents& bottoms) {
  const bool byVolume = getUnitBasis(amountToDistilUnit_) == kUnitBasisVolume;
  // The amounts are taken from the liquid alone. Vapour is in neither part but remains in pot_,
  // from which splitPot subtracts just the overhead.
  Contents liquid = removeVaporPhase(pot_);
  Array<double> shares;
  Contents sample;
  for (int i = 0; i < components_.getCount(); ++i) {
    const double amount = i < componentAmounts_.getCount() ? componentAmounts_[i] : 0.0;
    shares.add(amount);
    if (!byVolume) continue;
    const double mw = components_[i].getMolecularWeight();
    // The sample needs kmol: 92 kg at 46 kg/kmol become 2 kmol, and a component without a
    // molecular weight counts as 0. It serves only to find a bubble point for the volume
    // conversion.
    const double moles = amountBasis_ == "Mass" ? (mw > 0.0 ? amount / mw : 0.0) : amount;
    sample.addComponentToPhase(LIQUID1, components_[i], moles);
  }
  if (byVolume) {
    const double ts = bubblePointOr(*this, sample, conversionPressure_, true, 0.0, "the amounts to distil",
                                    DefaultField{200096, {100004}});
    // Without a bubble point the liquid's temperature fills a gap. Otherwise the bubble point
    // does, and it also caps an amount measured at the overhead: 340 K over a bubble point of 330
    // K becomes 330 K, while for the bottoms 340 K stays.
    if (!(ts > 0.0)) {
      if (conversionTemperature_ == 0.0) conversionTemperature_ = liquid.getTemperature();
    } else if (conversionTemperature_ == 0.0 || (textoptions::distillationDestinations().is(amountLocation_, "Overhead") && conversionTemperature_ > ts)) {
      conversionTemperature_ = ts;
    }
    liquid.setPressure(conversionPressure_);
    // These conditions serve the volume conversion; placeSplit later sets both parts to the
    // temperature of the run.
    liquid.setTemperature(conversionTemperature_);
  }
  SubModelPhaseDistribution distribution;
  distribution.setContents(liquid);
  distribution.setCalculationCase(1010);
  distribution.setAmount(amountToDistil_, amountToDistilUnit_);
  distribution.setAmountBasis(amountBasis_);
  distribution.setComponents(components_);
  distribution.setComponentShares(shares);
  distribution.setAmountLocation(amountLocation_);
  distribution.setOperation(operation_);
  distribution.setReceiverOptionName("overHead");
  if (auto* receiverUnit = dynamic_cast<EquipmentUnit*>(receiver_.getEquipmentUnit()))
    distribution.setReceiverUnit(receiverUnit);
  distribution.run();
  // State 1 is the part the amount describes, so the location decides whether it is overhead or
  // bottoms; the other part is the rest of the liquid.
  const Contents& taken = (*distribution.getContentsStates())[1];
  if (textoptions::distillationDestinations().is(amountLocation_, "Overhead")) {
    overhead = taken;
    bottoms = liquid - overhead;
  } else {
    bottoms = taken;
    overhead = liquid - bottoms;
  }
  appendResults(distribution);
}

void BatchDistillationModel::liquidProperties(const Contents& contents, double& molecularWeight,
                                              double& density) const {
  const double a = contents.getPhaseMoles(LIQUID1), b = contents.getPhaseMoles(LIQUID2);
  const Mixture& first = *contents.getPhase(LIQUID1)->getMixture();
  const Mixture& second = *contents.getPhase(LIQUID2)->getMixture();
  molecularWeight = a + b > 0.0 ? (a * first.getMolecularWeight() + b * second.getMolecularWeight()) / (a + b) : 0.0;
  // Density is asked only of a layer that holds moles, and 0 marks an empty one for the choice
  // below.
  const double ra = a > 0.0 ? first.getDensity(bottomsTemperature_, bottomsPressure_) : 0.0;
  const double rb = b > 0.0 ? second.getDensity(bottomsTemperature_, bottomsPressure_) : 0.0;
  // The layers' volumes are added: 1 kmol at 10 and 3 kmol at 20 kmol/m3 fill 0.1 + 0.15 = 0.25
  // m3, so the density is 4 / 0.25 = 16, as 10 * 20 * 4 / (3 * 10 + 1 * 20) gives. With one layer
  // its own density is used, with none 0.
  if (ra != 0.0 && rb != 0.0)
    density = ra * rb * (a + b) / (b * ra + a * rb);
  else
    density = ra != 0.0 ? ra : rb;
}

double BatchDistillationModel::rateToInternal(double value, const std::string& unit, const Contents& liquid,
                                              long noLiquidMessage) {
  // Checked first because liquidProperties would return zeros for molecular weight and density,
  // which cannot convert a mass or volume rate to moles.
  if (!(liquidMoles(liquid) > 0.0)) {
    addMessage(noLiquidMessage);
    return 0.0;
  }
  double molecularWeight = 0.0, density = 0.0;
  liquidProperties(liquid, molecularWeight, density);
  return convertUserToInternalUnits(unit, value, molecularWeight, density);
}

}  // namespace bw
