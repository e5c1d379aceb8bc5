/*
 * Simulates the drying of a cake by a metered stream of heated, humid gas, from the vessel's
 * contents at the start to the dried cake with its headspace gas. runCalculation settles the
 * drying time, gas conditions and gas flow, splits the wet material into cake and removed liquid,
 * cuts back what the gas cannot carry, closes the energy balance and sends the exhaust to a
 * condenser or receiver. Each stage fills members that later ones read, so their order matters. Of
 * the cake and exhaust temperatures one is given or defaulted, and the balance supplies the other.
 */
#include "operations/solids/BatchAirDryModel.h"

#include <cmath>

#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BubblePoint.h"
#include "operations/solids/AirDryBalance.h"
#include "operations/solids/GasSaturation.h"
#include "operations/transfer/GasSpace.h"
#include "platform/material/PureComponent.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

constexpr int kAirDryUtilityCase = 20;
constexpr long kWaterComponentID = 11450;

constexpr long kStandardTemperatureDefault = 42;  // also the balance's reference
constexpr long kStandardPressureDefault = 43;
constexpr long kDefinedMoistureDefault = 49;
constexpr long kAirDryMoistureDefault = 174;
constexpr long kAirDryPressureDefault = 175;
constexpr long kHeatedGasTemperatureDefault = 176;
constexpr long kAirDryTimeDefault = 177;
constexpr long kGasHumidityDefault = 178;
constexpr long kCakeTemperatureDefault = 179;
constexpr long kDryingGasDefault = 202;
constexpr long kGasFlowDefault = 203;

constexpr long kMessageDefaultPressure = 10000281;
constexpr long kMessageGasNotAllVapour = 10000118;
constexpr long kMessageNoSurfaceArea = 10000308;
constexpr long kMessageDefaultGasTemperature = 10000350;
constexpr long kMessageGasRaised = 10000351;
constexpr long kMessageDefaultHumidity = 10000352;
constexpr long kMessageDefaultGasFlow = 10000353;
constexpr long kMessageDefaultCakeTemperature = 10000354;
constexpr long kMessageNoCakeTemperature = 10000355;
constexpr long kMessageCakeNotConverged = 10000356;
constexpr long kMessageNoExhaustTemperature = 10000357;
constexpr long kMessageExhaustAtGasTemperature = 10000358;
constexpr long kMessageExhaustNotConverged = 10000359;
constexpr long kMessageNothingMovedOverNoTime = 10000912;
constexpr long kMessageGasCarriesPart = 10000973;
constexpr long kMessageNoGasCarries = 10000974;

constexpr double kGasRaise = 10.0;        // K above a hotter material
constexpr double kSmallestDuty = 1e-5;    // J
constexpr double kShortestExhaust = 1e-10;  // s
// Halving the interval from 0 to 1 gets below 1e-7 after 24 passes (2^-24 is about 6e-8), so this
// tolerance ends the share search before its limit of 40 passes.
constexpr double kShareTolerance = 1e-7;
constexpr int kShareHalvings = 40;
// Forty doublings multiply the starting gas by about 1e12 before the target counts as out of
// reach; twenty halvings then narrow the answer to about 5e-7 of its size.
constexpr int kGasDoublings = 40;
constexpr int kGasHalvings = 20;

// Without a defaults set this gives 0, not the not-given mark, so callers go on with 0 as a value.
double airDryDefault(long id) {
  const ICOperationDefaultsSet* defaults = getOperationDefaultsSet();
  return defaults ? defaults->getDefault(id) : 0.0;
}

// A value that `usable` turns down leaves the member as it was, so a setter cannot replace an
// earlier value or default with one.
void keepAirDryValue(double& member, double value) {
  if (usable(value)) member = value;
}

// The model's own rows and default time; V0 is already its first state.
const DryingOptions& airDryOptions() {
  static const DryingOptions options{kAirDryTimeDefault, "Drying Time", "Drying Pressure", true, false, false};
  return options;
}

}  // namespace

BatchAirDryModel::BatchAirDryModel() {
  duration_ = 0.0;
  dryingGas_ = defaultGas(kDryingGasDefault);
}

// Null contents leave the states empty; runCalculation then puts an empty vessel in their place.
BatchAirDryModel::BatchAirDryModel(const Contents* contents) : BatchAirDryModel() {
  if (contents) getContentsStates()->add(*contents);
}

