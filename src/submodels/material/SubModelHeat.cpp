/*
 * Runs the heating or cooling of a vessel: the setters fill heating_, duration_ and phaseChange_,
 * and setHeatingModeAndRun stores the mode and starts the run, so they must be called before it.
 * runCalculation first charges the material and applies the phase change, because the heat duty is
 * taken from the contents that result. A HeatingSteps object then works on the contents, duration
 * and heating data by the chosen mode. A time still lacking is filled in afterwards, and the
 * heated vessel is booked last.
 */
#include "submodels/material/SubModelHeat.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"

namespace bw {

namespace {

constexpr long kDefaultHeatingTimeId = 14;       // s
constexpr long kDefaultFinalTemperatureId = 42;  // K
constexpr long kDefaultCakeCoolingTimeId = 263;  // s

constexpr long kMessageDefaultHeatingTime = 10000079;
constexpr long kMessageNoCondensedContents = 10000444;

// Zero counts as not given as well as 1e35, because the constructor starts duration_ at 0.
bool notGiven(double duration) { return duration == 0.0 || duration == kNotGiven; }

}  // namespace

SubModelHeat::SubModelHeat() {
  heating_.finalTemperature = getDefault(kDefaultFinalTemperatureId);
  duration_ = 0.0;
}

SubModelHeat::~SubModelHeat() = default;

void SubModelHeat::setFinalTemperature(double temperature) {
  if (usable(temperature)) heating_.finalTemperature = temperature;
}

void SubModelHeat::setDuration(double duration) {
  if (usable(duration)) duration_ = duration;
}

void SubModelHeat::setPhaseChangeComponents(const Array<PureComponent>& components, const Array<double>& percents) {
  phaseChange_.setComponentPercents(components, percents);
}

void SubModelHeat::setPercentSolidsDissolved(double percent) { phaseChange_.setPercentSolidsDissolved(percent); }

void SubModelHeat::setPercentVaporCondensed(double percent) { phaseChange_.setPercentVaporCondensed(percent); }

void SubModelHeat::setLiquidServiceU(double u) {
  if (usable(u)) heating_.liquidServiceU = u;
}

void SubModelHeat::setCondensingServiceU(double u) {
  if (usable(u)) heating_.condensingServiceU = u;
}

void SubModelHeat::setAgitatorUnit(EquipmentUnit* unit) {
  if (unit) heating_.agitator = unit;
}

void SubModelHeat::setHeatExchangerUnit(EquipmentUnit* unit) {
  if (unit) heating_.exchanger = unit;
}

void SubModelHeat::setHeatingDeviceUnit(EquipmentUnit* unit) { heating_.setHeatingDevice(unit); }

void SubModelHeat::setAgitatorSpeed(double speed) {
  if (speed >= 0.0 && speed != kNotGiven) heating_.agitatorSpeed = speed;
}

void SubModelHeat::setExchangerFlowRate(double flow) {
  if (usable(flow)) heating_.circulationRate = flow;
}

int SubModelHeat::setHeatingModeAndRun(int mode) {
  heating_.mode = mode;
  return run();
}

bool SubModelHeat::isFilterDryer() const {
  // The cast gives null when no equipment unit holds the contents, and the vessel then counts as
  // no filter-dryer.
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(vesselContents_.getEquipmentUnit());
  return vessel && (vessel->getClassRoles() & class_role::kFilterDryer) != 0;
}

int SubModelHeat::runCalculation() {
  contentsStates_.add(vesselContents_);
  // Taken before charging, so that the time can be put back to the start of the step before the
  // heating is added to it.
  const double t0 = vesselContents_.getTime();

  Array<Contents> sourceStates, passThroughStates, filterStates;
  Array<Stream> feedStreams;
  Array<Utility> feedUtilities;
  chargeMaterials(sourceStates, passThroughStates, filterStates, feedStreams, feedUtilities, chargingTime_);
  padResultRemarks(*this);
  vesselContents_ = phaseChange_.apply(*this, vesselContents_);

  const double Tf = heating_.finalTemperature;
  initialTemperature_ = vesselContents_.getTemperature();
  const double cp = getAveragedProperty(vesselContents_, "HeatCapacity", initialTemperature_, Tf);
  // Comes after charging and phase change, so the moles and start temperature are those of the
  // resulting mixture: 2 kmol needing 5e6 J/kmol give 1e7 J.
  heating_.heatDuty = vesselContents_.getMoles() * vesselContents_.getHeatPerMole(initialTemperature_, Tf);
  vesselContents_.setTime(t0);
  const double condensedMoles = vesselContents_.getNonVaporMoles();

  const bool filterDryer = isFilterDryer();
  // A filter-dryer gets its time before the heating steps run; another vessel enters them without
  // one and gets a default only if none is set afterwards.
  if (notGiven(duration_) && filterDryer) {
    duration_ = getDefault(kDefaultCakeCoolingTimeId);
    addResult("Cake Cooling Time", "Default", "Time", duration_, 0.0, 0.0);
  }

  HeatingSteps steps(*this, vesselContents_, duration_, heating_);
  const int mode = heating_.mode;
  // The magnitude is tested, so a negative duty is handled too. A zero duty or a mode not listed
  // skips the heating but still goes through the time and booking steps below.
  if (std::fabs(heating_.heatDuty) > 0.0) {
    if (mode == kShortCutHeating) {
      steps.heatShortCut();
    } else if (mode == kJacketHeating || mode == kCoilHeating || mode == kExchangerHeating ||
               mode == kVesselPackageHeating) {
      if (condensedMoles < 1e-9) {
        addMessage(kMessageNoCondensedContents);
        steps.heatShortCut();
      } else if (mode == kExchangerHeating) {
        steps.heatThroughExchanger();
      } else if (mode == kVesselPackageHeating) {
        heatByVesselPackage(t0);
      } else {
        steps.heatThroughJacket();
      }
    }
  }

  if (notGiven(duration_)) {
    defaultDuration(filterDryer);
    steps.bookUsedUtility(t0);
  }
  // With t0 = 100 s, 600 s of heating and 200 s of charging, the contents end at 700 s; when
  // charging lasts as long or longer, the time is not moved here.
  if (duration_ > chargingTime_) vesselContents_.setTime(t0 + duration_);
  // The heating lasts as long as the charging.
  steps.spreadOverCharging(t0, chargingTime_);
  sourceStates.append(passThroughStates);
  sourceStates.append(filterStates);
  steps.bookHeatedVessel(sourceStates, feedStreams, feedUtilities);
  steps.reportHeatCapacities(cp);
  // The condensing medium leaves as its condensate.
  if (heating_.used && heating_.used->getServiceType() == 2) heating_.used->condenseReturnStream(100.0);
  return 0;
}

void SubModelHeat::heatByVesselPackage(double startTime) {
  HeatingSteps steps(*this, vesselContents_, duration_, heating_);
  if (!steps.selectUtility(startTime)) return;
  // Its rows join this model's, so that the charging and default rows stay reported.
  steps.heatWithVesselPackage({.throughCoil = true, .reportZeroCoefficient = false, .replaceRows = false});
  // A duration still at 0 or 1e35 is not booked here: runCalculation books the utility once it has
  // set the default.
  if (usable(duration_)) steps.bookUsedUtility(startTime);
}

void SubModelHeat::defaultDuration(bool filterDryer) {
  padResultRemarks(*this);
  if (filterDryer) {
    duration_ = getDefault(kDefaultCakeCoolingTimeId);
    addResult("Cake Cooling Time", "Default", "Time", duration_, 0.0, 0.0);
  } else {
    duration_ = getDefault(kDefaultHeatingTimeId);
    addDefaultMessage({0, {100068}}, kMessageDefaultHeatingTime);
    addResult("Operation Time", "Default", "Time", duration_, 0.0, 0.0);
  }
  padResultRemarks(*this);
}

}  // namespace bw
