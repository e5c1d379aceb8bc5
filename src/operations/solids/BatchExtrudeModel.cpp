/*
 * Moves a feed portion and optional charges through an extruder and works out duration, heat,
 * product and loss, leaving states, streams, utilities and results in the base model's lists.
 * calculate is a chain: the feed portion is taken, charges are mixed in, heat and size classes are
 * applied, and the product percent splits the outcome. The duration is settled early but can grow
 * with the charges, so heat loss and outgoing streams are figured after that step. Charge records
 * wait in local arrays, which keeps the feed and destination states first.
 */
#include "operations/solids/BatchExtrudeModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/HeatLoss.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"
#include "submodels/heat/HeatSubModelHelpers.h"

namespace bw {

namespace {

constexpr long kDefaultExtrusionTime = 168;

constexpr long kMessageExtrusionTimeDefault = 10000373;
constexpr long kMessageChargesLonger = 10000006;
constexpr long kMessageExtruderWithoutArea = 10000308;
constexpr long kMessageNoMedianSize = 10000370;
constexpr long kMessageNoExtrusionTime = 10000912;

}  // namespace

BatchExtrudeModel::BatchExtrudeModel() = default;

BatchExtrudeModel::~BatchExtrudeModel() = default;

void BatchExtrudeModel::setExtrusionTime(double time) { if (usable(time)) duration_ = time; }
void BatchExtrudeModel::setFeedFlowRate(double rate) { if (usable(rate)) feedFlowRate_ = rate; }
void BatchExtrudeModel::setAverageParticleSize(double size) { if (usable(size)) averageParticleSize_ = size; }

void BatchExtrudeModel::setPressure(double pressure) {
  if (pressure != kNotGiven) pressure_ = pressure;
}

void BatchExtrudeModel::setProductPercent(double percent) {
  if (percent >= 0.0 && percent <= 100.0) productPercent_ = percent;
}

// A heat of either sign is kept, and so is 0, unlike in the setters that test usable.
void BatchExtrudeModel::setSpecificHeatEffect(double heat) {
  if (heat != kNotGiven) specificHeatEffect_ = heat;
}

void BatchExtrudeModel::setHeatLossRate(double rate) {
  if (rate != kNotGiven) heatLossRate_ = rate;
}

void BatchExtrudeModel::setHeatLossReferenceArea(double area) { if (usable(area)) heatLossReferenceArea_ = area; }

int BatchExtrudeModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Called for the feed and again after the charges, because charges can put new material into the
// extruder while the duration is still 0. A feed emptied by the first call stays in its vessel
// even if the charges then lengthen the run.
void BatchExtrudeModel::holdWithoutTime(Contents& moving) {
  if (duration_ > 0.0) return;
  duration_ = 0.0;
  if (!(moving.getMoles() > 0.0)) return;
  // A stream over no time carries nothing: rather than lose the material, nothing moves.
  addMessage(kMessageNoExtrusionTime, "the extrusion");
  moving.setMoles(0.0);
}

void BatchExtrudeModel::calculate() {
  Contents extruded = takeTransferPortion(*this, feed_, feedTransfer_, PortionMessages::TagOnly);
  if (duration_ == kNotGiven) {
    if (feedFlowRate_ != kNotGiven) {
      const double rate = convertUserToInternalUnits(feedFlowRateUnit_, feedFlowRate_,
                                                     feed_.getTransferMolecularWeight(), feed_.getTransferDensity());
      // The converted rate is in moles per time, so 100 moles at 0.05 moles per second give 2000
      // s. A rate of 0 would give infinity or NaN; both become 0, which holdWithoutTime then
      // handles.
      const double time = extruded.getMoles() / rate;
      duration_ = std::isfinite(time) && time > 0.0 ? time : 0.0;
    } else {
      duration_ = getDefault(kDefaultExtrusionTime);
      addMessage(kMessageExtrusionTimeDefault);
      addResult("Extrusion Time", "Default", "Time", duration_, 0.0, 0.0);
    }
  }
  holdWithoutTime(extruded);

  auto* feedUnit = dynamic_cast<EquipmentUnit*>(feed_.getEquipmentUnit());
  const double feedTime = feed_.getTime();
  // Built before the charges are mixed into extruded, so that it carries the feed portion alone;
  // it is added to streams_ later, and left out if it stays empty.
  Stream transfer;
  if (extruded.getMoles() > 0.0)
    transfer = makeSolidsStream(extruded, "Transfer stream", feedUnit, extruder_, feedTime, duration_, &feedTransfer_);
  if (feed_.getMoles() > 0.0) {
    contentsStates_.add(feed_);
    Contents after = feed_ - extruded;
    after.setTime(feedTime + duration_);
    contentsStates_.add(after);
  }

  Array<Contents> chargeSources, chargePassThrough, chargeFilters;
  Array<Stream> chargeStreams;
  Array<Utility> chargeUtilities;
  if (!chargeList_.isEmpty()) {
    extruded.setEquipmentUnit(extruder_);
    // chargeMaterials works on vesselContents_, so the feed portion goes in through it and the
    // mixture is read back afterwards.
    vesselContents_ = extruded;
    double chargeTime = 0.0;
    chargeMaterials(chargeSources, chargePassThrough, chargeFilters, chargeStreams, chargeUtilities, chargeTime);
    extruded = vesselContents_;
    if (chargeTime > duration_) {
      // The feed's stream and after state, made above, keep the shorter duration; heat loss,
      // product and loss use the longer one.
      duration_ = chargeTime;
      addMessage(kMessageChargesLonger);
    }
    holdWithoutTime(extruded);
  }

  if (specificHeatEffect_ != kNotGiven)
    heatEffect_ = runSolidsHeatEffect(*this, extruded, chargeStreams, heatEffectBasis_, specificHeatEffect_,
                                      keyComponent_);
  heatLoss_ = computeHeatLoss(*this, heatLossRate_, duration_, heatLossReferenceArea_, extruder_,
                              kMessageExtruderWithoutArea);

  Contents product = extruded;
  // Heat and size classes are applied before the split, so product and loss leave in the same
  // condition.
  takeUpHeat(*this, product, heatLoss_ + heatEffect_);
  if (!sizes_.isEmpty()) setNormalizedPhaseSizeDistribution(product, SOLID, sizes_);
  if (averageParticleSize_ != kNotGiven)
    addResult("Average Particle Size", "Defined", "Length", averageParticleSize_, 0.0, 0.0);
  if (!sizes_.isEmpty()) {
    const double dp50 = getMedianParticleSize(sizes_);
    if (dp50 > 0.0) {
      addResult("Average Particle Size (dp50 value)", "Calculated", "Length", dp50, 0.0, 0.0);
    } else {
      addMessage(kMessageNoMedianSize, "");
    }
  }

  const double percent = productPercent_ == kNotGiven ? 100.0 : productPercent_;
  Contents loss = product;
  // The loss is taken from the full amount before product is cut: at 95 percent, 200 moles give 10
  // lost and 190 kept, while the reverse order would give 9.5 lost.
  loss.setMoles(product.getMoles() * (100.0 - percent) / 100.0);
  product.setMoles(product.getMoles() * percent / 100.0);

  auto* destination = dynamic_cast<EquipmentUnit*>(productTransfer_.getDestinationUnit());
  if (destination) {
    const Contents before = productTransfer_.getFirstContents();
    Contents after = before + product;
    after.setTime(before.getTime() + duration_);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }
  // Charge sources go in before the start is read, so a run with neither feed nor destination
  // starts with its first charge source. Pass-through and filter states follow later and cannot
  // shift the start.
  contentsStates_.append(chargeSources);
  // Without a state the run starts with the feed.
  const double start = contentsStates_.isEmpty() ? feedTime : contentsStates_[0].getTime();
  if (transfer.getTotalMoles() > 0.0) streams_.add(transfer);
  if (product.getMoles() > 0.0)
    streams_.add(
        makeSolidsStream(product, "Product stream", extruder_, destination, start, duration_, &productTransfer_));
  if (loss.getMoles() > 0.0)
    streams_.add(makeSolidsStream(loss, "Product loss stream", extruder_, nullptr, start, duration_, nullptr));
  streams_.append(chargeStreams);
  addUnchangedPassThroughPair(contentsStates_, feedTransfer_, duration_);
  addUnchangedPassThroughPair(contentsStates_, productTransfer_, duration_);
  contentsStates_.append(chargePassThrough);
  contentsStates_.append(chargeFilters);
  utilities_.append(chargeUtilities);

  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
  if (heatLoss_ != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatLoss_, 0.0, 0.0);
}

}  // namespace bw