void BatchAirDryModel::setFinalPercentMoisture(double percent) {
  // 100 is left out because it would mean liquid with no solid. NaN fails both comparisons, so it
  // too keeps the earlier value.
  if (percent >= 0.0 && percent < 100.0) drying_.moisturePercent = percent;
}

void BatchAirDryModel::setCriticalMoisture(double value) { keepAirDryValue(constantRate_.criticalMoisture, value); }
void BatchAirDryModel::setEquilibriumMoisture(double value) {
  keepAirDryValue(constantRate_.equilibriumMoisture, value);
}
void BatchAirDryModel::setDryingTemperature(double temperature) {
  keepAirDryValue(drying_.dryingTemperature, temperature);
}
void BatchAirDryModel::setDryingPressure(double pressure) { keepAirDryValue(drying_.dryingPressure, pressure); }
void BatchAirDryModel::setDryingTime(double time) { keepAirDryValue(duration_, time); }
void BatchAirDryModel::setConstantMassFluxRate(double flux) { keepAirDryValue(constantRate_.massFlux, flux); }
void BatchAirDryModel::setDryingArea(double area) { keepAirDryValue(constantRate_.area, area); }
void BatchAirDryModel::setCakeTemperature(double temperature) { keepAirDryValue(cakeTemperature_, temperature); }
void BatchAirDryModel::setDryingGasFlowRate(double flow) { keepAirDryValue(gasFlow_, flow); }
void BatchAirDryModel::setHeatedGasTemperature(double temperature) {
  keepAirDryValue(heatedGasTemperature_, temperature);
}
void BatchAirDryModel::setGasHumidity(double humidity) { keepAirDryValue(gasHumidity_, humidity); }
void BatchAirDryModel::setReferenceArea(double area) { keepAirDryValue(referenceArea_, area); }

void BatchAirDryModel::setHeatInputRate(double rate) {
  // A negative rate passes and then counts as heat taken out, since extraHeat multiplies it
  // straight into the balance's Q.
  if (rate != kNotGiven && std::isfinite(rate)) heatInputRate_ = rate;
}

void BatchAirDryModel::setPercentProductRecovered(double percent) {
  if (percent >= 0.0 && percent <= 100.0) drying_.productRecovery = percent;
}

void BatchAirDryModel::setDryingGasMaterial(const Material& material) {
  // The fraction must be exactly 1: a gas with some liquid or solid is refused with a message, and
  // the gas held before, at first the default one, stays in use.
  if (material.getPhaseFraction(VAPOR) == 1.0)
    dryingGas_ = material;
  else
    addMessage(kMessageGasNotAllVapour);
}

void BatchAirDryModel::setHeatingUtility(const Utility& utility) {
  drying_.heatingUtility = std::make_unique<Utility>(utility);
}

void BatchAirDryModel::setCondenserUtility(const Utility& utility) {
  drying_.condenserUtility = std::make_unique<Utility>(utility);
}

void BatchAirDryModel::setReceiverStreamFields(long categoryID, const std::string& userLabel,
                                               const std::string& companyCode) {
  drying_.setReceiverStreamFields(categoryID, userLabel, companyCode);
}

int BatchAirDryModel::runForModelType(int modelTypeID) {
  modelType_ = modelTypeID;
  return run();
}

