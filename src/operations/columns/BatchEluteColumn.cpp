/*
 * Runs a batch column elution: it reads the eluent, charges, fraction cuts, waste outlet and
 * gradient of an operation from the database and hands them to a fresh model for each simulated
 * batch. readData must come first, since it fills the members that setUpModel copies into the
 * model and that scale changes. Optional numbers carry kNotGiven from reading to set-up, where
 * such a value is simply not passed on. Cuts and the waste outlet get the current contents of
 * their batch units again before every run.
 */
#include "operations/columns/BatchEluteColumn.h"

#include <cmath>
#include <utility>
#include <vector>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/columns/BatchEluteColumnModel.h"
#include "operations/columns/ColumnUnitContents.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kEluteGroup = 200035;
constexpr long kCutGroup = 200009;
constexpr long kWasteOutletIndex = 300017;
constexpr long kGradientGroup = 200118;

// A time or rate that is no positive number is not given.
void dropUnlessPositive(double* value) {
  // The negated test also catches NaN: 0, -5, NaN and infinity all become kNotGiven, so later code
  // needs a single comparison.
  if (!(std::isfinite(*value) && *value > 0.0)) *value = kNotGiven;
}

bool given(double value) { return value != kNotGiven; }

// A batch unit's current contents; null for any other unit.
const Contents* batchContentsOfUnit(IEquipmentUnit* unit) {
  // The cast also answers null for a null unit, so callers may pass a transfer's unit unchecked.
  auto* batchUnit = dynamic_cast<EquipmentUnit*>(unit);
  if (!batchUnit || batchUnit->getUnitType() != "Batch") return nullptr;
  return Operation::currentContentsOf(batchUnit);
}

}  // namespace

