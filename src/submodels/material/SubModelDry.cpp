#include "submodels/material/SubModelDry.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/heat/SubModelCondenser.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr int kUtilityCase = 20;

constexpr long kDryingPressureDefault = 5;
constexpr long kMoistureDefault = 49;  // percent
constexpr long kCakeDensityDefault = 246;
constexpr long kDryingTimeDefault = 262;

constexpr long kMessageNothingToDry = 10000002;
constexpr long kMessageDefaultTime = 10000057;
constexpr long kMessageDefaultMoisture = 10000075;
constexpr long kMessageTemperatureFromCake = 10000279;
constexpr long kMessageTemperatureRaised = 10000280;
constexpr long kMessageDefaultPressure = 10000281;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

void keepIfGiven(double& member, double value) {
  if (usable(value)) member = value;
}

}  // namespace

SubModelDry::SubModelDry() { duration_ = 0.0; }

void SubModelDry::setMoistureContent(double percent) {
  if (percent >= 0.0 && percent < 100.0) moistureContent_ = percent;
}

void SubModelDry::setDryingTime(double time) { keepIfGiven(duration_, time); }
void SubModelDry::setDryingRate(double rate) { keepIfGiven(dryingRate_, rate); }
void SubModelDry::setDryingTemperature(double temperature) { keepIfGiven(dryingTemperature_, temperature); }
void SubModelDry::setDryingPressure(double pressure) { keepIfGiven(dryingPressure_, pressure); }
void SubModelDry::setCriticalMoistureContent(double value) { keepIfGiven(criticalMoistureContent_, value); }
void SubModelDry::setEquilibriumMoistureContent(double value) { keepIfGiven(equilibriumMoistureContent_, value); }
void SubModelDry::setDryingArea(double value) { keepIfGiven(dryingArea_, value); }
void SubModelDry::setConstantMassFluxRate(double value) { keepIfGiven(constantMassFluxRate_, value); }

void SubModelDry::setProductRecovery(double percent) {
  if (percent >= 0.0 && percent <= 100.0) productRecovery_ = percent;
}

void SubModelDry::setStreamLabels(long categoryID, const std::string& userLabel, const std::string& companyCode) {
  categoryID_ = categoryID == kMissingId ? 0 : categoryID;
  userLabel_ = userLabel;
  companyCode_ = companyCode;
}

int SubModelDry::run() {
  // The cake to dry is required; without it there is nothing to do.
  if (contentsStates_.isEmpty()) {
    addMessage(kMessageNothingToDry);
    return 0;
  }
  const Contents input = contentsStates_[0];
  referenceContents_ = input;
  EquipmentUnit* vessel = holdingUnitOf(input);
  Contents wet = removeVaporPhase(input);
  applyDefaults(input, vessel);

  const bool nothingToDry = !(wet.getMoles() > 0.0);
  // A drying time of 0 (its default 0) would take the moisture and the loss away with no
  // stream to carry them.
  if (nothingToDry || !(duration_ > 0.0)) {
    if (nothingToDry)
      addMessage(kMessageNothingToDry);
    else
      addMessage(kMessageNothingMovedOverNoTime, "the drying");
    Contents after(input);
    after.addTime(duration_);
    after.setTemperature(dryingTemperature_);
    contentsStates_.add(after);
    return 0;
  }

  wet = moveSolidsToSolidPhase(wet);
  Contents cake;
  Contents removed;
  if (wet.getMoles() != 0.0) {
    cake = formDriedCake(wet);
    removed = wet - cake;
  }
  removed.setTemperature(dryingTemperature_);
  removed.Material::setPressure(dryingPressure_);
  if (condenserTemperature_ == kNotGiven)
    condenserTemperature_ = removed.getBubblePointTemperature(condenserPressure_);

  heatDuty_ = 0.0;
  if (dryingTemperature_ != wet.getTemperature())
    heatDuty_ = referenceContents_.getSensibleHeat(wet.getTemperature(), dryingTemperature_);
  heatDuty_ += removed.getMoles() * removed.getHeatOfVaporization();

  cake.setEquipmentUnit(vessel);
  cake.setTime(input.getTime() + duration_);
  cake.setTemperature(dryingTemperature_);
  const double recovery = productRecovery_ == kNotGiven ? 100.0 : productRecovery_;
  Contents loss(cake);
  loss.setMoles(cake.getMoles() * (100.0 - recovery) / 100.0);
  cake.setMoles(cake.getMoles() * recovery / 100.0);

  // A cake that no unit holds has no heating utility to size.
  if (std::fabs(heatDuty_) > 0.0 && vessel)
    calculateUtilityUsage(vessel, &referenceContents_, heatingUtility_.get(), alternativeUtility_, heatDuty_,
                          dryingTemperature_, input.getTime(), duration_, kUtilityCase, messages_, messageCodes_, 0.0,
                          0.0, kNotGiven);

  addPhaseToContents(input, removed, VAPOR, VAPOR);
  removed.setTemperature(dryingTemperature_);
  removed.setTime(referenceContents_.getTime());
  if (condenserUnit_)
    condense(removed, vessel);
  else
    removed = gatherPhasesIntoOne(removed, VAPOR);
  removed.setTemperature(dryingTemperature_);
  cake += removed;
  vent(cake, vessel);
  contentsStates_.add(cake);

  Contents& last = contentsStates_[contentsStates_.getCount() - 1];
  if (EquipmentUnit* unit = holdingUnitOf(last); operation_ && unit) {
    const double molecularWeight = last.getTransferMolecularWeight();
    const double density = operation_->getMeasuredDensity(unit, molecularWeight);
    const double heatCapacity = operation_->getMeasuredHeatCapacity(unit, molecularWeight);
    if (density != 0.0) last.setMeasuredDensity(density);
    if (heatCapacity != 0.0) last.setMeasuredHeatCapacity(heatCapacity);
  }
  if (loss.getMoles() > 0.0) addLossStream(loss, cake);
  if (heatDuty_ != 0.0) addResult("Heat Duty", "Calculated", "Energy", heatDuty_, 0.0, 0.0);
  if (moistureContent_ != getDefault(kMoistureDefault))
    addResultRow("Percent Moisture Content", "Defined", moistureContent_, "");
  if (alternativeUtility_) utilities_.add(*alternativeUtility_);
  if (condenserResultUtility_) utilities_.add(*condenserResultUtility_);
  applyMeasuredPropertiesToStates();
  return 0;
}

