// The pressure steps of the pressure transfer: both vessels brought to their pressures
// before the transfer, and again after it.

#include <algorithm>
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/transfer/BatchPressureTransferModel.h"
#include "operations/transfer/GasSpace.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

using transfer::tagOf;

namespace {

// Differences up to this count as none when vessels are compared with each other or with ambient,
// and in the step after the transfer. The step before the transfer compares exactly, in gasToMove.
constexpr double kPressureTolerance = 0.001;  // Pa

constexpr long kDefaultBeforeTime = 182;
constexpr long kDefaultAfterTime = 183;

constexpr long kMessageTakesOverPressure = 10000309;
constexpr long kMessageKeepsPressure = 10000400;
constexpr long kMessageBelowAmbient = 10000402;
constexpr long kMessageAboveAmbient = 10000403;
constexpr long kMessagePressureOfTransfer = 10000404;
// The groups of the pressures before and after the transfer.
constexpr long kBeforeGroup = 200111;
constexpr long kAfterGroup = 200112;
constexpr long kMessageOverfullAfter = 10000504;
constexpr long kMessageNoTimeForMove = 10000911;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

}  // namespace

// A flag of 1 means the vessel has not yet taken over a pressure of its own. It is cleared on the
// first call, so the several calls made for one vessel give one message. The message is added even
// without a unit.
void BatchPressureTransferModel::takeOverPressure(int state, int* flag) {
  if (*flag != 1) return;
  EquipmentUnit* unit = unitOf(state);
  addMessage(kMessageTakesOverPressure, tagOf(unit));
  if (unit) unit->disableDefaultPressure();
  *flag = 0;
}

// Only computes, so it serves both to ask whether a step moves gas and to run it. The pressure
// difference is measured from the state before the step, the temperature from the state being
// changed. If venting 0.25 kmol were needed but only 0.1 kmol is held as vapour, the answer is
// 0.1; charging has no such limit.
double BatchPressureTransferModel::gasToMove(const GasStep& step, double volume) const {
  const Contents& start = contentsStates_[step.before];
  const Contents& changed = contentsStates_[step.after];
  const double dp = step.pressure - start.getPressure();
  const bool moves = step.beforeTransfer ? dp != 0.0 : std::fabs(dp) > kPressureTolerance;
  if (!moves) return 0.0;
  // Venting never takes more than the vessel holds as vapour.
  if (dp < 0.0)
    return std::min(idealGasMoles(-dp, volume, changed.getTemperature()),
                    std::min(start.getPhaseMoles(VAPOR), changed.getPhaseMoles(VAPOR)));
  return idealGasMoles(dp, volume, changed.getTemperature());
}

// Settles the time in place, so the caller's member holds the value used. A time above 0 is kept,
// a missing one takes the default, and a given 0 takes the default only when there is gas to move;
// otherwise it stays 0.
double BatchPressureTransferModel::resolveStepTime(double* time, long defaultID, const char* row, const char* step,
                                                   bool movesGas) {
  // A time of 0 would move the gas with no stream to carry it.
  const bool overNoTime = *time != kNotGiven && !(*time > 0.0) && movesGas;
  if (*time == kNotGiven || overNoTime) {
    if (overNoTime) addMessage(kMessageNoTimeForMove, step);
    *time = getDefault(defaultID);
    addResult(row, "Default", "Time", *time, 0.0, 0.0);
  }
  // Reached with gas to move only if the default itself is not above 0; runGasStep then moves
  // nothing.
  if (movesGas && !(*time > 0.0)) addMessage(kMessageNothingMovedOverNoTime, step);
  return *time;
}

