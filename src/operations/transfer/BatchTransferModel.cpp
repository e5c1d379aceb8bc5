/*
 * Works out how much material leaves the source, how long that takes and what both vessels hold
 * afterwards. runCalculation settles a percentage, cuts the movable contents to that share, finds
 * time and flow, and only then builds streams and states. The material travels through the steps
 * in one variable, movable, which loses the cake at a filter and may change phase before it
 * reaches the destination, while a copy made earlier is taken off the source. An empty source, a
 * target already met or a missing transfer time ends the run early through moveNothing.
 */
#include "operations/transfer/BatchTransferModel.h"

#include <algorithm>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/InlineUnits.h"
#include "submodels/material/SubModelGravityTransfer.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kMessageNothingGiven = 10000144;
constexpr long kMessageTooMuchSolid = 10000146;
constexpr long kMessageTargetReached = 10000541;
constexpr long kMessageNoDefaultPressure = 10000618;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

constexpr int kGravityFlowCase = 50;
constexpr int kShortCutCase = 20;

}  // namespace

BatchTransferModel::BatchTransferModel() { duration_ = 0.0; }

BatchTransferModel::BatchTransferModel(const Contents& source, const Contents& destination)
    : TransferModelInputs(source, destination) {
  duration_ = 0.0;
}

void BatchTransferModel::setTargetAmount(double amount, const std::string& unit) {
  if (!usable(amount)) return;
  targetAmount_ = amount;
  targetAmountUnit_ = unit;
}

void BatchTransferModel::setPercentMoistureInCake(double percent) {
  // A value outside the range leaves the percentage as it was, so separateCake can still fill in
  // the default.
  if (percent >= 0.0 && percent <= 100.0) percentMoistureInCake_ = percent;
}

void BatchTransferModel::setElevation(double elevation) {
  if (elevation >= 0.0 && elevation != kNotGiven) elevation_ = elevation;
}

void BatchTransferModel::setPipingUnit(EquipmentUnit* unit) {
  if (unit) pipingUnit_ = unit;
}

void BatchTransferModel::moveNothing() {
  // Set first because recordNoTransfer takes the duration as an argument. Callers return right
  // afterwards and so skip the filter, phase change and heating steps.
  duration_ = getDefault(kDefaultMinimumTime);
  recordNoTransfer(*this, duration_, source_, destination_);
}

Stream BatchTransferModel::createMovedStream(const Contents& material) const {
  return includeVapor_ ? createStreamFromContents(material) : createStreamWithoutVapor(material);
}

