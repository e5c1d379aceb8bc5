/*
 * Reads the fields of a line-blowing step and runs BatchLineBlowModel on the two vessels they
 * name. readData fills the members and has to come before simulate, which passes them to a new
 * model on each call. The gas and exhaust records are optional: when one is absent, its setters
 * are skipped and the model works with its own starting values. The line stream is kept as a copy
 * for callers that ask after the run.
 */
#include "operations/transfer/BatchLineBlow.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchLineBlowModel.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

namespace {

constexpr long kBlowGroup = 200062;
constexpr long kGasGroup = 200004;

}  // namespace

BatchLineBlow::BatchLineBlow(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchLineBlow::~BatchLineBlow() = default;

void BatchLineBlow::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // An edit that removed a unit or a value is seen: every read starts afresh.
  sourceUnits_.removeAll();
  destinationUnits_.removeAll();
  blowTime_ = 0.0;
  blowPressure_ = 0.0;
  const long blowGroup = findGroup(stepID, kBlowGroup, -1);
  if (blowGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, blowGroup);
    readFieldEquipment(100069, &destinationUnits_, this, fields, stepID, blowGroup);
    readFieldValue(100068, &blowTime_, fields, stepID, blowGroup);
    readFieldValue(100051, &blowPressure_, fields, stepID, blowGroup);
  }
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && destinationUnits_.getCurrentUnit() != nullptr);
  // Has to follow the blow group, since the charge record is built with the blow pressure read
  // there. The reset leaves gas_ null when the step has no gas group.
  gas_.reset();
  const long gasGroup = findGroup(stepID, kGasGroup, -1);
  if (gasGroup != op::kMissingId) gas_ = std::make_unique<ChargeSpec>(this, stepID, gasGroup, op::kMissingId, blowPressure_);
  exhaust_ = readTransferSpec(stepID, -1);
}

int BatchLineBlow::simulate(int batch) {
  return simulateFrame(batch, [this](Contents*) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchLineBlowModel>(unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime()),
                                                      unitContentsAtStart(currentUnitOf(destinationUnits_), getStartTime()));
    model->setOperation(this);
    // Called even when the value is 0, because the model takes its default pressure and time
    // inside these two setters.
    model->setPressure(blowPressure_);
    model->setBlowTime(blowTime_);
    if (gas_) {
      model->setGasFlowRate(gas_->getFlowRate());
      model->setGasFlowRateUnit(gas_->getFlowRateUnit());
      model->setGasMaterial(gas_->getMaterial());
      model->setGasSource(gas_->getFirstUnit100019());
    }
    if (exhaust_) {
      model->setExhaustDestination(exhaust_->getDestinationUnit());
      model->setStreamFields(exhaust_->getStreamField100092(), exhaust_->getStreamLabel(),
                             exhaust_->getStreamField100091());
    }
    model->run();
    // Copied here because the lambda then gives the model away.
    lineStream_ = model->getLineStream();
    return model;
  });
}

}  // namespace bw
