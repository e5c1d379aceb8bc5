/*
 * Splits the slurry of one vessel into a cake that stays and a mother liquor that leaves, and
 * records the states and the stream of that batch. The setters drop unusable input, so a member
 * keeps its not-given mark and runCalculation can put a default in its place. The run goes through
 * filtration time, vapor removal, split and transfer time, in that order, and then writes before
 * and after states in pairs. duration_ first holds the filtration time alone and is lengthened by
 * the transfer once the stream's start is known.
 */
#include "operations/separation/BatchFilterInPlaceModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

constexpr long kFiltrationTimeDefault = 11;
constexpr long kPercentMoistureDefault = 12;
constexpr long kVolumeFlowDefault = 13;  // m3/s
constexpr long kPercentSolidsDefault = 52;

constexpr long kMessageNothingToFilter = 10000002;
constexpr long kMessageNoFiltrationTime = 10000289;
constexpr long kMessageNoMoisture = 10000290;
constexpr long kMessageNoSolidOfRow = 10000291;
constexpr long kMessageMeasuredDensity = 10000546;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

constexpr double kTiny = 1e-9;

}  // namespace

BatchFilterInPlaceModel::BatchFilterInPlaceModel() {
  // 0 marks a filtration time that was not given; runCalculation tests for exactly this value.
  duration_ = 0.0;
  rule_.noSolidOfRowMessage = kMessageNoSolidOfRow;
}

BatchFilterInPlaceModel::~BatchFilterInPlaceModel() = default;

