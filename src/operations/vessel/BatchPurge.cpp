#include "operations/vessel/BatchPurge.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/MaterialPhases.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchPurgeModel.h"

namespace bw {

namespace {

constexpr long kPurgeGroup = 200044;

}  // namespace

BatchPurge::BatchPurge(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner), purgeGasID_(op::kMissingId) {}

BatchPurge::~BatchPurge() = default;

EquipmentUnit* BatchPurge::getVessel() const { return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit()); }

void BatchPurge::readData(dao::Database*) {
  const long stepID = getStepId();
  // An edit that removed a value or the vessel is seen: every read starts afresh.
  vessels_.removeAll();
  purgeGasID_ = op::kMissingId;
  purgeTime_ = volumetricFlowRate_ = 0.0;
  highPressureLimit_ = lowPressureLimit_ = finalPressure_ = numberOfPurges_ = op::kNotGiven;
  const long groupID = findGroup(stepID, kPurgeGroup, -1);
  setDataValid(false);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
  readFieldValue(100068, &purgeTime_, fields, stepID, groupID, true);
  long gas = op::kMissingId;
  readFieldLong(100041, &gas, fields, stepID, groupID);
  if (gas != op::kMissingId) {
    purgeGasID_ = gas;
    // The cycles fill and release the gas space: what is not gas would stay in no account.
    if (const std::string fault = materialPhaseFault(gas, GasUse::Only, "a purge fills the gas space with gas alone");
        !fault.empty())
      noteBadReference(100041, groupID, gas, fault);
  }
  // The store keeps this flow in its user unit; a volume flow needs no material to convert.
  std::string flowUnit;
  readFieldValueWithUnit(100080, &volumetricFlowRate_, &flowUnit, fields, stepID, groupID);
  volumetricFlowRate_ = convertUserToInternalUnits(flowUnit, volumetricFlowRate_, 0.0, 0.0);
  readFieldValue(100027, &highPressureLimit_, fields, stepID, groupID, true);
  readFieldValue(100036, &lowPressureLimit_, fields, stepID, groupID, true);
  readFieldValue(100136, &finalPressure_, fields, stepID, groupID, true);
  readFieldValue(100045, &numberOfPurges_, fields, stepID, groupID, true);
  setDataValid(getVessel() != nullptr);
}

int BatchPurge::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchPurgeModel>(vesselContentsAtStart(getVessel(), handed, getStartTime()),
                                                   purgeGasID_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    // In this order: the high limit meets the default low one, the low limit the high one set.
    model->setPurgeTime(purgeTime_);
    model->setVolumetricFlowRate(volumetricFlowRate_);
    model->setFinalPressure(finalPressure_);
    model->setHighPressureLimit(highPressureLimit_);
    model->setLowPressureLimit(lowPressureLimit_);
    model->setNumberOfPurges(numberOfPurges_);
    model->run();
    volumetricFlowRate_ = model->getVolumetricFlowRate();
    numberOfPurges_ = model->getNumberOfPurges();
    lowPressureLimit_ = model->getLowPressureLimit();
    highPressureLimit_ = model->getHighPressureLimit();
    purgeStream_ = model->getPurgeStream();
    purgeStream_.setOperation(this);
    return model;
  });
}

}  // namespace bw
