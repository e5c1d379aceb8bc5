/*
 * Adjusts the event that the base set-up took from the unit's history, for operations that vent
 * only once per unit. Each setUp calls AirEmissionModel::setUp first and then reads or overwrites
 * what it left, so the base call cannot move down. The centrifuge, clean and filter models share
 * rebuildAsReceived, which reads the model's initial state and inlet streams. The line blow and
 * purge models replace the sweep stream that the sweep methods later read. The purge also stores
 * the cycle count that its applyMassBalanceLimit multiplies by, so set-up has to come before that
 * step.
 */
#include "emissions/AirEmissionSingleEventModels.h"

#include <cmath>

#include "emissions/AirEmissionMethods.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/Operation.h"
#include "operations/separation/BatchCentrifuge.h"
#include "operations/separation/BatchFilter.h"
#include "operations/solids/BaseOPBatchDry.h"
#include "operations/transfer/BatchLineBlow.h"
#include "operations/vessel/BatchClean.h"
#include "operations/vessel/BatchPurge.h"

namespace bw {

namespace {

constexpr long kPurgeGasSweeps = 10000338;

// The receiving vessel's end state as if nothing had left it: the start's contents with every
// inlet stream added, at the start's pressure; a displacement method's event lasts the charge.
Contents rebuildAsReceived(const AirEmissionModel& model, double chargeTime) {
  Contents rebuilt = model.getInitialState();
  // With a start at 100 and a charge of 20, a displacement event ends at 120; a charge that is not
  // given counts as 0, so the event then ends where it starts.
  const double time = isLiquidDisplacementCode(model.getAirEmissionModelID())
                          ? rebuilt.getTime() + (isGivenValue(chargeTime) ? chargeTime : 0.0)
                          : model.getFinalState().getTime();
  rebuilt.setTime(time);
  // Saved before the streams are added and put back afterwards, so the result has the start's
  // pressure whatever the additions do to it.
  const double pressure = rebuilt.getPressure();
  for (const Stream& stream : model.getInletStreams()) rebuilt += stream;
  rebuilt.setPressure(pressure);
  return rebuilt;
}

// A null unit or a missing id matches nothing, so an operation with no unit assigned never claims
// one.
bool isSameUnit(const EquipmentUnit* unit, long id) { return unit && id != kMissingId && unit->getId() == id; }

const EquipmentUnit* asEquipmentUnit(const IEquipmentUnit* unit) { return dynamic_cast<const EquipmentUnit*>(unit); }

}  // namespace

AirEmissionModelCentrifuge::~AirEmissionModelCentrifuge() = default;

void AirEmissionModelCentrifuge::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* centrifuge = dynamic_cast<const BatchCentrifuge*>(operation);
  // Another unit vented by the same operation keeps the end state of the base set-up.
  if (!centrifuge || !isSameUnit(unit, centrifuge->getCentrifugeUnitID())) return;
  rebuiltFinalContents_ = rebuildAsReceived(*this, centrifuge->getSlurryTransferTime());
  setFinalContents(rebuiltFinalContents_);
}

AirEmissionModelClean::~AirEmissionModelClean() = default;

void AirEmissionModelClean::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* clean = dynamic_cast<const BatchClean*>(operation);
  setFinalContents(rebuildAsReceived(*this, clean ? clean->getChargeDuration() : 0.0));
}

AirEmissionModelFilter::~AirEmissionModelFilter() = default;

void AirEmissionModelFilter::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  // Searching with start position 0 makes this a prefix test: "FilterPress" passes, "PressFilter"
  // does not.
  if (!unit || unit->getClassName().rfind("Filter", 0) != 0) return;
  const auto* filter = dynamic_cast<const BatchFilter*>(operation);
  setFinalContents(rebuildAsReceived(*this, filter ? filter->getSlurryTransferTime() : 0.0));
}

AirEmissionModelDry::~AirEmissionModelDry() = default;

void AirEmissionModelDry::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* dryer = dynamic_cast<const BaseOPBatchDry*>(operation);
  // The dryer is compared by address, not by id, and a drying method keeps the base event
  // untouched.
  if (!dryer || !unit || dryer->getDryerUnit() != unit || isDryingCode(airEmissionModelID_)) return;
  setFinalContents(startMaterialAtEndConditions(operation->getSpecificValue2()));
}

AirEmissionModelLineBlow::AirEmissionModelLineBlow() { sweepStream_ = std::make_shared<Stream>(); }

AirEmissionModelLineBlow::~AirEmissionModelLineBlow() = default;

void AirEmissionModelLineBlow::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* blow = dynamic_cast<const BatchLineBlow*>(operation);
  if (!blow) return;
  // A copy, so the operation set on it below does not touch the blow's own line stream.
  auto gas = std::make_shared<Stream>(blow->getLineStream());
  const EquipmentUnit* receiver = asEquipmentUnit(gas->getToUnit());
  // Dropping the stream, rather than leaving an empty one, makes sweepGasFlow report that there is
  // no sweep gas.
  if (!receiver || !unit || receiver->getId() != unit->getId()) {
    // Only the receiving vessel is swept by the blow gas.
    sweepStream_.reset();
    return;
  }
  gas->setOperation(operation);
  sweepStream_ = std::move(gas);
}

AirEmissionModelPurge::~AirEmissionModelPurge() = default;

void AirEmissionModelPurge::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  auto* purge = dynamic_cast<BatchPurge*>(operation);
  if (!purge) return;
  endPressure_ = purge->getLowPressureLimit();
  startPressure_ = purge->getHighPressureLimit();
  const double cycles = purge->getNumberOfPurges();
  // The range is tested before the cast because converting a double that an int cannot hold is
  // undefined. A count of 3.7 becomes 3; NaN, zero, negative and huge counts become 0, which
  // brings a depressurization's emission to 0.
  numberOfCycles_ = std::isfinite(cycles) && cycles > 0.0 && cycles < 1e9 ? static_cast<int>(cycles) : 0;
  if (isSweepOrPurgeCode(airEmissionModelID_)) {
    addMessage(kPurgeGasSweeps);
    sweepStream_ = std::make_shared<Stream>(*purge->getPurgeStream());
    return;
  }
  // Reached only by the methods that do not sweep; a sweep leaves the pressures of both contents
  // as the base set them.
  finalContents_.setPressure(endPressure_);
  initialContents_.setPressure(startPressure_);
}

}  // namespace bw
