/*
 * Moves a list of charges into a receiving vessel in two stages: the amounts are settled across
 * the whole list, then each charge in turn becomes timed streams. The ChargeSpec objects carry the
 * state between the steps, which overwrite amounts, flow rate and portion spacing, so the order of
 * calls matters. Streams go from createFeedStreams through the optional filter and heat exchanger
 * into receivingContents_, which accumulates over the charges. Along the way the vessels and units
 * involved leave before and after states, and the latest stream end sets the duration.
 */
#include "submodels/material/SubModelFeed.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/InlineUnits.h"

namespace bw {

namespace {

constexpr long kDefaultVolumeFlowRateId = 36;  // m3/s
constexpr long kDefaultCakeSolidsId = 52;      // percent
constexpr long kDefaultCakeMoistureId = 12;    // percent
constexpr int kFeedStreamKind = 7;             // "Feed stream"
constexpr int kPlainStreamKind = -1;           // "Stream"
constexpr long kMessageNoChargeTime = 10000913;

}  // namespace

// The interval lies between portions, so there is one fewer than portions, while each portion has
// its own lead time. Four portions with an interval of 100 s and a lead of 50 s need 3 x 100 + 4 x
// 50 = 500 s.
double SubModelFeed::minimumPortionTime(int portions, double interval, double leadTime) {
  return (portions - 1) * interval + portions * leadTime;
}

SubModelFeed::SubModelFeed() { duration_ = 0.0; }

// Null when the model runs without an operation, so callers have to check.
IStep* SubModelFeed::owningStep() const { return operation_ ? operation_->getStep() : nullptr; }

int SubModelFeed::portionsOf(const ChargeSpec& charge) {
  // Whole portions only, so that the portions never add up to more than the charge.
  const double count = std::trunc(charge.getPortionCount());
  // 2.7 gives 2; 0.4, a negative count and NaN give 1, which makes the result a safe divisor for
  // the amount per portion.
  return count >= 1.0 ? static_cast<int>(count) : 1;
}

int SubModelFeed::runCalculation() {
  // State 0 has to be stored before any charge is carried out, because processCharge measures the
  // duration from its time and adds the streams to receivingContents_.
  contentsStates_.add(receivingContents_);
  // Cycles are broken ahead of the classification, since a relative charge takes its amount from
  // the charge it refers to.
  breakReferenceCycles();
  for (ChargeSpec& charge : chargeList_) classifyChargeSource(charge);

  Contents drawn;
  for (ChargeSpec& charge : chargeList_) {
    // Charges without a material weight are vessel transfers or empty. They take no part in the
    // draws here; processCharge settles their amount later.
    if (!(charge.getMaterialMolecularWeight() > 0.0) || !charge.getSourceUnit()) continue;
    resolveDrawAmount(charge);
    Contents part = removeVaporPhase(charge.getSourceContents());
    part.setMoles(charge.getTargetAmount());
    drawn += part;
  }
  // Needs its own loop after the draws: the make-up of a pure component counts what the draws of
  // the whole list bring, including those of later charges.
  for (ChargeSpec& charge : chargeList_) computeInventoryMakeUp(charge, drawn);
  for (ChargeSpec& charge : chargeList_) processCharge(charge);

  const Contents& before = contentsStates_[0];
  // All charges count from the same start, so the final time is the start plus the longest charge,
  // not a sum over the charges.
  receivingContents_.setTime(before.getTime() + duration_);
  receivingContents_.setEquipmentUnit(before.getEquipmentUnit());
  contentsStates_.add(receivingContents_);
  // Has to wait until the last charge, since several charges may have left pairs for the same
  // filter.
  mergeFilterStates();
  keepLatestPairPerUnit(passThroughStates_);
  return 0;
}

void SubModelFeed::processCharge(ChargeSpec& charge) {
  // Writes the whole count back, so that the timing, the filter and the heat exchanger below all
  // work with the number of streams that createFeedStreams makes.
  charge.setPortionCount(portionsOf(charge));
  resolveVesselTransferAmount(charge);

  Array<Stream> inventoryStreams;
  Array<Stream> sourceStreams;
  const double molecularWeight = charge.getMaterialMolecularWeight();
  EquipmentUnit* sourceUnit = charge.getSourceUnit();
  IEquipmentUnit* inventoryUnit = charge.getFirstUnit100019();
  const std::string sourceName = sourceUnit ? "the feed from " + sourceUnit->getTag() : "";
  const std::string materialName = charge.getMaterial() ? charge.getMaterial()->getName() : "";

  // Callable only where the charge has a material, which is dereferenced here. The timing comes
  // before the streams because it may drop the spacing or supply the flow rate that
  // createFeedStreams reads.
  auto inventoryPart = [&](double makeUp) {
    Contents fromInventory(*charge.getMaterial());
    fromInventory.setMoles(makeUp);
    computeChargeTiming(charge, makeUp, materialName);
    if (fromInventory.getMoles() > 0.0) inventoryStreams = createFeedStreams(charge, fromInventory, inventoryUnit, true);
  };
  // The source's vapour stays behind: the moles are set on the vapour-free contents, so the
  // composition is that of the remaining phases.
  auto sourcePart = [&](double moles, bool labelOn, bool rescaleFlow) {
    Contents fromSource = removeVaporPhase(charge.getSourceContents());
    fromSource.setMoles(moles);
    // The same mass flow of the source's material.
    if (rescaleFlow && fromSource.getMolecularWeight() > 0.0)
      charge.setFlowRate(charge.getFlowRate() * molecularWeight / fromSource.getMolecularWeight());
    computeChargeTiming(charge, moles, sourceName);
    if (fromSource.getMoles() > 0.0) sourceStreams = createFeedStreams(charge, fromSource, sourceUnit, labelOn);
  };

  // A material and a source together: the draw and the make-up decide which parts exist. When both
  // are 0 the charge yields no streams.
  if (molecularWeight != 0.0 && sourceUnit) {
    const double draw = charge.getTargetAmount();
    const double makeUp = charge.getResolvedMoles();
    if (makeUp == 0.0 && draw > 0.0) {
      sourcePart(draw, true, true);
    } else if (makeUp > 0.0 && draw == 0.0) {
      inventoryPart(makeUp);
    } else if (makeUp > 0.0 && draw > 0.0) {
      // Only the inventory part carries the charge's label.
      inventoryPart(makeUp);
      // Runs second on the charge as the inventory part left it, so a default flow or a dropped
      // spacing from the first timing also holds for this part.
      sourcePart(draw, false, true);
    }
  } else if (sourceUnit) {
    // The molecular weight is 0 in this branch, so the flow must not be rescaled: the factor would
    // turn it into 0.
    sourcePart(charge.getAmount(), true, false);
  } else if (molecularWeight != 0.0) {
    inventoryPart(charge.getResolvedMoles());
  }

  // The source's loss is read from the streams before they are routed, because a filter would take
  // the cake out of them although it has left the source as well.
  if (!sourceStreams.isEmpty()) {
    Contents taken;
    for (const Stream& stream : sourceStreams) taken += createContentsFromStream(stream);
    if (taken.getMoles() > 0.0) {
      const Contents source = charge.getSourceContents();
      sourceStates_.add(source);
      // The after state still has the time of the source; it is set further down, once the latest
      // stream end is known.
      sourceStates_.add(source - taken);
    }
  }

  // With a filter this call changes the units of both stream lists but not their times, so the
  // lists can still be used for the end times below.
  const Array<Stream> finalStreams = routeThroughInlineUnits(charge, inventoryStreams, sourceStreams);
  streams_.append(finalStreams);
  // Null when no unit is set or when it is of another class; the material is then still added and
  // only the recording of vapour components is skipped.
  auto* receivingUnit = dynamic_cast<EquipmentUnit*>(receivingContents_.getEquipmentUnit());
  for (const Stream& stream : finalStreams) {
    receivingContents_ += stream;
    if (!receivingUnit || !recordsVaporComponents()) continue;
    for (const Composition& entry : stream.getCompositionListInPhase(VAPOR))
      receivingUnit->addReactionComponentId(entry.getComponent().getComponentID());
  }

  double latestEnd = 0.0;
  // When not every stream counts, streams without material are passed over, so a charge that drew
  // nothing does not change the time of the last source state.
  const bool everyStream = timesSourceByEveryStream();
  for (const Stream& stream : sourceStreams)
    if (everyStream || stream.getTotalMoles() > 0.0) latestEnd = std::max(latestEnd, stream.getEndTime());
  if ((everyStream ? !sourceStreams.isEmpty() : latestEnd != 0.0) && !sourceStates_.isEmpty())
    sourceStates_[sourceStates_.getCount() - 1].setTime(latestEnd);
  // Comes after the source state has been timed, so that a longer inventory part does not delay
  // the source. From here on latestEnd covers both parts.
  for (const Stream& stream : inventoryStreams) latestEnd = std::max(latestEnd, stream.getEndTime());

  // The last filter state is the after state that routeThroughInlineUnits has just added for this
  // charge, so this has to precede the second filter's pair.
  if (charge.getFilterUnit()) {
    if (!filterStates_.isEmpty()) filterStates_[filterStates_.getCount() - 1].setTime(latestEnd);
    if (charge.getSecondFilterUnit()) {
      // Nothing is separated in the second filter: both states hold the same contents and differ
      // only in time.
      Contents second = charge.getSecondFilterContents();
      filterStates_.add(second);
      second.setTime(latestEnd);
      filterStates_.add(second);
    }
  }
  if (charge.getContentsUnit100078()) {
    Contents passThrough = charge.getContents100078();
    passThroughStates_.add(passThrough);
    passThrough.setTime(latestEnd);
    passThroughStates_.add(passThrough);
  }
  // Charges run side by side. If state 0 is at 100 s and two charges end at 400 s and 600 s, the
  // duration is 500 s.
  duration_ = std::max(duration_, latestEnd - contentsStates_[0].getTime());
}

Array<Stream> SubModelFeed::routeThroughInlineUnits(const ChargeSpec& charge, Array<Stream>& inventoryStreams,
                                                    Array<Stream>& sourceStreams) {
  Array<Stream> outlet;
  if (charge.getFilterUnit()) {
    Contents filter = charge.getFilterContents();
    filterStates_.add(filter);
    // Has to precede applyInlineFilter, because separateInFilter reads the percentages from these
    // members. They are overwritten for each filtered charge, so one charge's values do not reach
    // the next.
    std::tie(cakeSolidsPercent_, cakeMoisturePercent_) = cakePercents(charge);
    // Only a percentage taken from the defaults gets a result row; one given by the charge is not
    // listed.
    if (charge.getCakeSolidsPercent() == kNotGiven)
      addResultRow("Percent Solids Separated in Cake", "Default", cakeSolidsPercent_, "Percent");
    if (charge.getCakeMoisturePercent() == kNotGiven)
      addResultRow("Percent Moisture in Cake", "Default", cakeMoisturePercent_, "Percent");
    // The returned cake turns the before state, already stored, into the after state. The outlet
    // streams are filled in the same call.
    filter += applyInlineFilter(charge, inventoryStreams, sourceStreams, outlet);
    filterStates_.add(filter);
  } else {
    // Inventory streams must come first: the heat exchanger splits the list by position to find
    // the two parts again.
    outlet = inventoryStreams;
    outlet.append(sourceStreams);
  }
  return applyInlineHeatExchanger(charge, outlet);
}

std::pair<double, double> SubModelFeed::cakePercents(const ChargeSpec& charge) const {
  const double solids = charge.getCakeSolidsPercent();
  const double moisture = charge.getCakeMoisturePercent();
  return {solids == kNotGiven ? getDefault(kDefaultCakeSolidsId) : solids,
          moisture == kNotGiven ? getDefault(kDefaultCakeMoistureId) : moisture};
}

Contents SubModelFeed::applyInlineFilter(const ChargeSpec& charge, Array<Stream>& a, Array<Stream>& b,
                                         Array<Stream>& outlet) {
  if (std::trunc(charge.getPortionCount()) <= 0.0) return Contents();
  IEquipmentUnit* filter = charge.getFilterUnit();
  // Copied before the from units change. The copies become the recorded streams into the filter,
  // while the originals are turned into the streams that leave it.
  Array<Stream> inlets(a);
  inlets.append(b);
  for (Stream& stream : inlets) stream.setToUnits(EquipmentUnitList(filter));
  for (Stream& stream : a) stream.setFromUnits(EquipmentUnitList(filter));
  for (Stream& stream : b) stream.setFromUnits(EquipmentUnitList(filter));
  streams_.append(inlets);
  outlet.append(mergeStreamPairs(a, b));
  return separateInFilter(outlet);
}

Array<Stream> SubModelFeed::mergeStreamPairs(const Array<Stream>& a, const Array<Stream>& b) {
  if (b.isEmpty()) return a;
  if (a.isEmpty()) return b;
  // Lists of unequal length pair up as far as the shorter one goes; the rest pass whole.
  const int paired = std::min(a.getCount(), b.getCount());
  Array<Stream> merged;
  for (int i = 0; i < paired; ++i) {
    const Contents both = createContentsFromStream(a[i]) + createContentsFromStream(b[i]);
    // The vapour of either part travels on with the rest.
    Stream stream = createStreamFromContents(both);
    stream.setFromUnits(EquipmentUnitList(a[i].getFromUnit()));
    stream.setToUnits(EquipmentUnitList(a[i].getToUnit()));
    stream.setStartTime(a[i].getStartTime());
    stream.setEndTime(a[i].getEndTime());
    stream.setDescription(a[0].getDescription());
    const double span = stream.getEndTime() - stream.getStartTime();
    // The combined moles are spread over the times of a[i], whatever the times of b[i]. With 2 and
    // 3 kmol over 100 s the flow is 0.05 kmol/s. A span of 0 gets a flow of 0 instead of a
    // division by zero.
    stream.setMoleFlowRate(span > 0.0 ? both.getMoles() / span : 0.0);
    merged.add(stream);
  }
  const Array<Stream>& longer = a.getCount() > paired ? a : b;
  for (int i = paired; i < longer.getCount(); ++i) merged.add(longer[i]);
  return merged;
}

std::string SubModelFeed::describeFiltrate(const IEquipmentUnit* from, const IEquipmentUnit* to) const {
  return getStreamDescription(from, to, kPlainStreamKind);
}

// Replaces the streams in place. The cake is taken from the total rather than stream by stream, so
// every portion leaves with the same composition.
Contents SubModelFeed::separateInFilter(Array<Stream>& streams) {
  if (streams.isEmpty()) return Contents();
  Contents total;
  for (const Stream& stream : streams) total += createContentsFromStream(stream);
  const Contents cake = takeFilterCake(total, cakeSolidsPercent_, cakeMoisturePercent_, this);
  // The cake keeps no vapour: it passes the filter with the filtrate.
  const Contents filtrate = total - cake;
  // The list is not empty here, so the division is defined. 6 kmol of filtrate in three streams of
  // 100 s each give 2 kmol and 0.02 kmol/s per stream.
  const double perStream = filtrate.getMoles() / streams.getCount();
  // The first stream's units stand for all of them, which relies on the streams sharing the filter
  // and the destination.
  IEquipmentUnit* from = streams[0].getFromUnit();
  IEquipmentUnit* to = streams[0].getToUnit();
  const std::string description = describeFiltrate(from, to);
  for (Stream& stream : streams) {
    Stream part = createStreamFromContents(filtrate);
    part.setFromUnits(EquipmentUnitList(from));
    part.setToUnits(EquipmentUnitList(to));
    part.setStartTime(stream.getStartTime());
    part.setEndTime(stream.getEndTime());
    part.setDescription(description);
    const double span = part.getEndTime() - part.getStartTime();
    part.setMoleFlowRate(span > 0.0 ? perStream / span : 0.0);
    stream = part;
  }
  return cake;
}

Array<Stream> SubModelFeed::applyInlineHeatExchanger(const ChargeSpec& charge, const Array<Stream>& streams) {
  IEquipmentUnit* exchanger = charge.getUnit100023();
  if (streams.isEmpty()) return Array<Stream>();
  if (!exchanger) return streams;
  // The recorded inlets are the streams as they arrive, before any pairing, so that the inventory
  // and source parts stay separate in the stream list.
  Array<Stream> intoExchanger(streams);
  for (Stream& stream : intoExchanger) stream.setToUnits(EquipmentUnitList(exchanger));
  streams_.append(intoExchanger);

  // An inventory part and a source part without a filter enter together, portion by portion.
  const int portions = static_cast<int>(std::trunc(charge.getPortionCount()));
  Array<Stream> inlets(streams);
  // Twice the portion count means that both parts arrived unmerged: with three portions, streams 0
  // to 2 are inventory and 3 to 5 source. Streams from a filter are already paired and number one
  // per portion.
  if (streams.getCount() == 2 * portions) {
    Array<Stream> first, second;
    for (int i = 0; i < streams.getCount(); ++i) (i < portions ? first : second).add(streams[i]);
    inlets = mergeStreamPairs(first, second);
  }
  Array<Utility> records;
  Array<Stream> outlets = runHeatExchanger(charge, inlets, records);
  utilities_.append(records);
  return outlets;
}

Array<Stream> SubModelFeed::runHeatExchanger(const ChargeSpec& charge, const Array<Stream>& inlets,
                                             Array<Utility>& records) {
  Array<Stream> outlets;
  if (inlets.isEmpty()) return outlets;
  IEquipmentUnit* exchanger = charge.getUnit100023();
  // Computed once, for the first inlet; its outlet temperature and pressure then apply to the
  // other portions too.
  const InlineExchange exchange = exchangeHeatInline(inlets[0], charge.getUtility(), charge.getParameter100046(),
                                                     exchanger, charge.getText100114(), *this);
  const Stream& state = exchange.outlet;
  IEquipmentUnit* receivingUnit = receivingContents_.getEquipmentUnit();
  for (const Stream& inlet : inlets) {
    // Each portion leaves with its own material, so that unequal portions keep the balance.
    Stream outlet(inlet);
    outlet.setFromUnits(EquipmentUnitList(exchanger));
    outlet.setToUnits(EquipmentUnitList(receivingUnit));
    outlet.setTemperature(state.getTemperature());
    // The qualified name picks the version of Material even if Stream has a setPressure of its
    // own.
    outlet.Material::setPressure(state.getPressure());
    outlet.setMoleFlowRate(inlet.getMoleFlowRate());
    outlets.add(outlet);
    // No utility, or one without flow, leaves no record, while the outlet stream is made in either
    // case.
    if (exchange.utility && exchange.utility->getMolarFlowRate() > 0.0) {
      Utility record(*exchange.utility);
      record.setStartTime(inlet.getStartTime());
      record.setEndTime(inlet.getEndTime());
      records.add(record);
    }
  }
  return outlets;
}

void SubModelFeed::mergeFilterStates() { filterStates_ = mergeContentsPairs(filterStates_); }

// Ends in one of three ways: a charge time alone or a flow rate alone is kept and only the spacing
// is checked, while neither or both lead to the default flow. The results go into the charge, so a
// later call for its other part finds the flow rate set here.
void SubModelFeed::computeChargeTiming(ChargeSpec& charge, double amount, const std::string& name) {
  const int portions = static_cast<int>(std::max(0.0, std::trunc(charge.getPortionCount())));
  const double leadTime = charge.getPortionLeadTime();
  const double minimumTime = minimumPortionTime(portions, charge.getPortionInterval(), leadTime);
  auto dropSpacing = [&](double time, long severalPortions, long withLead) {
    // Equality also drops the spacing, as it leaves no time to charge. With a charge time of 600
    // s, four portions and a lead of 50 s, an interval of 100 s needs 500 s and stays; 150 s needs
    // 650 s, so interval and lead both become 0.
    if (minimumTime < time) return;
    if (portions > 1) addMessage(severalPortions, name);
    if (leadTime > 0.0) addMessage(withLead, name);
    charge.setPortionInterval(0.0);
    charge.setPortionLeadTime(0.0);
  };

  const bool timeGiven = usable(charge.getChargeTime());
  const bool flowGiven = usable(charge.getFlowRate());
  if (timeGiven && !flowGiven) {
    dropSpacing(charge.getChargeTime(), 10000224, 10000538);
    return;
  }
  if (!timeGiven && flowGiven) {
    // The time is what the whole amount takes at this rate without pauses. A usable rate is above
    // 0, so the division is defined.
    dropSpacing(amount / charge.getFlowRate(), 10000421, 10000539);
    return;
  }
  const Material* material = charge.getMaterial();
  double density = 0.0;
  if (material && material->getMolecularWeight() > 0.0 && amount > 0.0)
    density = material->getDensity();
  else
    density = removeVaporPhase(charge.getSourceContents()).getDensity();
  const double defaultFlow = getDefault(kDefaultVolumeFlowRateId);
  double time = 0.0;
  // Stays 0 when density or default flow is missing. 10 kmol at 50 kmol/m3 and 0.001 m3/s take 10
  // / 0.05 = 200 s, and the flow set below is 0.05 kmol/s.
  if (density > 0.0 && defaultFlow > 0.0) time = amount / (defaultFlow * density);
  const std::string unit = getUnitString("VolumeFlowRate");
  addResultRow("Volumetric flowrate for " + name, "Default", convertInternalToUserUnits(unit, defaultFlow, 0.0, 0.0),
               unit);
  // Without a time the flow rate remains as it was, which keeps a given one in force.
  if (time > 0.0) charge.setFlowRate(amount / time);
  addDefaultMessage({200004, {100018, 100068}, -1, charge.getGroupId()}, 10000422, name);
  // Nothing gives the portions a duration, and no stream carries anything over none.
  if (!(time > 0.0) && !flowGiven && amount > 0.0) addMessage(kMessageNoChargeTime, name);
  dropSpacing(time, 10000421, 10000539);
}

Array<Stream> SubModelFeed::createFeedStreams(const ChargeSpec& charge, const Contents& material,
                                              IEquipmentUnit* fromUnit, bool labelOn) const {
  Array<Stream> streams;
  const int portions = portionsOf(charge);
  const double interval = charge.getPortionInterval();
  const double leadTime = charge.getPortionLeadTime();
  // A lead time of 0 is passed so that only the pauses between the portions count. A charge time
  // of 600 s with four portions and intervals of 100 s leaves (600 - 300) / 4 = 75 s per portion;
  // lead times come on top.
  const double gap = minimumPortionTime(portions, interval, 0.0);
  const double first = leadTime + charge.getStartDelay();
  const double step = leadTime + interval;
  const double chargeTime = charge.getChargeTime();
  const double flowRate = charge.getFlowRate();
  const double perPortion = material.getMoles() / portions;
  IEquipmentUnit* receivingUnit = receivingContents_.getEquipmentUnit();
  IEquipmentUnit* passThroughUnit = charge.getContentsUnit100078();
  const std::string label = charge.getStreamLabel();

  // Remains 0 when neither a time nor a flow rate is usable; the streams are then still made, but
  // with a flow of 0.
  double duration = 0.0;
  if (usable(flowRate) && !usable(chargeTime))
    duration = perPortion / flowRate;
  else if (usable(chargeTime) && !usable(flowRate))
    duration = (chargeTime - gap) / portions;
  else if (usable(flowRate))
    // Both given: the timing gave the flow rate the default flow, which the portions take;
    // a portion of no duration would charge nothing.
    duration = perPortion / flowRate;

  const std::string description = getStreamDescription(fromUnit, receivingUnit, kFeedStreamKind);

  for (int k = 0; k < portions; ++k) {
    Stream stream(static_cast<const Material&>(material));
    stream.setToUnits(EquipmentUnitList(receivingUnit));
    stream.setFromUnits(EquipmentUnitList(fromUnit));
    // With a duration of 75 s, a lead of 50 s, an interval of 100 s and no delay, the portions
    // start 50, 275 and 500 s after the vessel's time.
    const double start = receivingContents_.getTime() + first + k * (duration + step);
    stream.setStartTime(start);
    stream.setEndTime(start + duration);
    // Taken from the stored times rather than from duration, so that flow times span gives the
    // portion back even where adding to a large start time has rounded the end.
    const double span = stream.getEndTime() - stream.getStartTime();
    stream.setMoleFlowRate(span > 0.0 ? perPortion / span : 0.0);
    stream.setDescription(description);
    // A charge in several portions numbers its labels from 1, as in "X (part 2 of 3)"; a single
    // portion keeps the plain label.
    if (labelOn && !label.empty())
      stream.setUserLabel(portions > 1 ? label + " (part " + std::to_string(k + 1) + " of " + std::to_string(portions) + ")"
                                       : label);
    stream.setCompanyCode(charge.getStreamField100091());
    stream.setStreamCategoryID(static_cast<int>(charge.getStreamField100092()));
    stream.setSpecifiedUnits(EquipmentUnitList(passThroughUnit));
    streams.add(stream);
  }
  return streams;
}

}  // namespace bw
