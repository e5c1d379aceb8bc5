/*
 * Moves material along several legs, from one source to many destinations or from many sources to
 * one, with an optional filter in each leg. The constructor and setAmounts turn amounts into
 * percentages of each leg's source; buildStreams makes the streams from these and, through
 * filterLeg, the filtrates; updateContents then applies the streams to the contents. The lists
 * destinations_, sources_ and filterContents_ first hold before-states, then grow by as many
 * after-states in the same order, and pairStates puts each before next to its after. The setters
 * must come before the run.
 */
#include "operations/transfer/BatchMultipleTransferModel.h"

#include <algorithm>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/StatePairs.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kMessageSharesAboveHundred = 10000149;
constexpr long kMessageDefaultFlowTo = 10000325;
constexpr long kMessageDefaultFlowFrom = 10000326;
constexpr long kLegGroup = 200009;

template <class T>
T at(const Array<T>& list, int i, const T& missing) {
  return i >= 0 && i < list.getCount() ? list[i] : missing;
}

long idOf(const IEquipmentUnit* unit) {
  const auto* equipment = dynamic_cast<const EquipmentUnit*>(unit);
  return equipment ? equipment->getId() : kMissingId;
}

double nonVaporMoles(const Contents& contents) { return removeVaporPhase(contents).getMoles(); }

// A cake percentage outside 0..100 or not given takes its default, with its row.
double cakePercent(Model& model, double percent, double defaultValue, const std::string& description) {
  // A percentage not given is a huge number, so the range test catches it together with negative
  // and oversized entries.
  if (percent >= 0.0 && percent <= 100.0) return percent;
  model.addResultRow(description, "Default", defaultValue, "");
  return defaultValue;
}

}  // namespace

BatchMultipleTransferModel::BatchMultipleTransferModel(const Array<Contents>& sources,
                                                       const Array<Contents>& destinations)
    : destinations_(destinations),
      sources_(sources),
      sourceCount_(sources.getCount()),
      destinationCount_(destinations.getCount()) {
  duration_ = 0.0;
  const int legs = std::max(sourceCount_, destinationCount_);
  // These defaults hold until setAmounts replaces them. One source with three destinations gives
  // each leg a third of the default percent; three sources with one destination give each leg the
  // whole default.
  const double divisor = destinationCount_ < sourceCount_ ? 1.0 : static_cast<double>(destinationCount_);
  for (int i = 0; i < legs; ++i) percents_.add(getDefault(kDefaultPercent) / divisor);
}

// Expresses each leg as a percentage of its source's non-vapour moles: 30 kmol out of 120 kmol
// becomes 25, while an entry in percent is kept. Amounts must already be in moles unless marked as
// percent. It measures against the before-states, so it belongs before the run.
void BatchMultipleTransferModel::setAmounts(const Array<double>& amounts, const Array<std::string>& units) {
  Array<double> percents;
  for (int i = 0; i < amounts.getCount(); ++i) {
    const double amount = amounts[i];
    const bool percent = equalsIgnoreCase(at(units, i, std::string()), "Percent");
    const Contents& source = legSource(i);
    const double available = nonVaporMoles(source);
    // Nothing to measure against: nothing moves.
    const double share = available > 0.0 ? amount * 100.0 / available : 0.0;
    if (isOneSourceMode()) {
      // Zero marks a leg that shares what the others leave, which normalizePercents works out. An
      // entered amount of zero is treated the same way.
      if (amount == kNotGiven)
        percents.add(0.0);
      else
        percents.add(percent ? amount : share);
    } else {
      // When gathering, each source stands alone, so there is no remainder to share and a missing
      // or non-positive amount takes the default percent.
      if (amount != kNotGiven && amount > 0.0)
        percents.add(percent ? amount : share);
      else
        percents.add(getDefault(kDefaultPercent));
    }
  }
  percents_ = percents;
}

