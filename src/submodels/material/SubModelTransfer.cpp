/*
 * Moves portions of a vessel's contents to other units, one stream per transfer. runCalculation
 * first converts the requested amounts and flow rates to internal units, then scales down requests
 * that exceed what is held. It cuts each portion from the starting contents and hands it to
 * runTransferStream, which settles time and flow, runs the stream model and returns what left the
 * vessel. That return is subtracted from remaining_, while streams, states, results and the
 * longest duration gather in shared members. The states end as the contents before and after.
 */
#include "submodels/material/SubModelTransfer.h"

#include <algorithm>
#include <utility>

#include "database/TextOptions.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "submodels/material/SubModelTransferStream.h"

namespace bw {

namespace {

// Slack in limitAmounts, so that rounding in the sum of requests does not trigger scaling and a
// message.
constexpr double kNone = 1e-9;                   // kmol
constexpr long kDefaultVolumeFlowRateId = 36;    // m3/s
constexpr long kMinimumTransferTimeId = 112;     // s
constexpr int kTransferStreamKind = 9;           // "Transfer stream"
constexpr PHASE kPhaseOrder[] = {LIQUID1, LIQUID2, VAPOR, SOLID, CELL1, CELL2};

bool isPercent(const std::string& unit) { return equalsIgnoreCase(unit, "percent"); }

// kmol the transfer takes of `base` kmol.
double takenOf(const TransferSpec& transfer, double base) {
  // A percentage depends on the base passed in, so the limit check and the later portion must use
  // the same base; 25 percent of 8 kmol takes 2 kmol.
  return isPercent(transfer.getAmountUnit()) ? transfer.getAmount() / 100.0 * base : transfer.getAmount();
}

}  // namespace

// runTransferStream only ever raises duration_, so it has to start from 0.
SubModelTransfer::SubModelTransfer() { duration_ = 0.0; }

// contents_ stays as the fixed base for portions and limits, while remaining_ shrinks with each
// transfer.
void SubModelTransfer::setContents(const Contents& contents) {
  contents_ = contents;
  remaining_ = contents;
}

bool SubModelTransfer::byPhase() const { return textoptions::transferBases().is(basis_, "Phase"); }

// Gives molecular weight and density, in that order, for converting mass or volume units: those of
// the transfer's own phase when going by phase, otherwise those of the contents as a whole.
std::pair<double, double> SubModelTransfer::takenMaterialValues(const TransferSpec& transfer) const {
  if (byPhase())
    return {contents_.getPhaseMolecularWeight(transfer.getPhase()), contents_.getPhaseDensity(transfer.getPhase())};
  return {contents_.getTransferMolecularWeight(), contents_.getTransferDensity()};
}

void SubModelTransfer::convertAmounts() {
  for (TransferSpec& transfer : transfers_) {
    // Percentages stay as they are, because takenOf resolves them against the moles held.
    if (isPercent(transfer.getAmountUnit())) continue;
    const auto [molecularWeight, density] = takenMaterialValues(transfer);
    transfer.setAmount(convertUserToInternalUnits(transfer.getAmountUnit(), transfer.getAmount(), molecularWeight,
                                                  density));
  }
}

void SubModelTransfer::convertFlowRates() {
  for (TransferSpec& transfer : transfers_) {
    const auto [molecularWeight, density] = takenMaterialValues(transfer);
    transfer.setFlowRate(convertUserToInternalUnits(transfer.getFlowRateUnit(), transfer.getFlowRate(),
                                                    molecularWeight, density));
  }
}

// Scaling works alike for percentages and moles, since takenOf is linear in the amount. With 10
// kmol held, requests of 50 percent and 7.5 kmol ask for 12.5; the factor 0.8 turns them into 40
// percent and 6 kmol, together 10.
void SubModelTransfer::limitAmounts() {
  const double held = removeVaporPhase(contents_).getMoles();
  double asked = 0.0;
  for (const TransferSpec& transfer : transfers_) asked += takenOf(transfer, held);
  // Written as a negation so that a NaN sum also returns without scaling.
  if (!(asked > held + kNone)) return;
  for (TransferSpec& transfer : transfers_) transfer.setAmount(transfer.getAmount() * held / asked);
  addMessage(10000337);
}

// Each phase is limited on its own, so an excessive request on one phase leaves transfers from the
// others untouched.
void SubModelTransfer::limitPhaseAmounts(PHASE phase) {
  const double held = contents_.getPhaseMoles(phase);
  double asked = 0.0;
  for (const TransferSpec& transfer : transfers_)
    if (transfer.getPhase() == phase) asked += takenOf(transfer, held);
  if (!(asked > held)) return;
  for (TransferSpec& transfer : transfers_)
    if (transfer.getPhase() == phase) transfer.setAmount(transfer.getAmount() * held / asked);
  addMessage(10000336, getPhaseName(phase));
}

int SubModelTransfer::runCalculation() {
  // Conversion has to precede the limits, which compare the amounts with moles held.
  convertAmounts();
  convertFlowRates();
  if (byPhase()) {
    for (PHASE phase : kPhaseOrder)
      if (contents_.getPhaseMoles(phase) > 0.0) limitPhaseAmounts(phase);
  } else {
    limitAmounts();
  }

  // Every portion comes from the contents as they were at the start.
  const Contents vapourFree = removeVaporPhase(contents_);
  // Cutting from the starting contents makes percentages independent of the order of transfers:
  // two of 50 percent empty the base.
  for (TransferSpec& transfer : transfers_) {
    Contents portion;
    if (byPhase())
      addPhaseToContents(vapourFree, portion, transfer.getPhase(), transfer.getPhase());
    else
      portion = vapourFree;
    // An empty portion stays empty, whatever amount is asked of it.
    portion.setMoles(portion.getMoles() > 0.0 ? takenOf(transfer, portion.getMoles()) : 0.0);
    // The subtraction uses what the stream's legs carried away, not the portion asked for.
    remaining_ -= runTransferStream(portion, transfer);
  }
  // Time advances once, by the longest transfer, rather than by the sum of them.
  remaining_.addTime(duration_);

  // Merging waits until every transfer has appended its states.
  destinationStates_ = mergeContentsPairs(destinationStates_);
  filterStates_ = mergeContentsPairs(filterStates_);
  passThroughStates_ = mergeContentsPairs(passThroughStates_);
  contentsStates_.add(contents_);
  contentsStates_.add(remaining_);
  return 0;
}

// Exactly one of time and flow rate fixes the other through n = flow rate * duration. If both or
// neither are given, the default volume flow decides.
Contents SubModelTransfer::runTransferStream(const Contents& portion, TransferSpec& transfer) {
  const double n = portion.getMoles();
  IEquipmentUnit* destination = transfer.getDestinationUnit();
  const std::string forStream = destination ? " for Stream to " + destination->getTag() : "";
  const bool timeGiven = usable(transfer.getTransferTime());
  const bool flowGiven = usable(transfer.getFlowRate());

  double duration = 0.0;
  double flowRate = 0.0;
  if (timeGiven && !flowGiven) {
    duration = transfer.getTransferTime();
    flowRate = n / duration;
  } else if (flowGiven && !timeGiven) {
    flowRate = transfer.getFlowRate();
    duration = n / flowRate;
  } else {
    const double volumeFlow = getDefault(kDefaultVolumeFlowRateId);
    addResult("Volumetric Flow Rate" + forStream, "Default", "VolumeFlowRate", volumeFlow, 0.0, 0.0);
    // Density turns the volume flow into a molar flow, matching n.
    flowRate = volumeFlow * portion.getDensity();
    // Without a flow (no default or no density) the time counts as 0: the minimum sets it.
    duration = flowRate > 0.0 ? n / flowRate : 0.0;
  }
  const double minimum = getDefault(kMinimumTransferTimeId);
  if (minimum > duration) {
    addMessage(10000150);
    addResult("Transfer Time" + forStream, "Calculated", "Time", duration, 0.0, 0.0);
    // The flow is recomputed so that flow times duration still gives n: 20 kmol at 5 kmol/s would
    // take 4 s, and a minimum of 10 s lowers the flow to 2 kmol/s.
    flowRate = n / minimum;
    duration = minimum;
    addResult("Minimum Transfer Time", "Default", "Time", minimum, 0.0, 0.0);
  }
  // With no time at all nothing moves.
  Contents moving = portion;
  // The negated test also catches a NaN duration.
  if (!(duration > 0.0)) moving.setMoles(0.0);

  SubModelTransferStream stream;
  stream.setOperation(operation_);
  stream.setBatchNumber(batchNumber_);
  stream.setContents(moving);
  stream.setSourceUnit(contents_.getEquipmentUnit());
  stream.setDestinationUnit(destination);
  stream.setTransferSpec(&transfer);
  stream.setStreamKind(kTransferStreamKind);
  const double delay = transfer.getStartDelay();
  // kNotGiven marks an absent delay and must not be added to the time.
  stream.setStartTime(contents_.getTime() + (delay != kNotGiven ? delay : 0.0));
  stream.setDuration(duration);
  stream.setFlowRate(flowRate);
  stream.run();

  const Array<Stream>& legs = *stream.getStreams();
  streams_.append(legs);
  destinationStates_.append(stream.getDestinationStates());
  filterStates_.append(stream.getFilterStates());
  passThroughStates_.append(stream.getPassThroughStates());
  streamUtilities_.append(*stream.getUtilities());
  // Measured from the time of the contents rather than the stream's own start, so a start delay
  // counts towards the duration.
  duration_ = std::max(duration_, stream.getEndTime() - contents_.getTime());
  appendResults(stream);

  // What left the vessel: the legs that start from it (from no unit when it has none).
  Contents left;
  // The comparison is by pointer, so a null vessel matches legs whose source is null.
  const IEquipmentUnit* vessel = contents_.getEquipmentUnit();
  for (const Stream& leg : legs)
    if (leg.getFromUnit() == vessel) left += leg;
  return left;
}

}  // namespace bw
