/*
 * Turns a portion of the source contents into a product and a loss over a compaction time. The
 * setters drop unusable numbers, so the members keep the kNotGiven mark that calculate tests to
 * pick a fallback. calculate works in a fixed order: portion, time, check for no time, size
 * classes, split, and finally recordMachinePassage, which gets all the results together.
 */
#include "operations/solids/BatchRollerCompactModel.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

constexpr long kDefaultCompactionTime = 269;

constexpr long kMessageCompactionTimeDefault = 10000398;
constexpr long kMessageNoCompactedMedianSize = 10000370;

}  // namespace

BatchRollerCompactModel::BatchRollerCompactModel() = default;

BatchRollerCompactModel::~BatchRollerCompactModel() = default;

void BatchRollerCompactModel::setService(const EquipmentServiceSpec& service) {
  service_ = std::make_unique<EquipmentServiceSpec>(service);
}

void BatchRollerCompactModel::setCompactionTime(double time) { if (usable(time)) duration_ = time; }
void BatchRollerCompactModel::setMassThroughput(double rate) { if (usable(rate)) massThroughput_ = rate; }

// The range test also turns away the 1e35 mark, while 0 is kept and sends everything to the loss.
void BatchRollerCompactModel::setProductPercent(double percent) {
  if (percent >= 0.0 && percent <= 100.0) productPercent_ = percent;
}

int BatchRollerCompactModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchRollerCompactModel::calculate() {
  Contents compacted = takeTransferPortion(*this, source_, feedTransfer_, PortionMessages::FromIn);
  if (duration_ == kNotGiven) {
    if (massThroughput_ != kNotGiven) {
      duration_ = compacted.getMass() / massThroughput_;
    } else {
      duration_ = getDefault(kDefaultCompactionTime);
      addMessage(kMessageCompactionTimeDefault, "RollerCompact");
      addResult("RollerCompacting Time", "Default", "Time", duration_, 0.0, 0.0);
    }
  }
  // Written as a negated test so that NaN becomes 0 as well as a negative time.
  if (!(duration_ > 0.0)) duration_ = 0.0;
  // Must precede the copy into product, since over a time of 0 nothing may move.
  holdOverNoTime(*this, compacted, duration_, "the roller compaction");

  Contents product = compacted;
  if (!sizes_.isEmpty()) {
    setNormalizedPhaseSizeDistribution(product, SOLID, sizes_);
    const double dp50 = getMedianParticleSize(sizes_);
    if (dp50 > 0.0) {
      addResult("Average Particle Size (dp50 value)", "Calculated", "Length", dp50, 0.0, 0.0);
    } else {
      addMessage(kMessageNoCompactedMedianSize, "");
    }
  }
  const double percent = productPercent_ == kNotGiven ? 100.0 : productPercent_;
  // Copied before product is reduced, so both shares come from the same total and the loss carries
  // the same size classes: 80 mol at 95 percent give 4 lost and 76 kept.
  Contents loss = product;
  loss.setMoles(product.getMoles() * (100.0 - percent) / 100.0);
  product.setMoles(product.getMoles() * percent / 100.0);

  recordMachinePassage(*this, {source_, compacted, product, loss, compactor_, feedTransfer_, productTransfer_,
                               service_.get(), duration_});
}

}  // namespace bw
