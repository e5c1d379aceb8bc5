/*
 * Fills the members of a charge operation from its step's stored field groups and runs them
 * through the charge model. readData refills the members; simulate then copies them into a new
 * BatchChargeModel within simulateFrame, with all options set before the model runs. The protected
 * readers and configureOptions also serve the charge-to-level operation, which passes its own
 * group to readReceivingGroup.
 */
#include "operations/transfer/BatchCharge.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchChargeModel.h"
#include "operations/transfer/PhaseChange.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReceivingGroup = 200027;
constexpr long kServiceGroup = 200142;
constexpr long kDistributionGroup = 200003;
constexpr long kHeatEffectGroup = 200007;
constexpr long kOperationUtilityIndex = 300041;
constexpr long kRefusedValue = 10000931;

}  // namespace

BatchCharge::BatchCharge(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCharge::~BatchCharge() = default;

long BatchCharge::readReceivingGroup(long groupTypeID) {
  // An edit that removed the vessel is seen: the list starts empty at every read.
  receivingUnits_.removeAll();
  // Reset before the group is looked up, so a missing group leaves "not given" and not the
  // temperature of an earlier read.
  finalTemperature_ = op::kNotGiven;
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, groupTypeID, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &receivingUnits_, this, fields, stepID, groupID);
    readFieldValue(100065, &finalTemperature_, fields, stepID, groupID, true);
  }
  // A group that names no vessel makes the data invalid, yet its id is still returned, so a caller
  // can go on reading its other fields.
  setDataValid(groupID != op::kMissingId && receivingUnits_.getCurrentUnit() != nullptr);
  return groupID;
}

void BatchCharge::readUtilityAndService() {
  const long stepID = getStepId();
  utility_ = readUtility(stepID, kOperationUtilityIndex);
  service_.reset();
  const long serviceGroup = findGroup(stepID, kServiceGroup, -1);
  if (serviceGroup != op::kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
}

void BatchCharge::readDistributionAndHeatEffect() {
  const long stepID = getStepId();
  distribution_ = readComponentSpec(stepID, kDistributionGroup, -1);
  // The heat effect is cleared ahead of the early return: once its group is gone, the specific
  // value is 0, which the model takes as no effect.
  keyComponent_.reset();
  heatEffectBasis_.clear();
  specificHeatEffect_ = 0.0;
  const long groupID = findGroup(stepID, kHeatEffectGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldText(100022, &heatEffectBasis_, fields, stepID, groupID);
  readFieldValue(100132, &specificHeatEffect_, fields, stepID, groupID);
  long componentID = op::kMissingId;
  readFieldLong(100031, &componentID, fields, stepID, groupID);
  if (componentID != op::kMissingId) keyComponent_ = std::make_unique<PureComponent>(componentID);
}

void BatchCharge::readData(dao::Database*) {
  readReceivingGroup(kReceivingGroup);
  readUtilityAndService();
  charges_ = readChargeList();
  // A charge of nothing of a named material is no charge a recipe means.
  for (int i = 0; i < charges_.getCount(); ++i) {
    // For example, a named material with 0 and the unit "kg" is noted as a fault, while 0 with no
    // unit passes. The text counts charges from 1.
    const ChargeSpec& charge = charges_[i];
    if (charge.getMaterialID() != op::kMissingId && charge.getSpecifiedAmount() == 0.0 &&
        !charge.getSpecifiedAmountUnit().empty())
      noteDataFault(kRefusedValue, "field 100004 of charge " + std::to_string(i + 1),
                    "0 " + charge.getSpecifiedAmountUnit(), "an amount of 0");
  }
  readDistributionAndHeatEffect();
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

Contents BatchCharge::receivingContents() const {
  return unitContentsAtStart(dynamic_cast<EquipmentUnit*>(receivingUnits_.getCurrentUnit()), getStartTime());
}

void BatchCharge::configureOptions(BatchChargeModel& model) const {
  applyComponentDistribution(distribution_.get(), model);
  if (utility_) model.setUtility(*utility_);
  if (service_) model.setService(*service_);
  // The model copies the utility and the service but keeps only this pointer, so keyComponent_
  // must not be reset or reread while the model runs.
  if (keyComponent_) model.setKeyComponent(keyComponent_.get());
  model.setHeatEffectBasis(heatEffectBasis_);
  model.setSpecificHeatEffect(specificHeatEffect_);
}

int BatchCharge::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents receiving = receivingContents();
    // Must come before the model is built: its constructor copies charges_, and later changes to
    // the list would not reach it.
    prepareCharges();
    auto model = std::make_unique<BatchChargeModel>(charges_, receiving);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setFinalTemperature(finalTemperature_);
    configureOptions(*model);
    model->run();
    return model;
  });
}

// The scaled amounts last until the next readData, which replaces the list.
void BatchCharge::scale(double factor) { scaleChargeList(charges_, factor); }

}  // namespace bw
