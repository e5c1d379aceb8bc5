/*
 * Moves the condensed part of a material from a source unit to a destination and records every
 * stretch of the way that flows. One Stream object is handed along by reference: each in-line unit
 * gets a copy recorded on the way in, then the object is rewritten as what leaves that unit. The
 * order matters, because the exchanger works on the filtrate and the destination receives what is
 * left at the end. Times are settled first, since the flow rate and the recorded states depend on
 * them.
 */
#include "submodels/material/SubModelTransferStream.h"

#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "submodels/material/InlineUnits.h"

namespace bw {

namespace {

constexpr double kShortestSpan = 5.0;    // s, a transfer without a time of its own
constexpr int kUnnamedKind = 99999999;   // "Stream"
// This and the next number are keys passed to getDefault; the percentages are what those calls
// return.
constexpr long kDefaultCakeSolidsId = 52;    // percent
constexpr long kDefaultCakeMoistureId = 12;  // percent

}  // namespace

SubModelTransferStream::SubModelTransferStream() : TransferStreamBase(kUnnamedKind) {}

void SubModelTransferStream::settleTimes() {
  // Without a start, an end or duration that was given is dropped as well.
  if (startTime_ == kNotGiven) {
    startTime_ = 0.0;
    endTime_ = kShortestSpan;
    transferDuration_ = kShortestSpan;
    return;
  }
  if (endTime_ == kNotGiven) {
    if (transferDuration_ == kNotGiven) transferDuration_ = kShortestSpan;
    endTime_ = startTime_ + transferDuration_;
  } else {
    // A given end wins over a given duration: start 10, end 40 and duration 99 give a span of 30
    // s.
    transferDuration_ = endTime_ - startTime_;
  }
  // This also catches an end before the start: start 10 and end 5 give -5, which becomes a span of
  // 5 s ending at 15. The flow rate is later divided by this span, so it must be positive.
  if (transferDuration_ < 1e-9) {
    transferDuration_ = kShortestSpan;
    endTime_ = startTime_ + kShortestSpan;
  }
}

int SubModelTransferStream::runCalculation() {
  settleTimes();
  recordDestinationBefore();
  // The vapour stays behind, so only what travels sets the flow.
  if (!usable(flowRate_)) flowRate_ = contents_.getNonVaporMoles() / transferDuration_;

  Stream stream = createStreamWithoutVapor(contents_);
  startLeg(stream, flowRate_);
  if (!iconLocation_.empty()) stream.setIconLocation(iconLocation_);

  if (transfer().getFirstUnit100134()) passFilter(stream);
  passHeatExchanger(stream);
  if (stream.getMoleFlowRate() > 0.0) streams_.add(stream);
  // Added even when nothing flows, so that the state recorded before the transfer has its partner.
  // The stream is the filtrate by now if there was a filter, so the cake does not reach the
  // destination.
  destinationStates_.add(destinationAfter(stream));
  recordPassThrough(stream.getEndTime());
  return 0;
}

void SubModelTransferStream::passFilter(Stream& stream) {
  IEquipmentUnit* filter = transfer().getFirstUnit100134();
  stream.setToUnits(EquipmentUnitList(filter));
  stream.setDescription(getStreamDescription(stream.getFromUnit(), filter, streamKind_));
  // Recorded before routing, because routeThroughFilter overwrites the stream with the filtrate.
  if (stream.getMoleFlowRate() > 0.0) streams_.add(stream);

  const Contents before = transfer().getFourthContents();
  filterStates_.add(before);
  percentSolidsInCake_ = transfer().getCakeSolidsPercent();
  if (percentSolidsInCake_ == kNotGiven) {
    percentSolidsInCake_ = getDefault(kDefaultCakeSolidsId);
    addResultRow("Percent Solids Separated in Cake", "Default", percentSolidsInCake_, "Percent");
    addDefaultMessage({200009, {100049}, -1, transfer().getGroupId()}, 10000071);
  }
  percentMoistureInCake_ = transfer().getCakeMoisturePercent();
  if (percentMoistureInCake_ == kNotGiven) {
    percentMoistureInCake_ = getDefault(kDefaultCakeMoistureId);
    addResultRow("Percent Moisture in Cake", "Default", percentMoistureInCake_, "Percent");
    addDefaultMessage({200009, {100048}, -1, transfer().getGroupId()}, 10000137);
  }
  // The filter gains only the cake that routeThroughFilter returns.
  const Contents after = before + routeThroughFilter(stream);
  filterStates_.add(after);
  // The second unit takes no part in the filtration: its two states have the same contents, and
  // only the time moves on.
  if (transfer().getFirstUnit100005()) {
    Contents second = transfer().getFifthContents();
    filterStates_.add(second);
    second.setTime(after.getTime());
    filterStates_.add(second);
  }
}

Contents SubModelTransferStream::routeThroughFilter(Stream& stream) {
  IEquipmentUnit* filter = transfer().getFirstUnit100134();
  const Contents material = createContentsFromStream(stream);
  const Contents cake = takeFilterCake(material, percentSolidsInCake_, percentMoistureInCake_, this);
  const Contents filtrate = material - cake;

  // This is a new stream, so units, times, labels and description have to be set again.
  Stream out = createStreamWithoutVapor(filtrate);
  out.setFromUnits(EquipmentUnitList(filter));
  out.setToUnits(EquipmentUnitList(destinationUnit_));
  const double start = stream.getStartTime();
  const double end = stream.getEndTime();
  out.setStartTime(start);
  out.setEndTime(end);
  labelStream(out);
  out.setDescription(getStreamDescription(filter, destinationUnit_, streamKind_));
  // The flow is worked out anew because the cake has left the stream: 8 kmol of filtrate over 4 s
  // gives 2 kmol/s, whatever rate went in.
  out.setMoleFlowRate(end > start ? filtrate.getMoles() / (end - start) : 0.0);
  stream = out;
  return cake;
}

}  // namespace bw
