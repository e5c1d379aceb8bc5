/*
 * Reads a step's equipment state changes from the field store and, for each batch, hands them to a
 * BatchModifyStateModel. A change is spread over three parallel lists, its unit, its state and its
 * variables, and index j means the same change in each, in the model too. readData rebuilds the
 * lists from scratch and settles "% Max" speeds; simulate then adds the units' contents at the
 * start and runs the model. The operation owns the states and values and lends out plain pointers
 * to them.
 */
#include "operations/vessel/BatchModifyState.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchModifyStateModel.h"
#include "platform/siblings/DataExchangeEqState.h"
#include "platform/siblings/DataExchangeVariableValues.h"

namespace bw {

namespace {

constexpr long kChangeGroup = 200157;
constexpr long kTimeGroup = 200156;

}  // namespace

BatchModifyState::BatchModifyState(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchModifyState::~BatchModifyState() = default;

// Runs first in readData, so that reading again does not append to old changes. It destroys the
// states and values, and pointers handed out earlier become invalid.
void BatchModifyState::reset() {
  targetUnits_.removeAll();
  states_.clear();
  variables_.clear();
  setStateTime_ = op::kNotGiven;
  agitatorUnit_ = nullptr;
}

Array<CDataExchangeEqState*> BatchModifyState::getEquipmentStates() const {
  Array<CDataExchangeEqState*> states;
  for (const auto& state : states_) states.add(state.get());
  return states;
}

// A change without variables still gets an empty entry, which keeps the outer index in step with
// the units and states.
Array<Array<CDataExchangeVariableValues*>> BatchModifyState::getStateVariables() const {
  Array<Array<CDataExchangeVariableValues*>> all;
  for (const auto& change : variables_) {
    Array<CDataExchangeVariableValues*> values;
    for (const auto& value : change) values.add(value.get());
    all.add(values);
  }
  return all;
}

void BatchModifyState::readData(dao::Database*) {
  reset();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  for (const ListedGroup& change : groupsOfType(kChangeGroup, nullptr, true)) {
    const long groupID = change.groupID;
    EquipmentUnitList units;
    readFieldEquipment(100094, &units, this, fields, stepID, groupID);
    auto* unit = dynamic_cast<EquipmentUnit*>(units.getCurrentUnit());
    // A change needs its unit: one naming none is left out.
    if (!unit) continue;
    long stateID = op::kMissingId;
    std::string value;
    readFieldLong(100413, &stateID, fields, stepID, groupID);
    readFieldText(100414, &value, fields, stepID, groupID);
    std::vector<std::unique_ptr<CDataExchangeVariableValues>> variables;
    readVariables(stepID, groupID, variables);
    // The three lists grow together, and only once the unit is known, so a skipped change leaves
    // no gap in any of them.
    targetUnits_.add(unit);
    states_.push_back(std::make_unique<CDataExchangeEqState>(stateID, "", "", value));
    variables_.push_back(std::move(variables));
  }
  // One usable change is enough; the set-state time plays no part, since the model has a default
  // for it.
  setDataValid(!targetUnits_.isEmpty());

  const long timeGroup = findGroup(stepID, kTimeGroup, -1);
  if (timeGroup != op::kMissingId) readFieldValue(100068, &setStateTime_, fields, stepID, timeGroup, true);
}

void BatchModifyState::readVariables(long stepID, long groupID,
                                     std::vector<std::unique_ptr<CDataExchangeVariableValues>>& variables) {
  // A negative id would turn into a huge one in the unsigned conversion below.
  if (stepID < 0) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const auto step = static_cast<unsigned long>(stepID);
  // The field set is a shared instance, so its sort order and unit conversion are saved here and
  // put back below. A return added in between would have to restore them as well.
  const std::string previousSort = fields->getSort();
  const bool previousConversion = fields->getConvertUnits();
  fields->setSort("SubGroupIndex");
  // The values keep their own units; the model converts them.
  fields->setConvertUnits(false);
  // This pass creates the variables with their ids alone; the next one fills in the values. Rows
  // are matched by position, which is why both passes need the same sort order.
  if (fields->OpenSet(step, groupID, 100415))
    for (; !fields->IsEOF(); fields->MoveNext())
      variables.push_back(std::make_unique<CDataExchangeVariableValues>(fields->m_LongValue, "", op::kNotGiven, "", -1));
  int shareOfMaximum = -1;
  if (fields->OpenSet(step, groupID, 100416)) {
    // Value rows beyond the variables are ignored.
    for (size_t i = 0; !fields->IsEOF() && i < variables.size(); fields->MoveNext(), ++i) {
      variables[i]->setValues(fields->m_StringValue, fields->m_DoubleValue, fields->m_UOM, fields->m_LongValue);
      if (equalsIgnoreCase(fields->m_UOM, "% Max")) shareOfMaximum = static_cast<int>(i);
    }
  }
  // Restored before the early return and before the unit lookup that follows.
  fields->setConvertUnits(previousConversion);
  fields->setSort(previousSort);
  if (shareOfMaximum < 0) return;

  agitatorUnit_ = nullptr;
  // The agitator comes from the first variable whose value row carries an id, which need not be
  // the "% Max" row itself.
  for (const auto& variable : variables) {
    if (variable->getLongValue() == op::kMissingId) continue;
    // The unit whose maximum the share is of, checked as its field's unit.
    agitatorUnit_ = dynamic_cast<EquipmentUnit*>(
        getFieldEquipmentUnits(100416, groupID, variable->getLongValue(), "Batch", false).getCurrentUnit());
    break;
  }
  const double maximum = agitatorUnit_ ? agitatorUnit_->getMaximumSpeed() : op::kNotGiven;
  // A share of 40 with a maximum of 20 rad/s becomes 40 / 100 * 20 = 8 rad/s.
  CDataExchangeVariableValues& share = *variables[static_cast<size_t>(shareOfMaximum)];
  // -1e35 marks a share of a maximum that is not known.
  const double speed = maximum == op::kNotGiven ? -op::kNotGiven : share.getDoubleValue() / 100.0 * maximum;
  // With its unit now "Rad/s", the value goes through the model's conversion like a speed entered
  // directly.
  share.setValues(share.getStringValue(), speed, "Rad/s", share.getLongValue());
}

int BatchModifyState::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    Array<Contents> targets;
    // One entry per change in list order, even when a unit repeats, because the model pairs
    // contents and states by index.
    for (EquipmentUnit* unit : targetUnits_) targets.add(vesselContentsAtStart(unit, handed, getStartTime()));
    auto model = std::make_unique<BatchModifyStateModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setTargetContents(targets);
    // The model borrows these pointers, so the lists must stay unchanged while it runs; the
    // variable values are copied.
    model->setEquipmentStates(getEquipmentStates());
    model->setStateVariables(getStateVariables());
    model->setSetStateTime(setStateTime_);
    model->setAgitatorUnit(agitatorUnit_);
    model->run();
    return model;
  });
}

}  // namespace bw
