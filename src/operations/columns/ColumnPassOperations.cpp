/*
 * Runs the four liquid passes as batch operations. readData collects the column, settings, charge,
 * outlet and retention lists; simulate then builds a new model for the batch, fills it, runs it
 * and takes back what the operation keeps. The derived classes supply the differences through
 * readSettings, createModel, applySettings and takeResults. Each createModel has to return the
 * model class its own applySettings and takeResults cast to, because those casts are unchecked.
 */
#include "operations/columns/ColumnPassOperations.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/columns/ColumnPassModels.h"
#include "operations/columns/ColumnUnitContents.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "recipe/Step.h"
#include "submodels/material/ColumnHelpers.h"

namespace bw {

namespace {

constexpr long kLoadGroup = 200043;
constexpr long kEquilibrateGroup = 200036;
constexpr long kRegenerateGroup = 200047;
constexpr long kWashGroup = 200051;
constexpr long kComponentGroup = 200001;
constexpr long kColumnField = 100094;
constexpr long kTimeField = 100068;
constexpr long kRemovalField = 100142;
constexpr long kRetainedField = 100295;

// The vessel contents a charge without a material of its own takes; null otherwise.
const Contents* vesselOfUnnamedCharge(const ChargeSpec& charge) {
  // A molecular weight of exactly 0 is the sign of a charge without a material; only a batch unit
  // as its source then counts.
  if (charge.getMaterialMolecularWeight() != 0.0) return nullptr;
  auto* source = dynamic_cast<EquipmentUnit*>(charge.getFirstUnit100019());
  if (!source || source->getUnitType() != "Batch") return nullptr;
  return Operation::currentContentsOf(source);
}

}  // namespace

// The load alone passes false for needsCharge, and the equilibration alone passes false for
// readsRetention, since its bed does not change.
ColumnPassOperation::ColumnPassOperation(long operationID, const std::string& label, IUnitProcedure* owner,
                                         long groupType, bool needsCharge, bool readsRetention)
    : BatchOperation(operationID, label, owner),
      groupType_(groupType),
      needsCharge_(needsCharge),
      readsRetention_(readsRetention) {}

ColumnPassOperation::~ColumnPassOperation() = default;

EquipmentUnit* ColumnPassOperation::getColumnUnit() const {
  return dynamic_cast<EquipmentUnit*>(columns_.getCurrentUnit());
}

// Lists and specs are emptied or replaced before they are filled, so reading the same operation
// again does not pile up entries. readSettings comes before usesRetentionLists is asked, so that
// the answer can depend on the settings just read.
void ColumnPassOperation::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  columns_ = EquipmentUnitList();
  const long group = findGroupOrNoteFault(stepID, groupType_, -1);
  if (group != kMissingId) {
    readFieldEquipment(kColumnField, &columns_, this, fields, stepID, group);
    readSettings(stepID, group);
  }

  charges_.removeAll();
  if (std::unique_ptr<ChargeSpec> charge = readChargeSpec(stepID, -1)) {
    // A utility group counts only with a charge to carry it.
    if (std::unique_ptr<Utility> utility = readUtility(stepID, -1)) charge->setUtility(*utility);
    charges_.add(*charge);
  }
  noteChargeMaterialsOfPhase(GasUse::None, kColumnTakesNoGas);
  outlet_ = readTransferSpec(stepID, -1);

  componentSettings_.reset();
  cellNames_.removeAll();
  cellPercents_.removeAll();
  if (readsRetention_ && usesRetentionLists()) {
    componentSettings_ = readComponentSpec(stepID, kComponentGroup, -1, {100047});
    readCellPhaseSettings(stepID, findGroupOrNoteFault(stepID, kCellPhaseGroupType, -1), fields, cellNames_,
                          cellPercents_);
  }

  // A column is required in every case. A load may lack a charge, and its model then runs on a
  // default ChargeSpec.
  setDataValid(getColumnUnit() != nullptr && (!needsCharge_ || !charges_.isEmpty()));
  if (chargeDrawsFromItsSource()) requireChargeSources(charges_);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// The model is new for each call because it appends to its states and streams; a reused one would
// carry the previous batch's entries along.
int ColumnPassOperation::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    std::unique_ptr<ColumnPassModel> model = createModel();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setColumnContents(vesselContentsAtStart(getColumnUnit(), nullptr, getStartTime()));

    const Contents* drawnFrom = nullptr;
    if (!charges_.isEmpty()) {
      // Asked before prepareCharges, which may give the charge the vessel's material; afterwards
      // the molecular weight might no longer be 0 and the vessel would be missed.
      drawnFrom = vesselOfUnnamedCharge(charges_[0]);
      // A charge without a material takes the vessel's contents, its amount and flow rate
      // converted with them.
      prepareCharges();
      model->setChargeSpec(charges_[0]);
    }
    if (outlet_) {
      // The contents are refreshed before the outlet is handed over, as the model keeps its own
      // copy and a later refresh would not reach it.
      refreshTransferDestinationContents(outlet_.get());
      refreshTransferContents100078(outlet_.get());
      model->setTransferSpec(*outlet_);
    }
    // Comes after the charge is prepared, because the wash converts its retained amount with the
    // molecular weight and density the charge has by then.
    applySettings(*model, drawnFrom);
    model->run();
    takeResults(*model);
    return model;
  });
}

// Without component settings the model's component list stays empty. If there are no cell percents
// either, a wash or regeneration falls back to the model's own removal percent: 0 for the wash,
// 100 for the regeneration.
void ColumnPassOperation::applyRetentionLists(ColumnPassModel& model) const {
  if (componentSettings_)
    model.setComponentPercents(componentSettings_->getComponents(), componentSettings_->getValueList100047());
  model.setCellPercents(cellNames_, cellPercents_);
}

