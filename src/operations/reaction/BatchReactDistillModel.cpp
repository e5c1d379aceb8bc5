/*
 * Calculates reactive distillation over a given time and holds the steps shared with the
 * heat-transfer variant. runModelType picks the variant and closes either one with finishRun. The
 * time-specified run takes pot_ through a fixed order: pressures, time and reflux ratio, charges,
 * reactions, final temperature, split, bottoms duty, condenser. Settled values are written back
 * over the inputs, such as refluxRatio_ and bottomsTemperature_, so a second calculation on the
 * same object needs the given ones restored first.
 */
#include "operations/reaction/BatchReactDistillModel.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

constexpr long kDistillationTimeDefault = 47;
constexpr long kRefluxRatioDefault = 115;

}  // namespace

BatchReactDistillModel::BatchReactDistillModel(const Contents& reactorContents)
    : BatchDistillationModel(reactorContents) {
  calculationCase_ = 49;
  condenserChoiceMessage_ = 10000245;
}

void BatchReactDistillModel::setYieldReaction(const Array<PureComponent>& components,
                                              const Array<std::string>& phases, const Array<double>& fractions) {
  yieldSpec_.setComponents(components);
  yieldSpec_.setValues(fractions);
  yieldSpec_.setPhases(phases);
}

void BatchReactDistillModel::setHeatOfReactionPerMass(double heat) {
  if (heat != kNotGiven) yieldSpec_.setValue(heat);
}

void BatchReactDistillModel::setBottomsPressure(double pressure) {
  // A pressure not given is 1e35, hence positive, and leaves the flag false; a given 0 sets it.
  potPressureForBoth_ = pressure <= 0.0;
  BatchDistillationModel::setBottomsPressure(pressure);
}

int BatchReactDistillModel::runModelType(long modelTypeID) {
  calculationCase_ = static_cast<int>(modelTypeID);
  if (modelTypeID == 91)
    runHeatTransferLimited(false);
  else if (modelTypeID == 92)
    runHeatTransferLimited(true);
  else
    runReactiveTimeSpecified();
  finishRun();
  return 0;
}

double BatchReactDistillModel::reactPot() {
  // The reaction steps work on vesselContents_, so the pot is copied in here and back at the end.
  vesselContents_ = pot_;
  double heat = 0.0;
  reactByStoichiometry(reactions_, heat);
  if (yieldSpec_.getComponentCount() >= 2) {
    // The yield reaction's heat replaces the stoichiometric one; the pot keeps its temperature.
    const double t0 = vesselContents_.getTemperature();
    reactByYield(&yieldSpec_, heat);
    vesselContents_.setTemperature(t0);
  }
  pot_ = vesselContents_;
  return heat;
}

bool BatchReactDistillModel::settleFinalTemperature() {
  // A reference, so the value found becomes the model's bottoms temperature, and a second call
  // would return true as if it had been given.
  double& tf = bottomsTemperature_;
  if (tf > 0.0) return true;
  const double tbi = potBubblePoint(bottomsPressure_);
  if (tbi > 0.0) {
    tf = tbi;
    addResult("Bubble Point Temperature - Initial Bottoms Mixture", "Calculated", "Temperature", tf, 0.0, 0.0);
  } else {
    addMessage(10000406);
    tf = pot_.getTemperature();
  }
  return false;
}

void BatchReactDistillModel::sizeBottoms(bool mayForce) {
  if (!(bottomsDuty_ > 0.0)) addMessage(10000407);
  // Compares the start state, since pot_ has already been set to Tf by the caller. A start at 360
  // K with Tf 355 K is forced, one at 350 K is not.
  const bool forced = mayForce && bottomsDuty_ > 0.0 && contentsStates_[0].getTemperature() >= bottomsTemperature_;
  sizeHeatingUtility(bottomsDuty_, forced);
}

