/*
 * Runs the stages of heating a vessel, each leaving its outcome in data_ and duration_ for the
 * next. The shortcut, jacket and exchanger stages each run a sub-model and take over its rows,
 * duty, time, utility and profiles. selectUtility() needs a duty, and heatWithVesselPackage() in
 * turn needs a utility in data_.used. The booking and reporting methods read what these stages
 * left behind, and spreadOverCharging() stretches the finished result when charging takes longer
 * than heating.
 */
#include "submodels/heat/HeatingSteps.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Model.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatExchangerUBased.h"
#include "submodels/heat/SubModelShortCutHeat.h"
#include "submodels/heat/SubModelUBasedHeat.h"
#include "submodels/heat/SubModelVesselPak.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr long kDefaultCirculationFlowId = 36;  // m3/s

constexpr long kMessageChargingLongerThanHeating = 10000006;
constexpr long kMessageDefaultCirculationFlow = 10000090;
constexpr long kMessageWorkedOutFlowSwitchedOff = 10000093;
constexpr long kMessageZeroLaminarCoefficient = 10000556;

// Zero counts as missing as well as the 1e35 marker. Both are compared exactly, so a tiny positive
// value counts as given.
bool notGiven(double value) { return value == 0.0 || value == 1e35; }

}  // namespace

// Sorts a unit by its class name, ignoring case; whatever is not an internal helical coil goes to
// the jacket place. Calling it once for each of two units can fill both places, and a null unit
// leaves them as they were.
void HeatingData::setHeatingDevice(EquipmentUnit* unit) {
  if (!unit) return;
  if (equalsIgnoreCase(unit->getClassName(), "Internal Helical-Coil"))
    coil = unit;
  else
    jacket = unit;
}

HeatingSteps::HeatingSteps(Model& owner, Contents& vessel, double& duration, HeatingData& data)
    : owner_(owner), vessel_(vessel), duration_(duration), data_(data) {}

// The padding comes first because remarks are matched to rows by position. If the owner had 3 rows
// but 1 remark, the first remark of the sub-model would otherwise land on the owner's second row.
// The last padding covers a sub-model with fewer remarks than rows.
void HeatingSteps::appendRows(const Model& sub) {
  padResultRemarks(owner_);
  owner_.appendResults(sub);
  owner_.getResultRemarks()->append(*sub.getResultRemarks());
  padResultRemarks(owner_);
}

// Makes a separate copy, which outlives the local sub-model. If the sub-model has no utility, the
// previous data_.used stays in place.
void HeatingSteps::takeFirstUtility(const Model& sub) {
  if (!sub.getUtilities()->isEmpty()) data_.used = std::make_unique<Utility>((*sub.getUtilities())[0]);
}

void HeatingSteps::heatShortCut() {
  SubModelShortCutHeat sub;
  sub.setContents(vessel_);
  sub.setFinalTemperature(data_.finalTemperature);
  sub.setDuration(duration_);
  sub.setOwnerCalculationCase(data_.mode);
  if (data_.specified) sub.setUtility(*data_.specified);
  sub.setCalculationCase(kShortCutHeating);
  sub.run();
  // The profiles are filled after the run and before they are read below.
  sub.fillProfiles();
  appendRows(sub);
  duration_ = sub.getDuration();
  data_.heatDuty = sub.getHeatDuty();
  takeFirstUtility(sub);
  data_.temperatureProfile = sub.getTemperatureProfile();
  data_.timeProfile = sub.getTimeProfile();
}

// Shared by the jacket and exchanger stages, whose sub-models offer the same getters; it must
// follow run(). The coefficients are written back too, so data_ afterwards holds the values the
// sub-model ended with, not those it was given.
template <class CoefficientModel>
void HeatingSteps::takeCoefficientResults(const CoefficientModel& sub) {
  appendRows(sub);
  duration_ = sub.getDuration();
  data_.heatDuty = sub.getHeatDuty();
  takeFirstUtility(sub);
  data_.area = sub.getHeatTransferArea();
  data_.liquidServiceU = sub.getLiquidServiceU();
  data_.condensingServiceU = sub.getCondensingServiceU();
  data_.temperatureProfile = sub.getTemperatureProfile();
  data_.timeProfile = sub.getTimeProfile();
  data_.utilityFlowProfile = sub.getUtilityFlowProfile();
}

