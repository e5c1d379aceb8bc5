/*
 * Feeds a tablet press model with the settings of a recipe step. readData loads the press group,
 * the inlet and outlet transfers and an optional service, then sets validity and registers the
 * operation for scaling. scale works on the inlet transfer held here, so it has to come before
 * simulate for the factor to count. Each simulate call builds a new model, takes the source
 * contents and refreshes the transfers for the operation's start time, and runs the model last.
 */
#include "operations/solids/BatchTablet.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchTabletModel.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kTabletPressGroup = 200103;
constexpr long kTabletTransferGroup = 200009;
constexpr long kTabletServiceGroup = 200142;
constexpr long kTabletInletIndex = 300032;
constexpr long kTabletOutletIndex = 300046;

}  // namespace

BatchTablet::BatchTablet(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchTablet::~BatchTablet() = default;

EquipmentUnit* BatchTablet::getPressUnit() const { return currentUnitOf(pressUnits_); }

EquipmentUnit* BatchTablet::getSourceUnit() const { return currentUnitOf(sourceUnits_); }

void BatchTablet::readData(dao::Database*) {
  const long stepID = getStepId();
  readPressGroup(stepID);
  inletSpec_ = readOptionalTransfer(stepID, kTabletInletIndex);
  outletSpec_ = readOptionalTransfer(stepID, kTabletOutletIndex);
  // The service is optional. Clearing it first keeps a repeated read from holding on to a record
  // whose group is gone.
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kTabletServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  // Settings such as time, speed and tablet weight may be missing; they then reach the model as
  // kNotGiven, and validity does not depend on them.
  setDataValid(getPressUnit() != nullptr && getSourceUnit() != nullptr);
  // When getStep gives no Step the cast is null, and the operation is not registered for scaling.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchTablet::readPressGroup(long stepID) {
  // A second read starts where the first did.
  pressUnits_ = EquipmentUnitList();
  sourceUnits_ = EquipmentUnitList();
  time_ = kNotGiven;
  speed_ = kNotGiven;
  value100051_ = kNotGiven;
  tabletWeight_ = kNotGiven;
  text100095_.clear();
  percentRetained_ = kNotGiven;
  // When the group is missing, the members keep their reset values, and the empty unit lists make
  // readData mark the data invalid.
  const long group = findGroupOrNoteFault(stepID, kTabletPressGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &pressUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, group);
  readFieldValue(100068, &time_, fields, stepID, group, true);
  readFieldValue(100244, &speed_, fields, stepID, group, true);
  readFieldValue(100051, &value100051_, fields, stepID, group, true);
  readFieldValue(100242, &tabletWeight_, fields, stepID, group, true);
  readFieldValue(100047, &percentRetained_, fields, stepID, group, true);
  readFieldText(100095, &text100095_, fields, stepID, group);
}

// Ownership passes to the caller. Null stands for a missing group, and simulate tests for it
// before touching the transfer.
std::unique_ptr<TransferSpec> BatchTablet::readOptionalTransfer(long stepID, long groupIndex) {
  const long group = findGroupOrNoteFault(stepID, kTabletTransferGroup, groupIndex);
  if (group == kMissingId) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, group);
}

void BatchTablet::scale(double factor) { scaleTransferSpec(inletSpec_.get(), factor); }

int BatchTablet::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchTabletModel>();
    model->setPressUnit(getPressUnit());
    model->setPercentRetained(percentRetained_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(unitContentsAtStart(getSourceUnit(), start));
    if (inletSpec_) {
      // Inlet and outlet are refreshed with opposite flags, each before its setter, so that the
      // model is given the values for this start time.
      refreshSolidsTransfer(*inletSpec_, start, false);
      model->setInletSpec(*inletSpec_);
    }
    model->setTime(time_);
    model->setSpeed(speed_);
    model->setTabletWeight(tabletWeight_);
    if (outletSpec_) {
      refreshSolidsTransfer(*outletSpec_, start, true);
      model->setOutletSpec(*outletSpec_);
    }
    if (service_) model->setService(*service_);
    model->run();
    return model;
  });
}

}  // namespace bw