// Moves the gas between a vessel and its gas unit, fills the step's stream and sets the new
// pressure. The caller advances the time of the changed state afterwards.
void BatchPressureTransferModel::runGasStep(const GasStep& step, double volume, double time) {
  // The start state as it was: after the transfer the step starts from the state it changes.
  const Contents start = contentsStates_[step.before];
  Contents& changed = contentsStates_[step.after];
  const double dp = step.pressure - start.getPressure();
  // Over no time no stream carries the gas: none moves.
  const double n = time > 0.0 ? gasToMove(step, volume) : 0.0;
  EquipmentUnit* vessel = unitOf(step.before);
  if (n > 0.0 && dp < 0.0) {
    Contents vapour;
    // The vapour is taken with the composition of the start state and scaled to n moles, so only
    // the amount differs from what the vessel held.
    addPhaseToContents(start, vapour, VAPOR, VAPOR);
    vapour.setMoles(n);
    changed -= vapour;
    *step.stream = createPhaseStream(vapour, VAPOR);
    step.stream->setTemperature(start.getTemperature());
    step.stream->setToUnits(EquipmentUnitList(step.gasUnit));
    step.stream->setFromUnits(EquipmentUnitList(vessel));
    step.stream->setIconLocation("1-Top");
    step.stream->setDescription("Exhaust stream from " + tagOf(vessel) + ".");
  } else if (n > 0.0) {
    // The vessel receives a copy scaled to n and brought to the vessel's temperature. The stream
    // is built from the unchanged gas, and its amount is expressed by the flow rate set below.
    Contents gas(*step.gas);
    gas.setMoles(n);
    gas.setTemperature(changed.getTemperature());
    changed += gas;
    *step.stream = Stream(*step.gas);
    step.stream->setFromUnits(EquipmentUnitList(step.gasUnit));
    step.stream->setToUnits(EquipmentUnitList(vessel));
    step.stream->setDescription("Charge stream to " + tagOf(vessel) + ".");
  }
  // 0.25 kmol over 500 s give 0.0005 kmol/s. A stream without flow still gets its times and
  // pressure but is not added to the list.
  step.stream->setMoleFlowRate(time > 0.0 ? n / time : 0.0);
  step.stream->setStartTime(start.getTime());
  step.stream->setEndTime(start.getTime() + time);
  step.stream->setPressure(step.pressure);
  if (step.stream->getMoleFlowRate() > 0.0) streams_.add(*step.stream);
  // The pressure is set to the target directly, not derived from the gas moved, so it is reached
  // even when no gas moved.
  changed.setPressure(step.pressure);
}

// Needs four states in place: 0 and 1 are the source before and after this step, 2 and 3 the
// destination. The volumes come from states 0 and 2.
void BatchPressureTransferModel::pressurizeBeforeTransfer() {
  const double sourceStart = contentsStates_[0].getPressure();
  const double destinationStart = contentsStates_[2].getPressure();
  const double sourceVolume = freeVolume(contentsStates_[0], sourceCapacity_);
  const double destinationVolume = freeVolume(contentsStates_[2], destinationCapacity_);

  // A pressure equal to ambient is handled like one not given: the vessel keeps its starting
  // pressure, which also becomes the fallback after the transfer.
  if (sourcePressure_ == kNotGiven || sourcePressure_ == ambientPressure_) {
    sourcePressure_ = sourceStart;
    addDefaultMessage({kBeforeGroup, {100256}}, kMessageKeepsPressure, "source", "source");
  } else {
    // Set already here because the early return below skips the gas steps. It does not hide the
    // pressure difference, which is measured from state 0.
    contentsStates_[1].setPressure(sourcePressure_);
    takeOverPressure(0, &sourceDefaultPressure_);
  }
  if (destinationPressure_ == kNotGiven || destinationPressure_ == ambientPressure_) {
    destinationPressure_ = destinationStart;
    addDefaultMessage({kBeforeGroup, {100257}}, kMessageKeepsPressure, "destination", "destination");
  } else {
    contentsStates_[3].setPressure(destinationPressure_);
    takeOverPressure(2, &destinationDefaultPressure_);
  }
  // A vessel that starts away from ambient takes over its pressure too, even when no new one was
  // given.
  if (std::fabs(sourceStart - ambientPressure_) > kPressureTolerance) takeOverPressure(0, &sourceDefaultPressure_);
  if (std::fabs(destinationStart - ambientPressure_) > kPressureTolerance)
    takeOverPressure(2, &destinationDefaultPressure_);
  // Stands ahead of the early return, so vessels at equal pressures are checked as well.
  if (!flashCalculationOption) {
    checkBubblePoint(0, sourcePressure_, "source", "before");
    checkBubblePoint(2, destinationPressure_, "destination", "before");
  }
  // With equal target pressures the step takes no time and moves no gas.
  if (std::fabs(sourcePressure_ - destinationPressure_) <= kPressureTolerance) return;
  if (sourcePressure_ < ambientPressure_ - kPressureTolerance) addMessage(kMessageBelowAmbient);
  if (destinationPressure_ > ambientPressure_ + kPressureTolerance && unit100088_) addMessage(kMessageAboveAmbient);

  const GasStep source{0, 1, sourcePressure_, &sourceGas_, sourceGasUnit_, &sourceBeforeStream_, true};
  const GasStep destination{2, 3, destinationPressure_, &destinationGas_, destinationGasUnit_,
                            &destinationBeforeStream_, true};
  // One time serves both vessels, so gas moving at either one is enough to require a time above 0.
  const bool movesGas = gasToMove(source, sourceVolume) > 0.0 || gasToMove(destination, destinationVolume) > 0.0;
  const double time = resolveStepTime(&beforeTransferTime_, kDefaultBeforeTime, "Before Transfer Time",
                                      "the pressure step before the transfer", movesGas);
  timeBeforeTaken_ = time;
  // The two vessels are treated side by side: the time counts once in the duration and once in
  // each vessel's state.
  duration_ += time;
  runGasStep(source, sourceVolume, time);
  contentsStates_[1].addTime(time);
  contentsStates_[1].setPressure(sourcePressure_);
  runGasStep(destination, destinationVolume, time);
  contentsStates_[3].addTime(time);
  contentsStates_[3].setPressure(destinationPressure_);
}

