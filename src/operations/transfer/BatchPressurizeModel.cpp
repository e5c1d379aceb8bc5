/*
 * Turns a target pressure into an amount of gas to charge into a vessel or draw from it, and into
 * the time and stream that carry it. A run copies state 0, appends the copy as state 1 and lets
 * one of two variants change that copy in place, while the untouched start state serves for times
 * and for undoing a move. Setters must be called before the run, as it reads their values once and
 * overwrites the duration with the time it found. An overfull vessel or a negligible pressure
 * difference ends the run early with a message.
 */
#include "operations/transfer/BatchPressurizeModel.h"

#include <algorithm>
#include <cmath>

#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/transfer/GasSpace.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

using transfer::tagOf;

namespace {

constexpr long kPressurizeType = 28;

constexpr double kNoDifference = 1e-9;  // Pa

constexpr long kDefaultPressurizeRate = 27;
constexpr long kDefaultGas = 28;
constexpr long kDefaultEvacuateRate = 152;

constexpr long kMessageDefaultUsed = 10000005;
constexpr long kExhaustGroup = 200009;
constexpr long kMessageOverfull = 10000112;
constexpr long kMessageNoDifference = 10000113;
constexpr long kMessageTakesOverPressure = 10000309;

}  // namespace

BatchPressurizeModel::BatchPressurizeModel(const Contents& contents, double targetPressure)
    : targetPressure_(targetPressure) {
  // Zero means "not given" for the duration and for both rates. The setters ignore a zero, so the
  // tests against 0.0 further down can tell which values the user supplied.
  duration_ = 0.0;
  contentsStates_.add(contents);
  const IEquipmentUnit* unit = contents.getEquipmentUnit();
  // Contents outside a unit get a capacity of 0, so any liquid or solid in them makes the free
  // volume negative and the run stops as overfull.
  vesselCapacity_ = unit ? unit->getCapacity() : 0.0;
  gas_ = defaultGas(kDefaultGas);
  gasStream_ = std::make_unique<Stream>(gas_);
}

BatchPressurizeModel::~BatchPressurizeModel() = default;

void BatchPressurizeModel::setDuration(double time) {
  if (usable(time)) duration_ = time;
}

void BatchPressurizeModel::setGasChargeRate(double rate) {
  if (usable(rate)) gasChargeRate_ = rate;
}

void BatchPressurizeModel::setGasDischargeRate(double rate) {
  if (usable(rate)) gasDischargeRate_ = rate;
}

// Zero is accepted here, unlike in the rate setters: it asks for a full evacuation, where the
// direct variant leaves 0 kmol and removes all the vapour held.
void BatchPressurizeModel::setTargetPressure(double pressure) {
  if (pressure >= 0.0 && pressure != kNotGiven) targetPressure_ = pressure;
}

// A null or weightless material leaves the earlier gas in place. The stream is rebuilt along with
// the gas so that the two agree even before a run.
void BatchPressurizeModel::setGasMaterial(const Material* gas) {
  if (!gas || gas->getMolecularWeight() == 0.0) return;
  gas_ = *gas;
  gasStream_ = std::make_unique<Stream>(gas_);
}

void BatchPressurizeModel::setExhaustStreamInfo(long categoryID, const std::string& label,
                                                const std::string& companyCode) {
  exhaustCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  exhaustLabel_ = label;
  exhaustCompanyCode_ = companyCode;
}

void BatchPressurizeModel::setInitialContents(const Contents& contents) {
  if (contentsStates_.isEmpty())
    contentsStates_.add(contents);
  else
    contentsStates_[0] = contents;
}

// Stores the default in the rate field itself, so a later test for 0.0 finds a nonzero default
// already taken and does not report it twice. Without an operation the evacuation default applies.
void BatchPressurizeModel::takeDefaultDischargeRate() {
  // The type decides (28 pressurizes, 29 evacuates), whatever the user labels the operation.
  const bool pressurize = operation_ && operation_->getOperationTypeId() == kPressurizeType;
  const long defaultID = pressurize ? kDefaultPressurizeRate : kDefaultEvacuateRate;
  gasDischargeRate_ = getDefault(defaultID);
  addDefaultMessage({kExhaustGroup, {100018, 100068}}, kMessageDefaultUsed, std::to_string(defaultID));
  addResult("Gas Discharge Rate", "Default", "VolumeFlowRate", gasDischargeRate_, 0.0, 0.0);
}

