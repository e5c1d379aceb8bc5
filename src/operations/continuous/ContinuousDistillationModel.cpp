/*
 * Splits a feed into distillate and bottoms, then works out the heat duties, utilities and product
 * streams of the still. runCalculation settles pressures, temperatures and the reflux ratio in the
 * order in which they depend on each other, writing each settled value back to its member for the
 * later steps. The split follows either a named stream or a component table, and one product is
 * always the remainder of the feed. Source and receiver changes are recorded after the duties, and
 * venting and flashing of the recorded states come last.
 */
#include "operations/continuous/ContinuousDistillationModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BubblePoint.h"
#include "operations/framework/FlashCalculationOption.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kAmbientPressureDefault = 43;
constexpr long kRefluxRatioDefault = 115;
constexpr int kDistillateStreamKind = 10;
constexpr int kBottomsStreamKind = 11;
constexpr int kStillUtilityCase = 20;
constexpr long kMessagePercentsScaled = 10000429;
constexpr long kMessagePercentBelowZero = 10000916;

// The condition setters store only values that pass this test, so 0 can stand for "not given" in
// the steps that settle them. NaN fails it too.
bool isGivenCondition(double value) { return value > 0 && value != kNotGiven; }

bool isOverhead(const std::string& product) { return textoptions::distillationDestinations().is(product, "Overhead"); }

// The contents' bubble point at the pressure; 0 when they have none.
double stillBubblePointOf(const Contents& contents, double pressure) {
  const double t = contents.getBubblePointTemperature(pressure);
  return isBubblePointFound(t) ? t : 0;
}

// A null pointer stays null, meaning that no utility was chosen.
std::unique_ptr<Utility> copyOfUtility(const Utility* utility) {
  return utility ? std::make_unique<Utility>(*utility) : nullptr;
}

}  // namespace

ContinuousDistillationModel::ContinuousDistillationModel(EquipmentUnit* sourceUnit) : ContinuousModel(sourceUnit) {
  duration_ = 0;
}

ContinuousDistillationModel::~ContinuousDistillationModel() = default;

void ContinuousDistillationModel::setComponentTable(const Array<PureComponent>& components,
                                                    const Array<std::string>& products,
                                                    const Array<double>& percents) {
  components_ = components;
  // The products are filled up to the number of components because distillateByTable indexes them
  // without a bound check. The percents need no filling: boundedStillPercent reads a missing one
  // as 0.
  componentProducts_ = products;
  while (componentProducts_.getCount() < components_.getCount()) componentProducts_.add("Bottoms");
  componentPercents_.removeAll();
  // Left at 1e35, a missing percent would count as above 100 and be cut to 100 instead of being
  // taken as 0.
  for (double percent : percents) componentPercents_.add(percent == kNotGiven ? 0.0 : percent);
}

void ContinuousDistillationModel::setDefaultProduct(const std::string& product) {
  const bool known = textoptions::distillationDestinations().is(product, "Bottoms") || textoptions::distillationDestinations().is(product, "Overhead");
  // Any text that is neither product falls back to the bottoms, so later code has just two cases
  // to tell apart.
  defaultProduct_ = known ? product : "Bottoms";
}

void ContinuousDistillationModel::setNamedStream(const std::string& label, const std::string& product,
                                                 const Stream* stream) {
  namedStreamLabel_ = label;
  namedStreamProduct_ = product;
  // Only the pointer is kept, so the stream has to live until the run has read it.
  namedStream_ = stream;
}

void ContinuousDistillationModel::setBottomsOutlet(IEquipmentUnit* destination, const OutletStreamData& data) {
  bottomsDestination_ = destination;
  bottomsData_ = data;
}

void ContinuousDistillationModel::setBottomsTemperature(double temperature) {
  // A value that is not given leaves the member alone, and settleBottomsTemperature then finds
  // one.
  if (isGivenCondition(temperature)) bottomsTemperature_ = temperature;
}

void ContinuousDistillationModel::setBottomsPressure(double pressure) {
  if (isGivenCondition(pressure)) bottomsPressure_ = pressure;
}

void ContinuousDistillationModel::setReboilerUtility(const Utility* utility) {
  reboilerUtility_ = copyOfUtility(utility);
}

