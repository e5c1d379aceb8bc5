/*
 * Reads a cleaning of up to five washes from the recipe step and simulates it batch by batch.
 * readData builds one ChargeSpec and one TransferSpec for each wash, held by the owning vectors
 * and viewed through the arrays. simulate refreshes the contents of both lists, hands them to a
 * new model, runs it and copies out what each unit received.
 */
#include "operations/vessel/BatchCleanInPlace.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/framework/VesselInputs.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "operations/vessel/BatchCleanInPlaceModel.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kCleanInPlaceGroup = 200152;
constexpr long kChargeGroup = 200004;
constexpr long kTransferGroup = 200009;
constexpr long kUtilityGroup = 200011;
constexpr long kFirstWashIndex = 300064;

}  // namespace

BatchCleanInPlace::BatchCleanInPlace(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCleanInPlace::~BatchCleanInPlace() = default;

EquipmentUnit* BatchCleanInPlace::getVessel() const { return currentUnitOf(vessel_); }
EquipmentUnit* BatchCleanInPlace::getCleanInPlaceUnit() const { return currentUnitOf(cleanInPlaceUnit_); }

void BatchCleanInPlace::readData(dao::Database*) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kCleanInPlaceGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &vessel_, this, fields, stepID, groupID);
    readFieldEquipment(100408, &cleanInPlaceUnit_, this, fields, stepID, groupID);
    readFieldValue(100068, &totalTime_, fields, stepID, groupID, true);
    readFieldText(100421, &cleaningMode_, fields, stepID, groupID);
  }
  setDataValid(getVessel() != nullptr);

  // The views are emptied before the owners, so they hold no pointer to a destroyed record.
  washes_.clear();
  destinations_.clear();
  ownedWashes_.clear();
  ownedDestinations_.clear();
  const long utilityID = findGroup(stepID, kUtilityGroup, -1);
  for (int i = 0; i < kMaximumWashes; ++i) {
    const long washID = findGroup(stepID, kChargeGroup, kFirstWashIndex + i);
    // With groups at 300064 and 300066 only, the loop stops at i = 1 and the second group is not
    // read.
    if (washID == op::kMissingId) break;
    auto wash = std::make_unique<ChargeSpec>(this, stepID, washID, op::kMissingId, 0.0);
    if (utilityID != op::kMissingId) wash->setUtility(Utility(stepID, utilityID));
    // The raw pointer is taken before the move. The record stays where it is on the heap when the
    // vector grows, so the view remains valid.
    washes_.add(wash.get());
    ownedWashes_.push_back(std::move(wash));
  }
  // Runs over the washes found, so entry i of both lists belongs together. A wash without a
  // transfer group gets a default TransferSpec, as skipping it would shift the later destinations
  // onto the wrong washes.
  for (int i = 0; i < washes_.getCount(); ++i) {
    const long destinationID = findGroup(stepID, kTransferGroup, kFirstWashIndex + i);
    auto destination = destinationID != op::kMissingId ? std::make_unique<TransferSpec>(this, stepID, destinationID)
                                                       : std::make_unique<TransferSpec>();
    destinations_.add(destination.get());
    ownedDestinations_.push_back(std::move(destination));
  }
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchCleanInPlace::scale(double factor) { scaleChargePointerList(washes_, factor); }

int BatchCleanInPlace::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    const Contents vessel = vesselContentsAtStart(getVessel(), handed, getStartTime());
    // The refresh has to come before setWashes and setWashDestinations, because the model copies
    // the records and would not see a later change.
    for (ChargeSpec* wash : washes_) {
      refreshChargeSourceContents(wash);
      refreshChargeContents100078(wash);
    }
    for (TransferSpec* destination : destinations_) {
      refreshTransferContents100078(destination);
      refreshTransferDestinationContents(destination);
    }
    auto model = std::make_unique<BatchCleanInPlaceModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setVesselContents(vessel);
    model->setWashes(washes_);
    model->setWashDestinations(destinations_);
    // Without a unit the model is given no clean-in-place contents.
    if (EquipmentUnit* cip = getCleanInPlaceUnit()) {
      Contents contents = unitContentsAtStart(cip, getStartTime());
      contents.setEquipmentUnit(cip);
      model->setCleanInPlaceContents(contents);
    }
    model->setTotalTime(totalTime_);
    model->setCleaningMode(cleaningMode_);
    model->run();
    // Each run replaces the lists of the run before, so they describe the latest batch only.
    washesReceived_ = model->getWashesReceived();
    statesAfterWashes_ = model->getStatesAfterWashes();
    wastesReceived_ = model->getWastesReceived();
    statesAfterWastes_ = model->getStatesAfterWastes();
    return model;
  });
}

}  // namespace bw
