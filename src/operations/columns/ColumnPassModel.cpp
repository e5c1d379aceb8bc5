/*
 * Carries a charge through the column in a fixed order: the feed is run, its liquid is split into
 * what stays on the bed and what passes on, the passing part pushes liquid out of the void volume,
 * and the new bed, column, outlet and states follow from that. setColumnContents has to come
 * first, since the unit, both volumes and the packing-free contents come from it. runFeed leaves
 * streams, source states and duration in members that the later steps read. Packing stays aside
 * throughout and returns only in the column states.
 */
#include "operations/columns/ColumnPassModel.h"

#include <algorithm>
#include <cmath>

#include "foundation/EquipmentClassNames.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/columns/ColumnUnitContents.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/ColumnHelpers.h"
#include "submodels/material/SubModelColumn.h"
#include "submodels/material/SubModelFeed.h"

namespace bw {

namespace {

constexpr long kNoRetentionSettings = 10000104;
constexpr long kNoFeedStream = 10000105;
constexpr long kRetainedAboveFed = 10000159;
constexpr long kStrippedFits = 10000529;
constexpr long kLoadingRateDefaulted = 10000609;
constexpr long kNothingMovedOverNoTime = 10000912;
constexpr int kVolumeBalanceCase = 1011;

// Null also when the stream names no unit it came from. runCalculation compares the result with
// the outlet's destination to see whether the liquid returns to the vessel it was drawn from.
IEquipmentUnit* feedSourceUnit(const Stream& stream) {
  IEquipmentUnit* from = stream.getFromUnit();
  if (!from) return nullptr;
  // An inventory location keeps no contents the feed came from.
  return (from->getClassRoles() & class_role::kInventoryLocation) ? nullptr : from;
}

// A percent the bed or feed can give: within 0 to 100, 0 for one that is no number.
double boundedPercent(double percent) { return std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0; }

// Order and count are kept, so a percent still lines up by index with its component or cell name;
// 120 becomes 100 and -5 becomes 0.
Array<double> boundedPercents(const Array<double>& percents) {
  Array<double> bounded;
  for (double percent : percents) bounded.add(boundedPercent(percent));
  return bounded;
}

// Works on a copy, because the incoming liquid and the bed must keep their full amounts for the
// subtractions that follow.
Contents withMoles(const Contents& contents, double moles) {
  Contents copy(contents);
  copy.setMoles(moles);
  return copy;
}

}  // namespace

ColumnPassModel::~ColumnPassModel() = default;

// The contents kept here still include the bed; runCalculation subtracts it to get the liquid.
void ColumnPassModel::setColumnContents(const Contents& contents) {
  ColumnContentsSplit split = splitColumnContents(contents);
  columnUnit_ = split.unit;
  columnVolume_ = split.columnVolume;
  voidVolume_ = split.voidVolume;
  columnContents_ = split.withoutPacking;
  packing_ = split.packing;
}

// With no components the percents are dropped as well. Percents stored alone would make
// runCalculation strip by lists instead of by the removal percent.
void ColumnPassModel::setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents) {
  if (components.isEmpty()) return;
  components_ = components;
  componentPercents_ = boundedPercents(percents);
}

// Unlike the component setter, an empty call clears both lists, which lets a strip without
// component percents fall back to the removal percent.
void ColumnPassModel::setCellPercents(const Array<std::string>& names, const Array<double>& percents) {
  cellNames_.removeAll();
  for (const std::string& name : names) cellNames_.add(equalsIgnoreCase(name, "CELL2") ? "CELL2" : "CELL1");
  cellPercents_ = boundedPercents(percents);
}

std::string ColumnPassModel::columnTag() const { return columnUnit_ ? columnUnit_->getTag() : std::string(); }

// The same contents go in twice, as the before and after state, because the states are laid out in
// pairs. The zero duration replaces whatever the feed may have set.
void ColumnPassModel::keepColumnUnchanged() {
  const Contents whole = columnContents_ + packing_;
  contentsStates_.add(whole);
  contentsStates_.add(whole);
  duration_ = 0.0;
}