int BatchTransferModel::runCalculation() {
  Contents movable = includeVapor_ ? source_ : liquidOf(source_);
  const double available = movable.getMoles();
  // Written as a negation so that a value that is not a number also ends here; the amount is
  // divided by it below.
  if (!(available > 0.0)) {
    addMessage(kMessageNothingToMove);
    moveNothing();
    return 0;
  }

  double percent = 0.0;
  if (percent_ != 0.0) {
    percent = percent_;
  } else if (amount_ > 0.0) {
    // With 8 kmol available, an amount of 2 gives 25 percent; an amount of 10 gives 125, which is
    // held to 100 below.
    percent = amount_ / available * 100.0;
  } else if (usable(targetAmount_)) {
    percent = calculatePercentForTargetAmount(movable);
    // Zero comes back both when the destination already holds the target and when nothing would
    // pass the filter.
    if (percent < 1e-9) {
      addMessage(kMessageTargetReached, tagOf(destination_.getEquipmentUnit()), "transfer");
      moveNothing();
      return 0;
    }
  } else {
    addDefaultMessage({200009, {100004, 100406}}, kMessageNothingGiven);
    percent = getDefault(kDefaultPercent);
    addResultRow("Transfer Percent", "Default", percent, "percent");
  }
  if (percent - 100.0 > 1e-9) {
    addMessage(kMessageAboveHundred, tagOf(source_.getEquipmentUnit()));
    percent = 100.0;
  }
  // The settled share is kept for getPercent; a second run on the same object would take it as the
  // given percentage.
  percent_ = percent;

  // From here on movable is the share that moves, not all that could: 25 percent of 8 kmol leaves
  // 2.
  movable.setMoles(available * percent / 100.0);
  const double moles = movable.getMoles();
  if (!(moles > 1e-9)) {
    addMessage(kMessageNothingToMove);
  } else if (calculationCase_ == kGravityFlowCase) {
    // A solids fraction of exactly 0.4 still drains by gravity; above it the time comes from the
    // given or default time and flow.
    if (source_.getMassPhaseFraction(SOLID) <= 0.4) {
      calculateGravityTransferTime(movable);
    } else {
      addMessage(kMessageTooMuchSolid);
      calculateTransferTime(movable);
    }
  } else {
    calculateTransferTime(movable);
  }

  // Applied after either way of finding the time, so gravity drainage is held to the minimum as
  // well.
  applyMinimumTransferTime(*this, moles, getDefault(kDefaultMinimumTime), transferTime_, flowRate_);
  if (moles > 1e-9 && !(transferTime_ > 0.0)) {
    // No stream carries anything over no time.
    addMessage(kMessageNothingMovedOverNoTime, "the transfer");
    moveNothing();
    return 0;
  }
  const double d = transferTime_ + leadTime_;
  duration_ = d;

  // The material that leaves the source, whatever the filter keeps of it later.
  const Contents moved = movable;
  IEquipmentUnit* sourceUnit = source_.getEquipmentUnit();
  IEquipmentUnit* destinationUnit = destination_.getEquipmentUnit();
  Stream transfer = createMovedStream(moved);
  transfer.setFromUnits(EquipmentUnitList(sourceUnit));
  // With a filter this stream ends at the filter, and the filtrate stream covers the rest of the
  // way.
  transfer.setToUnits(EquipmentUnitList(hasFilter() ? filterContents_.getEquipmentUnit() : destinationUnit));
  transfer.setStartTime(source_.getTime());
  transfer.setEndTime(source_.getTime() + d);
  // The rate is averaged over the lead time too: 2 kmol with 90 s of transfer and 10 s of lead
  // time give 0.02 kmol/s over 100 s.
  transfer.setMoleFlowRate(d > 0.0 ? moles / d : 0.0);
  transfer.setDescription(getStreamDescription(transfer.getFromUnit(), transfer.getToUnit(), kTransferStreamKind));
  transfer.setStreamCategoryID(static_cast<int>(streamCategoryID_));
  transfer.setUserLabel(streamLabel_);
  transfer.setCompanyCode(companyCode_);
  transfer.setSpecifiedUnits(EquipmentUnitList(passThroughContents_.getEquipmentUnit()));
  if (productFlag_ == 1 && !hasFilter()) transfer.setStreamType("Product");
  streams_.add(transfer);

  const auto* destination = dynamic_cast<const EquipmentUnit*>(destinationUnit);
  if (transfer.getMoleFlowRate() > 1e-9 && destination && destination->isDefaultPressureEnabled() == 0)
    addMessage(kMessageNoDefaultPressure);

  Contents cake;
  Stream filtrate;
  if (hasFilter()) {
    cake = separateCake(movable, true);
    movable -= cake;
    filtrate = createMovedStream(movable);
    filtrate.setFromUnits(EquipmentUnitList(filterContents_.getEquipmentUnit()));
    filtrate.setToUnits(EquipmentUnitList(destinationUnit));
    const double start = source_.getTime() + leadTime_;
    // This equals the start plus the transfer time: with the source at 0 s, 10 s of lead time and
    // 90 s of transfer, the filtrate runs from 10 s to 100 s.
    const double end = start + d - leadTime_;
    filtrate.setStartTime(start);
    filtrate.setEndTime(end);
    filtrate.setMoleFlowRate(end - start > 0.0 ? movable.getMoles() / (end - start) : 0.0);
    if (productFlag_) filtrate.setStreamType("Product");
    filtrate.setDescription(getStreamDescription(filtrate.getFromUnit(), filtrate.getToUnit(), kTransferStreamKind));
  }

  // Comes after the streams are built, so they carry the material as it was before any phase
  // change.
  movable = changePhases(movable);

  // The source before the move has to be the first state recorded, since calculateUtility reads
  // its start time from that entry.
  contentsStates_.add(source_);
  source_ -= moved;
  source_.addTime(d);
  contentsStates_.add(source_);

  if (hasFilter()) {
    contentsStates_.add(filterContents_);
    filterContents_ += cake;
    filterContents_.addTime(d);
    contentsStates_.add(filterContents_);
    // The sum serves only for its temperature: the filtrate leaves at that of the filter's
    // contents, cake included, mixed with the filtrate.
    const Contents mixed = filterContents_ + movable;
    if (filtrate.getMoleFlowRate() > 0.0) {
      filtrate.setTemperature(mixed.getTemperature());
      streams_.add(filtrate);
      movable.setTemperature(mixed.getTemperature());
    }
  }

  contentsStates_.add(destination_);
  destination_ += movable;
  destination_.addTime(d);
  if (finalTemperature_ != kNotGiven) {
    // Needs the mixed temperature, so it runs after the material has been added and before the
    // final temperature is set.
    heatDuty_ = dutyToFinalTemperature(destination_, destination_.getTemperature());
    if (heatDuty_ != 0.0) calculateUtility();
    if (chosenUtility_) utilities_.add(*chosenUtility_);
  }
  destination_.setTemperature(finalTemperature_);
  contentsStates_.add(destination_);

  // These units gain and lose no material here; only their time moves on, by the full duration.
  for (Contents* passed : {&secondFilterContents_, &passThroughContents_}) {
    if (!passed->getEquipmentUnit()) continue;
    contentsStates_.add(*passed);
    passed->addTime(d);
    contentsStates_.add(*passed);
  }
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchTransferModel::calculateTransferTime(const Contents& moved) {
  // The bw qualifier picks the free function; the plain name would find this member instead.
  bw::calculateTransferTime(*this, moved.getMoles(), moved.getDensity(), getDefault(kDefaultVolumetricFlow),
                            getDefault(kDefaultMinimumTime), transferTime_, flowRate_);
}

void BatchTransferModel::calculateGravityTransferTime(const Contents& moved) {
  SubModelGravityTransfer gravity;
  gravity.setContents(moved);
  gravity.setPipingUnit(pipingUnit_);
  gravity.setElevation(elevation_);
  gravity.run();
  transferTime_ = gravity.getDuration();
  // The average flow over the drainage; a time of 0 gives a flow of 0 instead of a division by
  // zero.
  flowRate_ = transferTime_ > 0.0 ? moved.getMoles() / transferTime_ : 0.0;
  appendResults(gravity);
}

Contents BatchTransferModel::separateCake(const Contents& material, bool keepResults) {
  // The percentages are completed in the members, so those settled during the target calculation
  // are used again when the real cake is separated.
  completeCakePercents(*this, getDefault(transfer::kDefaultCakeSolids), getDefault(transfer::kDefaultCakeMoisture),
                       percentSolidsInCake_, percentMoistureInCake_);
  return takeFilterCake(material, percentSolidsInCake_, percentMoistureInCake_, keepResults ? this : nullptr);
}

double BatchTransferModel::amountInTargetUnit(const Contents& contents) const {
  return convertInternalToUserUnits(targetAmountUnit_, contents.getMoles(), contents.getMolecularWeight(),
                                    contents.getDensity());
}

// Compares in the target's unit and allows for what the filter holds back. For a target of 10 with
// 4 in the destination, and 12 movable of which 2 would stay as cake, the result is 100 * 6 / 10 =
// 60 percent. Moving 7.2 then leaves 1.2 in the filter and brings 6 to the destination. A result
// above 100 means the source cannot meet the target, and the caller limits it.
double BatchTransferModel::calculatePercentForTargetAmount(const Contents& movable) {
  Contents passing = movable;
  if (hasFilter()) passing -= separateCake(movable, false);
  const Contents held = includeVapor_ ? destination_ : removeVaporPhase(destination_);
  const double target =
      convertInternalToUserUnits(targetAmountUnit_, targetAmount_, movable.getMolecularWeight(), movable.getDensity());
  // Held at 0 when the destination already has more than the target, so the percentage cannot turn
  // negative.
  const double missing = std::max(target - amountInTargetUnit(held), 0.0);
  const double deliverable = amountInTargetUnit(passing);
  // Nothing passes the filter: no share reaches the target.
  return deliverable > 0.0 ? 100.0 * missing / deliverable : 0.0;
}

void BatchTransferModel::calculateUtility() {
  // Falls back to the source's own time when no state has been recorded yet.
  const double start = contentsStates_.isEmpty() ? source_.getTime() : contentsStates_[0].getTime();
  calculateUtilityUsage(dynamic_cast<EquipmentUnit*>(destination_.getEquipmentUnit()), &destination_,
                        givenUtility_.get(), chosenUtility_, heatDuty_, finalTemperature_, start, duration_,
                        kShortCutCase, messages_, messageCodes_, kNotGiven, kNotGiven, kNotGiven);
}

}  // namespace bw
