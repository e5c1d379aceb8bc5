/*
 * Reads a high-shear granulation step from its parameter groups and turns it into a model run for
 * each batch. readData must come first: it fills the members that scale and simulate then work on.
 * scale changes the charge list in place, so a later simulate sees the scaled charges. simulate
 * builds a new model per call, copies the members into it through setters and runs it; the time
 * line and the material balance are worked out there, not here.
 */
#include "operations/solids/BatchHighShearGranulate.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchHighShearGranulateModel.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kHighShearGroup = 200125;
constexpr long kDryMixingGroup = 200126;
constexpr long kWetMixingGroup = 200127;
constexpr long kDischargeGroup = 200131;
constexpr long kHighShearServiceGroup = 200142;
// These two pick which of the step's transfer records readTransferSpec returns: one for the
// product, one for the gas outlet.
constexpr long kHighShearProductIndex = 300046;
constexpr long kHighShearGasOutletIndex = 300050;

}  // namespace

BatchHighShearGranulate::BatchHighShearGranulate(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchHighShearGranulate::~BatchHighShearGranulate() = default;

// Worked out from the list on each call, so it follows whatever readMixingGroups last stored.
EquipmentUnit* BatchHighShearGranulate::getGranulatorUnit() const { return currentUnitOf(granulatorUnits_); }

// The database argument is unnamed because it is not used: values come through the shared field
// data set and the reader helpers.
void BatchHighShearGranulate::readData(dao::Database*) {
  const long stepID = getStepId();
  readMixingGroups(stepID);
  readDischargeGroup(stepID);
  charges_ = readChargeList();
  productTransfer_ = readTransferSpec(stepID, kHighShearProductIndex);
  // Replaced, never appended to: a second read equals the first.
  sizes_ = readSizeDistribution(*this, stepID);
  gasOutlet_ = readTransferSpec(stepID, kHighShearGasOutletIndex);
  heat_ = readSolidsHeatGroups(*this, stepID);
  // Cleared before the lookup, so a step that has lost its service group does not keep the service
  // of an earlier read.
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kHighShearServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  // Has to follow readMixingGroups, which fills the unit list this test looks at.
  setDataValid(getGranulatorUnit() != nullptr);
  requireChargeSources(charges_);
  // Registers the operation so that the step can scale it. A parent that is not a Step gives null
  // here and nothing is registered.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchHighShearGranulate::readMixingGroups(long stepID) {
  // All members are reset before any group is looked up. A missing group skips its reads, so
  // without the reset a second read would keep the first one's values.
  granulatorUnits_ = EquipmentUnitList();
  averageParticleSize_ = percentRetained_ = kNotGiven;
  // Times start at 0 and the other values at kNotGiven. The model's time setter ignores 0, so a
  // dry mixing time left at 0 ends in the model's default time, while a wet mixing time left at 0
  // means no wet mixing.
  dryMixingTime_ = wetMixingTime_ = 0.0;
  dryImpellerSpeed_ = dryChopperSpeed_ = wetImpellerSpeed_ = wetChopperSpeed_ = wetMixingPressure_ = kNotGiven;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long main = findGroupOrNoteFault(stepID, kHighShearGroup, -1);
  if (main != kMissingId) {
    readFieldEquipment(100094, &granulatorUnits_, this, fields, stepID, main);
    readFieldValue(100237, &averageParticleSize_, fields, stepID, main, true);
    readFieldValue(100047, &percentRetained_, fields, stepID, main, true);
  }
  const long dry = findGroupOrNoteFault(stepID, kDryMixingGroup, -1);
  if (dry != kMissingId) {
    readFieldValue(100068, &dryMixingTime_, fields, stepID, dry);
    readFieldValue(100318, &dryImpellerSpeed_, fields, stepID, dry, true);
    readFieldValue(100319, &dryChopperSpeed_, fields, stepID, dry, true);
  }
  const long wet = findGroupOrNoteFault(stepID, kWetMixingGroup, -1);
  if (wet != kMissingId) {
    readFieldValue(100051, &wetMixingPressure_, fields, stepID, wet, true);
    readFieldValue(100068, &wetMixingTime_, fields, stepID, wet);
    readFieldValue(100318, &wetImpellerSpeed_, fields, stepID, wet, true);
    readFieldValue(100319, &wetChopperSpeed_, fields, stepID, wet, true);
  }
}

void BatchHighShearGranulate::readDischargeGroup(long stepID) {
  // An amount of 0 with an empty unit stands for "none given"; the model then discharges all the
  // retained granules.
  dischargeTime_ = dischargeAmount_ = 0.0;
  dischargeAmountUnit_.clear();
  dischargeImpellerSpeed_ = dischargeChopperSpeed_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kDischargeGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldValue(100068, &dischargeTime_, fields, stepID, group);
  // Read into locals first, so that the amount and its unit reach the members together or not at
  // all.
  double amount = kNotGiven;
  std::string unit;
  readFieldValueWithUnit(100004, &amount, &unit, fields, stepID, group, true);
  if (amount != kNotGiven) {
    dischargeAmount_ = amount;
    dischargeAmountUnit_ = unit;
  }
  // Read after the amount so that it overrides it: with 50 in some unit and 80 percent both given,
  // the members end as 80 and "percent". The word must stay as it is, since the model compares the
  // unit with it.
  double percent = kNotGiven;
  readFieldValue(100047, &percent, fields, stepID, group, true);
  if (percent != kNotGiven) {
    dischargeAmount_ = percent;
    dischargeAmountUnit_ = "percent";
  }
  readFieldValue(100318, &dischargeImpellerSpeed_, fields, stepID, group, true);
  readFieldValue(100319, &dischargeChopperSpeed_, fields, stepID, group, true);
}

// Mixing times, speeds and the discharge amount stay as read.
void BatchHighShearGranulate::scale(double factor) { scaleChargeList(charges_, factor); }

int BatchHighShearGranulate::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    // One start time serves the granulator's contents and both transfers, so that all the states
    // describe the same moment.
    const double start = getStartTime();
    prepareCharges();
    EquipmentUnit* granulator = getGranulatorUnit();
    auto model = std::make_unique<BatchHighShearGranulateModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setContents(unitContentsAtStart(granulator, start));
    model->setGranulatorUnit(granulator);
    model->setDryMixingTime(dryMixingTime_);
    model->setDryChopperSpeed(dryChopperSpeed_);
    model->setDryImpellerSpeed(dryImpellerSpeed_);
    model->setWetMixingTime(wetMixingTime_);
    model->setWetMixingPressure(wetMixingPressure_);
    model->setWetChopperSpeed(wetChopperSpeed_);
    model->setWetImpellerSpeed(wetImpellerSpeed_);
    model->setPercentRetained(percentRetained_);
    model->setAverageParticleSize(averageParticleSize_);
    model->setChargeList(charges_);
    // The model copies the transfer, so the contents at the start must be put into it before the
    // setter is called; afterwards they would not reach the model.
    if (productTransfer_) {
      takeOutletContentsAtStart(*productTransfer_, start);
      model->setProductTransfer(*productTransfer_);
    }
    model->setSizeDistribution(sizes_);
    model->setDischargeTime(dischargeTime_);
    // Amount and unit travel in one call because the model keeps or rejects them as a pair.
    model->setDischargeAmount(dischargeAmount_, dischargeAmountUnit_);
    model->setDischargeChopperSpeed(dischargeChopperSpeed_);
    model->setDischargeImpellerSpeed(dischargeImpellerSpeed_);
    if (gasOutlet_) {
      takeOutletContentsAtStart(*gasOutlet_, start);
      model->setGasOutlet(*gasOutlet_);
    }
    if (service_) model->setEquipmentService(*service_);
    model->setHeatTerms(heatTermsOf(heat_));
    model->setHeatLossText(heat_.lossText);
    // Has to stay after the setters: the calculation uses the values held at this moment.
    model->run();
    return model;
  });
}

}  // namespace bw
