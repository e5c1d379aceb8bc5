/*
 * Turns a step's stored parameters into a run of BatchPulverizeModel. readData fills the members
 * and must come before simulate, which builds a new model for the batch, hands the members to it
 * and runs it. Inputs that were not given travel on as 1e35, or 0 for the pulverize time, and the
 * model's setters ignore them, so fallback values are settled in the model and not here. Contents
 * and transfers are tied to the operation's start time in simulate, not when the data are read.
 */
#include "operations/solids/BatchPulverize.h"

#include <string>

#include "database/FieldDataSet.h"
#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchPulverizeModel.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kPulverizerGroup = 200104;
// Both gases are stored under this one group id; the next two index values tell the pulverize gas
// from the feed gas.
constexpr long kPulverizeGasGroup = 200098;
constexpr long kPulverizeGasIndex = 300044;
constexpr long kPulverizeFeedGasIndex = 300045;
constexpr long kPulverizeFeedIndex = 300032;
constexpr long kPulverizeProductIndex = 300046;
constexpr long kPulverizeExhaustIndex = 300050;

// A null material leaves the model's Material as constructed. The model recognises a gas that was
// not given by its component count of 0, so no separate flag is passed.
BatchPulverizeModel::Gas modelGasOf(const BatchPulverize::GasInputs& inputs) {
  BatchPulverizeModel::Gas gas;
  if (inputs.material) gas.material = *inputs.material;
  gas.unit = currentUnitOf(inputs.units);
  gas.flowRate = inputs.flowRate;
  gas.pressure = inputs.pressure;
  gas.temperature = inputs.temperature;
  return gas;
}

}  // namespace