void BatchReactDistillModel::runReactiveTimeSpecified() {
  if (potPressureForBoth_) condenserPressure_ = 0.0;
  const bool defaultPressureWasOn = beginPotStates();
  const double pb = bottomsPressure_;

  double& t = duration_;
  // Written as a negation so that a NaN time takes the default too.
  if (!(t > 0.0)) {
    t = getDefault(kDistillationTimeDefault);
    addMessage(10000398, "The distillation");
    reportTimeDefault();
  }
  const double r = settleReactiveRefluxRatio();

  const double chargeDuration = chargeList_.isEmpty() ? 0.0 : runCharges();
  // Charges of 5400 s stretch a time of 3600 s to 5400 s; shorter ones leave it alone.
  if (chargeDuration > t) {
    t = chargeDuration;
    addMessage(10000006);
  }
  heatOfReaction_ = reactPot();

  const bool tfGiven = settleFinalTemperature();
  const double tf = bottomsTemperature_;
  setAmountConversionConditions(tfGiven);
  // Taken before the split, because the whole pot is heated to Tf and not just the bottoms that
  // remain.
  const double sensible = pot_.getSensibleHeat(pot_.getTemperature(), tf);

  Contents overhead, bottoms;
  splitPot(overhead, bottoms);
  placeSplit(overhead, bottoms, tf);
  // Over no time nothing can distil.
  if (!(t > 0.0)) keepOverheadInPot(overhead);

  // With 2 kmol overhead and R = 3, 8 kmol are evaporated. At 30 MJ/kmol that is 240 MJ; 10 MJ
  // sensible heat and -4 MJ from an exothermic reaction make it 246 MJ.
  bottomsDuty_ = sensible + heatOfReaction_ + overhead.getMoles() * (r + 1.0) * overhead.getHeatOfVaporization();
  pot_.setTemperature(tf);
  // The end state holds the pot at Tf while the utility is sized, and is written again below once
  // the final temperature is known.
  contentsStates_[1] = pot_;
  sizeBottoms(true);

  const double tbf = potBubblePoint(pb);
  // A given Tf of 350 K stays even if the remaining bottoms boil at 362 K; without one the pot
  // ends at 362 K.
  pot_.setTemperature(tbf > 0.0 && !tfGiven ? tbf : tf);
  contentsStates_[1] = pot_;

  const double tcb = settleCondenserTemperature(overhead);
  const double tdew = dewPointOf(overhead);
  condenseOverhead(overhead);

  closePotAndDistil(defaultPressureWasOn, overhead);
  reportFinalRows(tfGiven, tbf, tcb, tdew, overhead);
}

double BatchReactDistillModel::settleReactiveRefluxRatio() {
  double& r = refluxRatio_;
  if (r == kNotGiven) {
    r = getDefault(kRefluxRatioDefault);
    addResultRow("Reflux Ratio", "Default", r, "");
  }
  return r;
}

double BatchReactDistillModel::dewPointOf(const Contents& overhead) const {
  Contents vapour;
  // Just the two liquid phases are carried over; with neither, the 1e35 returned makes
  // reportFinalRows leave out the dew point row.
  addPhaseToContents(overhead, vapour, LIQUID1, VAPOR);
  addPhaseToContents(overhead, vapour, LIQUID2, VAPOR);
  return vapour.getMoles() > 0.0 ? vapour.getDewPointTemperature(condenserPressure_) : kNotGiven;
}

void BatchReactDistillModel::reportFinalRows(bool tfGiven, double tbf, double tcb, double tdew,
                                             const Contents& overhead) {
  if (!tfGiven && tbf > 0.0)
    addResult("Bubble Point Temperature - Final Bottoms Mixture", "Calculated", "Temperature", tbf, 0.0, 0.0);
  if (overhead.getMoles() > 0.0 && tcb > 0.0)
    addResult("Bubble Point Temperature - Condenser Mixture", "Calculated", "Temperature", tcb, 0.0, 0.0);
  // A mixture without a dew point writes no row.
  if (tdew > 0.0 && tdew < kNotGiven)
    addResult("Dew Point Temperature - Condenser Mixture", "Calculated", "Temperature", tdew, 0.0, 0.0);
}

}  // namespace bw
