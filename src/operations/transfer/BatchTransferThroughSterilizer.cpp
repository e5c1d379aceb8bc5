/*
 * Prepares a transfer that passes through a sterilizer on its way to a destination and runs its
 * model for a batch. readData collects the three units, the temperatures, the charge, the outlet
 * stream fields, the yields and two utilities. simulate hands them to a new
 * BatchTransferThroughSterilizerModel, with source and destination contents taken at the
 * operation's start time. The charge's amount and flow rate are read from storage again on that
 * path, because converting them needs the properties of the source's present material.
 */
#include "operations/transfer/BatchTransferThroughSterilizer.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/YieldLists.h"
#include "operations/transfer/BatchTransferThroughSterilizerModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnitsGroup = 200078;
constexpr long kChargeGroup = 200004;
constexpr long kTransferGroup = 200009;
// Both utilities are read by the same call; the index alone tells the heater's from the cooler's.
constexpr long kHeaterUtilityIndex = 300036;
constexpr long kCoolerUtilityIndex = 300037;

}  // namespace

BatchTransferThroughSterilizer::BatchTransferThroughSterilizer(long operationID, const std::string& label,
                                                               IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchTransferThroughSterilizer::~BatchTransferThroughSterilizer() = default;

void BatchTransferThroughSterilizer::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // An edit that removed a unit or a value is seen: every read starts afresh.
  sourceUnits_.removeAll();
  sterilizerUnits_.removeAll();
  destinationUnits_.removeAll();
  // Zero, not kNotGiven, is what the three temperatures keep when no units group is found.
  sterilizationTemperature_ = 0.0;
  preheaterOutletTemperature_ = 0.0;
  outletTemperature_ = 0.0;
  const long unitsGroup = findGroup(stepID, kUnitsGroup, -1);
  if (unitsGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitsGroup);
    // The material flows through the sterilizer: either kind.
    readFieldEquipment(100094, &sterilizerUnits_, this, fields, stepID, unitsGroup, kAnyUnitKind);
    readFieldEquipment(100069, &destinationUnits_, this, fields, stepID, unitsGroup);
    readFieldValue(100065, &sterilizationTemperature_, fields, stepID, unitsGroup);
    readFieldValue(100160, &preheaterOutletTemperature_, fields, stepID, unitsGroup);
    readFieldValue(100161, &outletTemperature_, fields, stepID, unitsGroup);
  }
  // The outlet stream goes to the destination: without one there is nothing to run.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && sterilizerUnits_.getCurrentUnit() != nullptr &&
               destinationUnits_.getCurrentUnit() != nullptr);

  transferCharge_ = readChargeSpec(stepID, -1);
  outletSpec_ = readTransferSpec(stepID, -1);
  readYields(stepID);
  heaterUtility_ = readUtility(stepID, kHeaterUtilityIndex);
  coolerUtility_ = readUtility(stepID, kCoolerUtilityIndex);
  // Makes this operation known to its step; a step of another class is passed over, because the
  // cast then gives null.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchTransferThroughSterilizer::readYields(long stepID) {
  YieldLists lists = readYieldLists(*this, CFieldDataSet::Instance(), stepID, findGroup(stepID, kYieldGroupType, -1));
  // The three lists come from one read and are replaced together, so they stay consistent when
  // simulate passes them on.
  yieldComponents_ = lists.components;
  yieldPhases_ = lists.phases;
  yieldValues_ = lists.fractions;
}

void BatchTransferThroughSterilizer::configureCharge(BatchTransferThroughSterilizerModel& model,
                                                     const Contents& source) {
  // simulate calls this only when the charge is set. The reference is to the stored member, so
  // converted values remain in it after the run.
  ChargeSpec& charge = *transferCharge_;
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kChargeGroup, -1);
  // BatchTransfer uses this pair for material that moves without its vapour; here no flag selects
  // the other one.
  const double mw = source.getTransferMolecularWeight();
  const double density = source.getTransferDensity();
  double value = 0.0;
  // Starts from the unit read with the charge, so the percent test below still has a unit when the
  // group is not found.
  std::string amountUnit = charge.getAmountUnit();
  if (groupID != op::kMissingId) {
    if (readStoredQuantity(stepID, groupID, 100004, mw, density, value, &amountUnit)) charge.setAmount(value);
    if (readStoredQuantity(stepID, groupID, 100018, mw, density, value)) charge.setFlowRate(value);
  }
  // The unit decides what the number means: 40 with "Percent", in any letter case, is a share of
  // 40 percent, while with another unit it is passed on as an amount.
  if (equalsIgnoreCase(amountUnit, "Percent"))
    model.setPercent(charge.getAmount());
  else
    model.setAmount(charge.getAmount());
  model.setTransferTime(charge.getChargeTime());
  // Taken after the stored flow rate has been converted above, so the model gets the converted
  // value.
  model.setFlowRate(charge.getFlowRate());
  model.setInletStreamFields(charge.getStreamField100092(), charge.getStreamLabel(), charge.getStreamField100091());
}

int BatchTransferThroughSterilizer::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    // One copy serves both the model and the unit conversion, so both rest on the same material.
    const Contents source = unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime());
    auto model = std::make_unique<BatchTransferThroughSterilizerModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(source);
    // The sterilizer goes in as a unit, whereas source and destination go in as contents.
    model->setSterilizerUnit(currentUnitOf(sterilizerUnits_));
    // Without a charge the model is given no amount, time, flow rate or inlet stream fields.
    if (transferCharge_) configureCharge(*model, source);
    if (outletSpec_)
      model->setOutletStreamFields(outletSpec_->getStreamField100092(), outletSpec_->getStreamLabel(),
                                   outletSpec_->getStreamField100091());
    model->setDestinationContents(unitContentsAtStart(currentUnitOf(destinationUnits_), getStartTime()));
    model->setYieldSpec(yieldComponents_, yieldPhases_, yieldValues_);
    if (heaterUtility_) model->setHeatingUtility(*heaterUtility_);
    if (coolerUtility_) model->setCoolingUtility(*coolerUtility_);
    model->setSterilizationTemperature(sterilizationTemperature_);
    model->setPreheaterOutletTemperature(preheaterOutletTemperature_);
    model->setOutletTemperature(outletTemperature_);
    // Has to stay after the setters, which supply its input; simulateFrame receives the model once
    // it has run.
    model->run();
    return model;
  });
}

// Only the charge is scaled; temperatures, yields and utilities keep the values from readData.
void BatchTransferThroughSterilizer::scale(double factor) { scaleChargeSpec(transferCharge_.get(), factor); }

}  // namespace bw
