// The distillation whose time follows from heat transfer (ModelTypeID 37, 38, 71 through the
// vessel's jacket or coil; 93, 97, 98 through an external exchanger): the pot is heated to
// its bottoms temperature Tb by the U-based sub-model, then the overhead O boils R + 1 times
// at Tb:
//   Q_e = n_O (R + 1) dHv(O)                                       (J)
//   condensing medium   t_evap = Q_e / (Uc A (Ts - Tb)), Uc lowered to L F / (A (Ts - Tb))
//                       when the medium's flow F (kmol/s, latent heat L) cannot carry it
//   sensible medium     t_evap = Q_e / (Ul A LMTD(Ts - Tb, Tr - Tb))
// A is the mean of the wetted areas before and after the separation (jacket or coil) or the
// exchanger's area. Kern, Process Heat Transfer, ch. 18.

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatExchangerUBased.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"
#include "submodels/heat/SubModelUBasedHeat.h"

namespace bw {

namespace {

// The four Default constants are keys passed to getDefault, not the default values themselves.
constexpr long kDistillationTimeDefault = 47;
constexpr long kLiquidServiceUDefault = 66;
constexpr long kCondensingServiceUDefault = 67;
constexpr long kCirculationFlowDefault = 36;  // m3/s
// Calculation cases handed to the heat-up sub-models: kJacketCase to SubModelUBasedHeat,
// kExchangerCase to SubModelHeatExchangerUBased.
constexpr int kJacketCase = 33;
constexpr int kExchangerCase = 35;
constexpr int kEvaporationPoints = 5;
constexpr int kCondensingService = 2;

// Counts the two liquid phases alone, so a pot holding moles only in other phases is treated as
// empty by the caller.
double liquidMoles(const Contents& contents) {
  return contents.getPhaseMoles(LIQUID1) + contents.getPhaseMoles(LIQUID2);
}

// Drops entries from the end until count are left; a list that is already shorter stays as it is.
template <class T>
void truncate(Array<T>& list, int count) {
  while (list.getCount() > count) list.removeAt(list.getCount() - 1);
}

// The heat-up sub-model's rows (with their remarks) and messages after the model's own.
void appendSubModelRows(Model& model, const Model& sub) {
  // Remarks are matched to rows by position. The model's list is filled up first so that the
  // sub-model's remarks land beside their own rows, and again afterwards in case the sub-model has
  // fewer remarks than rows.
  padResultRemarks(model);
  model.appendResults(sub);
  model.getResultRemarks()->append(*sub.getResultRemarks());
  padResultRemarks(model);
}

}  // namespace

// Undoes a started heat-transfer run so that runTimeSpecified can begin again from the uncharged
// pot. States, streams, utilities and profiles are emptied outright, while messages and result
// rows are only cut back to the marks, which keeps what was reported before them. The parallel
// lists must be cut to the same mark or their entries no longer belong together.
void BatchDistillationModel::resetToInitialPot(const Contents& initialPot, int messageMark, int rowMark) {
  pot_ = initialPot;
  contentsStates_.removeAll();
  streams_.removeAll();
  utilities_.removeAll();
  sourceStates_.removeAll();
  passThroughStates_.removeAll();
  filterStates_.removeAll();
  timeProfile_.removeAll();
  temperatureProfile_.removeAll();
  utilityFlowProfile_.removeAll();
  heatingUtilityUsed_.reset();
  truncate(messages_, messageMark);
  truncate(messageCodes_, messageMark);
  truncate(resultDescriptions_, rowMark);
  truncate(resultBases_, rowMark);
  truncate(resultUnits_, rowMark);
  truncate(resultValues_, rowMark);
  truncate(resultRemarks_, rowMark);
}

// Runs the heat-up sub-model on the pot's contents and returns duration, duty and area. The pot
// itself is not warmed here; the caller books the duty with takeUpHeat. Both coefficients are
// in-out: 0 on entry means not given and is replaced by the default, and the caller goes on to use
// the result for the evaporation. With traceJacket false, the jacket branch reports a zero
// duration and leaves the profiles and the sub-model's rows out.
BatchDistillationModel::PotHeating BatchDistillationModel::heatPotUp(double tf, bool throughExchanger,
                                                                     double extraHeat, bool traceJacket,
                                                                     double& liquidU, double& condensingU) {
  if (liquidU == 0.0) {
    addDefaultMessage({0, {100074}}, 10000089);
    liquidU = getDefault(kLiquidServiceUDefault);
  }
  // The member is tested rather than liquidU, because liquidU has already been overwritten when
  // the default was taken.
  addResult("Heat Transfer Coefficient - Liquid", liquidServiceU_ == 0.0 ? "Default" : "Defined",
            "HeatTransferCoefficient", liquidU, 0.0, 0.0);
  if (condensingU == 0.0) {
    addDefaultMessage({0, {100076}}, 10000088);
    condensingU = getDefault(kCondensingServiceUDefault);
  }
  addResult("Heat Transfer Coefficient - Vapor", condensingServiceU_ == 0.0 ? "Default" : "Defined",
            "HeatTransferCoefficient", condensingU, 0.0, 0.0);
  PotHeating heating;
  if (throughExchanger) {
    const double mw = pot_.getTransferMolecularWeight();
    const double density = pot_.getTransferDensity();
    const char* description = "Volumetric Flowrate through Heat Exchanger";
    double circulation = 0.0;  // kmol/s
    if (circulationFlow_ == 0.0) {
      addDefaultMessage({200056, {100113}}, 10000090);
      // The default is a volume flow and the sub-model wants kmol/s: 0.01 m3/s at 50 kmol/m3 gives
      // 0.5 kmol/s.
      circulation = getDefault(kCirculationFlowDefault) * density;
      addResult(description, "Default", "VolumeFlowRate", circulation, mw, density);
    } else {
      circulation = convertUserToInternalUnits(circulationFlowUnit_, circulationFlow_, mw, density);
      addResult(description, "Defined", "VolumeFlowRate", circulation, mw, density);
    }
    SubModelHeatExchangerUBased sub;
    sub.setContents(pot_);
    sub.setFinalTemperature(tf);
    if (heatingUtility_) sub.setUtility(*heatingUtility_);
    sub.setCalculationCase(kExchangerCase);
    sub.setLiquidServiceU(liquidU);
    sub.setCondensingServiceU(condensingU);
    sub.setHeatExchangerUnit(heatExchangerUnit_);
    sub.setCirculationRate(circulation);
    sub.setFlowArrangement(flowArrangement_);
    sub.setOwnerCalculationCase(calculationCase_);
    sub.setExtraHeat(extraHeat);
    sub.run();
    heating = {sub.getDuration(), sub.getHeatDuty(), sub.getHeatTransferArea()};
    temperatureProfile_ = sub.getTemperatureProfile();
    timeProfile_ = sub.getTimeProfile();
    utilityFlowProfile_ = sub.getUtilityFlowProfile();
    // A medium at a fixed flow runs at it over the whole heat-up.
    const double fixedFlow = sub.getUtilities()->isEmpty() ? 0.0 : (*sub.getUtilities())[0].getMolarFlowRate();
    while (utilityFlowProfile_.getCount() < timeProfile_.getCount()) utilityFlowProfile_.add(fixedFlow);
    appendSubModelRows(*this, sub);
    // The coefficients are read back so that the evaporation uses the ones the exchanger sub-model
    // ended with.
    liquidU = sub.getLiquidServiceU();
    condensingU = sub.getCondensingServiceU();
    // The utility is copied because the sub-model goes out of scope on return. evaporationTime and
    // closeHeatTransferTime later work on this copy.
    if (!sub.getUtilities()->isEmpty()) heatingUtilityUsed_ = std::make_unique<Utility>((*sub.getUtilities())[0]);
    return heating;
  }
  SubModelUBasedHeat sub;
  sub.setContents(pot_);
  sub.setFinalTemperature(tf);
  sub.setOwnerCalculationCase(calculationCase_);
  if (heatingUtility_) sub.setUtility(*heatingUtility_);
  sub.setCalculationCase(kJacketCase);
  sub.setLiquidServiceU(liquidU);
  sub.setCondensingServiceU(condensingU);
  sub.setExtraHeat(extraHeat);
  sub.run();
  heating = {traceJacket ? sub.getDuration() : 0.0, sub.getHeatDuty(), sub.getHeatTransferArea()};
  if (traceJacket) {
    timeProfile_ = sub.getTimeProfile();
    temperatureProfile_ = sub.getTemperatureProfile();
    appendSubModelRows(*this, sub);
  }
  if (!sub.getUtilities()->isEmpty()) heatingUtilityUsed_ = std::make_unique<Utility>((*sub.getUtilities())[0]);
  return heating;
}

// Charges the pot, heats it whole to tb, removes the overhead, then times the evaporation. Cases
// that heat transfer cannot time are handed to runTimeSpecified. All of these exits come before
// bottomsTemperature_ is overwritten, so the fallback still sees the value as it was entered.
void BatchDistillationModel::runHeatTransferLimited(bool throughExchanger) {
  // Copied before beginPotStates and the charges touch the pot, since this is what fallBack
  // restores.
  const Contents initialPot = pot_;
  const bool defaultPressureWasOn = beginPotStates();
  const double pb = bottomsPressure_;
  const int messageMark = messages_.getCount();
  const int rowMark = resultDescriptions_.getCount();
  const auto fallBack = [&] {
    resetToInitialPot(initialPot, messageMark, rowMark);
  };

  const double chargeDuration = chargeList_.isEmpty() ? 0.0 : runCharges();

  if (liquidMoles(pot_) < 1e-9) {
    fallBack();
    addMessage(10000445);
    runTimeSpecified();
    return;
  }

  const bool tbGiven = bottomsTemperature_ != 0.0;
  double tb = tbGiven ? bottomsTemperature_ : potBubblePoint(pb);
  // Written as a negation so that NaN is caught as well as zero and negative results. The pot's
  // own temperature then stands in for tb, which makes atTemperature true below.
  if (!(tb > 0.0)) {
    tb = pot_.getTemperature();
    addMessage(10000250);
  }
  // The small tolerance keeps rounding noise from counting as cooling: a pot at 350 K with tb at
  // 340 K falls back, one within 1e-9 K of tb does not.
  if (tb < pot_.getTemperature() - 1e-9) {
    // The pot would have to be cooled: the time-specified distillation over the default time.
    fallBack();
    addMessage(10000265);
    addResult("Bubble Point Temperature - Initial Bottoms Mixture", "Calculated", "Temperature", tb, 0.0, 0.0);
    duration_ = getDefault(kDistillationTimeDefault);
    runTimeSpecified();
    return;
  }
  const bool atTemperature = std::fabs(tb - pot_.getTemperature()) < 1e-9;
  if (atTemperature && !(chargeDuration > 0.0)) {
    // Nothing heats the pot, so nothing would give the overhead any time to leave in.
    fallBack();
    runTimeSpecified();
    return;
  }
  // Removes the remaining difference of less than 1e-9 K, so pot and tb agree exactly and the
  // heat-up below is skipped.
  if (atTemperature) pot_.setTemperature(tb);
  bottomsTemperature_ = tb;
  setAmountConversionConditions(tbGiven);

  Contents overhead, bottoms;
  // The pot is put back whole after the split because the heat-up must warm the entire charge,
  // overhead included. The overhead is taken out only once that heat has been booked.
  const Contents unsplit = pot_;
  splitPot(overhead, bottoms);
  pot_ = unsplit;
  placeSplit(overhead, bottoms, tb);

  const double r = settleRefluxRatio();
  if (boilUpRate_ > 0.0) addMessage(10000254);
  if (distillateRate_ > 0.0) addMessage(10000255);

  const double t0 = contentsStates_[0].getTime();
  double tHeat = 0.0, qb = 0.0, areaBefore = 0.0;
  double liquidU = liquidServiceU_, condensingU = condensingServiceU_;
  if (tb - pot_.getTemperature() > 1e-9) {
    const PotHeating heating = heatPotUp(tb, throughExchanger, 0.0, true, liquidU, condensingU);
    tHeat = heating.duration;
    qb = heating.duty;
    areaBefore = heating.area;
    takeUpHeat(*this, pot_, qb);
  }
  // A zero, negative, NaN or practically endless heat-up time counts as no time, so it cannot
  // spoil the sums and profile points below.
  if (!(tHeat > 0.0 && tHeat < 1e35)) tHeat = 0.0;

  // With 2 kmol of overhead, a reflux ratio of 1.5 and 3e7 J/kmol, qe is 2 * 2.5 * 3e7 = 1.5e8 J.
  // It is added to the duty but not to the pot's heat, as it leaves with the vapor.
  const double qe = overhead.getMoles() * (r + 1.0) * overhead.getHeatOfVaporization();
  qb += qe;
  pot_ -= overhead;

  double area = areaBefore, areaAfter = 0.0;
  if (!throughExchanger) {
    // The geometry is evaluated after the overhead has left, so it sees the lower liquid level: 12
    // m2 before and 8 m2 after give a mean of 10 m2. An exchanger keeps its one area.
    SubModelHeatTransferGeometry geometry(&pot_);
    geometry.run();
    areaAfter = geometry.getHeatTransferArea();
    area = (areaBefore + areaAfter) / 2.0;
  }
  const double tFinal = potBubblePoint(pb);
  pot_.setTemperature(tFinal > 0.0 ? tFinal : tb);

  // Read before settleCondenserTemperature, so that the report below can still tell an entered
  // temperature from a settled one.
  const bool tcGiven = condenserTemperature_ != 0.0;
  const double tcb = settleCondenserTemperature(overhead);

  double evaporationFlow = 0.0;
  const double tEvap =
      evaporationTime(qe, tb, area, liquidU, condensingU, throughExchanger, evaporationFlow);

  double t = tHeat;
  if (tHeat > 0.0)
    addResult("Time Required to Heat to the Bubble Point", "Calculated", "Time", tHeat, 0.0, 0.0);
  if (tEvap > 0.0) {
    // Evenly spaced points at constant tb. With t0 = 0, tHeat = 600 s and tEvap = 1000 s they fall
    // at 800, 1000, 1200, 1400 and 1600 s. They must be added before closeHeatTransferTime, which
    // stretches the whole time profile.
    for (int k = 1; k <= kEvaporationPoints; ++k) {
      timeProfile_.add(t0 + tHeat + k * tEvap / kEvaporationPoints);
      temperatureProfile_.add(tb);
      if (throughExchanger) utilityFlowProfile_.add(evaporationFlow);
    }
    t += tEvap;
  }
  // Has to come before the overhead is condensed and the final pot state stored, because with no
  // time available it puts the overhead back into the pot.
  t = closeHeatTransferTime(t, t0, chargeDuration, t0, qe, qb, overhead);

  condenseOverhead(overhead);
  contentsStates_[1] = pot_;
  closePotState(defaultPressureWasOn);
  overhead.setTemperature(condenserTemperature_);
  buildDistillate(overhead);

  addResult("Bottoms Pressure", "Defined", "Pressure", pb, 0.0, 0.0);
  addResult("Condenser Pressure", "Defined", "Pressure", condenserPressure_, 0.0, 0.0);
  reportBubblePoints(tbGiven, tb, tFinal, overhead, tcb);
  const double tc = condenserTemperature_;
  if (tcGiven && tc != tcb) addResult("Distillate Temperature", "Defined", "Temperature", tc, 0.0, 0.0);
  if (tEvap > 0.0)
    addResult("Time Required to Evaporate the Top Mixture", "Calculated", "Time", tEvap, 0.0, 0.0);
  if (!throughExchanger) {
    addResult("Heat Transfer Area Before the Separation", "Calculated", "Area", areaBefore, 0.0, 0.0);
    addResult("Heat Transfer Area After the Separation", "Calculated", "Area", areaAfter, 0.0, 0.0);
    addResult("Average Heat Transfer Area Used in Simulation", "Calculated", "Area", area, 0.0, 0.0);
  }
  addResult("Heat Duty In Bottoms", "Calculated", "Energy", qb, 0.0, 0.0);
}

// Returns the time the medium needs to deliver evaporationDuty at constant tb, or 0 when there is
// no utility or it has no flow. It may lower condensingU, and sets evaporationFlow only for a
// sensible medium in an exchanger.
double BatchDistillationModel::evaporationTime(double evaporationDuty, double tb, double area, double liquidU,
                                               double& condensingU, bool throughExchanger,
                                               double& evaporationFlow) {
  evaporationFlow = 0.0;
  Utility* used = heatingUtilityUsed_.get();
  if (!used || !(used->getMolarFlowRate() > 0.0)) return 0.0;
  used->updateServiceType(tb);
  const double ts = used->getSupplyTemperature();
  if (used->getServiceType() == kCondensingService) {
    const double latent = used->getLatentHeat();
    const double difference = ts - tb;
    // Compares what the surface can condense with what the medium supplies. With U = 1000 W/m2/K,
    // 10 m2, 20 K and 4e7 J/kmol, the surface could take 0.005 kmol/s. A flow of 0.004 kmol/s
    // lowers U to 800, and 1.6e8 J then take 1000 s instead of 800 s.
    const double largestRate = quotient(condensingU * area * difference, latent);
    if (used->getMolarFlowRate() < largestRate)
      condensingU = quotient(latent * used->getMolarFlowRate(), area * difference);
    return quotient(evaporationDuty, condensingU * area * difference);
  }
  const double tr = used->getReturnTemperature();
  // The boiling side stays at tb at both ends. With ts = 400, tr = 380 and tb = 360 K the
  // differences are 40 and 20 K, a log mean of about 28.9 K.
  const double tEvap = quotient(evaporationDuty, liquidU * area * logMeanTemperatureDifference(ts, tb, tr, tb));
  if (throughExchanger && tEvap > 0.0) {
    // The flow that delivers the duty within tEvap by cooling from ts to tr: 1.2e8 J at 7.5e4
    // J/kmol/K over 20 K and 1000 s needs 0.08 kmol/s.
    const double cp = getAveragedProperty(*used->getSupplyStream(), "HeatCapacity", tr, ts);
    evaporationFlow = quotient(evaporationDuty, cp * (ts - tr) * tEvap);
  }
  return tEvap;
}

double BatchDistillationModel::closeHeatTransferTime(double t, double t0, double chargeDuration, double origin,
                                                     double qe, double& qb, Contents& overhead) {
  // Charging sets the minimum duration. When it outlasts t, the flow is scaled down so the total
  // amount of medium is unchanged: 0.01 kmol/s over 3000 s becomes 0.005 over 6000 s. Profile
  // times stretch about origin: with origin 100, t = 1000 and 2000 s of charging, a point at 600
  // moves to 1100.
  if (chargeDuration > t) {
    if (heatingUtilityUsed_) {
      heatingUtilityUsed_->setMolarFlowRate(heatingUtilityUsed_->getMolarFlowRate() * t / chargeDuration);
      heatingUtilityUsed_->setEndTime(t0 + chargeDuration);
    }
    // Over no time there is nothing to stretch.
    if (t > 0.0)
      for (double& point : timeProfile_) point = origin + (point - origin) * chargeDuration / t;
    t = chargeDuration;
  }
  duration_ = t;
  if (!(t > 0.0) && overhead.getMoles() > 0.0) {
    // Over no time nothing can distil: the overhead stays in the pot.
    qb -= qe;
    keepOverheadInPot(overhead);
  }
  if (Utility* used = heatingUtilityUsed_.get()) {
    used->setEndTime(t0 + t);
    used->setHeatDuty(qb);
    used->setEquipmentUnit(contentsStates_[0].getEquipmentUnit());
    if (used->getServiceType() == kCondensingService) {
      // The flow is replaced by the mean over the whole duration, so that flow, time and duty
      // agree: 2e8 J at 4e7 J/kmol over 1000 s gives 0.005 kmol/s. A sensible medium keeps the
      // flow it had.
      used->setMolarFlowRate(std::fabs(quotient(qb, used->getLatentHeat() * t)));
      addMessage(10000083);
    }
  }
  bottomsDuty_ = qb;
  return t;
}

}  // namespace bw
