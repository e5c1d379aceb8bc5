/*
 * Stores the dryer's inputs behind range checks, settles the final moisture and the drying time in
 * one of two ways, and then lets DryingSteps do the drying. The setters fill drying_,
 * constantRate_ and duration_, which the run works from, so they have to be called before
 * runForModelType.
 */
#include "operations/solids/BatchDryModel.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

// A rejected value leaves the member as it was, so passing 0 does not clear a value set earlier.
void keepIfGiven(double& member, double value) {
  if (usable(value)) member = value;
}

// The dry model's own rows and default time; V joins the states with its dried cake; the
// condensate and the vapour are streams even when they carry nothing.
const DryingOptions& dryModelOptions() {
  static const DryingOptions options{7, "Drying Time", "Drying Pressure", false, false, true};
  return options;
}

}  // namespace

BatchDryModel::BatchDryModel() { duration_ = 0.0; }

BatchDryModel::BatchDryModel(const Contents* contents) : BatchDryModel() {
  if (contents) vesselContents_ = *contents;
}

// 100 is excluded because a wet-basis cake weighs solids / (1 - percent / 100): 80 kg of solids at
// 20 % make 100 kg, while 100 % would divide by zero.
void BatchDryModel::setFinalPercentMoisture(double percent) {
  if (percent >= 0.0 && percent < 100.0) drying_.moisturePercent = percent;
}

void BatchDryModel::setCriticalMoisture(double value) { keepIfGiven(constantRate_.criticalMoisture, value); }
void BatchDryModel::setEquilibriumMoisture(double value) { keepIfGiven(constantRate_.equilibriumMoisture, value); }
void BatchDryModel::setDryingTemperature(double temperature) { keepIfGiven(drying_.dryingTemperature, temperature); }
void BatchDryModel::setDryingPressure(double pressure) { keepIfGiven(drying_.dryingPressure, pressure); }
void BatchDryModel::setDryingTime(double time) { keepIfGiven(duration_, time); }
void BatchDryModel::setDryingRate(double rate) { keepIfGiven(drying_.dryingRate, rate); }
void BatchDryModel::setConstantMassFluxRate(double flux) { keepIfGiven(constantRate_.massFlux, flux); }
void BatchDryModel::setDryingArea(double area) { keepIfGiven(constantRate_.area, area); }

void BatchDryModel::setPercentProductRecovered(double percent) {
  if (percent >= 0.0 && percent <= 100.0) drying_.productRecovery = percent;
}

void BatchDryModel::setHeatingUtility(const Utility& utility) {
  drying_.heatingUtility = std::make_unique<Utility>(utility);
}

void BatchDryModel::setCondenserUtility(const Utility& utility) {
  drying_.condenserUtility = std::make_unique<Utility>(utility);
}

void BatchDryModel::setReceiverStreamFields(long categoryID, const std::string& userLabel,
                                            const std::string& companyCode) {
  drying_.setReceiverStreamFields(categoryID, userLabel, companyCode);
}

int BatchDryModel::runForModelType(int modelTypeID) {
  modelType_ = modelTypeID;
  return run();
}

int BatchDryModel::runCalculation() {
  const Contents& vessel = vesselContents_;
  DryingSteps steps(*this, duration_, drying_, dryModelOptions());
  if (modelType_ == kConstantRateDryModel) {
    calculateConstantRateDryingTime();
  } else {
    // The default moisture is settled before the time, and vapour does not count towards the wet
    // mass: with no time given, 500 kg at 0.05 kg/s takes 10000 s.
    steps.defaultMoisture();
    calculateDryingTime(steps, removeVaporPhase(vessel));
  }
  steps.fixConditions(vessel);
  steps.dry(vessel);
  return 0;
}

void BatchDryModel::calculateDryingTime(DryingSteps& steps, const Contents& wet) { steps.fixDryingTime(wet.getMass()); }

void BatchDryModel::calculateConstantRateDryingTime() {
  // The constant-rate routine works on constantRate_, so the final moisture is copied in here and
  // back into drying_ afterwards. The bw:: below is needed because this method's own name hides
  // the namespace function.
  constantRate_.finalMoisturePercent = drying_.moisturePercent;
  bw::calculateConstantRateDryingTime(*this, kDryModelConstantRate, vesselContents_, drying_.dryingRate, constantRate_,
                                      duration_);
  drying_.moisturePercent = constantRate_.finalMoisturePercent;
}

}  // namespace bw
