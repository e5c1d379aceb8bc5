/*
 * Separates a slurry, together with what the filter already holds, into a cake and a mother
 * liquor, and records the resulting states and streams. The setters collect the specification, and
 * runCalculation fills in defaults, limits the slurry to the charged amount, splits the material,
 * settles the duration and then builds the streams. Streams come before states because
 * recordStates reads their start and end times. Two early exits, for no slurry and for a transfer
 * without a usable time, record unchanged states and make no stream.
 */
#include "submodels/material/SubModelFilter.h"

#include <algorithm>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/CakeSplit.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

constexpr long kSettlingTimeDefault = 253;
constexpr long kPercentSolidsDefault = 254;
constexpr long kPercentMoistureDefault = 255;
constexpr long kSlurryFlowDefault = 256;  // m3/s

constexpr long kMessageNothingToFilter = 10000002;
constexpr long kMessageSlurryAmountExceedsSource = 10000300;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

constexpr double kTraceKmol = 1e-9;  // what the engine holds as none

}  // namespace

// Zero stands for no filtration time given. runCalculation tests for it and later replaces the
// value with the length of the whole stage.
SubModelFilter::SubModelFilter() { duration_ = 0.0; }

void SubModelFilter::setPercentSolids(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentSolids_ = percent;
}

void SubModelFilter::setPercentMoisture(double percent) {
  // 100 is excluded because the liquid mass divides by 100 minus the moisture. At 20 percent the
  // liquid is 20 / 80 = 0.25 times the mass of retained solids and cells.
  if (percent >= 0.0 && percent < 100.0) percentMoisture_ = percent;
}

void SubModelFilter::setComponentRetention(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                                           const Array<double>& percents) {
  retentionComponents_ = components;
  retentionPercents_ = percents;
  const TextOptions& phases = textoptions::cakePhases();
  for (const std::string& name : phaseNames) {
    if (phases.is(name, "LIQUID1") || phases.is(name, "LIQUID")) {
      retentionPhases_.add(kCakeRowLiquid1);
      liquidRows_ = 1;
    } else if (phases.is(name, "LIQUID2")) {
      retentionPhases_.add(kCakeRowLiquid2);
      liquidRows_ = 1;
    } else if (phases.is(name, "SOLID")) {
      retentionPhases_.add(kCakeRowSolid);
    }
  }
  // Pads the codes for components that came without a phase name. With three components and one
  // name, the second and third become solid rows.
  for (int i = phaseNames.getCount(); i < components.getCount(); ++i) retentionPhases_.add(kCakeRowSolid);
}

void SubModelFilter::setSpecifiedAmount(double value, const std::string& unit) {
  specifiedAmountUnit_ = unit;
  // An unusable value leaves the amount at not given, which is what applyDefaults checks to decide
  // whether percentages are needed.
  if (usable(value)) specifiedAmount_ = value;
}

void SubModelFilter::setSpecifiedAmountComponents(const Array<PureComponent>& components, const Array<double>& shares,
                                                  const std::string& basis) {
  specifiedComponents_ = components;
  specifiedShares_.removeAll();
  for (double share : shares) specifiedShares_.add(share == kNotGiven ? 0.0 : share);
  // The || is evaluated before the conditional, so either match keeps the basis, in the caller's
  // own letter case.
  specifiedBasis_ = equalsIgnoreCase(basis, "mass") || equalsIgnoreCase(basis, "mole") ? basis : "Mole";
}

void SubModelFilter::setCellRetention(const Array<std::string>& names, const Array<double>& percents) {
  for (const std::string& name : names) cellNames_.add(equalsIgnoreCase(name, "CELL2") ? "CELL2" : "CELL1");
  cellPercents_ = percents;
}

void SubModelFilter::setFiltrationTime(double time) {
  if (usable(time)) duration_ = time;
}

void SubModelFilter::setSettlingTime(double time) {
  if (usable(time)) settlingTime_ = time;
}

void SubModelFilter::setFiltrateStreamFields(long categoryID, const std::string& userLabel,
                                             const std::string& companyCode) {
  filtrateCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  filtrateUserLabel_ = userLabel;
  filtrateCompanyCode_ = companyCode;
}

// Copies the members as they stand, so it must be called after applyDefaults and after the
// retention percents have been overwritten.
CakeSplitRule SubModelFilter::splitRule() const {
  CakeSplitRule rule;
  rule.removalAmount = specifiedAmount_;
  rule.removalAmountUnit = specifiedAmountUnit_;
  rule.removalBasis = specifiedBasis_;
  rule.removalLocation = specifiedLocation_;
  rule.removalComponents = specifiedComponents_;
  rule.removalShares = specifiedShares_;
  rule.percentSolids = percentSolids_;
  rule.percentMoisture = percentMoisture_;
  rule.liquidRows = liquidRows_ != 0;
  rule.components = retentionComponents_;
  rule.phaseCodes = retentionPhases_;
  rule.percents = retentionPercents_;
  rule.cellNames = cellNames_;
  rule.cellPercents = cellPercents_;
  return rule;
}

