/*
 * Carries the stored fields of a heat-to-reflux operation into its model and the model's profile
 * back out. readData fills the members, and simulate hands them to a new model for each run
 * through the callback given to simulateFrame. writeOperationDetails later plots the temperature
 * profile.
 */
#include "operations/thermal/BatchHeatToReflux.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/thermal/BatchHeatToRefluxAndAgeModel.h"

namespace bw {

namespace {

constexpr long kVesselGroup = 200052;
constexpr long kCondenserGroup = 200031;
constexpr long kCirculationRateField = 100018;
constexpr long kHeatingUtilityIndex = 300041;
constexpr long kCondenserUtilityIndex = 300015;
constexpr long kTemperaturePlot = 1;

}  // namespace

BatchHeatToReflux::BatchHeatToReflux(long operationID, const std::string& label, IUnitProcedure* owner)
    : VesselHeatingOperation(operationID, label, owner) {}

BatchHeatToReflux::~BatchHeatToReflux() = default;

EquipmentUnit* BatchHeatToReflux::getCondenser() const {
  // Null when the current unit is not an EquipmentUnit.
  return dynamic_cast<EquipmentUnit*>(condensers_.getCurrentUnit());
}

void BatchHeatToReflux::readCondenserGroup() {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kCondenserGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Preset to the missing mark, so that the test after the read can tell whether the field named a
  // condenser; if not, the unit list is left alone.
  long condenserID = op::kMissingId;
  readFieldLong(100012, &condenserID, fields, stepID, groupID);
  if (condenserID != op::kMissingId)
    condensers_ = getFieldEquipmentUnits(100012, groupID, condenserID, unitKindForField(100012));
  readFieldValue(100051, &condenserPressure_, fields, stepID, groupID, true);
  readFieldValue(100046, &condenserTemperature_, fields, stepID, groupID, true);
}

void BatchHeatToReflux::readData(dao::Database*) {
  const long stepID = getStepId();
  const long groupID = readVesselGroup(kVesselGroup);
  // Without the group the times keep their values, at first 0 and 1e35. The model takes an age
  // time of 1e35 as not given and puts in its default, while an age time of 0 means no ageing.
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldValue(100068, &heatingTime_, fields, stepID, groupID, true);
    readFieldValue(100135, &ageTime_, fields, stepID, groupID, true);
  }
  readCondenserGroup();
  readExchangerGroup(kCirculationRateField);
  heatingUtility_ = readUtility(stepID, kHeatingUtilityIndex);
  condenserUtility_ = readUtility(stepID, kCondenserUtilityIndex);
  readComponentSpec();
}

int BatchHeatToReflux::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchHeatToRefluxAndAgeModel>();
    model->setContents(startingContents(handed));
    model->setOperation(this);
    model->setBatchNumber(batch);
    // The model copies the condenser utility it is given, so a run does not change the one read
    // from the fields. A utility that was not read is simply not set.
    if (heatingUtility_) model->setUtility(*heatingUtility_);
    if (condenserUtility_) model->setCondenserUtility(*condenserUtility_);
    model->setAgeTime(ageTime_);
    model->setHeatingTime(heatingTime_);
    model->setCondenserUnit(getCondenser());
    model->setCondenserTemperature(condenserTemperature_);
    model->setCondenserPressure(condenserPressure_);
    model->setAgitatorSpeed(agitatorSpeed_);
    configure(*model);
    // All settings must be made before this call, since it does the whole calculation;
    // keepProfiles has to follow it because the profiles are filled during the run.
    model->runVariant(static_cast<int>(getModelTypeId()));
    keepProfiles(*model);
    return model;
  });
}

bool BatchHeatToReflux::writeOperationDetails() {
  if (!Operation::writeOperationDetails()) return false;
  // No profile to plot still counts as success; false is kept for details or a plot that could not
  // be written.
  if (temperatureProfile_.isEmpty()) return true;
  return writeProfilePlot(kTemperaturePlot, temperatureProfile_, "Temperature", 0.0, 0.0);
}

}  // namespace bw