void BatchFilterInPlaceModel::setMotherLiquorStreamFields(long categoryID, const std::string& label,
                                                          const std::string& companyCode) {
  motherLiquorFields_ = {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

void BatchFilterInPlaceModel::setTransferFlowRate(double flowRate) {
  if (usable(flowRate)) flowRate_ = flowRate;
}

void BatchFilterInPlaceModel::setPercentSolidsInCake(double percent) {
  if (percent >= 0.0 && percent <= 100.0) rule_.percentSolids = percent;
}

void BatchFilterInPlaceModel::setComponentSplit(const Array<PureComponent>& components,
                                                const Array<std::string>& phaseNames, const Array<double>& percents) {
  rule_.setComponentRows(components, phaseNames, percents);
}

void BatchFilterInPlaceModel::setPercentMoisture(double percent) {
  // The not-given mark 1e35 is itself above 0, so the lower bound alone would let it through as a
  // moisture.
  if (isGivenValue(percent) && percent >= 0.0) rule_.percentMoisture = percent;
}

void BatchFilterInPlaceModel::setAmountComposition(const Array<PureComponent>& components,
                                                   const Array<double>& shares, const std::string& basis) {
  rule_.setRemovalComposition(components, shares, basis);
}

void BatchFilterInPlaceModel::setRemovalAmount(double amount, const std::string& unit) {
  rule_.setRemoval(amount, unit);
}

void BatchFilterInPlaceModel::setCellSplit(const Array<std::string>& names, const Array<double>& percents) {
  rule_.setCellRows(names, percents);
}

void BatchFilterInPlaceModel::setFiltrationTime(double time) {
  if (usable(time)) duration_ = time;
}

// Fills what the split rule still lacks. A removal amount needs neither percent nor moisture and
// ends the method at once; component rows stand in for the percent of solids, and liquidRows for
// the moisture.
void BatchFilterInPlaceModel::applySplitDefaults() {
  if (rule_.removalAmount != kNotGiven) return;
  if (rule_.percentSolids == kNotGiven && rule_.components.isEmpty()) {
    rule_.percentSolids = getDefault(kPercentSolidsDefault);
    addResultRow("Percent Solids Separated in Cake", "Default", rule_.percentSolids, "Percent");
  }
  if (rule_.percentMoisture == kNotGiven && !rule_.liquidRows) {
    rule_.percentMoisture = getDefault(kPercentMoistureDefault);
    addDefaultMessage({200158, {100048}}, kMessageNoMoisture, std::to_string(kPercentMoistureDefault));
    addResultRow("Percent Moisture", "Default", rule_.percentMoisture, "");
  }
}

void BatchFilterInPlaceModel::recordUnchangedStates(double start) {
  const double end = start + duration_;
  addUnchangedPair(contentsStates_, vesselContents_, start, end);
  if (destinationContents_.getEquipmentUnit())
    addUnchangedPair(contentsStates_, destinationContents_, start, end);
}

int BatchFilterInPlaceModel::runCalculation() {
  const double start = vesselContents_.getTime();
  transferTime_ = 0.0;
  if (duration_ == 0.0) {
    duration_ = getDefault(kFiltrationTimeDefault);
    addDefaultMessage({200013, {100068}}, kMessageNoFiltrationTime);
    addResult("Filtration Time", "Default", "Time", duration_, 0.0, 0.0);
  }

  const Contents slurry = removeVaporPhase(vesselContents_);
  // Written as a negation so that NaN moles also end here. The vessel is recorded unchanged over
  // the filtration time, and the transfer time stays 0.
  if (!(slurry.getMoles() > 0.0)) {
    addMessage(kMessageNothingToFilter);
    addUnchangedPair(contentsStates_, vesselContents_, start, start + duration_);
    return 0;
  }

  applySplitDefaults();
  EquipmentUnit* destination = holdingUnitOf(destinationContents_);
  Contents cake, motherLiquor;
  splitIntoCakeAndMotherLiquor(slurry, rule_, operation_, destination, *this, cake, motherLiquor);
  cake.setEquipmentUnit(vesselContents_.getEquipmentUnit());
  // The split worked on vapor-free slurry, so the vessel's vapor is put back with the cake;
  // without it the final state would lose that material.
  addPhaseToContents(vesselContents_, cake, VAPOR, VAPOR);
  cake.setTime(start);

  if (flowRate_ == kNotGiven) {
    flowRate_ = getDefault(kVolumeFlowDefault);
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", flowRate_, 0.0, 0.0);
  }
  if (destination) {
    motherLiquor.setEquipmentUnit(destination);
    // Has to come before the transfer time, which is taken from the volume the liquor has with the
    // destination's measured properties.
    applyMeasuredProperties(motherLiquor);
    if (operation_ && operation_->getMeasuredDensity(destination, motherLiquor.getMolecularWeight()) != 0.0)
      addMessage(kMessageMeasuredDensity, destination->getTag(), "mother liquor transfer");
  }
  // For example 2 m3 at 0.001 m3/s take 2000 s; a flow of 0 gives a time of 0 instead of a
  // division by zero.
  transferTime_ = flowRate_ > 0.0 ? motherLiquor.getVolume() / flowRate_ : 0.0;
  // Catches zero, NaN and the not-given mark alike. A mother liquor of no more than kTiny kmol
  // goes on with a time of 0, since there is nothing to lose.
  if (!(transferTime_ > 0.0) || !isGivenValue(transferTime_)) {
    transferTime_ = 0.0;
    if (motherLiquor.getMoles() > kTiny) {
      // A stream over no time carries nothing: rather than lose the mother liquor, nothing moves.
      addMessage(kMessageNothingMovedOverNoTime, "the mother liquor");
      recordUnchangedStates(start);
      createVentStreams(0, 0.0, nullptr);
      return 0;
    }
  }

  IEquipmentUnit* vesselUnit = vesselContents_.getEquipmentUnit();
  // The liquor leaves after the filtration. With a start of 100 s, 3600 s of filtration and 2000 s
  // of transfer the stream runs from 3700 to 5700 s, and duration_ becomes 5600 s below. Adding
  // the transfer to duration_ any earlier would shift the stream.
  const double streamStart = start + duration_;
  const double streamEnd = streamStart + transferTime_;
  Stream stream = makeMotherLiquorStream(motherLiquor, vesselUnit, destination,
                                         passThroughContents_.getEquipmentUnit(), operation_, motherLiquorFields_,
                                         streamStart, transferTime_);
  // vesselContents_ is still the state before the split here; it becomes the cake further down.
  stream.setTemperature(vesselContents_.getTemperature());
  stream.setIconLocation("");
  stream.setDescription(vesselUnit ? "Mother liquor stream from " + vesselUnit->getTag() + "."
                                   : "Mother liquor stream.");
  duration_ += transferTime_;

  applyCakeSizeDistribution(cake, sizes_, *this);

  contentsStates_.add(vesselContents_);
  // The start state has been stored just before, so the member can now take the cake at the end of
  // the whole operation.
  vesselContents_ = contentsAtTime(cake, start + duration_);
  contentsStates_.add(vesselContents_);
  if (passThroughContents_.getEquipmentUnit())
    addUnchangedPair(contentsStates_, passThroughContents_, streamStart, streamEnd);
  if (destination) {
    // The destination's pair spans the transfer and not the filtration, because nothing reaches it
    // before the stream starts.
    Contents before = contentsAtTime(destinationContents_, streamStart);
    Contents after = before;
    after += stream;
    after.setTime(streamEnd);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }
  streams_.add(stream);
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