void BatchMultipleTransferModel::setStreamFields(const Array<long>& categoryIDs, const Array<std::string>& labels,
                                                 const Array<std::string>& companyCodes) {
  for (long id : categoryIDs) streamCategoryIDs_.add(id == kMissingId ? 0 : id);
  streamLabels_ = labels;
  companyCodes_ = companyCodes;
}

int BatchMultipleTransferModel::legCount() const { return isOneSourceMode() ? destinationCount_ : sourceCount_; }

// Each leg maps to source 0 in one-source mode. The index is checked against sourceCount_ and not
// the list's length, because updateContents appends after-states behind the sources. The empty
// fallback is static so that the returned reference stays valid.
const Contents& BatchMultipleTransferModel::legSource(int leg) const {
  static const Contents none;
  const int i = isOneSourceMode() ? 0 : leg;
  return i >= 0 && i < sourceCount_ ? sources_[i] : none;
}

const Contents& BatchMultipleTransferModel::legDestination(int leg) const {
  static const Contents none;
  const int i = isOneSourceMode() ? leg : 0;
  return i >= 0 && i < destinationCount_ ? destinations_[i] : none;
}

// The order matters: updateContents needs the streams and the doubled filter list from
// buildStreams, and pairStates needs the after-states from updateContents. Merging comes after
// pairing, since it works on neighbouring before and after entries.
int BatchMultipleTransferModel::runCalculation() {
  buildStreams();
  updateContents();
  pairStates(destinations_);
  pairStates(sources_);
  pairStates(filterContents_);
  // Legs that share a unit, as destination, source or filter, add up in one pair for it, so
  // that it ends holding them all.
  Array<Contents> legs = destinations_;
  legs.append(sources_);
  for (int i = 0; i + 1 < filterContents_.getCount(); i += 2) {
    if (!filterContents_[i].getEquipmentUnit()) continue;
    legs.add(filterContents_[i]);
    legs.add(filterContents_[i + 1]);
  }
  contentsStates_.append(mergeContentsPairs(legs));
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Used in one-source mode, where the legs compete for the same material. Above 100 the entered
// shares are discarded for equal ones; below it, legs at zero split the rest, so 50, 0, 0 becomes
// 50, 25, 25. With 40 and 30 there is no zero leg, and 30 percent stays in the source.
void BatchMultipleTransferModel::normalizePercents() {
  double sum = 0.0;
  for (double& p : percents_) {
    if (p == kNotGiven) p = 0.0;
    sum += p;
  }
  const int n = percents_.getCount();
  if (sum > 100.000000001) {
    addMessage(kMessageSharesAboveHundred);
    double others = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
      percents_[i] = 100.0 / n;
      others += percents_[i];
    }
    percents_[n - 1] = 100.0 - others;
  } else if (sum < 99.999999999) {
    const auto zeros = std::count(percents_.begin(), percents_.end(), 0.0);
    if (zeros == 0) return;
    const double rest = (100.0 - sum) / static_cast<double>(zeros);
    for (double& p : percents_)
      if (p == 0.0) p = rest;
  }
}

Model::DefaultField BatchMultipleTransferModel::legField(int leg) const {
  return {kLegGroup, {100018, 100068}, leg < legGroupIndexes_.getCount() ? legGroupIndexes_[leg] : -1};
}