int BatchAirDryModel::runCalculation() {
  Array<Contents>& states = *getContentsStates();
  if (states.isEmpty()) states.add(Contents());
  // A copy rather than a reference, because the after state is added to the same array further
  // down while the vessel is still being read.
  const Contents vessel = states[0];
  const Contents wetWithSolids = removeVaporPhase(vessel);
  DryingSteps steps(*this, duration_, drying_, airDryOptions());
  // Both branches settle the moisture target and the drying time, which the gas charge, the cake
  // and the extra heat below depend on.
  if (modelType_ == kConstantRateDryModel) {
    calculateConstantRateDryingTime(vessel);
  } else {
    steps.defaultMoisture(kAirDryMoistureDefault);
    calculateDryingTime(steps, wetWithSolids);
  }
  // The humidity has to be fixed before humidGas mixes the gas, and meterGas needs the mixed gas's
  // molecular weight and density to turn the flow into kmol/s.
  fixGasConditions(vessel);
  const Contents humid = humidGas();
  meterGas(humid);

  const double start = vessel.getTime();
  EquipmentUnit* dryer = holdingUnitOf(vessel);
  // Over no time neither the gas nor the moisture has a stream that could carry it.
  if (!(duration_ > 0.0)) {
    // The test is negated so that a NaN duration ends here too. The vessel is added unchanged as
    // the after state, and the code below can divide by the duration.
    addMessage(kMessageNothingMovedOverNoTime, "the drying");
    states.add(vessel);
    return 0;
  }

  const double standardTemperature = airDryDefault(kStandardTemperatureDefault);
  Contents gas(humid);
  // Seconds times kmol/s times kg/kmol gives kg: 0.01 kmol/s over 3600 s is 36 kmol, or 1026 kg at
  // 28.5 kg/kmol.
  gas.setMass(duration_ * gasMolarFlow_ * humid.getMolecularWeight());
  // The gas stays at the standard temperature here because its heating up to the heated gas
  // temperature is counted separately, as H_g in the balance and as the heat duty.
  gas.setTemperature(standardTemperature);
  gas.Material::setPressure(airDryDefault(kStandardPressureDefault));
  chargeStream_ = createPhaseStream(gas, VAPOR);
  chargeStream_.setTemperature(standardTemperature);
  chargeStream_.setPressure(drying_.dryingPressure);
  chargeStream_.setFromUnits(EquipmentUnitList(gasSourceUnit_));
  chargeStream_.setToUnits(EquipmentUnitList(dryer));
  chargeStream_.setDescription("Charge stream to " + tagOf(dryer) + ".");
  chargeStream_.setStartTime(start);
  chargeStream_.setEndTime(start + duration_);
  chargeStream_.setMoleFlowRate(gasMolarFlow_);
  if (chargeStream_.getMoleFlowRate() > 0.0) getStreams()->add(chargeStream_);

  const Contents wet = moveSolidsToSolidPhase(wetWithSolids);
  Contents cake;
  Contents removed;
  if (wet.getMoles() != 0.0) {
    cake = steps.formDriedCake(wet);
    // Defined as the difference, so cake and removed add up to the wet material;
    // keepWhatTheGasCannotCarry moves liquid between them and keeps that sum. Both stay empty for
    // an empty vessel.
    removed = wet - cake;
  }

  // Needed before the first trial below, since balanceOf reads extraHeat_.
  extraHeat_ = extraHeat(vessel);
  // The balance can solve for one unknown only. A given exhaust temperature makes the cake
  // temperature the result, so the default is needed only when neither is given.
  if (drying_.dryingTemperature == kNotGiven && cakeTemperature_ == kNotGiven) {
    cakeTemperature_ = airDryDefault(kCakeTemperatureDefault);
    addResult("Drying Cake Temperature", "Default", "Temperature", cakeTemperature_, 0.0, 0.0);
    addDefaultMessage({200158, {100065}}, kMessageDefaultCakeTemperature);
  }
  // Holds pointers to the locals, cake and removed included, which the next call also changes
  // through its references.
  const AirDryTrial given{&vessel, &wetWithSolids, &humid, &gas, &cake, &removed};
  if (removed.getMoles() > 0.0) keepWhatTheGasCannotCarry(given, cake, removed);
  // Formed only now, because the check above may have cut down the removed liquid.
  Contents exhaust = exhaustOf(vessel, removed, gas);
  solveEnergyBalance(vessel, wetWithSolids, gas, cake, exhaust, removed);
  // Comes after the balance, whose exhaust temperature it passes on, and before the exhaust is
  // gathered into vapour, while the removed liquid can still be told from the gas.
  if (drying_.condenserTemperature == kNotGiven)
    drying_.condenserTemperature = bubblePointOr(*this, exhaust, drying_.condenserPressure, false,
                                                 drying_.dryingTemperature, "the exhaust", Model::DefaultField{200031, {100046}});
  // With a condenser the removed liquid stays in its liquid phase, because sendExhaust finds the
  // condensable part by taking the vapour phase away.
  if (!drying_.condenserUnit) exhaust = gatherPhasesIntoOne(exhaust, VAPOR);

  cake.setEquipmentUnit(dryer);
  cake.setTime(start + duration_);
  cake.setTemperature(cakeTemperature_);
  const double recovery = drying_.productRecovery == kNotGiven ? 100.0 : drying_.productRecovery;
  // Copied before the cake is cut, since both parts are sized from the full amount: at 98 percent
  // recovery, 50 kmol of cake split into 49 kmol of product and 1 kmol of loss.
  Contents loss(cake);
  loss.setMoles(cake.getMoles() * (100.0 - recovery) / 100.0);
  cake.setMoles(cake.getMoles() * recovery / 100.0);

  drying_.heatDuty = 0.0;
  if (heatedGasTemperature_ != standardTemperature) {
    drying_.heatDuty = gas.getSensibleHeat(standardTemperature, heatedGasTemperature_);
    // Also turns a negative duty, from a heated gas temperature below the standard one, into 0, so
    // that no utility is sized and no duty row is written for it.
    if (drying_.heatDuty < kSmallestDuty) drying_.heatDuty = 0.0;
  }
  // Without a dryer unit there is no utility to size.
  if (std::fabs(drying_.heatDuty) > 0.0 && dryer)
    calculateUtilityUsage(dryer, &gas, drying_.heatingUtility.get(), drying_.selectedHeatingUtility,
                          drying_.heatDuty, heatedGasTemperature_, start, duration_, kAirDryUtilityCase,
                          *getMessages(), *getMessageCodes(), 0.0, 0.0, kNotGiven);
  steps.applyMeasuredProperties(cake);

  // The whole exhaust before the headspace takes its part: of 40 kmol with 0.5 kmol staying in the
  // dryer, 39.5 kmol are sent on below.
  const double leaving = exhaust.getMoles();
  exhaust.setTemperature(drying_.dryingTemperature);
  AirDryHeadspace headspace;
  // The cake is already reduced by the recovery here, so the lost part takes up no room in the
  // dryer.
  headspace.cake = &cake;
  headspace.exhaust = &exhaust;
  // A cake larger than the dryer's capacity gives 0 rather than a negative volume, and so does a
  // missing dryer; no exhaust then stays behind.
  headspace.freeVolume = dryer ? std::max(0.0, freeVolume(cake, dryer->getCapacity())) : 0.0;
  headspace.pressure = drying_.dryingPressure;
  headspace.exhaustTemperature = drying_.dryingTemperature;
  states.add(fillHeadspace(headspace, headspaceMoles_));

  exhaust.setMoles(leaving - headspaceMoles_);
  exhaust.setTime(start);
  sendExhaust(steps, exhaust, vessel);
  if (loss.getMoles() > 0.0) steps.addLossStream(loss, cake, start);

  if (drying_.heatDuty != 0.0) addResult("Heat Duty", "Calculated", "Energy", drying_.heatDuty, 0.0, 0.0);
  if (drying_.moisturePercent != airDryDefault(kDefinedMoistureDefault))
    addResultRow("Percent Moisture Content", "Defined", drying_.moisturePercent, "");
  if (drying_.selectedHeatingUtility) getUtilities()->add(*drying_.selectedHeatingUtility);
  if (drying_.selectedCondenserUtility) getUtilities()->add(*drying_.selectedCondenserUtility);
  return 0;
}

