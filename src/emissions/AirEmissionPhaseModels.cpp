/*
 * Narrows the event that the base model sets up for a unit's whole use to a single phase of the
 * operation. Each setUp first runs the base setup, then checks whether the unit is the one whose
 * states the operation kept, and replaces the initial and final states and the displaced volume by
 * those of the phase. The order matters: the inlet streams are trimmed only once the phase's times
 * are fixed, and the phase copies that the getters answer from are taken last.
 */
#include "emissions/AirEmissionPhaseModels.h"

#include "emissions/AirEmissionMethods.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/Operation.h"
#include "operations/separation/BatchFilterDry.h"
#include "operations/separation/BatchMultiDropOperation.h"
#include "operations/transfer/BatchPressureTransfer.h"
#include "operations/vessel/BatchCleanInPlace.h"

namespace bw {

namespace {

// Compares ids, not addresses, so two objects standing for the same unit match. Null contents, a
// holder that is not an equipment unit or a null unit all give false, which callers rely on
// instead of testing for null themselves.
bool isHeldByUnit(const Contents* contents, const EquipmentUnit* unit) {
  const auto* holder = contents ? dynamic_cast<const EquipmentUnit*>(contents->getEquipmentUnit()) : nullptr;
  return holder && unit && holder->getId() == unit->getId();
}

// m3 a stream moved over its own length.
double streamVolume(const Stream& stream) {
  // A stream of 0.002 m3/s running from 100 s to 700 s gives 1.2 m3.
  return (stream.getEndTime() - stream.getStartTime()) * stream.getVolumeFlowRate();
}

// The wash of a clean-in-place phase (1 to 5); 0 for a phase without one.
int washOfPhase(int phase) {
  switch (phase) {
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return 0;
  }
}

}  // namespace

AirEmissionModelCleanInPlace::~AirEmissionModelCleanInPlace() = default;

// An operation of another type, or a phase without a wash, keeps the base event and only has its
// inlets trimmed. Otherwise the event is withdrawn first and comes back only if a state of the
// wash is found for this unit.
void AirEmissionModelCleanInPlace::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record,
                                         int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* cleaning = dynamic_cast<const BatchCleanInPlace*>(operation);
  const int wash = washOfPhase(phase_);
  if (cleaning && wash > 0) {
    hasEmission_ = false;
    // The lists count from 0: phase 5 is wash 4, at index 3, and needs a list of at least four.
    const int w = wash - 1;
    // The state after the wash and the stream that brought it, seen from the charged vessel
    // or from the spent wash's destination.
    auto takeWash = [&](const Array<Contents>& states, const Array<Stream>& streams) {
      // The result tells whether this list belongs to the unit, not whether there is an event.
      // False lets the caller try the destination's list.
      if (states.getCount() <= w || !isHeldByUnit(&states[w], unit)) return false;
      // The unit was found but holds only vapour, so the search ends with no event.
      if (states[w].getNonVaporMoles() == 0.0) return true;
      setFinalContents(states[w]);
      // The kept state brings its own pressure, which is replaced by that of the initial state.
      finalContents_.setPressure(initialContents_.getPressure());
      // Without a stream for this wash the start time and displaced volume stay as the base set
      // them.
      if (streams.getCount() > w) {
        initialContents_.setTime(streams[w].getStartTime());
        setDisplacedVolume(streamVolume(streams[w]));
      }
      hasEmission_ = true;
      return true;
    };
    // The destination is tried only when a charge state exists for this wash but another unit
    // holds it. A list too short for the wash leaves the phase without an event.
    if (cleaning->getVesselContentsAfterCharge().getCount() > w &&
        !takeWash(cleaning->getVesselContentsAfterCharge(), cleaning->getWashCharges()))
      takeWash(cleaning->getDestinationContentsAfterTransfer(), cleaning->getWashTransfers());
  }
  trimInletStreams();
}

AirEmissionPhaseModel::~AirEmissionPhaseModel() = default;

// For a unit that is not the phase unit nothing but hasEmission_ changes, and phaseUnit_ is left
// as it was.
void AirEmissionPhaseModel::setUpOnUnit(Operation* operation, EquipmentUnit* unit, bool isPhaseUnit) {
  if (isPhaseUnit) {
    phaseUnit_ = unit;
    setUpPhase(operation);
    trimInletStreams();
  } else if (phase_ != 0) {
    hasEmission_ = false;
  }
  // Runs in every case, so the getters also answer for a unit that kept the base event. Taken any
  // earlier, the copies would miss the corrections of setUpPhase.
  storePhaseCopies();
}

// A model that does not override this keeps the base event on its phase unit.
void AirEmissionPhaseModel::setUpPhase(Operation*) {}

void AirEmissionPhaseModel::storePhaseCopies() {
  phaseInitialContents_ = initialContents_;
  phaseFinalContents_ = finalContents_;
}

AirEmissionModelFilterDry::~AirEmissionModelFilterDry() = default;

