/*
 * Reads the units and the wash of a line flush from the step's stored fields and, for each
 * simulated batch, builds a BatchLineFlushModel, fills it and runs it. readData comes first, since
 * simulate works from the unit lists and the two specs it leaves. Either spec may be null, and the
 * lambda in simulate then leaves that part of the model unset. For a wash charge with no material,
 * takeSourceMaterial fills both the charge and the model from the source vessel before the charge
 * is copied over.
 */
#include "operations/transfer/BatchLineFlush.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchLineFlushModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kLineGroup = 200022;
constexpr long kWashGroup = 200004;

}  // namespace

BatchLineFlush::BatchLineFlush(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchLineFlush::~BatchLineFlush() = default;

void BatchLineFlush::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  lineStartUnits_.removeAll();
  lineEndUnits_.removeAll();
  const long lineGroup = findGroup(stepID, kLineGroup, -1);
  if (lineGroup != op::kMissingId) {
    readFieldEquipment(100019, &lineStartUnits_, this, fields, stepID, lineGroup);
    readFieldEquipment(100069, &lineEndUnits_, this, fields, stepID, lineGroup);
  }
  // The wash charge and the spent wash are left out of this test: a flush without wash is valid
  // data and simulates as a line with no flow.
  setDataValid(lineStartUnits_.getCurrentUnit() != nullptr && lineEndUnits_.getCurrentUnit() != nullptr);
  washCharge_ = readChargeSpec(stepID, -1);
  spentWash_ = readTransferSpec(stepID, -1);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// Returns early, with charge and model untouched, when the source is not a Batch unit, the wash
// group is missing or no amount can be read. It reads the stored fields anew on each call, so
// repeated simulates do not convert an already converted amount.
void BatchLineFlush::takeSourceMaterial(BatchLineFlushModel& model) {
  auto* sourceUnit = dynamic_cast<EquipmentUnit*>(washCharge_->getFirstUnit100019());
  if (!sourceUnit || sourceUnit->getUnitType() != "Batch") return;
  const long stepID = getStepId();
  const long group = findGroup(stepID, kWashGroup, -1);
  if (group == op::kMissingId) return;
  const Contents source = unitContentsAtStart(sourceUnit, getStartTime());
  const double mw = source.getTransferMolecularWeight();
  const double density = source.getTransferDensity();
  double value = 0.0;
  if (!readStoredQuantity(stepID, group, 100004, mw, density, value)) return;
  washCharge_->setAmount(value);
  if (readStoredQuantity(stepID, group, 100018, mw, density, value)) washCharge_->setFlowRate(value);
  washCharge_->setSourceContents(source);
  model.setSourceContents(source);
}

int BatchLineFlush::simulate(int batch) {
  return simulateFrame(batch, [this](Contents*) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchLineFlushModel>();
    model->setOperation(this);
    model->setLineEndContents(unitContentsAtStart(currentUnitOf(lineEndUnits_), getStartTime()));
    model->setLineStartContents(unitContentsAtStart(currentUnitOf(lineStartUnits_), getStartTime()));
    if (spentWash_) {
      // A receiver that is not a Batch unit hands over no contents, so the model treats the spent
      // wash as having no receiving unit.
      auto* receiver = dynamic_cast<EquipmentUnit*>(spentWash_->getDestinationUnit());
      if (receiver && receiver->getUnitType() == "Batch")
        model->setSpentWashDestinationContents(unitContentsAtStart(receiver, getStartTime()));
      model->setStreamFields(spentWash_->getStreamField100092(), spentWash_->getStreamLabel(),
                             spentWash_->getStreamField100091());
    }
    if (washCharge_) {
      // A molecular weight of zero marks a charge without a material. The model gets a copy of the
      // charge, so turning a percentage into moles there leaves washCharge_ as it is.
      if (washCharge_->getMaterial()->getMolecularWeight() == 0.0) takeSourceMaterial(*model);
      // Without a source vessel to take it from, no wash material is known: nothing flows.
      if (washCharge_->getMaterial()->getMolecularWeight() != 0.0 ||
          washCharge_->getSourceContents().getMoles() > 0.0)
        model->setChargeSpec(*washCharge_);
    }
    model->run();
    return model;
  });
}

void BatchLineFlush::scale(double factor) { scaleChargeSpec(washCharge_.get(), factor); }

}  // namespace bw