void BatchAirDryModel::calculateDryingTime(DryingSteps& steps, const Contents& wet) {
  steps.fixDryingTime(wet.getMass());
}

void BatchAirDryModel::calculateConstantRateDryingTime(const Contents& source) {
  // The moisture target is copied in before the calculation and back after it, so that a value
  // changed there reaches the later steps, which read drying_.
  constantRate_.finalMoisturePercent = drying_.moisturePercent;
  // The bw:: is needed because the member function of the same name would otherwise hide the free
  // one.
  bw::calculateConstantRateDryingTime(*this, kAirDryModelConstantRate, source, kNotGiven, constantRate_, duration_);
  drying_.moisturePercent = constantRate_.finalMoisturePercent;
}

void BatchAirDryModel::fixGasConditions(const Contents& vessel) {
  if (heatedGasTemperature_ == kNotGiven) {
    heatedGasTemperature_ = airDryDefault(kHeatedGasTemperatureDefault);
    addResult("Heated Gas Temperature", "Default", "Temperature", heatedGasTemperature_, 0.0, 0.0);
    addDefaultMessage({200098, {100046}}, kMessageDefaultGasTemperature);
  } else {
    addResult("Heated Gas Temperature", "Defined", "Temperature", heatedGasTemperature_, 0.0, 0.0);
  }
  // Gas colder than the material is lifted to 10 K above it: a vessel at 350 K with gas given at
  // 340 K runs with gas at 360 K. Equal temperatures are left alone.
  if (vessel.getTemperature() > heatedGasTemperature_) {
    heatedGasTemperature_ = vessel.getTemperature() + kGasRaise;
    addMessage(kMessageGasRaised);
  }
  if (drying_.dryingPressure == kNotGiven) {
    drying_.dryingPressure = airDryDefault(kAirDryPressureDefault);
    addResult("Drying Pressure", "Default", "Pressure", drying_.dryingPressure, 0.0, 0.0);
    addDefaultMessage({200106, {100051}}, kMessageDefaultPressure);
  } else {
    addResult("Drying Pressure", "Defined", "Pressure", drying_.dryingPressure, 0.0, 0.0);
  }
  // Has to follow the drying pressure's own default, or the not-given mark could be copied.
  if (drying_.condenserPressure == kNotGiven) drying_.condenserPressure = drying_.dryingPressure;
  // 0 counts as not given, so a gas entered with no humidity runs with the default one.
  if (gasHumidity_ == 0.0 || gasHumidity_ == kNotGiven) {
    gasHumidity_ = airDryDefault(kGasHumidityDefault);
    addDefaultMessage({200098, {100245}}, kMessageDefaultHumidity);
    addResultRow(textoptions::dryingGasTypes().is(gasType_, "Air") ? "Air Humidity" : "Gas Humidity", "Default", gasHumidity_, "");
  }
}

