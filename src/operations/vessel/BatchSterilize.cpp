/*
 * Reads the settings for sterilizing one vessel's contents and runs a model on them. readData
 * collects the vessel, temperatures and phase times from one group, the yield lists from another
 * and the two utilities by their indexes; simulate hands all of it to a new BatchSterilizeModel
 * within simulateFrame.
 */
#include "operations/vessel/BatchSterilize.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/framework/YieldLists.h"
#include "operations/vessel/BatchSterilizeModel.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw {

namespace {

constexpr long kSterilizeGroup = 200080;
constexpr long kYieldGroup = 200015;
constexpr long kHeatingUtilityIndex = 300036;
constexpr long kCoolingUtilityIndex = 300037;

}  // namespace

BatchSterilize::BatchSterilize(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchSterilize::~BatchSterilize() = default;

// Null when there is no current unit or it is not an EquipmentUnit, which readData treats as
// invalid data.
EquipmentUnit* BatchSterilize::getVessel() const { return dynamic_cast<EquipmentUnit*>(vessel_.getCurrentUnit()); }

void BatchSterilize::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long groupID = findGroup(stepID, kSterilizeGroup, -1);
  if (groupID != op::kMissingId) {
    readFieldEquipment(100094, &vessel_, this, fields, stepID, groupID);
    readFieldValue(100065, &sterilizationTemperature_, fields, stepID, groupID, true);
    readFieldValue(100164, &finalTemperature_, fields, stepID, groupID, true);
    readFieldValue(100162, &heatUpTime_, fields, stepID, groupID, true);
    readFieldValue(100163, &coolDownTime_, fields, stepID, groupID, true);
    readFieldValue(100029, &holdTime_, fields, stepID, groupID, true);
  }
  // Validity rests on the group and its vessel alone. The yields and utilities are read afterwards
  // and do not change it, so they may be absent.
  setDataValid(groupID != op::kMissingId && getVessel() != nullptr);
  const YieldLists yields = readYieldLists(*this, fields, stepID, findGroup(stepID, kYieldGroup, -1));
  // The three lists come from a single read and are handed to the model together; replace them
  // together.
  components_ = yields.components;
  componentPhases_ = yields.phases;
  massFractions_ = yields.fractions;
  heatingUtility_ = readUtility(stepID, kHeatingUtilityIndex);
  coolingUtility_ = readUtility(stepID, kCoolingUtilityIndex);
}

int BatchSterilize::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchSterilizeModel>();
    model->setContents(vesselContentsAtStart(getVessel(), handed, getStartTime()));
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setComponentYields(components_, componentPhases_, massFractions_);
    // The utility pointers may be null, and the model is then not given one; the test must stay
    // ahead of the dereference.
    if (heatingUtility_) model->setHeatingUtility(*heatingUtility_);
    if (coolingUtility_) model->setCoolingUtility(*coolingUtility_);
    // Temperatures and times are passed as read, including the 1e35 of a missing row.
    model->setSterilizationTemperature(sterilizationTemperature_);
    model->setFinalTemperature(finalTemperature_);
    model->setHeatUpTime(heatUpTime_);
    model->setHoldTime(holdTime_);
    model->setCoolDownTime(coolDownTime_);
    model->run();
    return model;
  });
}

}  // namespace bw