void ContinuousDistillationModel::setDistillateOutlet(IEquipmentUnit* destination, const OutletStreamData& data) {
  distillateDestination_ = destination;
  distillateData_ = data;
}

void ContinuousDistillationModel::setCondenserTemperature(double temperature) {
  if (isGivenCondition(temperature)) condenserTemperature_ = temperature;
}

void ContinuousDistillationModel::setCondenserPressure(double pressure) {
  if (isGivenCondition(pressure)) condenserPressure_ = pressure;
}

void ContinuousDistillationModel::setCondenserUtility(const Utility* utility) {
  condenserUtility_ = copyOfUtility(utility);
}

// The order matters: the bubble point needs the bottoms pressure, both products take the bottoms
// temperature, and both duties need the reflux ratio.
int ContinuousDistillationModel::runCalculation() {
  Contents feed = prepareFeed();
  addFeedSpecificationStreams(feed);
  calculateResidenceTime();
  setOperationTime();

  settlePressures();
  settleBottomsTemperature(feed);
  Product distillate;
  Product bottoms;
  split(feed, distillate, bottoms);
  // Both products start at the bottoms temperature. calculateCondenser later moves the distillate
  // to its own bubble point.
  distillate.contents.setTemperature(bottomsTemperature_);
  bottoms.contents.setTemperature(bottomsTemperature_);
  settleRefluxRatio();
  calculateReboiler(feed, distillate.contents);
  // Without distillate there is nothing to condense: no condenser duty or utility is worked out,
  // and a message says so.
  if (distillate.contents.getMoles() > 0)
    calculateCondenser(distillate.contents);
  else
    addMessage(10000263);

  // The feed is booked out of the source with -1. addProduct books the products into their
  // receivers with +1.
  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  addProduct(distillate, distillateDestination_, distillateData_, kDistillateStreamKind, condenserTemperature_);
  addProduct(bottoms, bottomsDestination_, bottomsData_, kBottomsStreamKind, bottomsTemperature_);
  // The copies used exist only where a selection produced one, so either may be null here.
  if (reboilerUtilityUsed_) utilities_.add(*reboilerUtilityUsed_);
  if (condenserUtilityUsed_) utilities_.add(*condenserUtilityUsed_);
  ventUnits();
  flashUnits();
  return 0;
}

// Leaves both pressures set, with the condenser never above the bottoms, since vapour flows from
// the bottoms up to the condenser. Given 120000 Pa for the bottoms and 150000 Pa for the
// condenser, both end at 120000 Pa with a message. If only one is given, the other copies it and
// is reported as a default.
void ContinuousDistillationModel::settlePressures() {
  std::string bottomsBasis = "Defined";
  std::string condenserBasis = "Defined";
  if (bottomsPressure_ > 0 && condenserPressure_ > 0) {
    if (condenserPressure_ > bottomsPressure_) {
      addMessage(10000248);
      condenserPressure_ = bottomsPressure_;
    }
  } else if (bottomsPressure_ > 0) {
    condenserPressure_ = bottomsPressure_;
    condenserBasis = "Default";
  } else if (condenserPressure_ > 0) {
    bottomsPressure_ = condenserPressure_;
    bottomsBasis = "Default";
  } else {
    // With neither given, both take the feed stream's pressure, or operation default 43 when there
    // is no feed stream.
    bottomsPressure_ = condenserPressure_ =
        feedStream_ ? feedStream_->getPressureOrAmbient() : getDefault(kAmbientPressureDefault);
    bottomsBasis = condenserBasis = "Default";
  }
  addResult("Bottoms Pressure", bottomsBasis, "Pressure", bottomsPressure_, 0, 0);
  addResult("Condenser Pressure", condenserBasis, "Pressure", condenserPressure_, 0, 0);
}

