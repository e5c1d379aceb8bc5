/*
 * Reads and simulates an operation that lets the liquid of one vessel settle and moves one layer
 * out. readData fills the members from the step's parameter groups, scale changes the layer
 * amount, and simulate copies the members onto a new BatchExtractModel and runs it. readData has
 * to come first, because the vessel, the settling data and the records of a run come from those
 * members.
 */
#include "operations/separation/SettledLayerTransfer.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchExtractModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kLayerPercentGroup = 200001;
constexpr long kLayerRatioGroup = 200016;
constexpr long kPartitionGroup = 200088;
constexpr long kLayerSharesGroup = 200096;
constexpr long kLayerTransferGroup = 200009;

}  // namespace

SettledLayerTransfer::SettledLayerTransfer(long operationID, const std::string& label, IUnitProcedure* owner,
                                           long ownGroup, bool transfersBottom)
    : BatchOperation(operationID, label, owner), ownGroup_(ownGroup), transfersBottom_(transfersBottom) {}

SettledLayerTransfer::~SettledLayerTransfer() = default;

EquipmentUnit* SettledLayerTransfer::getVesselUnit() const { return currentUnitOf(vesselUnits_); }

void SettledLayerTransfer::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Reset first, so that a repeated read which finds no group of its own does not keep the earlier
  // vessel, rate and layer amount.
  vesselUnits_ = EquipmentUnitList();
  settlingRate_ = kNotGiven;
  layerAmount_ = kNotGiven;
  layerAmountUnit_.clear();
  amountLocation_.clear();
  const long group = findGroupOrNoteFault(stepID, ownGroup_, -1);
  if (group != kMissingId) {
    readFieldEquipment(100094, &vesselUnits_, this, fields, stepID, group);
    readFieldValue(100068, &settlingTime_, fields, stepID, group, true);
    std::string rateUnit;
    readFieldValueWithUnit(100121, &settlingRate_, &rateUnit, fields, stepID, group, true);
    // The rate is converted at once and its unit dropped. The layer amount stays as entered, so
    // its unit is kept and goes to the model beside it.
    settlingRate_ = convertUserToInternalUnits(rateUnit, settlingRate_, 0.0, 0.0);
    readFieldValueWithUnit(100004, &layerAmount_, &layerAmountUnit_, fields, stepID, group, true);
    readFieldText(100234, &amountLocation_, fields, stepID, group);
  }
  // Without a current vessel the data counts as invalid, yet the records below are still read.
  setDataValid(vesselUnits_.getCurrentUnit() != nullptr);

  // Each component's percentage goes to the layer of its entry: without layers it splits nothing.
  percentRecord_ = readComponentSpec(stepID, kLayerPercentGroup, -1, {100047, 100050});
  ratioRecord_ = readComponentSpec(stepID, kLayerRatioGroup, -1, {100085});
  // Dropped before the look-up, so a group that is missing now cannot leave the record of an
  // earlier read behind.
  equilibriumRecord_.reset();
  const long partitionGroup = findGroupOrNoteFault(stepID, kPartitionGroup, -1);
  if (partitionGroup != kMissingId)
    equilibriumRecord_ = std::make_unique<ComponentRecoverySpec>(this, stepID, partitionGroup);
  sharesRecord_ = readComponentSpec(stepID, kLayerSharesGroup, -1, {100235});
  transferRecord_.reset();
  const long transferGroup = findGroupOrNoteFault(stepID, kLayerTransferGroup, -1);
  if (transferGroup != kMissingId) {
    transferRecord_ = std::make_unique<TransferSpec>(this, stepID, transferGroup);
    // Converted once, right after the record is built, so simulate can take the flow rate and
    // transfer time as they stand. Converting in simulate instead would repeat it on each run.
    transferRecord_->convertToInternalUnits();
  }
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int SettledLayerTransfer::simulate(int batch) {
  // The callback builds and runs the model, then hands its ownership to the frame. Its Contents
  // argument is unused, as the contents come from the vessel at the start time.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchExtractModel>();
    model->setContents(unitContentsAtStart(getVesselUnit(), getStartTime()));
    model->setOperation(this);
    model->setBatchNumber(batch);
    if (percentRecord_)
      model->setPercentSplit(percentRecord_->getComponents(), percentRecord_->getValueList100047(),
                             percentRecord_->getTextList100050(), percentRecord_->getText100099());
    if (ratioRecord_)
      model->setRatioSplit(ratioRecord_->getComponents(), ratioRecord_->getValueList100085(),
                           ratioRecord_->getText100099());
    if (equilibriumRecord_)
      model->setPartitionCoefficients(*equilibriumRecord_->getComponents(), *equilibriumRecord_->getSecondValues(),
                                      equilibriumRecord_->getText100099());
    // The layer amount and its location matter only together with the shares: without that record
    // the model does not get them, even when the operation's own group holds them.
    if (sharesRecord_) {
      model->setAmountShares(sharesRecord_->getComponents(), sharesRecord_->getValueList100235(),
                             sharesRecord_->getText100236());
      model->setLayerAmount(layerAmount_, layerAmountUnit_);
      model->setAmountLocation(amountLocation_);
    }
    if (transfersBottom_) model->transferBottomLayer();
    else model->transferTopLayer();
    model->setSettlingTime(settlingTime_);
    model->setSettlingRate(settlingRate_);
    if (transferRecord_) {
      // Refreshed on each run before the model gets the pointer. The record stays owned by this
      // operation.
      refreshTransferSpecContents(transferRecord_.get());
      model->setTransferSpec(transferRecord_.get());
      model->setVolumetricFlowRate(transferRecord_->getFlowRate());
      model->setTransferTime(transferRecord_->getTransferTime());
    }
    model->run();
    return model;
  });
}

// Changes the member itself, so calls build on each other: an amount of 50 scaled twice by 2
// becomes 200. readData starts again from the stored amount.
void SettledLayerTransfer::scale(double factor) { scaleAmount(&layerAmount_, factor); }

}  // namespace bw