void HeatingSteps::heatThroughJacket() {
  SubModelUBasedHeat sub;
  sub.setContents(vessel_);
  sub.setFinalTemperature(data_.finalTemperature);
  sub.setDuration(duration_);
  sub.setOwnerCalculationCase(data_.mode);
  if (data_.specified) sub.setUtility(*data_.specified);
  // Mode 36 heats through the coil it names.
  sub.setCalculationCase(data_.mode == kCoilHeating ? kCoilHeating : kJacketHeating);
  // The agitator, jacket and coil are passed as they stand in data_, and either device may be
  // unset.
  sub.setAgitatorUnit(data_.agitator);
  sub.setHeatingDeviceUnit(data_.jacket);
  sub.setAlternateHeatingDeviceUnit(data_.coil);
  sub.setLiquidServiceU(data_.liquidServiceU);
  sub.setCondensingServiceU(data_.condensingServiceU);
  sub.run();
  takeCoefficientResults(sub);
}

void HeatingSteps::heatThroughExchanger() {
  // The circulation as a molar rate through V's transfer density.
  const double mw = vessel_.getTransferMolecularWeight();
  const double density = vessel_.getTransferDensity();
  const char* description = "Volumetric Flowrate through Heat Exchanger";
  double circulation = 0.0;  // kmol/s
  padResultRemarks(owner_);
  // A rate of exactly 0 means that none was given.
  if (data_.circulationRate == 0.0) {
    const ICOperationDefaultsSet* defaults = getOperationDefaultsSet();
    // The default is a volume flow, and multiplying by the molar density gives kmol/s: 0.01 m3/s
    // at 50 kmol/m3 is 0.5 kmol/s. Without a defaults set the circulation is 0.
    circulation = (defaults ? defaults->getDefault(kDefaultCirculationFlowId) : 0.0) * density;
    owner_.addDefaultMessage({200056, {100113, 100018}}, kMessageDefaultCirculationFlow);
    owner_.addResult(description, "Default", "VolumeFlowRate", circulation, mw, density);
  } else {
    // Molecular weight and density go along because the user's unit need not be molar.
    circulation = convertUserToInternalUnits(data_.circulationRateUnit, data_.circulationRate, mw, density);
    owner_.addResult(description, "Defined", "VolumeFlowRate", circulation, mw, density);
  }
  padResultRemarks(owner_);

  SubModelHeatExchangerUBased sub;
  sub.setContents(vessel_);
  sub.setFinalTemperature(data_.finalTemperature);
  if (data_.specified) sub.setUtility(*data_.specified);
  sub.setCalculationCase(kExchangerHeating);
  sub.setLiquidServiceU(data_.liquidServiceU);
  sub.setCondensingServiceU(data_.condensingServiceU);
  sub.setHeatExchangerUnit(data_.exchanger);
  sub.setCirculationRate(circulation);
  sub.setFlowArrangement(data_.flowArrangement);
  sub.setOwnerCalculationCase(data_.mode);
  // The exchanger works its own time out.
  sub.run();
  takeCoefficientResults(sub);
}

