/*
 * Calculates a slurry that is separated in several equal drops, each one charged, washed up to
 * three times, discharged and optionally followed by a rinse of the emptied vessel. The setters
 * store the inputs; calculate fixes the slurry amount, settles which vessels take part, counts the
 * drops and runs them one after the other. One running vessel content carries material and clock
 * from step to step, so the steps must stay in sequence. Sources and destinations are kept as
 * running balances shared by every role that names the same unit, and at the end they become
 * before/after pairs timed by the streams that touched them.
 */
#include "operations/separation/BatchMultiDropCentrifugeModel.h"

#include <cmath>
#include <cstdio>

#include "database/FieldDataLimits.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "platform/dao/Value.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

// Numbers handed to getDefault. The values for moisture, cell retention and slurry share are read
// as percent.
constexpr long kMoistureDefault = 12;
constexpr long kVolumeFlowDefault = 36;  // m3/s
constexpr long kCellRetentionDefault = 52;
constexpr long kSlurryPercentDefault = 59;
constexpr long kDischargeFlowDefault = 116;  // kg/s

constexpr long kMessageFirstWashDefaultFlow = 10000211;
constexpr long kMessageMoistureAboveLargest = 10000212;
constexpr long kMessageSlurryDefaultFlow = 10000213;
constexpr long kMessageDischargeDefaultFlow = 10000214;
constexpr long kMessagePostWashAmountAboveSource = 10000215;
constexpr long kMessagePostWashDefaultFlow = 10000216;
// The groups whose flows those defaults stand in for.
constexpr long kChargeGroup = 200004;
constexpr long kOutletGroup = 200009;
constexpr long kPostWashIndex = 300013;
constexpr long kDischargeIndex = 300004;
constexpr long kMessageFilterDropsFromCapacity = 10000217;
constexpr long kMessageCentrifugeDropsFromCapacity = 10000218;
constexpr long kMessageFilterDropsAboveCapacity = 10000219;
constexpr long kMessageCentrifugeDropsAboveCapacity = 10000220;
constexpr long kMessageWashAmountAboveSource = 10000225;
constexpr long kMessageWashRowAbsent = 10000226;
constexpr long kMessageSlurryRowAbsent = 10000227;
constexpr long kMessageSlurryAmountAboveSource = 10000300;
constexpr long kMessageWashSourceEmpty = 10000317;
constexpr long kMessageCountOutOfRange = 10000930;
constexpr long kMessageComputedDropsOutOfRange = 10001263;

// An amount may exceed its source by this many moles without a message, so that rounding in
// earlier drops does not look like a shortage.
constexpr double kExcessTolerance = 1e-9;

// Indexed by sub-step: 0 is the slurry charge, 1 to 3 are the washes. The moisture rows below
// follow the same order.
const char* const kCakeSides[4] = {"SlurryCake", "FirstWashCake", "SecondWashCake", "ThirdWashCake"};
const char* const kMoistureRows[4] = {"Percent Moisture in Slurry Charge", "Percent Moisture in First Wash Cake",
                                      "Percent Moisture in Second Wash Cake", "Percent Moisture in Third Wash Cake"};

// Zero, negative numbers, the not-given marker and a value that is not a number all fail. The
// setters use this to ignore such input and keep what they had.
bool takenAbove0(double value) { return value > 0.0 && value != kNotGiven; }

// Drop and wash numbers enter texts through a constant format only.
std::string dropNumberText(int number) {
  // Sixteen characters hold the longest int, a sign with ten digits, and the closing zero.
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  return text;
}

// Names that are not recognised fall through to VAPOR, so such a row looks for its component in
// the vapour.
PHASE splitPhaseOfName(const std::string& name) {
  if (equalsIgnoreCase(name, "LIQUID1") || equalsIgnoreCase(name, "LIQUID")) return LIQUID1;
  if (equalsIgnoreCase(name, "LIQUID2")) return LIQUID2;
  if (equalsIgnoreCase(name, "SOLID")) return SOLID;
  return VAPOR;
}

std::string splitPhaseText(PHASE phase) {
  // Both liquid phases get the same word, as the text is meant for messages and not for looking a
  // phase up again.
  if (phase == LIQUID1 || phase == LIQUID2) return "Liquid";
  if (phase == SOLID) return "Solid";
  return "Gas";
}

double liquidMassOf(const Contents& contents) {
  return contents.getPhaseMass(LIQUID1) + contents.getPhaseMass(LIQUID2);
}

double solidsMassOf(const Contents& contents) {
  // Cells count as solids here, which is why a drop count by cake capacity includes them.
  return contents.getPhaseMass(CELL1) + contents.getPhaseMass(SOLID) + contents.getPhaseMass(CELL2);
}

Contents phasePartOf(const Contents& contents, PHASE phase) {
  Contents part;
  addPhaseToContents(contents, part, phase, phase);
  return part;
}

void replaceCopy(std::unique_ptr<Contents>& member, const Contents& contents) {
  // Each member owns its own copy. shareRole later keeps raw pointers to these copies, so none may
  // be replaced between shareUnitContents and the end of the run.
  member = std::make_unique<Contents>(contents);
}

// The charge as the setters keep it: without a material of its own it draws from a copy of
// its source, and an amount in percent becomes that share of the source's moles.
void takeWashCharge(const ChargeSpec& given, ChargeSpec& charge, std::unique_ptr<Contents>& source) {
  charge = given;
  // A charge with a molecular weight of its own is fed from that material and needs no source
  // copy.
  if (charge.getMaterialMolecularWeight() != 0.0) return;
  replaceCopy(source, charge.getSourceContents());
  // The percent is resolved once, against the source without its vapour and before any drop draws
  // on it. 20 percent of 50 kmol becomes 10 kmol, and each drop then charges that same 10 kmol.
  if (equalsIgnoreCase(charge.getAmountUnit(), "percent"))
    charge.setAmount(charge.getAmount() * removeVaporPhase(*source).getMoles() / 100.0);
}

}  // namespace

// The untouched vessel is kept apart because the running one is changed by every sub-step.
BatchMultiDropCentrifugeModel::BatchMultiDropCentrifugeModel(const Contents& slurrySource, const Contents& vessel)
    : slurrySource_(slurrySource), vessel_(vessel), initial_(std::make_unique<Contents>(vessel)) {
  // Gives each outlet an empty entry, so that streams can be labelled even when setStreamFields is
  // never called.
  for (int i = 0; i < kOutletCount; ++i) {
    categoryIDs_.add(0);
    labels_.add(std::string());
    companyCodes_.add(std::string());
  }
}

BatchMultiDropCentrifugeModel::~BatchMultiDropCentrifugeModel() = default;

// --- Inputs ---

void BatchMultiDropCentrifugeModel::setNumberOfDrops(double drops) {
  // The count is a double and may be fractional here; countDrops rounds it up. Zero means that
  // none was given.
  if (takenAbove0(drops)) numberOfDrops_ = drops;
}

void BatchMultiDropCentrifugeModel::setCakeCapacityPerDrop(double kg) {
  if (takenAbove0(kg)) cakeCapacityPerDrop_ = kg;
}

void BatchMultiDropCentrifugeModel::setCountGroups(long mainGroupID, long slurryGroupID) {
  // Both numbers serve the messages, where they tell the user which group a value came from; no
  // amount depends on them.
  mainGroupID_ = mainGroupID;
  slurryGroupID_ = slurryGroupID;
}