// Tries three sources in turn: the given temperature, the feed's bubble point at the bottoms
// pressure, and the feed's own temperature. Needs settlePressures to have run, or the bubble point
// would be taken at an unset pressure.
void ContinuousDistillationModel::settleBottomsTemperature(const Contents& feed) {
  if (bottomsTemperature_ > 0) {
    addResult("Bottoms Temperature", "Defined", "Temperature", bottomsTemperature_, 0, 0);
    return;
  }
  const double bubblePoint = stillBubblePointOf(feed, bottomsPressure_);
  if (bubblePoint > 0) {
    bottomsTemperature_ = bubblePoint;
    addResult("Bubble Point Temperature - Bottoms Mixture", "Calculated", "Temperature", bottomsTemperature_, 0, 0);
  } else {
    bottomsTemperature_ = feed.getTemperature();
    // Names the field that would have supplied the value, so the user can see which input was
    // missing.
    addDefaultMessage({200029, {100065}}, 10000557, "the bottoms");
    addResult("Bottoms Temperature", "Default", "Temperature", bottomsTemperature_, 0, 0);
  }
}

void ContinuousDistillationModel::split(const Contents& feed, Product& distillate, Product& bottoms) {
  // The label decides, not the stream: a label whose stream was not found still takes this path.
  if (!namedStreamLabel_.empty()) {
    splitByNamedStream(feed, distillate, bottoms);
    return;
  }
  distillate.contents = distillateByTable(feed);
  // The remainder, so whatever the table's portion does not take up ends in the bottoms and
  // nothing is lost.
  bottoms.contents = feed - distillate.contents;
}

void ContinuousDistillationModel::splitByNamedStream(const Contents& feed, Product& distillate, Product& bottoms) {
  // With no such stream the whole feed becomes distillate and the bottoms stay empty.
  if (!namedStream_) {
    addMessage(10000221);
    distillate.contents = feed;
    return;
  }
  checkNamedStreamTimes(*namedStream_);
  Contents named = createContentsFromStream(*namedStream_);
  // When the stream contains the entire feed, it is emptied here. The other product then gets the
  // full feed and the named one gets nothing.
  if (named.contains(feed)) {
    addMessage(10000222);
    named = Contents();
  }
  // The named product is what of the stream the feed holds: material the feed lacks would
  // leave the still without having entered it.
  const Contents other = feed - named;
  // Any product text other than "Overhead" makes the stream the bottoms. The two references keep
  // the assignments below the same for both cases.
  Product& namedProduct = isOverhead(namedStreamProduct_) ? distillate : bottoms;
  Product& otherProduct = isOverhead(namedStreamProduct_) ? bottoms : distillate;
  // Subtracting twice yields the share that lies in both. With 10 kmol of a component in the feed
  // and 4 in the stream, the other product gets 6 and the named one 4.
  namedProduct.contents = feed - other;
  // Tells addProduct to leave out the receiver, which the batch's own stream already supplies.
  namedProduct.named = true;
  otherProduct.contents = other;
}

// Outside 0..100 one of the products would take a negative share.
double ContinuousDistillationModel::boundedStillPercent(int i) {
  const double percent = i < componentPercents_.getCount() ? componentPercents_[i] : 0.0;
  // NaN would pass both range comparisons, so it is caught here. Infinity is also taken as 0, not
  // cut to 100.
  if (!std::isfinite(percent) || percent < 0.0) {
    addMessage(kMessagePercentBelowZero, components_[i].getCommonName(), formatGeneral(percent));
    return 0.0;
  }
  if (percent > 100.0) {
    addMessage(kMessagePercentsScaled, components_[i].getCommonName(), "the feed");
    return 100.0;
  }
  return percent;
}

