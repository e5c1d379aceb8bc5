#include "operations/separation/BatchCentrifuge.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/OperationRecords.h"
#include "operations/separation/BatchFilterModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnitGroup = 200008;
constexpr long kTimeGroup = 200002;

}  // namespace

BatchCentrifuge::BatchCentrifuge(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCentrifuge::~BatchCentrifuge() = default;

EquipmentUnit* BatchCentrifuge::getSourceUnit() const { return currentUnitOf(sourceUnits_); }

EquipmentUnit* BatchCentrifuge::getCentrifugeUnit() const { return currentUnitOf(centrifugeUnits_); }

long BatchCentrifuge::getCentrifugeUnitID() const {
  const EquipmentUnit* unit = getCentrifugeUnit();
  return unit ? unit->getId() : op::kMissingId;
}

void BatchCentrifuge::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long unitGroup = findGroupOrNoteFault(stepID, kUnitGroup, -1);
  if (unitGroup != op::kMissingId) {
    readFieldEquipment(100083, &centrifugeUnits_, this, fields, stepID, unitGroup);
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitGroup);
  }
  setDataValid(centrifugeUnits_.getCurrentUnit() != nullptr && sourceUnits_.getCurrentUnit() != nullptr);
  const long timeGroup = findGroupOrNoteFault(stepID, kTimeGroup, -1);
  if (timeGroup != op::kMissingId) readFieldValue(100116, &extraTime_, fields, stepID, timeGroup, true);
  inputs_.read(*this, stepID);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchCentrifuge::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(getSourceUnit(), getStartTime());
    auto model = std::make_unique<BatchFilterModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(source);
    model->setFilterContents(unitContentsAtStart(getCentrifugeUnit(), getStartTime()));
    model->enableExtraTime();
    inputs_.applyTo(*model, *this, source, false);
    model->setExtraTime(extraTime_);
    model->run();
    slurryTransferTime_ = model->getSlurryTransferTime();
    return model;
  });
}

void BatchCentrifuge::scale(double factor) { inputs_.scaleSlurry(factor); }

}  // namespace bw
