/*
 * Applies each change to its unit, has the unit record it, and then gives the units' states over
 * the set-state time. Changes are taken in order, so a later one on the same unit works on the
 * settings an earlier one left. Gas states act on the unit itself, while other states only settle
 * an agitator speed in the model's copies and results. The duration has to be fixed before the
 * state pairs are built, and the vents come after them.
 */
#include "operations/vessel/BatchModifyStateModel.h"

#include <optional>

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/siblings/DataExchangeEqState.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"

namespace bw {

namespace {

constexpr long kGasState = 901744;
constexpr long kGasVariable = 658524;
constexpr long kPressureVariable = 527870;
constexpr long kNitrogenId = 11488;
constexpr long kOxygenId = 11507;
constexpr long kDefaultSetStateTime = 284;

}  // namespace

BatchModifyStateModel::BatchModifyStateModel() { duration_ = 0.0; }

BatchModifyStateModel::~BatchModifyStateModel() = default;

// Null values are dropped, but each change keeps an entry, even an empty one, so that index j
// still fits the targets and states.
void BatchModifyStateModel::setStateVariables(const Array<Array<CDataExchangeVariableValues*>>& variables) {
  variables_.clear();
  for (const Array<CDataExchangeVariableValues*>& change : variables) {
    std::vector<CDataExchangeVariableValues>& copies = variables_.emplace_back();
    for (const CDataExchangeVariableValues* value : change)
      if (value) copies.push_back(*value);
  }
}

int BatchModifyStateModel::runCalculation() {
  // Stops at the shorter list; a target without a state is not changed but still gets its pair of
  // states below.
  for (int j = 0; j < targets_.getCount() && j < states_.getCount(); ++j) {
    auto* unit = dynamic_cast<EquipmentUnit*>(targets_[j].getEquipmentUnit());
    const CDataExchangeEqState* state = states_[j];
    if (!unit || !state) continue;
    // Fewer variable lists than changes are allowed: the gap is filled with empty ones before the
    // reference is taken, since resizing could move the elements.
    if (static_cast<size_t>(j) >= variables_.size()) variables_.resize(static_cast<size_t>(j) + 1);
    std::vector<CDataExchangeVariableValues>& variables = variables_[static_cast<size_t>(j)];
    if (state->getEqStateID() == kGasState)
      applyGasState(unit, *state, variables);
    else
      applyAgitatorSpeed(variables);
    Array<CDataExchangeVariableValues*> values;
    for (CDataExchangeVariableValues& value : variables) values.add(&value);
    // Recorded after the change is applied, so a speed that had to be looked up appears with its
    // resolved value. Values that were merely converted keep their own unit here.
    unit->recordState(state, values, batchNumber_);
  }

  // Zero counts as not given, so the operation takes the default time instead of none.
  if (setStateTime_ == kNotGiven || setStateTime_ == 0.0) {
    setStateTime_ = getDefault(kDefaultSetStateTime);
    addResult("Set-State operation time", "Default", "Time", setStateTime_, 0.0, 0.0);
  }
  duration_ = setStateTime_;
  for (int j = 0; j < targets_.getCount(); ++j) {
    // One pair per unit: a unit changed twice holds one set of contents over the set-state
    // time, and a second pair from the same contents would vent the same gas twice.
    const Contents& target = targets_[j];
    // Compares units, not contents: targets on units A, B and A give four states, two for A and
    // two for B.
    bool seen = false;
    for (int k = 0; k < j && !seen; ++k) seen = targets_[k].getEquipmentUnit() == target.getEquipmentUnit();
    if (seen) continue;
    contentsStates_.add(target);
    contentsStates_.add(target);
    contentsStates_[contentsStates_.getCount() - 1].addTime(duration_);
  }
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchModifyStateModel::applyGasState(EquipmentUnit* unit, const CDataExchangeEqState& state,
                                          const std::vector<CDataExchangeVariableValues>& variables) {
  const std::string value = state.getEqStateValue();
  if (value == "Off") {
    unit->setPressureSetting(0.0);
    unit->setHeadspaceGasId(0);
    return;
  }
  // Any other text changes nothing on the unit, though the caller still records the change.
  if (value != "On") return;
  for (const CDataExchangeVariableValues& variable : variables) {
    // An unlisted gas name leaves the headspace gas as it was.
    if (variable.getVariableID() == kGasVariable) {
      if (variable.getStringValue() == "Nitrogen") unit->setHeadspaceGasId(kNitrogenId);
      if (variable.getStringValue() == "Oxygen") unit->setHeadspaceGasId(kOxygenId);
    } else if (variable.getVariableID() == kPressureVariable && variable.getDoubleValue() != kNotGiven &&
               !variable.getUOM().empty()) {
      // A pressure in a unit no conversion knows is not given.
      if (const std::optional<double> pressure =
              tryConvertUserToInternalUnits(variable.getUOM(), variable.getDoubleValue(), 1, 1))
        unit->setPressureSetting(*pressure);
    }
  }
}

// Takes the first variable that yields a speed and stops there, so a change adds at most one
// "Agitator Speed" row of its own.
void BatchModifyStateModel::applyAgitatorSpeed(std::vector<CDataExchangeVariableValues>& variables) {
  for (CDataExchangeVariableValues& variable : variables) {
    if (variable.getDoubleValue() == kNotGiven) continue;
    // Tested before the conversion, which would otherwise treat the marker as a real speed.
    if (variable.getDoubleValue() == -kNotGiven) {
      // A share of a maximum the agitator lacks: its own speed or the default, announced.
      SubModelHeatTransferGeometry geometry(nullptr);
      geometry.setAgitatorUnit(agitatorUnit_);
      geometry.setAgitatorSpeed(-kNotGiven);
      // Replaces the marker in the model's copy, so the unit's history shows the speed used while
      // the operation keeps the marker for the next batch.
      variable.setValues("", geometry.getAgitatorSpeed(), "Rad/s", kMissingId);
      appendResults(geometry);
      return;
    }
    // The store hands the value in its own unit; one no conversion knows is not given.
    const std::optional<double> speed =
        tryConvertUserToInternalUnits(variable.getUOM(), variable.getDoubleValue(), 1, 1);
    // The search moves on to the next variable, and the change adds no row if none can be
    // converted.
    if (!speed) continue;
    addResult("Agitator Speed", "Defined", "RateOfRotation", *speed, 0.0, 0.0);
    return;
  }
}

}  // namespace bw
