#include "submodels/material/SubModelHeat.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatExchangerUBased.h"
#include "submodels/heat/SubModelShortCutHeat.h"
#include "submodels/heat/SubModelUBasedHeat.h"
#include "submodels/heat/SubModelVesselPak.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr double kNotGiven = 1e35;

constexpr int kShortCutMode = 20;
constexpr int kUBasedMode = 33;
constexpr int kExternalExchangerMode = 35;
constexpr int kAlternateDeviceMode = 36;
constexpr int kVesselPackageMode = 43;

constexpr long kDefaultHeatingTimeId = 14;       // s
constexpr long kDefaultCirculationFlowId = 36;   // m3/s
constexpr long kDefaultFinalTemperatureId = 42;  // K
constexpr long kDefaultCakeCoolingTimeId = 263;  // s

constexpr long kMessageChargingLongerThanHeating = 10000006;
constexpr long kMessageDefaultHeatingTime = 10000079;
constexpr long kMessageDefaultCirculationFlow = 10000090;
constexpr long kMessageWorkedOutFlowSwitchedOff = 10000093;
constexpr long kMessageNoCondensedContents = 10000444;

bool usable(double value) { return value > 0.0 && value != kNotGiven; }
bool notGiven(double duration) { return duration == 0.0 || duration == kNotGiven; }

}  // namespace

SubModelHeat::SubModelHeat() : finalTemperature_(getDefault(kDefaultFinalTemperatureId)) { duration_ = 0.0; }

SubModelHeat::~SubModelHeat() = default;

void SubModelHeat::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

void SubModelHeat::setDuration(double duration) {
  if (usable(duration)) duration_ = duration;
}

void SubModelHeat::setPhaseChangeComponents(const Array<PureComponent>& components, const Array<double>& percents) {
  if (components.isEmpty() && percents.isEmpty()) return;
  phaseChangeComponents_ = components;
  phaseChangePercents_ = percents;
  phaseChangeFlag_ = 1;
}

void SubModelHeat::setPercentSolidsDissolved(double percent) {
  if (percent > 0.0 && percent <= 100.0) {
    percentSolidsDissolved_ = percent;
    phaseChangeFlag_ = 1;
  }
}

void SubModelHeat::setPercentVaporCondensed(double percent) {
  if (percent > 0.0 && percent <= 100.0) {
    percentVaporCondensed_ = percent;
    phaseChangeFlag_ = 1;
  }
}

void SubModelHeat::setLiquidServiceU(double u) {
  if (usable(u)) liquidServiceU_ = u;
}

void SubModelHeat::setCondensingServiceU(double u) {
  if (usable(u)) condensingServiceU_ = u;
}

void SubModelHeat::setAgitatorUnit(EquipmentUnit* unit) {
  if (unit) agitatorUnit_ = unit;
}

void SubModelHeat::setHeatExchangerUnit(EquipmentUnit* unit) {
  if (unit) exchanger_ = unit;
}

void SubModelHeat::setHeatingDeviceUnit(EquipmentUnit* unit) {
  if (!unit) return;
  if (equalsIgnoreCase(unit->getClassName(), "Internal Helical-Coil"))
    alternateHeatingDevice_ = unit;
  else
    heatingDevice_ = unit;
}

void SubModelHeat::setAgitatorSpeed(double speed) {
  if (speed >= 0.0 && speed != kNotGiven) agitatorSpeed_ = speed;
}

void SubModelHeat::setExchangerFlowRate(double flow) {
  if (usable(flow)) exchangerFlowRate_ = flow;
}

int SubModelHeat::setHeatingModeAndRun(int mode) {
  heatingMode_ = mode;
  return run();
}

bool SubModelHeat::isFilterDryer() const {
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(vesselContents_.getEquipmentUnit());
  return vessel && equalsIgnoreCase(vessel->getClassName(), "Filter - Dryer");
}