// Scales the charge alone; without one, as a load may be, it does nothing.
void ColumnPassOperation::scale(double factor) {
  if (!charges_.isEmpty()) scaleChargeSpec(&charges_[0], factor);
}

// --- Load ---

BatchLoadColumn::BatchLoadColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : ColumnPassOperation(operationID, label, owner, kLoadGroup, false, true) {}

std::unique_ptr<ColumnPassModel> BatchLoadColumn::createModel() { return std::make_unique<BatchLoadColumnModel>(); }

void BatchLoadColumn::applySettings(ColumnPassModel& model, const Contents*) { applyRetentionLists(model); }

// Overwritten by each simulate, so it holds the latest batch's figure. A pass that moved nothing
// gives 0, the new model's starting value.
void BatchLoadColumn::takeResults(const ColumnPassModel& model) {
  displacedGasVolume_ = static_cast<const BatchLoadColumnModel&>(model).getDisplacedGasVolume();
}

// --- Equilibrate ---

BatchEquilibriateColumn::BatchEquilibriateColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : ColumnPassOperation(operationID, label, owner, kEquilibrateGroup, true, false) {}

void BatchEquilibriateColumn::readSettings(long stepID, long groupID) {
  // Cleared so that no hold from an earlier read survives; the model ignores a time of 0.
  holdTime_ = 0.0;
  readFieldValue(kTimeField, &holdTime_, CFieldDataSet::Instance(), stepID, groupID);
}

std::unique_ptr<ColumnPassModel> BatchEquilibriateColumn::createModel() {
  return std::make_unique<BatchEquilibriateColumnModel>();
}

void BatchEquilibriateColumn::applySettings(ColumnPassModel& model, const Contents*) {
  static_cast<BatchEquilibriateColumnModel&>(model).setHoldTime(holdTime_);
}

// --- Regenerate ---

BatchRegenerateColumn::BatchRegenerateColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : ColumnPassOperation(operationID, label, owner, kRegenerateGroup, true, true) {}

void BatchRegenerateColumn::readSettings(long stepID, long groupID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  regenerationTime_ = 0.0;
  // A marker of its own instead of 0, because a stored 0 is a real choice: it strips nothing,
  // while a percent not given leaves the decision to the lists.
  removalPercent_ = kRemovalNotGiven;
  readFieldValue(kTimeField, &regenerationTime_, fields, stepID, groupID);
  readFieldValue(kRemovalField, &removalPercent_, fields, stepID, groupID, true);
}

std::unique_ptr<ColumnPassModel> BatchRegenerateColumn::createModel() {
  return std::make_unique<BatchRegenerateColumnModel>();
}

void BatchRegenerateColumn::applySettings(ColumnPassModel& model, const Contents*) {
  auto& regenerate = static_cast<BatchRegenerateColumnModel&>(model);
  regenerate.setRegenerationTime(regenerationTime_);
  // A given percent keeps the lists from being passed on at all. The model prefers lists over the
  // percent, so handing over both would make the percent ineffective.
  if (removalPercent_ != kRemovalNotGiven)
    regenerate.setRemovalPercent(removalPercent_);
  else
    applyRetentionLists(model);
}

// --- Wash ---

BatchWashColumn::BatchWashColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : ColumnPassOperation(operationID, label, owner, kWashGroup, true, true) {}

void BatchWashColumn::readSettings(long stepID, long groupID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  double stored = 0.0;
  retainedAmountUnit_.clear();
  removalPercent_ = kRemovalNotGiven;
  // The unit is read along with the number, since applySettings needs it to convert the amount
  // again.
  readFieldValueWithUnit(kRetainedField, &stored, &retainedAmountUnit_, fields, stepID, groupID);
  // The store converts without a material; keep the number as entered, for each simulate
  // to convert with the material the charge then has.
  retainedAmount_ = convertInternalToUserUnits(retainedAmountUnit_, stored, 0, 0);
  readFieldValue(kRemovalField, &removalPercent_, fields, stepID, groupID, true);
}

std::unique_ptr<ColumnPassModel> BatchWashColumn::createModel() { return std::make_unique<BatchWashColumnModel>(); }

void BatchWashColumn::applySettings(ColumnPassModel& model, const Contents* drawnFrom) {
  auto& wash = static_cast<BatchWashColumnModel&>(model);
  // Converted afresh on every simulate from the number entered, never written back.
  double retained = retainedAmount_;
  // The charge's own material comes first, then that of the vessel it draws from. An entry of 36
  // kg with a molecular weight of 18 becomes 2 kmol, the unit the model expects.
  const ChargeSpec* charge = getChargeSpec();
  if (charge && charge->getMaterialMolecularWeight() > 0.0)
    retained = convertUserToInternalUnits(retainedAmountUnit_, retained, charge->getMaterialMolecularWeight(),
                                          charge->getMaterialDensity());
  else if (drawnFrom)
    retained = convertUserToInternalUnits(retainedAmountUnit_, retained, drawnFrom->getTransferMolecularWeight(),
                                          drawnFrom->getTransferDensity());
  wash.setRetainedAmount(retained);
  // The same choice as in the regeneration, except that with neither a percent nor lists the wash
  // strips nothing.
  if (removalPercent_ != kRemovalNotGiven)
    wash.setRemovalPercent(removalPercent_);
  else
    applyRetentionLists(model);
}

}  // namespace bw