Contents BatchAirDryModel::humidGas() const {
  const double standardTemperature = airDryDefault(kStandardTemperatureDefault);
  const double standardPressure = airDryDefault(kStandardPressureDefault);
  // The gas material is used only for the type "Gas"; with other types the step dries with air,
  // whatever material was set.
  Contents dry(textoptions::dryingGasTypes().is(gasType_, "Gas") ? dryingGas_ : createAir());
  dry.setTemperature(standardTemperature);
  dry.Material::setPressure(standardPressure);
  // One kmol of dry gas is just a basis. The result matters for its composition, weight and
  // density, since callers set their own amount on a copy.
  dry.setMoles(1.0);
  Contents moisture;
  moisture.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kWaterComponentID), 1.0);
  moisture.setTemperature(standardTemperature);
  moisture.Material::setPressure(standardPressure);
  const double waterWeight = moisture.getMolecularWeight();
  // Humidity is kg of water per kg of dry gas: 1 kmol of air, about 29 kg, at 0.01 takes 0.29 kg
  // of water, or about 0.016 kmol.
  if (waterWeight > 0.0) moisture.setMoles(dry.getMass() * gasHumidity_ / waterWeight);
  Contents humid = dry + moisture;
  humid.setTemperature(standardTemperature);
  humid.Material::setPressure(standardPressure);
  return humid;
}

void BatchAirDryModel::meterGas(const Contents& humid) {
  if (gasFlow_ == kNotGiven) {
    gasFlow_ = airDryDefault(kGasFlowDefault);
    gasFlowUnit_ = COperationDefaultsSet::Instance()->getDefaultUOM(kGasFlowDefault);
    addResult("Drying Gas Volumetric Flowrate", "Default", "VolumeFlowRate", gasFlow_, 0.0, 0.0);
    addDefaultMessage({200098, {100080}}, kMessageDefaultGasFlow);
    // The default comes in internal units, as the result row above needs it. It is turned into the
    // user's unit so that gasFlow_ agrees with gasFlowUnit_ for the conversion below and for the
    // warning about the flow needed.
    gasFlow_ = convertInternalToUserUnits(gasFlowUnit_, gasFlow_, 0.0, 0.0);
  }
  // The density is that of the humid gas at standard conditions, so a volumetric flow is read as a
  // standard one: 1 m3/s at 1.2 kg/m3 and 29 kg/kmol is about 0.041 kmol/s.
  gasMolarFlow_ =
      convertUserToInternalUnits(gasFlowUnit_, gasFlow_, humid.getMolecularWeight(), humid.getDensity());
  // A flow that cannot be formed charges nothing rather than a value the results cannot hold.
  if (!std::isfinite(gasMolarFlow_) || gasMolarFlow_ < 0.0) gasMolarFlow_ = 0.0;
}

double BatchAirDryModel::extraHeat(const Contents& vessel) {
  if (heatInputRate_ == kNotGiven) return 0.0;
  // Without a reference area the rate is the total for the dryer.
  if (referenceArea_ == kNotGiven) return duration_ * heatInputRate_;
  const EquipmentUnit* dryer = holdingUnitOf(vessel);
  double area = dryer ? dryer->getSurfaceArea() : kNotGiven;
  if (area == kNotGiven) {
    addMessage(kMessageNoSurfaceArea);
    area = referenceArea_;
  }
  // The rate holds for the reference area and is scaled to the dryer's: 2000 W on 4 m2 becomes
  // 5000 W on 10 m2, or 18 MJ in an hour. When the dryer's area is unknown the ratio is 1.
  return duration_ * heatInputRate_ * area / referenceArea_;
}