// Works in place on states 1 and 3 as the transfer left them. It must follow
// pressurizeBeforeTransfer, whose resolved pressures are the fallback here. Unlike there, ambient
// is a valid target; it just does not take over the default pressure.
void BatchPressureTransferModel::pressurizeAfterTransfer() {
  if (sourcePressureAfter_ == kNotGiven) {
    sourcePressureAfter_ = sourcePressure_;
    addDefaultMessage({kAfterGroup, {100256}}, kMessagePressureOfTransfer, "source", "source");
  } else if (sourcePressureAfter_ != ambientPressure_) {
    takeOverPressure(0, &sourceDefaultPressure_);
  }
  if (destinationPressureAfter_ == kNotGiven) {
    destinationPressureAfter_ = destinationPressure_;
    addDefaultMessage({kAfterGroup, {100257}}, kMessagePressureOfTransfer, "destination", "destination");
  } else if (destinationPressureAfter_ != ambientPressure_) {
    takeOverPressure(2, &destinationDefaultPressure_);
  }
  // Both indexes name the same state, so the step overwrites what it starts from, and the final
  // false selects the comparison with tolerance.
  const GasStep source{1, 1, sourcePressureAfter_, &sourceGas_, sourceGasUnit_, &sourceAfterStream_, false};
  const GasStep destination{3, 3, destinationPressureAfter_, &destinationGas_, destinationGasUnit_,
                            &destinationAfterStream_, false};
  // The source step leaves the destination's state alone, so both volumes are known now.
  const double sourceVolume = freeVolume(contentsStates_[1], sourceCapacity_);
  const double destinationVolume = freeVolume(contentsStates_[3], destinationCapacity_);
  // The destination's gas counts only when the source is not overfull, because an overfull source
  // ends this method before the destination's turn. With a source volume of -0.2 m3, movesGas is
  // false and a given time of 0 stays 0.
  const bool movesGas = sourceVolume >= 0.0 && (gasToMove(source, sourceVolume) > 0.0 ||
                                                (destinationVolume >= 0.0 && gasToMove(destination, destinationVolume) > 0.0));
  const double time = resolveStepTime(&afterTransferTime_, kDefaultAfterTime, "After Transfer Time",
                                      "the pressure step after the transfer", movesGas);
  // Added ahead of the volume checks, so an overfull vessel still uses up the time.
  duration_ += time;

  // Neither vessel gets its gas step, but both states advance so that their times stay in line
  // with the duration.
  if (sourceVolume < 0.0) {
    contentsStates_[1].addTime(time);
    contentsStates_[3].addTime(time);
    addMessage(kMessageOverfullAfter);
    return;
  }
  runGasStep(source, sourceVolume, time);
  contentsStates_[1].addTime(time);

  // The source is already finished here, so only the destination's time remains to be advanced;
  // its pressure stays as the transfer left it.
  if (destinationVolume < 0.0) {
    contentsStates_[3].addTime(time);
    addMessage(kMessageOverfullAfter);
    return;
  }
  runGasStep(destination, destinationVolume, time);
  contentsStates_[3].addTime(time);
}

}  // namespace bw