// An operation of another type, or one without a state after filtration, makes the test false, so
// setUpPhase runs only with both present.
void AirEmissionModelFilterDry::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* filterDry = dynamic_cast<const BatchFilterDry*>(operation);
  setUpOnUnit(operation, unit, filterDry && isHeldByUnit(filterDry->getContentsAfterFiltration(), unit));
}

void AirEmissionModelFilterDry::setUpPhase(Operation* operation) {
  // The reference cast would throw for another type; setUp calls this step only after its own cast
  // succeeded.
  const auto& filterDry = dynamic_cast<const BatchFilterDry&>(*operation);
  const Contents& filtered = *filterDry.getContentsAfterFiltration();
  const Contents& washed = *filterDry.getContentsAfterWashing();
  const Contents& dried = *filterDry.getContentsAfterDrying();
  const Contents& heated = *filterDry.getContentsAfterHeating();
  // A drying method estimates the drying phase alone: the other phases of the cycle would
  // count the whole cycle's drying again.
  if (phase_ != 7 && isDryingCode(airEmissionModelID_)) {
    hasEmission_ = false;
    return;
  }
  // Stays false until the time test at the end, so a phase number without a case leaves with no
  // event.
  hasEmission_ = false;
  switch (phase_) {
    case 0: {
      takeFinalState(filtered);
      const Stream* slurry = filterDry.getSlurryStream();
      // Uses the length of the phase, not the slurry stream's own length as streamVolume would, so
      // the states must be taken first.
      setDisplacedVolume(slurry ? (finalContents_.getTime() - initialContents_.getTime()) * slurry->getVolumeFlowRate()
                                : 0.0);
      break;
    }
    case 2: {
      takeInitialState(filtered);
      takeFinalState(washed);
      const Array<Stream> washes = filterDry.getWashStreams();
      // Counts every wash at the volume of the first: three washes with a first of 0.5 m3 displace
      // 1.5 m3.
      setDisplacedVolume(washes.isEmpty() ? 0.0 : streamVolume(washes[0]) * washes.getCount());
      break;
    }
    case 7:
      takeInitialState(washed);
      takeFinalState(dried);
      setDisplacedVolume(0.0);
      // A drying method keeps the dried state as the final one; any other method has it replaced
      // here, after takeFinalState.
      if (!isDryingCode(airEmissionModelID_)) setFinalContents(startMaterialAtEndConditions(operation->getSpecificValue2()));
      break;
    case 8:
      takeInitialState(dried);
      takeFinalState(heated);
      setDisplacedVolume(0.0);
      break;
    case 9: {
      // Read before the heated state replaces the initial one, since the final state is given this
      // pressure below.
      const double pressure = initialContents_.getPressure();
      setInitialContents(heated);
      // The discharge phase starts and ends with the same material; only the time moves on, to the
      // end of the unit's use.
      heldContents_ = heated;
      heldContents_.setTime(finalContents_.getTime());
      setFinalContents(heldContents_);
      finalContents_.setPressure(pressure);
      displacedVolume_ = 0.0;
      break;
    }
    default:
      return;
  }
  // A phase of no length, such as one whose two states carry the same time, has no event.
  hasEmission_ = finalContents_.getTime() > initialContents_.getTime();
}

AirEmissionModelMultiDrop::~AirEmissionModelMultiDrop() = default;

void AirEmissionModelMultiDrop::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  // These copies must be made before setUpOnUnit, which overwrites the states and trims the inlets
  // to the phase. getHeldAmountsOverUse needs the whole use.
  useStart_ = initialContents_;
  useEnd_ = finalContents_;
  useInlets_ = inletStreams_;
  const auto* multiDrop = dynamic_cast<const BatchMultiDropOperation*>(operation);
  if (multiDrop) numberOfDrops_ = multiDrop->getNumberOfDrops();
  setUpOnUnit(operation, unit, multiDrop && unit && multiDrop->getSeparatorUnitID() == unit->getId());
}

Array<double> AirEmissionModelMultiDrop::getHeldAmountsOverUse(const Array<PureComponent>& components,
                                                                int events) const {
  return heldAmountsOf(useStart_, useInlets_, events, useEnd_, components);
}