// Builds the distillate from rows that each give the percent going overhead. A table percent
// refers to the product named beside it, so "Overhead" 95 sends 95 percent up and "Bottoms" 95
// sends 5. A component with an unknown product text follows the default product entirely.
Contents ContinuousDistillationModel::distillateByTable(const Contents& feed) {
  const bool overheadByDefault = isOverhead(defaultProduct_);
  Array<PureComponent> rowComponents;
  Array<double> rowPercents;
  Array<std::string> fromPhases;
  Array<std::string> toPhases;
  for (int i = 0; i < components_.getCount(); ++i) {
    double value = overheadByDefault ? 100.0 : 0.0;
    const bool up = textoptions::distillationDestinations().is(componentProducts_[i], "Overhead");
    if (up || textoptions::distillationDestinations().is(componentProducts_[i], "Bottoms")) {
      const double percent = boundedStillPercent(i);
      value = up ? percent : 100.0 - percent;
    }
    // Each component gets one row per liquid phase, with the same phase as origin and target, so
    // the split does not change its phase. Three components make six rows.
    for (const char* phase : {"LIQUID1", "LIQUID2"}) {
      rowComponents.add(components_[i]);
      rowPercents.add(value);
      fromPhases.add(phase);
      toPhases.add(phase);
    }
  }
  SubModelPhaseDistribution portion;
  portion.setContents(feed);
  portion.setComponents(rowComponents);
  portion.setDistributionPercents(rowPercents);
  portion.setFromPhases(fromPhases);
  portion.setToPhases(toPhases);
  // With an overhead default, the liquids are also named as the default phases. A bottoms default
  // needs no such setting, because what the portion leaves out falls to the bottoms by
  // subtraction.
  if (overheadByDefault) {
    Array<std::string> liquids;
    liquids.add("LIQUID1");
    liquids.add("LIQUID2");
    portion.setDefaultFromPhases(liquids);
    portion.setDefaultToPhases(liquids);
  }
  portion.setCalculationCase(1009);
  portion.run();
  appendResults(portion);
  return (*portion.getContentsStates())[1];
}

void ContinuousDistillationModel::settleRefluxRatio() {
  std::string basis = "Defined";
  // Compared with the marker alone, so a given ratio of 0 counts as defined, unlike a temperature
  // or pressure of 0.
  if (refluxRatio_ == kNotGiven) {
    refluxRatio_ = getDefault(kRefluxRatioDefault);
    basis = "Default";
  }
  addResultRow("Reflux Ratio", basis, refluxRatio_, "");
}

// The duty evaporates the distillate and its reflux and brings the feed to the bottoms
// temperature. At a ratio of 2, with 10 kmol of distillate at 40 MJ/kmol and 100 MJ to warm the
// feed, it is 3 x 40 x 10 + 100 = 1300 MJ.
void ContinuousDistillationModel::calculateReboiler(const Contents& feed, const Contents& distillate) {
  reboilerDuty_ = (refluxRatio_ + 1) * distillate.getHeatOfVaporization() * distillate.getMoles() +
                  feed.getSensibleHeat(feed.getTemperature(), bottomsTemperature_);
  if (reboilerDuty_ != 0) addResult("Heat Duty", "Calculated", "Energy", reboilerDuty_, 0, 0);
  // An empty feed ends the step before a utility is looked for.
  if (!(feed.getMoles() > 0)) return;
  // Only a message: the selection below still runs with this duty.
  if (reboilerDuty_ <= 0) addMessage(10000024);
  selectUtility(kUtilityUsageMessages, stillUtilityRequest(processUnit_, feed, reboilerDuty_, bottomsTemperature_),
                reboilerUtility_.get(), reboilerUtilityUsed_, messages_, messageCodes_);
}

// Shared by reboiler and condenser, so both requests cover the same start time and duration.
// Without a feed stream the start is 0.
UtilityRequest ContinuousDistillationModel::stillUtilityRequest(EquipmentUnit* unit, const Contents& process,
                                                                double duty, double target) const {
  UtilityRequest request = makeUtilityRequest(unit, &process, duty, target,
                                              feedStream_ ? feedStream_->getStartTime() : 0.0, duration_,
                                              kStillUtilityCase, 0, 0, kNotGiven);
  // The duties' balances know which way heat must go: a feed a hair past its boiling point
  // still needs the reboiler's heat.
  request.directionByDuty = true;
  return request;
}

