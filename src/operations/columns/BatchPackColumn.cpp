/*
 * Reads a column-packing operation from the recipe's field records and runs its model for each
 * batch. readData finds the column, the resin, the two charges and the outlet, and notes bad
 * material references as it goes. simulate then refreshes those charges and the outlet, hands them
 * to a new BatchPackColumnModel with the column's contents at the start time, and runs it. It
 * relies on the members readData filled, so readData has to come first.
 */
#include "operations/columns/BatchPackColumn.h"

#include "database/FieldDataSet.h"
#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "operations/columns/BatchPackColumnModel.h"
#include "operations/columns/ColumnUnitContents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/OperationRecords.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kPackGroup = 200153;
constexpr long kPackChargeGroup = 200004;
constexpr long kPackUtilityGroup = 200011;
constexpr long kPackOutletGroup = 200009;
constexpr long kResinIndex = 300073;
constexpr long kBufferIndex = 300076;
constexpr long kOlderBufferIndex = 300075;

// The resin is the packing's one component, and a gas packs no bed.
std::string resinFault(long resinID) {
  // An empty result means the resin is usable; the phase is looked up only once the reference
  // itself has passed.
  std::string fault = materialReferenceFault(resinID, MaterialKind::PureComponent);
  if (fault.empty() && PureComponent(resinID).getPHASE() == VAPOR) fault = "which is a gas, not a resin";
  return fault;
}

}  // namespace

BatchPackColumn::BatchPackColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchPackColumn::~BatchPackColumn() = default;

// Null when no unit is selected or the selected one is not an EquipmentUnit; readData takes that
// as invalid data.
EquipmentUnit* BatchPackColumn::getColumnUnit() const {
  return dynamic_cast<EquipmentUnit*>(columns_.getCurrentUnit());
}

// Returns the charge group's id, or kMissingId with `charge` left as it was. The utility is
// optional and is looked up under the same group index.
long BatchPackColumn::readColumnCharge(long stepID, long groupIndex, std::unique_ptr<ChargeSpec>& charge) {
  const long group = findGroup(stepID, kPackChargeGroup, groupIndex);
  if (group == op::kMissingId) return group;
  charge = std::make_unique<ChargeSpec>(this, stepID, group, op::kMissingId, 0.0);
  const long utility = findGroup(stepID, kPackUtilityGroup, groupIndex);
  if (utility != op::kMissingId) charge->setUtility(Utility(stepID, utility));
  return group;
}

void BatchPackColumn::readData(dao::Database*) {
  const long stepID = getStepId();
  const long group = findGroupOrNoteFault(stepID, kPackGroup, -1);
  long resinID = op::kMissingId;
  if (group != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &columns_, this, fields, stepID, group);
    readFieldLong(100041, &resinID, fields, stepID, group);
    readFieldValue(100068, &packingTime_, fields, stepID, group);
    readFieldValue(100047, &compression_, fields, stepID, group, true);
    readFieldValue(100344, &voidFraction_, fields, stepID, group, true);
  }
  // Cleared first, so that reading again without a resin does not keep the previous one.
  resinMaterial_.reset();
  resinComponentID_ = 0;
  if (resinID != op::kMissingId && resinID != 0) {
    auto material = std::make_unique<Material>();
    // The material is kept only if it could be created, but the component ID is set either way, so
    // an ID can stand without a material.
    if (material->createFromMaterialID(resinID, -1)) resinMaterial_ = std::move(material);
    resinComponentID_ = resinID;
    if (const std::string fault = resinFault(resinID); !fault.empty()) noteBadReference(100041, group, resinID, fault);
  }
  // Validity rests on the column alone; a resin fault is noted without changing it.
  setDataValid(getColumnUnit() != nullptr);
  if (isDataValid()) {
    const long resinGroup = readColumnCharge(stepID, kResinIndex, resinCharge_);
    // The charge's own material is the resin the bed is packed with.
    const long charged = resinGroup != op::kMissingId && resinCharge_ ? resinCharge_->getMaterialID() : 0;
    if (const std::string fault = charged != 0 ? resinFault(charged) : ""; !fault.empty())
      noteBadReference(100041, resinGroup, charged, fault);
    // A charge with amount 0 counts as not given: a blank one carrying the operation's own resin
    // replaces it, and the flag tells the model which case it has.
    resinChargeGiven_ = resinCharge_ && resinCharge_->getAmount() != 0.0;
    if (!resinChargeGiven_) {
      resinCharge_ = std::make_unique<ChargeSpec>();
      if (resinMaterial_) resinCharge_->setMaterial(*resinMaterial_);
    }
  }
  // The older index is read only when the step has no group at the newer one.
  const bool newerBuffer = findGroup(stepID, kPackChargeGroup, kBufferIndex) != op::kMissingId;
  readColumnCharge(stepID, newerBuffer ? kBufferIndex : kOlderBufferIndex, bufferCharge_);
  noteChargeMaterialsOfPhase(GasUse::None, kColumnTakesNoGas);
  const long outlet = findGroup(stepID, kPackOutletGroup, -1);
  if (outlet != op::kMissingId) outlet_ = std::make_unique<TransferSpec>(this, stepID, outlet);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchPackColumn::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents contents = columnContentsAtStart(getColumnUnit(), getStartTime());
    for (ChargeSpec* charge : {resinCharge_.get(), bufferCharge_.get()}) {
      refreshChargeSourceContents(charge);
      refreshChargeContents100078(charge);
    }
    refreshTransferDestinationContents(outlet_.get());
    refreshTransferContents100078(outlet_.get());

    auto model = std::make_unique<BatchPackColumnModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setColumnContents(contents);
    model->setResinComponentID(resinComponentID_);
    if (resinCharge_) model->setResinCharge(*resinCharge_);
    if (bufferCharge_) model->setBufferCharge(*bufferCharge_);
    if (outlet_) model->setOutlet(*outlet_);
    model->setResinChargeGiven(resinChargeGiven_);
    // 1e35 stands for no value, and the void fraction wins over the compression: with 0.35 and 20
    // percent the model gets only 0.35; with the compression alone it gets 0.2.
    if (voidFraction_ != 1e35)
      model->setVoidFraction(voidFraction_);
    else if (compression_ != 1e35)
      model->setCompressionFraction(compression_ / 100.0);
    // A time of 0 or up to 1e-9 is not passed on, just like a missing one.
    if (packingTime_ > 1e-9 && packingTime_ != 1e35) model->setPackingTime(packingTime_);
    model->run();
    return model;
  });
}

}  // namespace bw