// Any of the kept states may be null, so each phase tests those it needs before using them.
void AirEmissionModelMultiDrop::setUpPhase(Operation* operation) {
  const auto& multiDrop = dynamic_cast<const BatchMultiDropOperation&>(*operation);
  const Contents* beforeSlurry = multiDrop.getInitialContents();
  const Contents* afterSlurry = multiDrop.getContentsAfterSlurryCharge();
  const Contents* afterFirst = multiDrop.getContentsAfterFirstWash();
  const Contents* afterSecond = multiDrop.getContentsAfterSecondWash();
  const Contents* afterThird = multiDrop.getContentsAfterThirdWash();
  const Contents* afterSpin = multiDrop.getContentsAfterDischarge();
  const Contents* afterFinalCharge = multiDrop.getContentsAfterPostDischargeWash();

  // A charge phase: from one kept state to the next, displacing the charge's volume.
  auto charge = [&](const Contents* from, const Contents* to, double volume) {
    // A null state on either side means no event. If the third wash left no state, for example,
    // phase 4 ends here with the base states untouched.
    hasEmission_ = false;
    if (!from || !to) return;
    takeInitialState(*from);
    takeFinalState(*to);
    setDisplacedVolume(volume);
    hasEmission_ = true;
  };
  switch (phase_) {
    case 0: charge(beforeSlurry, afterSlurry, multiDrop.getSlurryVolumePerDrop()); break;
    case 1: charge(afterSlurry, afterFirst, multiDrop.getFirstWashVolume()); break;
    case 3: charge(afterFirst, afterSecond, multiDrop.getSecondWashVolume()); break;
    case 4: charge(afterSecond, afterThird, multiDrop.getThirdWashVolume()); break;
    case 9: {
      if (!afterSpin) {
        hasEmission_ = false;
        break;
      }
      const double pressure = initialContents_.getPressure();
      // The spin starts from the latest state kept: after the second wash when there is no third,
      // or after the slurry charge when there was no wash. With none at all the base initial state
      // stays.
      const Contents* spinStart = afterThird ? afterThird : afterSecond ? afterSecond : afterFirst ? afterFirst : afterSlurry;
      if (spinStart) setInitialContents(*spinStart);
      // The material is held unchanged through the spin; only its time is moved to the end of the
      // spin.
      heldContents_ = initialContents_;
      heldContents_.setTime(afterSpin->getTime());
      setFinalContents(heldContents_);
      finalContents_.setPressure(pressure);
      displacedVolume_ = 0.0;
      break;
    }
    case 10: {
      hasEmission_ = false;
      if (!afterSpin || !afterFinalCharge) break;
      // Read now because the final state is replaced further down.
      const double baseEnd = finalContents_.getTime();
      takeInitialState(*afterSpin);
      heldContents_ = initialContents_;
      // A liquid displacement method counts only the time of the charge; any other runs to the end
      // of the use. With the spin ending at 4000 s, a charge of 300 s and a use ending at 5000 s,
      // the phase ends at 4300 s or at 5000 s.
      heldContents_.setTime(isLiquidDisplacementCode(airEmissionModelID_)
                                ? initialContents_.getTime() + multiDrop.getPostDischargeWashTime()
                                : baseEnd);
      // Saved and put back around the addition of the charge, so that mixing in the stream cannot
      // shift the pressure of the phase.
      const double pressure = heldContents_.getPressure();
      if (const Stream* finalCharge = multiDrop.getPostDischargeWashStream()) heldContents_ += *finalCharge;
      heldContents_.setPressure(pressure);
      setFinalContents(heldContents_);
      setDisplacedVolume(multiDrop.getPostDischargeWashVolume());
      hasEmission_ = true;
      break;
    }
    // Another phase number keeps the base event here, whereas the filter-dryer's step leaves it
    // without one.
    default:
      break;
  }
}

AirEmissionModelPressureTransfer::~AirEmissionModelPressureTransfer() = default;

// Does not go through setUpOnUnit, because a unit without kept states keeps the base event in all
// three phases. It therefore has to trim the inlets and store the phase copies itself.
void AirEmissionModelPressureTransfer::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record,
                                             int batch) {
  AirEmissionModel::setUp(operation, unit, record, batch);
  const auto* transfer = dynamic_cast<const BatchPressureTransfer*>(operation);
  if (transfer && phase_ >= 11 && phase_ <= 13) {
    const Array<Contents*> source = transfer->getSourceContentsList();
    const Array<Contents*> destination = transfer->getDestinationContentsList();
    // Both states are needed, the first after the pressure adjustment and the second after the
    // transfer; the unit is judged by the first alone.
    auto matches = [&](const Array<Contents*>& states) { return states.getCount() >= 2 && isHeldByUnit(states[0], unit); };
    // The source is tested first, so a unit found in both lists is treated as the source.
    const bool isSource = matches(source);
    const bool isDestination = !isSource && matches(destination);
    if (isSource || isDestination) {
      const Array<Contents*>& states = isSource ? source : destination;
      // The two states cut the use into three: phase 11 runs from the base start to the first
      // state, phase 12 from the first to the second, and phase 13 from the second to the base
      // end. The destination keeps its displaced volume in phase 12 only.
      if (phase_ == 11) {
        setFinalContents(*states[0]);
        if (isDestination) displacedVolume_ = 0.0;
      } else if (phase_ == 12) {
        setInitialContents(*states[0]);
        setFinalContents(*states[1]);
      } else {
        setInitialContents(*states[1]);
        if (isDestination) {
          displacedVolume_ = 0.0;
          // A copy: what the methods or the worst case do to the sweep stays off the operation.
          const Stream* ventThrough = transfer->getVentThroughStream();
          // Without a vent-through stream any sweep stream set by the base is cleared.
          sweepStream_ = ventThrough ? std::make_shared<Stream>(*ventThrough) : nullptr;
        }
      }
    }
    hasEmission_ = true;
  }
  trimInletStreams();
  storePhaseCopies();
}

}  // namespace bw
