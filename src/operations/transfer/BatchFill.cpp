/*
 * Reads the fields of a container-filling step, runs BatchFillModel on them and records the
 * packaging the run used. readData has to come before simulate, because the members it fills are
 * the model's inputs; it calls readPackaging for the packaging rows. simulate builds a new model
 * on each call, passes it those members with the unit contents at the start time, and takes back a
 * packaging list with amounts. That list gets names and costs from the equipment database before
 * it is stored under the batch number.
 */
#include "operations/transfer/BatchFill.h"

#include "database/FieldDataSet.h"
#include "database/PackagingMaterialSets.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/transfer/BatchFillModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kFillGroup = 200113;
constexpr long kPackagingGroup = 200114;
constexpr long kUnitCostProperty = 4;

}  // namespace

BatchFill::BatchFill(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchFill::~BatchFill() = default;

// The fill fields go back to their not-given values first, so a step without the fill group ends
// up with no units, container id 0 and amount 1e35, and is marked invalid below. Two markers are
// in use: the fill time takes 0 as not given, the amount per container and the flow take 1e35.
void BatchFill::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  sourceUnits_.removeAll();
  fillingUnits_.removeAll();
  destinationUnits_.removeAll();
  excessUnits_.removeAll();
  containerMaterialID_ = 0;
  amountPerContainer_ = 1e35;
  amountPerContainerUnit_.clear();
  fillTime_ = 0.0;
  fillFlowRate_ = 1e35;
  fillFlowRateUnit_.clear();
  const long group = findGroup(stepID, kFillGroup, -1);
  if (group != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, group);
    readFieldEquipment(100094, &fillingUnits_, this, fields, stepID, group);
    readFieldEquipment(100069, &excessUnits_, this, fields, stepID, group);
    readFieldEquipment(100030, &destinationUnits_, this, fields, stepID, group);
    // A local that starts at the missing marker keeps the marker out of containerMaterialID_: an
    // absent id leaves 0, which both the check below and the model take as no container.
    long container = op::kMissingId;
    readFieldLong(100260, &container, fields, stepID, group);
    if (container != op::kMissingId) containerMaterialID_ = container;
    readFieldValueWithUnit(100004, &amountPerContainer_, &amountPerContainerUnit_, fields, stepID, group, true);
    readFieldValue(100068, &fillTime_, fields, stepID, group);
    readFieldValueWithUnit(100018, &fillFlowRate_, &fillFlowRateUnit_, fields, stepID, group, true);
  }
  transfer_ = readTransferSpec(stepID, -1);
  readPackaging(stepID);
  // 1e35 is itself above 0, so it has to be ruled out separately. A missing destination, excess
  // receiver, time or flow does not make the data invalid.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && fillingUnits_.getCurrentUnit() != nullptr &&
               containerMaterialID_ != 0 && amountPerContainer_ > 0.0 && amountPerContainer_ != 1e35);
  // The cast gives null when getStep does not answer a Step; the operation is then not registered
  // for scaling.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchFill::readPackaging(long stepID) {
  packaging_.removeAll();
  const long group = findGroup(stepID, kPackagingGroup, -1);
  if (group == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  Array<double> quantities, containers;
  Array<long> ids;
  // The three fields are read as separate columns and joined by position. The quantities set the
  // number of records: with three quantities and two ids, the third record gets material id 0.
  forEachRow(fields, stepID, group, 100045, true, [&](const CFieldDataSet& row) { quantities.add(row.m_DoubleValue); });
  forEachRow(fields, stepID, group, 100260, true, [&](const CFieldDataSet& row) { ids.add(row.m_LongValue); });
  forEachRow(fields, stepID, group, 100234, true, [&](const CFieldDataSet& row) { containers.add(row.m_DoubleValue); });
  for (int i = 0; i < quantities.getCount(); ++i) {
    PackagingMaterial record;
    record.quantityPerGroup = quantities[i];
    record.materialId = i < ids.getCount() ? ids[i] : 0;
    record.containersPerGroup = i < containers.getCount() ? containers[i] : 0.0;
    // The model works out the amount during its run, and namePackagingMaterials looks up the cost
    // after it.
    record.amount = 0.0;
    record.cost = 0.0;
    packaging_.add(record);
  }
}

// Changes the list in place, with two lookups per record by material id. A lookup that finds
// nothing leaves its part of the record as it was, and the loop goes on.
void BatchFill::namePackagingMaterials(Array<PackagingMaterial>& list) const {
  const std::string equipment = CDBConnectionMngr::Instance()->GetEquipDBPath();
  for (PackagingMaterial& record : list) {
    CPackagingMaterialSet material;
    if (material.OpenSet(record.materialId, equipment) && !material.IsEOF()) record.name = material.m_PackagingMaterialName;
    material.CloseSet();
    CPackagingMaterialPropertySet properties;
    if (properties.OpenSet(record.materialId, equipment)) {
      for (; !properties.IsEOF(); properties.MoveNext()) {
        if (properties.m_PackagingMaterialPropertyID != kUnitCostProperty) continue;
        // cost receives the converted value, while unit keeps the unit text stored with the
        // property. The two 1.0 arguments take the places where the model's calls pass molecular
        // weight and density.
        record.cost = convertUserToInternalUnits(properties.m_ValueUOM, properties.m_DoubleValue, 1.0, 1.0);
        record.unit = properties.m_ValueUOM;
        break;
      }
    }
    properties.CloseSet();
  }
}

// The lambda gives the finished model away to simulateFrame, so whatever the operation needs from
// it is taken before the return.
int BatchFill::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchFillModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setContents(unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime()));
    model->setAmountPerContainer(amountPerContainer_);
    model->setAmountPerContainerUnit(amountPerContainerUnit_);
    model->setFillingUnit(fillingUnits_.getCurrentUnit());
    model->setContainerMaterialID(containerMaterialID_);
    model->setContainerName(containerName_);
    model->setPackagingList(packaging_);
    model->setContainerDestination(destinationUnits_.getCurrentUnit());
    if (EquipmentUnit* excess = currentUnitOf(excessUnits_))
      model->setExcessReceiverContents(unitContentsAtStart(excess, getStartTime()));
    model->setFillTime(fillTime_);
    model->setFillFlowRate(fillFlowRate_);
    model->setFillFlowRateUnit(fillFlowRateUnit_);
    if (transfer_) {
      // Works on a copy, so the start contents set for this run stay out of the record read from
      // the step.
      TransferSpec spec = *transfer_;
      auto* passThrough = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100078());
      if (passThrough && passThrough->getUnitType() == "Batch")
        spec.setThirdContents(unitContentsAtStart(passThrough, getStartTime()));
      model->setTransferSpec(spec);
    }
    model->run();
    // Has to follow run: before it the amounts are 0 and the row for the containers themselves is
    // not there yet. The model changed its own copy, so packaging_ still holds the rows as read
    // for the next simulate.
    Array<PackagingMaterial> used = model->getPackagingList();
    if (!used.isEmpty()) namePackagingMaterials(used);
    clearPackagingMaterials();
    for (PackagingMaterial& record : used) {
      record.batch = batch;
      addPackagingMaterial(record);
    }
    return model;
  });
}

// The amount per container is left alone, so a larger draw shows up as more containers, not as
// fuller ones.
void BatchFill::scale(double factor) { scaleTransferSpec(transfer_.get(), factor); }

}  // namespace bw
