/*
 * Opens a gas sweep on a vessel in one model and closes it in another. The BatchEquipmentUnit is
 * the state they share: the start model leaves an open-ended stream there, and the stop model
 * fetches it, gives it an end time, clears it from the unit and reports it as inlet and exhaust.
 * The setters of the start model write the pressure and headspace gas into the unit at once, so
 * their order counts and they must be called before the run.
 */
#include "operations/vessel/BatchSweepModels.h"

#include <cmath>

#include "database/MaterialReferences.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

namespace {

constexpr long kDefaultPressure = 43;
constexpr long kDefaultSweepFlow = 56;
constexpr long kDefaultSweepPressure = 57;
constexpr long kDefaultSweepGas = 58;
constexpr long kMessageNotAllVapour = 10000117;
constexpr long kMessageAlreadySwept = 10000141;
constexpr long kMessageNoSweep = 10000142;

}  // namespace

BatchStartSweepModel::BatchStartSweepModel(const Contents& vessel) {
  duration_ = 0.0;
  contentsStates_.add(vessel);
  sweepGas_ = defaultGas(kDefaultSweepGas);
}

BatchStartSweepModel::~BatchStartSweepModel() = default;

// State 0 names the unit; the answer is null when the contents have none, so callers test it.
EquipmentUnit* BatchStartSweepModel::unit() const {
  return dynamic_cast<EquipmentUnit*>(contentsStates_[0].getEquipmentUnit());
}

void BatchStartSweepModel::setSweepFinalPressure(double pressure) {
  // When the pressure is unusable but a rate was set earlier, neither branch runs and the pressure
  // chosen by setFlowRate stays.
  if (usable(pressure)) {
    sweepFinalPressure_ = pressure;
  } else if (flowRate_ == 0.0) {
    sweepFinalPressure_ = getDefault(kDefaultSweepPressure);
    addResult("Sweep Final Pressure", "Default", "Pressure", sweepFinalPressure_, 0.0, 0.0);
  }
  if (EquipmentUnit* u = unit()) {
    // runCalculation compares this setting with the default pressure to decide whether a sweep may
    // start.
    u->setPressureSetting(sweepFinalPressure_);
    u->setHeadspaceGasId(defaultGasID(kDefaultSweepGas));
  }
}

void BatchStartSweepModel::setSweepGas(const Material* gas) {
  if (!gas || gas->getMolecularWeight() == 0.0) {
    // The name is put in as it stands: it is not a format.
    addResultRow("Sweep gas is " + sweepGas_.getName(), "Default", kNotGiven, "");
    sweepGas_ = defaultGas(kDefaultSweepGas);
  } else if (gas->getPhaseFraction(VAPOR) == 1.0) {
    sweepGas_ = *gas;
  } else {
    // The test above is exact: a material with a vapour fraction of 0.98 ends here.
    addMessage(kMessageNotAllVapour);
    sweepGas_ = defaultGas(kDefaultSweepGas);
  }
  if (EquipmentUnit* u = unit()) u->setHeadspaceGasId(sweepGas_.getMaterialID());
}

void BatchStartSweepModel::setFlowRate(double rate) {
  if (!usable(rate)) return;
  flowRate_ = rate;
  // Only the model's own pressure changes; the unit keeps the setting that setSweepFinalPressure
  // gave it.
  sweepFinalPressure_ = getDefault(kDefaultPressure);
}