// Sets the stream's end and molar flow from the moles to move; the start must already be set. A
// usable time wins over a flow: 20 kmol in 400 s run at 0.05 kmol/s whatever flow was entered.
// With neither, the default volumetric flow is used and reported by a result row and a message.
void BatchMultipleTransferModel::timeLeg(int leg, double moles, Stream& stream) {
  const double start = stream.getStartTime();
  const double time = at(transferTimes_, leg, kNotGiven);
  const double flowRate = at(flowRates_, leg, kNotGiven);
  if (usable(time)) {
    stream.setEndTime(start + time);
    stream.setMoleFlowRate(moles / time);
    return;
  }
  if (usable(flowRate)) {
    stream.setMoleFlowRate(flowRate);
    stream.setEndTime(start + moles / flowRate);
    return;
  }
  stream.setVolumeFlowRate(getDefault(kDefaultVolumetricFlow));
  const double molarFlow = stream.getMoleFlowRate();
  // A material without density flows at no rate: the end stays at the start and the leg
  // carries nothing.
  stream.setEndTime(molarFlow > 0.0 ? start + moles / molarFlow : start);
  if (isOneSourceMode()) {
    const std::string tag = tagOf(legDestination(leg).getEquipmentUnit());
    addResult("Volumetric Flow Rate For The Stream To " + tag + ".", "Default", "VolumeFlowRate",
              stream.getVolumeFlowRate(), 0.0, 0.0);
    addDefaultMessage(legField(leg), kMessageDefaultFlowTo, tag);
  } else {
    const std::string tag = tagOf(legSource(leg).getEquipmentUnit());
    addResult("Volumetric Flow Rate For The Stream From " + tag + ".", "Default", "VolumeFlowRate",
              stream.getVolumeFlowRate(), 0.0, 0.0);
    addDefaultMessage(legField(leg), kMessageDefaultFlowFrom, tag);
  }
}

// Builds one stream per leg, applies lead times, routes legs through their filters and finds the
// duration. The legs' streams come first and in order, with filtrates appended behind them, so leg
// i can be found as streams_[i] throughout.
void BatchMultipleTransferModel::buildStreams() {
  filtrates_.clear();
  if (sourceCount_ == 0) return;
  if (isOneSourceMode()) normalizePercents();
  const int legs = legCount();
  for (int i = 0; i < legs; ++i) {
    const Contents& source = legSource(i);
    const Contents& destination = legDestination(i);
    const Contents movable = liquidOf(source);
    double percent = at(percents_, i, 0.0);
    // A source never gives more than it holds.
    if (!isOneSourceMode() && percent - 100.0 > 1e-9) {
      addMessage(kMessageAboveHundred, tagOf(source.getEquipmentUnit()));
      percent = 100.0;
    }
    const double moles = percent / 100.0 * movable.getMoles();
    Stream stream = createStreamWithoutVapor(movable);
    stream.setFromUnits(EquipmentUnitList(source.getEquipmentUnit()));
    stream.setToUnits(EquipmentUnitList(destination.getEquipmentUnit()));
    // Legs run on the destination's clock; this comes before timeLeg, which adds the leg's time to
    // it.
    stream.setStartTime(destination.getTime());
    timeLeg(i, moles, stream);
    stream.setDescription(getStreamDescription(stream.getFromUnit(), stream.getToUnit(), kTransferStreamKind));
    stream.setUserLabel(at(streamLabels_, i, std::string()));
    stream.setCompanyCode(at(companyCodes_, i, std::string()));
    stream.setStreamCategoryID(static_cast<int>(at(streamCategoryIDs_, i, 0L)));
    streams_.add(stream);
    filtrates_.add(-1);
  }

  double longestLead = 0.0;
  for (int i = 0; i < leadTimes_.getCount(); ++i) {
    if (leadTimes_[i] < 0.0 || leadTimes_[i] == kNotGiven) leadTimes_[i] = 0.0;
    longestLead = std::max(longestLead, leadTimes_[i]);
    if (i < legs && leadTimes_[i] > 0.0) {
      streams_[i].setStartTime(streams_[i].getStartTime() + leadTimes_[i]);
      streams_[i].setEndTime(streams_[i].getEndTime() + leadTimes_[i]);
    }
  }

  // The count is taken before the loop because each pass appends one entry. The after-state of
  // filter i thus lands at filters + i, and legs without a filter need an empty one to keep that
  // offset.
  const int filters = filterContents_.getCount();
  for (int i = 0; i < filters; ++i) {
    if (i < legs && filterContents_[i].getEquipmentUnit())
      filterLeg(i);
    else
      filterContents_.add(Contents());
  }

  double longest = 0.0;
  for (const Stream& stream : streams_) longest = std::max(longest, stream.getEndTime() - stream.getStartTime());
  // Adds the longest run to the longest lead even if they belong to different legs: 600 s without
  // lead and 300 s after a lead of 120 s give 720 s.
  duration_ = longest + longestLead;

  if (isOneSourceMode()) {
    for (int i = 0; i < legs; ++i) {
      for (int j = i + 1; j < legs; ++j) {
        Stream& a = streams_[i];
        Stream& b = streams_[j];
        if (!(a.getFromUnit() == b.getFromUnit() && a.getToUnit() == b.getToUnit() &&
              a.getStartTime() == b.getStartTime() && a.getEndTime() == b.getEndTime()))
          continue;
        // Identical legs end apart by a fraction of their own time, whatever the clock says,
        // and carry what they did.
        const double moles = b.getTotalMoles();
        const double span = b.getEndTime() - b.getStartTime();
        b.setEndTime(b.getEndTime() + j * 1e-9 * span);
        if (span > 0.0) b.setMoleFlowRate(moles / (b.getEndTime() - b.getStartTime()));
      }
    }
  }

  // A pass-through unit is held for as long as its leg's stream runs.
  for (int i = 0; i < legs && i < passThroughContents_.getCount(); ++i) {
    const Contents& before = passThroughContents_[i];
    if (!before.getEquipmentUnit()) continue;
    Contents after = before;
    after.setTime(streams_[i].getEndTime());
    contentsStates_.add(before);
    contentsStates_.add(after);
  }
}