// Kept as it is, unlike the wash charges: prepareSlurry resolves a percent amount when the run
// starts.
void BatchMultiDropCentrifugeModel::setSlurryCharge(const ChargeSpec& charge) { slurry_.charge = charge; }

void BatchMultiDropCentrifugeModel::setFirstWashCharge(const ChargeSpec& charge) {
  // Wash number n is stored at index n - 1, here and in all the wash setters.
  takeWashCharge(charge, washes_[0].charge, washes_[0].source);
}

void BatchMultiDropCentrifugeModel::setSecondWashCharge(const ChargeSpec& charge) {
  takeWashCharge(charge, washes_[1].charge, washes_[1].source);
}

void BatchMultiDropCentrifugeModel::setThirdWashCharge(const ChargeSpec& charge) {
  takeWashCharge(charge, washes_[2].charge, washes_[2].source);
}

void BatchMultiDropCentrifugeModel::setPostDischargeWashCharge(const ChargeSpec& charge) {
  takeWashCharge(charge, postDischargeWashCharge_, postDischargeWashSource_);
}

void BatchMultiDropCentrifugeModel::setSlurryLiquorDestination(const Contents& contents) {
  replaceCopy(slurry_.liquorDestination, contents);
}

void BatchMultiDropCentrifugeModel::setFirstWashLiquorDestination(const Contents& contents) {
  replaceCopy(washes_[0].liquorDestination, contents);
}

void BatchMultiDropCentrifugeModel::setSecondWashLiquorDestination(const Contents& contents) {
  replaceCopy(washes_[1].liquorDestination, contents);
}

void BatchMultiDropCentrifugeModel::setThirdWashLiquorDestination(const Contents& contents) {
  replaceCopy(washes_[2].liquorDestination, contents);
}

void BatchMultiDropCentrifugeModel::setDischargeDestination(const Contents& contents) {
  replaceCopy(dischargeDestination_, contents);
}

void BatchMultiDropCentrifugeModel::setPostDischargeWashDestination(const Contents& contents) {
  replaceCopy(postDischargeWashDestination_, contents);
}

void BatchMultiDropCentrifugeModel::setSlurryMoisture(double percent) {
  // Zero is accepted, in contrast to the retention and time setters, because a fully dry cake is a
  // valid wish. Not given is therefore marked by kNotGiven and not by 0.
  if (percent >= 0.0 && percent != kNotGiven) slurry_.moisture = percent;
}

void BatchMultiDropCentrifugeModel::setFirstWashMoisture(double percent) {
  if (percent >= 0.0 && percent != kNotGiven) washes_[0].moisture = percent;
}

void BatchMultiDropCentrifugeModel::setSecondWashMoisture(double percent) {
  if (percent >= 0.0 && percent != kNotGiven) washes_[1].moisture = percent;
}

void BatchMultiDropCentrifugeModel::setThirdWashMoisture(double percent) {
  if (percent >= 0.0 && percent != kNotGiven) washes_[2].moisture = percent;
}

void BatchMultiDropCentrifugeModel::setSlurrySolidsRetention(double percent) {
  // Zero is refused because it marks a retention that was not given and calls up the default.
  if (takenAbove0(percent)) slurry_.solidsRetention = percent;
}

void BatchMultiDropCentrifugeModel::setFirstWashSolidsRetention(double percent) {
  if (takenAbove0(percent)) washes_[0].solidsRetention = percent;
}

void BatchMultiDropCentrifugeModel::setSecondWashSolidsRetention(double percent) {
  if (takenAbove0(percent)) washes_[1].solidsRetention = percent;
}

void BatchMultiDropCentrifugeModel::setThirdWashSolidsRetention(double percent) {
  if (takenAbove0(percent)) washes_[2].solidsRetention = percent;
}

void BatchMultiDropCentrifugeModel::setSlurryAfterChargeTime(double time) {
  if (takenAbove0(time)) slurry_.afterChargeTime = time;
}

void BatchMultiDropCentrifugeModel::setFirstWashAfterChargeTime(double time) {
  if (takenAbove0(time)) washes_[0].afterChargeTime = time;
}

void BatchMultiDropCentrifugeModel::setSecondWashAfterChargeTime(double time) {
  if (takenAbove0(time)) washes_[1].afterChargeTime = time;
}

void BatchMultiDropCentrifugeModel::setThirdWashAfterChargeTime(double time) {
  if (takenAbove0(time)) washes_[2].afterChargeTime = time;
}

namespace {

void takeComponentSplit(BatchMultiDropCentrifugeModel::ComponentSplit& split, const char* cakeSide,
                        const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                        const Array<double>& percents, const std::string& side) {
  // Clears the earlier split first. The lists may differ in length; their readers stop at the
  // shortest one.
  split = {};
  split.components = components;
  for (int i = 0; i < phaseNames.getCount(); ++i) split.phases.add(splitPhaseOfName(phaseNames[i]));
  // Percents are stored as shares to the liquor. If the side names the cake, 30 becomes 70; any
  // other side leaves the number unchanged.
  const bool cakePercents = equalsIgnoreCase(side, cakeSide);
  for (int i = 0; i < percents.getCount(); ++i) split.percents.add(cakePercents ? 100.0 - percents[i] : percents[i]);
}

void takeCellSplit(BatchMultiDropCentrifugeModel::CellSplit& split, const Array<std::string>& names,
                   const Array<double>& percents, const std::string& side) {
  split = {};
  for (int i = 0; i < names.getCount(); ++i) split.names.add(equalsIgnoreCase(names[i], "CELL2") ? "CELL2" : "CELL1");
  split.percents = percents;
  // Percents and side are stored as they came; splitCells turns them into shares kept by the cake.
  split.side = side;
}

}  // namespace

void BatchMultiDropCentrifugeModel::setSlurryComponentSplit(const Array<PureComponent>& components,
                                                            const Array<std::string>& phaseNames,
                                                            const Array<double>& percents, const std::string& side) {
  takeComponentSplit(slurry_.split, kCakeSides[0], components, phaseNames, percents, side);
}

void BatchMultiDropCentrifugeModel::setFirstWashComponentSplit(const Array<PureComponent>& components,
                                                               const Array<std::string>& phaseNames,
                                                               const Array<double>& percents,
                                                               const std::string& side) {
  // The split lies at index 0, but the name of its cake side at index 1, as the slurry takes the
  // first place among the side names.
  takeComponentSplit(washes_[0].split, kCakeSides[1], components, phaseNames, percents, side);
}

void BatchMultiDropCentrifugeModel::setSecondWashComponentSplit(const Array<PureComponent>& components,
                                                                const Array<std::string>& phaseNames,
                                                                const Array<double>& percents,
                                                                const std::string& side) {
  takeComponentSplit(washes_[1].split, kCakeSides[2], components, phaseNames, percents, side);
}

void BatchMultiDropCentrifugeModel::setThirdWashComponentSplit(const Array<PureComponent>& components,
                                                               const Array<std::string>& phaseNames,
                                                               const Array<double>& percents,
                                                               const std::string& side) {
  takeComponentSplit(washes_[2].split, kCakeSides[3], components, phaseNames, percents, side);
}

void BatchMultiDropCentrifugeModel::setSlurryCellSplit(const Array<std::string>& names, const Array<double>& percents,
                                                       const std::string& side) {
  takeCellSplit(slurry_.cells, names, percents, side);
}