Contents BatchAirDryModel::exhaustOf(const Contents& vessel, const Contents& removed, const Contents& gas) {
  Contents exhaust(removed);
  exhaust += gas;
  // The vapour that filled the dryer at the start leaves with the exhaust; the after state's
  // headspace is filled anew from the exhaust by fillHeadspace. The removed liquid keeps its
  // phase, as the balance expects.
  addPhaseToContents(vessel, exhaust, VAPOR, VAPOR);
  return exhaust;
}

// The balance keeps pointers to cake, exhaust and removed, so it must not outlive them.
AirDryEnergyBalance BatchAirDryModel::balanceOf(const Contents& vessel, const Contents& wet, const Contents& gas,
                                                const Contents& cake, const Contents& exhaust,
                                                const Contents& removed) const {
  const double reference = airDryDefault(kStandardTemperatureDefault);
  AirDryEnergyBalance balance;
  balance.extraHeat = extraHeat_;
  balance.gasHeat = gas.getSensibleHeat(reference, heatedGasTemperature_);
  // Taken over the whole vessel, its vapour included, because that vapour is also part of the
  // exhaust whose heat the balance subtracts.
  balance.materialHeat = vessel.getSensibleHeat(reference, wet.getTemperature());
  balance.referenceTemperature = reference;
  balance.cake = &cake;
  balance.exhaust = &exhaust;
  balance.removed = &removed;
  return balance;
}

// A share of the removed liquid evaporating into `gasMoles` kmol of the gas: carried when the
// balance closes with the exhaust at most saturated; too much where the heat falls short (the
// search finds no temperature, the residual negative even at its warm end) or the exhaust
// would be above saturation; too little where the heat is in excess.
BatchAirDryModel::Carry BatchAirDryModel::tryCarrying(const AirDryTrial& trial, double share,
                                                     double gasMoles) const {
  Contents carried(*trial.removed);
  carried.setMoles(trial.removed->getMoles() * share);
  // What does not evaporate goes back to the cake, so the material is the same at each share: of
  // 10 kmol to remove, a share of 0.3 carries 3 and leaves 7.
  const Contents cake = *trial.cake + (*trial.removed - carried);
  Contents gas(*trial.humid);
  gas.setMoles(gasMoles);
  gas.setTemperature(trial.gas->getTemperature());
  gas.Material::setPressure(trial.gas->getPressure());
  const Contents exhaust = exhaustOf(*trial.vessel, carried, gas);
  const AirDryEnergyBalance balance = balanceOf(*trial.vessel, *trial.wet, gas, cake, exhaust, carried);
  // Local copies take the search results, so a trial leaves the model's own temperatures as they
  // are.
  double cakeTemperature = cakeTemperature_;
  double exhaustTemperature = drying_.dryingTemperature;
  AirDrySearch found;
  if (exhaustTemperature != kNotGiven) {
    found = findCakeTemperature(balance, exhaustTemperature, trial.vessel->getTemperature(), cakeTemperature);
    if (found == AirDrySearch::kNoSignChange)
      return balance.residual(exhaustTemperature, exhaustTemperature) < 0.0 ? Carry::kTooMuch : Carry::kTooLittle;
  } else {
    // This search goes upward from the cake temperature, so the residual below is taken at its
    // cool end: negative there, the heat does not cover even the coolest exhaust it considers.
    found = findExhaustTemperature(balance, cakeTemperature, exhaustTemperature);
    if (found == AirDrySearch::kNoSignChange)
      return balance.residual(cakeTemperature, cakeTemperature) < 0.0 ? Carry::kTooMuch : Carry::kTooLittle;
  }
  // The removed liquid is held as liquid in the exhaust and has to be counted as vapour here. A
  // search that did not converge is judged by the temperature it reached.
  const double saturation =
      gasSaturation(gatherPhasesIntoOne(exhaust, VAPOR), exhaustTemperature, drying_.dryingPressure);
  return saturation > 1.0 ? Carry::kTooMuch : Carry::kCarried;
}

