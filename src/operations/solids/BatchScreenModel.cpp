/*
 * Adds a portion of the feed source to the screen's contents, splits the non-vapour part into
 * overflow and underflow, and records the resulting states and streams. calculate works on
 * vesselContents_ in place: the feed goes in, the time is found from the sum, both outlets come
 * out, and the vapour remains. The size class balance may shift material between the outlets, so
 * medians, states and streams are made after it. State order matters too, as the first state's
 * time becomes the outlets' start.
 */
#include "operations/solids/BatchScreenModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SizeClassBalance.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

constexpr long kDefaultScreenTime = 164;

constexpr long kMessageScreenClassShortfall = 10000555;
constexpr long kMessageNoScreenedMedian = 10000370;
constexpr long kMessageNothingScreenedOverNoTime = 10000912;

}  // namespace

BatchScreenModel::BatchScreenModel() = default;

BatchScreenModel::~BatchScreenModel() = default;

// A percent of 0 is not usable, but the member starts at 0.0, so the split is the same as if it
// had been stored.
void BatchScreenModel::setSplitPercent(double percent) { if (usable(percent)) splitPercent_ = percent; }
void BatchScreenModel::setScreenTime(double time) { if (usable(time)) duration_ = time; }
void BatchScreenModel::setFeedFlowRate(double rate) { if (usable(rate)) feedFlowRate_ = rate; }

int BatchScreenModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Runs after the portion has joined vesselContents_, because a time derived from the feed rate
// covers everything on the screen. A time given beforehand is kept.
void BatchScreenModel::findDuration() {
  if (duration_ == kNotGiven)
    duration_ = timeFromRateOrDefault(*this, vesselContents_, feedFlowRate_, feedFlowRateUnit_,
                                      getDefault(kDefaultScreenTime), "Screen", "Screen Time");
}

void BatchScreenModel::reportMedianSize(const Array<SizeDistributionElement>& classes, const std::string& row) {
  if (classes.isEmpty()) return;
  const double dp50 = medianOfClassShares(classes);
  if (dp50 > 0.0) {
    addResult(row, "Calculated", "Length", dp50, 0.0, 0.0);
  } else {
    addMessage(kMessageNoScreenedMedian, "");
  }
}

void BatchScreenModel::calculate() {
  const Contents source = feedTransfer_.getSecondContents();
  Contents portion = takeTransferPortion(*this, source, feedTransfer_, PortionMessages::FromIn);
  // Kept for two later uses: undoing the feed when the time is 0, and serving as the earlier state
  // in the screen's own history.
  const Contents screenBefore = vesselContents_;
  vesselContents_ += portion;
  findDuration();
  if (duration_ == 0.0) {
    // A stream over no time carries nothing: rather than lose the material, nothing moves.
    if (removeVaporPhase(vesselContents_).getMoles() > 0.0)
      addMessage(kMessageNothingScreenedOverNoTime, "the screening");
    // With the portion at zero moles the source's later state equals its earlier one, and no
    // transfer stream is made.
    portion.setMoles(0.0);
    vesselContents_ = screenBefore;
  }

  const Contents screened = removeVaporPhase(vesselContents_);
  Contents overflow = screened;
  overflow.setPhaseSizeDistribution(SOLID, overflowSizes_);
  // This is the overflow's percent, whichever outlet was named: 30 given for the underflow makes
  // 70, so 10 mol split into 7 over and 3 under.
  const double share = textoptions::screenOutlets().is(splitStream_, "Overflow Stream") ? splitPercent_ : 100.0 - splitPercent_;
  overflow.setMoles(duration_ > 0.0 ? screened.getMoles() * share / 100.0 : 0.0);
  Contents underflow = screened - overflow;
  // The underflow is the remainder, so without time, when the overflow is zero, it would be
  // everything screened; it is cleared too.
  if (!(duration_ > 0.0)) underflow.setMoles(0.0);
  // Has to come before the outlets are subtracted from the screen, since a shortfall moves mass
  // from overflow to underflow.
  if (balanceSizeClasses(portion, overflow, underflow, overflowSizes_, underflowSizes_,
                         sideWithClasses(overflowSizes_)) > 0.0)
    addMessage(kMessageScreenClassShortfall);
  reportMedianSize(overflowSizes_, "Average Overflow Particle Size (dp50 value)");
  reportMedianSize(underflowSizes_, "Average Underflow Particle Size (dp50 value)");
  vesselContents_ -= overflow;
  vesselContents_ -= underflow;

  if (source.getMoles() > 0.0) {
    contentsStates_.add(source);
    Contents after = source - portion;
    after.setTime(source.getTime() + duration_);
    contentsStates_.add(after);
  }
  addReceivedPair(contentsStates_, overflowTransfer_, overflow, duration_);
  addReceivedPair(contentsStates_, underflowTransfer_, underflow, duration_);
  addUnchangedPassThroughPair(contentsStates_, feedTransfer_, duration_);
  addUnchangedPassThroughPair(contentsStates_, overflowTransfer_, duration_);
  addUnchangedPassThroughPair(contentsStates_, underflowTransfer_, duration_);
  // The screen's own earlier material leaves through its outlets too: its history must
  // show it go.
  auto* screen = dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit());
  const IEquipmentUnit* recorded[] = {source.getEquipmentUnit(), overflowTransfer_.getDestinationUnit(),
                                      underflowTransfer_.getDestinationUnit()};
  // Compared by pointer: when the screen is also the source or a destination, it gets no further
  // pair here.
  const bool pairedAlready = std::find(std::begin(recorded), std::end(recorded), screen) != std::end(recorded);
  if (screen && !pairedAlready && removeVaporPhase(screenBefore).getMoles() > 0.0) {
    Contents after = vesselContents_;
    after.setTime(screenBefore.getTime() + duration_);
    contentsStates_.add(screenBefore);
    contentsStates_.add(after);
  }

  // Without a state the outlets start with the source, else with the operation.
  double start = vesselContents_.getTime();
  if (!contentsStates_.isEmpty()) {
    start = contentsStates_[0].getTime();
  } else if (source.getEquipmentUnit()) {
    start = source.getTime();
  } else if (operation_) {
    start = operation_->getStartTime();
  }
  auto* sourceUnit = dynamic_cast<EquipmentUnit*>(source.getEquipmentUnit());
  // Streams are made only for positive moles, so a duration of 0 adds none here.
  if (portion.getMoles() > 0.0)
    streams_.add(
        makeSolidsStream(portion, "Transfer stream", sourceUnit, screen, source.getTime(), duration_, &feedTransfer_));
  auto* overflowTo = dynamic_cast<EquipmentUnit*>(overflowTransfer_.getDestinationUnit());
  auto* underflowTo = dynamic_cast<EquipmentUnit*>(underflowTransfer_.getDestinationUnit());
  if (overflow.getMoles() > 0.0)
    streams_.add(
        makeSolidsStream(overflow, "Overflow stream", screen, overflowTo, start, duration_, &overflowTransfer_));
  if (underflow.getMoles() > 0.0)
    streams_.add(
        makeSolidsStream(underflow, "Underflow stream", screen, underflowTo, start, duration_, &underflowTransfer_));
}

}  // namespace bw