int SubModelHeat::run() {
  contentsStates_.add(vesselContents_);
  const double t0 = vesselContents_.getTime();

  Array<Contents> sourceStates, passThroughStates, filterStates;
  Array<Stream> feedStreams;
  Array<Utility> feedUtilities;
  chargeMaterials(sourceStates, passThroughStates, filterStates, feedStreams, feedUtilities, chargingTime_);
  padResultRemarks(*this);
  if (phaseChangeFlag_) changePhases();

  const double Tf = finalTemperature_;
  initialTemperature_ = vesselContents_.getTemperature();
  const double cp = getAveragedProperty(vesselContents_, "HeatCapacity", initialTemperature_, Tf);
  heatDuty_ = vesselContents_.getMoles() * vesselContents_.getHeatPerMole(initialTemperature_, Tf);
  vesselContents_.setTime(t0);
  const double condensedMoles = vesselContents_.getNonVaporMoles();

  const bool filterDryer = isFilterDryer();
  if (notGiven(duration_) && filterDryer) {
    duration_ = getDefault(kDefaultCakeCoolingTimeId);
    addResult("Cake Cooling Time", "Default", "Time", duration_, 0.0, 0.0);
  }

  if (std::fabs(heatDuty_) > 0.0) {
    if (heatingMode_ == kShortCutMode) {
      heatByShortCut();
    } else if (heatingMode_ == kUBasedMode || heatingMode_ == kAlternateDeviceMode ||
               heatingMode_ == kExternalExchangerMode || heatingMode_ == kVesselPackageMode) {
      if (condensedMoles < 1e-9) {
        addMessage(kMessageNoCondensedContents);
        heatByShortCut();
      } else if (heatingMode_ == kExternalExchangerMode) {
        heatByExchanger();
      } else if (heatingMode_ == kVesselPackageMode) {
        heatByVesselPackage(t0);
      } else {
        heatByUBased();
      }
    }
  }

  if (notGiven(duration_)) {
    defaultDuration(filterDryer);
    if (selected_) {
      selected_->setEndTime(t0 + duration_);
      sizeCondensingUtility();
    }
  }
  if (duration_ > chargingTime_) vesselContents_.setTime(t0 + duration_);
  if (chargingTime_ > 0.0 && chargingTime_ >= duration_ && duration_ > 0.0) {
    // The heating lasts as long as the charging.
    const double stretch = chargingTime_ / duration_;
    if (selected_) {
      selected_->setStartTime(t0);
      selected_->setEndTime(t0 + chargingTime_);
      selected_->setMolarFlowRate(selected_->getMolarFlowRate() / stretch);
    }
    if (!timeProfile_.isEmpty()) {
      const double first = timeProfile_[0];
      for (double& t : timeProfile_) t = first + (t - first) * stretch;
    }
    if (chargingTime_ > duration_) addMessage(kMessageChargingLongerThanHeating);
    duration_ = chargingTime_;
    vesselContents_.setTime(t0 + chargingTime_);
  }
  vesselContents_.setTemperature(Tf);

  contentsStates_.add(vesselContents_);
  contentsStates_.append(sourceStates);
  contentsStates_.append(passThroughStates);
  contentsStates_.append(filterStates);
  streams_.append(feedStreams);
  utilities_.append(feedUtilities);
  if (selected_) utilities_.add(*selected_);
  createVentStreams(0, 0.0, nullptr);

  padResultRemarks(*this);
  addResult("Average Heat Capacity", "Calculated", "HeatCapacity", cp, vesselContents_.getMolecularWeight(),
            vesselContents_.getDensity());
  if (selected_) {
    const Stream& supply = *selected_->getSupplyStream();
    if (selected_->getServiceType() == 2) {
      addResult("Latent Heat", "Calculated", "Enthalpy", selected_->getLatentHeat(), supply.getMolecularWeight(),
                supply.getDensity());
      selected_->condenseReturnStream(100.0);
    } else {
      addResult("Average Utility Heat Capacity", "Calculated", "HeatCapacity",
                getAveragedProperty(supply, "HeatCapacity", selected_->getSupplyTemperature(),
                                    selected_->getReturnTemperature()),
                supply.getMolecularWeight(), supply.getDensity());
    }
  }
  padResultRemarks(*this);
  return 0;
}

