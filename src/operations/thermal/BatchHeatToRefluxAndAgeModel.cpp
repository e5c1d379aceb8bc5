/*
 * Heats a vessel's liquid to its bubble point and then holds it boiling while a condenser takes up
 * the overhead. runCalculation fixes the order: bubble point, duty, heating step, heating time,
 * boil-up, condenser, and finally the end state, utilities and vents. The parts pass results
 * through members, so the order matters: heating_.heatDuty first holds the heating alone and grows
 * in boilUp, whose boilupRate_ then sizes the condensate and the condenser duty.
 */
#include "operations/thermal/BatchHeatToRefluxAndAgeModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BubblePoint.h"
#include "operations/framework/FlashCalculationOption.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kUtilityCase = 20;

constexpr long kDefaultHeatingTimeId = 14;  // s
constexpr long kDefaultAgeTimeId = 245;     // s

constexpr long kMessageNoLiquid = 10000002;
constexpr long kMessageNoBubblePoint = 10000097;
constexpr long kMessageCondenserPressureAbove = 10000248;
constexpr long kMessageCondenserTemperatureAbove = 10000262;
constexpr long kMessageVentWithoutFlash = 10000267;
constexpr long kMessageDefaultAgeTime = 10000500;
constexpr long kMessageAboveBubblePoint = 10000508;

constexpr int kAgeingPoints = 5;

// Sets the run's flash switch and puts the value it had back on every way out.
class FlashSwitch {
 public:
  // The old value is saved in the initializer, before the body overwrites the switch.
  explicit FlashSwitch(bool on) : previous_(flashCalculationOption) { flashCalculationOption = on; }
  ~FlashSwitch() { flashCalculationOption = previous_; }
  // A copy would put the old value back a second time, perhaps in the middle of another run's
  // setting.
  FlashSwitch(const FlashSwitch&) = delete;
  FlashSwitch& operator=(const FlashSwitch&) = delete;

 private:
  bool previous_;
};

}  // namespace

BatchHeatToRefluxAndAgeModel::BatchHeatToRefluxAndAgeModel() {
  duration_ = 0.0;
  heating_.agitatorSpeed = 0.0;
}

void BatchHeatToRefluxAndAgeModel::setCondenserUtility(const Utility& utility) {
  specifiedCondenser_ = std::make_unique<Utility>(utility);
}

void BatchHeatToRefluxAndAgeModel::setAgeTime(double time) {
  // Zero is accepted and means no ageing. 1e35 also passes and stays the mark for a time not
  // given, which runCalculation replaces.
  if (time >= 0.0) ageTime_ = time;
}

void BatchHeatToRefluxAndAgeModel::setHeatingTime(double time) {
  if (usable(time)) heatingTime_ = time;
}

void BatchHeatToRefluxAndAgeModel::setCondenserTemperature(double temperature) {
  if (usable(temperature)) condenserTemperature_ = temperature;
}

void BatchHeatToRefluxAndAgeModel::setCondenserPressure(double pressure) {
  if (usable(pressure)) condenserPressure_ = pressure;
}

void BatchHeatToRefluxAndAgeModel::setAgitatorSpeed(double speed) {
  if (usable(speed) || speed == -1e35) heating_.agitatorSpeed = speed;
}

int BatchHeatToRefluxAndAgeModel::runVariant(int modelTypeID) {
  // The mode is kept twice: heatToBubblePoint chooses its step by the calculation case, while the
  // heating steps get it with heating_.
  setCalculationCase(modelTypeID);
  heating_.mode = modelTypeID;
  return run();
}