// The charge goes through the bed-volume conversion before it is copied into the feed's list; the
// other way round the feed would work on the unconverted charge.
bool ColumnPassModel::runFeed() {
  Array<std::string> names, bases, units;
  Array<double> values;
  convertColumnChargeFromBedVolumes(charge_, dynamic_cast<const EquipmentUnit*>(columnUnit_), names, bases, units,
                                    values, unitSet_);
  appendResultRows(names, bases, values, units);

  SubModelFeed feed;
  feed.setOperation(operation_);
  feed.setBatchNumber(batchNumber_);
  Array<ChargeSpec> charges;
  charges.add(charge_);
  feed.setChargeSpecs(charges);
  feed.setContents(columnContents_);
  feed.run();

  feedSourceStates_.append(feed.getSourceStates());
  // The cake an in-line filter keeps is part of the balance too.
  feedPassThroughStates_.append(feed.getPassThroughStates());
  feedPassThroughStates_.append(feed.getFilterStates());
  feedStreams_ = *feed.getStreams();
  utilities_.append(*feed.getUtilities());
  duration_ = feed.getDuration();
  appendResults(feed);
  return !feedStreams_.isEmpty();
}

Contents ColumnPassModel::collectIncoming() const {
  // Every stream the feed sends into the column arrives: a charge in portions, or drawn
  // partly from inventory, makes more than one.
  const Stream& last = feedStreams_[feedStreams_.getCount() - 1];
  // Needs at least one stream, which a true result from runFeed guarantees. Starting from the last
  // stream, only those with the same destination are added: with A into a tank and B and C into
  // the column, the result is C plus B.
  Contents incoming = createContentsFromStream(last);
  for (int i = 0; i + 1 < feedStreams_.getCount(); ++i) {
    const Stream& stream = feedStreams_[i];
    if (stream.getToUnit() && stream.getToUnit() == last.getToUnit()) incoming += createContentsFromStream(stream);
  }
  // Set after the additions, so that the time is the last stream's start whatever the sums did to
  // it. The load's outlet stream starts at this time.
  incoming.setTime(last.getStartTime());
  incoming.setEquipmentUnit(feedSourceUnit(last));
  return incoming;
}

// Decides only whether a stream appears in the model's list; its material is already in the
// balance either way.
bool ColumnPassModel::listed(const Stream& stream) const {
  return rules_.listsByFlowRate ? stream.getMoleFlowRate() > 0.0 : stream.getTotalMoles() > 0.0;
}