// What the gas cannot carry off, by its heat or by the vapour it holds saturated at the
// exhaust temperature, stays in the cake; a warning names the moisture reached and the gas
// flow the whole target needs.
void BatchAirDryModel::keepWhatTheGasCannotCarry(const AirDryTrial& trial, Contents& cake, Contents& removed) {
  const double given = trial.gas->getMoles();
  // The full target is tried first, so when the gas suffices one trial settles it and nothing
  // changes. kTooLittle passes as well: surplus heat does not stop the liquid from evaporating.
  if (tryCarrying(trial, 1.0, given) != Carry::kTooMuch) return;
  double share = 0.0;
  // If the heat falls short even with nothing evaporating, the share stays 0 and all the liquid
  // remains in the cake.
  if (tryCarrying(trial, 0.0, given) != Carry::kTooMuch) {
    double tooMuch = 1.0;
    // `share` stays on the side that can be carried and `tooMuch` on the other, so the result errs
    // low. With a limit of 0.3 the trials run 0.5 (too much), 0.25 (carried), 0.375 (too much) and
    // so on.
    for (int halving = 0; halving < kShareHalvings && tooMuch - share > kShareTolerance; ++halving) {
      const double middle = 0.5 * (share + tooMuch);
      (tryCarrying(trial, middle, given) == Carry::kTooMuch ? tooMuch : share) = middle;
    }
  }
  // The gas the whole target needs, in kmol over the drying and as a flow in the user's unit.
  const double perUnitFlow =
      duration_ *
      convertUserToInternalUnits(gasFlowUnit_, 1.0, trial.humid->getMolecularWeight(), trial.humid->getDensity());
  // perUnitFlow is the kmol that one user unit of flow delivers over the drying. If a unit gives
  // 3.6 kmol and 72 are needed, the warning names a flow of 20. A unit that gives no positive
  // finite amount skips the search.
  bool reachable = std::isfinite(perUnitFlow) && perUnitFlow > 0.0;
  double enough = given > 0.0 ? given : perUnitFlow;
  if (reachable) {
    int doublings = 0;
    // Doubling the gas finds an amount that carries the whole target; when the limit is used up
    // the target is reported as not reachable by more gas.
    while (doublings < kGasDoublings && tryCarrying(trial, 1.0, enough) == Carry::kTooMuch) {
      enough *= 2.0;
      ++doublings;
    }
    reachable = doublings < kGasDoublings;
    // After at least one doubling the last failed amount is half of `enough`, which brackets the
    // answer. Without a doubling there is no failed amount, so the halving is skipped. `enough`
    // stays on the sufficient side, so the flow named does carry the target.
    double tooLittle = enough / 2.0;
    for (int halving = 0; reachable && doublings > 0 && halving < kGasHalvings; ++halving) {
      const double middle = 0.5 * (tooLittle + enough);
      (tryCarrying(trial, 1.0, middle) == Carry::kTooMuch ? tooLittle : enough) = middle;
    }
  }

  // The trials are over by now; they read this cake and removed through pointers, so changing
  // either one earlier would shift their basis.
  Contents carried(removed);
  carried.setMoles(removed.getMoles() * share);
  // The part left behind is worked out from the full removed amount, so this has to come before
  // removed is overwritten.
  cake += removed - carried;
  removed = carried;
  const double liquid = cake.getPhaseMass(LIQUID1) + cake.getPhaseMass(LIQUID2);
  const double nonVapour = cake.getNonVaporMass();
  // Percent of the non-vapour mass, liquid included: 5 kg of liquid in 50 kg of cake is 10
  // percent.
  const std::string reached = formatGeneral(nonVapour > 0.0 ? 100.0 * liquid / nonVapour : 0.0);
  const std::string target = formatGeneral(drying_.moisturePercent);
  if (reachable)
    addMessage(kMessageGasCarriesPart, reached, target, formatGeneral(enough / perUnitFlow), gasFlowUnit_);
  else
    addMessage(kMessageNoGasCarries, reached, target);
}