void SubModelDry::applyDefaults(const Contents& cake, EquipmentUnit* vessel) {
  if (moistureContent_ == kNotGiven) {
    moistureContent_ = getDefault(kMoistureDefault);
    addMessage(kMessageDefaultMoisture);
    addResultRow("Moisture Content in Cake", "Default", moistureContent_, "Percent");
  }
  if (dryingRate_ != kNotGiven) {
    if (duration_ == 0.0) duration_ = removeVaporPhase(cake).getMass() / dryingRate_;
  } else if (duration_ == 0.0) {
    addMessage(kMessageDefaultTime);
    duration_ = getDefault(kDryingTimeDefault);
    addResult("Time to Dry Cake", "Default", "Time", duration_, 0.0, 0.0);
  }
  if (dryingTemperature_ == kNotGiven) {
    dryingTemperature_ = cake.getTemperature();
    addMessage(kMessageTemperatureFromCake);
  }
  if (cake.getTemperature() > dryingTemperature_) {
    dryingTemperature_ = cake.getTemperature();
    addMessage(kMessageTemperatureRaised);
  }
  if (dryingPressure_ == kNotGiven) {
    dryingPressure_ = getDefault(kDryingPressureDefault);
    addResult("Pressure during Drying Cake", "Default", "Pressure", dryingPressure_, 0.0, 0.0);
    addMessage(kMessageDefaultPressure);
  }
  if (condenserPressure_ == kNotGiven) condenserPressure_ = dryingPressure_;
  // The density is read in internal units (kg/m3) whatever the vessel; only a filter-dryer
  // takes a default for it.
  if (cakeDryBulkDensity_ == kNotGiven) {
    if (isFilterDryerUnit(vessel, false)) {
      cakeDryBulkDensity_ = getDefault(kCakeDensityDefault);
      addResult("Cake Dry Bulk Density", "Default", "Density", cakeDryBulkDensity_, 0.0, 0.0);
    }
  } else if (!cakeDryBulkDensityUnit_.empty()) {
    cakeDryBulkDensity_ = convertUserToInternalUnits(cakeDryBulkDensityUnit_, cakeDryBulkDensity_, 0.0, 0.0);
  }
}

