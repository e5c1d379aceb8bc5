/*
 * Reads a milling step from its parameter groups, scales its feed and runs a mill model for each
 * batch. readData must come first, since scale and simulate work on the members it fills. simulate
 * hands these to a new model together with the unit contents at the operation's start time. If the
 * run finds nothing to mill, reportNothingToMill adds a message that tells where the feed was
 * expected from.
 */
#include "operations/solids/BatchMill.h"

#include <utility>

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchMillModel.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kMillGroup = 200097;
constexpr long kMillServiceGroup = 200142;
constexpr long kMillFeedIndex = 300032;
constexpr long kMillProductIndex = 300046;
constexpr long kTransferGroup = 200009;
// Used only in the text of the nothing-to-mill message, so that the user can find the field to
// fill in.
constexpr long kSourceField = 100019;
constexpr long kMessageNothingToMill = 10001041;

}  // namespace

BatchMill::BatchMill(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchMill::~BatchMill() = default;

EquipmentUnit* BatchMill::getMillUnit() const { return currentUnitOf(millUnits_); }

void BatchMill::readData(dao::Database*) {
  const long stepID = getStepId();
  // Called for its effect alone, as the answer is dropped.
  CVNPureCompPropertiesSet::Instance();
  readMillGroup(stepID);
  // The group number is kept beside the transfer because reportNothingToMill quotes it, even when
  // the transfer names no unit.
  feedGroup_ = findGroup(stepID, kTransferGroup, kMillFeedIndex);
  feedTransfer_ = readTransferSpec(stepID, kMillFeedIndex);
  productTransfer_ = readTransferSpec(stepID, kMillProductIndex);
  sizes_ = readSizeDistribution(*this, stepID);
  readHeatGroups(stepID);
  utility_ = readUtility(stepID, -1);
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kMillServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  // Only the mill itself is required; a missing feed or product transfer leaves the data valid.
  setDataValid(getMillUnit() != nullptr);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchMill::readMillGroup(long stepID) {
  // A second read starts where the first did.
  millUnits_ = EquipmentUnitList();
  millTime_ = 0.0;
  // The flow rate and its unit belong together and are reset together, so an old unit cannot be
  // left beside a new value.
  feedFlowRate_ = kNotGiven;
  feedFlowRateUnit_.clear();
  maximumParticleSize_ = kNotGiven;
  finalTemperature_ = kNotGiven;
  millSpeed_ = kNotGiven;
  productPercent_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kMillGroup, -1);
  // Leaving here keeps the reset values: no mill unit, so readData marks the data as not valid.
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &millUnits_, this, fields, stepID, group);
  readFieldValue(100068, &millTime_, fields, stepID, group);
  readFieldValueWithUnit(100018, &feedFlowRate_, &feedFlowRateUnit_, fields, stepID, group, true);
  readFieldValue(100237, &maximumParticleSize_, fields, stepID, group, true);
  readFieldValue(100065, &finalTemperature_, fields, stepID, group, true);
  readFieldValue(100244, &millSpeed_, fields, stepID, group, true);
  readFieldValue(100047, &productPercent_, fields, stepID, group, true);
}

// Spreads the values of the shared solids reader over this class's own members, from which
// simulate passes them on one by one.
void BatchMill::readHeatGroups(long stepID) {
  SolidsHeatInputs heat = readSolidsHeatGroups(*this, stepID);
  heatLossRate_ = heat.lossRate;
  heatLossReferenceArea_ = heat.referenceArea;
  heatEffectBasis_ = heat.effectBasis;
  specificHeatEffect_ = heat.specificHeatEffect;
  // The key component is moved out of the local result, so this object owns it from here on; an
  // earlier one is replaced.
  keyComponent_ = std::move(heat.keyComponent);
}

// Scales the feed transfer alone; mill time, feed flow rate and speed stay as read. Without a feed
// transfer a null pointer is passed, so scaleTransferSpec has to accept one.
void BatchMill::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

int BatchMill::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    // The mill's contents and both transfers are taken at this same time, so the model starts from
    // matching states.
    const double start = getStartTime();
    auto model = std::make_unique<BatchMillModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setContents(unitContentsAtStart(getMillUnit(), start));
    model->setMillTime(millTime_);
    model->setFeedFlowRate(feedFlowRate_);
    model->setFeedFlowRateUnit(feedFlowRateUnit_);
    model->setMillSpeed(millSpeed_);
    model->setFinalTemperature(finalTemperature_);
    if (feedTransfer_) {
      // The contents are put into the transfer before the model receives it. The feed and the
      // product use different helpers, one for the supplying and one for the receiving side, and
      // they must not be swapped.
      takeFeedContentsAtStart(*feedTransfer_, start);
      model->setFeedTransfer(*feedTransfer_);
    }
    if (productTransfer_) {
      takeOutletContentsAtStart(*productTransfer_, start);
      model->setProductTransfer(*productTransfer_);
    }
    model->setMaximumParticleSize(maximumParticleSize_);
    model->setSizeDistribution(sizes_);
    if (utility_) model->setUtility(*utility_);
    if (service_) model->setEquipmentService(*service_);
    // Only a plain pointer is handed over; ownership stays with this operation.
    if (keyComponent_) model->setKeyComponent(keyComponent_.get());
    model->setHeatEffectBasis(heatEffectBasis_);
    model->setSpecificHeatEffect(specificHeatEffect_);
    model->setHeatLossRate(heatLossRate_);
    model->setHeatLossReferenceArea(heatLossReferenceArea_);
    model->setProductPercent(productPercent_);
    model->run();
    // Can be asked only after the run, which decides it. The message is added here because this
    // class knows the feed group and the source unit.
    if (model->foundNothingToMill()) reportNothingToMill(*model);
    return model;
  });
}

void BatchMill::reportNothingToMill(Model& model) const {
  // A mill may run without a source and mill what it holds; holding nothing, it says where
  // the feed was to come from.
  std::string source = "no feed record names a source unit";
  // Three texts are possible: no feed group, a group without a source unit, or a source unit that
  // is empty. For group 5021 and a unit tagged V-1 the text is "field 100019 of group 5021 names
  // V-1, which holds nothing".
  if (feedGroup_ != kMissingId) {
    // A group can be found while the transfer is null, so the pointer is tested before it is asked
    // for its unit.
    const IEquipmentUnit* unit = feedTransfer_ ? feedTransfer_->getFirstUnit100019() : nullptr;
    // The brackets around the choice are needed: + binds tighter than ?:, so without them the
    // joined text would become the condition.
    source = "field " + std::to_string(kSourceField) + " of group " + std::to_string(feedGroup_) +
             (unit ? " names " + unit->getTag() + ", which holds nothing" : " names no source unit");
  }
  const EquipmentUnit* mill = getMillUnit();
  model.addMessage(kMessageNothingToMill, getName(), source, mill ? mill->getTag() : std::string("the mill"));
}

}  // namespace bw
