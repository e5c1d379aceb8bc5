/*
 * Reads a transfer through a heat exchanger from the database and turns it into one model run per
 * batch. readData fills the equipment lists, the utility and the transfer specification; simulate
 * later hands them to a fresh model with the source and destination contents at the start time.
 * Stored quantities are converted only during simulate, because that needs the molecular weight
 * and density of the source's material at that moment.
 */
#include "operations/thermal/BatchTransferHeatExchanger.h"

#include "database/FieldDataSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/thermal/BatchTransferHeatExchangerModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kExchangerTransferGroup = 200049;
constexpr long kTransferGroup = 200009;
constexpr long kOperationUtilityIndex = 300041;

}  // namespace

BatchTransferHeatExchanger::BatchTransferHeatExchanger(long operationID, const std::string& label,
                                                       IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchTransferHeatExchanger::~BatchTransferHeatExchanger() = default;

EquipmentUnit* BatchTransferHeatExchanger::getSource() const { return currentUnitOf(source_); }
EquipmentUnit* BatchTransferHeatExchanger::getDestination() const { return currentUnitOf(destination_); }
EquipmentUnit* BatchTransferHeatExchanger::getHeatExchanger() const { return currentUnitOf(heatExchanger_); }

void BatchTransferHeatExchanger::readData(dao::Database*) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kExchangerTransferGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100019, &source_, this, fields, stepID, groupID);
    readFieldEquipment(100069, &destination_, this, fields, stepID, groupID);
    readFieldEquipment(100023, &heatExchanger_, this, fields, stepID, groupID);
    readFieldText(100114, &flowArrangement_, fields, stepID, groupID);
    readFieldValue(100065, &outletTemperature_, fields, stepID, groupID, true);
  }
  // Must follow the reads above. The exchanger is not required: a missing one leaves the data
  // valid and reaches the model as a null unit.
  setDataValid(getSource() != nullptr && getDestination() != nullptr);
  utility_ = readUtility(stepID, kOperationUtilityIndex);
  transferSpec_ = readTransferSpec(stepID, -1);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchTransferHeatExchanger::scale(double factor) { scaleTransferSpec(transferSpec_.get(), factor); }

// Needs a non-null transferSpec_, which simulate checks before calling.
void BatchTransferHeatExchanger::applyTransferSpec(BatchTransferHeatExchangerModel& model, const Contents& source) {
  TransferSpec& spec = *transferSpec_;
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kTransferGroup, -1);
  // The store keeps both in the user's unit: they measure the source's material.
  if (groupID != op::kMissingId) {
    const double mw = source.getTransferMolecularWeight();
    const double density = source.getTransferDensity();
    double value = 0.0;
    // A quantity that cannot be read leaves the value readTransferSpec gave. A converted one is
    // written into the specification itself, so getTransferSpec() shows it after the run.
    if (readStoredQuantity(stepID, groupID, 100004, mw, density, value)) spec.setAmount(value);
    if (readStoredQuantity(stepID, groupID, 100018, mw, density, value)) spec.setFlowRate(value);
  }
  model.setFlowRate(spec.getFlowRate());
  // Only one of the two is set and the other stays 0 in the model, which is how the model tells
  // them apart: 40 with "Percent" moves 40 % of the condensed moles, 40 with another unit moves 40
  // kmol.
  if (equalsIgnoreCase(spec.getAmountUnit(), "Percent"))
    model.setPercent(spec.getAmount());
  else
    model.setAmount(spec.getAmount());
  model.setOutletStreamData(spec.getStreamField100092(), spec.getStreamLabel(), spec.getStreamField100091());
  auto* passThrough = dynamic_cast<BatchEquipmentUnit*>(spec.getFirstUnit100078());
  // Otherwise the model's pass-through contents keep no unit, and it records no states for them.
  if (passThrough && passThrough->getUnitType() == "Batch" && passThrough->getLastContentsAtStart())
    model.setPassThroughContents(*passThrough->getLastContentsAtStart());
  model.setDuration(spec.getTransferTime());
  model.setProductFlag(spec.getFlag100017() ? 1 : 0);
}

int BatchTransferHeatExchanger::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(getSource(), getStartTime());
    const Contents destination = unitContentsAtStart(getDestination(), getStartTime());
    // The model copies both contents, so it may outlive these locals when it is returned.
    auto model = std::make_unique<BatchTransferHeatExchangerModel>(&source, &destination);
    model->setOperation(this);
    model->setBatchNumber(batch);
    // Without a specification the model falls back on its default percent and default volumetric
    // flow.
    if (transferSpec_) applyTransferSpec(*model, source);
    if (utility_) model->setUtility(*utility_);
    // A missing temperature arrives as 1e35, which the setter ignores.
    model->setOutletTemperature(outletTemperature_);
    model->setHeatExchangerUnit(getHeatExchanger());
    model->setFlowArrangement(flowArrangement_);
    model->run();
    return model;
  });
}

}  // namespace bw
