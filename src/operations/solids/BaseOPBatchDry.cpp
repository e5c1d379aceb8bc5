/*
 * Loads the settings that batch drying operations share from the parameter store into the fields
 * that derived operations pass on to their models. A derived class starts the pass with
 * readDryingGroups, which takes the dryer group, the receiver transfer, the moisture record, the
 * condenser and the utilities in turn and calls two virtual hooks on the way. Dryer and condenser
 * fields keep their earlier values when their group is missing.
 */
#include "operations/solids/BaseOPBatchDry.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw {

namespace {

constexpr long kMoistureGroup = 200158;
constexpr long kCondenserGroup = 200031;
constexpr long kHeatingUtilityIndex = 300041;
constexpr long kCondenserUtilityIndex = 300015;

}  // namespace

BaseOPBatchDry::BaseOPBatchDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BaseOPBatchDry::~BaseOPBatchDry() = default;

// The cast gives null for an empty list or a unit of another type, so callers have to test the
// result.
EquipmentUnit* BaseOPBatchDry::getDryerUnit() const {
  return dynamic_cast<EquipmentUnit*>(dryerUnits_.getCurrentUnit());
}

EquipmentUnit* BaseOPBatchDry::getCondenserUnit() const {
  return dynamic_cast<EquipmentUnit*>(condenserUnits_.getCurrentUnit());
}

void BaseOPBatchDry::readDryingGroups(long dryerGroupType) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long dryerGroup = findGroup(stepID, dryerGroupType, -1);
  if (dryerGroup != op::kMissingId) {
    readFieldEquipment(100094, &dryerUnits_, this, fields, stepID, dryerGroup);
    readAuxiliaryUnits(stepID, dryerGroup);
    readFieldValue(100065, &dryingTemperature_, fields, stepID, dryerGroup, true);
    readFieldValue(100051, &dryingPressure_, fields, stepID, dryerGroup, true);
    readOwnDryerFields(stepID, dryerGroup);
    readGivenValue(100233, &massFlux_, stepID, dryerGroup);
    readGivenValue(100232, &area_, stepID, dryerGroup);
    readFieldValue(100068, &dryingTime_, fields, stepID, dryerGroup, true);
    readFieldValue(100047, &productRecovery_, fields, stepID, dryerGroup, true);
  }
  // Stands outside the group test so that a missing dryer group reaches it too; without a dryer
  // unit the data are marked invalid, but the other groups are still read.
  setDataValid(getDryerUnit() != nullptr);
  readOwnGroups(stepID);

  transfer_ = readTransferSpec(stepID, -1);
  moisture_ = readComponentSpec(stepID, kMoistureGroup, -1);
  const long condenserGroup = findGroup(stepID, kCondenserGroup, -1);
  if (condenserGroup != op::kMissingId) {
    readFieldEquipment(100012, &condenserUnits_, this, fields, stepID, condenserGroup);
    readAuxiliaryUnits(stepID, condenserGroup);
    readFieldValue(100051, &condenserPressure_, fields, stepID, condenserGroup, true);
    readFieldValue(100046, &condenserTemperature_, fields, stepID, condenserGroup, true);
  }
  heatingUtility_ = readUtility(stepID, kHeatingUtilityIndex);
  // Tests the condenser units read just above, so it has to follow them.
  if (getCondenserUnit()) condenserUtility_ = readUtility(stepID, kCondenserUtilityIndex);
}

void BaseOPBatchDry::readGivenValue(long fieldTypeID, double* value, long stepID, long groupID) {
  // If the mark is still there after the read, *value is left alone, so a default other than the
  // mark, such as the 0 of the gas humidity, survives a row without a value.
  double read = kParameterNotGiven;
  readFieldValue(fieldTypeID, &read, CFieldDataSet::Instance(), stepID, groupID, true);
  if (read != kParameterNotGiven) *value = read;
}

void BaseOPBatchDry::readAuxiliaryUnits(long stepID, long groupID) {
  // Read into a local list because the dryer and condenser groups can both name auxiliary units:
  // an empty result keeps the units found earlier, a filled one replaces them.
  EquipmentUnitList units;
  readFieldEquipment(100088, &units, this, CFieldDataSet::Instance(), stepID, groupID);
  if (units.getCurrentUnit()) auxiliaryUnits_ = units;
}

}  // namespace bw