// Needs data_.heatDuty from an earlier stage. On false, data_.used is left unchanged, so an
// earlier utility may still be there.
bool HeatingSteps::selectUtility(double startTime) {
  // The cast gives null for a unit of another kind, and the request and the chosen utility then
  // carry no unit.
  auto* vessel = dynamic_cast<EquipmentUnit*>(vessel_.getEquipmentUnit());
  // The option is changed on the specified utility itself, so later stages see the change as well.
  if (data_.specified && data_.specified->getOptionCode() == 1) {
    // The package works the time out from the flow, never the flow from a time.
    data_.specified->setOptionCode(0);
    owner_.addMessage(kMessageWorkedOutFlowSwitchedOff);
  }
  UtilityRequest request;
  request.unit = vessel;
  request.contents = &vessel_;
  request.duty = data_.heatDuty;
  request.targetTemperature = data_.finalTemperature;
  request.startTime = startTime;
  // A missing duration is passed as 0, so the 1e35 marker is not taken for a real time; the flag
  // set below goes with that case.
  request.duration = notGiven(duration_) ? 0.0 : duration_;
  request.calculationCase = kShortCutHeating;
  request.keepFlowWithoutDuration = true;
  std::unique_ptr<Utility> chosen;
  // The qualifier is needed: inside the class the plain name finds this method and hides the free
  // function.
  bw::selectUtility(kUtilityUsageMessages, request, data_.specified.get(), chosen, *owner_.getMessages(),
                    *owner_.getMessageCodes());
  if (!chosen) return false;
  chosen->setHeatDuty(data_.heatDuty);
  chosen->setStartTime(startTime);
  chosen->setEquipmentUnit(vessel);
  data_.used = std::move(chosen);
  return true;
}

void HeatingSteps::heatWithVesselPackage(const VesselPackageOptions& options) {
  // Without a chosen utility there is nothing to heat with, and duration, duty and rows stay as
  // they were.
  if (!data_.used) return;
  SubModelVesselPak package(&vessel_, data_.finalTemperature);
  package.setHeatingDeviceUnit(options.throughCoil && data_.coil ? data_.coil : data_.jacket);
  package.setAgitatorUnit(data_.agitator);
  package.setAgitatorSpeed(data_.agitatorSpeed);
  package.setUtility(*data_.used);
  package.setFinalTemperature(data_.finalTemperature);
  package.run();
  // Replaces the duration of the earlier stage, so utility times booked from the old one no longer
  // fit until bookUsedUtility() has run.
  duration_ = package.getDuration();
  // The package's time heats the vessel wall too: the utility is booked for that duty.
  data_.heatDuty = package.getDuty();
  data_.timeProfile = package.getTimeProfile();
  data_.temperatureProfile = package.getTemperatureProfile();
  data_.utilityTemperatureProfile = package.getUtilityOutletProfile();
  // The package's rows either take the place of the owner's or are added to them. When they
  // replace them, the five result arrays must be exchanged together, as one row is spread over all
  // five.
  if (options.replaceRows) {
    owner_.getMessages()->append(*package.getMessages());
    owner_.getMessageCodes()->append(*package.getMessageCodes());
    if (options.reportZeroCoefficient && package.hasZeroLaminarCoefficient())
      owner_.addMessage(kMessageZeroLaminarCoefficient);
    // Only the package's rows stay reported.
    *owner_.getResultDescriptions() = *package.getResultDescriptions();
    *owner_.getResultBases() = *package.getResultBases();
    *owner_.getResultUnits() = *package.getResultUnits();
    *owner_.getResultValues() = *package.getResultValues();
    *owner_.getResultRemarks() = *package.getResultRemarks();
    padResultRemarks(owner_);
  } else {
    appendRows(package);
    if (options.reportZeroCoefficient && package.hasZeroLaminarCoefficient())
      owner_.addMessage(kMessageZeroLaminarCoefficient);
  }
  // Comes last because it replaces the object in data_.used that was handed to the package; a
  // pointer taken from it earlier is no longer valid.
  takeFirstUtility(package);
}