void SubModelFilter::applyDefaults() {
  // A specified amount determines the split by itself, so no default percentages are taken or
  // reported.
  if (specifiedAmount_ != kNotGiven) return;
  // Retention rows bring their own percents. A default here would make runCalculation overwrite
  // them all.
  if (percentSolids_ == kNotGiven && retentionComponents_.isEmpty()) {
    percentSolids_ = getDefault(kPercentSolidsDefault);
    addResultRow("Percent Solids Separated in Cake after Filtration", "Default", percentSolids_, "Percent");
  }
  if (percentMoisture_ == kNotGiven && !retentionPhases_.contains(kCakeRowLiquid1)) {
    percentMoisture_ = getDefault(kPercentMoistureDefault);
    addResultRow("Percent Moisture in Cake after Filtration", "Default", percentMoisture_, "Percent");
  }
}

void SubModelFilter::reportSettlingTime() {
  if (!isFilterDryerUnit(filterContents_.getEquipmentUnit())) return;
  // setSettlingTime drops anything not above 0, so zero here means not given. This has to run
  // before the duration is worked out, which adds the settling time.
  if (settlingTime_ == 0.0) {
    settlingTime_ = getDefault(kSettlingTimeDefault);
    addResult("Settling Time prior to filtration", "Default", "Time", settlingTime_, 0.0, 0.0);
  } else if (settlingTime_ > 0.0) {
    addResult("Settling Time prior to filtration", "Defined", "Time", settlingTime_, 0.0, 0.0);
  }
}

int SubModelFilter::runCalculation() {
  startTime_ = sourceContents_.getTime();
  applyDefaults();
  reportSettlingTime();

  // An overall percent replaces the percent of every retention row, whatever its phase: rows of 90
  // and 70 with an overall 95 both become 95.
  if (percentSolids_ >= 0.0 && percentSolids_ != kNotGiven)
    for (double& percent : retentionPercents_) percent = percentSolids_;

  Contents slurry = removeVaporPhase(sourceContents_);
  // Written as a negation so that an amount that is not a number also ends here.
  if (!(slurry.getMoles() > 0.0)) {
    addMessage(kMessageNothingToFilter);
    // With no filtration time, the charge time still moves the clock, so the unchanged after
    // states are stamped later than the before states.
    if (slurryCharge_.getChargeTime() > 0.0 && duration_ == 0.0) duration_ = slurryCharge_.getChargeTime();
    recordUnchangedStates();
    return 0;
  }

  const double amount = slurryCharge_.getAmount();
  // A percentage scales the source, so 25 percent of 40 kmol charges 10. Any other unit is
  // compared directly with the moles. An amount above what the source holds gives a message and
  // the whole slurry is used.
  if (usable(amount)) {
    if (equalsIgnoreCase(slurryCharge_.getAmountUnit(), "Percent"))
      slurry.setMoles(slurry.getMoles() * amount / 100.0);
    else if (slurry.getMoles() >= amount)
      slurry.setMoles(amount);
    else
      addMessage(kMessageSlurryAmountExceedsSource, tagOf(sourceContents_.getEquipmentUnit()));
  }

  Contents material = slurry;
  material += filterContents_;
  // The filter contents bring their own vapour into the sum, so it is removed a second time. That
  // vapour returns to the cake further down.
  material = removeVaporPhase(material);
  Contents cake;
  Contents motherLiquor;
  if (material.getMoles() > 0.0)
    splitIntoCakeAndMotherLiquor(material, splitRule(), operation_, holdingUnitOf(receiverContents_), *this, cake,
                                 motherLiquor);

  const double transferTime = slurryTransferTime(slurry, slurryCharge_, tagOf(sourceContents_.getEquipmentUnit()),
                                                getDefault(kSlurryFlowDefault), *this);
  // duration_ on the right is still the filtration time. With settling 300 s and filtration 900 s,
  // a transfer of 600 s gives 1200 s, while a transfer of 1500 s gives 1500 s.
  if (isFilterDryerUnit(filterContents_.getEquipmentUnit()) && (duration_ != 0.0 || settlingTime_ != 0.0))
    duration_ = std::max(transferTime, settlingTime_ + duration_);
  else
    duration_ = transferTime;
  // The negated range catches zero, negative, not given and not-a-number times alike. Trace
  // amounts pass, since losing them does not matter.
  if (slurry.getMoles() > kTraceKmol && !(transferTime > 0.0 && transferTime < kNotGiven)) {
    // A stream over no time carries nothing: rather than lose the slurry, nothing moves.
    addMessage(kMessageNothingMovedOverNoTime, "the slurry");
    // Keeps a not given duration from being added to the times of the after states.
    if (!(duration_ < kNotGiven)) duration_ = 0.0;
    recordUnchangedStates();
    return 0;
  }

  // Set before the vapour is merged into the cake, so both are at the same temperature. The
  // filter's before state, recorded later, carries this temperature too. With nothing split, the
  // cake has no temperature to pass on.
  if (material.getMoles() > 0.0) filterContents_.setTemperature(cake.getTemperature());
  // The cake is what the filter holds afterwards, its vapour included, even when nothing
  // was left to split.
  cake.setEquipmentUnit(filterContents_.getEquipmentUnit());
  cake.setTime(filterContents_.getTime());
  addPhaseToContents(filterContents_, cake, VAPOR, VAPOR);

  makeSlurryStream(slurry, transferTime);
  // Must precede recordStates, which stores the cake as the filter's after state.
  applyCakeSizeDistribution(cake);
  makeMotherLiquorStream(motherLiquor);
  recordStates(slurry, cake, motherLiquor, transferTime);
  streams_.add(*slurryStream_);
  streams_.add(*motherLiquorStream_);
  return 0;
}

