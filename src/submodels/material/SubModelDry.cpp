/*
 * Dries a cake by checking the inputs, filling the gaps and handing the work to a DryingSteps
 * object built on this model's duration and drying data. The numeric setters turn away unusable
 * values without a message, so the earlier value stays in force. runCalculation takes the cake
 * from state 0, which has to be added beforehand, and settles moisture, time, conditions and
 * density before the drying itself.
 */
#include "submodels/material/SubModelDry.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {


constexpr long kCakeDensityDefault = 246;
constexpr long kDryingTimeDefault = 262;

constexpr long kMessageNothingToDry = 10000002;

void keepIfGiven(double& member, double value) {
  if (usable(value)) member = value;
}

// The filter-dryer's drying stage: its own rows and default time; the cake already state 0;
// the condensate reaches the receiver only from a filter-dryer; no empty streams.
const DryingOptions& filterDryerOptions() {
  // Static because a reference is returned: the object is built on the first call and stays valid
  // after it.
  static const DryingOptions options{kDryingTimeDefault, "Time to Dry Cake", "Pressure during Drying Cake", true, true,
                                     false};
  return options;
}

}  // namespace

SubModelDry::SubModelDry() { duration_ = 0.0; }

// 100 is refused here although the other percentages accept it: on a wet basis it would mean a
// cake without solids. NaN fails both comparisons and is refused too.
void SubModelDry::setMoistureContent(double percent) {
  if (percent >= 0.0 && percent < 100.0) drying_.moisturePercent = percent;
}

void SubModelDry::setDryingTime(double time) { keepIfGiven(duration_, time); }
void SubModelDry::setDryingRate(double rate) { keepIfGiven(drying_.dryingRate, rate); }
void SubModelDry::setDryingTemperature(double temperature) { keepIfGiven(drying_.dryingTemperature, temperature); }
void SubModelDry::setDryingPressure(double pressure) { keepIfGiven(drying_.dryingPressure, pressure); }
void SubModelDry::setCriticalMoistureContent(double value) { keepIfGiven(criticalMoistureContent_, value); }
void SubModelDry::setEquilibriumMoistureContent(double value) { keepIfGiven(equilibriumMoistureContent_, value); }
void SubModelDry::setDryingArea(double value) { keepIfGiven(dryingArea_, value); }
void SubModelDry::setConstantMassFluxRate(double value) { keepIfGiven(constantMassFluxRate_, value); }

void SubModelDry::setProductRecovery(double percent) {
  if (percent >= 0.0 && percent <= 100.0) drying_.productRecovery = percent;
}

void SubModelDry::setEvaporatedPercent(double percent) {
  if (percent >= 0.0 && percent <= 100.0) drying_.evaporatedPercent = percent;
}

void SubModelDry::setStreamLabels(long categoryID, const std::string& userLabel, const std::string& companyCode) {
  drying_.categoryID = categoryID == kMissingId ? 0 : categoryID;
  drying_.userLabel = userLabel;
  drying_.companyCode = companyCode;
}

int SubModelDry::runCalculation() {
  // The cake to dry is required; without it there is nothing to do.
  if (contentsStates_.isEmpty()) {
    addMessage(kMessageNothingToDry);
    return 0;
  }
  // A copy, so states added during the drying cannot disturb the input.
  const Contents input = contentsStates_[0];
  DryingSteps steps(*this, duration_, drying_, filterDryerOptions());
  steps.defaultMoisture();
  // The rate applies to the mass without vapour: with only a rate given, 360 kg at 0.1 kg/s take
  // 3600 s.
  steps.fixDryingTime(removeVaporPhase(input).getMass());
  steps.fixConditions(input);
  applyDefaults(holdingUnitOf(input));
  steps.dry(input);
  return 0;
}

// A density given without a unit is taken as it is, and a missing one stays missing outside a
// filter-dryer.
void SubModelDry::applyDefaults(EquipmentUnit* vessel) {
  // The density is read in internal units (kg/m3) whatever the vessel; only a filter-dryer
  // takes a default for it.
  if (cakeDryBulkDensity_ == kNotGiven) {
    if (isFilterDryerUnit(vessel)) {
      cakeDryBulkDensity_ = getDefault(kCakeDensityDefault);
      addResult("Cake Dry Bulk Density", "Default", "Density", cakeDryBulkDensity_, 0.0, 0.0);
    }
  } else if (!cakeDryBulkDensityUnit_.empty()) {
    cakeDryBulkDensity_ = convertUserToInternalUnits(cakeDryBulkDensityUnit_, cakeDryBulkDensity_, 0.0, 0.0);
  }
}

}  // namespace bw
