/*
 * Holds two operations on vessel vents. BatchVent reads one vessel with its vent time and exhaust
 * labels, puts the vessel back on the default pressure and gas, and runs a BatchVentModel on its
 * contents. BatchVentOpenClose pairs unit rows with setting rows by position and switches the
 * default pressure of each batch unit on or off, so its whole effect lies in the units and it
 * hands no model back to simulateFrame.
 */
#include "operations/vessel/BatchVent.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchVentModel.h"

namespace bw {

namespace {

constexpr long kVentGroup = 200053;
constexpr long kExhaustGroup = 200009;
constexpr long kOpenCloseGroup = 200054;

}  // namespace

BatchVent::BatchVent(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchVent::~BatchVent() = default;

EquipmentUnit* BatchVent::getVessel() const { return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit()); }

void BatchVent::readData(dao::Database*) {
  const long stepID = getStepId();
  // An edit that removed the vessel or the time is seen: every read starts afresh.
  vessels_.removeAll();
  ventTime_ = 0.0;
  const long groupID = findGroup(stepID, kVentGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
    readFieldValue(100068, &ventTime_, fields, stepID, groupID, true);
  }
  // The vessel alone decides validity; a vent time of 0 is accepted and leaves the duration to the
  // model.
  setDataValid(getVessel() != nullptr);
  exhaust_.reset();
  const long exhaustGroup = findGroup(stepID, kExhaustGroup, -1);
  if (exhaustGroup != op::kMissingId) exhaust_ = std::make_unique<TransferSpec>(this, stepID, exhaustGroup);
}

int BatchVent::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    EquipmentUnit* vessel = getVessel();
    // To the default pressure with the default gas.
    vessel->setPressureSetting(0.0);
    vessel->setHeadspaceGasId(0);
    auto model = std::make_unique<BatchVentModel>(vesselContentsAtStart(vessel, handed, getStartTime()));
    model->setOperation(this);
    model->setBatchNumber(batch);
    // A time of 0 is ignored by the model, which then takes a default flow rate and derives the
    // duration from it.
    model->setVentTime(ventTime_);
    // Without exhaust data this call is left out, and the model is given no labels or category for
    // its stream.
    if (exhaust_)
      model->setExhaustStreamData(exhaust_->getStreamField100092(), exhaust_->getStreamLabel(),
                                  exhaust_->getStreamField100091());
    model->run();
    return model;
  });
}

BatchVentOpenClose::BatchVentOpenClose(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchVentOpenClose::~BatchVentOpenClose() = default;

void BatchVentOpenClose::readData(dao::Database*) {
  const long stepID = getStepId();
  Array<std::string> settings;
  Array<EquipmentUnitList> units;
  const long groupID = findGroup(stepID, kOpenCloseGroup, -1);
  // The group alone makes the data valid, even when it has no rows; simulate then changes nothing.
  setDataValid(groupID != op::kMissingId);
  // The step id is cast to unsigned below, where a negative id would become a huge number.
  if (groupID != op::kMissingId && stepID >= 0) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    const auto step = static_cast<unsigned long>(stepID);
    Array<long> ids;
    if (fields->OpenSet(step, groupID, 100094))
      for (; !fields->IsEOF(); fields->MoveNext())
        if (fields->m_LongValue != op::kMissingId) ids.add(fields->m_LongValue);
    // Opening this set reuses the same shared object, so the unit walk has to be finished by now.
    // Empty settings are kept, since each one holds a position.
    if (fields->OpenSet(step, groupID, 100093))
      for (; !fields->IsEOF(); fields->MoveNext()) settings.add(fields->m_StringValue);
    // The units are resolved after the walk: resolving may use the shared field set.
    for (long id : ids) units.add(getFieldEquipmentUnits(100094, groupID, id, unitKindForField(100094)));
  }
  // Assigned outside the branch, so a read without the group empties both lists.
  settings_ = settings;
  units_ = units;
}

int BatchVentOpenClose::simulate(int batch) {
  return simulateFrame(batch, [this](Contents*) -> std::unique_ptr<Model> {
    for (int i = 0; i < units_.getCount(); ++i) {
      auto* unit = dynamic_cast<EquipmentUnit*>(units_[i].getCurrentUnit());
      // Rows that are not batch units are skipped, but the index still advances, so later units
      // keep their own settings.
      if (!unit || !equalsIgnoreCase(unit->getUnitType(), "Batch")) continue;
      unit->setPressureSetting(0.0);
      unit->setHeadspaceGasId(0);
      // A unit row without a setting closes, as an empty setting does.
      const bool open = i < settings_.getCount() && equalsIgnoreCase(settings_[i], "Open");
      // With three batch units and the settings "open" and "Close", the first is opened, the
      // second closed, and the third closed for want of a setting.
      if (open)
        unit->enableDefaultPressure();
      else
        unit->disableDefaultPressure();
    }
    return nullptr;
  });
}

}  // namespace bw