// The sign of dp gives the direction: negative runs from the vessel to the exhaust destination,
// otherwise from the gas source to the vessel. An exhaust gets the category, label and company
// code in both variants; a charge gets them only when withFields is set, which the flash variant
// does.
void BatchPressurizeModel::labelStream(Stream& stream, double dp, bool withFields) const {
  IEquipmentUnit* vessel = contentsStates_[0].getEquipmentUnit();
  if (dp < 0.0) {
    stream.setToUnits(EquipmentUnitList(exhaustDestination_));
    stream.setFromUnits(EquipmentUnitList(vessel));
    stream.setIconLocation("1-Top");
    stream.setDescription("Exhaust stream from " + tagOf(vessel) + ".");
    withFields = true;
  } else {
    stream.setFromUnits(EquipmentUnitList(gasSource_));
    stream.setToUnits(EquipmentUnitList(vessel));
    stream.setDescription("Charge stream to " + tagOf(vessel) + ".");
  }
  if (!withFields) return;
  stream.setStreamCategoryID(static_cast<int>(exhaustCategoryID_));
  stream.setUserLabel(exhaustLabel_);
  stream.setCompanyCode(exhaustCompanyCode_);
}

int BatchPressurizeModel::runCalculation() {
  const bool flash = flashCalculationOption;
  // Taken before the early returns below, so with the flash on the default is reported even when
  // no gas moves. The direct variant asks for it only once it needs a rate.
  if (flash && duration_ == 0.0 && gasChargeRate_ == 0.0 && gasDischargeRate_ == 0.0) takeDefaultDischargeRate();
  Contents cur = contentsStates_[0];
  applyMeasuredProperties(cur);
  if (auto* unit = dynamic_cast<EquipmentUnit*>(cur.getEquipmentUnit()); unit && unit->isDefaultPressureEnabled() == 1) {
    // From here on the model, not the ambient default, decides the vessel pressure.
    addMessage(kMessageTakesOverPressure, unit->getTag());
    unit->disableDefaultPressure();
  }
  cur.setTemperature(cur.getTemperature());
  const double volume = freeVolume(cur, vesselCapacity_);
  // The condensed phases exceed the capacity, so there is no gas space to work on. State 1 is
  // still added, as the start state moved on by the given duration.
  if (volume < 0.0) {
    Contents overfull = cur;
    overfull.addTime(duration_);
    if (flash) applyMeasuredProperties(overfull);
    contentsStates_.add(overfull);
    addMessage(kMessageOverfull);
    return 0;
  }
  const double dp = targetPressure_ - cur.getPressure();
  // Both variants and the branch below reach state 1 through after(), so it must exist before any
  // of them runs.
  contentsStates_.add(cur);
  if (std::fabs(dp) <= kNoDifference) {
    addMessage(kMessageNoDifference);
    applyMeasuredProperties(after());
    if (flash)
      gasStream_.reset();
    else
      gasStream_ = std::make_unique<Stream>(gas_);
    return 0;
  }
  if (flash)
    runFlash(cur, volume, dp);
  else
    runDirect(cur, volume, dp);
  // A vessel named to take the exhaust holds it.
  keepWhatUnitReceives(exhaustDestination_);
  return 0;
}