// Sends a leg through its filter: the phase distribution submodel splits the mix into the cake,
// which stays, and the filtrate, which goes on. If the filter held 2 kmol of non-vapour, the leg
// brings 10 and the cake keeps 3, the filter ends with 3 kmol besides its vapour and the filtrate
// is 9 kmol.
void BatchMultipleTransferModel::filterLeg(int leg) {
  const Contents before = filterContents_[leg];
  IEquipmentUnit* filter = before.getEquipmentUnit();
  const std::string filterTag = tagOf(filter);
  // What the filter held joins the first mix through it only.
  bool first = true;
  for (int j = 0; j < leg; ++j)
    if (filterContents_[j].getEquipmentUnit() && idOf(filterContents_[j].getEquipmentUnit()) == idOf(filter))
      first = false;
  const Contents joined = first ? removeVaporPhase(before) : Contents();

  Stream& stream = streams_[leg];
  const double start = stream.getStartTime();
  const double end = stream.getEndTime();
  Contents after = before;
  Contents mix = createContentsFromStream(stream);
  if (end - start > 0.0) {
    mix += joined;
    const double solids = cakePercent(*this, at(percentsSolidsInCake_, leg, kNotGiven), getDefault(kDefaultCakeSolids),
                                      "Percent solids retained in " + filterTag);
    const double moisture =
        cakePercent(*this, at(percentsMoistureInCake_, leg, kNotGiven), getDefault(kDefaultCakeMoisture),
                    "Moisture content of the cake formed in " + filterTag);
    if (leg < percentsSolidsInCake_.getCount()) percentsSolidsInCake_[leg] = solids;
    if (leg < percentsMoistureInCake_.getCount()) percentsMoistureInCake_[leg] = moisture;
    SubModelPhaseDistribution cake;
    cake.setCalculationCase(kFilterCakeCase);
    cake.setContents(mix);
    cake.setPercentSolidsRetained(solids);
    cake.setPercentMoisture(moisture);
    cake.run();
    // The submodel's second state is taken as the cake; with fewer states nothing is kept and the
    // whole mix becomes filtrate.
    const Contents kept = cake.getContentsStates()->getCount() > 1 ? (*cake.getContentsStates())[1] : Contents();
    mix -= kept;
    appendResults(cake);
    // What joined the mix is taken out of the filter before the kept part is added; otherwise it
    // would count twice.
    after -= joined;
    after += kept;
  } else {
    // A leg over no time carries nothing: no cake, no filtrate.
    mix = Contents();
  }
  after.setEquipmentUnit(filter);
  filterContents_.add(after);

  Stream filtrate = createStreamWithoutVapor(mix);
  filtrate.setFromUnits(EquipmentUnitList(filter));
  filtrate.setToUnits(EquipmentUnitList(stream.getToUnit()));
  filtrate.setStartTime(start);
  filtrate.setEndTime(end);
  filtrate.setMoleFlowRate(end - start > 0.0 ? mix.getMoles() / (end - start) : 0.0);
  filtrate.setDescription(getStreamDescription(filter, filtrate.getToUnit(), kTransferStreamKind));
  filtrate.setUserLabel(stream.getUserLabel());
  filtrate.setCompanyCode(stream.getCompanyCode());
  filtrate.setStreamCategoryID(stream.getStreamCategoryID());
  // Redirected after the filtrate is set up, because the filtrate needed the leg's first
  // destination.
  stream.setDescription(getStreamDescription(stream.getFromUnit(), filter, kTransferStreamKind));
  stream.setToUnits(EquipmentUnitList(filter));
  filtrates_[leg] = streams_.getCount();
  streams_.add(filtrate);
}

