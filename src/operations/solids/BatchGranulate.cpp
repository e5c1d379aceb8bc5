/*
 * Reads a granulation step's stored parameters into fields and, for a batch, hands them to a newly
 * built BatchGranulateModel. readData has to come first, since simulate and scale work only on
 * what it left. A value the data lack stays at kNotGiven or a null pointer, and the model then
 * chooses its own default or leaves that part out. Units are kept as lists and resolved through
 * currentUnitOf when asked for, so simulate does not hold on to a unit found at reading time.
 */
#include "operations/solids/BatchGranulate.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchGranulateModel.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kGranulatorGroup = 200107;
constexpr long kGranulationGasGroup = 200098;
constexpr long kGranulationFeedIndex = 300032;
constexpr long kGranulationProductIndex = 300046;
constexpr long kGranulationGasOutletIndex = 300050;
constexpr long kGranulationCondenserIndex = 300051;

}  // namespace

BatchGranulate::BatchGranulate(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchGranulate::~BatchGranulate() = default;

EquipmentUnit* BatchGranulate::getGranulatorUnit() const { return currentUnitOf(granulatorUnits_); }
EquipmentUnit* BatchGranulate::getSourceUnit() const { return currentUnitOf(sourceUnits_); }
EquipmentUnit* BatchGranulate::getGasSourceUnit() const { return currentUnitOf(gasSourceUnits_); }

void BatchGranulate::readData(dao::Database*) {
  const long stepID = getStepId();
  readGranulatorGroup(stepID);
  feedTransfer_ = readTransferSpec(stepID, kGranulationFeedIndex);
  productTransfer_ = readTransferSpec(stepID, kGranulationProductIndex);
  charges_ = readChargeList();
  // Replaced, never appended to: a second read equals the first.
  sizes_ = readSizeDistribution(*this, stepID);
  readGasGroup(stepID);
  gasOutlet_ = readTransferSpec(stepID, kGranulationGasOutletIndex);
  condenser_ = readTransferSpec(stepID, kGranulationCondenserIndex);
  gasUtility_ = readUtility(stepID, -1);
  heat_ = readSolidsHeatGroups(*this, stepID);
  // Only the granulator and the source vessel decide validity; a step without gas, transfers,
  // condenser or charges still counts as valid.
  setDataValid(getGranulatorUnit() != nullptr && getSourceUnit() != nullptr);
  // A null step, or one that is not a Step, fails the cast and the operation is simply not
  // registered for scaling.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// The fields are reset before the group is looked up, so the early return for a missing group
// cannot leave values from an earlier read. The time resets to 0 and not to kNotGiven; the model's
// setter refuses 0, which leaves the model to work the time out.
void BatchGranulate::readGranulatorGroup(long stepID) {
  granulatorUnits_ = EquipmentUnitList();
  sourceUnits_ = EquipmentUnitList();
  granulationTime_ = 0.0;
  transferFlowRate_ = pressure_ = averageParticleSize_ = finalMoisture_ = percentRetained_ = kNotGiven;
  transferFlowRateUnit_.clear();
  const long group = findGroupOrNoteFault(stepID, kGranulatorGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &granulatorUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, group);
  readFieldValue(100068, &granulationTime_, fields, stepID, group);
  // The rate stays in its own unit with the unit's text beside it: converting it to moles takes
  // the source's molecular weight and density, which the model has only once it holds the source
  // contents.
  readFieldValueWithUnit(100018, &transferFlowRate_, &transferFlowRateUnit_, fields, stepID, group, true);
  readFieldValue(100237, &averageParticleSize_, fields, stepID, group, true);
  readFieldValue(100051, &pressure_, fields, stepID, group, true);
  readFieldValue(100048, &finalMoisture_, fields, stepID, group, true);
  readFieldValue(100047, &percentRetained_, fields, stepID, group, true);
}

void BatchGranulate::readGasGroup(long stepID) {
  dryingGas_.reset();
  gasSourceUnits_ = EquipmentUnitList();
  gasFilterUnits_ = EquipmentUnitList();
  gasFlow_ = gasPressure_ = gasTemperature_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kGranulationGasGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  long materialID = kMissingId;
  readFieldLong(100041, &materialID, fields, stepID, group);
  // Without a material id dryingGas_ stays null, and simulate then leaves the model's gas material
  // untouched.
  if (materialID != kMissingId) {
    dryingGas_ = std::make_unique<Material>();
    dryingGas_->createFromMaterialID(materialID, -1);
  }
  readFieldEquipment(100030, &gasSourceUnits_, this, fields, stepID, group);
  std::string flowUnit;
  readFieldValueWithUnit(100080, &gasFlow_, &flowUnit, fields, stepID, group, true);
  // A volumetric flow converts without molecular weight or density, hence the two zeros; unlike
  // the transfer rate it can be settled here.
  gasFlow_ = convertUserToInternalUnits(flowUnit, gasFlow_, 0.0, 0.0);
  readFieldValue(100051, &gasPressure_, fields, stepID, group, true);
  readFieldValue(100065, &gasTemperature_, fields, stepID, group, true);
  readFieldEquipment(100134, &gasFilterUnits_, this, fields, stepID, group);
}

// The held feed transfer itself is changed, so the factor carries into later simulate calls and
// accumulates: scaling by 2 and then by 3 gives 6 times the amount, until readData replaces the
// record.
void BatchGranulate::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

int BatchGranulate::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    prepareCharges();
    auto model = std::make_unique<BatchGranulateModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setGranulatorUnit(getGranulatorUnit());
    model->setGranulationTime(granulationTime_);
    model->setTransferFlowRate(transferFlowRate_);
    model->setTransferFlowRateUnit(transferFlowRateUnit_);
    model->setPercentRetained(percentRetained_);
    // The source is taken as it stands at the operation's start, the same time to which the
    // transfer records below are refreshed.
    model->setInputContents(unitContentsAtStart(getSourceUnit(), start));
    if (feedTransfer_) {
      // The refresh comes before the setter because the model copies the record; a later refresh
      // would not reach it.
      refreshSolidsTransfer(*feedTransfer_, start, false);
      model->setFeedTransfer(*feedTransfer_);
    }
    model->setPressure(pressure_);
    model->setAverageParticleSize(averageParticleSize_);
    model->setChargeList(charges_);
    if (productTransfer_) {
      takeOutletContentsAtStart(*productTransfer_, start);
      model->setProductTransfer(*productTransfer_);
    }
    model->setSizeDistribution(sizes_);
    model->setFinalMoisture(finalMoisture_);
    if (dryingGas_) model->setDryingGasMaterial(*dryingGas_);
    if (EquipmentUnit* source = getGasSourceUnit()) model->setGasSourceUnit(source);
    if (EquipmentUnit* filter = currentUnitOf(gasFilterUnits_)) model->setGasFilterUnit(filter);
    model->setGasVolumetricFlow(gasFlow_);
    model->setGasPressure(gasPressure_);
    model->setGasTemperature(gasTemperature_);
    // The loop holds addresses of the members, so comparing with &gasOutlet_ tells which setter to
    // call. An absent record is skipped and stays null in the model, which routeGas reads as no
    // gas outlet or no condenser.
    for (const std::unique_ptr<TransferSpec>* route : {&gasOutlet_, &condenser_}) {
      if (!*route) continue;
      refreshSolidsTransfer(**route, start, true);
      if (route == &gasOutlet_) model->setGasOutlet(**route);
      else model->setCondenser(**route);
    }
    if (gasUtility_) model->setUtility(*gasUtility_);
    model->setHeatTerms(heatTermsOf(heat_));
    model->setHeatLossText(heat_.lossText);
    // The run comes after every setter, as the calculation reads only what they stored.
    model->run();
    return model;
  });
}

}  // namespace bw
