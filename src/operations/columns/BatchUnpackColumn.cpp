/*
 * Connects the stored data of an unpacking step with the model that calculates it. readData fills
 * the column, the time and the outlet, and must run before simulate, which hands them with the
 * column's current contents to a new BatchUnpackColumnModel. The model is run inside the callback
 * and returned to simulateFrame.
 */
#include "operations/columns/BatchUnpackColumn.h"

#include "database/FieldDataSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/columns/BatchUnpackColumnModel.h"
#include "operations/columns/ColumnUnitContents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/OperationRecords.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnpackGroup = 200154;
constexpr long kUnpackOutletGroup = 200009;

// A unit's last contents when it is a batch unit; nothing for any other or for none.
void setBatchContents(IEquipmentUnit* unit, void (BatchUnpackColumnModel::*set)(const Contents&),
                      BatchUnpackColumnModel& model) {
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  // A unit that fails a test leaves the setter uncalled, and the model then runs as if there were
  // no such filter.
  if (!batchUnit || batchUnit->getUnitType() != "Batch") return;
  if (const Contents* last = batchUnit->getLastContentsAtStart()) (model.*set)(*last);
}

}  // namespace

// The outlet is created at once because getOutlet and simulate dereference it even when the step
// has no outlet group.
BatchUnpackColumn::BatchUnpackColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner), outlet_(std::make_unique<TransferSpec>()) {}

BatchUnpackColumn::~BatchUnpackColumn() = default;

// Null until readData has found a column, or when the current unit is no EquipmentUnit.
EquipmentUnit* BatchUnpackColumn::getColumnUnit() const {
  return dynamic_cast<EquipmentUnit*>(columns_.getCurrentUnit());
}

void BatchUnpackColumn::readData(dao::Database*) {
  const long stepID = getStepId();
  const long group = findGroupOrNoteFault(stepID, kUnpackGroup, -1);
  if (group != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &columns_, this, fields, stepID, group);
    readFieldValue(100068, &unpackingTime_, fields, stepID, group);
  }
  // Unlike the column's group, a missing outlet group is not noted as a fault: the outlet from the
  // constructor stays.
  const long outlet = findGroup(stepID, kUnpackOutletGroup, -1);
  if (outlet != op::kMissingId) *outlet_ = TransferSpec(this, stepID, outlet);
  // The column alone decides validity; a missing time is replaced by a default in the model.
  setDataValid(getColumnUnit() != nullptr);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchUnpackColumn::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents contents = columnContentsAtStart(getColumnUnit(), getStartTime());
    // The outlet's contents are refreshed before setTransferSpec, so that the model works with the
    // vessels' present state and not the one from reading the data.
    refreshTransferContents100078(outlet_.get());
    refreshTransferDestinationContents(outlet_.get());
    auto model = std::make_unique<BatchUnpackColumnModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setColumnContents(contents);
    model->setUnpackingTime(unpackingTime_);
    model->setTransferSpec(*outlet_);
    setBatchContents(outlet_->getFirstUnit100134(), &BatchUnpackColumnModel::setFilterContents, *model);
    setBatchContents(outlet_->getFirstUnit100005(), &BatchUnpackColumnModel::setSecondFilterContents, *model);
    model->run();
    return model;
  });
}

}  // namespace bw