void SubModelFilter::makeSlurryStream(const Contents& slurry, double transferTime) {
  // The bw qualifier is required: inside the class the plain name finds this method, which hides
  // the free function.
  slurryStream_ = std::make_unique<Stream>(::bw::makeSlurryStream(slurry, sourceContents_.getEquipmentUnit(),
                                                                  filterContents_.getEquipmentUnit(), slurryCharge_,
                                                                  filterContents_.getTime(), transferTime));
}

void SubModelFilter::makeMotherLiquorStream(const Contents& motherLiquor) {
  // The liquor flows over the whole stage duration, whereas the slurry stream lasts just the
  // transfer time.
  motherLiquorStream_ = std::make_unique<Stream>(::bw::makeMotherLiquorStream(
      motherLiquor, filterContents_.getEquipmentUnit(), holdingUnitOf(receiverContents_),
      specifiedContents_.getEquipmentUnit(), operation_,
      {filtrateCategoryID_, filtrateUserLabel_, filtrateCompanyCode_}, filterContents_.getTime(), duration_));
}

void SubModelFilter::applyCakeSizeDistribution(Contents& cake) {
  ::bw::applyCakeSizeDistribution(cake, cakeSizes_, *this);
}

void SubModelFilter::recordUnchangedStates() {
  auto addPair = [this](const Contents& contents) {
    // The copy is what moves forward in time, so the before state keeps its original stamp.
    Contents after(contents);
    after.addTime(duration_);
    contentsStates_.add(contents);
    contentsStates_.add(after);
  };
  addPair(sourceContents_);
  addPair(filterContents_);
  if (receiverContents_.getEquipmentUnit()) addPair(receiverContents_);
}

void SubModelFilter::recordStates(const Contents& slurry, const Contents& cake, const Contents& motherLiquor,
                                  double transferTime) {
  const double endTime = startTime_ + duration_;
  contentsStates_.add(sourceContents_);
  Contents sourceAfter = sourceContents_ - slurry;
  // The source is finished once the slurry has left, which can be earlier than the end of the
  // stage.
  sourceAfter.addTime(transferTime);
  contentsStates_.add(sourceAfter);

  contentsStates_.add(filterContents_);
  contentsStates_.add(contentsAtTime(cake, endTime));

  IEquipmentUnit* receiver = receiverContents_.getEquipmentUnit();
  // When the liquor returns to the source there is no separate receiver pair. Index 1 is the
  // source's after state added above, so the order of these additions matters. Its time moves from
  // the end of the transfer to the end of the stage, when the liquor is back.
  if (receiver && receiver == sourceContents_.getEquipmentUnit()) {
    contentsStates_[1].setTime(endTime);
    contentsStates_[1] += motherLiquor;
  } else if (receiver) {
    // Aligns the receiver with the start of the stage, whatever time its contents carried.
    Contents before = contentsAtTime(receiverContents_, startTime_);
    Contents after = before + motherLiquor;
    after.addTime(duration_);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }

  if (!isFilterDryerUnit(filterContents_.getEquipmentUnit())) return;
  // These pairs take their times from the streams, so both streams must exist by now.
  if (slurryCharge_.getContentsUnit100078())
    addUnchangedPair(contentsStates_, slurryCharge_.getContents100078(), slurryStream_->getStartTime(),
                     slurryStream_->getEndTime());
  if (specifiedContents_.getEquipmentUnit())
    addUnchangedPair(contentsStates_, specifiedContents_, motherLiquorStream_->getStartTime(),
                     motherLiquorStream_->getEndTime());
}

}  // namespace bw
