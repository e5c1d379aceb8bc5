/*
 * Works out a transfer driven by gas pressure: how much moves, how long it takes, which streams
 * arise and how both vessels end. The steps share contentsStates_, where 0 and 1 are the source
 * before and after and 2 and 3 the destination before and after, while source_ and destination_
 * are working copies kept alongside. runCalculation checks the vessels, lets the pressure step
 * before take place, sizes and books the transfer, then handles filter, heating, make-up gas and
 * displaced gas, and ends with venting or the pressure step after. The order matters, because the
 * gas steps compare the states before and after the material has moved.
 */
#include "operations/transfer/BatchPressureTransferModel.h"

#include <algorithm>
#include <cmath>

#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/transfer/GasSpace.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/InlineUnits.h"

namespace bw {

using transfer::kMessageAboveHundred;
using transfer::kMessageNothingToMove;
using transfer::tagOf;

namespace {

constexpr long kDefaultAmbientPressure = 43;
constexpr long kDefaultPressureMinimumTime = 181;
constexpr long kDefaultAfterTime = 183;
constexpr long kDefaultSourceGas = 218;
constexpr long kDefaultDestinationGas = 219;
constexpr long kDefaultPressurePercent = 222;
constexpr long kDefaultPressureVolumetricFlow = 223;

constexpr long kMessageSourceOverfull = 10000110;
constexpr long kMessageDestinationOverfull = 10000111;
constexpr long kMessageNoPressureDifference = 10000405;
constexpr long kMessageTooMuchSolid = 10000146;
constexpr long kMessageVentThrough = 10000553;
constexpr long kMessageNotAGas = 10000622;
constexpr long kMessageAboveBubblePoint = 10000401;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

constexpr int kSolidsCheckCase = 87;
constexpr int kShortCutCase = 20;

std::string transferDescription(const IEquipmentUnit* from, const IEquipmentUnit* to) {
  return "Transfer Stream From " + tagOf(from) + " To " + tagOf(to);
}

}  // namespace

// Sets the defaults first, so that a setter that refuses its input later leaves a workable value
// behind.
BatchPressureTransferModel::BatchPressureTransferModel(const Contents& source, const Contents& destination)
    : TransferModelInputs(source, destination) {
  duration_ = 0.0;
  sourceCapacity_ = capacityOf(source_);
  destinationCapacity_ = capacityOf(destination_);
  sourceGas_ = defaultGas(kDefaultSourceGas);
  destinationGas_ = defaultGas(kDefaultDestinationGas);
  ambientPressure_ = getDefault(kDefaultAmbientPressure);
  // These streams are built from the gases, so both default gases must be chosen before this
  // point.
  sourceBeforeStream_ = Stream(sourceGas_);
  sourceAfterStream_ = Stream(sourceGas_);
  destinationAfterStream_ = Stream(destinationGas_);
}

BatchPressureTransferModel::~BatchPressureTransferModel() = default;

// Zero counts as given. A negative percentage or the mark for not given is ignored, and the value
// before the call stays.
void BatchPressureTransferModel::setPercentMoistureInCake(double percent) {
  if (percent >= 0.0 && percent != kNotGiven) percentMoistureInCake_ = percent;
}

// A pressure that is not usable is dropped without a message, and the earlier value stays; the
// other three pressure setters do the same.
void BatchPressureTransferModel::setSourcePressure(double pressure) {
  if (usable(pressure)) sourcePressure_ = pressure;
}

void BatchPressureTransferModel::setDestinationPressure(double pressure) {
  if (usable(pressure)) destinationPressure_ = pressure;
}

void BatchPressureTransferModel::setSourcePressureAfter(double pressure) {
  if (usable(pressure)) sourcePressureAfter_ = pressure;
}

void BatchPressureTransferModel::setDestinationPressureAfter(double pressure) {
  if (usable(pressure)) destinationPressureAfter_ = pressure;
}

// Zero is a valid time and means a step that takes none; only negative values and the mark for not
// given are ignored.
void BatchPressureTransferModel::setBeforeTransferTime(double time) {
  if (time >= 0.0 && time != kNotGiven) beforeTransferTime_ = time;
}

void BatchPressureTransferModel::setAfterTransferTime(double time) {
  if (time >= 0.0 && time != kNotGiven) afterTransferTime_ = time;
}

// The comparison is exact: a material with a vapour fraction of 0.99 is refused with a message,
// and the gas set before remains.
void BatchPressureTransferModel::setSourceGas(const Material& gas) {
  if (gas.getPhaseFraction(VAPOR) == 1.0)
    sourceGas_ = gas;
  else
    addMessage(kMessageNotAGas);
}

void BatchPressureTransferModel::setDestinationGas(const Material& gas) {
  if (gas.getPhaseFraction(VAPOR) == 1.0)
    destinationGas_ = gas;
  else
    addMessage(kMessageNotAGas);
}

// Gives null for a state without a unit, so callers test the result before they use it.
EquipmentUnit* BatchPressureTransferModel::unitOf(int state) const {
  return dynamic_cast<EquipmentUnit*>(contentsStates_[state].getEquipmentUnit());
}

// Zero stands for a vessel without a unit.
double BatchPressureTransferModel::capacityOf(const Contents& contents) const {
  const IEquipmentUnit* unit = contents.getEquipmentUnit();
  return unit ? unit->getCapacity() : 0.0;
}

// The common exit of refused transfers. Only the after states gain the time, and callers return
// right afterwards, so the lists of source and destination contents stay unfilled. With 120 s
// already taken and a minimum of 60 s the duration becomes 180 s.
void BatchPressureTransferModel::endWithoutTransfer() {
  const double minimum = getDefault(kDefaultPressureMinimumTime);
  addResult("Minimum Transfer Time", "Default", "Time", minimum, 0.0, 0.0);
  // The pressure step before may already have taken its time: the minimum comes on top,
  // so that its streams and the states end within the operation.
  duration_ += minimum;
  contentsStates_[1].addTime(minimum);
  contentsStates_[3].addTime(minimum);
}

// Answers 0 on every path, so a refusal shows only in the messages and in the missing states and
// streams. The fixed indexes 0 to 3 hold only if contentsStates_ is empty on entry, because the
// states are appended.
int BatchPressureTransferModel::runCalculation() {
  Contents movable = liquidOf(source_);
  // Each vessel goes in twice. The transfer works on the second copy and leaves the first as the
  // record that volumes, vapour and start times are later taken from.
  contentsStates_.add(source_);
  contentsStates_.add(source_);
  contentsStates_.add(destination_);
  contentsStates_.add(destination_);
  // Written as a negation so that an amount that is not a number is refused as well.
  if (!(movable.getMoles() > 0.0)) {
    addMessage(kMessageNothingToMove);
    endWithoutTransfer();
    return 0;
  }
  sourceCapacity_ = capacityOf(source_);
  destinationCapacity_ = capacityOf(destination_);
  if (freeVolume(contentsStates_[0], sourceCapacity_) < 0.0) {
    addMessage(kMessageSourceOverfull);
    endWithoutTransfer();
    return 0;
  }
  if (freeVolume(contentsStates_[2], destinationCapacity_) < 0.0) {
    addMessage(kMessageDestinationOverfull);
    endWithoutTransfer();
    return 0;
  }
  EquipmentUnit* sourceUnit = unitOf(0);
  EquipmentUnit* destinationUnit = unitOf(2);
  // The gas steps after the transfer go by these remembered settings, not by what the units report
  // at that point.
  sourceDefaultPressure_ = sourceUnit ? sourceUnit->isDefaultPressureEnabled() : 0;
  destinationDefaultPressure_ = destinationUnit ? destinationUnit->isDefaultPressureEnabled() : 0;
  // Taken before the pressure step, because the pressure correction and the reset below both need
  // the original temperature.
  const double startTemperature = contentsStates_[3].getTemperature();

  pressurizeBeforeTransfer();

  double destinationPressure = destinationPressure_;
  // In a destination not held at its default pressure the gas pressure rises in proportion to the
  // absolute temperature. Going from 300 K to 330 K turns 200000 Pa into 220000 Pa, which the
  // source then has to exceed. The test on the start temperature prevents a division by zero.
  if (destinationUnit && destinationUnit->isDefaultPressureEnabled() == 0 && finalTemperature_ != kNotGiven &&
      startTemperature > 0.0)
    destinationPressure = finalTemperature_ / startTemperature * destinationPressure_;
  // The source must be higher by more than 0.001; equal pressures, or a difference lost in
  // rounding, move nothing.
  if (sourcePressure_ <= destinationPressure + 0.001) {
    addMessage(kMessageNoPressureDifference);
    endWithoutTransfer();
    return 0;
  }
  // Puts the destination back to where it started, so that reachFinalTemperature finds the duty
  // from there and not from a temperature left by the pressure step.
  if (finalTemperature_ != kNotGiven) contentsStates_[3].setTemperature(startTemperature);

  // Both working copies follow the source's clock: its start plus the time already taken. The
  // destination's own time is overwritten.
  source_.setTime(contentsStates_[0].getTime() + duration_);
  destination_.setTime(contentsStates_[0].getTime() + duration_);

  const double available = movable.getMoles();
  double percent = percent_;
  // A percentage wins over an amount, and an amount over the default. With 10 kmol available, an
  // amount of 4 kmol becomes 40 percent.
  if (percent == 0.0) percent = amount_ > 0.0 ? amount_ * 100.0 / available : getDefault(kDefaultPressurePercent);
  // An excess of up to 1e-9 is taken as rounding and passes without a message; 120 percent is
  // reported and cut to 100.
  if (percent - 100.0 > 1e-9) {
    addMessage(kMessageAboveHundred, tagOf(sourceUnit));
    percent = 100.0;
  }
  percent_ = percent;
  movable.setMoles(available * percent / 100.0);
  // The liquid leaves at the pressure that presses it, as the pressure step before set it
  // (the vessel's own when none was given), whatever gas stood over it before.
  movable.Material::setPressure(sourcePressure_);
  // A fixed copy of what leaves the source. movable goes on to lose the filter cake and change
  // phase, while the source balance and the gas steps still need the original amount.
  const Contents moved = movable;
  const double moles = moved.getMoles();

  if (!(moles > 0.0)) {
    addMessage(kMessageNothingToMove);
  } else {
    // This only adds a message; the transfer goes ahead.
    if (calculationCase_ == kSolidsCheckCase && source_.getMassPhaseFraction(SOLID) > 0.4)
      addMessage(kMessageTooMuchSolid);
    computeTransferRate(moved);
  }
  // May change the time and the flow rate, so everything that depends on them has to come after
  // it.
  applyMinimumTransferTime(*this, moles, getDefault(kDefaultPressureMinimumTime), transferTime_, flowRate_);
  if (moles > 0.0 && !(transferTime_ > 0.0)) {
    // No stream carries anything over no time.
    addMessage(kMessageNothingMovedOverNoTime, "the transfer");
    endWithoutTransfer();
    return 0;
  }
  // The vessels as the transfer finds them: with the gas of the pressure step before it.
  sourceContentsList_.add(contentsStates_[1]);
  destinationContentsList_.add(contentsStates_[3]);
  // The transfer stream spans the lead time too, and its rate is spread over both: 10 kmol with 90
  // s of transfer and 10 s of lead time flow at 0.1 kmol/s.
  const double d = transferTime_ + leadTime_;
  duration_ += d;

  const double start = contentsStates_[1].getTime();
  Stream transfer = createStreamWithoutVapor(moved);
  transfer.setFromUnits(EquipmentUnitList(sourceUnit));
  // With a filter this stream ends there, and the filtrate below carries the rest to the
  // destination.
  transfer.setToUnits(EquipmentUnitList(hasFilter() ? filterContents_.getEquipmentUnit() : destinationUnit));
  transfer.setStartTime(start);
  transfer.setEndTime(start + d);
  transfer.setMoleFlowRate(d > 0.0 ? moles / d : 0.0);
  transfer.setDescription(transferDescription(transfer.getFromUnit(), transfer.getToUnit()));
  transfer.setStreamCategoryID(static_cast<int>(streamCategoryID_));
  transfer.setUserLabel(streamLabel_);
  transfer.setCompanyCode(companyCode_);
  transfer.setSpecifiedUnits(EquipmentUnitList(passThroughContents_.getEquipmentUnit()));
  if (productFlag_ == 1) transfer.setStreamType("Product");
  streams_.add(transfer);

  // The source loses what left it.
  source_ -= moved;
  // The working copy and the after state are reduced together; the volume freed for make-up gas is
  // read from the after state.
  contentsStates_[1] -= moved;

  if (hasFilter()) {
    movable -= filterCake(moved);
    Stream filtrate = createStreamWithoutVapor(movable);
    filtrate.setFromUnits(EquipmentUnitList(filterContents_.getEquipmentUnit()));
    filtrate.setToUnits(EquipmentUnitList(destinationUnit));
    // The filtrate starts after the lead time and ends with the transfer, so the destination
    // holds it by its state at the end of the transfer.
    const double filtrateStart = source_.getTime() + leadTime_;
    // source_ still stands at the start of the transfer here, since its time moves on only further
    // down. With 10 s of lead time and 90 s of transfer the filtrate flows from second 10 to
    // second 100.
    const double filtrateEnd = start + d;
    filtrate.setStartTime(filtrateStart);
    filtrate.setEndTime(filtrateEnd);
    filtrate.setMoleFlowRate(filtrateEnd - filtrateStart > 0.0 ? movable.getMoles() / (filtrateEnd - filtrateStart)
                                                               : 0.0);
    filtrate.setDescription(transferDescription(filtrate.getFromUnit(), filtrate.getToUnit()));
    if (productFlag_ == 1) filtrate.setStreamType("Product");
    streams_.add(filtrate);
  }

  // Comes after the filter, so that only what really reaches the destination changes phase.
  movable = changePhases(movable);

  source_.addTime(d);
  destination_ += movable;
  destination_.addTime(d);
  // Only the contents change here. The time of this state moves on in ventDisplacedGas, so the
  // heating step still sees the time from before the transfer.
  contentsStates_[3] += movable;

  if (finalTemperature_ != kNotGiven) reachFinalTemperature();
  if (!flashCalculationOption) checkBubblePoint(3, destinationPressure_, "destination", "during");

  // Both gas steps need the material already booked: the first measures the space it left in the
  // source, the second the space still free in the destination.
  makeUpSourceGas(moved, d);
  ventDisplacedGas(moved, d);

  for (Contents* passed : {&secondFilterContents_, &passThroughContents_}) {
    if (!passed->getEquipmentUnit()) continue;
    // The time of the pressure step is added first, so that the first state of the pair stands at
    // the start of the transfer and the second at its end. The contents themselves stay the same.
    passed->addTime(timeBeforeTaken_);
    contentsStates_.add(*passed);
    passed->addTime(d);
    contentsStates_.add(*passed);
  }

  source_.setPressure(sourcePressure_);
  // The working copy gets the pressure corrected for the final temperature, whereas the after
  // state gets the plain destination pressure in ventDisplacedGas.
  destination_.setPressure(destinationPressure);
  // With the make-up gas taken in and the displaced gas let out.
  sourceContentsList_.add(contentsStates_[1]);
  destinationContentsList_.add(contentsStates_[3]);

  // The two endings exclude each other: either the source vents through the destination, or the
  // vessels go through the pressure step after the transfer.
  if (ventThroughDestination_ == 1)
    ventThroughDestination();
  else
    pressurizeAfterTransfer();
  createVentStreams(0, 0.0, nullptr);
  // A vessel named as a gas unit that only takes vented gas holds it.
  keepWhatUnitReceives(sourceGasUnit_);
  // One unit may serve both gases; the test keeps its contents from being recorded twice.
  if (destinationGasUnit_ != sourceGasUnit_) keepWhatUnitReceives(destinationGasUnit_);
  return 0;
}

// A given time or flow rate settles the matter at once. Otherwise the default volumetric flow is
// turned into moles with the density: 0.01 m3/s at 50 kmol/m3 is 0.5 kmol/s, so 100 kmol take 200
// s.
void BatchPressureTransferModel::computeTransferRate(const Contents& moved) {
  const double n = moved.getMoles();
  if (completeTimeOrFlow(n, &transferTime_, &flowRate_)) return;
  const double volumetricFlow = getDefault(kDefaultPressureVolumetricFlow);
  flowRate_ = volumetricFlow * moved.getDensity();
  // Without a density no time follows: the minimum transfer time then decides.
  transferTime_ = flowRate_ > 0.0 ? n / flowRate_ : 0.0;
  addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", volumetricFlow, 0.0, 0.0);
}

// Fills in cake percentages that were not given, appends the filter's states before and after the
// cake, and returns the cake for the caller to subtract from what flows on.
Contents BatchPressureTransferModel::filterCake(const Contents& moved) {
  completeCakePercents(*this, getDefault(transfer::kDefaultCakeSolids), getDefault(transfer::kDefaultCakeMoisture),
                       percentSolidsInCake_, percentMoistureInCake_);
  const Contents cake = takeFilterCake(moved, percentSolidsInCake_, percentMoistureInCake_, this);

  const double d = transferTime_ + leadTime_;
  filterContents_.addTime(timeBeforeTaken_);
  contentsStates_.add(filterContents_);
  filterContents_ += cake;
  filterContents_.addTime(d);
  // The filter takes the temperature of the part that passes through it, not one mixed with its
  // earlier contents.
  filterContents_.setTemperature((moved - cake).getTemperature());
  contentsStates_.add(filterContents_);
  return cake;
}

void BatchPressureTransferModel::reachFinalTemperature() {
  Contents& held = contentsStates_[3];
  heatDuty_ = dutyToFinalTemperature(destination_, held.getTemperature());
  // The absolute value lets heating and cooling both through. With no duty the temperatures stay
  // as they are and no utility is calculated.
  if (std::fabs(heatDuty_) > 0.0) {
    held.setTemperature(finalTemperature_);
    destination_.setTemperature(finalTemperature_);
    calculateUtilityUsage(dynamic_cast<EquipmentUnit*>(held.getEquipmentUnit()), &held, givenUtility_.get(),
                          chosenUtility_, heatDuty_, finalTemperature_, held.getTime(), duration_, kShortCutCase,
                          messages_, messageCodes_, 0.0, 0.0, kNotGiven);
  }
  if (chosenUtility_) utilities_.add(*chosenUtility_);
}

void BatchPressureTransferModel::checkBubblePoint(int state, double pressure, const char* vessel, const char* when) {
  const Contents& held = contentsStates_[state];
  // A vessel without either liquid phase cannot boil, so it is left out. A hit adds a message and
  // changes no state.
  if (held.getPhaseMoles(LIQUID1) + held.getPhaseMoles(LIQUID2) > 0.0 &&
      held.getTemperature() > held.getBubblePointTemperature(pressure, false))
    addMessage(kMessageAboveBubblePoint, vessel, when, vessel);
}

// Fills the space the material left in the source. A source at default pressure vents by itself
// over the transfer, while another takes in gas at the source pressure.
void BatchPressureTransferModel::makeUpSourceGas(const Contents& moved, double d) {
  Contents& after = contentsStates_[1];
  // If the contents shrink from 10 to 6 m3, 4 m3 are freed; the lower bound of zero rules out a
  // negative volume.
  const double freed = std::max(0.0, occupiedVolume(contentsStates_[0]) - occupiedVolume(after));
  after.setTime(after.getTime() + d);
  if (moved.getMoles() > 0.0) {
    if (sourceDefaultPressure_ == 1) {
      const Stream vent = after.vent(d, 0.0);
      if (vent.getTotalMoles() > 0.0) streams_.add(vent);
    } else if (freed > 0.0) {
      // By the ideal gas law 4 m3 at 200000 Pa and 300 K take about 0.32 kmol.
      const double n = idealGasMoles(sourcePressure_, freed, after.getTemperature());
      Contents gas(sourceGas_);
      gas.setMoles(n);
      gas.setTemperature(after.getTemperature());
      after += gas;
      Stream charge = createPhaseStream(gas, VAPOR);
      charge.setTemperature(gas.getTemperature());
      charge.setPressure(sourcePressure_);
      charge.setFromUnits(EquipmentUnitList(sourceGasUnit_));
      charge.setToUnits(EquipmentUnitList(unitOf(0)));
      // Counted from the state before, because the time of the after state has already been moved
      // to the end of the transfer.
      const double start = contentsStates_[0].getTime() + timeBeforeTaken_;
      charge.setStartTime(start);
      charge.setEndTime(start + d);
      charge.setMoleFlowRate(d > 0.0 ? n / d : 0.0);
      charge.setDescription("Charge stream to " + tagOf(unitOf(0)) + ".");
      if (charge.getMoleFlowRate() > 0.0) streams_.add(charge);
    }
  }
  after.setPressure(sourcePressure_);
}

// Lets out the gas that the incoming material has pushed above the destination pressure. A
// destination at default pressure vents by itself; another gives off the moles that match the
// excess pressure in the remaining free volume.
void BatchPressureTransferModel::ventDisplacedGas(const Contents& moved, double d) {
  Contents& after = contentsStates_[3];
  const double freeAfter = std::max(0.0, freeVolume(after, destinationCapacity_));
  after.setTime(after.getTime() + d);
  if (moved.getMoles() > 0.0) {
    if (destinationDefaultPressure_ == 1) {
      const Stream vent = after.vent(d, 0.0);
      if (vent.getTotalMoles() > 0.0) streams_.add(vent);
    } else if (freeAfter > 0.0) {
      // Never more than the destination holds as vapour, before or now.
      const double n = std::min({idealGasMoles(after.getPressure() - destinationPressure_, freeAfter,
                                               after.getTemperature()),
                                 contentsStates_[2].getPhaseMoles(VAPOR), after.getPhaseMoles(VAPOR)});
      // A vessel at or below the destination pressure gives zero or a negative number, and then
      // there is no exhaust. An excess of 50000 Pa in 5 m3 at 300 K gives about 0.1 kmol, unless
      // less vapour is there.
      if (n > 0.0) {
        Contents gas;
        addPhaseToContents(after, gas, VAPOR, VAPOR);
        gas.setMoles(n);
        gas.setPressure(destinationPressure_);
        gas.setTemperature(after.getTemperature());
        after -= gas;
        Stream exhaust = createPhaseStream(gas, VAPOR);
        exhaust.setTemperature(gas.getTemperature());
        exhaust.setPressure(destinationPressure_);
        exhaust.setFromUnits(EquipmentUnitList(unitOf(2)));
        exhaust.setToUnits(EquipmentUnitList(destinationGasUnit_));
        const double start = contentsStates_[2].getTime() + timeBeforeTaken_;
        exhaust.setStartTime(start);
        exhaust.setEndTime(start + d);
        exhaust.setMoleFlowRate(d > 0.0 ? n / d : 0.0);
        exhaust.setIconLocation("1-Top");
        exhaust.setDescription("Exhaust stream from " + tagOf(unitOf(2)) + ".");
        streams_.add(exhaust);
      }
    }
  }
  // Set last, because the excess above is measured against the pressure the state had until now.
  after.setPressure(destinationPressure_);
}

// Opens the source into the destination and then the destination to its own vent, one after the
// other on the same after states. Both steps span the same time, which is added to the duration
// once.
void BatchPressureTransferModel::ventThroughDestination() {
  if (afterTransferTime_ == kNotGiven) {
    afterTransferTime_ = getDefault(kDefaultAfterTime);
    addResult("After Transfer Time", "Default", "Time", afterTransferTime_, 0.0, 0.0);
  }
  const double t = afterTransferTime_;
  duration_ += t;
  Contents& source = contentsStates_[1];
  Contents& destination = contentsStates_[3];
  source.addTime(t);
  destination.addTime(t);
  EquipmentUnit* sourceUnit = unitOf(0);
  EquipmentUnit* destinationUnit = unitOf(2);
  // Default pressure is switched on for the venting and off again for the source at the end; the
  // destination's stays on.
  if (sourceUnit) sourceUnit->enableDefaultPressure();
  Stream s = source.vent(t, 0.0);
  // A source below its vent pressure draws gas in instead: nothing passes into the destination.
  const bool intoDestination = sourceUnit && s.getFromUnit() == sourceUnit;
  if (intoDestination) {
    // Added before the destination vents, so that its own vent is worked out with the source's gas
    // already in it.
    destination += s;
    s.setToUnits(EquipmentUnitList(destinationUnit));
    s.setOperation(operation_);
    // Copied only now, so that the kept stream carries the destination unit and the operation.
    ventThroughStream_ = std::make_unique<Stream>(s);
  }
  if (destinationUnit) destinationUnit->enableDefaultPressure();
  addMessage(kMessageVentThrough, tagOf(destinationUnit));
  Stream e = destination.vent(t, 0.0);
  // What the destination lets out (the vent already comes from it).
  if (destinationUnit && e.getFromUnit() == destinationUnit)
    e.setDescription(tagOf(sourceUnit) + " venting through " + tagOf(destinationUnit));
  // Streams without moles are left out, so a vent that moved nothing leaves no entry.
  if (s.getTotalMoles() > 0.0) streams_.add(s);
  if (e.getTotalMoles() > 0.0) streams_.add(e);
  if (sourceUnit) sourceUnit->disableDefaultPressure();
}

}  // namespace bw
