/*
 * Moves a gas charge to its destination as one stream and works out what the destination holds
 * afterwards. setSpecs and setTimes come first, then runCalculation settles the time span, derives
 * the flow, passes the stream through any heat exchanger and adds it to the destination.
 * Condensation acts on that combined state before it is recorded.
 */
#include "submodels/material/SubModelGasTransferStream.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr double kShortestSpan = 5.0;  // s
constexpr int kGasTransferKind = 15;   // "Gas transfer stream"
constexpr int kCondenseVaporCase = 1003;

}  // namespace

SubModelGasTransferStream::SubModelGasTransferStream() : TransferStreamBase(kGasTransferKind) {}

void SubModelGasTransferStream::setSpecs(TransferSpec* transfer, OperationComponentSpec* components) {
  useTransfer(transfer);
  componentSpec_ = components;
  // The owned default lets condenseAtDestination run with default settings when the caller has no
  // component specification.
  if (componentSpec_) return;
  ownedComponentSpec_ = std::make_unique<OperationComponentSpec>();
  componentSpec_ = ownedComponentSpec_.get();
}

void SubModelGasTransferStream::setTimes(double start, double end) {
  startTime_ = start;
  endTime_ = end;
}

int SubModelGasTransferStream::runCalculation() {
  // A time not given counts from 0, an end not given (or too soon) 5 s after the start.
  if (startTime_ == kNotGiven) startTime_ = 0.0;
  // Also catches an end before the start, and keeps the division below finite. With start and end
  // both at 100 s the end becomes 105 s, and 10 kmol flow at 2 kmol/s.
  if (endTime_ == kNotGiven || endTime_ - startTime_ < 1e-9) endTime_ = startTime_ + kShortestSpan;
  const double duration = endTime_ - startTime_;
  const double flowRate = contents_.getMoles() / duration;

  destinationUnit_ = transfer().getDestinationUnit();
  // Goes in ahead of the after state added below, so the two form a pair in that order.
  recordDestinationBefore();

  Stream stream = createStreamFromContents(contents_);
  startLeg(stream, flowRate);
  stream.setIconLocation("1-Top");

  // Must precede destinationAfter, so that the destination receives the gas as it leaves the
  // exchanger.
  passHeatExchanger(stream);
  // A stream without flow is left out, but the after state is still recorded to complete the pair.
  if (stream.getMoleFlowRate() > 0.0) streams_.add(stream);
  Contents after = destinationAfter(stream);
  condenseAtDestination(after);
  destinationStates_.add(after);
  // From now on the gas sets the destination's pressure.
  if (auto* unit = dynamic_cast<EquipmentUnit*>(destinationUnit_)) unit->disableDefaultPressure();
  recordPassThrough(stream.getEndTime());
  return 0;
}

void SubModelGasTransferStream::condenseAtDestination(Contents& after) {
  // Null when setSpecs was never called, in which case the gas arrives without condensing.
  if (!componentSpec_) return;
  SubModelPhaseDistribution distribution;
  distribution.setCalculationCase(kCondenseVaporCase);
  distribution.setContents(after);
  distribution.setComponents(componentSpec_->getComponents());
  distribution.setDistributionPercents(componentSpec_->getValueList100047());
  distribution.setPercentVaporCondensed(componentSpec_->getValue100049());
  // With no liquid phase present a message names the unit, and the distribution still runs.
  if (after.getPhaseVolume(LIQUID1) == 0.0 && after.getPhaseVolume(LIQUID2) == 0.0) {
    const IEquipmentUnit* unit = after.getEquipmentUnit();
    addMessage(10000560, unit ? unit->getTag() : "");
  }
  distribution.run();
  // Index 1 is the state after the distribution, which replaces the caller's state.
  after = (*distribution.getContentsStates())[1];
  appendResults(distribution);
}

}  // namespace bw