void SubModelHeat::changePhases() {
  const struct {
    int calculationCase;
    double percent;
  } steps[] = {{1002, percentSolidsDissolved_}, {1003, percentVaporCondensed_}};
  for (const auto& step : steps) {
    SubModelPhaseDistribution distribution;
    distribution.setContents(vesselContents_);
    distribution.setCalculationCase(step.calculationCase);
    distribution.setComponents(phaseChangeComponents_);
    distribution.setDistributionPercents(phaseChangePercents_);
    if (step.calculationCase == 1002)
      distribution.setPercentSolidsDissolved(step.percent);
    else
      distribution.setPercentVaporCondensed(step.percent);
    distribution.run();
    const Array<Contents>& states = *distribution.getContentsStates();
    if (states.getCount() > 1) vesselContents_ = states[1];
    appendResults(distribution);
    padResultRemarks(*this);
  }
}

void SubModelHeat::appendFiveColumns(const Model& sub) {
  padResultRemarks(*this);
  appendResults(sub);
  resultRemarks_.append(*sub.getResultRemarks());
  padResultRemarks(*this);
}

void SubModelHeat::takeFirstUtility(const Model& sub) {
  if (sub.getUtilities()->isEmpty()) return;
  selected_ = std::make_unique<Utility>((*sub.getUtilities())[0]);
}

void SubModelHeat::heatByShortCut() {
  SubModelShortCutHeat sub;
  sub.setContents(vesselContents_);
  sub.setFinalTemperature(finalTemperature_);
  sub.setDuration(duration_);
  sub.setOwnerCalculationCase(heatingMode_);
  if (specified_) sub.setUtility(*specified_);
  sub.setCalculationCase(kShortCutMode);
  sub.run();
  sub.fillProfiles();
  appendFiveColumns(sub);
  duration_ = sub.getDuration();
  heatDuty_ = sub.getHeatDuty();
  takeFirstUtility(sub);
  temperatureProfile_ = sub.getTemperatureProfile();
  timeProfile_ = sub.getTimeProfile();
}

template <class CoefficientModel>
void SubModelHeat::takeCoefficientResults(const CoefficientModel& sub) {
  appendFiveColumns(sub);
  duration_ = sub.getDuration();
  heatDuty_ = sub.getHeatDuty();
  takeFirstUtility(sub);
  area_ = sub.getHeatTransferArea();
  liquidServiceU_ = sub.getLiquidServiceU();
  condensingServiceU_ = sub.getCondensingServiceU();
  temperatureProfile_ = sub.getTemperatureProfile();
  timeProfile_ = sub.getTimeProfile();
  utilityFlowProfile_ = sub.getUtilityFlowProfile();
}

void SubModelHeat::heatByUBased() {
  SubModelUBasedHeat sub;
  sub.setContents(vesselContents_);
  sub.setFinalTemperature(finalTemperature_);
  sub.setDuration(duration_);
  sub.setOwnerCalculationCase(heatingMode_);
  if (specified_) sub.setUtility(*specified_);
  // Mode 36 heats through the coil it names.
  sub.setCalculationCase(heatingMode_ == kAlternateDeviceMode ? kAlternateDeviceMode : kUBasedMode);
  sub.setAgitatorUnit(agitatorUnit_);
  sub.setHeatingDeviceUnit(heatingDevice_);
  sub.setAlternateHeatingDeviceUnit(alternateHeatingDevice_);
  sub.setLiquidServiceU(liquidServiceU_);
  sub.setCondensingServiceU(condensingServiceU_);
  sub.run();
  takeCoefficientResults(sub);
}

