/*
 * Runs the stages of a filter-dryer cycle in a chain, passing the cake from one to the next, and
 * gathers their results into one model. runStage runs a stage, finds the cake it left in the
 * filter-dryer and lets absorbStage take over the rest. The start contents and the stage inputs
 * must be set before the run, since the start contents also identify the filter-dryer. computeHeel
 * works on the stored stage results and so belongs after the run.
 */
#include "operations/separation/BatchFilterDryModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

constexpr double kHeelShare = 0.1;  // of the final dry cake, above which the unit is large
constexpr double kStandardPressure = 101325.0;  // Pa

}  // namespace

// Stage durations are summed onto this value, so it has to start at 0.
BatchFilterDryModel::BatchFilterDryModel() { duration_ = 0.0; }

// Units are compared by pointer, so the answer depends on the start contents having been set.
bool BatchFilterDryModel::isFilterDryer(const Contents& contents) const {
  return contents.getEquipmentUnit() == startContents_.getEquipmentUnit();
}

// States come in (before, after) pairs, so the after states sit at the odd indexes: with four
// states, 1 and 3 are looked at. The pointer refers into the stage's own array.
const Contents* BatchFilterDryModel::getStageResult(const Model& stage) const {
  const Array<Contents>& states = *stage.getContentsStates();
  for (int i = 1; i < states.getCount(); i += 2)
    if (isFilterDryer(states[i])) return &states[i];
  return nullptr;
}

// The filter-dryer's states are left out because runCalculation adds a single pair for the whole
// cycle.
void BatchFilterDryModel::absorbStage(Model& stage) {
  for (const Contents& state : *stage.getContentsStates())
    if (!isFilterDryer(state)) contentsStates_.add(state);
  streams_.append(*stage.getStreams());
  utilities_.append(*stage.getUtilities());
  appendResults(stage);
  resultRemarks_.append(*stage.getResultRemarks());
  // A duration that is not given would swamp the sum. With 3600 s, one not given and 7200 s the
  // total is 10800 s.
  if (stage.getDuration() < kNotGiven) duration_ += stage.getDuration();
}

bool BatchFilterDryModel::runStage(Model& stage, const Contents& incoming, Contents& result) {
  stage.run();
  const Contents* after = getStageResult(stage);
  if (!after) {
    result = incoming;
    return false;
  }
  result = *after;
  absorbStage(stage);
  return true;
}

// Filtration always runs; each later stage needs its switch on and a cake with moles above 0. Each
// result is first set to the cake before it, so a skipped stage still leaves a valid state for the
// next.
int BatchFilterDryModel::runCalculation() {
  IEquipmentUnit* filterDryer = startContents_.getEquipmentUnit();
  if (runStage(filtration_, startContents_, afterFiltration_)) slurryStream_ = filtration_.getSlurryStream();

  afterWashing_ = afterFiltration_;
  if (washing_ && afterFiltration_.getMoles() > 0.0) {
    washingStage_.addCakeState(afterFiltration_);
    washed_ = runStage(washingStage_, afterFiltration_, afterWashing_);
    if (washed_)
      for (const Stream& stream : *washingStage_.getStreams())
        if (stream.getToUnit() == filterDryer) washStreams_.add(stream);
  }

  afterDrying_ = afterWashing_;
  if (drying_ != 0 && afterWashing_.getMoles() > 0.0) {
    dryingStage_.addContentsState(afterWashing_);
    dried_ = runStage(dryingStage_, afterWashing_, afterDrying_);
  }

  afterHeating_ = afterDrying_;
  if (heating_ && afterDrying_.getMoles() > 0.0) {
    heatingStage_.setContents(afterDrying_);
    runStage(heatingStage_, afterDrying_, afterHeating_);
  }

  Contents last = afterHeating_;
  if (discharging_ && afterHeating_.getMoles() > 0.0) {
    // A copy, so that measured properties reach the discharge only and the state after heating
    // stays as calculated.
    Contents cake = afterHeating_;
    EquipmentUnit* unit = holdingUnitOf(cake);
    if (operation_ && unit && operation_->getMeasuredDensity(unit, cake.getMolecularWeight()) != 0.0)
      applyMeasuredProperties(cake);
    dischargeStage_.setCakeContents(cake);
    runStage(dischargeStage_, cake, last);
  }
  contentsStates_.add(startContents_);
  contentsStates_.add(last);

  // Two stages may deliver to the same receiver and so leave several pairs for it.
  mergeStatePairs();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchFilterDryModel::mergeStatePairs() { contentsStates_ = mergeContentsPairs(contentsStates_); }

// Follows the cake through drying only; heating and discharge do not enter the mass. Vapour is
// removed because only the cake itself counts.
double BatchFilterDryModel::computeHeel() {
  Contents dryCake = removeVaporPhase(afterFiltration_);
  if (washing_ && dryCake.getMoles() > 0.0) dryCake = removeVaporPhase(afterWashing_);
  if (drying_ != 0 && dryCake.getMoles() > 0.0) dryCake = removeVaporPhase(afterDrying_);
  const double cakeMass = dryCake.getMass();

  // A dryer that ran gives its cake dry bulk density (kg/m3); without one the cake's own.
  double bulkDensity = dried_ ? dryingStage_.getCakeDryBulkDensity() : kNotGiven;
  // The negated comparison also catches NaN. The cake's molar density times its molecular weight
  // gives the mass density.
  if (!(bulkDensity < kNotGiven))
    bulkDensity = dryCake.getDensity(dryCake.getTemperature(), kStandardPressure) * dryCake.getMolecularWeight();
  // Without a positive density neither heel nor volume is defined: 0 rather than a division.
  if (!(bulkDensity > 0.0) || !std::isfinite(bulkDensity)) bulkDensity = 0.0;

  if (const EquipmentUnit* unit = holdingUnitOf(dryCake)) {
    const double area = unit->getSurfaceArea();
    const double clearance = unit->getClearanceBetweenAgitatorLowerLimitBasePlate();
    if (area != kNotGiven && clearance != kNotGiven) {
      // For 2 m2, 0.01 m and 500 kg/m3 the heel is 10 kg. Against 80 kg of cake the limit is 8 kg,
      // so the note is added, and the returned volume is 80 / 500 = 0.16 m3.
      const double heel = area * clearance * bulkDensity;
      addResult("Heel", "Calculated", "Mass", heel, 0.0, 0.0);
      addResult("Final Dry Cake", "Calculated", "Mass", cakeMass, 0.0, 0.0);
      if (heel > kHeelShare * cakeMass) {
        messages_.add(
            "Note: The filter dryer equipment may be too large as the heel is more than 10% of the final dry cake "
            "amount.");
        messageCodes_.add(0);
      }
    }
  }
  return bulkDensity > 0.0 ? cakeMass / bulkDensity : 0.0;
}

}  // namespace bw
