/*
 * Works out one batch of filtration through a membrane unit, from the material waiting in the feed
 * vessel to the streams and before/after states it leaves behind. The setters only store and
 * normalise inputs; calculate then charges the buffer, applies the yields, splits the feed,
 * settles time and flux, and divides the retentate, in that order, because each step reads what
 * the one before left in the members. The duration has to be final before states and streams are
 * built, since both are timed with it. Material is divided by subtraction from a known total, so
 * the portions add up to the feed.
 */
#include "operations/separation/BatchMembraneModel.h"

#include <algorithm>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/separation/PortionSplit.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelFeed.h"
#include "submodels/material/SubModelReactionYield.h"

namespace bw {

namespace {

constexpr long kMessageNoFeedVolume = 10000387;
constexpr long kMessageNoMembraneArea = 10000389;
constexpr long kMessageNoFlux = 10000390;
constexpr long kMessageChargingLonger = 10000391;
constexpr long kMessageNoRecyclePercentage = 10000522;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

constexpr long kRecyclePercentageDefault = 271;
// Serves twice: as the slack when a concentration factor is compared with 1, and as the amount of
// moles below which a lost permeate or bleed is not worth a message.
constexpr double kMembraneTiny = 1e-9;

// Operation defaults of a filter kind: area (m2) and flux (m3/(m2 s)); 0 names none.
long membraneAreaDefaultOf(const std::string& kind) {
  // The match is case-sensitive, so "ultrafilter" gets 0 and the caller then uses an area of 0
  // instead of a default.
  if (kind == "Ultrafilter") return 128;
  if (kind == "Microfilter") return 129;
  if (kind == "Diafilter") return 130;
  return 0;
}

long membraneFluxDefaultOf(const std::string& kind) {
  if (kind == "Ultrafilter") return 122;
  if (kind == "Microfilter") return 123;
  if (kind == "Diafilter") return 124;
  return 0;
}

std::string membranePhaseName(const std::string& name) {
  // Answers the upper-case spelling from the list, not the caller's text, so "solid" becomes
  // "SOLID". Every other text, "LIQUID" and the empty one included, falls through to "LIQUID1".
  for (const char* known : {"VAPOR", "GAS", "LIQUID2", "SOLID"})
    if (equalsIgnoreCase(name, known)) return known;
  return "LIQUID1";
}

std::string membraneDestination(const std::string& text) {
  return textoptions::membraneDestinations().is(text, "Permeate") ? "Permeate" : "Retentate";
}

// Percent of a row that goes to the permeate.
double percentToPermeate(double percent, const std::string& destination) {
  // A row of 30 percent to the retentate means 70 percent to the permeate. After this step all
  // percents have one meaning and the split needs no destination.
  return destination == "Permeate" ? percent : 100.0 - percent;
}

int shortestOf(std::initializer_list<int> counts) { return std::min(counts); }

}  // namespace

// Zero stands for a time nobody gave; workOutTimeAndFlux tests for exactly this value before it
// computes one.
BatchMembraneModel::BatchMembraneModel() { duration_ = 0.0; }

void BatchMembraneModel::setComponentSplit(const Array<PureComponent>& components,
                                           const Array<std::string>& phaseNames, const Array<double>& percents,
                                           const Array<std::string>& destinations) {
  // Each call replaces the earlier rows. The four lists are read by a common index, so they must
  // be cleared and filled together; split passes these same lists on for the concentration rows to
  // be added.
  components_.removeAll();
  phaseNames_.removeAll();
  percents_.removeAll();
  destinations_.removeAll();
  const int rows =
      shortestOf({components.getCount(), phaseNames.getCount(), percents.getCount(), destinations.getCount()});
  for (int i = 0; i < rows; ++i) {
    components_.add(components[i]);
    phaseNames_.add(membranePhaseName(phaseNames[i]));
    percents_.add(percents[i]);
    destinations_.add(membraneDestination(destinations[i]));
  }
}

void BatchMembraneModel::setConcentrationFactor(double factor) {
  // A refused factor leaves the earlier one in place: 0.99 is ignored, while 0.9999999995 passes
  // and is then rounded to 1.
  if (!isGivenValue(factor) || factor < 1.0 - kMembraneTiny) return;
  // The snap to exactly 1.0 matters because split compares the factor with == to decide whether
  // unlisted components pass.
  concentrationFactor_ = std::abs(factor - 1.0) <= kMembraneTiny ? 1.0 : factor;
}

void BatchMembraneModel::setCellSplit(const Array<std::string>& names, const Array<double>& percents,
                                      const Array<std::string>& destinations) {
  cellNames_.removeAll();
  cellPercents_.removeAll();
  cellDestinations_.removeAll();
  const int rows = shortestOf({names.getCount(), percents.getCount(), destinations.getCount()});
  for (int i = 0; i < rows; ++i) {
    cellNames_.add(equalsIgnoreCase(names[i], "CELL2") ? "CELL2" : "CELL1");
    cellPercents_.add(percents[i]);
    cellDestinations_.add(membraneDestination(destinations[i]));
  }
}

void BatchMembraneModel::setFiltrationTime(double time) {
  // A time that is not usable is dropped without a message, so the run still sees 0 and works the
  // time out itself.
  if (usable(time)) duration_ = time;
}

void BatchMembraneModel::setPermeateFlux(double flux) {
  if (usable(flux)) permeateFlux_ = flux;
}

void BatchMembraneModel::setPermeateStreamFields(long categoryID, const std::string& label,
                                                 const std::string& companyCode) {
  permeateFields_ = {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

void BatchMembraneModel::setRetentateStreamFields(long categoryID, const std::string& label,
                                                  const std::string& companyCode) {
  retentateFields_ = {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

int BatchMembraneModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

Contents BatchMembraneModel::chargeBuffer() {
  Contents charged;
  // Cleared before the early return, so that a run without buffer does not inherit the charging
  // time or the source states of a previous one.
  chargingTime_ = 0.0;
  sourceStates_.removeAll();
  if (bufferCharges_.isEmpty()) return charged;
  SubModelFeed feed;
  feed.setOperation(operation_);
  feed.setBatchNumber(batchNumber_);
  feed.setContents(feedVesselContents_);
  feed.setChargeSpecs(bufferCharges_);
  feed.run();
  // Held back here and appended by calculate after the model's own pairs, which keeps the feed
  // vessel's pair at the front of the states.
  sourceStates_ = feed.getSourceStates();
  // The units the buffer passes on its way keep their states too, so that they balance.
  sourceStates_.append(feed.getPassThroughStates());
  sourceStates_.append(feed.getFilterStates());
  const IEquipmentUnit* feedUnit = feedVesselContents_.getEquipmentUnit();
  for (const Stream& stream : *feed.getStreams()) {
    streams_.add(stream);
    // All streams of the charge are reported, but only those ending in the feed vessel count as
    // charged; a stream into a unit on the way would otherwise be added as material twice.
    if (feedUnit && stream.getToUnit() == feedUnit) charged += stream;
  }
  utilities_.append(*feed.getUtilities());
  appendResults(feed);
  chargingTime_ = feed.getDuration();
  // A charging time that is not given or negative counts as 0, so it can never win the comparison
  // with the filtration time in workOutTimeAndFlux.
  if (!isGivenValue(chargingTime_) || chargingTime_ < 0.0) chargingTime_ = 0.0;
  return charged;
}

void BatchMembraneModel::calculate() {
  permeate_ = retentate_ = recycle_ = bleed_ = Contents();
  Contents vapour;
  // Vapour does not go through the membrane. It is collected here and put back into the feed
  // vessel's final state, so that its mass is not lost.
  addPhaseToContents(feedVesselContents_, vapour, VAPOR, VAPOR);

  const Contents charged = chargeBuffer();
  // Vapour charged with the buffer stays in the feed vessel with the vessel's own.
  addPhaseToContents(charged, vapour, VAPOR, VAPOR);
  Contents feed = removeVaporPhase(feedVesselContents_) + removeVaporPhase(charged);
  // The sum of the two portions may carry no unit; it then takes the feed vessel's, from which it
  // is drawn.
  if (!feed.getEquipmentUnit()) feed.setEquipmentUnit(feedVesselContents_.getEquipmentUnit());

  // Yields apply only from two components up; with fewer the feed keeps its composition.
  if (yields_.getComponentCount() >= 2) {
    SubModelReactionYield reaction;
    reaction.setContents(feed);
    reaction.setProducts(yields_.getComponents());
    reaction.setProductPhases(yields_.getPhases());
    reaction.setProductYields(yields_.getValues());
    reaction.run();
    // From here on the second state of the reaction replaces the feed, so the split sees the
    // changed composition.
    feed = (*reaction.getContentsStates())[1];
    appendResults(reaction);
    markReacting(feedVesselContents_.getEquipmentUnit());
  }

  // Vapour is removed once more because the yields may have put products into that phase. The
  // negated comparison also catches a volume that is not a number.
  if (!(removeVaporPhase(feed).getVolume() > 0.0)) {
    addMessage(kMessageNoFeedVolume);
    // Nothing reaches the membrane, but the buffer was charged: the feed vessel keeps it.
    if (feedVesselContents_.getEquipmentUnit() && (charged.getMoles() > 0.0 || !sourceStates_.isEmpty())) {
      contentsStates_.add(feedVesselContents_);
      Contents kept = feed + vapour;
      // Only the charging time passes for the vessel, as there is no filtration to wait for.
      kept.setTime(feedVesselContents_.getTime() + chargingTime_);
      contentsStates_.add(kept);
      contentsStates_.append(sourceStates_);
    }
    return;
  }

  split(feed);
  double permeateVolume = 0.0;
  // The volume that sets the filtration time is that of the condensed phases and both cell phases;
  // vapour is not counted.
  for (PHASE phase : {LIQUID2, LIQUID1, SOLID, CELL1, CELL2}) permeateVolume += permeate_.getPhaseVolume(phase);
  workOutTimeAndFlux(permeateVolume, membraneArea());

  const bool feedAndBleed = isFeedAndBleed();
  // The whole retentate returns unless divideRetentate cuts it down. That method scales this copy,
  // so the assignment has to come first.
  recycle_ = retentate_;
  if (feedAndBleed) divideRetentate();
  if (!(duration_ > 0.0) || !isGivenValue(duration_)) {
    // A stream over no time carries nothing: rather than lose material, all of F returns.
    duration_ = 0.0;
    if (permeate_.getMoles() > kMembraneTiny || bleed_.getMoles() > kMembraneTiny)
      addMessage(kMessageNothingMovedOverNoTime, "the membrane");
    permeate_ = Contents();
    retentate_ = recycle_ = feed;
    bleed_ = Contents();
  }

  const double start = feedVesselContents_.getTime();
  const double end = start + duration_;
  contentsStates_.add(feedVesselContents_);
  Contents feedAfter = feedVesselContents_;
  // Subtracting the contents from their own copy empties the vessel of material; then what came
  // back and the vapour go in. With 60 kmol recycled and 2 kmol of vapour the vessel ends with 62
  // kmol.
  feedAfter -= feedVesselContents_;
  feedAfter += recycle_;
  feedAfter += vapour;
  feedAfter.setTime(end);
  contentsStates_.add(feedAfter);
  // The membrane unit holds nothing back: its contents are the same before and after, and only the
  // time moves on.
  addUnchangedPair(contentsStates_, membraneUnitContents_, membraneUnitContents_.getTime(),
                   membraneUnitContents_.getTime() + duration_);
  contentsStates_.add(permeateDestinationContents_);
  Contents permeateAfter = permeateDestinationContents_ + permeate_;
  permeateAfter.setTime(permeateDestinationContents_.getTime() + duration_);
  contentsStates_.add(permeateAfter);
  // The retentate destination gets a pair only in feed and bleed mode, even if the bleed turned
  // out empty; in the other modes nothing is sent there.
  if (feedAndBleed) {
    contentsStates_.add(retentateDestinationContents_);
    Contents bleedAfter = retentateDestinationContents_ + bleed_;
    bleedAfter.setTime(retentateDestinationContents_.getTime() + duration_);
    contentsStates_.add(bleedAfter);
  }
  contentsStates_.append(sourceStates_);
  addStreams(feed, start);
}

void BatchMembraneModel::split(const Contents& feed) {
  // Must run before the percents are converted below, so that the rows it adds are converted too.
  // It looks at what the feed vessel held at the start, not at the charged buffer.
  appendConcentrationRows(feedVesselContents_, concentrationFactor_, membraneDestination(otherComponentsDestination_),
                          components_, phaseNames_, percents_, destinations_);
  Array<double> toPermeate;
  for (int i = 0; i < components_.getCount(); ++i) toPermeate.add(percentToPermeate(percents_[i], destinations_[i]));

  Array<std::string> defaultPhases;
  // The list of phases stays empty unless the factor is exactly 1 and the other components go to
  // the permeate.
  if (concentrationFactor_ == 1.0 && textoptions::membraneDestinations().is(otherComponentsDestination_, "Permeate"))
    for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) defaultPhases.add(phase);

  const Array<double> cellToPermeate =
      cellPercentsSentOn(cellNames_, cellPercents_, cellDestinations_, "Permeate",
                         textoptions::membraneDestinations().is(otherCellsDestination_, "Permeate"));
  permeate_ = splitOffPortion(*this, feed, components_, toPermeate, phaseNames_, defaultPhases, cellToPermeate);
  // The retentate is the remainder, so permeate and retentate always add up to the feed whatever
  // the rows say.
  retentate_ = feed - permeate_;
}

double BatchMembraneModel::membraneArea() {
  const EquipmentUnit* unit = holdingUnitOf(membraneUnitContents_);
  const double area = unit ? unit->getMembraneArea() : kNotGiven;
  // An area of the unit itself wins. Without one a message and a result row tell that the default
  // was used, or 0 for a kind that has none.
  if (area != kNotGiven && area > 0.0) return area;
  addMessage(kMessageNoMembraneArea);
  const long id = membraneAreaDefaultOf(filterKind_);
  const double fallback = id != 0 ? getDefault(id) : 0.0;
  addResult("Membrane Area", "Default", "Area", fallback, 0.0, 0.0);
  return fallback;
}

void BatchMembraneModel::workOutTimeAndFlux(double permeateVolume, double area) {
  // A given time is never replaced here. Example: 2 m3 of permeate at 1e-5 m3/(m2 s) through 20 m2
  // take 2 / 1e-5 / 20 = 10000 s.
  if (duration_ == 0.0 && permeateFlux_ > 0.0 && area > 0.0) duration_ = permeateVolume / permeateFlux_ / area;
  // Reached only when neither time nor flux is known. A given flux with an area of 0 skips this
  // block and leaves the time at 0, which calculate treats as nothing filtered.
  if (duration_ == 0.0 && permeateFlux_ == 0.0) {
    const long id = membraneFluxDefaultOf(filterKind_);
    permeateFlux_ = id != 0 ? getDefault(id) : 0.0;
    addMessage(kMessageNoFlux);
    if (area > 0.0 && permeateFlux_ > 0.0) duration_ = permeateVolume / area / permeateFlux_;
    addResult("Permeate Flux Rate", "Default", "VolumeFluxRate", permeateFlux_, 0.0, 0.0);
  }
  // Filtration cannot end before the buffer is in. With 3.6 m3, 10 m2 and 7200 s of charging the
  // flux falls to 3.6 / 7200 / 10 = 5e-5, even where a higher one was given.
  if (chargingTime_ > duration_) {
    addMessage(kMessageChargingLonger);
    duration_ = chargingTime_;
    // The flux is a volume per area and time in internal units, as the default is: it is
    // converted without a density.
    permeateFlux_ = area > 0.0 ? permeateVolume / duration_ / area : kNotGiven;
    addResult("Permeate Flux Rate", "Calculated", "VolumeFluxRate", permeateFlux_, 0.0, 0.0);
  }
}

bool BatchMembraneModel::isFeedAndBleed() {
  // Answers a question but may also overwrite the mode: a diafilter always concentrates, and so
  // does another filter whose retentate goes back to the feed vessel itself, as there is no second
  // vessel to bleed into.
  if (equalsIgnoreCase(filterKind_, "Diafilter")) {
    mode_ = "Batch Concentration";
  } else if (equalsIgnoreCase(filterKind_, "Ultrafilter") || equalsIgnoreCase(filterKind_, "Microfilter")) {
    const EquipmentUnit* returnUnit = holdingUnitOf(retentateDestinationContents_);
    const EquipmentUnit* feedUnit = holdingUnitOf(feedVesselContents_);
    if (returnUnit && feedUnit && returnUnit->getId() == feedUnit->getId()) mode_ = "Batch Concentration";
  }
  return textoptions::membraneModes().is(mode_, "Feed and Bleed");
}

void BatchMembraneModel::divideRetentate() {
  // Only the two named kinds have a default. For others the percentage stays not given and is read
  // as 100 below, so everything returns and the bleed is empty.
  if (recyclePercentage_ == kNotGiven) {
    addMessage(kMessageNoRecyclePercentage);
    if (filterKind_ == "Ultrafilter" || filterKind_ == "Microfilter")
      recyclePercentage_ = getDefault(kRecyclePercentageDefault);
    addResultRow("feed and bleed recycle percentage", "Default", recyclePercentage_, "%");
  }
  // Never more than the retentate returns, and never less than none: no mass is made.
  const double percent = std::clamp(isGivenValue(recyclePercentage_) ? recyclePercentage_ : 100.0, 0.0, 100.0);
  // Scales the copy of the retentate that calculate made. Example: 80 percent of 50 kmol returns
  // 40 kmol, and the subtraction leaves 10 kmol as bleed.
  recycle_.setMoles(retentate_.getMoles() * percent / 100.0);
  bleed_ = retentate_ - recycle_;
}

void BatchMembraneModel::addStreams(const Contents& feed, double start) {
  IEquipmentUnit* feedUnit = feedVesselContents_.getEquipmentUnit();
  IEquipmentUnit* membraneUnit = membraneUnitContents_.getEquipmentUnit();
  IEquipmentUnit* permeateUnit = permeateDestinationContents_.getEquipmentUnit();
  IEquipmentUnit* bleedUnit = retentateDestinationContents_.getEquipmentUnit();
  // Leaves out the whole " to ..." part when there is no destination unit, so the description
  // still reads as a sentence.
  const auto toPart = [&](const IEquipmentUnit* unit) { return unit ? " to " + unit->getTag() : std::string(); };
  const auto add = [&](const Contents& material, IEquipmentUnit* from, IEquipmentUnit* to, const char* icon,
                       const std::string& description, const StreamFields* fields) {
    // An empty portion or a run without duration makes no stream; a flow over zero time would have
    // no value.
    if (!(material.getMoles() > 0.0) || !(duration_ > 0.0)) return;
    Contents timed = material;
    timed.setTime(start);
    Stream stream = createStreamWithoutVaporOverDuration(timed, duration_);
    stream.setFromUnits(EquipmentUnitList(from));
    stream.setToUnits(EquipmentUnitList(to));
    if (icon) stream.setIconLocation(icon);
    stream.setDescription(description);
    if (fields) {
      stream.setStreamCategoryID(fields->categoryID);
      stream.setUserLabel(fields->label);
      stream.setCompanyCode(fields->companyCode);
    }
    streams_.add(stream);
  };
  const StreamFields feedFields{feedStreamSpec_.getStreamField100092(), feedStreamSpec_.getStreamLabel(),
                                feedStreamSpec_.getStreamField100091()};
  add(feed, feedUnit, membraneUnit, nullptr,
      "Transfer stream from " + tagOf(feedUnit) + " to " + tagOf(membraneUnit) + ".", &feedFields);
  add(permeate_, membraneUnit, permeateUnit, "2-Bottom",
      "Transfer stream from " + tagOf(membraneUnit) + toPart(permeateUnit) + ".", &permeateFields_);
  add(recycle_, membraneUnit, feedUnit, "1-Top",
      "Recycle stream from " + tagOf(membraneUnit) + " to " + tagOf(feedUnit) + ".", &retentateFields_);
  // The bleed passes no stream fields, so it keeps the category, label and company code a new
  // stream has.
  add(bleed_, membraneUnit, bleedUnit, "1-Top", "Bleed stream from " + tagOf(membraneUnit) + toPart(bleedUnit) + ".",
      nullptr);
}

}  // namespace bw