Contents SubModelDry::formDriedCake(const Contents& wet) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(wet);
  distribution.setPercentSolidsRetained(100.0);
  distribution.setPercentMoisture(moistureContent_);
  Array<std::string> cells;
  cells.add("CELL1");
  cells.add("CELL2");
  Array<double> percents;
  percents.add(100.0);
  percents.add(100.0);
  distribution.setCellPhases(cells);
  distribution.setCellPercents(percents);
  distribution.setCalculationCase(1006);
  distribution.run();
  appendResults(distribution);
  return (*distribution.getContentsStates())[1];
}

void SubModelDry::condense(Contents& removed, EquipmentUnit* vessel) {
  Contents liquid = removeVaporPhase(removed);
  removed -= liquid;
  if (liquid.getMoles() > 0.0) {
    SubModelCondenser condenser(&liquid);
    condenser.setCondenserUnit(condenserUnit_);
    condenser.setCondenserPressure(condenserPressure_);
    condenser.setCondenserTemperature(condenserTemperature_);
    condenser.setDuration(duration_);
    if (condenserUtility_) condenser.setUtility(*condenserUtility_);
    condenser.run();
    appendResults(condenser);
    if (condenser.getUtility()) condenserResultUtility_ = std::make_unique<Utility>(*condenser.getUtility());
    condenserTemperature_ = condenser.getCondenserTemperature();
  }
  IEquipmentUnit* receiver = receiverContents_.getEquipmentUnit();
  if (isFilterDryerUnit(vessel, false) && receiver) {
    fillReceiver(liquid);
    createVentStreams(0, 0.0, nullptr);
  }
  Stream condensate = createStreamWithoutVapor(liquid);
  condensate.setStartTime(referenceContents_.getTime());
  condensate.setEndTime(referenceContents_.getTime() + duration_);
  condensate.setUserLabel(userLabel_);
  condensate.setCompanyCode(companyCode_);
  condensate.setStreamCategoryID(static_cast<int>(categoryID_));
  condensate.setTemperature(condenserTemperature_);
  condensate.setMoleFlowRate(flowOverTime(liquid.getMoles(), duration_));
  condensate.setFromUnits(EquipmentUnitList(vessel));
  condensate.setToUnits(EquipmentUnitList(receiver));
  condensate.setDescription(getStreamDescription(vessel, receiver, 3));
  if (condensate.getMoleFlowRate() > 0.0) streams_.add(condensate);
}

void SubModelDry::vent(Contents& cake, EquipmentUnit* vessel) {
  // A cake that no unit holds has no gas space to vent.
  if (!vessel) return;
  const bool ownPressure = vessel->isDefaultPressureEnabled() == 0;
  if (ownPressure) vessel->enableDefaultPressure();
  Stream stream = cake.vent(duration_, dryingPressure_);
  if (ownPressure) vessel->disableDefaultPressure();
  if (!(stream.getTotalMoles() > 0.0)) return;
  // Headspace gas drawn in, and any vent beside a condenser, stay as the vent made them.
  if (condenserUnit_ || stream.getFromUnit() != vessel) {
    streams_.add(stream);
    return;
  }
  IEquipmentUnit* receiver = receiverContents_.getEquipmentUnit();
  stream.setToUnits(EquipmentUnitList(receiver));
  stream.setDescription(getStreamDescription(referenceContents_.getEquipmentUnit(), receiver, 4));
  stream.setUserLabel(userLabel_);
  stream.setCompanyCode(companyCode_);
  stream.setStreamCategoryID(static_cast<int>(categoryID_));
  streams_.add(stream);
  if (receiver) fillReceiver(createContentsFromStream(stream));
}

void SubModelDry::fillReceiver(const Contents& added) {
  receiverContents_.setTime(referenceContents_.getTime());
  contentsStates_.add(receiverContents_);
  receiverContents_ += added;
  receiverContents_.addTime(duration_);
  contentsStates_.add(receiverContents_);
}

void SubModelDry::addLossStream(const Contents& loss, const Contents& cake) {
  IEquipmentUnit* unit = cake.getEquipmentUnit();
  Stream stream = createStreamWithoutVapor(loss);
  stream.setFromUnits(EquipmentUnitList(unit));
  stream.setMoleFlowRate(flowOverTime(loss.getMoles(), duration_));
  stream.setStartTime(referenceContents_.getTime());
  stream.setEndTime(referenceContents_.getTime() + duration_);
  stream.setDescription(getStreamDescription(unit, nullptr, 16));
  streams_.add(stream);
}

}  // namespace bw
