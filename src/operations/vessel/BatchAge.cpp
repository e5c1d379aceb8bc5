/*
 * Loads a step's ageing parameters and builds a new BatchAgeModel from them for each simulate.
 * readData fills the members and decides whether the data is valid; simulate only passes those
 * members on, so readData has to come first. simulateFrame surrounds the calculation and calls
 * back for a model, which the callback returns already run.
 */
#include "operations/vessel/BatchAge.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchAgeModel.h"

namespace bw {

namespace {

constexpr long kAgeGroup = 200018;
constexpr long kComponentGroup = 200003;
constexpr long kHeatEffectGroup = 200007;
constexpr long kOperationUtilityIndex = 300041;

}  // namespace

BatchAge::BatchAge(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchAge::~BatchAge() = default;

// Null when the list's current unit is not an EquipmentUnit, which readData treats as invalid
// data.
EquipmentUnit* BatchAge::getVessel() const { return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit()); }

void BatchAge::readData(dao::Database*) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kAgeGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
    readFieldValue(100068, &ageTime_, fields, stepID, groupID, true);
    readFieldValue(100065, &ageTemperature_, fields, stepID, groupID, true);
  }
  // The group alone is not enough: the model needs a vessel to hold.
  setDataValid(groupID != op::kMissingId && getVessel() != nullptr);
  // These reads stand outside the age group's test, so they are refreshed even when that group is
  // missing.
  componentSpec_ = readComponentSpec(stepID, kComponentGroup, -1);
  utility_ = readUtility(stepID, kOperationUtilityIndex);
  readHeatEffect(stepID);
}

void BatchAge::readHeatEffect(long stepID) {
  // Cleared first, so that a key component from an earlier read does not outlive the removal of
  // its group or field.
  keyComponent_.reset();
  const long groupID = findGroup(stepID, kHeatEffectGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldText(100022, &heatEffectBasis_, fields, stepID, groupID);
  readFieldValue(100132, &specificHeatEffect_, fields, stepID, groupID, true);
  long componentID = op::kMissingId;
  readFieldLong(100031, &componentID, fields, stepID, groupID);
  if (componentID != op::kMissingId) keyComponent_ = std::make_unique<PureComponent>(componentID);
}

int BatchAge::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    // The starting contents are worked out inside the callback because `handed` is known only when
    // simulateFrame calls it.
    auto model = std::make_unique<BatchAgeModel>(vesselContentsAtStart(getVessel(), handed, getStartTime()), ageTime_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    // An age temperature still at 1e35 is refused by the setter, and the model keeps the vessel's
    // own temperature.
    model->setTemperature(ageTemperature_);
    applyComponentPercents(componentSpec_.get(), *model);
    if (utility_) model->setUtility(*utility_);
    // A plain pointer is passed; the operation goes on owning the component.
    if (keyComponent_) model->setKeyComponent(keyComponent_.get());
    model->setHeatEffectBasis(heatEffectBasis_);
    model->setSpecificHeatEffect(specificHeatEffect_);
    model->run();
    return model;
  });
}

}  // namespace bw