BatchPulverize::BatchPulverize(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchPulverize::~BatchPulverize() = default;

EquipmentUnit* BatchPulverize::getPulverizerUnit() const { return currentUnitOf(pulverizerUnits_); }
EquipmentUnit* BatchPulverize::getSourceUnit() const { return currentUnitOf(sourceUnits_); }

void BatchPulverize::readData(dao::Database*) {
  const long stepID = getStepId();
  CVNPureCompPropertiesSet::Instance();
  readPulverizerGroup(stepID);
  feedTransfer_ = readTransferSpec(stepID, kPulverizeFeedIndex);
  sizes_ = readSizeDistribution(*this, stepID);
  productTransfer_ = readTransferSpec(stepID, kPulverizeProductIndex);
  heat_ = readSolidsHeatGroups(*this, stepID);
  pulverizeGas_ = readGasGroup(stepID, kPulverizeGasIndex);
  feedGas_ = readGasGroup(stepID, kPulverizeFeedGasIndex);
  exhaustTransfer_ = readTransferSpec(stepID, kPulverizeExhaustIndex);
  // Without a source there is nothing to grind.
  setDataValid(getPulverizerUnit() != nullptr && getSourceUnit() != nullptr);
  // A step of another type, or none, makes the cast null and the operation is then simply not
  // registered for scaling.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// The reset comes before the group lookup, so a missing group leaves both unit lists empty and
// readData marks the data invalid.
void BatchPulverize::readPulverizerGroup(long stepID) {
  // A second read starts where the first did.
  pulverizerUnits_ = EquipmentUnitList();
  sourceUnits_ = EquipmentUnitList();
  // Here 0 stands for not given, unlike the 1e35 of the other values; the model's setter drops
  // both.
  pulverizeTime_ = 0.0;
  feedFlowRate_ = kNotGiven;
  feedFlowRateUnit_.clear();
  maximumParticleSize_ = kNotGiven;
  operatingTemperature_ = kNotGiven;
  productPercent_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kPulverizerGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &pulverizerUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, group);
  readFieldValue(100068, &pulverizeTime_, fields, stepID, group);
  // The rate keeps its own unit because turning it into kmol/s needs the source's molecular weight
  // and density, which the model has.
  readFieldValueWithUnit(100018, &feedFlowRate_, &feedFlowRateUnit_, fields, stepID, group, true);
  readFieldValue(100237, &maximumParticleSize_, fields, stepID, group, true);
  readFieldValue(100065, &operatingTemperature_, fields, stepID, group, true);
  readFieldValue(100047, &productPercent_, fields, stepID, group, true);
}

// Starts from a fresh GasInputs, so a missing group or field answers with not-given values and
// nothing survives from an earlier read.
BatchPulverize::GasInputs BatchPulverize::readGasGroup(long stepID, long groupIndex) {
  GasInputs gas;
  const long group = findGroupOrNoteFault(stepID, kPulverizeGasGroup, groupIndex);
  if (group == kMissingId) return gas;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  long materialID = kMissingId;
  readFieldLong(100041, &materialID, fields, stepID, group);
  if (materialID != kMissingId) {
    gas.material = std::make_unique<Material>();
    // A gas nobody knows would quietly become the default gas.
    if (!gas.material->createFromMaterialID(materialID, -1)) {
      noteBadReference(100041, group, materialID, unmadeMaterialFault(materialID));
      // With the fault noted, the gas goes on as if no material had been given, while its unit,
      // flow, pressure and temperature are still read.
      gas.material.reset();
    }
  }
  readFieldEquipment(100030, &gas.units, this, fields, stepID, group);
  std::string flowUnit;
  readFieldValueWithUnit(100080, &gas.flowRate, &flowUnit, fields, stepID, group, true);
  // Converted here, unlike the feed rate, because the model multiplies it directly by a duration
  // in seconds: 0.5 m3/s over 100 s is 50 m3.
  gas.flowRate = convertUserToInternalUnits(flowUnit, gas.flowRate, 0.0, 0.0);
  readFieldValue(100051, &gas.pressure, fields, stepID, group, true);
  readFieldValue(100065, &gas.temperature, fields, stepID, group, true);
  return gas;
}

// Gas flows and a given pulverize time stay as they are. When the time comes from the feed rate
// instead, doubling the feed amount doubles the time and with it both gas volumes.
void BatchPulverize::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

int BatchPulverize::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchPulverizeModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setPulverizerUnit(getPulverizerUnit());
    model->setSourceContents(unitContentsAtStart(getSourceUnit(), start));
    if (feedTransfer_) {
      // The model stores a copy of the spec, so the refresh has to come first; a later one would
      // not reach the model. The two outlets below follow the same order.
      refreshSolidsTransfer(*feedTransfer_, start, false);
      model->setFeedTransfer(*feedTransfer_);
    }
    model->setPulverizeTime(pulverizeTime_);
    model->setFeedFlowRate(feedFlowRate_);
    model->setFeedFlowRateUnit(feedFlowRateUnit_);
    model->setOperatingTemperature(operatingTemperature_);
    if (productTransfer_) {
      takeOutletContentsAtStart(*productTransfer_, start);
      model->setProductTransfer(*productTransfer_);
    }
    model->setSizeDistribution(sizes_);
    model->setMaximumParticleSize(maximumParticleSize_);
    model->setProductPercent(productPercent_);
    // Passed as a bare pointer into heat_, so heat_ must not be read again while the model still
    // uses it.
    model->setKeyComponent(heat_.keyComponent.get());
    model->setHeatEffectBasis(heat_.effectBasis);
    model->setSpecificHeatEffect(heat_.specificHeatEffect);
    model->setHeatLossRate(heat_.lossRate);
    model->setHeatLossReferenceArea(heat_.referenceArea);
    model->setPulverizeGas(modelGasOf(pulverizeGas_));
    model->setFeedGas(modelGasOf(feedGas_));
    if (exhaustTransfer_) {
      takeOutletContentsAtStart(*exhaustTransfer_, start);
      model->setExhaustTransfer(*exhaustTransfer_);
    }
    // Runs after the last setter, since the calculation works from what the setters stored; the
    // frame receives a model that has already run.
    model->run();
    return model;
  });
}

}  // namespace bw
