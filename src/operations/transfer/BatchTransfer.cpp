#include "operations/transfer/BatchTransfer.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchTransferModel.h"
#include "operations/transfer/PhaseChange.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnitsGroup = 200024;
constexpr long kCakeGroup = 200158;
constexpr long kDistributionGroup = 200003;
constexpr long kTransferGroup = 200009;
constexpr long kOperationUtilityIndex = 300041;

EquipmentUnit* currentUnit(const EquipmentUnitList& units) {
  return dynamic_cast<EquipmentUnit*>(units.getCurrentUnit());
}

}  // namespace

BatchTransfer::BatchTransfer(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchTransfer::~BatchTransfer() = default;

void BatchTransfer::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // An edit that removed a unit or a value is seen: every read starts afresh.
  sourceUnits_.removeAll();
  destinationUnits_.removeAll();
  pipingUnits_.removeAll();
  elevation_ = 0.0;
  finalTemperature_ = op::kNotGiven;
  percentMoistureInCake_ = op::kNotGiven;
  percentSolidsInCake_ = op::kNotGiven;

  const long unitsGroup = findGroup(stepID, kUnitsGroup, -1);
  if (unitsGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100069, &destinationUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100100, &pipingUnits_, this, fields, stepID, unitsGroup);
    readFieldValue(100101, &elevation_, fields, stepID, unitsGroup, true);
    readFieldValue(100065, &finalTemperature_, fields, stepID, unitsGroup, true);
  }
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && destinationUnits_.getCurrentUnit() != nullptr);

  if (const std::unique_ptr<OperationComponentSpec> cake = readComponentSpec(stepID, kCakeGroup, -1)) {
    percentMoistureInCake_ = cake->getMoisturePercent();
    percentSolidsInCake_ = cake->getValue100049();
  }
  distribution_ = readComponentSpec(stepID, kDistributionGroup, -1);
  transferSpec_ = readTransferSpec(stepID, -1);
  utility_ = readUtility(stepID, kOperationUtilityIndex);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchTransfer::convertStoredQuantities(const Contents& source) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kTransferGroup, -1);
  if (groupID == op::kMissingId || stepID < 0) return;
  const bool withVapor = transferSpec_->getFlag100399();
  const double mw = withVapor ? source.getMolecularWeight() : source.getTransferMolecularWeight();
  const double density = withVapor ? source.getDensity() : source.getTransferDensity();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // The stored value of a field the group holds, converted; false for a field it lacks.
  const auto stored = [&](long fieldTypeID, double& value) {
    if (!fields->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID) || fields->IsEOF()) return false;
    value = convertUserToInternalUnits(fields->m_UOM, fields->m_DoubleValue, mw, density);
    return true;
  };
  double value = 0.0;
  if (stored(100004, value)) transferSpec_->setAmount(value);
  if (stored(100406, value)) transferSpec_->setParameter100406(value);
  if (stored(100018, value)) transferSpec_->setFlowRate(value);
}

void BatchTransfer::configureTransfer(BatchTransferModel& model, const Contents& source) {
  convertStoredQuantities(source);
  TransferSpec& spec = *transferSpec_;
  if (spec.getParameter100406() != op::kNotGiven) model.setTargetAmount(spec.getParameter100406(), spec.getUnitText100406());
  if (!equalsIgnoreCase(spec.getAmountUnit(), "Percent"))
    model.setAmount(spec.getAmount());
  else
    model.setPercent(spec.getAmount());
  model.setFlowRate(spec.getFlowRate());

  auto* passThrough = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100078());
  if (passThrough && passThrough->getUnitType() == "Batch")
    model.setPassThroughContents(unitContentsAtStart(passThrough, getStartTime()));
  if (auto* filter = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100134())) {
    model.setFilterContents(unitContentsAtStart(filter, getStartTime()));
    model.setPercentSolidsInCake(percentSolidsInCake_);
    model.setPercentMoistureInCake(percentMoistureInCake_);
  }
  if (auto* secondFilter = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100005()))
    model.setSecondFilterContents(unitContentsAtStart(secondFilter, getStartTime()));
  model.setStreamFields(spec.getStreamField100092(), spec.getStreamLabel(), spec.getStreamField100091());
  model.setLeadTime(spec.getParameter100061());
  model.setTransferTime(spec.getTransferTime());
  model.setProductFlag(spec.getFlag100017() ? 1 : 0);
  model.setIncludeVapor(spec.getFlag100399() ? 1 : 0);
}

int BatchTransfer::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(currentUnit(sourceUnits_), getStartTime());
    const Contents destination = unitContentsAtStart(currentUnit(destinationUnits_), getStartTime());
    auto model = std::make_unique<BatchTransferModel>(source, destination);
    model->setOperation(this);
    model->setBatchNumber(batch);
    if (transferSpec_) configureTransfer(*model, source);
    applyComponentDistribution(distribution_.get(), *model);
    model->setPipingUnit(currentUnit(pipingUnits_));
    model->setElevation(elevation_);
    model->setFinalTemperature(finalTemperature_);
    if (utility_) model->setUtility(*utility_);
    model->runCase(static_cast<int>(getModelTypeId()));
    return model;
  });
}

void BatchTransfer::scale(double factor) {
  if (!transferSpec_) return;
  const double target = transferSpec_->getParameter100406();
  if (target != op::kNotGiven && target > 1e-9)
    transferSpec_->setParameter100406(target * factor);
  else
    scaleTransferSpec(transferSpec_.get(), factor);
}

}  // namespace bw