void BatchMultiDropCentrifugeModel::setFirstWashCellSplit(const Array<std::string>& names,
                                                          const Array<double>& percents, const std::string& side) {
  takeCellSplit(washes_[0].cells, names, percents, side);
}

void BatchMultiDropCentrifugeModel::setSecondWashCellSplit(const Array<std::string>& names,
                                                           const Array<double>& percents, const std::string& side) {
  takeCellSplit(washes_[1].cells, names, percents, side);
}

void BatchMultiDropCentrifugeModel::setThirdWashCellSplit(const Array<std::string>& names,
                                                          const Array<double>& percents, const std::string& side) {
  takeCellSplit(washes_[2].cells, names, percents, side);
}

void BatchMultiDropCentrifugeModel::setDischargeFlowRate(double kgPerSecond) {
  // Flow and time are alternatives. When both or neither are set, dischargeCake uses the default
  // mass flow.
  if (takenAbove0(kgPerSecond)) dischargeFlowRate_ = kgPerSecond;
}

void BatchMultiDropCentrifugeModel::setDischargeTime(double time) {
  if (takenAbove0(time)) dischargeTime_ = time;
}

void BatchMultiDropCentrifugeModel::setPostDischargeHoldTime(double time) {
  if (takenAbove0(time)) postDischargeHoldTime_ = time;
}

void BatchMultiDropCentrifugeModel::setStreamFields(const Array<long>& categoryIDs, const Array<std::string>& labels,
                                                    const Array<std::string>& companyCodes) {
  // Replaces the entries made by the constructor. The lists may be shorter than the number of
  // outlets, which applyOutletFields allows for.
  categoryIDs_ = categoryIDs;
  labels_ = labels;
  companyCodes_ = companyCodes;
}

// --- Run ---