void BatchAirDryModel::solveEnergyBalance(const Contents& vessel, const Contents& wet, const Contents& gas,
                                          const Contents& cake, const Contents& exhaust, const Contents& removed) {
  const AirDryEnergyBalance balance = balanceOf(vessel, wet, gas, cake, exhaust, removed);
  // A given exhaust temperature takes precedence: the search then writes its result over
  // cakeTemperature_, even if one was set.
  if (drying_.dryingTemperature != kNotGiven) {
    const AirDrySearch found =
        findCakeTemperature(balance, drying_.dryingTemperature, vessel.getTemperature(), cakeTemperature_);
    if (found == AirDrySearch::kNoSignChange) {
      addMessage(kMessageNoCakeTemperature);
      // With no solution the exhaust is taken to leave at the heated gas temperature and the cake
      // to stay at the vessel's, so later steps still get definite values, though the given
      // exhaust temperature is replaced.
      drying_.dryingTemperature = heatedGasTemperature_;
      cakeTemperature_ = vessel.getTemperature();
    } else if (found == AirDrySearch::kNotConverged) {
      // The temperature the bisection reached is kept.
      addMessage(kMessageCakeNotConverged);
    }
    return;
  }
  double exhaustTemperature = kNotGiven;
  // Searches with a local result, so the drying temperature is not touched until the outcome is
  // known.
  const AirDrySearch found = findExhaustTemperature(balance, cakeTemperature_, exhaustTemperature);
  if (found == AirDrySearch::kNoSignChange) {
    addMessage(kMessageNoExhaustTemperature);
    addMessage(kMessageExhaustAtGasTemperature);
    cakeTemperature_ = vessel.getTemperature();
    drying_.dryingTemperature = heatedGasTemperature_;
    return;
  }
  if (found == AirDrySearch::kNotConverged) addMessage(kMessageExhaustNotConverged);
  drying_.dryingTemperature = exhaustTemperature;
}

void BatchAirDryModel::sendExhaust(DryingSteps& steps, Contents& exhaust, const Contents& vessel) {
  const double start = vessel.getTime();
  EquipmentUnit* dryer = holdingUnitOf(vessel);
  IEquipmentUnit* receiver = drying_.receiverContents.getEquipmentUnit();
  if (drying_.condenserUnit) {
    // The receiver takes the whole exhaust, its gas too; the condenser sees the liquid.
    Contents condensable = removeVaporPhase(exhaust);
    condensable.Material::setPressure(drying_.dryingPressure);
    // Only liquid goes through the condenser, so an exhaust of gas alone sizes no condenser
    // utility here.
    if (condensable.getMoles() > 0.0) steps.runCondenser(condensable);
    if (receiver) steps.fillReceiver(exhaust, start);
    Stream stream = createStreamFromContents(exhaust);
    stream.setStartTime(start);
    stream.setEndTime(start + duration_);
    stream.setUserLabel(drying_.userLabel);
    stream.setCompanyCode(drying_.companyCode);
    stream.setStreamCategoryID(static_cast<int>(drying_.categoryID));
    stream.setMoleFlowRate(flowOverTime(exhaust.getMoles(), duration_));
    stream.setFromUnits(EquipmentUnitList(dryer));
    stream.setToUnits(EquipmentUnitList(receiver));
    stream.setDescription(getStreamDescription(dryer, receiver, 3));
    // The stream is described as it leaves the condenser, not at the dryer's temperature.
    stream.setTemperature(drying_.condenserTemperature);
    if (stream.getMoleFlowRate() > 0.0) getStreams()->add(stream);
    return;
  }
  if (receiver) steps.fillReceiver(exhaust, start);
  // Only the Material part of the exhaust goes into the stream, so its conditions, units and times
  // are set one by one below.
  Stream stream(static_cast<const Material&>(exhaust));
  stream.setTemperature(drying_.dryingTemperature);
  stream.setPressure(drying_.dryingPressure);
  stream.setFromUnits(EquipmentUnitList(dryer));
  stream.setToUnits(EquipmentUnitList(receiver));
  stream.setStartTime(start);
  stream.setEndTime(start + duration_);
  stream.setDescription(getStreamDescription(dryer, receiver, 5));
  stream.setUserLabel(drying_.userLabel);
  stream.setCompanyCode(drying_.companyCode);
  stream.setStreamCategoryID(static_cast<int>(drying_.categoryID));
  // Guards the division against a vanishing duration; the stream then keeps the flow it was built
  // with.
  if (duration_ > kShortestExhaust) stream.setMoleFlowRate(exhaust.getMoles() / duration_);
  stream.setIconLocation("1-Top");
  // Tests the molecular weight and not the flow, unlike the condenser route, so a stream whose
  // flow was not set above can still be listed.
  if (stream.getMolecularWeight() > 0.0) getStreams()->add(stream);
}

}  // namespace bw
