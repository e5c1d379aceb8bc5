/*
 * Reads the records of a cake wash from the step's parameter groups and, at simulation, copies
 * them into a new BatchWashCakeModel that does the calculation. readData has to come first, since
 * simulate and scale work on the members it fills. Within a run the solvent's unit is chosen
 * before the charges are prepared, and the setters come before the model's run. The solvent charge
 * is shared state: scaling and the choice of unit both change it in place, so later batches start
 * from the changed charge.
 */
#include "operations/separation/BatchWashCake.h"

#include <cmath>

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchWashCakeModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kWashGroup = 200050;
constexpr long kTimeGroup = 200002;
constexpr long kSolventIndex = 300056;
constexpr long kDissolutionGroup = 200003;
constexpr long kCakeGroup = 200158;
constexpr long kComponentGroup = 200001;
constexpr long kWashedCakeIndex = 300054;
constexpr long kSpentWashIndex = 300055;
constexpr int kPlanRun = 1;

}  // namespace

BatchWashCake::BatchWashCake(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchWashCake::~BatchWashCake() = default;

EquipmentUnit* BatchWashCake::getWashUnit() const { return currentUnitOf(washUnits_); }

void BatchWashCake::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  washUnits_ = EquipmentUnitList();
  numberOfWashes_ = 0.0;
  washType_.clear();
  const long washGroup = findGroupOrNoteFault(stepID, kWashGroup, -1);
  if (washGroup != kMissingId) {
    readFieldEquipment(100094, &washUnits_, this, fields, stepID, washGroup);
    double washes = 0.0;
    readFieldValue(100045, &washes, fields, stepID, washGroup);
    // A count out of range stays as it is for the model to refuse.
    numberOfWashes_ = std::isfinite(washes) ? std::trunc(washes) : washes;
    readFieldText(100073, &washType_, fields, stepID, washGroup);
  }
  setDataValid(washUnits_.getCurrentUnit() != nullptr);

  extraWashTime_ = 0.0;
  const long timeGroup = findGroupOrNoteFault(stepID, kTimeGroup, -1);
  if (timeGroup != kMissingId) readFieldValue(100116, &extraWashTime_, fields, stepID, timeGroup, true);

  charges_.removeAll();
  if (std::unique_ptr<ChargeSpec> solvent = readChargeSpec(stepID, kSolventIndex)) charges_.add(*solvent);
  transfer_ = readTransferSpec(stepID, -1);
  dissolution_ = readComponentSpec(stepID, kDissolutionGroup, -1, {100047});

  cakeRecord_ = readComponentSpec(stepID, kCakeGroup, -1);
  if (auto washed = readComponentSpec(stepID, kComponentGroup, kWashedCakeIndex)) {
    // The model reads the percents by this text: for the washed cake it takes 100 minus a given
    // percent, so 90 staying in the cake means 10 leaving.
    washed->setText100043("WashedCakeComposition");
    cakeRecord_ = std::move(washed);
  }
  // Read last, so it wins when both indexes have a record. Its text differs from the washed-cake
  // one, so the model takes the percents as they stand.
  if (auto spent = readComponentSpec(stepID, kComponentGroup, kSpentWashIndex)) {
    spent->setText100043("SpentWashComposition");
    cakeRecord_ = std::move(spent);
  }
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// Works in two passes, so that the charge stays untouched when its present unit may serve this
// batch; a replacement is looked for only after that.
void BatchWashCake::selectWashSourceForBatch(int batch) {
  const ISimulation* simulation = getStep() ? getStep()->getSimulation() : nullptr;
  if (!simulation || simulation->getRunType() != kPlanRun || batch <= 1 || charges_.isEmpty()) return;
  ChargeSpec& charge = charges_[0];
  const auto* source = dynamic_cast<const EquipmentUnit*>(charge.getFirstUnit100019());
  if (!source) return;
  for (int i = 0; i < getEquipmentUnitCount(); ++i) {
    const EquipmentUnit* unit = getEquipmentUnit(i);
    if (unit && unit->getId() == source->getId() &&
        (unit->isInventoryLocation() || source->getSelectionPriority() == batch))
      return;
  }
  // The loop does not stop at a match, so the last fitting unit wins; without one the charge keeps
  // its source.
  for (int i = 0; i < getEquipmentUnitCount(); ++i) {
    EquipmentUnit* unit = getEquipmentUnit(i);
    if (unit && unit->getRequestedId() == source->getRequestedId() && unit->getSelectionPriority() == batch)
      charge.setUnits100019(EquipmentUnitList(unit));
  }
}

int BatchWashCake::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    selectWashSourceForBatch(batch);
    auto model = std::make_unique<BatchWashCakeModel>(unitContentsAtStart(getWashUnit(), getStartTime()));
    model->setOperation(this);
    model->setBatchNumber(batch);
    if (transfer_) {
      // The model takes the receiver's contents from this spec during its run and holds only the
      // pointer, so the refresh comes first and the spec must outlive the run.
      refreshTransferSpecContents(transfer_.get());
      model->setSpentWashTransfer(transfer_.get());
    }
    if (!charges_.isEmpty()) {
      // A solvent drawn from a vessel takes its contents, its amount and flow rate converted
      // with that material.
      prepareCharges();
      model->setWashCharge(charges_[0]);
    }
    // A count of 1e35 becomes 0, which the model's setter ignores, so the run falls back on its
    // default count.
    model->setNumberOfWashes(numberOfWashes_ == kNotGiven ? 0.0 : numberOfWashes_);
    if (cakeRecord_) {
      // A record without components can only give the moisture. One with components makes the
      // model split by percents, and then wash type and moisture are not used.
      if (cakeRecord_->getComponents().isEmpty())
        model->setMoistureAfterWashing(cakeRecord_->getMoisturePercent());
      else
        model->setCakeComposition(*cakeRecord_);
    }
    model->setWashType(washType_);
    model->setExtraWashTime(extraWashTime_);
    if (dissolution_) {
      if (!dissolution_->getComponents().isEmpty() || !dissolution_->getValueList100047().isEmpty())
        model->setDissolutionComponents(dissolution_->getComponents(), dissolution_->getValueList100047());
      model->setPercentSolidsDissolved(dissolution_->getValue100049());
    }
    model->run();
    return model;
  });
}

void BatchWashCake::scale(double factor) {
  if (!charges_.isEmpty()) scaleChargeSpec(&charges_[0], factor);
}

}  // namespace bw