int BatchHeatToRefluxAndAgeModel::runCalculation() {
  Contents& v = vesselContents_;
  contentsStates_.add(v);
  const double t0 = v.getTime();

  if (!(v.getPhaseMoles(LIQUID1) + v.getPhaseMoles(LIQUID2) > 0.0)) {
    // Nothing boils: only the time passes.
    addMessage(kMessageNoLiquid);
    // An age time not given counts as none here instead of taking the default; left at 1e35 it
    // would be added to the vessel's clock.
    if (ageTime_ == 1e35) ageTime_ = 0.0;
    duration_ = heatingTime_ + ageTime_;
    v.addTime(duration_);
    contentsStates_.add(v);
    return 0;
  }

  changePhases();
  findBubblePoint();
  v.setEquipmentUnit(contentsStates_[0].getEquipmentUnit());

  const char* ageBasis = "Defined";
  if (ageTime_ == 1e35) {
    ageTime_ = getDefault(kDefaultAgeTimeId);
    addDefaultMessage({200052, {100135}}, kMessageDefaultAgeTime);
    ageBasis = "Default";
  }
  padResultRemarks(*this);
  addResult("Age time", ageBasis, "Time", ageTime_, 0.0, 0.0);
  padResultRemarks(*this);

  // Kept for boilUp, which compares the bubble point with the temperature before heating.
  const double t1 = v.getTemperature();
  heating_.heatDuty = v.getMoles() * v.getHeatPerMole(t1, bubblePoint_);
  // The run goes on after this message, but boilUp then adds nothing, because it needs a start
  // below the bubble point.
  if (t1 > bubblePoint_) addMessage(kMessageAboveBubblePoint);
  heatToBubblePoint(t0);

  // Stands after the heating step, which may have found the time, and before boilUp, which divides
  // by it.
  if (heatingTime_ == 0.0 || heatingTime_ == 1e35) {
    heatingTime_ = getDefault(kDefaultHeatingTimeId);
    padResultRemarks(*this);
    addResult("Heating Time", "Default", "Time", heatingTime_, 0.0, 0.0);
    padResultRemarks(*this);
  }
  duration_ = heatingTime_ + ageTime_;
  boilUp(t1);
  padResultRemarks(*this);
  addResult("Heat duty in bottom", "Calculated", "Energy", heating_.heatDuty, 0.0, 0.0);
  padResultRemarks(*this);
  // The booking is widened from the heating to heating plus ageing, so this must come after boilUp
  // has added its share to the duty.
  if (Utility* used = heating_.used.get()) {
    used->setEndTime(t0 + duration_);
    used->setHeatDuty(heating_.heatDuty);
  }
  if (ageTime_ > 1e-9 && heating_.heatDuty > 0.0) condense(t0);

  // The end temperature is set here whatever the heating step did, and the clock moves only now
  // because condense still needs the starting time.
  v.setTemperature(bubblePoint_);
  v.addTime(duration_);
  contentsStates_.add(v);
  if (heating_.used) utilities_.add(*heating_.used);
  if (usedCondenser_) utilities_.add(*usedCondenser_);
  // Index 1 is the end state added above; index 0 is the state before heating.
  applyMeasuredProperties(contentsStates_[1]);
  createVentStreamsWithoutFlash();
  return 0;
}

void BatchHeatToRefluxAndAgeModel::findBubblePoint() {
  const double tb = vesselContents_.getBubblePointTemperature(0.0, false);
  if (!isBubblePointFound(tb)) {
    addMessage(kMessageNoBubblePoint);
    // The present temperature stands in for the bubble point, so no heating is asked for and
    // boilUp returns at once.
    bubblePoint_ = vesselContents_.getTemperature();
  } else {
    bubblePoint_ = tb;
    padResultRemarks(*this);
    addResult("Bubble Point Temperature", "Calculated", "Temperature", tb, 0.0, 0.0);
    padResultRemarks(*this);
  }
}

void BatchHeatToRefluxAndAgeModel::heatToBubblePoint(double startTime) {
  heating_.finalTemperature = bubblePoint_;
  // A zero duty skips the step and may leave the heating time open for the default.
  if (!(std::fabs(heating_.heatDuty) > 0.0)) return;
  HeatingSteps steps(*this, vesselContents_, heatingTime_, heating_);
  switch (calculationCase_) {
    case kShortCutHeating:
      steps.heatShortCut();
      break;
    case kJacketHeating:
    case kCoilHeating:
      steps.heatThroughJacket();
      break;
    case kExchangerHeating:
      steps.heatThroughExchanger();
      break;
    case kVesselPackageHeating:
      if (!steps.selectUtility(startTime)) break;
      // The package heats through the jacket alone here.
      steps.heatWithVesselPackage({.throughCoil = false, .reportZeroCoefficient = false, .replaceRows = true});
      // Booking needs a time, so it is left out while the package has not given a usable one.
      if (usable(heatingTime_)) steps.bookUsedUtility(startTime);
      break;
    default:
      break;
  }
}

void BatchHeatToRefluxAndAgeModel::boilUp(double t1) {
  const Utility* used = heating_.used.get();
  if (!(bubblePoint_ > t1) || !used || !(ageTime_ > 1e-9)) return;
  // The heating utility keeps delivering its heating rate while the contents boil.
  Utility rated(*used);
  if (rated.getServiceType() == 2) {
    // With 3.6e8 J, 4e7 J/kmol and 3600 s the divisor is 1.44e11 and the flow 0.0025 kmol/s. A
    // divisor that is zero or not finite gives a flow of 0 instead of spreading infinity into the
    // rate.
    const double divisor = rated.getLatentHeat() * heatingTime_;
    rated.setMolarFlowRate(divisor > 0.0 && std::isfinite(divisor) ? std::fabs(heating_.heatDuty) / divisor : 0.0);
  }
  const double rate = std::fabs(rated.getHeatRate());  // W
  const double latent = vesselContents_.getHeatOfVaporization(bubblePoint_);
  // 1e5 W over 4e7 J/kmol boil up 0.0025 kmol/s. Over 7200 s of ageing the duty then grows by
  // 7.2e8 J; it grows even when the latent heat is unusable and the boil-up rate is 0.
  boilupRate_ = latent > 0.0 && std::isfinite(latent) ? rate / latent : 0.0;
  heating_.heatDuty += rate * ageTime_;
  padResultRemarks(*this);
  addResult("Boilup Rate", "Calculated", "MassFlowRate", boilupRate_, vesselContents_.getMolecularWeight(),
            vesselContents_.getDensity());
  padResultRemarks(*this);
}