// Call it once duration_ and data_.heatDuty are final, since end time and flow are worked out from
// them. Utilities other than service type 2 get just the end time.
void HeatingSteps::bookUsedUtility(double startTime) {
  Utility* used = data_.used.get();
  if (!used) return;
  used->setEndTime(startTime + duration_);
  if (used->getServiceType() != 2) return;
  // The flow follows from duty = flow x latent heat x time: 2e9 J with 4e7 J/kmol over 100 s needs
  // 0.5 kmol/s. A divisor that is zero, negative or not finite sets the flow to 0 and gives no
  // message.
  const double divisor = used->getLatentHeat() * duration_;
  if (divisor > 0.0 && std::isfinite(divisor)) {
    used->setMolarFlowRate(std::fabs(data_.heatDuty) / divisor);
    owner_.addMessage(kUtilityUsageMessages.flowFromDuty);
  } else {
    used->setMolarFlowRate(0.0);
  }
  used->setReturnTemperature(used->getSupplyTemperature());
}

void HeatingSteps::bookHeatedVessel(const Array<Contents>& chargeStates, const Array<Stream>& chargeStreams,
                                    const Array<Utility>& chargeUtilities) {
  // Set before the state is recorded, so that the recorded state is the heated one. It precedes
  // the charge states, while the heating utility follows the charge utilities; code that reads
  // these lists by position depends on that order.
  vessel_.setTemperature(data_.finalTemperature);
  owner_.getContentsStates()->add(vessel_);
  owner_.getContentsStates()->append(chargeStates);
  owner_.getStreams()->append(chargeStreams);
  owner_.getUtilities()->append(chargeUtilities);
  if (data_.used) owner_.getUtilities()->add(*data_.used);
  owner_.createVentStreams(0, 0.0, nullptr);
}

void HeatingSteps::reportHeatCapacities(double averageHeatCapacity) {
  padResultRemarks(owner_);
  owner_.addResult("Average Heat Capacity", "Calculated", "HeatCapacity", averageHeatCapacity,
                   vessel_.getMolecularWeight(), vessel_.getDensity());
  if (const Utility* used = data_.used.get()) {
    const Stream& supply = *used->getSupplyStream();
    // A condensing utility is described by its latent heat. The others get a heat capacity
    // averaged between supply and return temperature.
    if (used->getServiceType() == 2) {
      owner_.addResult("Latent Heat", "Calculated", "Enthalpy", used->getLatentHeat(), supply.getMolecularWeight(),
                       supply.getDensity());
    } else {
      owner_.addResult("Average Utility Heat Capacity", "Calculated", "HeatCapacity",
                       getAveragedProperty(supply, "HeatCapacity", used->getSupplyTemperature(),
                                           used->getReturnTemperature()),
                       supply.getMolecularWeight(), supply.getDensity());
    }
  }
  padResultRemarks(owner_);
}

// Adapts a finished heating to a longer charge: the same heat is delivered over the charging time.
void HeatingSteps::spreadOverCharging(double startTime, double chargingTime) {
  // Written as a negation so that a NaN charging time also returns here. Equal times pass and give
  // a stretch of 1.
  if (!(chargingTime > 0.0) || chargingTime < duration_) return;
  if (duration_ > 0.0) {
    // Heating for 600 s within a charge of 1200 s gives a stretch of 2. The flow is halved over
    // twice the time, which keeps the total amount of utility the same.
    const double stretch = chargingTime / duration_;
    if (data_.used) {
      data_.used->setStartTime(startTime);
      data_.used->setEndTime(startTime + chargingTime);
      data_.used->setMolarFlowRate(data_.used->getMolarFlowRate() / stretch);
    }
    Array<double>& times = data_.timeProfile;
    if (!times.isEmpty()) {
      // Times are stretched about the first point so that the profile keeps its start: 100, 400,
      // 700 with a stretch of 2 become 100, 700, 1300.
      const double first = times[0];
      for (double& t : times) t = first + (t - first) * stretch;
    }
  }
  // Must be tested before duration_ is overwritten, or the two would be equal and the message
  // would never appear. It is also given when heating took no time and nothing was stretched.
  if (chargingTime > duration_) owner_.addMessage(kMessageChargingLongerThanHeating);
  duration_ = chargingTime;
  vessel_.setTime(startTime + chargingTime);
}

}  // namespace bw