int BatchStartSweepModel::runCalculation() {
  applyMeasuredProperties(contentsStates_[0]);
  auto* u = dynamic_cast<BatchEquipmentUnit*>(unit());
  // Without a batch unit the default stands in, so the test below passes and the stream is built
  // but left in no unit.
  const double setting = u ? u->getPressureSetting() : getDefault(kDefaultPressure);
  if (setting != getDefault(kDefaultPressure)) {
    // Held at a pressure of its own: no sweep, the vessel vents to its setting.
    contentsStates_.add(contentsStates_[0]);
    createVentStreams(0, 0.0, nullptr);
    return 0;
  }
  // The running sweep is kept, so a later stop still reports it from its own start time.
  if (u && u->hasSweepStream()) {
    addMessage(kMessageAlreadySwept);
    return 0;
  }
  if (sweepGas_.getMaterialID() == 0) sweepGas_ = defaultGas(kDefaultSweepGas);
  sweepStream_ = std::make_unique<Stream>(sweepGas_);
  const Contents& start = contentsStates_[0];
  sweepStream_->setFromUnits(EquipmentUnitList(sourceUnit_));
  sweepStream_->setToUnits(EquipmentUnitList(start.getEquipmentUnit()));
  // No end time is known yet; BatchStopSweepModel sets it.
  sweepStream_->setStartTime(start.getTime());
  sweepStream_->setPressure(sweepFinalPressure_);
  sweepStream_->setOperation(operation_);
  if (flowRate_ != 0.0) {
    sweepStream_->setMoleFlowRate(flowRate_);
  } else {
    sweepStream_->setVolumeFlowRate(getDefault(kDefaultSweepFlow));
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", sweepStream_->getVolumeFlowRate(), 0.0, 0.0);
  }
  const IEquipmentUnit* held = start.getEquipmentUnit();
  sweepStream_->setDescription("Sweep Stream To " + (held ? held->getTag() : std::string()));
  // The unit's stream is what the stop model reads later, so this comes after the gas, flow, times
  // and description are set.
  if (u) u->setSweepStream(*sweepStream_);
  contentsStates_.add(start);
  return 0;
}

BatchStopSweepModel::BatchStopSweepModel(const Contents& vessel) {
  duration_ = 0.0;
  contentsStates_.add(vessel);
}

BatchStopSweepModel::~BatchStopSweepModel() = default;

void BatchStopSweepModel::setExhaustStreamData(long categoryID, const std::string& userLabel,
                                               const std::string& companyCode) {
  categoryID_ = categoryID == kMissingId ? 0 : static_cast<int>(categoryID);
  userLabel_ = userLabel;
  companyCode_ = companyCode;
}

int BatchStopSweepModel::runCalculation() {
  const Contents& start = contentsStates_[0];
  auto* u = dynamic_cast<BatchEquipmentUnit*>(start.getEquipmentUnit());
  if (operation_ && u) {
    u->setPressureSetting(0.0);
    u->setHeadspaceGasId(0);
    applyMeasuredProperties(contentsStates_[0]);
  }
  if (!u || !u->hasSweepStream()) {
    contentsStates_.add(contentsStates_[0]);
    // A vessel without a sweep is reported only when its pressure setting is 0; at another
    // setting, or without a batch unit, the stop passes silently.
    if (u && u->getPressureSetting() == 0.0) addMessage(kMessageNoSweep);
    return 0;
  }
  Stream sweep;
  u->getSweepStream(sweep);
  // A sweep opened at 3600 s and stopped at 10800 s thus covers 7200 s.
  sweep.setEndTime(start.getTime());
  sweep.setIconLocation("1-Top");
  sweep.setStreamCategoryID(categoryID_);
  sweep.setUserLabel(userLabel_);
  sweep.setCompanyCode(companyCode_);
  // Otherwise the next start would find the vessel already swept and the next stop would report
  // this sweep again.
  u->clearSweepStream();
  contentsStates_.add(contentsStates_[0]);
  streams_.add(sweep);
  // The inlet is already listed, so the same object is turned into the exhaust, which leaves the
  // vessel for no named unit.
  sweep.setFromUnits(EquipmentUnitList(u));
  sweep.setToUnits(EquipmentUnitList());
  sweep.setDescription("Exhaust Sweep Stream From " + u->getTag() + ".");
  streams_.add(sweep);
  return 0;
}

}  // namespace bw
