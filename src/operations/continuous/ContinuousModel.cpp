/*
 * Provides the steps shared by continuous models. prepareFeed checks the primary feed and starts
 * the pooled contents, and addFeedSpecificationStreams adds the further feeds; both list their
 * streams in streams_. calculateResidenceTime then reads that list, setOperationTime adds the
 * feed's length, and the product methods use both times to place and rate what leaves. The order
 * matters: a product listed before the residence time is worked out would be counted as a feed.
 * Batch units on either side get their contents recorded through recordUnitContentsChange.
 */
#include "operations/continuous/ContinuousModel.h"

#include <algorithm>
#include <cmath>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/continuous/ContOperation.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr int kInputStreamKind = 8;
constexpr int kFeedStreamKind = 7;
constexpr double kLeastContinuousFeedRate = 1e-9;  // kmol/s
constexpr long kFeedTooSlow = 10001261;
constexpr double kDefaultContinuousHoldup = 0.1;  // m3

// A rate a stream can run at: finite, not 1e35 and at least 1e-9 kmol/s.
bool isUsableContinuousFeedRate(double rate) { return std::isfinite(rate) && rate != kNotGiven && rate >= kLeastContinuousFeedRate; }

// A null unit gives an empty list, not a list holding a null pointer.
EquipmentUnitList unitListOrEmpty(IEquipmentUnit* unit) { return unit ? EquipmentUnitList(unit) : EquipmentUnitList(); }

}  // namespace

OutletStreamData::OutletStreamData(long categoryId, std::string userLabel, std::string companyCode)
    : categoryId(categoryId == kMissingId ? 0 : categoryId),
      userLabel(std::move(userLabel)),
      companyCode(std::move(companyCode)) {}

ContinuousModel::ContinuousModel(EquipmentUnit* sourceUnit) : sourceUnit_(sourceUnit) {}

ContinuousModel::~ContinuousModel() = default;

void ContinuousModel::setFeedStream(const Stream& feed, double feedRate, const std::string& feedRateUnit) {
  // The model keeps its own copy, because prepareFeed may change its description and set its rate
  // to 0.
  feedStream_ = std::make_unique<Stream>(feed);
  feedRate_ = feedRate;
  feedRateUnit_ = feedRateUnit;
}

Contents ContinuousModel::prepareFeed() {
  Contents feed;
  if (feedStream_) {
    const double rate = feedStream_->getMoleFlowRate();
    // Three cases follow: a usable rate is listed as a stream, a positive rate below 1e-9 kmol/s
    // gives a message with its figures, and anything else (zero, negative, not finite or 1e35)
    // gives the general message. The last two set the rate to 0 before the feed is pooled.
    if (isUsableContinuousFeedRate(rate)) {
      feedStream_->setDescription(
          getStreamDescription(feedStream_->getFromUnit(), feedStream_->getToUnit(), kInputStreamKind));
      streams_.add(*feedStream_);
    } else if (std::isfinite(rate) && rate > 0 && rate != kNotGiven) {
      // Above 0 yet too slow to compute with: the flow given and the time it would take.
      const auto* operation = dynamic_cast<const ContOperation*>(Operation::getModelStepOperation());
      // The user's own text is preferred; the computed rate stands in when the current step is not
      // a ContOperation or its field is empty.
      const std::string given = operation && !operation->getFeedRateField().empty() ? operation->getFeedRateField()
                                                                                    : formatGeneral(rate) + " kmol/s";
      // The message also gives the amount the flow would have carried: 1e-10 kmol/s over 3600 s is
      // 3.6e-7 kmol.
      const double duration = feedStream_->getEndTime() - feedStream_->getStartTime();
      addMessage(kFeedTooSlow, given, formatGeneral(rate * duration), formatGeneral(duration));
      feedStream_->setMoleFlowRate(0);
    } else {
      addMessage(10000330);
      // Not listed, so it must carry nothing: no stream would take it out of its source.
      feedStream_->setMoleFlowRate(0);
    }
    feed += *feedStream_;
    // The pooled contents are dated at the start of the primary feed; without a feed stream their
    // time is left alone.
    feed.setTime(feedStream_->getStartTime());
  }
  const std::string sourceType = sourceUnit_ ? sourceUnit_->getUnitType() : std::string();
  // The rate is read after the checks above, so a feed turned down there is reported as 0.
  if (sourceType == "Batch" && feedRate_ == kNotGiven && feedStream_) {
    addResult("Mixture Feed Rate", "Default", "Flow Rate", feedStream_->getMoleFlowRate(),
              feedStream_->getMolecularWeight(), feedStream_->getDensity());
  }
  if (sourceType == "Continuous" && feedRate_ != kNotGiven) addMessage(10000331);
  return feed;
}