int BatchMultiDropCentrifugeModel::runCalculation() {
  // Has to come first, since the vent streams are made from the states it leaves.
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Chooses between two wordings of the drop messages; the count itself is worked out in the same
// way for both kinds.
bool BatchMultiDropCentrifugeModel::isFilter() const { return equalsIgnoreCase(separatorKind_, "filter"); }

void BatchMultiDropCentrifugeModel::calculate() {
  Contents slurry;
  prepareSlurry(slurry);
  slurryVolume_ = slurry.getVolume();
  // The vessel is added twice so that its pair takes places 0 and 1. The second entry only holds
  // the place until finishStates writes the final contents into it.
  contentsStates_.add(vessel_);
  contentsStates_.add(vessel_);
  // Must precede the drops: it records the contents of every source and destination before the
  // first stream changes them.
  shareUnitContents();

  // A rejected count runs no drop at all, yet the states are still completed below, so the result
  // stays a list of whole pairs.
  if (countDrops(slurry)) {
    const int drops = static_cast<int>(numberOfDrops_);
    // All drops are equal: 100 kmol in 4 drops gives 25 kmol each. countDrops has already made the
    // count whole and at least 1.
    const double molesPerDrop = slurry.getMoles() / numberOfDrops_;
    reserveStreams(drops);
    for (int drop = 1; drop <= drops; ++drop) runDrop(slurry, molesPerDrop, drop);
  }
  finishStates();
}

void BatchMultiDropCentrifugeModel::reserveStreams(int drops) {
  // Each sub-step that runs adds a pair (the discharge one stream); growing the list a few
  // at a time copies every stream already made, again and again over many drops.
  int perDrop = 3;
  for (const SubStep& wash : washes_)
    if (wash.charge.getAmount() > 0.0) perDrop += 2;
  if (postDischargeWashCharge_.getAmount() > 0.0) perDrop += 2;
  // Free places already in the list are subtracted, because expand is asked only for the part that
  // is lacking.
  const int room = streams_.getCapacity() - streams_.getCount();
  streams_.expand(drops * perDrop - room);
}

void BatchMultiDropCentrifugeModel::prepareSlurry(Contents& slurry) {
  // The vapour stays behind in the source, so all amounts below refer to the condensed material.
  slurry = removeVaporPhase(slurrySource_);
  const double amount = slurry_.charge.getAmount();
  // No amount given: the default percentage of the source is charged.
  if (!takenAbove0(amount)) {
    slurry.setMoles(slurry.getMoles() * getDefault(kSlurryPercentDefault) / 100.0);
  } else if (equalsIgnoreCase(slurry_.charge.getAmountUnit(), "Percent")) {
    // 50 percent of a source with 40 kmol gives 20 kmol.
    slurry.setMoles(slurry.getMoles() * amount / 100.0);
  } else if (slurry.getMoles() < amount) {
    // A wish above the stock is reported and the whole source is charged, as its moles are left
    // unchanged.
    addMessage(kMessageSlurryAmountAboveSource, tagOf(slurry.getEquipmentUnit()));
  } else {
    slurry.setMoles(amount);
  }
}

Contents* BatchMultiDropCentrifugeModel::shareRole(Contents* own) {
  // A destination that was never set has no role, and runDrop then skips its balance.
  if (!own) return nullptr;
  IEquipmentUnit* unit = own->getEquipmentUnit();
  // Looks for a unit that is already listed, so that two roles of one vessel share one balance. If
  // slurry liquor and spent wash go to the same tank, both are added to the same contents.
  // Contents without a unit are never merged.
  if (unit)
    for (Contents* listed : auxiliaryUnits_)
      if (listed->getEquipmentUnit() == unit) return listed;
  // Goes in step with the first state added below: the same index must mean the same unit, as
  // finishStates pairs them up.
  auxiliaryUnits_.push_back(own);
  // Taken before any drop, so that every pair holds all the drops' streams.
  firstStates_.add(*own);
  return own;
}

void BatchMultiDropCentrifugeModel::shareUnitContents() {
  // The pointers of an earlier run may refer to copies that the setters have since replaced.
  auxiliaryUnits_.clear();
  firstStates_ = Array<Contents>();
  // The slurry source always exists, so this role is never null and runDrop uses it unchecked.
  // Being first, its contents also win when a later role names the same unit.
  sourceRole_ = shareRole(&slurrySource_);
  slurryLiquorRole_ = shareRole(slurry_.liquorDestination.get());
  dischargeRole_ = shareRole(dischargeDestination_.get());
  for (int k = 0; k < 3; ++k) {
    washSourceRole_[k] = shareRole(washes_[k].source.get());
    washLiquorRole_[k] = shareRole(washes_[k].liquorDestination.get());
  }
  postWashSourceRole_ = shareRole(postDischargeWashSource_.get());
  postWashDestinationRole_ = shareRole(postDischargeWashDestination_.get());
}

bool BatchMultiDropCentrifugeModel::countDrops(const Contents& slurry) {
  // Zero means not given. The local copy is changed below and written back only after the range
  // check.
  const bool given = numberOfDrops_ != 0.0;
  double drops = numberOfDrops_;
  const IEquipmentUnit* unit = vessel_.getEquipmentUnit();
  const double capacity = unit ? unit->getCapacity() : 0.0;
  const char* basis = "Calculated";
  std::string madeBy;  // what a count the model computes comes from
  if (!given && cakeCapacityPerDrop_ == 0.0) {
    addDefaultMessage({0, {100084, 100317}, -1, mainGroupID_},
                      isFilter() ? kMessageFilterDropsFromCapacity : kMessageCentrifugeDropsFromCapacity);
    // Whole vessel loads plus one: 2.5 m3 in 1 m3 gives 3 drops, and so does exactly 2 m3. Without
    // a known capacity everything goes in a single drop.
    drops = capacity > 0.0 ? std::trunc(slurry.getVolume() / capacity) + 1.0 : 1.0;
    const double amount = slurry_.charge.getSpecifiedAmount();
    const std::string group = std::to_string(slurryGroupID_);
    // A slurry taken as a share of a vessel's contents is as large as what filled the vessel.
    const IEquipmentUnit* source = slurrySource_.getEquipmentUnit();
    const BatchOperation* owner = getOperation();
    const std::string filled = owner ? owner->whatFilled(source, batchNumber_) : std::string();
    // Left empty when nothing is known to have filled the source, so the message does not contain
    // half a sentence.
    const std::string ofSource = filled.empty() ? "" : " of " + tagOf(source) + ", which " + filled + " filled";
    madeBy =
        (amount != kNotGiven ? "the slurry of field 100004 of group " + group + " (" +
                                   shownFieldValue(dao::Value(amount), slurry_.charge.getSpecifiedAmountUnit()) +
                                   ofSource + ": "
                             : "the slurry of group " + group + " (") +
        formatGeneral(slurry.getVolume()) + " m3) in " + tagOf(unit) + "'s capacity of " + formatGeneral(capacity) +
        " m3";
  } else if (given || cakeCapacityPerDrop_ <= 0.0) {
    // A given count wins over a cake capacity, even if both are set.
    basis = "Specified";
    // A share that is not whole still goes through: 2.5 drops are three of a third each.
    drops = std::ceil(drops);
    // Only a message: the count stays as given. With 10 m3, 3 drops and 3 m3 of capacity the ratio
    // is 10 / 9, so it is sent.
    if (capacity > 0.0 && slurry.getVolume() / (capacity * drops) > 1.0)
      addMessage(isFilter() ? kMessageFilterDropsAboveCapacity : kMessageCentrifugeDropsAboveCapacity);
  } else {
    // Besides the count this also stores the cake moisture it was based on.
    drops = dropCountFromCakeCapacity(slurry);
    madeBy = "the cake capacity of field 100317 of group " + std::to_string(mainGroupID_) + ", " +
             formatGeneral(cakeCapacityPerDrop_) + " kg a drop";
  }
  // Written as a negation so that a count that is not a number is refused as well, for instance
  // after a division of zero by zero.
  if (!(drops >= 1.0) || !isBoundedCount(drops)) {
    // A count nobody gave names the values that made it.
    if (madeBy.empty())
      addMessage(kMessageCountOutOfRange, "number of drops", formatGeneral(drops));
    else
      addMessage(kMessageComputedDropsOutOfRange, formatGeneral(drops), madeBy);
    return false;
  }
  // Written back because calculate divides the slurry by the member; a given 2.5 is 3 from here
  // on.
  numberOfDrops_ = drops;
  addResultRow("Number of Drops", basis, drops, "");
  return true;
}

double BatchMultiDropCentrifugeModel::dropCountFromCakeCapacity(const Contents& slurry) {
  const double liquid = liquidMassOf(slurry);
  const double solids = solidsMassOf(slurry);
  // Share of liquid in the slurry by mass, in percent. An empty slurry gives 0 and not a division
  // by zero.
  const double liquidPercent = liquid + solids > 0.0 ? liquid / (liquid + solids) * 100.0 : 0.0;
  double moisture = 0.0;
  double lostSolids = 0.0;
  // Without component rows the cake is estimated from moisture and solids retention, as if the
  // whole slurry were separated at once.
  if (slurry_.split.isEmpty()) {
    moisture = slurry_.moisture == kNotGiven ? getDefault(kMoistureDefault) : slurry_.moisture;
    // Stored in the member, so the slurry step of each drop later separates with the same
    // retention that the count assumed.
    if (slurry_.solidsRetention == 0.0) slurry_.solidsRetention = getDefault(kCellRetentionDefault);
    // The cake cannot be wetter than the slurry it comes from.
    moisture = std::min(moisture, liquidPercent);
    // Only the plain solids lose a part here; the cell phases count in full.
    lostSolids = slurry.getPhaseMass(SOLID) * (1.0 - slurry_.solidsRetention / 100.0);
  } else {
    Contents liquor;
    const ComponentSplit& split = slurry_.split;
    for (int i = 0; i < split.components.getCount() && i < split.phases.getCount() && i < split.percents.getCount();
         ++i) {
      const double moles = slurry.getComponentMolesInPhase(split.phases[i], split.components[i]);
      // Adds up the liquor the rows would take from the whole slurry, using the shares to the
      // liquor made by takeComponentSplit.
      if (moles != 0.0 && split.percents[i] > 0.0)
        liquor.addComponentToPhase(split.phases[i], split.components[i], split.percents[i] * moles / 100.0);
    }
    // What is already in the vessel without its vapour counts towards the cake mass.
    const double cakeMass = removeVaporPhase(vessel_).getMass() + slurry.getMass() - liquor.getMass();
    moisture = (liquid - liquidMassOf(liquor)) / cakeMass * 100.0;
    lostSolids = liquor.getPhaseMass(SOLID);
  }
  dropCountMoisture_ = moisture;
  // Solids are divided by the dry part of a drop's cake. With 100 kg of solids, 5 kg lost, 20
  // percent moisture and 50 kg a drop this is 95 / (0.8 * 50) = 2.375, so 3 drops.
  return std::trunc((solids - lostSolids) / ((1.0 - moisture / 100.0) * cakeCapacityPerDrop_)) + 1.0;
}

// Runs one drop. Each helper changes the vessel and hands back its streams; this method then books
// them on the sources and destinations and adds them to the results. An inlet is always added
// before its outlet.
void BatchMultiDropCentrifugeModel::runDrop(const Contents& slurry, double molesPerDrop, int drop) {
  // Slurry.
  Array<Stream> slurryStreams = chargeSlurry(slurry, molesPerDrop, drop);
  // The state after each sub-step is kept for the first drop only, as it shows the course of a
  // drop before material from earlier drops plays a part.
  if (drop == 1) afterSlurry_ = std::make_unique<Contents>(vessel_);
  // Either two streams or none: an empty list means that nothing was charged, and then no balance
  // may change.
  if (slurryStreams.getCount() == 2) {
    Stream& charge = slurryStreams[0];
    Stream& liquor = slurryStreams[1];
    *sourceRole_ -= charge;
    // Each balance moves its clock to the end of the stream that changed it, so its final state is
    // not dated before the last transfer.
    sourceRole_->setTime(charge.getEndTime());
    charge.setSpecifiedUnits(EquipmentUnitList(slurry_.charge.getContentsUnit100078()));
    if (slurry_.charge.getContentsUnit100078()) {
      // Material only passes through this unit on its way to the vessel, so its contents stay the
      // same and only their time is updated.
      Contents passed = slurry_.charge.getContents100078();
      passed.setTime(charge.getEndTime());
      slurry_.charge.setContents100078(passed);
    }
    if (slurryLiquorRole_) {
      *slurryLiquorRole_ += liquor;
      slurryLiquorRole_->setTime(liquor.getEndTime());
    }
    applyOutletFields(liquor, kSlurryLiquorOutlet);
    streams_.add(charge);
    streams_.add(liquor);
  }

  // Washes.
  for (int k = 0; k < 3; ++k) {
    SubStep& wash = washes_[k];
    if (!(wash.charge.getAmount() > 0.0)) continue;
    // The charge gets the running balance of its source, so a later drop sees what the earlier
    // ones left and washCake can tell that the source has run short.
    if (washSourceRole_[k]) wash.charge.setSourceContents(*washSourceRole_[k]);
    Array<Stream> washStreams = washCake(k + 1, drop);
    if (drop == 1) afterWash_[k] = std::make_unique<Contents>(vessel_);
    // A wash that could not run returns no streams; the following washes are still tried.
    if (washStreams.getCount() != 2) continue;
    Stream& charge = washStreams[0];
    Stream& spent = washStreams[1];
    passThrough(wash.charge, charge);
    if (washLiquorRole_[k]) {
      *washLiquorRole_[k] += spent;
      washLiquorRole_[k]->setTime(spent.getEndTime());
    }
    // Wash outlets follow the slurry outlet, so the outlet numbers 1 to 3 have to stay with the
    // three washes.
    applyOutletFields(spent, k + 1);
    if (washSourceRole_[k]) {
      *washSourceRole_[k] -= charge;
      washSourceRole_[k]->setTime(charge.getEndTime());
    }
    streams_.add(charge);
    streams_.add(spent);
  }

  // Cake discharge.
  Stream discharge = dischargeCake(drop);
  if (drop == 1) afterDischarge_ = std::make_unique<Contents>(vessel_);
  // dischargeCake always returns a stream; its flow tells whether any cake left the vessel.
  if (discharge.getMoleFlowRate() > 0.0) {
    if (dischargeRole_) {
      *dischargeRole_ += discharge;
      dischargeRole_->setTime(discharge.getEndTime());
    }
    applyOutletFields(discharge, kDischargeOutlet);
    streams_.add(discharge);
    // Volume flow times time. Every drop overwrites it, so after the run it is the volume of the
    // last drop discharged.
    dischargedCakeVolume_ = discharge.getVolumeFlowRate() * (discharge.getEndTime() - discharge.getStartTime());
  }

  // Post-discharge wash.
  if (postDischargeWashCharge_.getAmount() > 0.0) {
    // As with the washes, the source is refreshed with what the earlier drops have left in it.
    if (postWashSourceRole_) postDischargeWashCharge_.setSourceContents(*postWashSourceRole_);
    Array<Stream> washStreams = runPostDischargeWash(drop);
    if (drop == 1) afterPostDischargeWash_ = std::make_unique<Contents>(vessel_);
    // If the source was empty only the vessel's clock may have moved on, and there is nothing to
    // book.
    if (washStreams.getCount() == 2) {
      Stream& inflow = washStreams[0];
      Stream& outflow = washStreams[1];
      passThrough(postDischargeWashCharge_, inflow);
      if (postWashDestinationRole_) {
        *postWashDestinationRole_ += outflow;
        postWashDestinationRole_->setTime(outflow.getEndTime());
      }
      applyOutletFields(outflow, kPostDischargeWashOutlet);
      if (postWashSourceRole_) {
        *postWashSourceRole_ -= inflow;
        postWashSourceRole_->setTime(inflow.getEndTime());
      }
      streams_.add(inflow);
      streams_.add(outflow);
    }
  }
}

void BatchMultiDropCentrifugeModel::passThrough(ChargeSpec& charge, Stream& stream) {
  EquipmentUnit* unit = charge.getContentsUnit100078();
  if (!unit) return;
  Contents passed = charge.getContents100078();
  passed.setTime(stream.getEndTime());
  // The changed copy has to be stored back, since addPassThroughStates later reads the contents
  // from the charge. The unit is also noted on the stream, which is how that method finds it.
  charge.setContents100078(passed);
  stream.setSpecifiedUnits(EquipmentUnitList(unit));
}

void BatchMultiDropCentrifugeModel::applyOutletFields(Stream& stream, int outlet) const {
  // A list too short for this outlet leaves the stream's own value; each of the three lists is
  // checked for itself.
  if (outlet < categoryIDs_.getCount()) stream.setStreamCategoryID(static_cast<int>(categoryIDs_[outlet]));
  if (outlet < labels_.getCount()) stream.setUserLabel(labels_[outlet]);
  if (outlet < companyCodes_.getCount()) stream.setCompanyCode(companyCodes_[outlet]);
}

void BatchMultiDropCentrifugeModel::giveChargeFields(const ChargeSpec& charge, Stream& stream) {
  // Inlet streams take their labels from the charge, while outlet streams take them from the lists
  // given to setStreamFields.
  stream.setStreamCategoryID(static_cast<int>(charge.getStreamField100092()));
  stream.setUserLabel(charge.getStreamLabel());
  stream.setCompanyCode(charge.getStreamField100091());
}

void BatchMultiDropCentrifugeModel::finishStates() {
  // Fills the place that calculate reserved for the vessel's final contents.
  contentsStates_[1] = vessel_;
  // Measured on the vessel's clock, so it includes holding times during which no stream runs.
  duration_ = vessel_.getTime() - contentsStates_[0].getTime();
  for (std::size_t i = 0; i < auxiliaryUnits_.size(); ++i) {
    // The recorded first state and the running balance of the same unit form one pair. Both lists
    // were filled together by shareRole.
    contentsStates_.add(firstStates_[static_cast<int>(i)]);
    contentsStates_.add(*auxiliaryUnits_[i]);
  }
  for (int i = 0; i + 1 < contentsStates_.getCount(); i += 2) {
    IEquipmentUnit* unit = contentsStates_[i].getEquipmentUnit();
    // The not-given marker serves as a very large number, so the first stream found always
    // replaces it. If it is still there after the loop, no stream touched the unit and its times
    // stay.
    double earliest = kNotGiven;
    double latest = -kNotGiven;
    for (int s = 0; s < streams_.getCount(); ++s) {
      const Stream& stream = streams_[s];
      if (stream.getFromUnit() != unit && stream.getToUnit() != unit) continue;
      earliest = minOf(earliest, stream.getStartTime());
      latest = maxOf(latest, stream.getEndTime());
    }
    if (earliest != kNotGiven) contentsStates_[i].setTime(earliest);
    // The first pair is left out because the vessel may be held after its last stream ends; its
    // clock is later than any stream and must not be set back.
    if (i > 0 && latest != -kNotGiven) contentsStates_[i + 1].setTime(latest);
  }
  // Comes after the loop above because these pairs already get their times from the streams.
  addPassThroughStates();
  final_ = std::make_unique<Contents>(contentsStates_[1]);
}

void BatchMultiDropCentrifugeModel::addPassThroughStates() {
  Array<IEquipmentUnit*> units;
  Array<double> starts;
  Array<double> ends;
  for (int s = 0; s < streams_.getCount(); ++s) {
    // Only streams that pass a unit on the way carry one; the list built here has each such unit
    // once with the span of all its streams.
    IEquipmentUnit* unit = streams_[s].getSpecifiedUnit();
    if (!unit) continue;
    int at = 0;
    while (at < units.getCount() && units[at] != unit) ++at;
    if (at == units.getCount()) {
      units.add(unit);
      starts.add(streams_[s].getStartTime());
      ends.add(streams_[s].getEndTime());
    } else {
      starts[at] = minOf(starts[at], streams_[s].getStartTime());
      ends[at] = maxOf(ends[at], streams_[s].getEndTime());
    }
  }
  // The first charge in this order that names the unit supplies its contents.
  const ChargeSpec* charges[5] = {&slurry_.charge, &washes_[0].charge, &washes_[1].charge, &washes_[2].charge,
                                  &postDischargeWashCharge_};
  for (int u = 0; u < units.getCount(); ++u) {
    for (const ChargeSpec* charge : charges) {
      if (charge->getContentsUnit100078() != units[u]) continue;
      // The same contents are entered at the start and at the end of the span: the unit gives back
      // all it receives.
      contentsStates_.add(contentsAtTime(charge->getContents100078(), starts[u]));
      contentsStates_.add(contentsAtTime(charge->getContents100078(), ends[u]));
      // One pair for each unit, even if several charges pass through it.
      break;
    }
  }
}

// --- Sub-steps ---

bool BatchMultiDropCentrifugeModel::chargeTiming(double amount, double molarDensity, double givenTime,
                                                 double givenFlow, long message, const DefaultField& field, int drop,
                                                 double& time, double& flow) {
  // One value given yields the other. If both or neither are given, the default volume flow
  // decides.
  const bool timeGiven = takenAbove0(givenTime);
  const bool flowGiven = takenAbove0(givenFlow);
  if (timeGiven && !flowGiven) {
    time = givenTime;
    // 30 kmol in 600 s make a flow of 0.05 kmol/s.
    flow = amount / time;
  } else if (!timeGiven && flowGiven) {
    flow = givenFlow;
    time = amount / flow;
  } else {
    const double volumeFlow = getDefault(kVolumeFlowDefault);
    // Moles over molar density give the volume, and volume over volume flow the time: 10 kmol at
    // 50 kmol/m3 and 0.001 m3/s take 200 s.
    time = amount / molarDensity / volumeFlow;
    flow = amount / time;
    // Reported in the first drop only, or many drops would repeat it. A message number of 0 keeps
    // quiet, as washCake asks for the second and third wash.
    if (drop == 1 && message != 0) {
      addDefaultMessage(field, message);
      const std::string unit = getUnitString("VolumeFlowRate");
      // Without a unit text there is nothing to convert to, so the internal value is shown.
      addResultRow("Volumetric flowrate", "Default",
                   unit.empty() ? volumeFlow : convertInternalToUserUnits(unit, volumeFlow, 0.0, 0.0), unit);
    }
  }
  // A default flow or density of 0 leaves no time: the sub-step moves nothing.
  return std::isfinite(time) && time > 0.0 && std::isfinite(flow);
}

void BatchMultiDropCentrifugeModel::splitCells(const Contents& vessel, const CellSplit& split, double retention,
                                               Contents& liquorCells, Contents& cakeCells) const {
  liquorCells = Contents();
  cakeCells = Contents();
  // Tells what the rows mean: percents to the mother liquor are turned round, all others are taken
  // as kept by the cake.
  const bool liquorSide = equalsIgnoreCase(split.side, "MotherLiquor");
  const PHASE phases[2] = {CELL1, CELL2};
  for (PHASE phase : phases) {
    // The share kept is settled in rising rank: the default, then the step's own retention for
    // CELL1 when there are no rows, then a row naming the phase. With several rows for one phase
    // the last one counts.
    double kept = getDefault(kCellRetentionDefault);
    if (phase == CELL1 && split.names.isEmpty() && retention > 0.0) kept = retention;
    for (int i = 0; i < split.names.getCount() && i < split.percents.getCount(); ++i)
      if (equalsIgnoreCase(split.names[i], phase == CELL1 ? "CELL1" : "CELL2"))
        kept = liquorSide ? 100.0 - split.percents[i] : split.percents[i];
    const Array<Composition> list = vessel.getCompositionListInPhase(phase);
    for (int c = 0; c < list.getCount(); ++c) {
      const PureComponent& component = list[c].getComponent();
      const double moles = vessel.getComponentMolesInPhase(phase, component);
      const double toCake = moles * kept / 100.0;
      cakeCells.addComponentToPhase(phase, component, toCake);
      // The liquor gets the remainder, so no moles are lost: 2 kmol with 95 percent kept split
      // into 1.9 and 0.1.
      liquorCells.addComponentToPhase(phase, component, moles - toCake);
    }
  }
  // Both parts were built up component by component and have no temperature of their own yet.
  liquorCells.setTemperature(vessel.getTemperature());
  cakeCells.setTemperature(vessel.getTemperature());
}

// Works out what leaves the cake, with wash 0 for the slurry charge. Apart from a slurry retention
// filled in from the default it changes nothing; the caller subtracts the result from the vessel.
Contents BatchMultiDropCentrifugeModel::splitLiquor(const SubStep& step, const Contents& chargedSolids, int wash,
                                                    int drop) {
  Contents liquorCells;
  Contents cakeCells;
  splitCells(vessel_, step.cells, step.solidsRetention, liquorCells, cakeCells);
  Contents liquor;
  // Component rows replace the moisture calculation entirely; only the cells are still split by
  // their own rule.
  if (!step.split.isEmpty()) {
    const ComponentSplit& split = step.split;
    for (int i = 0; i < split.components.getCount() && i < split.phases.getCount() && i < split.percents.getCount();
         ++i) {
      // The percent refers to all the vessel holds in that phase at this moment, including what
      // was there before the charge.
      const double moles = vessel_.getComponentMolesInPhase(split.phases[i], split.components[i]);
      // A row for a component that is not there moves nothing and is reported with its drop, for a
      // wash also with the wash number.
      if (moles == 0.0) {
        const std::string name = split.components[i].getCommonName();
        const std::string phase = splitPhaseText(split.phases[i]);
        if (wash == 0)
          addMessage(kMessageSlurryRowAbsent, name, phase, dropNumberText(drop));
        else
          addMessage(kMessageWashRowAbsent, name, phase, dropNumberText(drop), dropNumberText(wash));
      } else if (split.percents[i] > 0.0) {
        liquor.addComponentToPhase(split.phases[i], split.components[i], split.percents[i] * moles / 100.0);
      }
    }
    liquor += liquorCells;
    liquor.setTemperature(vessel_.getTemperature());
    return liquor;
  }

  const bool defaulted = step.moisture == kNotGiven;
  double moisture = defaulted ? getDefault(kMoistureDefault) : step.moisture;
  // All liquid is taken as liquor at first and cut down further on by what the cake retains.
  liquor = phasePartOf(vessel_, LIQUID1);
  liquor += phasePartOf(vessel_, LIQUID2);
  Contents solids = phasePartOf(vessel_, SOLID);
  Contents lost;
  double dryCake = 0.0;
  // The row for the default moisture is written once and not again for each drop.
  if (drop == 1 && defaulted)
    addResultRow(kMoistureRows[wash], "Default", moisture, "");
  if (wash == 0) {
    if (slurry_.solidsRetention == 0.0) {
      slurry_.solidsRetention = getDefault(kCellRetentionDefault);
      if (drop == 1) addResultRow("Solids Separation in the Slurry Charge", "Default", slurry_.solidsRetention,
                                  "Percent");
    }
    // In the slurry step only solids that have just arrived can be lost; those already in the cake
    // stay. Of 10 kg charged at 98 percent retention 0.2 kg leave.
    lost = phasePartOf(chargedSolids, SOLID);
    lost.setMoles(lost.getMoles() * (100.0 - slurry_.solidsRetention) / 100.0);
    solids -= lost;
    // The retained cells belong to the dry cake, so they have to be added before its mass is read.
    solids += cakeCells;
    dryCake = solids.getMass();
  } else {
    // A wash can carry away any solids of the cake, so the retention applies to all of them. The
    // default is used here without being stored in the step.
    const double retention = step.solidsRetention == 0.0 ? getDefault(kCellRetentionDefault) : step.solidsRetention;
    const double keptSolids = solids.getMass() * retention / 100.0;
    dryCake = cakeCells.getMass() + keptSolids;
    lost = solids;
    lost.setMass(solids.getMass() - keptSolids);
  }
  const double liquidMass = liquor.getMass();
  // The moisture if no liquid left at all: 40 kg of liquid on 60 kg of dry cake give 40 percent.
  const double largest = liquidMass + dryCake > 0.0 ? liquidMass * 100.0 / (liquidMass + dryCake) : 0.0;
  if (moisture > largest) {
    addMessage(kMessageMoistureAboveLargest);
    // Capped at what is available. With a dry cake present the value is then below 100, so the
    // division below has a positive divisor.
    moisture = largest;
  }
  // Moisture is a share of the wet cake: 80 kg of dry cake at 20 percent hold 80 * 20 / 80 = 20 kg
  // of liquid.
  const double keptLiquid = dryCake > 0.0 ? dryCake * moisture / (100.0 - moisture) : 0.0;
  // The mass is set before the lost solids and cells join, because it scales everything the
  // contents hold. The lower bound of 0 catches a tiny negative rest from rounding.
  liquor.setMass(maxOf(liquidMass - keptLiquid, 0.0));
  liquor += lost;
  liquor += liquorCells;
  liquor.setTemperature(vessel_.getTemperature());
  return liquor;
}

Stream BatchMultiDropCentrifugeModel::makeLiquorStream(const Contents& liquor, const Stream& charge, double time,
                                                       IEquipmentUnit* to, const std::string& description) {
  Stream stream(static_cast<const Material&>(liquor));
  stream.setStartTime(charge.getStartTime());
  // The liquor starts with the charge but runs through the time after it too, so it has the longer
  // span.
  stream.setEndTime(charge.getStartTime() + time);
  // The time must be above 0; the callers ensure this by giving up when chargeTiming fails.
  stream.setMoleFlowRate(liquor.getMoles() / time);
  stream.setTemperature(vessel_.getTemperature());
  stream.setFromUnits(EquipmentUnitList(vessel_.getEquipmentUnit()));
  stream.setToUnits(EquipmentUnitList(to));
  stream.setDescription(description);
  return stream;
}

Array<Stream> BatchMultiDropCentrifugeModel::chargeSlurry(const Contents& slurry, double moles, int drop) {
  Contents share = slurry;
  share.setMoles(moles);
  // Taken before the share enters the vessel, where new and old solids can no longer be told
  // apart.
  const Contents chargedSolids = phasePartOf(share, SOLID);
  double time = 0.0;
  double flow = 0.0;
  if (!(moles > 0.0)) return {};
  // The default flow is a volume flow: the share's own volume sets the time.
  const double molarDensity = share.getVolume() > 0.0 ? moles / share.getVolume() : 0.0;
  // Giving up here leaves the vessel and its clock as they were, since neither has been changed
  // yet.
  if (!chargeTiming(moles, molarDensity, slurry_.charge.getChargeTime(), slurry_.charge.getFlowRate(),
                    kMessageSlurryDefaultFlow, DefaultField{kChargeGroup, {100018, 100068}, -1, slurryGroupID_}, drop,
                    time, flow))
    return {};

  const std::string tag = tagOf(vessel_.getEquipmentUnit());
  Stream charge(static_cast<const Material&>(share));
  charge.setStartTime(vessel_.getTime());
  charge.setEndTime(vessel_.getTime() + time);
  charge.setMoleFlowRate(flow);
  charge.setFromUnits(EquipmentUnitList(share.getEquipmentUnit()));
  charge.setToUnits(EquipmentUnitList(vessel_.getEquipmentUnit()));
  charge.setDescription("Slurry stream to " + tag + " in drop number " + dropNumberText(drop) + ".");
  // The charge must be in the vessel before the split, which works on the vessel's contents.
  vessel_ += charge;

  const Contents liquor = splitLiquor(slurry_, chargedSolids, 0, drop);
  vessel_ -= liquor;
  const double span = time + slurry_.afterChargeTime;
  // Moves the clock past charging and the time after it, so that the next sub-step starts where
  // this one ends.
  vessel_.addTime(span);
  Stream motherLiquor = makeLiquorStream(
      liquor, charge, span, slurryLiquorRole_ ? slurryLiquorRole_->getEquipmentUnit() : nullptr,
      "Mother-liquor stream from " + tag + " in drop number " + dropNumberText(drop) + ".");
  giveChargeFields(slurry_.charge, charge);
  Array<Stream> result;
  result.add(charge);
  result.add(motherLiquor);
  return result;
}

Array<Stream> BatchMultiDropCentrifugeModel::washCake(int wash, int drop) {
  SubStep& step = washes_[wash - 1];
  ChargeSpec& given = step.charge;
  double amount = given.getAmount();
  const std::string tag = tagOf(vessel_.getEquipmentUnit());
  Stream charge;
  // A wash with a material of its own is not limited by any source; otherwise the source has to
  // hold enough.
  if (given.getMaterialMolecularWeight() > 0.0) {
    charge = createChargeStream(given);
  } else {
    const Contents source = removeVaporPhase(given.getSourceContents());
    const std::string sourceTag = tagOf(source.getEquipmentUnit());
    // An empty source ends the wash before anything has changed. It is reported for each drop in
    // which it happens.
    if (!(source.getMoles() > 0.0)) {
      addMessage(kMessageWashSourceEmpty, dropNumberText(drop), dropNumberText(wash), sourceTag);
      return {};
    }
    if (amount > source.getMoles() + kExcessTolerance) {
      addMessage(kMessageWashAmountAboveSource, dropNumberText(drop), dropNumberText(wash), sourceTag);
      // The wash runs with what is left; the timing below then uses this smaller amount.
      amount = source.getMoles();
    }
    // The stream takes only its composition and state from the source; times and flow are set once
    // the timing is known.
    charge = createStreamWithoutVapor(source);
    charge.setFromUnits(EquipmentUnitList(source.getEquipmentUnit()));
  }
  double time = 0.0;
  double flow = 0.0;
  // Only the first wash passes a message number, so the later washes use the default flow without
  // a message.
  if (!chargeTiming(amount, charge.getDensity(), given.getChargeTime(), given.getFlowRate(),
                    wash == 1 ? kMessageFirstWashDefaultFlow : 0,
                    DefaultField{kChargeGroup, {100018, 100068}, -1, given.getGroupId()}, drop, time, flow))
    return {};
  charge.setStartTime(vessel_.getTime());
  charge.setEndTime(vessel_.getTime() + time);
  charge.setMoleFlowRate(flow);
  charge.setToUnits(EquipmentUnitList(vessel_.getEquipmentUnit()));
  const std::string numbers = " in drop number " + dropNumberText(drop) + ", wash number " + dropNumberText(wash) + ".";
  charge.setDescription("Wash stream to " + tag + numbers);
  vessel_ += charge;

  // The empty contents stand for the charged solids, which only the slurry step reads.
  const Contents spent = splitLiquor(step, Contents(), wash, drop);
  vessel_ -= spent;
  const double span = time + step.afterChargeTime;
  vessel_.addTime(span);
  // The spent wash covers charging and the time after it, as with the mother liquor.
  Stream spentWash = makeLiquorStream(spent, charge, span,
                                      washLiquorRole_[wash - 1] ? washLiquorRole_[wash - 1]->getEquipmentUnit() : nullptr,
                                      "Spent-wash stream from " + tag + numbers);
  giveChargeFields(given, charge);
  Array<Stream> result;
  result.add(charge);
  result.add(spentWash);
  return result;
}

Stream BatchMultiDropCentrifugeModel::dischargeCake(int drop) {
  // The vapour is no part of the cake: it is neither weighed nor discharged, and stays in the
  // vessel for the next drop.
  const Contents cake = removeVaporPhase(vessel_);
  Stream stream = createStreamWithoutVapor(vessel_);
  stream.setFromUnits(EquipmentUnitList(vessel_.getEquipmentUnit()));
  stream.setToUnits(EquipmentUnitList(dischargeRole_ ? dischargeRole_->getEquipmentUnit() : nullptr));
  stream.setStartTime(vessel_.getTime());
  // Start and end are equal until a discharge time is found, so a stream returned early spans no
  // time.
  stream.setEndTime(vessel_.getTime());
  stream.setDescription("Cake discharge stream from " + tagOf(vessel_.getEquipmentUnit()) + " in drop number " +
                        dropNumberText(drop) + ".");
  const double moles = cake.getMoles();
  if (!(moles > 0.0)) return stream;

  double time = 0.0;
  const bool timeGiven = dischargeTime_ > 0.0;
  const bool flowGiven = dischargeFlowRate_ > 0.0;
  if (timeGiven && !flowGiven) {
    time = dischargeTime_;
  } else if (!timeGiven && flowGiven) {
    // 120 kg of cake at 0.5 kg/s take 240 s.
    time = cake.getMass() / dischargeFlowRate_;
  } else {
    const double massFlow = getDefault(kDischargeFlowDefault);
    if (drop == 1) {
      addDefaultMessage({kOutletGroup, {100018, 100068}, kDischargeIndex}, kMessageDischargeDefaultFlow);
      const std::string unit = getUnitString("MassFlowRate");
      addResultRow("Mass flowrate", "Default",
                   unit.empty() ? massFlow : convertInternalToUserUnits(unit, massFlow, 0.0, 0.0), unit);
    }
    // The default is a mass flow; the transfer molecular weight turns it into moles, the measure
    // used for the cake here.
    const double moleFlow = massFlow / vessel_.getTransferMolecularWeight();
    time = moles / moleFlow;
  }
  // A default flow or molecular weight of 0 leaves no time: the cake stays where it is.
  if (!std::isfinite(time) || !(time > 0.0)) return stream;
  // The flow carries exactly the cake (mass / transfer molecular weight per time).
  stream.setMoleFlowRate(moles / time);
  // Uses the vessel's clock before it is moved on, so this line has to stay ahead of addTime.
  stream.setEndTime(vessel_.getTime() + time);
  // The vessel is emptied only after the stream has been filled from it. Each phase except the
  // vapour goes, so the next drop starts without cake.
  for (PHASE phase : kAllPhases)
    if (phase != VAPOR) vessel_ = removePhase(vessel_, phase);
  vessel_.addTime(time);
  return stream;
}

// Rinses the emptied vessel. Its contents are never changed: what flows in flows out again, and
// only the clock and the total washing time grow.
Array<Stream> BatchMultiDropCentrifugeModel::runPostDischargeWash(int drop) {
  double amount = postDischargeWashCharge_.getAmount();
  const std::string tag = tagOf(vessel_.getEquipmentUnit());
  Stream inflow;
  if (postDischargeWashCharge_.getMaterialMolecularWeight() > 0.0) {
    inflow = createChargeStream(postDischargeWashCharge_);
  } else {
    const Contents source = removeVaporPhase(postDischargeWashCharge_.getSourceContents());
    if (!(source.getMoles() > 0.0)) {
      // With an empty source the hold still takes its time, although no stream is made.
      vessel_.addTime(postDischargeHoldTime_);
      postDischargeWashTime_ += postDischargeHoldTime_;
      return {};
    }
    if (amount > source.getMoles() + kExcessTolerance) {
      addMessage(kMessagePostWashAmountAboveSource, tagOf(source.getEquipmentUnit()));
      // Limited to the stock, so the balance of the source is not drawn below zero by this wash.
      amount = source.getMoles();
    }
    inflow = createStreamWithoutVapor(source);
    inflow.setFromUnits(EquipmentUnitList(source.getEquipmentUnit()));
  }
  double time = 0.0;
  double flow = 0.0;
  // If no time can be found the wash is skipped together with its hold, and the clock stays.
  if (!chargeTiming(amount, inflow.getDensity(), postDischargeWashCharge_.getChargeTime(),
                    postDischargeWashCharge_.getFlowRate(), kMessagePostWashDefaultFlow,
                    DefaultField{kChargeGroup, {100018, 100068}, kPostWashIndex}, drop, time, flow))
    return {};
  inflow.setStartTime(vessel_.getTime());
  inflow.setEndTime(vessel_.getTime() + time);
  inflow.setMoleFlowRate(flow);
  inflow.setToUnits(EquipmentUnitList(vessel_.getEquipmentUnit()));
  inflow.setDescription("Wash stream to " + tag + " in drop number " + dropNumberText(drop) + ".");

  // Copied before the charge's category and label are put on the inflow, so the outflow does not
  // inherit them; runDrop gives it those of its own outlet.
  Stream outflow = inflow;
  outflow.setFromUnits(EquipmentUnitList(vessel_.getEquipmentUnit()));
  outflow.setToUnits(
      EquipmentUnitList(postWashDestinationRole_ ? postWashDestinationRole_->getEquipmentUnit() : nullptr));
  outflow.setDescription("Spent-wash stream from " + tag + " in drop number " + dropNumberText(drop) + ".");

  // The hold follows the streams: the vessel is busy longer than the two streams run.
  vessel_.addTime(time + postDischargeHoldTime_);
  postDischargeWashTime_ += time + postDischargeHoldTime_;
  giveChargeFields(postDischargeWashCharge_, inflow);
  // Filled only if a receiver was set. Each drop overwrites it, so the last inflow remains.
  if (resultStream_) *resultStream_ = inflow;
  Array<Stream> result;
  result.add(inflow);
  result.add(outflow);
  return result;
}

double getChargeVolume(EquipmentUnit* sourceUnit, const ChargeSpec* charge) {
  if (!charge) return 0.0;
  double density = 0.0;
  // A batch unit that is not an inventory location is judged by what it holds at the moment; in
  // all other cases the density of the charge's material is used.
  if (sourceUnit && sourceUnit->getUnitType() == "Batch" &&
      !equalsIgnoreCase(sourceUnit->getClassName(), "Inventory Location")) {
    const UnitContents held = getUnitContents(sourceUnit);
    if (held.get()) {
      const Contents condensed = removeVaporPhase(*held.get());
      const double volume = condensed.getVolume();
      // Moles over volume without the vapour. If the unit holds nothing condensed the density
      // stays 0, which is answered as no volume below.
      density = volume > 0.0 ? condensed.getMoles() / volume : 0.0;
    }
  } else {
    density = charge->getMaterialDensity();
  }
  if (density == 0.0 || density == kNotGiven) return 0.0;
  // Moles over molar density: 10 kmol at 40 kmol/m3 are 0.25 m3.
  return charge->getAmount() / density;
}

}  // namespace bw