int ColumnPassModel::runCalculation() {
  // A regeneration time spreads the charge over exactly that time.
  if (regenerationTime_ > 0.0) {
    // The rates are zeroed so that the time alone sets the pace. A charge time above 0 also keeps
    // the default loading rate further down from being applied.
    charge_.setChargeTime(regenerationTime_);
    charge_.setFlowRate(0.0);
    charge_.setColumnLoadingRate(0.0);
    charge_.setParameter100281(0.0);
  }

  // A load binds what its lists name; without lists it has nothing to do.
  if (rules_.needsRetentionSettings && components_.isEmpty() && cellNames_.isEmpty()) {
    // The test looks at entries, not percents: a component listed at 0 percent lets the load run.
    addMessage(kNoRetentionSettings);
    keepColumnUnchanged();
    return 0;
  }

  // Neither time nor rate: the operation's default loading rate.
  if (charge_.getChargeTime() == 0.0 && charge_.getFlowRate() == 0.0 && charge_.getColumnLoadingRate() == 0.0 &&
      charge_.getParameter100281() == 0.0) {
    const double rate = getDefault(rules_.defaultRateID);
    charge_.setColumnLoadingRate(rate);
    addDefaultMessage({200004, {100018, 100068, 100183, 100281}, -1, charge_.getGroupId()}, kLoadingRateDefaulted);
    // Only the result row is converted to user units; the charge keeps the rate in internal units.
    const std::string unit = getUnitString("ColumnRate");
    addResultRow("Column Loading Rate", "Default", convertInternalToUserUnits(unit, rate, 0, 0), unit);
  }

  // The feed.
  if (!runFeed()) {
    addMessage(kNoFeedStream);
    keepColumnUnchanged();
    // The sources follow the column's pair here, whereas a full pass lists them first.
    contentsStates_.append(feedSourceStates_);
    return 0;
  }
  // A pass over no time would move material at an infinite rate: nothing moves.
  if (!(duration_ > 0.0) || !std::isfinite(duration_)) {
    // The negated comparison also catches a duration that is no number. Every later step can
    // therefore divide by the duration.
    addMessage(kNothingMovedOverNoTime, operation_ ? operation_->getName() : columnTag());
    keepColumnUnchanged();
    return 0;
  }

  // The incoming liquid.
  const Contents incoming = collectIncoming();
  IEquipmentUnit* sourceUnit = incoming.getEquipmentUnit();

  // What the pass binds, retains or strips.
  const Contents* lastBed = nullptr;
  // A unit of another class, or one without a bed record, gives an empty bed. The record is copied
  // because recordBedUse below adds to the same history.
  if (auto* batchColumn = dynamic_cast<BatchEquipmentUnit*>(columnUnit_)) lastBed = batchColumn->getLastBedContents();
  const Contents bed = lastBed ? *lastBed : Contents();
  Contents bound;
  if (rules_.bindsFeed)
    bound = buildRetainedContents(incoming, components_, componentPercents_, cellNames_, cellPercents_, 0,
                                  messages_, messageCodes_);
  Contents retained;
  if (rules_.retainsLiquid) {
    // The bed cannot keep more than was fed: 5 kmol set against 3 kmol fed retains 3 kmol and lets
    // nothing pass.
    double amount = retainedAmount_;
    if (amount > incoming.getMoles()) {
      addMessage(kRetainedAboveFed);
      amount = incoming.getMoles();
    }
    retained = withMoles(incoming, amount);
  }
  Contents stripped;
  if (rules_.stripsBed) {
    // Lists win over the removal percent as soon as either holds a percent. Otherwise a bed of 2
    // kmol at 25 percent gives up 0.5 kmol, while exactly 100 takes the bed as it is, without
    // going through the multiplication.
    if (!componentPercents_.isEmpty() || !cellPercents_.isEmpty())
      stripped = buildRetainedContents(bed, components_, componentPercents_, cellNames_, cellPercents_, 1, messages_,
                                       messageCodes_);
    else if (removalPercent_ == 100.0)
      stripped = bed;
    else
      stripped = withMoles(bed, bed.getMoles() * boundedPercent(removalPercent_) / 100.0);
  }

  // The column liquid; what exceeds the void volume already leaves first.
  const double tolerance = rules_.volumeTolerance;
  // The bed has to come off because the column's contents include it, and only liquid may count
  // against the void volume.
  Contents liquid = removeVaporPhase(columnContents_) - bed;
  double freeVolume = voidVolume_ - liquid.getVolume();
  // Without this, rounding left by an earlier volume balance would show up as a sliver of overflow
  // or of free room. Load and equilibration have a tolerance of 0 and use the exact figure.
  if (tolerance > 0.0 && std::fabs(freeVolume) <= tolerance) freeVolume = 0.0;
  Contents overflow;
  if (freeVolume < 0.0) {
    // With a void volume of 0.5 m3 and 0.6 m3 of liquid the free volume is -0.1, so 0.1 m3
    // overflows and 0.5 m3 stays.
    overflow = liquid;
    overflow.setVolume(-freeVolume);
    liquid.setVolume(voidVolume_);
  }

  // What passes on through the bed.
  Contents passing = incoming;
  // Both lines start from the whole incoming liquid, which works because no rule set turns on both
  // bindsFeed and retainsLiquid.
  if (rules_.bindsFeed) passing = incoming - bound;
  if (rules_.retainsLiquid) passing = incoming - retained;

  // The gas the entering liquid pushes out of the free room.
  displacedGasVolume_ = freeVolume > 0.0 ? std::min(freeVolume, passing.getVolume()) : 0.0;

  // Plug flow through the void volume.
  SubModelColumn column;
  // The submodel gets the void volume as its column volume and the liquid without the bed, so
  // packing and bound material take no part in the flow.
  column.setColumnVolume(voidVolume_);
  column.setFeedContents(passing);
  column.setColumnContents(liquid);
  column.setCalculationCase(kVolumeBalanceCase);
  column.run();
  volumeEvaluations_ = column.getVolumeEvaluationCount();
  Contents liquidAfter = column.getRetainedContents();
  Contents displaced = overflow + column.getDisplacedContents();
  appendResults(column);

  // The stripped material joins the liquid; what no longer fits leaves.
  if (rules_.stripsBed && stripped.getMoles() > 0.0) {
    // Room is judged before the stripped material is added. If volumes add, 0.45 m3 of liquid and
    // 0.1 m3 stripped in a 0.5 m3 void make 0.55 m3: 0.05 m3 of the mixture leaves and 0.5 m3
    // stays. In an already full column the stripped material leaves unmixed.
    if (liquidAfter.getVolume() < voidVolume_ - tolerance) {
      liquidAfter += stripped;
      const double excess = liquidAfter.getVolume() - voidVolume_;
      if (excess > tolerance) {
        Contents out = liquidAfter;
        out.setVolume(excess);
        displaced += out;
        liquidAfter.setVolume(voidVolume_);
      } else {
        addMessage(kStrippedFits);
      }
    } else {
      displaced += stripped;
    }
  }

  // The bed after the pass.
  Contents newBed = bed;
  // Mirrors the splits above: what was taken from the passing liquid joins the bed, and what the
  // bed gave up is already in the liquid or the outlet. A change on one side needs its match on
  // the other to keep the balance.
  if (rules_.bindsFeed) newBed = bed + bound;
  if (rules_.stripsBed) newBed = newBed - stripped;
  if (rules_.retainsLiquid) newBed = newBed + retained;
  if (rules_.timesBed) newBed.setTime(columnContents_.getTime() + duration_);

  // The column after; its gas stays, and so does any gas the feed brought.
  Contents columnAfter = liquidAfter + newBed;
  // The hold is added here because duration_ does not include it yet: a start of 100 s, 60 s of
  // feed and 30 s of hold give 190 s. Lengthening duration_ before this line would count the hold
  // twice.
  columnAfter.setTime(columnContents_.getTime() + duration_ + holdTime_);
  columnAfter.setEquipmentUnit(columnUnit_);
  columnAfter.setPackingComponentID(columnContents_.getPackingComponentID());
  addVaporWithinFreeVolume(columnContents_, columnAfter, voidVolume_, liquidAfter.getVolume());
  // The outlet stream is made without vapour, so gas left in the displaced material would drop out
  // of the streams; it goes back to the column first.
  if (displaced.getPhaseMoles(VAPOR) > 0.0) {
    Contents gas;
    replacePhaseContents(displaced, gas, VAPOR, VAPOR);
    columnAfter += gas;
    displaced = removeVaporPhase(displaced);
  }

  // The bed record.
  newBed.setTemperature(columnAfter.getTemperature());
  if (auto* batchColumn = dynamic_cast<BatchEquipmentUnit*>(columnUnit_))
    batchColumn->recordBedUse(&newBed, batchNumber_, operation_);

  // The feed stream enters at the top.
  Stream& lastFeed = feedStreams_[feedStreams_.getCount() - 1];
  lastFeed.setIconLocation("1-Top");
  // An empty prefix, as load and wash have, leaves the description the feed gave.
  if (*rules_.feedPrefix && lastFeed.getMoleFlowRate() > 0.0)
    lastFeed.setDescription(std::string(rules_.feedPrefix) + columnTag() + ".");

  // The hold.
  duration_ += holdTime_;

  // The outlet stream.
  Stream outletStream;
  const bool hasOutlet = displaced.getMoles() > rules_.outletThreshold;
  if (hasOutlet) {
    outletStream = createStreamWithoutVapor(displaced);
    const double start = rules_.outletStartsWithFeed ? incoming.getTime() : columnContents_.getTime();
    outletStream.setStartTime(start);
    outletStream.setEndTime(start + duration_);
    // An average over feed and hold together: 12 kmol with 60 s of each gives 0.1 kmol/s.
    outletStream.setMoleFlowRate(displaced.getMoles() / duration_);
    outletStream.setFromUnits(EquipmentUnitList(columnUnit_));
    outletStream.setToUnits(EquipmentUnitList(outlet_.getDestinationUnit()));
    const long category = outlet_.getStreamField100092();
    outletStream.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
    outletStream.setUserLabel(outlet_.getStreamLabel());
    outletStream.setCompanyCode(outlet_.getStreamField100091());
    outletStream.setDescription(std::string(rules_.outletPrefix) + columnTag() + ".");
    outletStream.setIconLocation("2-Bottom");
  } else {
    // Too little to make a stream of: it stays in the column.
    columnAfter += displaced;
    // Emptied so that the destination's after state below does not count the same material again.
    displaced = Contents();
  }

  // States: the sources, the outlet's destination, the column.
  contentsStates_.append(feedSourceStates_);
  IEquipmentUnit* destination = outlet_.getDestinationUnit();
  if (destination) {
    bool intoSource = false;
    if (destination == sourceUnit) {
      // Even indexes hold before states and odd ones after states. When the outlet returns to the
      // source vessel, the displaced material joins that vessel's existing after state, which only
      // lacks the hold time; a second pair would give the vessel two conflicting results.
      for (int i = 1; i < contentsStates_.getCount(); i += 2) {
        if (contentsStates_[i - 1].getEquipmentUnit() != destination) continue;
        contentsStates_[i] += displaced;
        contentsStates_[i].addTime(holdTime_);
        intoSource = true;
        break;
      }
    }
    // Also reached when the destination is the source but no pair was found for it.
    if (!intoSource) {
      Contents before = outlet_.getFirstContents();
      before.setEquipmentUnit(destination);
      Contents after = before + displaced;
      after.setEquipmentUnit(destination);
      after.addTime(duration_);
      contentsStates_.add(before);
      contentsStates_.add(after);
    }
  }
  // Both contents are still without packing here; it is added back only for the stored states.
  checkColumnFill(columnContents_, columnAfter, messages_, messageCodes_);
  contentsStates_.add(columnContents_ + packing_);
  Contents columnAfterWhole = columnAfter + packing_;
  columnAfterWhole.setPackingComponentID(columnContents_.getPackingComponentID());
  contentsStates_.add(columnAfterWhole);

  // Streams.
  for (int i = 0; i + 1 < feedStreams_.getCount(); ++i) streams_.add(feedStreams_[i]);
  // Only the last feed and the outlet have to pass the test; earlier feed streams are listed as
  // they are.
  if (listed(lastFeed)) streams_.add(lastFeed);
  if (hasOutlet && listed(outletStream)) streams_.add(outletStream);

  createVentStreams(0, 0.0, nullptr);

  // The units the liquids pass on their way.
  contentsStates_.append(feedPassThroughStates_);
  IEquipmentUnit* passThrough = outlet_.getFirstUnit100078();
  if (passThrough && (hasOutlet || !rules_.passThroughNeedsOutlet)) {
    // The unit holds the same contents before and after and only its time moves on, as the liquid
    // merely passes through.
    Contents held = outlet_.getThirdContents();
    held.setEquipmentUnit(passThrough);
    Contents later = held;
    later.addTime(duration_);
    contentsStates_.add(held);
    contentsStates_.add(later);
  }
  return 0;
}

}  // namespace bw