void BatchPressurizeModel::runDirect(Contents& cur, double volume, double dp) {
  Contents& a = after();
  double n = 0.0;
  // The gas left over the free volume is what the ideal gas holds at the target: a vessel
  // that holds more or less vapour than its pressure says is still evacuated to a gas that
  // agrees with its end pressure.
  double endPressure = targetPressure_;
  if (dp < 0.0) {
    const double held = cur.getPhaseMoles(VAPOR);
    // For 10 m3 at 300 K and a target of 100000 Pa, left = 100000 * 10 / (8314.4 * 300) = 0.401
    // kmol. A vessel holding 0.802 kmol vents 0.401; one holding 0.2 vents nothing and ends at 0.2
    // * 8314.4 * 300 / 10 = 49886 Pa.
    const double left = idealGasMoles(targetPressure_, volume, a.getTemperature());
    n = std::max(held - left, 0.0);
    // Less gas than the target holds: the vessel ends at the pressure of what it holds. A
    // vessel without any vapour has no gas to tell its pressure: it ends at the target.
    if (held > 0.0 && held < left && volume > 0.0 && a.getTemperature() > 0.0)
      endPressure = held * kIdealGasConstant * a.getTemperature() / volume;
    Contents vent;
    // The whole vapour phase is copied first and then set to n kmol, so what leaves has the
    // vapour's composition.
    addPhaseToContents(cur, vent, VAPOR, VAPOR);
    vent.setMoles(n);
    a -= vent;
    gasStream_ = std::make_unique<Stream>(createPhaseStream(vent, VAPOR));
    gasStream_->setTemperature(cur.getTemperature());
  } else {
    n = idealGasMoles(dp, volume, a.getTemperature());
    Contents charge(gas_);
    charge.setMoles(n);
    // The charge enters at the vessel's temperature, the one its amount was computed for.
    charge.setTemperature(a.getTemperature());
    a += charge;
    gasStream_ = std::make_unique<Stream>(gas_);
  }
  // Set before the density is read below, because a gas's density depends on its pressure.
  gasStream_->setPressure(targetPressure_);

  // A molar rate or a time given alone fixes the other: 0.4 kmol at 0.002 kmol/s takes 200 s. With
  // both or neither, the volumetric rate decides and replaces what was given. The molar rate
  // counts for an exhaust as well as for a charge.
  double flow = gasChargeRate_;
  double time = duration_;
  bool reached = true;
  if (flow > 0.0 && time == 0.0) {
    time = n / flow;
  } else if (flow == 0.0 && time > 0.0) {
    flow = n / time;
  } else {
    if (gasDischargeRate_ == 0.0) takeDefaultDischargeRate();
    flow = gasStream_->getDensity() * gasDischargeRate_;
    if (flow > 0.0) {
      time = n / flow;
    } else {
      // A gas without a density gives no rate: nothing moves, the duration stays.
      flow = 0.0;
      // Undoes the move already made on state 1; clearing the flag then keeps the target pressure
      // from being written to a vessel that never reached it.
      a = cur;
      reached = false;
    }
  }
  applyMeasuredProperties(a);
  // The vessel ends at the target also where its vapour cannot tell: evacuated of all its
  // vapour, or charged without gas of its own before.
  if (reached) a.setPressure(endPressure);
  a.setTime(cur.getTime() + time);
  duration_ = time;
  gasStream_->setStartTime(cur.getTime());
  gasStream_->setEndTime(cur.getTime() + time);
  gasStream_->setMoleFlowRate(flow);
  gasStream_->setPressure(targetPressure_);
  labelStream(*gasStream_, dp, false);
  // A stream without flow stays out of the run's streams but can still be read through
  // getGasStream.
  if (gasStream_->getMoleFlowRate() > 0.0) streams_.add(*gasStream_);
}

void BatchPressurizeModel::runFlash(Contents& cur, double volume, double dp) {
  Contents& a = after();
  double n = 0.0;
  Contents moved;
  Stream outlet;
  if (dp < 0.0) {
    // The flash comes before the amount, so the free volume and the vapour that limits the
    // draw-off are those of the flashed vessel, including liquid that evaporated or vapour that
    // condensed.
    a.flash(a.getTemperature(), targetPressure_);
    dp = targetPressure_ - a.getPressure();
    n = std::min(idealGasMoles(std::fabs(dp), freeVolume(a, vesselCapacity_), a.getTemperature()),
                 a.getPhaseMoles(VAPOR));
    addPhaseToContents(a, moved, VAPOR, VAPOR);
    moved.setMoles(n);
    a -= moved;
    outlet = createPhaseStream(moved, VAPOR);
  } else {
    n = idealGasMoles(dp, volume, a.getTemperature());
    moved = Contents(gas_);
    moved.setMoles(n);
    moved.setTemperature(a.getTemperature());
    a += moved;
    // Flashed only after the gas is added, so that the charge takes part in the equilibrium. Its
    // amount still rests on the free volume from before the charge.
    a.flash(a.getTemperature(), targetPressure_);
    outlet = Stream(gas_);
  }

  const double start = cur.getTime();
  // This end also stands when the last branch below finds no discharge rate or no gas volume.
  double end = start + duration_;
  if (gasChargeRate_ > 0.0 && duration_ == 0.0) {
    end = start + n / gasChargeRate_;
  } else if (gasChargeRate_ == 0.0 && duration_ > 0.0) {
    end = start + duration_;
  } else {
    if (gasDischargeRate_ == 0.0) takeDefaultDischargeRate();
    const double gasVolume = moved.getVolume();
    if (gasDischargeRate_ > 0.0 && gasVolume > 0.0) end = start + gasVolume / gasDischargeRate_;
  }
  // The rate that carries exactly what moved over the time found.
  const double flow = end - start > 0.0 ? n / (end - start) : 0.0;
  // With n at 0 nothing has to be carried, and the flashed state is kept.
  if (!(flow > 0.0) && n > 0.0) a = cur;  // nothing can carry it: it stays
  duration_ = end - start;
  outlet.setStartTime(start);
  outlet.setEndTime(end);
  outlet.setMoleFlowRate(flow);
  outlet.setPressure(targetPressure_);
  outlet.setTemperature(a.getTemperature());
  // Labelled by the last difference found.
  labelStream(outlet, dp, true);
  gasStream_ = std::make_unique<Stream>(outlet);
  if (flow > 0.0) streams_.add(outlet);
  applyMeasuredProperties(a);
  // Set last, since restoring the start state above also brings back its time.
  a.setTime(cur.getTime() + duration_);
}

}  // namespace bw
