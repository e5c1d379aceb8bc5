/*
 * Heats a charged batch vessel to its final temperature and books the result. runCalculation keeps
 * a fixed order: charges and phase change come first because the duty is taken from the contents
 * they leave, then heat picks one heating step by mode, then a missing time gets its default, and
 * last the utility, states and heat capacities are recorded. The steps work on vesselContents_,
 * duration_ and heating_, so the setters and the mode must be in place before the run.
 */
#include "operations/thermal/BatchHeatModel.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "operations/framework/BubblePoint.h"
#include "operations/framework/FlashCalculationOption.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"

namespace bw {

namespace {

constexpr long kDefaultHeatingTimeId = 14;       // s
constexpr long kDefaultFinalTemperatureId = 42;  // K

constexpr long kMessageDefaultHeatingTime = 10000079;
constexpr long kMessageNoCondensedContents = 10000444;
constexpr long kMessageAtBubblePoint = 10000511;

}  // namespace

BatchHeatModel::BatchHeatModel() {
  duration_ = 0.0;
  heating_.finalTemperature = getDefault(kDefaultFinalTemperatureId);
}

void BatchHeatModel::setFinalTemperature(double temperature) {
  if (usable(temperature)) heating_.finalTemperature = temperature;
}

void BatchHeatModel::setDuration(double duration) {
  if (usable(duration)) duration_ = duration;
}

void BatchHeatModel::setAgitatorSpeed(double speed) {
  // 1e35 leaves the present speed unchanged. -1e35 would fail the range test, so it is let through
  // by name.
  if ((speed >= 0.0 && speed != 1e35) || speed == -1e35) heating_.agitatorSpeed = speed;
}

int BatchHeatModel::runVariant(int modelTypeID) {
  heating_.mode = modelTypeID;
  return run();
}

void BatchHeatModel::reportBubblePoint() {
  const double tb = vesselContents_.getBubblePointTemperature(0.0, false);
  // A material that does not evaporate has no bubble point to speak of.
  if (!isBubblePointFound(tb) || !(vesselContents_.getLiquidVaporPressure(tb, false) > 1e-9)) return;
  padResultRemarks(*this);
  addResult("Bubble Point Temperature", "Calculated", "Temperature", tb, 0.0, 0.0);
  padResultRemarks(*this);
  if (heating_.finalTemperature >= tb && !flashCalculationOption) addMessage(kMessageAtBubblePoint);
}

void BatchHeatModel::heat(double startTime) {
  HeatingSteps steps(*this, vesselContents_, duration_, heating_);
  const int mode = heating_.mode;
  // Tested before the check for condensed contents, so that mode 20 raises no message about them.
  if (mode == kShortCutHeating) {
    steps.heatShortCut();
  } else if (vesselContents_.getNonVaporMoles() < 1e-9) {
    addMessage(kMessageNoCondensedContents);
    steps.heatShortCut();
  } else if (mode == kJacketHeating || mode == kCoilHeating) {
    steps.heatThroughJacket();
  } else if (mode == kExchangerHeating) {
    steps.heatThroughExchanger();
  } else if (mode == kVesselPackageHeating) {
    // Without a utility the package step is skipped, and a duration still at 0 then gets the
    // default time in runCalculation.
    if (steps.selectUtility(startTime)) steps.heatWithVesselPackage(VesselPackageOptions{});
  }
}

int BatchHeatModel::runCalculation() {
  contentsStates_.add(vesselContents_);
  // Read before the charges, so that the heating can be counted from the start of the operation.
  const double t0 = vesselContents_.getTime();

  Array<Contents> sourceStates, passThroughStates, filterStates;
  Array<Stream> feedStreams;
  Array<Utility> feedUtilities;
  double feedTime = 0.0;
  chargeMaterials(sourceStates, passThroughStates, filterStates, feedStreams, feedUtilities, feedTime);
  padResultRemarks(*this);
  changePhases();
  reportBubblePoint();

  const double tf = heating_.finalTemperature;
  const double t1 = vesselContents_.getTemperature();
  const double averageHeatCapacity = getAveragedProperty(vesselContents_, "HeatCapacity", t1, tf);
  // 2 kmol needing 3e6 J/kmol give 6e6 J. Moles and t1 are both taken after the charges and the
  // phase change.
  heating_.heatDuty = vesselContents_.getMoles() * vesselContents_.getHeatPerMole(t1, tf);
  vesselContents_.setTime(t0);

  // The absolute value lets a negative duty through to the steps as well; only a zero duty skips
  // them.
  if (std::fabs(heating_.heatDuty) > 0.0) heat(t0);
  // Checked after heat, because a heating step may have worked out the time itself.
  if (duration_ == 0.0 || duration_ == 1e35) {
    duration_ = getDefault(kDefaultHeatingTimeId);
    padResultRemarks(*this);
    addResult("Operation Time", "Default", "Time", duration_, 0.0, 0.0);
    padResultRemarks(*this);
    addDefaultMessage({200006, {100068}}, kMessageDefaultHeatingTime);
  }
  HeatingSteps steps(*this, vesselContents_, duration_, heating_);
  steps.bookUsedUtility(t0);
  // With 3600 s of heating and 1800 s of charging the vessel ends at t0 + 3600. With 5400 s of
  // charging the clock stays at t0 here, and spreadOverCharging takes over with the feed time.
  if (duration_ > feedTime) vesselContents_.setTime(t0 + duration_);
  steps.spreadOverCharging(t0, feedTime);

  sourceStates.append(passThroughStates);
  sourceStates.append(filterStates);
  steps.bookHeatedVessel(sourceStates, feedStreams, feedUtilities);
  steps.reportHeatCapacities(averageHeatCapacity);
  return 0;
}

}  // namespace bw
