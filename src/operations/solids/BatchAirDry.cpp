/*
 * Turns the stored settings of an air drying step into a configured model and runs it. Reading
 * goes through the base class's pass, which calls back readOwnGroups for the drying gas and the
 * extra heat. Each simulation then hands the fields, as read, to a fresh BatchAirDryModel, whose
 * setters screen the values and whose run fills in defaults for what was not given.
 */
#include "operations/solids/BatchAirDry.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/solids/BatchAirDryModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kAirDryerGroup = 200106;
constexpr long kDryingGasGroup = 200098;
constexpr long kExtraHeatGroup = 200085;

}  // namespace

BatchAirDry::BatchAirDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : BaseOPBatchDry(operationID, label, owner) {}

BatchAirDry::~BatchAirDry() = default;

EquipmentUnit* BatchAirDry::getGasSourceUnit() const { return currentUnitOf(gasSourceUnits_); }

void BatchAirDry::readData(dao::Database*) {
  readDryingGroups(kAirDryerGroup);
  // Without a step of type Step the operation is read all the same but not registered.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchAirDry::readOwnGroups(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Dropped first, so that a repeated read that finds no gas group or material does not go on with
  // the earlier gas.
  gasMaterial_.reset();
  const long gasGroup = findGroup(stepID, kDryingGasGroup, -1);
  if (gasGroup != kMissingId) {
    long materialID = kMissingId;
    readFieldLong(100041, &materialID, fields, stepID, gasGroup);
    if (materialID != kMissingId) {
      gasMaterial_ = std::make_unique<Material>();
      gasMaterial_->createFromMaterialID(materialID, -1);
    }
    double flow = kNotGiven;
    std::string unit;
    readFieldValueWithUnit(100080, &flow, &unit, fields, stepID, gasGroup, true);
    // Number and unit are stored together, since the number means nothing without its unit. The
    // conversion waits for the model, which knows the gas's molecular weight and density.
    if (flow != kNotGiven) {
      gasFlow_ = flow;
      gasFlowUnit_ = unit;
    }
    readGivenValue(100046, &heatedGasTemperature_, stepID, gasGroup);
    // Stays 0 when the row gives nothing; the model takes 0 as not given and uses its default
    // humidity.
    readGivenValue(100245, &gasHumidity_, stepID, gasGroup);
    readFieldText(100264, &gasType_, fields, stepID, gasGroup);
    // A missing row clears the lists.
    readFieldEquipment(100023, &gasAuxiliaryUnits_, this, fields, stepID, gasGroup);
    readFieldEquipment(100030, &gasSourceUnits_, this, fields, stepID, gasGroup);
  }
  const long heatGroup = findGroup(stepID, kExtraHeatGroup, -1);
  if (heatGroup != kMissingId) {
    readFieldText(100022, &heatInputText_, fields, stepID, heatGroup);
    readFieldValue(100184, &heatInputRate_, fields, stepID, heatGroup, true);
    readFieldValue(100190, &referenceArea_, fields, stepID, heatGroup, true);
  }
}

int BatchAirDry::simulate(int batch) {
  // The function's Contents argument is not used: the model starts from the dryer's contents at
  // this operation's start time.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents dryer = unitContentsAtStart(getDryerUnit(), getStartTime());
    auto model = std::make_unique<BatchAirDryModel>(&dryer);
    model->setOperation(this);
    model->setBatchNumber(batch);
    giveReceiver(*model);
    model->setPercentProductRecovered(productRecovery_);
    if (moisture_) {
      // A percent outside 0 to below 100, such as the 1e35 mark, is ignored by the setter.
      model->setFinalPercentMoisture(moisture_->getMoisturePercent());
      model->setCriticalMoisture(moisture_->getValue100228());
      model->setEquilibriumMoisture(moisture_->getValue100229());
      model->setMoistureBasis(moisture_->getText100231());
      model->setCakeTemperature(moisture_->getValue100065());
    }
    if (gasMaterial_) model->setDryingGasMaterial(*gasMaterial_);
    model->setDryingGasFlowRate(gasFlow_);
    model->setDryingGasFlowRateUnit(gasFlowUnit_);
    model->setHeatedGasTemperature(heatedGasTemperature_);
    model->setGasHumidity(gasHumidity_);
    model->setDryingGasType(gasType_);
    if (EquipmentUnit* auxiliary = currentUnitOf(gasAuxiliaryUnits_)) model->setGasAuxiliaryUnit(auxiliary);
    if (EquipmentUnit* source = getGasSourceUnit()) model->setDryingGasSourceUnit(source);
    model->setDryingTemperature(dryingTemperature_);
    model->setDryingPressure(dryingPressure_);
    model->setDryingTime(dryingTime_);
    model->setHeatInputRate(heatInputRate_);
    model->setHeatInputText(heatInputText_);
    model->setReferenceArea(referenceArea_);
    model->setConstantMassFluxRate(massFlux_);
    model->setDryingArea(area_);
    giveCondenserAndHeating(*model);
    // Has to come last, since the run works with whatever has been set by then; the model type
    // decides whether the drying time is calculated from a constant rate.
    model->runForModelType(static_cast<int>(getModelTypeId()));
    return model;
  });
}

}  // namespace bw