Contents BatchHeatToRefluxAndAgeModel::condensate() {
  const double p = vesselContents_.getPressure();
  // A reference, so the corrected pressure stays in the member after the call.
  double& pc = condenserPressure_;
  // With the vessel at 101325 Pa, a condenser at 200000 Pa is cut to 101325 with a message, one at
  // 0 takes 101325 silently, and one at 50000 is kept.
  if (p > 0.0 && pc > p) {
    addMessage(kMessageCondenserPressureAbove);
    pc = p;
  } else if (!(p > 0.0 && pc > 0.0)) {
    pc = p;
  }
  // A copy of its own, held by no unit, so that its pressure stays the condenser's.
  Contents w(vesselContents_);
  w.setEquipmentUnit(nullptr);
  // 0.0025 kmol/s over 7200 s make 18 kmol of condensate.
  w.setMoles(boilupRate_ * ageTime_);
  w.setPressure(pc);
  // Without a bubble point the condensate stays at the vessel's temperature.
  w.setTemperature(bubblePointOr(*this, w, pc, false, w.getTemperature(), "the condensate", Model::DefaultField{200031, {100046}}));
  return w;
}

void BatchHeatToRefluxAndAgeModel::condense(double startTime) {
  const Contents w = condensate();
  // Negative because heat is removed: 18 kmol at 4e7 J/kmol give -7.2e8 J.
  condenserDuty_ = -(w.getHeatOfVaporization() * boilupRate_ * ageTime_);
  const double tbp = w.getTemperature();
  double& tc = condenserTemperature_;
  // Zero means no outlet temperature was given, so the condensate leaves at its bubble point
  // without sub-cooling. A value above the bubble point is lowered to it, so sub-cooling is only
  // added for a truly colder outlet.
  if (tc == 0.0) {
    tc = tbp;
  } else if (tc > tbp) {
    addMessage(kMessageCondenserTemperatureAbove);
    tc = tbp;
  }
  if (tbp > tc) condenserDuty_ += w.getSensibleHeat(tbp, tc);  // sub-cooling, negative
  padResultRemarks(*this);
  addResult("Heat duty in condenser", "Calculated", "Energy", condenserDuty_, 0.0, 0.0);
  padResultRemarks(*this);
  // Called once duty and outlet temperature are final, since the request reads both from the
  // members.
  selectCondenserUtility(w, startTime);

  // The vessel's clock has not yet been advanced by runCalculation, so this is the end of heating
  // and the start of ageing.
  const double t = vesselContents_.getTime() + heatingTime_;
  for (int i = 1; i <= kAgeingPoints; ++i) {
    heating_.temperatureProfile.add(bubblePoint_);
    // An age time of 7200 s gives points 1440, 2880, 4320, 5760 and 7200 s after heating ends.
    // Counting from 1 leaves out the start of ageing.
    heating_.timeProfile.add(t + i * ageTime_ / kAgeingPoints);
  }
}

void BatchHeatToRefluxAndAgeModel::selectCondenserUtility(const Contents& condensate, double startTime) {
  // Booked over the ageing and sized over it, so that flow x age time carries the duty.
  UtilityRequest request;
  request.unit = condenser_;
  request.contents = &condensate;
  request.duty = condenserDuty_;
  request.targetTemperature = condenserTemperature_;
  // The condenser starts only when the heating is over.
  request.startTime = startTime + heatingTime_;
  request.duration = ageTime_;
  request.calculationCase = kUtilityCase;
  bw::selectUtility(kDistillationUtilityMessages, request, specifiedCondenser_.get(), usedCondenser_, messages_,
                messageCodes_);
}

void BatchHeatToRefluxAndAgeModel::createVentStreamsWithoutFlash() {
  if (!flashCalculationOption) {
    createVentStreams(0, 0.0, nullptr);
    return;
  }
  const IEquipmentUnit* unit = contentsStates_[0].getEquipmentUnit();
  addMessage(kMessageVentWithoutFlash, unit ? unit->getTag() : std::string());
  // Must be a named object: it keeps the flash off until the function ends, and its destructor
  // restores the switch even if createVentStreams throws.
  const FlashSwitch off(false);
  createVentStreams(0, 0.0, nullptr);
}

}  // namespace bw
