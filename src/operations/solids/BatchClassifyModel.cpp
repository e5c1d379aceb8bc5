/*
 * Takes a portion out of a feed vessel, divides it between two outlets by a percentage and records
 * the states and streams that result. The setters collect the inputs, and runCalculation hands
 * them to calculate before createVentStreams runs. The duration is settled first, because the gas
 * volume, the end times of the states and the stream flows depend on it. The class balance then
 * adjusts both outlets and their size arrays, and medians, states and streams are built from the
 * adjusted amounts. Results collect in contentsStates_ and streams_.
 */
#include "operations/solids/BatchClassifyModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SizeClassBalance.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

constexpr long kDefaultClassifyTime = 165;
constexpr long kDefaultClassifyGasFlow = 56;

constexpr long kMessageClassifyTimeDefault = 10000369;
constexpr long kMessageClassShortfall = 10000555;
constexpr long kMessageNoClassifiedMedian = 10000370;
constexpr long kMessageNothingClassifiedOverNoTime = 10000912;

// The gas as it is, vapour included, from `from` to `to` over [start, start + duration] s.
Stream makeClassifyGasStream(const Contents& gas, EquipmentUnit* from, EquipmentUnit* to, double start,
                             double duration, const TransferSpec* labels) {
  // The cast takes just the Material part of the contents, and the flow then spreads the moles
  // over the duration: 6 kmol over 120 s is 0.05 kmol/s. A duration of 0 skips the division, so no
  // flow is set here.
  Stream stream(static_cast<const Material&>(gas));
  if (duration > 0.0) stream.setMoleFlowRate(gas.getMoles() / duration);
  routeSolidsStream(stream, "Classify gas stream", from, to, start, duration, labels);
  return stream;
}

}  // namespace

BatchClassifyModel::BatchClassifyModel() = default;

BatchClassifyModel::~BatchClassifyModel() = default;

void BatchClassifyModel::setGasOutletTransfer(const TransferSpec& transfer) {
  // While no transfer has been given the pointer is null, and addGasStreams then passes neither a
  // destination nor labels for the outlet stream.
  gasOutletTransfer_ = std::make_unique<TransferSpec>(transfer);
}

void BatchClassifyModel::setGasMaterial(const Material& gas) {
  // The last call decides: a gas that fails the test also replaces one taken earlier.
  gas_ = gas.getPhaseFraction(VAPOR) == 1.0 ? gas : Material();
}

// In these setters a value that is not usable leaves the member as it was, so a time or flow still
// marked as not given reaches the fallbacks in findDuration and chargeGas.
void BatchClassifyModel::setSplitPercent(double percent) { if (usable(percent)) splitPercent_ = percent; }
void BatchClassifyModel::setClassifyTime(double time) { if (usable(time)) duration_ = time; }
void BatchClassifyModel::setFeedFlowRate(double rate) { if (usable(rate)) feedFlowRate_ = rate; }
void BatchClassifyModel::setGasFlowRate(double rate) { if (usable(rate)) gasFlowRate_ = rate; }
void BatchClassifyModel::setGasPressure(double pressure) { if (usable(pressure)) gasPressure_ = pressure; }
void BatchClassifyModel::setGasTemperature(double temperature) {
  if (usable(temperature)) gasTemperature_ = temperature;
}

int BatchClassifyModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Settles duration_ by precedence: a given time stands, then comes the time worked out from the
// feed flow, then the default. It must run before chargeGas and before the states are timed.
void BatchClassifyModel::findDuration(const Contents& classified) {
  if (duration_ != kNotGiven) return;
  if (feedFlowRate_ != kNotGiven) {
    const double rate = convertUserToInternalUnits(feedFlowRateUnit_, feedFlowRate_,
                                                   feed_.getTransferMolecularWeight(), feed_.getTransferDensity());
    // With 3 kmol at 0.01 kmol/s this gives 300 s. A rate of 0 gives infinity, or NaN when the
    // moles are 0 too; the test below turns these, and a negative time, into 0.
    const double time = classified.getMoles() / rate;
    duration_ = std::isfinite(time) && time > 0.0 ? time : 0.0;
    return;
  }
  duration_ = getDefault(kDefaultClassifyTime);
  addMessage(kMessageClassifyTimeDefault);
  addResult("Classify Time", "Default", "Time", duration_, 0.0, 0.0);
  // The negated comparison also catches NaN. The result row above keeps the default as it was
  // read, while the calculation goes on with 0.
  if (!(duration_ > 0.0) || !std::isfinite(duration_)) duration_ = 0.0;
}

Contents BatchClassifyModel::chargeGas() {
  if (gas_.getCompositionListInPhase(VAPOR).isEmpty()) return Contents();
  Contents gas(gas_);
  if (gasPressure_ != kNotGiven) gas.setPressure(gasPressure_);
  // A default flow is stored back into the member, so the volume below uses the number shown in
  // the result row. At 0.5 m3/s over 120 s the volume is 60 m3.
  if (gasFlowRate_ == kNotGiven) {
    gasFlowRate_ = getDefault(kDefaultClassifyGasFlow);
    addResult("Classify Gas Volumetric Flowrate", "Default", "VolumeFlowRate", gasFlowRate_, 0.0, 0.0);
  }
  // The volume is the standard one: set before the temperature moves the gas.
  gas.setVolume(gasFlowRate_ * duration_);
  if (gasTemperature_ != kNotGiven) gas.setTemperature(gasTemperature_);
  return gas;
}

