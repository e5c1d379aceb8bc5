/*
 * Loads the settings of a roller compaction step and runs a BatchRollerCompactModel on them.
 * readData fills the members, scale alters the feed transfer, and simulate builds a fresh model
 * per call, copies the settings into it and runs it from the operation's start time. The settings
 * thus carry over from batch to batch, while results live in the model. Numbers that were not read
 * keep the kNotGiven mark, and choosing a fallback for them is left to the model.
 */
#include "operations/solids/BatchRollerCompact.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchRollerCompactModel.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kCompactorGroup = 200145;
constexpr long kCompactTransferGroup = 200009;
constexpr long kCompactServiceGroup = 200142;
constexpr long kCompactFeedIndex = 300032;
constexpr long kCompactProductIndex = 300046;

}  // namespace

BatchRollerCompact::BatchRollerCompact(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchRollerCompact::~BatchRollerCompact() = default;

EquipmentUnit* BatchRollerCompact::getCompactorUnit() const { return currentUnitOf(compactorUnits_); }

EquipmentUnit* BatchRollerCompact::getSourceUnit() const { return currentUnitOf(sourceUnits_); }

void BatchRollerCompact::readData(dao::Database*) {
  const long stepID = getStepId();
  readCompactorGroup(stepID);
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kCompactServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  sizes_ = readSizeDistribution(*this, stepID);
  feedTransfer_ = readOptionalTransfer(stepID, kCompactFeedIndex);
  productTransfer_ = readOptionalTransfer(stepID, kCompactProductIndex);
  // Only the two units decide validity. A missing time, throughput, percent, transfer or service
  // still leaves the data valid, because the model has a fallback or an empty default for each.
  setDataValid(getCompactorUnit() != nullptr && getSourceUnit() != nullptr);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchRollerCompact::readCompactorGroup(long stepID) {
  // A second read starts where the first did.
  compactorUnits_ = EquipmentUnitList();
  sourceUnits_ = EquipmentUnitList();
  compactionTime_ = kNotGiven;
  massThroughput_ = kNotGiven;
  productPercent_ = kNotGiven;
  // With no group the resets above stand: both unit lists are empty, so readData marks the data
  // invalid.
  const long group = findGroupOrNoteFault(stepID, kCompactorGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &compactorUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, group);
  readFieldValue(100068, &compactionTime_, fields, stepID, group, true);
  readFieldValue(100370, &massThroughput_, fields, stepID, group, true);
  readFieldValue(100047, &productPercent_, fields, stepID, group, true);
}

// A null result means the step has no such transfer; simulate then skips the setter and the model
// works with its default-constructed TransferSpec.
std::unique_ptr<TransferSpec> BatchRollerCompact::readOptionalTransfer(long stepID, long groupIndex) {
  const long group = findGroupOrNoteFault(stepID, kCompactTransferGroup, groupIndex);
  if (group == kMissingId) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, group);
}

// The product needs no scaling of its own, as the model takes it as a percent of the feed. When
// the time comes from the throughput it grows too: at 0.5 kg/s, 100 kg take 200 s and, scaled by
// 2, 200 kg take 400 s.
void BatchRollerCompact::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

int BatchRollerCompact::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchRollerCompactModel>();
    model->setCompactorUnit(getCompactorUnit());
    model->setProductPercent(productPercent_);
    if (service_) model->setService(*service_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(unitContentsAtStart(getSourceUnit(), start));
    if (feedTransfer_) {
      // The refresh has to precede the setter, because the model stores a copy of the transfer and
      // would not see a later change.
      refreshSolidsTransfer(*feedTransfer_, start, false);
      model->setFeedTransfer(*feedTransfer_);
    }
    model->setCompactionTime(compactionTime_);
    model->setMassThroughput(massThroughput_);
    if (productTransfer_) {
      refreshSolidsTransfer(*productTransfer_, start, true);
      model->setProductTransfer(*productTransfer_);
    }
    model->setSizeDistribution(sizes_);
    model->run();
    return model;
  });
}

}  // namespace bw