void SubModelHeat::heatByExchanger() {
  const double mw = vesselContents_.getTransferMolecularWeight();
  const double density = vesselContents_.getTransferDensity();
  double circulation = 0.0;  // kmol/s
  const char* description = "Volumetric Flowrate through Heat Exchanger";
  padResultRemarks(*this);
  if (exchangerFlowRate_ == 0.0) {
    circulation = getDefault(kDefaultCirculationFlowId) * density;
    addMessage(kMessageDefaultCirculationFlow);
    addResult(description, "Default", "VolumeFlowRate", circulation, mw, density);
  } else {
    circulation = convertUserToInternalUnits(exchangerFlowUnit_, exchangerFlowRate_, mw, density);
    addResult(description, "Defined", "VolumeFlowRate", circulation, mw, density);
  }
  padResultRemarks(*this);

  SubModelHeatExchangerUBased sub;
  sub.setContents(vesselContents_);
  sub.setFinalTemperature(finalTemperature_);
  if (specified_) sub.setUtility(*specified_);
  sub.setCalculationCase(kExternalExchangerMode);
  sub.setLiquidServiceU(liquidServiceU_);
  sub.setCondensingServiceU(condensingServiceU_);
  sub.setHeatExchangerUnit(exchanger_);
  sub.setCirculationRate(circulation);
  sub.setFlowArrangement(flowArrangement_);
  sub.setOwnerCalculationCase(heatingMode_);
  sub.run();
  takeCoefficientResults(sub);
}

void SubModelHeat::heatByVesselPackage(double startTime) {
  auto* vessel = dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit());
  std::unique_ptr<Utility> specified;
  if (specified_) {
    specified = std::make_unique<Utility>(*specified_);
    // The package works the time out from the flow, never the flow from a time.
    if (specified->getOptionCode() == 1) {
      specified->setOptionCode(0);
      addMessage(kMessageWorkedOutFlowSwitchedOff);
    }
  }
  UtilityRequest request;
  request.unit = vessel;
  request.contents = &vesselContents_;
  request.duty = heatDuty_;
  request.targetTemperature = finalTemperature_;
  request.startTime = startTime;
  request.duration = notGiven(duration_) ? 0.0 : duration_;
  request.calculationCase = kShortCutMode;
  request.keepFlowWithoutDuration = true;
  std::unique_ptr<Utility> chosen;
  selectUtility(kUtilityUsageMessages, request, specified.get(), chosen, messages_, messageCodes_);
  if (!chosen) return;
  chosen->setHeatDuty(heatDuty_);
  chosen->setStartTime(startTime);
  chosen->setEquipmentUnit(vessel);

  SubModelVesselPak package(&vesselContents_, finalTemperature_);
  package.setHeatingDeviceUnit(alternateHeatingDevice_ ? alternateHeatingDevice_ : heatingDevice_);
  package.setAgitatorUnit(agitatorUnit_);
  package.setAgitatorSpeed(agitatorSpeed_);
  package.setUtility(*chosen);
  package.run();
  duration_ = package.getDuration();
  timeProfile_ = package.getTimeProfile();
  temperatureProfile_ = package.getTemperatureProfile();
  utilityOutletProfile_ = package.getUtilityOutletProfile();
  // Its rows join this model's, so that the charging and default rows stay reported.
  appendFiveColumns(package);
  takeFirstUtility(package);
  if (usable(duration_) && selected_) {
    selected_->setEndTime(startTime + duration_);
    sizeCondensingUtility();
  }
}

void SubModelHeat::sizeCondensingUtility() {
  if (!selected_ || selected_->getServiceType() != 2) return;
  const double latent = selected_->getLatentHeat();
  if (latent > 0.0 && duration_ > 0.0) selected_->setMolarFlowRate(std::fabs(heatDuty_) / (latent * duration_));
  selected_->setReturnTemperature(selected_->getSupplyTemperature());
  addMessage(kUtilityUsageMessages.flowFromDuty);
}

void SubModelHeat::defaultDuration(bool filterDryer) {
  padResultRemarks(*this);
  if (filterDryer) {
    duration_ = getDefault(kDefaultCakeCoolingTimeId);
    addResult("Cake Cooling Time", "Default", "Time", duration_, 0.0, 0.0);
  } else {
    duration_ = getDefault(kDefaultHeatingTimeId);
    addMessage(kMessageDefaultHeatingTime);
    addResult("Operation Time", "Default", "Time", duration_, 0.0, 0.0);
  }
  padResultRemarks(*this);
}

}  // namespace bw