BatchEluteColumn::BatchEluteColumn(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchEluteColumn::~BatchEluteColumn() = default;

// Null when the list has no current unit or that unit is no EquipmentUnit; readData then marks the
// data invalid.
EquipmentUnit* BatchEluteColumn::getColumnUnit() const {
  return dynamic_cast<EquipmentUnit*>(columns_.getCurrentUnit());
}

// Resets each group of members before reading it, so a repeated read keeps nothing from the last
// one and undoes earlier scaling. The data counts as valid with a column unit, at least one
// charge, at least one cut and exactly one of eluent amount and bed volumes; neither or both
// fails.
void BatchEluteColumn::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();

  columns_ = EquipmentUnitList();
  eluentAmount_ = eluentBedVolumes_ = elutionTime_ = flowRate_ = elutionRate_ = linearVelocity_ = kNotGiven;
  eluentAmountUnit_.clear();
  flowRateUnit_.clear();
  wasteOption_ = "Waste";
  const long group = findGroupOrNoteFault(stepID, kEluteGroup, -1);
  eluteGroupID_ = group;
  // Without this group the column list stays empty and both eluent sizes stay kNotGiven, so the
  // validity test at the end fails.
  if (group != kMissingId) {
    readFieldEquipment(100094, &columns_, this, fields, stepID, group);
    readFieldValueWithUnit(100004, &eluentAmount_, &eluentAmountUnit_, fields, stepID, group, true);
    readFieldValue(100271, &eluentBedVolumes_, fields, stepID, group, true);
    readFieldValue(100068, &elutionTime_, fields, stepID, group, true);
    readFieldValueWithUnit(100018, &flowRate_, &flowRateUnit_, fields, stepID, group, true);
    readFieldValue(100183, &elutionRate_, fields, stepID, group, true);
    readFieldValue(100281, &linearVelocity_, fields, stepID, group, true);
    std::string option;
    readFieldText(100099, &option, fields, stepID, group);
    // An empty option text keeps the "Waste" set above.
    if (!option.empty()) wasteOption_ = option;
  }
  // Has to follow the reads and precede the validity test: with a stored amount of 0 and 5 bed
  // volumes, the 0 becomes kNotGiven and exactly one eluent size remains.
  for (double* value : {&eluentAmount_, &eluentBedVolumes_, &elutionTime_, &flowRate_, &elutionRate_, &linearVelocity_})
    dropUnlessPositive(value);

  charges_ = readChargeList();
  noteChargeMaterialsOfPhase(GasUse::None, kColumnTakesNoGas);

  // Every transfer record may be a cut.
  cuts_.removeAll();
  // Kept in step with cuts_: entry i is the group that cut i was read from, which setUpModel uses
  // to name the cuts' fields.
  cutGroupIDs_.clear();
  for (const ListedGroup& record : groupsOfType(kCutGroup)) {
    const long groupID = record.groupID;
    FractionCut cut(this, stepID, groupID, record.sequence);
    const double size = cut.getTransferSpec().getAmount();
    // Records without a positive size are passed over in both lists, so a step with no sized
    // record has no cuts and is invalid.
    if (size > 0.0 && size != kNotGiven) {
      cuts_.add(cut);
      cutGroupIDs_.push_back(groupID);
    }
  }

  wasteOutlet_.reset();
  // The waste outlet has the same group type as the cuts and is told apart by its index. It is
  // optional: when it is missing the pointer stays null and setUpModel passes no outlet.
  const long outlet = findGroup(stepID, kCutGroup, kWasteOutletIndex);
  if (outlet != kMissingId) wasteOutlet_ = std::make_unique<TransferSpec>(this, stepID, outlet);

  feedUnits_ = EquipmentUnitList();
  startPercent_ = endPercent_ = kNotGiven;
  startReferenceMaterial_ = endReferenceMaterial_ = startReferenceUnit_ = endReferenceUnit_ = 0;
  const long gradient = findGroup(stepID, kGradientGroup, -1);
  // The gradient is optional too; the validity test does not ask for it.
  if (gradient != kMissingId) {
    readFieldEquipment(100280, &feedUnits_, this, fields, stepID, gradient);
    readFieldValue(100274, &startPercent_, fields, stepID, gradient, true);
    readFieldValue(100275, &endPercent_, fields, stepID, gradient, true);
    readFieldLong(100276, &startReferenceMaterial_, fields, stepID, gradient);
    readFieldLong(100277, &endReferenceMaterial_, fields, stepID, gradient);
    readFieldLong(100278, &startReferenceUnit_, fields, stepID, gradient);
    readFieldLong(100279, &endReferenceUnit_, fields, stepID, gradient);
  }

  // Both eluent forms would leave the model nothing to elute.
  setDataValid(getColumnUnit() != nullptr && !charges_.isEmpty() && !cuts_.isEmpty() &&
               given(eluentAmount_) != given(eluentBedVolumes_));
  // Registers the operation even when its data was found invalid; an owner that is no Step is
  // skipped.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// Copies the data read into the model, leaving out numbers that are kNotGiven. It also refreshes
// the contents held in cuts_ and wasteOutlet_, so it changes the operation as well as the model.
void BatchEluteColumn::setUpModel(BatchEluteColumnModel& model, int batch) {
  model.setOperation(this);
  model.setBatchNumber(batch);
  model.setColumnContents(columnContentsAtStart(getColumnUnit(), getStartTime()));
  // The two conditions exclude each other, so the model never receives both eluent sizes from
  // here.
  if (given(eluentAmount_) && !given(eluentBedVolumes_)) model.setEluentAmount(eluentAmount_, eluentAmountUnit_);
  if (!given(eluentAmount_) && given(eluentBedVolumes_)) model.setEluentBedVolumes(eluentBedVolumes_);
  if (given(elutionTime_)) model.setElutionTime(elutionTime_);
  // The model gets a rate only when exactly one of the three forms is given. With a flow rate and
  // a linear velocity both present, all three branches fail and no rate is passed, though the data
  // still counts as valid.
  if (given(flowRate_) && !given(elutionRate_) && !given(linearVelocity_))
    model.setEluentFlowRate(flowRate_, flowRateUnit_);
  else if (!given(flowRate_) && given(elutionRate_) && !given(linearVelocity_))
    model.setElutionRate(elutionRate_);
  else if (!given(flowRate_) && !given(elutionRate_) && given(linearVelocity_))
    model.setLinearVelocity(linearVelocity_);
  if (!charges_.isEmpty()) {
    // Comes before the hand-over so that the model receives the charges as prepared.
    prepareCharges();
    model.setChargeList(charges_);
  }
  for (FractionCut& cut : cuts_) {
    // Works on a copy, so the changed spec must be stored back in the cut, and the whole loop must
    // finish before the cuts go to the model.
    TransferSpec spec = cut.getTransferSpec();
    // A destination that is no batch unit keeps the contents the cut was read with.
    if (const Contents* held = batchContentsOfUnit(spec.getDestinationUnit())) spec.setFirstContents(*held);
    if (const Contents* held = batchContentsOfUnit(spec.getFirstUnit100078())) spec.setThirdContents(*held);
    cut.setTransferSpec(spec);
  }
  model.setFractionCuts(cuts_);
  // What the eluent's and the cuts' sizes are read from, for a refusal to name.
  std::string groups;
  // Joins the ids as prose: 11, 12 and 13 give "11, 12 and 13", two ids give "11 and 12", and a
  // single id stands alone.
  for (std::size_t i = 0; i < cutGroupIDs_.size(); ++i)
    groups += (i == 0 ? "" : i + 1 == cutGroupIDs_.size() ? " and " : ", ") + std::to_string(cutGroupIDs_[i]);
  model.setFieldsNamed("field " + std::string(given(eluentBedVolumes_) ? "100271" : "100004") + " of group " +
                           std::to_string(eluteGroupID_),
                       "fields 100273 and 100004 of group" + std::string(cutGroupIDs_.size() > 1 ? "s " : " ") + groups);
  model.setWasteOption(wasteOption_);
  if (IEquipmentUnit* feed = feedUnits_.getCurrentUnit()) model.setFeedUnit(feed);
  if (given(startPercent_)) model.setStartPercent(startPercent_);
  if (given(endPercent_)) model.setEndPercent(endPercent_);
  if (startReferenceMaterial_ != kMissingId) model.setStartReferenceMaterial(startReferenceMaterial_);
  if (endReferenceMaterial_ != kMissingId) model.setEndReferenceMaterial(endReferenceMaterial_);
  if (startReferenceUnit_ != kMissingId) model.setStartReferenceUnit(startReferenceUnit_);
  if (endReferenceUnit_ != kMissingId) model.setEndReferenceUnit(endReferenceUnit_);
  if (wasteOutlet_) {
    // Unlike the cuts, the outlet is updated in place, then copied from the pointer into the model
    // once its contents are current.
    if (const Contents* held = batchContentsOfUnit(wasteOutlet_->getFirstUnit100078()))
      wasteOutlet_->setThirdContents(*held);
    refreshTransferDestinationContents(wasteOutlet_.get());
    model.setWasteOutlet(*wasteOutlet_);
  }
}

int BatchEluteColumn::simulate(int batch) {
  // The frame receives a model that has already run and takes ownership of it. The contents
  // argument is unused because setUpModel fetches the column contents itself.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchEluteColumnModel>();
    setUpModel(*model, batch);
    model->run();
    return model;
  });
}

// An eluent size in bed volumes is relative to the column, so nothing is scaled then, the cuts
// included. Otherwise the eluent amount and every cut take the same factor, while the elution time
// and rates stay as read.
void BatchEluteColumn::scale(double factor) {
  if (given(eluentBedVolumes_)) return;
  scaleAmount(&eluentAmount_, factor);
  for (FractionCut& cut : cuts_) {
    TransferSpec spec = cut.getTransferSpec();
    spec.scale(factor);
    cut.setTransferSpec(spec);
  }
}

}  // namespace bw
