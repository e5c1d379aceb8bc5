/*
 * Gathers the settings of a screening step and runs a BatchScreenModel on them. readData fills the
 * members and judges whether they suffice; simulate then loads a new model for the batch, taking
 * the contents of the screen and of the transfers' vessels at the operation's start time. The
 * feed's source vessel has no member here: it reaches the model only inside the feed transfer.
 * scale changes that same transfer, so it acts on the runs made after it.
 */
#include "operations/solids/BatchScreen.h"

#include "database/FieldDataSet.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchScreenModel.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kScreenGroup = 200099;
constexpr long kScreenFeedIndex = 300032;
constexpr long kScreenOverflowIndex = 300042;
constexpr long kScreenUnderflowIndex = 300043;

}  // namespace

BatchScreen::BatchScreen(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchScreen::~BatchScreen() = default;

EquipmentUnit* BatchScreen::getScreenUnit() const { return currentUnitOf(screenUnits_); }

void BatchScreen::readData(dao::Database*) {
  const long stepID = getStepId();
  readScreenGroup(stepID);
  feedTransfer_ = readTransferSpec(stepID, kScreenFeedIndex);
  overflowSizes_ = readSizeDistribution(*this, stepID, kScreenOverflowIndex);
  underflowSizes_ = readSizeDistribution(*this, stepID, kScreenUnderflowIndex);
  overflowTransfer_ = readTransferSpec(stepID, kScreenOverflowIndex);
  underflowTransfer_ = readTransferSpec(stepID, kScreenUnderflowIndex);
  const bool outletNamed =
      textoptions::screenOutlets().is(splitStream_, "Underflow Stream") || textoptions::screenOutlets().is(splitStream_, "Overflow Stream");
  // A percent that was not read is still 1e35 and fails the upper bound, so a missing group makes
  // the data invalid. Time and feed rate are not checked, because the model can fall back on a
  // default time.
  setDataValid(getScreenUnit() && splitPercent_ >= 0.0 && splitPercent_ <= 100.0 && outletNamed);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchScreen::readScreenGroup(long stepID) {
  // A second read starts where the first did.
  screenUnits_ = EquipmentUnitList();
  splitPercent_ = kNotGiven;
  splitStream_.clear();
  screenTime_ = kNotGiven;
  feedFlowRate_ = kNotGiven;
  feedFlowRateUnit_.clear();
  const long group = findGroupOrNoteFault(stepID, kScreenGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &screenUnits_, this, fields, stepID, group);
  readFieldValue(100047, &splitPercent_, fields, stepID, group, true);
  readFieldText(100159, &splitStream_, fields, stepID, group);
  readFieldValue(100068, &screenTime_, fields, stepID, group, true);
  // The rate stays in its own unit here; converting it needs the screen's contents, which are
  // taken only in simulate.
  readFieldValueWithUnit(100018, &feedFlowRate_, &feedFlowRateUnit_, fields, stepID, group, true);
}

// Only the feed is scaled, since both outlets are computed as shares of what is on the screen.
void BatchScreen::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

int BatchScreen::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchScreenModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    // What the screen already holds is screened along with the feed, so its contents go in as the
    // model's own vessel.
    model->setContents(unitContentsAtStart(getScreenUnit(), start));
    model->setSplitPercent(splitPercent_);
    model->setSplitStream(splitStream_);
    model->setScreenTime(screenTime_);
    model->setFeedFlowRate(feedFlowRate_);
    model->setFeedFlowRateUnit(feedFlowRateUnit_);
    if (feedTransfer_) {
      // The model reads its source from this transfer's second contents, and setFeedTransfer
      // copies, so the contents have to be taken first.
      takeFeedContentsAtStart(*feedTransfer_, start);
      model->setFeedTransfer(*feedTransfer_);
    }
    if (overflowTransfer_) {
      takeOutletContentsAtStart(*overflowTransfer_, start);
      model->setOverflowTransfer(*overflowTransfer_);
    }
    model->setOverflowSizeDistribution(overflowSizes_);
    if (underflowTransfer_) {
      takeOutletContentsAtStart(*underflowTransfer_, start);
      model->setUnderflowTransfer(*underflowTransfer_);
    }
    model->setUnderflowSizeDistribution(underflowSizes_);
    model->run();
    return model;
  });
}

}  // namespace bw
