// Reactive distillation whose time follows from heat transfer (ModelTypeID 91 through the
// vessel's jacket or coil, 92 through an external exchanger): the fed and reacted pot is
// heated to Tf by the U-based sub-model, which also carries the heat of reaction, then the
// overhead O boils R + 1 times at Tf through the same area:
//   t = t_heat + t_evap,  t_evap = n_O (R + 1) dHv(O) / (Uc A (Ts - Tf))  condensing medium
//                         t_evap = n_O (R + 1) dHv(O) / (Ul A LMTD)       sensible medium
// stretched to the charges when they last longer. The yield reaction plays no part here.
// A pot without liquid, or hotter than Tf, falls back to the time-specified base.

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/reaction/BatchReactDistillModel.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"

namespace bw {

namespace {

constexpr long kDistillationTimeDefault = 47;
constexpr int kEvaporationPoints = 5;

}  // namespace

void BatchReactDistillModel::runHeatTransferLimited(bool throughExchanger) {
  const Contents initialPot = pot_;
  const double givenPb = bottomsPressure_, givenPc = condenserPressure_, givenR = refluxRatio_;
  const double givenTf = bottomsTemperature_, givenTc = condenserTemperature_;
  const int messageMark = messages_.getCount();
  const int rowMark = resultDescriptions_.getCount();
  // The time-specified base from the pot and inputs as given; of this attempt only the
  // message saying why stays, so nothing is reported twice.
  const auto fallBack = [&](long code) {
    resetToInitialPot(initialPot, messageMark, rowMark);
    coolingUtilityUsed_.reset();
    bottomsPressure_ = givenPb;
    condenserPressure_ = givenPc;
    refluxRatio_ = givenR;
    bottomsTemperature_ = givenTf;
    condenserTemperature_ = givenTc;
    heatOfReaction_ = 0.0;
    addMessage(code);
    runReactiveTimeSpecified();
  };

  if (potPressureForBoth_) condenserPressure_ = 0.0;
  const bool defaultPressureWasOn = beginPotStates();
  const double pb = bottomsPressure_;
  const double r = settleReactiveRefluxRatio();
  const double chargeDuration = chargeList_.isEmpty() ? 0.0 : runCharges();

  vesselContents_ = pot_;
  double hr = 0.0;
  reactByStoichiometry(reactions_, hr);
  pot_ = vesselContents_;
  heatOfReaction_ = hr;

  if (pot_.getPhaseMoles(LIQUID1) + pot_.getPhaseMoles(LIQUID2) < 1e-9) {
    fallBack(10000446);
    return;
  }
  const bool tfGiven = settleFinalTemperature();
  const double tf = bottomsTemperature_;
  if (pot_.getTemperature() - 1e-9 > tf) {
    duration_ = getDefault(kDistillationTimeDefault);
    fallBack(10000265);
    return;
  }
  // A pot already at Tf starts a kelvin below, so that the heating has a duty to carry.
  const bool atTemperature = std::fabs(tf - pot_.getTemperature()) < 1e-9;
  if (atTemperature) pot_.setTemperature(tf - 1.0);
  setAmountConversionConditions(tfGiven);
  const double qs = pot_.getSensibleHeat(pot_.getTemperature(), tf);

  Contents overhead, bottoms;
  const Contents unsplit = pot_;
  splitPot(overhead, bottoms);
  pot_ = unsplit;
  placeSplit(overhead, bottoms, tf);

  const double t0 = contentsStates_[0].getTime();
  double qb = qs + hr, tHeat = 0.0, areaBefore = 0.0;
  double liquidU = liquidServiceU_, condensingU = condensingServiceU_;
  if (tf - pot_.getTemperature() > 1e-9) {
    // The exchanger's heat-up counts even from a pot only a kelvin below Tf.
    const PotHeating heating = heatPotUp(tf, throughExchanger, hr, !atTemperature, liquidU, condensingU);
    tHeat = heating.duration;
    qb = heating.duty;
    areaBefore = heating.area;
    takeUpHeat(*this, pot_, qb);
  }
  if (!(tHeat > 0.0 && tHeat < kNotGiven)) tHeat = 0.0;

  const double qe = overhead.getMoles() * (r + 1.0) * overhead.getHeatOfVaporization();
  qb += qe;
  pot_ -= overhead;

  double areaAfter = -1.0, area = areaBefore;
  if (!throughExchanger) {
    SubModelHeatTransferGeometry geometry(&pot_);
    geometry.run();
    areaAfter = geometry.getHeatTransferArea();
    area = (areaAfter + areaBefore) * 0.5;
  }

  const double tbf = potBubblePoint(pb);
  pot_.setTemperature(tbf > 0.0 && !tfGiven ? tbf : tf);
  const double tcb = settleCondenserTemperature(overhead);
  const double tdew = dewPointOf(overhead);

  double evaporationFlow = 0.0;
  const double tEvap = evaporationTime(qe, tf, area, liquidU, condensingU, throughExchanger, evaporationFlow);

  double t = tHeat;
  if (tHeat > 0.0 && !atTemperature)
    addResult("Time Required to Heat to the Bubble Point", "Calculated", "Time", tHeat, 0.0, 0.0);
  if (tEvap > 0.0) {
    double start = t0;
    if (temperatureProfile_.isEmpty()) {
      timeProfile_.add(t0);
      temperatureProfile_.add(tf);
      if (throughExchanger) utilityFlowProfile_.add(evaporationFlow);
    } else {
      const int last = temperatureProfile_.getCount() - 1;
      if (last < timeProfile_.getCount()) start = timeProfile_[last];
    }
    for (int k = 1; k <= kEvaporationPoints; ++k) {
      timeProfile_.add(start + k * tEvap / kEvaporationPoints);
      temperatureProfile_.add(tf);
      if (throughExchanger) utilityFlowProfile_.add(evaporationFlow);
    }
    t += tEvap;
  }
  const double origin = timeProfile_.isEmpty() ? t0 : timeProfile_[0];
  t = closeHeatTransferTime(t, t0, chargeDuration, origin, qe, qb, overhead);

  if (overhead.getMoles() > 0.0) {
    condenseOverhead(overhead);
  } else {
    // Nothing boiled over: the condenser carries no duty and there is nothing to say.
    condenserDuty_ = 0.0;
    addResult("Heat Duty In Condenser", "Calculated", "Energy", 0.0, 0.0, 0.0);
  }
  contentsStates_[1] = pot_;
  closePotAndDistil(defaultPressureWasOn, overhead);
  reportFinalRows(tfGiven, tbf, tcb, tdew, overhead);
  if (tEvap > 0.0) addResult("Time Required to Evaporate the Top Mixture", "Calculated", "Time", tEvap, 0.0, 0.0);
  if (!throughExchanger) {
    if (areaAfter >= 0.0)
      addResult("Heat Transfer Area After the Separation", "Calculated", "Area", areaAfter, 0.0, 0.0);
    if (area > 0.0) addResult("Average Heat Transfer Area Used in Simulation", "Calculated", "Area", area, 0.0, 0.0);
  }
}

}  // namespace bw