void ContinuousModel::addFeedSpecificationStreams(Contents& feed) {
  const double start = feedStream_ ? feedStream_->getStartTime() : 0.0;
  const double feedEnd = feedStream_ ? feedStream_->getEndTime() : 0.0;
  IEquipmentUnit* to = feedStream_ ? feedStream_->getToUnit() : nullptr;
  for (const ChargeSpec& spec : feedSpecifications_) {
    double rate = spec.getFlowRate();
    // Written as a negated test so that NaN is caught along with infinite, negative and 1e35
    // rates. A rate of exactly 0 passes without a message.
    if (!(std::isfinite(rate) && rate != kNotGiven && rate >= 0)) {
      addMessage(10000330);
      rate = 0;
    }
    IEquipmentUnit* from = spec.getFirstUnit100019();
    double end = feedEnd;
    // A charge with its own material is not limited by what a unit holds: it runs for the whole
    // feed interval and no contents are recorded for its source.
    const bool ownMaterial = spec.getMaterialMolecularWeight() > 0 && spec.getMaterial();
    Contents drawn;
    Stream stream;
    if (ownMaterial) {
      stream = Stream(*spec.getMaterial());
    } else {
      // Only the contents without vapour can be drawn. At 2 kmol/s for 100 s the charge asks for
      // 200 kmol; if the unit holds 150 kmol, the end moves to start + 75 s. With nothing held and
      // a positive rate, the end falls back to the start. A rate of 0 asks for nothing, so the
      // division by the rate is not reached.
      if (const Contents* current = Operation::currentContentsOf(dynamic_cast<EquipmentUnit*>(from)))
        drawn = removeVaporPhase(*current);
      // What the unit holds runs out first: the feed is shortened in time, not in rate.
      if ((end - start) * rate > drawn.getMoles()) end = start + drawn.getMoles() / rate;
      stream = createStreamFromContents(drawn);
    }
    stream.initInterval(start, end);
    stream.setMoleFlowRate(rate);
    stream.setFromUnits(unitListOrEmpty(from));
    stream.setToUnits(unitListOrEmpty(to));
    stream.setStreamCategoryID(static_cast<int>(spec.getStreamField100092()));
    stream.setUserLabel(spec.getStreamLabel());
    stream.setCompanyCode(spec.getStreamField100091());
    stream.setDescription(getStreamDescription(from, to, kFeedStreamKind));
    // The source is recorded twice, before the draw at the start and after it at the shortened
    // end. Contents that name no unit are not recorded, which covers a charge whose source had no
    // current contents.
    if (!ownMaterial && drawn.getEquipmentUnit()) {
      drawn.setTime(start);
      contentsStates_.add(drawn);
      drawn -= stream;
      drawn.setTime(end);
      contentsStates_.add(drawn);
    }
    streams_.add(stream);
    feed += stream;
  }
}

// Needs streams_ to hold the feeds and nothing else, so it runs after both feed methods and before
// any product is added.
void ContinuousModel::calculateResidenceTime() {
  double totalFlow = 0;  // m3/s
  double volume = 0;     // m3
  for (const Stream& stream : streams_) {
    totalFlow += stream.getVolumeFlowRate();
    // Density here is molar, so moles divided by it give m3. A stream without a positive density
    // adds no volume, which avoids dividing by zero.
    const double density = stream.getDensity();
    if (density > 0) volume += stream.getTotalMoles() / density;
  }
  double holdup = kNotGiven;
  if (const auto* unit = dynamic_cast<const EquipmentUnit*>(feedStream_ ? feedStream_->getToUnit() : nullptr))
    holdup = unit->getSurgeVolume();
  // Without a surge volume the holdup is the feeds' own volume, capped at 0.1 m3. Feeds of 0.5 m3
  // in total at 0.002 m3/s give a holdup of 0.1 m3 and a residence time of 50 s.
  if (holdup == kNotGiven) holdup = std::min(volume, kDefaultContinuousHoldup);
  residenceTime_ = totalFlow > 0 ? holdup / totalFlow : 0.0;
}

void ContinuousModel::setOperationTime() {
  // A duration other than 0 is kept as it is. Otherwise a residence time of 50 s and a feed of
  // 1000 s give 1050 s.
  if (duration_ != 0) return;
  const double feedDuration = feedStream_ ? feedStream_->getEndTime() - feedStream_->getStartTime() : 0.0;
  duration_ = residenceTime_ + feedDuration;
}