// Changes the caller's distillate: its temperature becomes the bubble point at the condenser
// pressure, or the bottoms temperature when no bubble point is found.
void ContinuousDistillationModel::calculateCondenser(Contents& distillate) {
  double bubblePoint = stillBubblePointOf(distillate, condenserPressure_);
  std::string description = "Bubble Point Temperature - Condenser Mixture";
  std::string basis = "Calculated";
  if (!(bubblePoint > 0)) {
    bubblePoint = bottomsTemperature_;
    addDefaultMessage({200031, {100046}}, 10000557, "the condenser mixture");
    description = "Condenser Mixture Temperature";
    basis = "Default";
  }
  distillate.setTemperature(bubblePoint);
  // The condensate may be cooler than the bubble point but not hotter. At a bubble point of 350 K,
  // a given 360 K is cut to 350 with a message, 330 K is kept, and 0 (none given) becomes 350.
  if (condenserTemperature_ == 0) {
    condenserTemperature_ = bubblePoint;
  } else if (condenserTemperature_ > bubblePoint) {
    addMessage(10000262);
    condenserTemperature_ = bubblePoint;
  }
  addResult(description, basis, "Temperature", bubblePoint, 0, 0);

  // The utility has to be chosen for what enters the condenser, so the liquids are copied into a
  // vapour. The distillate itself keeps its liquid phases for the product stream.
  Contents vapor;
  addPhaseToContents(distillate, vapor, LIQUID1, VAPOR);
  addPhaseToContents(distillate, vapor, LIQUID2, VAPOR);
  // Negative because heat is taken out. At a ratio of 2, with 10 kmol at 40 MJ/kmol, it is -3 x 40
  // x 10 = -1200 MJ.
  condenserDuty_ = -(refluxRatio_ + 1) * distillate.getHeatOfVaporization() * distillate.getMoles();
  // Cooling below the bubble point adds its sensible heat to the duty.
  if (condenserTemperature_ != bubblePoint) condenserDuty_ += distillate.getSensibleHeat(bubblePoint, condenserTemperature_);
  addResult("Heat Duty In Condenser", "Calculated", "Energy", condenserDuty_, 0, 0);
  selectUtility(kDistillationUtilityMessages,
                stillUtilityRequest(condenserUnit_, vapor, condenserDuty_, condenserTemperature_),
                condenserUtility_.get(), condenserUtilityUsed_, messages_, messageCodes_);
}

void ContinuousDistillationModel::addProduct(const Product& product, IEquipmentUnit* destination,
                                             const OutletStreamData& data, int kind, double temperature) {
  Stream stream;
  // An empty product makes no stream, but unless it is the named one its receiver still gets a
  // record, with a null stream.
  const bool made = product.contents.getMoles() > 0;
  if (made) {
    stream = makeTimedProductStream(product.contents, true, processUnit_, data);
    // The named stream reaches its unit already; the still's copy names no receiver.
    if (destination && !product.named) stream.setToUnits(EquipmentUnitList(destination));
    // The stream leaves at the temperature passed in. For the distillate this is the condenser
    // temperature, which can be below the bubble point its contents were set to.
    stream.setTemperature(temperature);
    stream.setIconLocation(kind == kDistillateStreamKind ? "1-Top" : "2-Bottom");
    stream.setDescription(getStreamDescription(processUnit_, destination, kind));
    streams_.add(stream);
  }
  // Nor does the receiver take it in: no stream of this still goes there.
  if (!product.named) recordUnitContentsChange(destination, made ? &stream : nullptr, +1);
}

void ContinuousDistillationModel::ventUnits() {
  // The states are walked in pairs, (0, 1), (2, 3) and so on, and the second of each pair is
  // vented over the time between the two. A last state without a partner is passed over.
  for (int i = 1; i < contentsStates_.getCount(); i += 2) {
    applyMeasuredPropertiesToStates();
    const double elapsed = contentsStates_[i].getTime() - contentsStates_[i - 1].getTime();
    const Stream vent = contentsStates_[i].vent(elapsed, 0.0);
    if (vent.getTotalMoles() > 0) streams_.add(vent);
  }
}

void ContinuousDistillationModel::flashUnits() {
  // The option switches off the whole step, including the change to the process unit's pressure
  // setting below.
  if (!flashCalculationOption) return;
  // The unit's default pressure is turned off before the states are equilibrated, and a message
  // names the unit because this changes its settings.
  if (processUnit_ && processUnit_->isDefaultPressureEnabled() == 1) {
    addMessage(10000328, processUnit_->getTag());
    processUnit_->disableDefaultPressure();
  }
  equilibrateStates(0, 0, nullptr);
}

}  // namespace bw