void BatchClassifyModel::reportMedianSize(const Array<SizeDistributionElement>& classes, const std::string& row,
                                          const std::string& stream) {
  if (classes.isEmpty()) return;
  const double dp50 = medianOfClassShares(classes);
  // A median of 0 or less, or NaN, counts as not found and gives a message instead of a row.
  if (dp50 > 0.0) {
    addResult(row, "Calculated", "Length", dp50, 0.0, 0.0);
  } else {
    addMessage(kMessageNoClassifiedMedian, " for the " + stream + " stream");
  }
}

void BatchClassifyModel::addGasStreams(const Contents& gas, double start) {
  if (!(gas.getMoles() > 0.0)) return;
  const Stream inlet = makeClassifyGasStream(gas, gasSource_, classifier_, start, duration_, nullptr);
  streams_.add(inlet);
  // The inlet is recorded before this test, so one that carries nothing stays in the list without
  // an outlet partner.
  if (!(inlet.getTotalMoles() > 0.0)) return;
  auto* outlet = gasOutletTransfer_ ? dynamic_cast<EquipmentUnit*>(gasOutletTransfer_->getDestinationUnit()) : nullptr;
  streams_.add(makeClassifyGasStream(gas, classifier_, outlet, start, duration_, gasOutletTransfer_.get()));
}

void BatchClassifyModel::calculate() {
  Contents classified = takeTransferPortion(*this, feed_, feedTransfer_, PortionMessages::TagOnly);
  findDuration(classified);
  if (duration_ == 0.0 && classified.getMoles() > 0.0) {
    // A stream over no time carries nothing: rather than lose the material, nothing moves.
    addMessage(kMessageNothingClassifiedOverNoTime, "the classification");
    // The outlets, the feed's after state and the stream tests below derive from this amount, so
    // emptying it here keeps them consistent with each other.
    classified.setMoles(0.0);
  }
  const Contents gas = chargeGas();

  Contents overflow = classified;
  overflow.setPhaseSizeDistribution(SOLID, overflowSizes_);
  // Any text that does not match the overflow name makes the percent count for the underflow. With
  // 30 percent of 2 kmol, the overflow gets 0.6 kmol when it is the named outlet and 1.4 kmol when
  // it is not.
  const double share = textoptions::screenOutlets().is(splitStream_, "Overflow Stream") ? splitPercent_ : 100.0 - splitPercent_;
  overflow.setMoles(classified.getMoles() * share / 100.0);
  // Taken as a difference, so that the two outlets add up to the classified material.
  Contents underflow = classified - overflow;
  // The balance can change both outlets and both size arrays, so the medians, states and streams
  // have to come after it.
  if (balanceSizeClasses(classified, overflow, underflow, overflowSizes_, underflowSizes_,
                         sideWithClasses(overflowSizes_)) > 0.0)
    addMessage(kMessageClassShortfall);
  reportMedianSize(overflowSizes_, "Average Overflow Particle Size (dp50 value)", "overflow");
  reportMedianSize(underflowSizes_, "Average Underflow Particle Size (dp50 value)", "underflow");

  auto* feedUnit = dynamic_cast<EquipmentUnit*>(feed_.getEquipmentUnit());
  const double start = feed_.getTime();
  if (feed_.getMoles() > 0.0) {
    contentsStates_.add(feed_);
    Contents after = feed_ - classified;
    after.setTime(start + duration_);
    contentsStates_.add(after);
  }
  addReceivedPair(contentsStates_, overflowTransfer_, overflow, duration_);
  addReceivedPair(contentsStates_, underflowTransfer_, underflow, duration_);
  addUnchangedPassThroughPair(contentsStates_, feedTransfer_, duration_);
  addUnchangedPassThroughPair(contentsStates_, overflowTransfer_, duration_);
  addUnchangedPassThroughPair(contentsStates_, underflowTransfer_, duration_);

  if (classified.getMoles() > 0.0)
    streams_.add(makeSolidsStream(classified, "Transfer stream", feedUnit, classifier_, start, duration_, &feedTransfer_));
  auto* overflowTo = dynamic_cast<EquipmentUnit*>(overflowTransfer_.getDestinationUnit());
  auto* underflowTo = dynamic_cast<EquipmentUnit*>(underflowTransfer_.getDestinationUnit());
  // An empty outlet gets no stream, although its destination's states were handled above in either
  // case.
  if (overflow.getMoles() > 0.0)
    streams_.add(makeSolidsStream(overflow, "Overflow stream", classifier_, overflowTo, start, duration_,
                                  &overflowTransfer_));
  if (underflow.getMoles() > 0.0)
    streams_.add(makeSolidsStream(underflow, "Underflow stream", classifier_, underflowTo, start, duration_,
                                  &underflowTransfer_));
  addGasStreams(gas, start);
}

}  // namespace bw
