/*
 * Computes one batch of cake filtration: how long it takes, what stays in the filter and what
 * leaves as mother liquor. runModelType picks a mode that splits the slurry, finds the duration,
 * builds the slurry and mother liquor streams and records the contents in pairs of start and end
 * state. The constant pressure and constant rate modes also compute profiles over time and may
 * stop early at a limit, in which case they split again with the smaller share of slurry. The
 * modes share duration_, slurryTransferTime_ and filterContents_, so the times must be final
 * before the streams are made. A value of 0 or kNotGiven marks an input that was not given and is
 * replaced by a default with a result row.
 */
#include "operations/separation/BatchFilterModel.h"

#include <algorithm>
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelFeed.h"

namespace bw {

namespace {

constexpr long kPercentMoistureDefault = 12;
constexpr long kVolumeFlowDefault = 13;  // m3/s
constexpr long kPercentSolidsDefault = 52;
constexpr long kFiltrationTimeDefault = 131;
constexpr long kAreaDefault = 132;
constexpr long kCakeResistanceDefault = 133;
constexpr long kMediumResistanceDefault = 134;
constexpr long kPressureDropDefault = 150;

constexpr long kMessageNothingToFilter = 10000002;
constexpr long kMessageNoMediumResistance = 10000292;
constexpr long kMessageNoArea = 10000293;
constexpr long kMessageNoCakeResistance = 10000294;
constexpr long kMessageMediumReachesMaximumPressure = 10000295;
constexpr long kMessageCakeAlreadyAtMaximumDepth = 10000296;
constexpr long kMessageNoPressureDrop = 10000297;
constexpr long kMessageMinimumFlowBelowDepthRate = 10000298;
constexpr long kMessageMediumBelowMinimumFlow = 10000299;
constexpr long kMessageSlurryAmountExceedsSource = 10000300;
constexpr long kMessageNoSlurryFlowRate = 10000302;
constexpr long kMessageNoFiltrationTime = 10000303;
constexpr long kMessageFiltrationShorterThanFeed = 10000304;
constexpr long kMessageNoWashCharges = 10000305;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

constexpr double kTiny = 1e-9;
// Ten steps make eleven profile points, the start included.
constexpr int kProfileSteps = 10;

// Gives the factor between the internal unit and a named one by converting the value 1; an empty
// name means no conversion and gives 1.
double unitFactor(const std::string& unit, bool toUser) {
  if (unit.empty()) return 1.0;
  return toUser ? convertInternalToUserUnits(unit, 1.0, 1.0, 1.0) : convertUserToInternalUnits(unit, 1.0, 1.0, 1.0);
}

}  // namespace

// 0 stands for a filtration time that was not given; runGivenTime and splitSlurry test for it.
BatchFilterModel::BatchFilterModel() { duration_ = 0.0; }

BatchFilterModel::~BatchFilterModel() = default;

void BatchFilterModel::setMotherLiquorStreamFields(long categoryID, const std::string& label,
                                                   const std::string& companyCode) {
  motherLiquorFields_ = {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

void BatchFilterModel::setPercentSolidsInCake(double percent) {
  if (percent >= 0.0 && percent <= 100.0) rule_.percentSolids = percent;
}

void BatchFilterModel::setPercentMoisture(double percent) {
  // 100 is excluded because the cake volume per kg of solids is divided by 100 - moisture.
  if (percent >= 0.0 && percent < 100.0) rule_.percentMoisture = percent;
}

void BatchFilterModel::setComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                                         const Array<double>& percents) {
  rule_.setComponentRows(components, phaseNames, percents);
}

void BatchFilterModel::setRemovalAmount(double amount, const std::string& unit) { rule_.setRemoval(amount, unit); }

void BatchFilterModel::setAmountComposition(const Array<PureComponent>& components, const Array<double>& shares,
                                            const std::string& basis) {
  rule_.setRemovalComposition(components, shares, basis);
}

void BatchFilterModel::setCellSplit(const Array<std::string>& names, const Array<double>& percents) {
  rule_.setCellRows(names, percents);
  cellNames_ = rule_.cellNames;
}

void BatchFilterModel::setFiltrationTime(double time) {
  if (usable(time)) duration_ = time;
}

void BatchFilterModel::setExtraTime(double time) {
  if (usable(time)) extraTime_ = time;
}

void BatchFilterModel::setSpecificCakeResistance(double alpha0) {
  if (usable(alpha0)) resistance_ = alpha0;
}

void BatchFilterModel::setCompressibilityExponent(double s) {
  // The exponent must stay below 1: cake depth and cake pressure drop both divide by 1 - s.
  if (usable(s) && s < 1.0) exponent_ = s;
}

void BatchFilterModel::setFilterMediumResistance(double rm) {
  if (usable(rm)) mediumResistance_ = rm;
}

void BatchFilterModel::addFiltrationPressure(double pressure) {
  // Constant pressure filtration uses the first entry as its pressure. Constant rate filtration
  // empties the list and fills it with the computed pressure profile.
  if (usable(pressure)) pressures_.add(pressure);
}

void BatchFilterModel::setMaximumPressureDrop(double pressure) {
  if (usable(pressure)) maximumPressureDrop_ = pressure;
}

void BatchFilterModel::setMaximumCakeDepth(double depth) {
  if (usable(depth)) maximumCakeDepth_ = depth;
}

void BatchFilterModel::setMinimumFiltrateFlowRate(double flowRate) {
  if (usable(flowRate)) minimumFlowRate_ = flowRate;
}

// 16 has no case of its own in runModelType, so the feed time mode runs.
int BatchFilterModel::runCalculation() { return runModelType(16); }

int BatchFilterModel::runModelType(int modelTypeID) {
  startTime_ = sourceContents_.getTime();
  applySplitDefaults();
  switch (modelTypeID) {
    case 60: runConstantPressure(false); break;
    case 61: runConstantRate(); break;
    case 62: runConstantPressure(true); break;
    case 63: runGivenTime(); break;
    case 66: runWithWash(); break;
    default: runFeedTime(); break;
  }
  // The streams are added here, after the mode has run, because the wash mode overwrites streams_.
  // A mode in which nothing moved leaves both pointers as they were, and null ones are skipped.
  if (slurryStream_) streams_.add(*slurryStream_);
  if (motherLiquorStream_) streams_.add(*motherLiquorStream_);
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Completes the split rule before a mode uses it. A removal amount makes percent and moisture
// needless; component rows replace the percent of solids, and liquidRows the moisture.
void BatchFilterModel::applySplitDefaults() {
  if (rule_.removalAmount != kNotGiven) return;
  if (rule_.percentSolids == kNotGiven && rule_.components.isEmpty()) {
    rule_.percentSolids = getDefault(kPercentSolidsDefault);
    addResultRow("Percent Solids Separated in Cake", "Default", rule_.percentSolids, "Percent");
  }
  if (rule_.percentMoisture == kNotGiven && !rule_.liquidRows) {
    rule_.percentMoisture = getDefault(kPercentMoistureDefault);
    addResultRow("Percent Moisture in Cake", "Default", rule_.percentMoisture, "Percent");
  }
}

EquipmentUnit* BatchFilterModel::filterUnit() const { return holdingUnitOf(filterContents_); }

// Takes the charged slurry from the source, times fraction, and splits it together with what the
// filter already holds. It returns 1 when the source has nothing but vapor; the unchanged states
// are then recorded and the caller must stop. It starts from sourceContents_ each time, so a mode
// that hits a limit can call it again with a smaller fraction.
int BatchFilterModel::splitSlurry(double fraction, Contents& slurry, Contents& motherLiquor, Contents& cake) {
  // A given percent of solids overrides the percent of each component row.
  if (rule_.percentSolids != kNotGiven && rule_.percentSolids >= 0.0)
    for (double& percent : rule_.percents) percent = rule_.percentSolids;

  slurry = removeVaporPhase(sourceContents_);
  if (!(slurry.getMoles() > 0.0)) {
    addMessage(kMessageNothingToFilter);
    // Without a duration of its own the batch still lasts as long as the charge was meant to; this
    // has to be set before the states take their end time from it.
    if (usable(slurryCharge_.getChargeTime()) && duration_ == 0.0) duration_ = slurryCharge_.getChargeTime();
    recordUnchangedStates();
    return 1;
  }
  const double amount = slurryCharge_.getAmount();
  // The amount is a percent of the slurry or an amount in kmol. From 20 kmol, 50 percent gives 10
  // and an amount of 8 gives 8; an amount of 25 is more than there is, so a message is added and
  // the whole 20 are used.
  if (usable(amount)) {
    if (equalsIgnoreCase(slurryCharge_.getAmountUnit(), "Percent"))
      slurry.setMoles(slurry.getMoles() * amount / 100.0);
    else if (slurry.getMoles() >= amount)
      slurry.setMoles(amount);
    else
      addMessage(kMessageSlurryAmountExceedsSource, tagOf(sourceContents_.getEquipmentUnit()));
  }
  // Applied last, so that the fraction refers to the charge and not to the source: 0.4 of a charge
  // of 8 kmol is 3.2 kmol.
  slurry.setMoles(slurry.getMoles() * fraction);

  // The filter's earlier contents are filtered along with the new slurry. slurry itself stays the
  // charged part alone, because that is what the slurry stream carries and the source loses.
  Contents mixture = slurry;
  mixture += filterContents_;
  mixture = removeVaporPhase(mixture);
  motherLiquor = Contents();
  cake = Contents();
  if (mixture.getMoles() > 0.0) {
    splitIntoCakeAndMotherLiquor(mixture, rule_, operation_, holdingUnitOf(destinationContents_), *this, cake,
                                 motherLiquor);
    filterContents_.setTemperature(cake.getTemperature());
  }
  cake.setEquipmentUnit(filterContents_.getEquipmentUnit());
  cake.setTime(filterContents_.getTime());
  // The mixture was split without vapor, so the filter's own vapor joins the cake here, after the
  // filter took on the cake's temperature.
  addPhaseToContents(filterContents_, cake, VAPOR, VAPOR);
  return 0;
}

double BatchFilterModel::calculateSlurryTransferTime(const Contents& slurry) {
  return slurryTransferTime(slurry, slurryCharge_, tagOf(sourceContents_.getEquipmentUnit()),
                            getDefault(kVolumeFlowDefault), *this);
}

// The stream begins at the filter's time and lasts slurryTransferTime_, which therefore has to be
// set before the call.
void BatchFilterModel::createSlurryStream(const Contents& slurry) {
  slurryStream_ = std::make_unique<Stream>(makeSlurryStream(slurry, sourceContents_.getEquipmentUnit(),
                                                            filterContents_.getEquipmentUnit(), slurryCharge_,
                                                            filterContents_.getTime(), slurryTransferTime_));
}

// The mother liquor runs for the whole of duration_, from the same start as the slurry.
void BatchFilterModel::createMotherLiquorStream(const Contents& motherLiquor) {
  motherLiquorStream_ = std::make_unique<Stream>(
      makeMotherLiquorStream(motherLiquor, filterContents_.getEquipmentUnit(), holdingUnitOf(destinationContents_),
                             passThroughContents_.getEquipmentUnit(), operation_, motherLiquorFields_,
                             filterContents_.getTime(), duration_));
}

void BatchFilterModel::recordUnchangedStates() {
  const double end = startTime_ + duration_;
  addUnchangedPair(contentsStates_, sourceContents_, sourceContents_.getTime(), end);
  addUnchangedPair(contentsStates_, filterContents_, filterContents_.getTime(), end);
  if (destinationContents_.getEquipmentUnit())
    addUnchangedPair(contentsStates_, destinationContents_, destinationContents_.getTime(), end);
}

// Returns true when there is slurry to move but either the transfer time or the duration is not
// above 0. With 5 kmol, a transfer time of 0 and a duration of 600 s nothing moves and the 600 s
// are kept. The modes call it before they make streams, and end when it returns true.
bool BatchFilterModel::dropMoveOverNoTime(const Contents& slurry) {
  if (!(slurry.getMoles() > kTiny) || (slurryTransferTime_ > 0.0 && duration_ > 0.0)) return false;
  // A stream over no time carries nothing: rather than lose what it moves, nothing moves.
  addMessage(kMessageNothingMovedOverNoTime, "the slurry");
  duration_ = std::max(duration_, 0.0);
  slurryTransferTime_ = 0.0;
  // The profiles describe a filtration that now does not take place.
  timeProfile_.removeAll();
  flowRateProfile_.removeAll();
  depthProfile_.removeAll();
  recordUnchangedStates();
  return true;
}

void BatchFilterModel::reportAverageParticleSize(Contents& cake) { applyCakeSizeDistribution(cake, sizes_, *this); }

// Stores pairs in a fixed order: source at 0 and 1, filter at 2 and 3, then the destination.
// runConstantPressure and runWithWash rely on these positions, and on end states having odd
// indexes, so a new pair must not go in front.
void BatchFilterModel::recordStates(const Contents& slurry, const Contents& motherLiquor, const Contents& cake) {
  const double end = startTime_ + duration_;
  contentsStates_.add(sourceContents_);
  Contents sourceAfter = sourceContents_ - slurry;
  // The source is done when the slurry has left, which can be earlier than the end of the batch.
  sourceAfter.addTime(slurryTransferTime_);
  contentsStates_.add(sourceAfter);

  contentsStates_.add(filterContents_);
  contentsStates_.add(contentsAtTime(cake, end));

  if (destinationContents_.getEquipmentUnit()) {
    Contents before = contentsAtTime(destinationContents_, startTime_);
    Contents after = before + motherLiquor;
    after.addTime(duration_);
    contentsStates_.add(before);
    contentsStates_.add(after);
    // A destination that is the source keeps one pair: the source's, with the liquor back.
    contentsStates_ = mergeContentsPairs(contentsStates_);
  }

  // Pass-through units go to an array of their own, so they do not shift the positions in
  // contentsStates_.
  if (slurryCharge_.getContentsUnit100078() && slurryStream_) {
    const Contents passThrough = slurryCharge_.getContents100078();
    addUnchangedPair(passThroughStates_, passThrough, passThrough.getTime(), slurryStream_->getEndTime());
  }
  if (passThroughContents_.getEquipmentUnit() && motherLiquorStream_)
    addUnchangedPair(passThroughStates_, passThroughContents_, motherLiquorStream_->getStartTime(),
                     motherLiquorStream_->getEndTime());
  keepLatestPairPerUnit(passThroughStates_);
}

// Filters at one pressure drop. Without withFeed the slurry arrives exactly as fast as it is
// filtered. With it the charge has its own feed time, and the streams and states, first made for
// the filtration time, are corrected at the end.
void BatchFilterModel::runConstantPressure(bool withFeed) {
  Contents slurry, motherLiquor, cake;
  if (splitSlurry(1.0, slurry, motherLiquor, cake) == 1) return;
  filterAtConstantPressure(slurry, motherLiquor, cake);
  // Computed after the filtration, because a cake depth or flow limit may have reduced the slurry.
  const double feedTime = withFeed ? calculateSlurryTransferTime(slurry) : duration_;
  slurryTransferTime_ = feedTime;
  if (dropMoveOverNoTime(slurry)) return;
  // The feed keeps pace with the filtration first; a slower feed stretches it below.
  slurryTransferTime_ = duration_;
  createSlurryStream(slurry);
  createMotherLiquorStream(motherLiquor);
  reportAverageParticleSize(cake);
  // Keeps recordStates from moving the source's end state; its real time is set once the feed time
  // has been applied.
  if (withFeed) slurryTransferTime_ = 0.0;
  recordStates(slurry, motherLiquor, cake);
  if (!withFeed) return;

  const double start = filterContents_.getTime();
  if (feedTime > duration_) {
    // The moles are read before the end time changes, as the new flow must carry the same total:
    // 10 kmol over 1000 s are 0.01 kmol/s, and over 2000 s 0.005 kmol/s.
    const double moles = motherLiquorStream_->getTotalMoles();
    motherLiquorStream_->setEndTime(start + feedTime);
    motherLiquorStream_->setMoleFlowRate(flowOverTime(moles, feedTime));
    if (!timeProfile_.isEmpty()) {
      const double first = timeProfile_[0];
      // Stretches the profile about its first point. With a first time of 100 s, a duration of
      // 1000 s and a feed time of 2000 s, a point at 600 s moves to 1100 s. The division needs the
      // old duration_, so that is replaced afterwards.
      for (double& t : timeProfile_) t = first + (t - first) * feedTime / duration_;
    }
    duration_ = feedTime;
    // The odd entries are the end states of the pairs.
    for (int i = 1; i < contentsStates_.getCount(); i += 2) contentsStates_[i].setTime(startTime_ + duration_);
  }
  const double slurryMoles = slurryStream_->getTotalMoles();
  slurryStream_->setEndTime(start + feedTime);
  slurryStream_->setMoleFlowRate(flowOverTime(slurryMoles, feedTime));
  // Entry 1 is the source's end state. A feed faster than the filtration ends before the batch
  // does.
  contentsStates_[1].setTime(startTime_ + feedTime);
  slurryTransferTime_ = feedTime;
}

void BatchFilterModel::runConstantRate() {
  Contents slurry, motherLiquor, cake;
  if (splitSlurry(1.0, slurry, motherLiquor, cake) == 1) return;
  const double flowRate = slurryCharge_.getFlowRate();
  if (usable(flowRate)) {
    // A given rate is molar, so 10 kmol at 0.01 kmol/s take 1000 s. The default rate is a volume
    // flow, which is why the other branch needs the slurry's volume first.
    duration_ = slurry.getMoles() / flowRate;
  } else {
    const double density = measuredDensity(slurry);
    const double volume = density > 0.0 ? slurry.getMoles() / density : slurry.getVolume();
    const double volumeFlow = getDefault(kVolumeFlowDefault);
    duration_ = volumeFlow > 0.0 ? volume / volumeFlow : 0.0;
    addMessage(kMessageNoSlurryFlowRate);
    addResult("Flow Rate", "Default", "VolumeFlowRate", volumeFlow, 0.0, 0.0);
  }
  filterAtConstantRate(slurry, motherLiquor, cake);
  // Read after the filtration, which may have cut duration_ at a pressure or depth limit; feed and
  // filtration end together.
  slurryTransferTime_ = duration_;
  if (dropMoveOverNoTime(slurry)) return;
  createSlurryStream(slurry);
  createMotherLiquorStream(motherLiquor);
  reportAverageParticleSize(cake);
  recordStates(slurry, motherLiquor, cake);
}

void BatchFilterModel::runGivenTime() {
  Contents slurry, motherLiquor, cake;
  if (splitSlurry(1.0, slurry, motherLiquor, cake) == 1) return;
  slurryTransferTime_ = calculateSlurryTransferTime(slurry);
  // 0 means that no time was given. The default is set before the comparison with the feed, so it
  // is lengthened by a slow feed as well.
  if (duration_ == 0.0) {
    duration_ = getDefault(kFiltrationTimeDefault);
    addMessage(kMessageNoFiltrationTime);
    addResult("Nutsche Filtration Time", "Default", "Time", duration_, 0.0, 0.0);
  }
  if (slurryTransferTime_ > duration_) {
    addMessage(kMessageFiltrationShorterThanFeed);
    // The filtration cannot end before the slurry is in: 600 s with a feed of 900 s become 900 s.
    duration_ = slurryTransferTime_;
  }
  if (dropMoveOverNoTime(slurry)) return;
  reportAverageParticleSize(cake);
  createSlurryStream(slurry);
  createMotherLiquorStream(motherLiquor);
  recordStates(slurry, motherLiquor, cake);
}

void BatchFilterModel::runFeedTime() {
  Contents slurry, motherLiquor, cake;
  if (splitSlurry(1.0, slurry, motherLiquor, cake) == 1) return;
  slurryTransferTime_ = calculateSlurryTransferTime(slurry);
  // The filtration lasts as long as the feed, plus the extra time when that is switched on.
  duration_ = slurryTransferTime_ + (extraTimeOn_ ? extraTime_ : 0.0);
  if (dropMoveOverNoTime(slurry)) return;
  createSlurryStream(slurry);
  reportAverageParticleSize(cake);
  createMotherLiquorStream(motherLiquor);
  recordStates(slurry, motherLiquor, cake);
}

// Runs the wash charges through a SubModelFeed first and then filters the slurry together with the
// washed filter contents. Without wash charges it falls back to the feed time mode.
void BatchFilterModel::runWithWash() {
  if (washCharges_.isEmpty()) {
    addMessage(kMessageNoWashCharges);
    runFeedTime();
    return;
  }
  SubModelFeed feed;
  feed.setOperation(operation_);
  feed.setBatchNumber(batchNumber_);
  feed.setContents(filterContents_);
  feed.setChargeSpecs(washCharges_);
  feed.run();
  const Array<Contents>& fed = *feed.getContentsStates();
  const Contents filterBeforeWash = fed.getCount() > 0 ? fed[0] : filterContents_;
  // The first two states of the feed are the filter before and after the washes. Taking the second
  // lets splitSlurry include the wash material in its mixture.
  if (fed.getCount() > 1) filterContents_ = fed[1];
  const double washTime = usable(feed.getDuration()) ? feed.getDuration() : 0.0;
  const Array<Contents> washSources = feed.getSourceStates();
  passThroughStates_.append(feed.getPassThroughStates());
  // Replaces the stream list; slurry and mother liquor are added later, by runModelType.
  streams_ = *feed.getStreams();
  utilities_ = *feed.getUtilities();
  appendResults(feed);
  // Washes and slurry are taken as running side by side from the same start, so the filter goes
  // back to its time before the washes. The duration is then the longer of the two: 1200 s of wash
  // and 900 s of slurry give 1200 s.
  filterContents_.setTime(filterBeforeWash.getTime());

  Contents slurry, motherLiquor, cake;
  const bool nothingToFilter = splitSlurry(1.0, slurry, motherLiquor, cake) == 1;
  if (!nothingToFilter) {
    slurryTransferTime_ = calculateSlurryTransferTime(slurry);
    duration_ = std::max(slurryTransferTime_, washTime);
    if (!dropMoveOverNoTime(slurry)) {
      createSlurryStream(slurry);
      createMotherLiquorStream(motherLiquor);
      reportAverageParticleSize(cake);
      recordStates(slurry, motherLiquor, cake);
    }
  }
  // The washes came into the filter: its pair starts from what it held before them.
  if (contentsStates_.getCount() > 2) contentsStates_[2] = filterBeforeWash;
  // Appended after the filter's start state was replaced by position. This also happens when there
  // was nothing to filter, so the wash sources are still reported.
  contentsStates_.append(passThroughStates_);
  contentsStates_.append(washSources);
}

// A molar density (kmol/m3), since the callers divide moles by it. 0 means that none is measured,
// and they then use the material's own volume.
double BatchFilterModel::measuredDensity(const Material& material) const {
  if (!operation_) return 0.0;
  return operation_->getMeasuredDensity(filterUnit(), material.getTransferMolecularWeight());
}

double BatchFilterModel::filtrateViscosity(const Contents& motherLiquor) const {
  const double measured = operation_ ? operation_->getMeasuredViscosity(filterUnit()) : 0.0;
  return measured != 0.0 ? measured : motherLiquor.getViscosity();
}

// A unit that is missing or has no area given leads to the default. An area of 0 is passed on as
// it is, so the callers guard their divisions.
double BatchFilterModel::filterArea() {
  const EquipmentUnit* unit = filterUnit();
  double area = unit ? unit->getSurfaceArea() : kNotGiven;
  if (area == kNotGiven) {
    area = getDefault(kAreaDefault);
    addMessage(kMessageNoArea);
    addResult("Filter Area", "Default", "Area", area, 0.0, 0.0);
  }
  return area;
}

// Mass density of one phase, in kg/m3. With rhoC the volume comes from the moles: 2 kmol at 20
// kmol/m3 are 0.1 m3, and 200 kg in them give 2000 kg/m3. An empty phase gives 0.
double BatchFilterModel::phaseDensity(const Contents& cake, PHASE phase, double rhoC) {
  const double volume = rhoC > 0.0 ? cake.getPhaseMoles(phase) / rhoC : cake.getPhaseVolume(phase);
  return volume > 0.0 ? cake.getPhaseMass(phase) / volume : 0.0;
}

// When no moisture was given, takes it from the split cake: 30 kg of liquid with 70 kg of solids
// and cells give 30 percent. The result is stored in the rule, where cakeVolumePerSolids reads it,
// so this has to be called first.
double BatchFilterModel::cakeMoisture(const Contents& cake) {
  if (rule_.percentMoisture == kNotGiven) {
    const double liquid = cake.getPhaseMass(LIQUID1);
    const double wet = liquid + cake.getPhaseMass(CELL1) + cake.getPhaseMass(SOLID) + cake.getPhaseMass(CELL2);
    rule_.percentMoisture = wet > 0.0 ? 100.0 * liquid / wet : 0.0;
  }
  return rule_.percentMoisture;
}

// Volume of wet cake per kg of dry solids, without pores filled by gas. At 20 percent moisture,
// 2000 kg/m3 solids and 1000 kg/m3 liquid it is (80/2000 + 20/1000)/80 = 0.00075 m3/kg. A moisture
// of 100 or more, or no solid density, gives 0.
double BatchFilterModel::cakeVolumePerSolids(double rhoS, double rhoL) const {
  const double m = rule_.percentMoisture;
  if (!(m < 100.0) || !(rhoS > 0.0)) return 0.0;
  const double liquid = rhoL > 0.0 ? m / rhoL : 0.0;
  return ((100.0 - m) / rhoS + liquid) / (100.0 - m);
}

void BatchFilterModel::defaultMediumResistance() {
  if (mediumResistance_ != 0.0) return;
  mediumResistance_ = getDefault(kMediumResistanceDefault);
  addMessage(kMessageNoMediumResistance);
  addResult("Filter Medium Resistance", "Default", "InverseLength", mediumResistance_, 0.0, 0.0);
}

void BatchFilterModel::defaultCakeResistance() {
  if (resistance_ != 0.0) return;
  resistance_ = getDefault(kCakeResistanceDefault);
  addMessage(kMessageNoCakeResistance);
  addResult("Solid Flow Resistance", "Default", "FlowResistance", resistance_, 0.0, 0.0);
}

double BatchFilterModel::filtrateVolume(const Contents& motherLiquor, double rhoM) const {
  return rhoM > 0.0 ? motherLiquor.getMoles() / rhoM : motherLiquor.getVolume();
}

// Finds the time to pass the mother liquor at a fixed pressure drop, with cake and medium as
// resistances in series. A maximum depth is turned into a minimum flow rate, that rate into a
// largest filtrate volume, and a smaller volume leads to a second split. The profiles are then
// stepped evenly in volume, not in time.
void BatchFilterModel::filterAtConstantPressure(Contents& slurry, Contents& motherLiquor, Contents& cake) {
  const Contents& held = filterContents_;
  const double rhoM = measuredDensity(motherLiquor);
  double rhoC = measuredDensity(cake);
  const double rhoF = measuredDensity(held);
  const double mu = filtrateViscosity(motherLiquor);
  const double heldSolids = rhoF > 0.0 ? held.getPhaseMoles(SOLID) / rhoF : held.getPhaseVolume(SOLID);
  const double volume = filtrateVolume(motherLiquor, rhoM);
  const double area = filterArea();
  const double initialDepth = heldSolids > 0.0 && area > 0.0 ? heldSolids / area : 0.0;
  // Solids in the cake per m3 of filtrate; alpha x c x V / A is the resistance of the cake after a
  // volume V.
  const double c = volume > 0.0 ? cake.getPhaseMass(SOLID) / volume : 0.0;

  double pressure = 0.0;
  if (!pressures_.isEmpty()) {
    pressure = pressures_[0];
  } else {
    pressure = getDefault(kPressureDropDefault);
    addMessage(kMessageNoPressureDrop);
    addResult("Filter Pressure Drop", "Default", "Pressure", pressure, 0.0, 0.0);
  }
  const double s = exponent_;
  double alpha = 0.0;
  if (resistance_ != 0.0) {
    const double userPressure =
        compressibilityUnit_.empty() ? pressure : convertInternalToUserUnits(compressibilityUnit_, pressure, 1.0, 1.0);
    // The resistance grows with pressure to the power s, where the pressure counts in the unit the
    // data were fitted in. With s = 0.5, a pressure of 4 in that unit and a resistance of 3 the
    // result is 6, which is converted only afterwards. The default resistance is used without this
    // step.
    alpha = std::pow(userPressure, s) * resistance_;
    if (!resistanceUnit_.empty()) alpha = convertUserToInternalUnits(resistanceUnit_, alpha, 1.0, 1.0);
  } else {
    defaultCakeResistance();
    alpha = resistance_;
  }
  // The resistance at 1 Pa, which the depth of a compressible cake integrates over.
  const double alphaAtUnitPressure = pressure > 0.0 ? alpha / std::pow(pressure, s) : 0.0;
  defaultMediumResistance();
  const double rm = mediumResistance_;

  const bool formed = pressure > 0.0 && area > 0.0;
  // Time to pass a volume v: the cake's part grows with v squared, the medium's with v. With alpha
  // 1e10, mu 0.001, c 100, rm 1e9, area 10, pressure 1e5 and v = 1 this is 50 + 1 = 51 s.
  const auto timeAt = [&](double v) {
    return formed ? alpha * mu * c * v * v / (2.0 * area * area * pressure) + rm * mu * v / (pressure * area) : 0.0;
  };
  duration_ = timeAt(volume);
  double step = volume / kProfileSteps;

  double rhoS = phaseDensity(cake, SOLID, rhoC);
  double rhoL = phaseDensity(cake, LIQUID1, rhoC);
  cakeMoisture(cake);
  double v = cakeVolumePerSolids(rhoS, rhoL);

  if (maximumCakeDepth_ > 0.0) {
    const double divisor = (maximumCakeDepth_ - initialDepth) * alpha * mu;
    if (divisor > 0.0 && area > 0.0) {
      // The flow rate at which the cake would reach its maximum depth, with the medium neglected.
      // With the numbers above, 0.00075 m3/kg and 0.005 m left to fill it is 750/50000 = 0.015
      // m3/s. The flow falls as the cake grows, so the higher minimum stops first: a lower given
      // minimum is raised to this one, a higher one stays.
      const double depthRate = v * pressure * area / divisor;
      if (minimumFlowRate_ > 0.0 && depthRate > minimumFlowRate_) {
        addMessage(kMessageMinimumFlowBelowDepthRate);
        minimumFlowRate_ = depthRate;
      } else if (depthRate > 0.0 && minimumFlowRate_ == 0.0) {
        minimumFlowRate_ = depthRate;
      }
    } else {
      maximumCakeDepth_ = 0.0;
    }
  }
  double limitVolume = 0.0;
  if (minimumFlowRate_ > 0.0) {
    if (!(area > 0.0)) {
      minimumFlowRate_ = 0.0;
    } else if (rm * mu / area >= pressure / minimumFlowRate_) {
      addMessage(kMessageMediumBelowMinimumFlow);
      minimumFlowRate_ = 0.0;
    } else if (mu * c * alpha > 0.0) {
      // Solves the rate equation for the volume at which the flow has fallen to the minimum. With
      // 0.015 m3/s and the numbers above: (6.667e6 - 1e5) x 100 / 1e9 = 0.657 m3.
      limitVolume = (pressure / minimumFlowRate_ - rm * mu / area) * area * area / (mu * c * alpha);
    } else {
      minimumFlowRate_ = 0.0;
    }
  }
  if (limitVolume > 0.0 && limitVolume < volume) {
    // The filtration stops early, so slurry, liquor and cake are split again for that share, and
    // the cake densities follow from the new cake.
    splitSlurry(limitVolume / volume, slurry, motherLiquor, cake);
    step = limitVolume / kProfileSteps;
    rhoC = measuredDensity(cake);
    rhoS = phaseDensity(cake, SOLID, rhoC);
    rhoL = phaseDensity(cake, LIQUID1, rhoC);
    v = cakeVolumePerSolids(rhoS, rhoL);
  }

  double lastTime = 0.0;
  for (int j = 0; j <= kProfileSteps; ++j) {
    const double vj = j * step;
    lastTime = timeAt(vj);
    // Half the cake resistance gives the mean flow from the start, volume over time; the example
    // of 51 s for 1 m3 gives 0.0196 m3/s.
    const double meanDivisor = (0.5 * alpha * c * vj / area + rm) * mu / area;
    const double meanRate = formed && meanDivisor > 0.0 ? pressure / meanDivisor : 0.0;
    timeProfile_.add(startTime_ + lastTime);
    flowRateProfile_.add(meanRate);
    // The depth follows the rate at this volume, not the mean rate up to it.
    const double rateDivisor = mu * (alpha * c * vj / area + rm);
    const double rate = formed && rateDivisor > 0.0 ? pressure * area / rateDivisor : 0.0;
    // What the medium does not use up of the pressure acts on the cake.
    const double cakePressure = pressure - rm * mu * rate / area;
    // The resistance varies through a compressible cake as the pressure to the power s, and
    // integrating over the pressure gives P^(1-s)/(1-s). The depth stays 0 where the rate or the
    // cake's pressure is not above 0, as at the start.
    double depth = 0.0;
    if (rate > 0.0 && mu > 0.0 && alphaAtUnitPressure > 0.0 && cakePressure > 0.0)
      depth = std::pow(cakePressure, 1.0 - s) / (1.0 - s) * area / (rate * mu * alphaAtUnitPressure) * v;
    if (depth < kTiny) depth = 0.0;
    depthProfile_.add(depth + initialDepth);
  }
  addResult("Cake Depth", "Calculated", "Length", depthProfile_[depthProfile_.getCount() - 1], 0.0, 0.0);
  // Matters after an early stop: the last point is then the time at the limit volume, while
  // duration_ still holds the time for the whole.
  if (duration_ > lastTime) duration_ = lastTime;
}

// Filters at the fixed flow that empties the slurry in the duration_ set by the caller. The
// pressure drop rises as the cake grows, and a maximum pressure or depth may shorten the time.
// evaluate, cakeDrop and depthAt capture by reference, so they follow t and the contents when
// these change.
void BatchFilterModel::filterAtConstantRate(Contents& slurry, Contents& motherLiquor, Contents& cake) {
  const double feedTime = duration_;
  defaultMediumResistance();
  const Contents& held = filterContents_;
  double rhoC = measuredDensity(cake);
  double rhoM = measuredDensity(motherLiquor);
  const double heldSolids = rhoC > 0.0 ? held.getPhaseMoles(SOLID) / rhoC : held.getPhaseVolume(SOLID);
  const double area = filterArea();
  const double initialDepth = heldSolids > 0.0 && area > 0.0 ? heldSolids / area : 0.0;
  double volume = filtrateVolume(motherLiquor, rhoM);
  const double c = volume > 0.0 ? cake.getPhaseMass(SOLID) / volume : 0.0;
  const double mu = filtrateViscosity(motherLiquor);
  const double n = unitFactor(compressibilityUnit_, true);
  // Has to be taken before the default is filled in: a given resistance is in the user's unit, the
  // default already in the internal one and needs a factor of 1.
  const double o = resistance_ > 0.0 ? unitFactor(resistanceUnit_, false) : 1.0;
  defaultCakeResistance();
  const double s = exponent_;
  const double rm = mediumResistance_;
  double t = feedTime;

  double q = 0.0, mediumDrop = 0.0, v = 0.0, k = 0.0;
  const auto evaluate = [&]() {
    q = t > 0.0 ? volume / t : 0.0;
    v = cakeVolumePerSolids(phaseDensity(cake, SOLID, rhoC), phaseDensity(cake, LIQUID1, rhoC));
    mediumDrop = area > 0.0 ? q * mu * rm / area : 0.0;
    // Gathers what does not depend on time, so that the cake's drop is (k x tau / A^2)^(1/(1-s)).
    // With s = 0, factors of 1, alpha 1e10, mu 0.001, c 100 and q 0.001 it is 1000; after 1000 s
    // on 10 m2 the drop is 10000 Pa.
    k = std::pow(n, s) * resistance_ * o * (1.0 - s) * mu * c * q * q;
  };
  const auto cakeDrop = [&](double tau) {
    return area > 0.0 && k * tau > 0.0 ? std::pow(k * tau / (area * area), 1.0 / (1.0 - s)) : 0.0;
  };
  // A / (alpha_c mu Q) x dPc(tau) x v, which is the cake made so far whatever s is.
  const auto depthAt = [&](double tau) { return (area > 0.0 ? c * q * tau * v / area : 0.0) + initialDepth; };

  // Must precede evaluate, which reads the moisture from the rule for the cake's volume.
  cakeMoisture(cake);
  evaluate();
  if (maximumPressureDrop_ > 0.0) {
    // The medium alone takes up the allowed pressure at this flow, so the limit cannot be kept and
    // is dropped with a message.
    if (mediumDrop >= maximumPressureDrop_) {
      addMessage(kMessageMediumReachesMaximumPressure);
      maximumPressureDrop_ = 0.0;
    } else if (mediumDrop + cakeDrop(t) > maximumPressureDrop_ && k > 0.0) {
      // Inverts cakeDrop for the time at which cake and medium together reach the maximum. With a
      // medium drop of 100 Pa, a maximum of 6000 Pa and the k above: 5900 x 100 / 1000 = 590 s.
      t = std::pow(maximumPressureDrop_ - mediumDrop, 1.0 - s) * area * area / k;
    }
  }
  if (maximumCakeDepth_ > 0.0) {
    if (initialDepth >= maximumCakeDepth_) {
      addMessage(kMessageCakeAlreadyAtMaximumDepth);
      // A limit the held solids already reach is dropped, not taken as an immediate stop.
      maximumCakeDepth_ = 0.0;
    } else if (depthAt(t) > maximumCakeDepth_ && v * c * q > 0.0) {
      // Tested with the time the pressure limit may have shortened, so the earlier of the two
      // stops counts. With 0.003 m to fill, 0.00075 m3/kg, c 100, q 0.001 and 10 m2 it is 400 s.
      t = (maximumCakeDepth_ - initialDepth) * area / (v * c * q);
    }
  }
  duration_ = t;
  if (t < feedTime) {
    // At a constant rate the share of slurry filtered equals the share of time: 590 of 1000 s
    // leave 0.59 of it. Volume and rate are then evaluated again from the new split.
    splitSlurry(feedTime > 0.0 ? t / feedTime : 0.0, slurry, motherLiquor, cake);
    rhoC = measuredDensity(cake);
    rhoM = measuredDensity(motherLiquor);
    volume = filtrateVolume(motherLiquor, rhoM);
    evaluate();
  }
  const double step = t / kProfileSteps;
  // From here on the list is an output, the pressure at each profile point.
  pressures_.removeAll();
  timeProfile_.add(startTime_);
  depthProfile_.add(initialDepth);
  // At the start there is no new cake, so the medium alone resists; the depth is that of the
  // solids held before.
  pressures_.add(mediumDrop);
  for (int j = 1; j <= kProfileSteps; ++j) {
    const double tau = j * step;
    pressures_.add(mediumDrop + cakeDrop(tau));
    timeProfile_.add(startTime_ + tau);
    depthProfile_.add(depthAt(tau));
  }
  addResult("Cake Depth", "Calculated", "Length", depthProfile_[depthProfile_.getCount() - 1], 0.0, 0.0);
}

}  // namespace bw
