/*
 * Reads one vessel cleaning from the recipe step's groups and simulates it batch by batch.
 * readData fills the members; simulate builds a new model inside simulateFrame, passes them to it
 * together with the vessel's contents at the start, runs it and keeps the charge duration before
 * handing the model back. The agent and the destination outlive a run, so their contents are
 * refreshed for each batch before the model gets them.
 */
#include "operations/vessel/BatchClean.h"

#include "database/FieldDataSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/framework/VesselInputs.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/vessel/BatchCleanModel.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kCleanGroup = 200028;
constexpr long kChargeGroup = 200004;

}  // namespace

BatchClean::BatchClean(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchClean::~BatchClean() = default;

EquipmentUnit* BatchClean::getVessel() const { return dynamic_cast<EquipmentUnit*>(equipment_.getCurrentUnit()); }

void BatchClean::readData(dao::Database*) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kCleanGroup, -1);
  // Without this group the vessel, time and mode keep their earlier values; the agent and the
  // destination are read either way.
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &equipment_, this, fields, stepID, groupID);
    readFieldValue(100068, &cleaningTime_, fields, stepID, groupID, true);
    readFieldText(100421, &cleaningMode_, fields, stepID, groupID);
  }
  setDataValid(getVessel() != nullptr);
  agent_ = readChargeSpec(stepID, -1);
  // The vessel drains everything but its gas: a gas agent would stay in no account.
  noteChargeMaterialsOfPhase(GasUse::None, "the cleaning drains only what is not gas");
  destination_ = readTransferSpec(stepID, -1);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchClean::scale(double factor) { scaleChargeSpec(agent_.get(), factor); }

// The caller must have checked that there is an agent. Nothing changes when the charge group is
// missing, the source is not a "Batch" unit or it has no contents at the start.
void BatchClean::drawAgentFromSourceVessel() {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kChargeGroup, -1);
  auto* source = dynamic_cast<BatchEquipmentUnit*>(agent_->getFirstUnit100019());
  if (groupID == op::kMissingId || !source || source->getUnitType() != "Batch") return;
  const Contents* held = source->getLastContentsAtStart();
  if (!held) return;
  agent_->setSourceContents(*held);
  const double mw = held->getTransferMolecularWeight();
  const double density = held->getTransferDensity();
  double value = 0.0;
  // Each quantity is replaced only when its read succeeds, so otherwise the agent keeps the value
  // it already had.
  if (readStoredQuantity(stepID, groupID, 100004, mw, density, value)) agent_->setAmount(value);
  if (readStoredQuantity(stepID, groupID, 100018, mw, density, value)) agent_->setFlowRate(value);
}

int BatchClean::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchCleanModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    const Contents vessel = vesselContentsAtStart(getVessel(), handed, getStartTime());
    if (agent_) {
      // Written as a negation so that a NaN molecular weight also counts as no material.
      if (!(agent_->getMaterialMolecularWeight() > 0.0)) drawAgentFromSourceVessel();
      refreshChargeContents100078(agent_.get());
      model->setChargeSpec(*agent_);
    }
    if (destination_) {
      refreshTransferSpecContents(destination_.get());
      model->setTransferSpec(destination_.get());
    }
    model->setStartContents(vessel);
    model->setCleaningTime(cleaningTime_);
    model->setCleaningMode(cleaningMode_);
    model->run();
    chargeDuration_ = model->getChargeDuration();
    return model;
  });
}

}  // namespace bw