// Appends one after-state for each source and destination. A source loses its leg's whole stream
// while the destination gains what delivered returns; what the filter keeps or gives up accounts
// for the difference.
void BatchMultipleTransferModel::updateContents() {
  const int legs = std::min(legCount(), filtrates_.getCount());
  const int filters = filterContents_.getCount() / 2;
  // What leg i brings to its destination: its filtrate, or its stream.
  const auto delivered = [&](int i) -> const Stream& {
    const int filtrate = filtrates_[i];
    if (filtrate < 0) return streams_[i];
    if (i < filters) {
      Contents& filterAfter = filterContents_[filters + i];
      // The later end counts, as buildStreams may have stretched the leg's stream after its
      // filtrate was made.
      filterAfter.setTime(std::max(streams_[i].getEndTime(), streams_[filtrate].getEndTime()));
    }
    return streams_[filtrate];
  };

  Array<Contents> sourcesAfter;
  Array<Contents> destinationsAfter;
  if (isOneSourceMode()) {
    Contents source = sources_[0];
    for (int i = 0; i < destinationCount_; ++i) {
      Contents destination = destinations_[i];
      if (i < legs) {
        destination += delivered(i);
        source -= streams_[i];
        if (streams_[i].getEndTime() > destinations_[i].getTime()) destination.setTime(streams_[i].getEndTime());
      }
      destinationsAfter.add(destination);
    }
    source.addTime(duration_);
    sourcesAfter.add(source);
  } else {
    for (int d = 0; d < destinationCount_; ++d) {
      Contents destination = destinations_[d];
      // Gathering has one receiving vessel, entry 0; its time advances by the whole duration,
      // whereas each source below stops with its own leg.
      if (d == 0) {
        for (int i = 0; i < legs; ++i) destination += delivered(i);
        destination.addTime(duration_);
      }
      destinationsAfter.add(destination);
    }
    for (int i = 0; i < sourceCount_; ++i) {
      Contents source = sources_[i];
      if (i < legs) {
        source -= streams_[i];
        if (streams_[i].getEndTime() > sources_[i].getTime()) source.setTime(streams_[i].getEndTime());
      }
      sourcesAfter.add(source);
    }
  }
  destinations_.append(destinationsAfter);
  sources_.append(sourcesAfter);
}

// Turns A, B, A after, B after into A, A after, B, B after. An odd count has no matching halves
// and is left as it is.
void BatchMultipleTransferModel::pairStates(Array<Contents>& states) {
  const int count = states.getCount();
  if (count % 2 != 0) return;
  const int n = count / 2;
  Array<Contents> paired;
  for (int i = 0; i < n; ++i) {
    paired.add(states[i]);
    paired.add(states[n + i]);
  }
  states = paired;
}

}  // namespace bw