void ContinuousModel::recordUnitContentsChange(IEquipmentUnit* unit, const Stream* stream, int sign) {
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  // The stream is tested first because its start time is read just below; a null unit fails the
  // cast and also ends here.
  if (!stream || !batchUnit || batchUnit->getUnitType() != "Batch" || batchUnit->isInventoryLocation()) return;
  if (batchUnit->getEndTimeBeforeLastUse() > stream->getStartTime()) addMessage(10000627, batchUnit->getTag());
  recordStreamAtUnit(batchUnit, *stream, sign);
}

IEquipmentUnit* ContinuousModel::getContinuousUnit() const {
  IEquipmentUnit* unit = feedStream_ ? feedStream_->getToUnit() : nullptr;
  const auto* equipment = dynamic_cast<const EquipmentUnit*>(unit);
  return equipment && equipment->getUnitType() == "Continuous" ? unit : nullptr;
}

Array<Contents> ContinuousModel::getBalanceOnlyStates() const {
  Array<Contents> states;
  IEquipmentUnit* unit = getContinuousUnit();
  if (!unit) return states;
  // States already recorded for the continuous unit take precedence; the empty pair below is added
  // only when there are none.
  for (const Contents& state : contentsStates_)
    if (state.getEquipmentUnit() == unit) return states;
  Contents held;
  held.setEquipmentUnit(unit);
  // feedStream_ can be used without a check here, since getContinuousUnit answers null when there
  // is no feed stream.
  held.setTime(feedStream_->getStartTime());
  states.add(held);
  held.setTime(feedStream_->getStartTime() + (duration_ != kNotGiven ? duration_ : 0.0));
  states.add(held);
  return states;
}

bool ContinuousModel::checkNamedStreamTimes(const Stream& named) {
  constexpr double kTimeTolerance = 1e-9;  // s
  const double feedStart = feedStream_ ? feedStream_->getStartTime() : 0.0;
  const double feedEnd = feedStream_ ? feedStream_->getEndTime() : 0.0;
  const bool matches = std::fabs(named.getStartTime() - (feedStart + residenceTime_)) <= kTimeTolerance &&
                       std::fabs(named.getEndTime() - (feedEnd + residenceTime_)) <= kTimeTolerance;
  if (!matches) addMessage(10000223);
  return matches;
}

void ContinuousModel::addProductStream(const Contents& product, IEquipmentUnit* destination,
                                       const OutletStreamData& data, const std::string& descriptionPrefix,
                                       const std::string& iconLocation, const ProductStreamForm& form) {
  if (!(product.getMoles() > 0)) return;
  IEquipmentUnit* unit = feedStream_ ? feedStream_->getToUnit() : nullptr;
  Stream stream;
  if (form.vaporOnly) {
    stream = createVaporStream(product);
    timeProductStream(stream, product, unit, data);
  } else {
    stream = makeTimedProductStream(product, form.withVapor, unit, data);
  }
  // The form can withhold the To unit, yet the description below still names the destination.
  stream.setToUnits(unitListOrEmpty(form.namesDestination ? destination : nullptr));
  std::string description = descriptionPrefix + (unit ? unit->getTag() : std::string());
  if (destination) description += " To " + destination->getTag();
  stream.setDescription(description);
  stream.setIconLocation(iconLocation);
  streams_.add(stream);
  // Comes last because the destination's record needs the stream's final times and rate.
  if (form.recordsDestination) recordUnitContentsChange(destination, &stream, +1);
}

Stream ContinuousModel::makeTimedProductStream(const Contents& product, bool withVapor, IEquipmentUnit* from,
                                               const OutletStreamData& data) const {
  Stream stream = withVapor ? createStreamFromContents(product) : createStreamWithoutVapor(product);
  timeProductStream(stream, product, from, data);
  return stream;
}

void ContinuousModel::timeProductStream(Stream& stream, const Contents& product, IEquipmentUnit* from,
                                        const OutletStreamData& data) const {
  const double feedStart = feedStream_ ? feedStream_->getStartTime() : 0.0;
  const double feedEnd = feedStream_ ? feedStream_->getEndTime() : 0.0;
  // Both ends move by the same residence time, so the product runs exactly as long as the primary
  // feed.
  stream.initInterval(feedStart + residenceTime_, feedEnd + residenceTime_);
  stream.setFromUnits(unitListOrEmpty(from));
  // Equals the feed's length when setOperationTime worked out the duration: 1050 s less 50 s is
  // 1000 s, so 20 kmol leave at 0.02 kmol/s. A duration set elsewhere changes the rate.
  const double interval = duration_ - residenceTime_;
  stream.setMoleFlowRate(interval > 0 ? product.getMoles() / interval : 0.0);
  stream.setStreamCategoryID(static_cast<int>(data.categoryId));
  stream.setUserLabel(data.userLabel);
  stream.setCompanyCode(data.companyCode);
}

}  // namespace bw
