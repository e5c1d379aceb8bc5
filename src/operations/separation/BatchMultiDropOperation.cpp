/*
 * Turns a stored recipe operation into a run of the multi-drop separator model and keeps what the
 * run returns. readData() fills the members from the step's database groups; for each batch
 * simulate() copies the units' contents, builds a model, passes it those members through
 * setInputs(), runs it and stores its count, volumes and snapshots through keepResults(). Scaling
 * changes the stored charges and relies on the slurry volume and drop count of the last run, so it
 * should follow a simulation if the washes are to be scaled per drop.
 */
#include "operations/separation/BatchMultiDropOperation.h"

#include <climits>
#include <cmath>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchMultiDropCentrifugeModel.h"
#include "operations/separation/SlurryFiltrationInputs.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"
#include "submodels/material/ColumnHelpers.h"

namespace bw {

namespace {

// A group is found by its type together with an index, so one index serves several types: 300003
// picks the slurry's charge, times, split record and liquor outlet.
constexpr long kDropChargeGroup = 200004;
constexpr long kDropTimesGroup = 200002;
constexpr long kDropHoldGroup = 200025;
constexpr long kDropOutletGroup = 200009;
constexpr long kDropSplitGroup = 200158;
constexpr long kDropComponentGroup = 200001;

constexpr long kDropSlurryIndex = 300003;
// Position k is wash k + 1; the first wash's index is out of numeric order, so the position and
// not the value tells the wash.
constexpr long kDropWashIndexes[BatchMultiDropOperation::kWashCount] = {300087, 300001, 300002};
constexpr long kDropPostWashIndex = 300013;
constexpr long kDropDischargeIndex = 300004;
// Outlet i's GroupIndex.
constexpr long kDropOutletIndexes[BatchMultiDropOperation::kOutletCount] = {300003, 300087, 300001,
                                                                           300002, 300013, 300004};
// Cake and liquor cell groups of the slurry and of washes 1 to 3.
constexpr long kDropCellIndexes[4][2] = {{300005, 300006}, {300007, 300008}, {300009, 300010}, {300011, 300012}};

// One split-record source: group type, index and the text a 200001 group is given.
struct SplitSource {
  long groupType;
  long groupIndex;
  // Null leaves the record's own text as it was read.
  const char* name;
};
// Per record, in reading order; the last group found wins.
constexpr SplitSource kDropSplitSources[4][3] = {
    {{kDropSplitGroup, 300003, nullptr},
     {kDropComponentGroup, 300005, "SlurryCake"},
     {kDropComponentGroup, 300006, "SlurryMotherLiquor"}},
    {{kDropComponentGroup, 300007, "FirstWashCake"},
     {kDropComponentGroup, 300008, "FirstWashMotherLiquor"},
     {kDropSplitGroup, 300087, nullptr}},
    {{kDropSplitGroup, 300001, nullptr},
     {kDropComponentGroup, 300009, "SecondWashCake"},
     {kDropComponentGroup, 300010, "SecondWashMotherLiquor"}},
    {{kDropSplitGroup, 300002, nullptr},
     {kDropComponentGroup, 300011, "ThirdWashCake"},
     {kDropComponentGroup, 300012, "ThirdWashMotherLiquor"}},
};

// A cell type of neither cell phase takes the name of the row before it.
void repeatPreviousCellName(Array<std::string>& names) {
  // Working forwards carries a name over a run of blanks: CELL1, blank, blank, CELL2 becomes
  // CELL1, CELL1, CELL1, CELL2. A blank first row has nothing before it and stays blank, which the
  // model takes as CELL1.
  for (int i = 1; i < names.getCount(); ++i)
    if (names[i].empty()) names[i] = names[i - 1];
}

// Rejects NaN, infinities, zero, negatives and the not-given marker, so callers may divide by an
// accepted value. It need not be whole.
bool isCount(double n) { return std::isfinite(n) && n > 0.0 && n < kNotGiven; }

}  // namespace

BatchMultiDropOperation::BatchMultiDropOperation(long operationID, const std::string& label, IUnitProcedure* owner,
                                                 const Kind& kind)
    : BatchOperation(operationID, label, owner), kind_(kind), postDischargeWashStream_(std::make_unique<Stream>()) {
  // One entry per outlet from the start, because readOutlets() assigns by index and adds none.
  for (int i = 0; i < kOutletCount; ++i) {
    categoryIDs_.add(0);
    labels_.add("");
    companyCodes_.add("");
  }
}

BatchMultiDropOperation::~BatchMultiDropOperation() = default;

EquipmentUnit* BatchMultiDropOperation::getSeparatorUnit() const { return currentUnitOf(separatorUnits_); }

long BatchMultiDropOperation::getSeparatorUnitID() const {
  const EquipmentUnit* unit = getSeparatorUnit();
  return unit ? unit->getId() : kMissingId;
}

// The count as read, or the model's count once a run has stored one. 0 means there is no usable
// count. The upper bound comes before the cast because converting a double outside int's range is
// undefined; a fraction is cut off, so 3.7 gives 3.
int BatchMultiDropOperation::getNumberOfDrops() const {
  if (!isCount(numberOfDrops_) || numberOfDrops_ >= static_cast<double>(INT_MAX)) return 0;
  return static_cast<int>(numberOfDrops_);
}

// Uses the last run's slurry volume: 12 m3 in 4 drops gives 3 m3. Without a usable count it gives
// 0 and avoids the division.
double BatchMultiDropOperation::getSlurryVolumePerDrop() const {
  return isCount(numberOfDrops_) ? slurryVolume_ / numberOfDrops_ : 0.0;
}

// The wash volumes are worked out at each call from the stored charge and its source unit; they
// are not results kept from a run.
double BatchMultiDropOperation::getFirstWashVolume() const {
  return getChargeVolume(currentUnitOf(washSources_[0]), washCharges_[0].get());
}
double BatchMultiDropOperation::getSecondWashVolume() const {
  return getChargeVolume(currentUnitOf(washSources_[1]), washCharges_[1].get());
}
double BatchMultiDropOperation::getThirdWashVolume() const {
  return getChargeVolume(currentUnitOf(washSources_[2]), washCharges_[2].get());
}
double BatchMultiDropOperation::getPostDischargeWashVolume() const {
  return getChargeVolume(currentUnitOf(postDischargeWashSources_), postDischargeWashCharge_.get());
}

// --- Reading ------------------------------------------------------------------------------

void BatchMultiDropOperation::readData(dao::Database*) {
  const long stepID = getStepId();
  readMainGroup(stepID);
  // Needs readMainGroup() first, which fills both lists. An operation lacking either the separator
  // or the slurry source is marked invalid, but the rest is still read.
  setDataValid(getSeparatorUnit() != nullptr && currentUnitOf(slurrySources_) != nullptr);

  CFieldDataSet* fields = CFieldDataSet::Instance();
  for (int k = 0; k < kWashCount; ++k) {
    // Reset before the lookup, so that a repeated read does not keep an old time when the group
    // has gone. Entry 0 belongs to the slurry, hence k + 1 for wash k.
    afterChargeTimes_[k + 1] = kNotGiven;
    const long group = findGroupOrNoteFault(stepID, kDropTimesGroup, kDropWashIndexes[k]);
    if (group != kMissingId) readFieldValue(100116, &afterChargeTimes_[k + 1], fields, stepID, group, true);
  }
  postDischargeHoldTime_ = kNotGiven;
  const long hold = findGroupOrNoteFault(stepID, kDropHoldGroup, -1);
  if (hold != kMissingId) readFieldValue(100068, &postDischargeHoldTime_, fields, stepID, hold, true);
  afterChargeTimes_[0] = kNotGiven;
  const long slurryTimes = findGroupOrNoteFault(stepID, kDropTimesGroup, kDropSlurryIndex);
  if (slurryTimes != kMissingId) readFieldValue(100116, &afterChargeTimes_[0], fields, stepID, slurryTimes, true);

  // Must come before readCellSplits(), which looks at the wash group IDs set here to tell which
  // washes are charged.
  readCharges(stepID);
  readSplitRecords(stepID);
  readOutlets(stepID);
  readCellSplits(stepID);
  // The cast gives null for a step of another type, which is then not told of this operation.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchMultiDropOperation::readMainGroup(long stepID) {
  separatorUnits_ = EquipmentUnitList();
  slurrySources_ = EquipmentUnitList();
  numberOfDrops_ = cakeCapacityPerDrop_ = kNotGiven;
  numberOfDropsNotGiven_ = false;
  const long group = findGroupOrNoteFault(stepID, kind_.mainGroup, -1);
  // Stored before the early return, so a missing group also replaces the ID of an earlier read.
  mainGroupID_ = group;
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(kind_.separatorField, &separatorUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &slurrySources_, this, fields, stepID, group);
  readFieldValue(100084, &numberOfDrops_, fields, stepID, group, true);
  // Kept apart from the number because keepResults() overwrites numberOfDrops_ with the model's
  // count; from then on only this flag tells scale() whether the count was given.
  numberOfDropsNotGiven_ = numberOfDrops_ == kNotGiven;
  readFieldValue(100317, &cakeCapacityPerDrop_, fields, stepID, group, true);
}

void BatchMultiDropOperation::readCharges(long stepID) {
  auto read = [&](long index, long* groupID) {
    *groupID = findGroupOrNoteFault(stepID, kDropChargeGroup, index);
    // A missing group gives null, which also discards the charge of an earlier read.
    return *groupID == kMissingId ? nullptr
                                  : std::make_unique<ChargeSpec>(this, stepID, *groupID, kMissingId, 0.0);
  };
  // A read again starts the source lists afresh: a unit no longer named is not kept.
  for (int k = 0; k < kWashCount; ++k) {
    washSources_[k] = EquipmentUnitList();
    washCharges_[k] = read(kDropWashIndexes[k], &washGroupIDs_[k]);
    if (washCharges_[k]) washSources_[k].add(washCharges_[k]->getFirstUnit100019());
  }
  // Unlike the washes, the slurry takes its source unit from the main group and not from its
  // charge.
  slurryCharge_ = read(kDropSlurryIndex, &slurryGroupID_);
  postDischargeWashSources_ = EquipmentUnitList();
  postDischargeWashCharge_ = read(kDropPostWashIndex, &postDischargeWashGroupID_);
  if (postDischargeWashCharge_) postDischargeWashSources_.add(postDischargeWashCharge_->getFirstUnit100019());
}

void BatchMultiDropOperation::readSplitRecords(long stepID) {
  for (int r = 0; r < 4; ++r) {
    splitRecords_[r].reset();
    // Each record found replaces the one before, so the order in the table is a ranking. For the
    // slurry a 300006 group beats 300005 and 300003, while for the first wash the split group
    // 300087 beats both component groups.
    for (const SplitSource& source : kDropSplitSources[r]) {
      auto record = readComponentSpec(stepID, source.groupType, source.groupIndex, {100047});
      if (!record) continue;
      // This text reaches the model as the split's side. With "SlurryCake" a percent of 30 is what
      // stays in the cake, and the model stores it as 70 leaving.
      if (source.name) record->setText100043(source.name);
      splitRecords_[r] = std::move(record);
    }
  }
}

void BatchMultiDropOperation::readOutlets(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  dischargeTime_ = dischargeFlowRate_ = kNotGiven;
  for (int i = 0; i < kOutletCount; ++i) {
    outletDestinations_[i] = EquipmentUnitList();
    categoryIDs_[i] = 0;
    labels_[i].clear();
    companyCodes_[i].clear();
    const long group = findGroupOrNoteFault(stepID, kDropOutletGroup, kDropOutletIndexes[i]);
    // The outlet keeps the cleared values set above, so nothing from an earlier read remains.
    if (group == kMissingId) continue;
    readFieldEquipment(100069, &outletDestinations_[i], this, fields, stepID, group);
    // Read into a local so that an absent category leaves 0 in the list and not the missing-ID
    // marker.
    long category = kMissingId;
    readFieldLong(100092, &category, fields, stepID, group);
    if (category != kMissingId) categoryIDs_[i] = category;
    readFieldText(100091, &companyCodes_[i], fields, stepID, group);
    readFieldText(100033, &labels_[i], fields, stepID, group);
    // Only the cake discharge has a rate and a time; the other outlets end here.
    if (i != kCakeDischarge) continue;
    double rate = kNotGiven;
    std::string unit;
    readFieldValueWithUnit(100018, &rate, &unit, fields, stepID, group, true);
    // A mass flow: without a material its unit converts to kg/s.
    dischargeFlowRate_ = convertUserToInternalUnits(unit, rate, 0.0, 0.0);
    readFieldValue(100068, &dischargeTime_, fields, stepID, group, true);
  }
}

void BatchMultiDropOperation::readCellSplits(long stepID) {
  for (int s = 0; s < 4; ++s) {
    CellSplitRows rows;
    Array<std::string> names;
    Array<double> percents;
    // Either side's record gives the split: the other side not held is no record gone without,
    // nor is the split of a wash that is not charged.
    long cakeSide = heldGroup(kCellPhaseGroupType, kDropCellIndexes[s][0]);
    long liquorSide = heldGroup(kCellPhaseGroupType, kDropCellIndexes[s][1]);
    // Entry 0 is the slurry, which counts as charged whatever its group; washes sit one place
    // lower in washGroupIDs_.
    const bool charged = s == 0 || washGroupIDs_[s - 1] != kMissingId;
    if (charged && cakeSide == kMissingId && liquorSide == kMissingId) {
      cakeSide = findGroupOrNoteFault(stepID, kCellPhaseGroupType, kDropCellIndexes[s][0]);
      liquorSide = findGroupOrNoteFault(stepID, kCellPhaseGroupType, kDropCellIndexes[s][1]);
    }
    if (readCellPhaseSettings(stepID, cakeSide, CFieldDataSet::Instance(), names, percents)) {
      rows.names = names;
      rows.percents = percents;
      rows.side = "Cake";
    }
    if (readCellPhaseSettings(stepID, liquorSide, CFieldDataSet::Instance(), names, percents)) {
      // Joined with the liquor rows, the cake rows' percents say what leaves with the liquor.
      for (double& percent : rows.percents) percent = 100.0 - percent;
      // Example: a cake row CELL1 at 20 has become 80, and a liquor row CELL2 at 90 joins it,
      // giving CELL1 80 and CELL2 90, both as percents leaving with the liquor.
      rows.names.append(names);
      rows.percents.append(percents);
      rows.side = "MotherLiquor";
    }
    // Done after the join, so a blank first liquor row takes the name of the last cake row.
    repeatPreviousCellName(rows.names);
    cellSplits_[s] = rows;
  }
}

// --- Simulating ---------------------------------------------------------------------------

ChargeSpec BatchMultiDropOperation::preparedCharge(const ChargeSpec& stored, long groupID, EquipmentUnit* source,
                                                   bool slurry) const {
  const Contents* held = currentContentsOf(source);
  // The two kinds use opposite tests: a slurry charge qualifies when it gives a flow or an amount,
  // a wash when its own material has no molecular weight and so must come from the source unit.
  // The negated comparison also catches NaN.
  const bool fromVessel = slurry ? (stored.getFlowRate() > 0.0 || stored.getAmount() > 0.0)
                                 : !(stored.getMaterialMolecularWeight() > 0.0);
  if (fromVessel && groupID != kMissingId && held) {
    ChargeSpec charge = stored;
    // Set on the copy; the stored charge stays as read and can be prepared afresh for the next
    // batch.
    if (!slurry) charge.setSourceContents(*held);
    return chargeReadAgain(charge, getStepId(), groupID, *held);
  }
  // A charge with its own material, or without a group or source contents, is used as stored,
  // except that its pass-through unit brings the contents it holds now.
  ChargeSpec charge = stored;
  if (const Contents* passThrough = currentContentsOf(charge.getContentsUnit100078()))
    charge.setContents100078(*passThrough);
  return charge;
}

void BatchMultiDropOperation::setInputs(BatchMultiDropCentrifugeModel& model) const {
  auto hasDestination = [&](int outlet) { return currentUnitOf(outletDestinations_[outlet]) != nullptr; };
  auto contentsOf = [&](int outlet) { return contentsAtStartOf(currentUnitOf(outletDestinations_[outlet]), *this); };
  // The setters come in as member pointers so that one body serves the slurry and the three
  // washes. Without a record none is called and the model keeps its defaults, a moisture of 1e35
  // and a solids retention of 0.
  auto splitOf = [&](int s, auto setSplit, auto setMoisture, auto setRetention) {
    if (const OperationComponentSpec* record = splitRecords_[s].get()) {
      (model.*setSplit)(record->getComponents(), record->getTextList100050(), record->getValueList100047(),
                        record->getText100043());
      (model.*setMoisture)(record->getMoisturePercent());
      (model.*setRetention)(record->getValue100049());
    }
  };
  // Dereferences the charge, so callers test washCharges_[k] first.
  auto washCharge = [&](int k) {
    return preparedCharge(*washCharges_[k], washGroupIDs_[k], currentUnitOf(washSources_[k]), false);
  };
  using M = BatchMultiDropCentrifugeModel;

  // Tests the first character, so the kind must point to a string; an empty one leaves the model's
  // kind unset.
  if (*kind_.separatorKind) model.setSeparatorKind(kind_.separatorKind);
  model.setDischargeFlowRate(dischargeFlowRate_);
  model.setDischargeTime(dischargeTime_);
  if (hasDestination(kCakeDischarge)) model.setDischargeDestination(contentsOf(kCakeDischarge));

  // Split records, times and outlets count the first wash as 1, but washCharges_ counts it as 0.
  splitOf(1, &M::setFirstWashComponentSplit, &M::setFirstWashMoisture, &M::setFirstWashSolidsRetention);
  model.setFirstWashAfterChargeTime(afterChargeTimes_[1]);
  if (washCharges_[0]) model.setFirstWashCharge(washCharge(0));
  if (hasDestination(1)) model.setFirstWashLiquorDestination(contentsOf(1));
  splitOf(2, &M::setSecondWashComponentSplit, &M::setSecondWashMoisture, &M::setSecondWashSolidsRetention);
  model.setSecondWashAfterChargeTime(afterChargeTimes_[2]);
  if (washCharges_[1]) model.setSecondWashCharge(washCharge(1));
  if (hasDestination(2)) model.setSecondWashLiquorDestination(contentsOf(2));
  splitOf(3, &M::setThirdWashComponentSplit, &M::setThirdWashMoisture, &M::setThirdWashSolidsRetention);
  model.setThirdWashAfterChargeTime(afterChargeTimes_[3]);
  if (washCharges_[2]) model.setThirdWashCharge(washCharge(2));
  if (hasDestination(3)) model.setThirdWashLiquorDestination(contentsOf(3));

  model.setPostDischargeHoldTime(postDischargeHoldTime_);
  if (postDischargeWashCharge_)
    model.setPostDischargeWashCharge(preparedCharge(*postDischargeWashCharge_, postDischargeWashGroupID_,
                                                    currentUnitOf(postDischargeWashSources_), false));
  if (hasDestination(kPostDischargeWashOutflow))
    model.setPostDischargeWashDestination(contentsOf(kPostDischargeWashOutflow));
  // After a run this member holds the model's count, so a further run starts from that count
  // unless a read or scale() has reset it.
  model.setNumberOfDrops(numberOfDrops_);
  model.setCakeCapacityPerDrop(cakeCapacityPerDrop_);
  model.setCountGroups(mainGroupID_, slurryGroupID_);

  splitOf(0, &M::setSlurryComponentSplit, &M::setSlurryMoisture, &M::setSlurrySolidsRetention);
  model.setSlurryAfterChargeTime(afterChargeTimes_[0]);
  if (slurryCharge_)
    model.setSlurryCharge(preparedCharge(*slurryCharge_, slurryGroupID_, currentUnitOf(slurrySources_), true));
  if (hasDestination(kSlurryLiquor)) model.setSlurryLiquorDestination(contentsOf(kSlurryLiquor));

  model.setStreamFields(categoryIDs_, labels_, companyCodes_);
  model.setSlurryCellSplit(cellSplits_[0].names, cellSplits_[0].percents, cellSplits_[0].side);
  model.setFirstWashCellSplit(cellSplits_[1].names, cellSplits_[1].percents, cellSplits_[1].side);
  model.setSecondWashCellSplit(cellSplits_[2].names, cellSplits_[2].percents, cellSplits_[2].side);
  model.setThirdWashCellSplit(cellSplits_[3].names, cellSplits_[3].percents, cellSplits_[3].side);
  // The model writes into this stream without owning it, so it has to outlive the run.
  model.setResultStream(postDischargeWashStream_.get());
}

void BatchMultiDropOperation::keepResults(const BatchMultiDropCentrifugeModel& model) {
  numberOfDrops_ = model.getNumberOfDrops();
  slurryVolume_ = model.getSlurryVolume();
  postDischargeWashTime_ = model.getPostDischargeWashTime();
  // The order fixes what each index of snapshots_ means. The model owns these contents, so they
  // are copied before it goes.
  const Contents* made[8] = {model.getInitialContents(),       model.getContentsAfterSlurryCharge(),
                             model.getContentsAfterFirstWash(), model.getContentsAfterSecondWash(),
                             model.getContentsAfterThirdWash(), model.getContentsAfterDischarge(),
                             model.getContentsAfterPostDischargeWash(), model.getFinalContents()};
  // A snapshot this run did not make keeps the one of the run before.
  for (int i = 0; i < 8; ++i)
    if (made[i]) snapshots_[i] = std::make_unique<Contents>(*made[i]);
}

int BatchMultiDropOperation::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents slurrySource = contentsAtStartOf(currentUnitOf(slurrySources_), *this);
    const Contents separator = contentsAtStartOf(getSeparatorUnit(), *this);
    auto model = std::make_unique<BatchMultiDropCentrifugeModel>(slurrySource, separator);
    model->setBatchNumber(batch);
    model->setOperation(this);
    setInputs(*model);
    // The model works on its own copies of the contents, and every input must be set by now.
    model->run();
    // Stored before the frame checks the unit's volume.
    setFilterDryVolume(model->getDischargedCakeVolume());
    keepResults(*model);
    return model;
  });
}

// --- Scaling ------------------------------------------------------------------------------

bool BatchMultiDropOperation::perDropFactorFor(double scaleFactor, double* factor) const {
  // Finds how much one drop's slurry grows when the batch grows by scaleFactor, measured against
  // the last run. On false *factor is untouched, which scale() relies on for its fallback.
  const EquipmentUnit* separator = getSeparatorUnit();
  const double capacity = separator ? separator->getCapacity() : 0.0;
  if (!(capacity > 0.0) || !(slurryVolume_ > 0.0) || !isCount(numberOfDrops_) || !std::isfinite(scaleFactor)) return false;
  const double scaled = scaleFactor * slurryVolume_;
  // Same rule as the model's count by capacity: 24 m3 in a 5 m3 unit gives trunc(4.8) + 1 = 5
  // drops, and exactly 25 m3 gives 6.
  const double drops = std::trunc(scaled / capacity) + 1.0;
  // Example: a run of 12 m3 in 3 drops had 4 m3 per drop. Scaled by 2 in a 5 m3 unit, 24 m3 in 5
  // drops is 4.8 m3 per drop, so the factor is 1.2 and not 2.
  const double y = (scaled / drops) / (slurryVolume_ / numberOfDrops_);
  if (!std::isfinite(y)) return false;
  *factor = y;
  return true;
}

void BatchMultiDropOperation::scale(double factor) {
  scaleChargeSpec(slurryCharge_.get(), factor);
  // With a given count and no cake capacity the number of drops stays, so each drop grows with the
  // batch and its washes grow by the full factor.
  if (cakeCapacityPerDrop_ == kNotGiven && !numberOfDropsNotGiven_) {
    for (auto& wash : washCharges_) scaleChargeSpec(wash.get(), factor);
    scaleChargeSpec(postDischargeWashCharge_.get(), factor);
    return;
  }
  // With a cake capacity the washes keep their size. A count that was not given is cleared so that
  // the next run works it out from the larger slurry; a given one stays.
  if (cakeCapacityPerDrop_ != kNotGiven) {
    if (numberOfDropsNotGiven_) numberOfDrops_ = kNotGiven;
    return;
  }
  // The drops follow the unit's capacity: a drop's washes follow a drop's slurry. Without a
  // capacity or a run to measure a drop by, the washes follow the batch.
  double y = factor;
  // Must run before numberOfDrops_ is cleared below, since the old drop size is computed from it.
  // When it fails, y still holds the batch factor.
  perDropScaleFactor_ = perDropFactorFor(factor, &y) ? y : kNotGiven;
  for (auto& wash : washCharges_) scaleChargeSpec(wash.get(), y);
  numberOfDrops_ = kNotGiven;
}

bool BatchMultiDropOperation::getPerDropScaleFactor(double* factor, double scaleFactor) const {
  // The factor remembered by scale() comes first, whatever scaleFactor is passed, because scale()
  // has cleared the count needed to compute it again.
  if (perDropScaleFactor_ != kNotGiven) {
    *factor = perDropScaleFactor_;
    return true;
  }
  // Before such a scaling the factor is predicted from the last run, and only where the drops
  // follow the unit's capacity. In the other cases the answer is false and *factor is left alone.
  if (cakeCapacityPerDrop_ == kNotGiven && numberOfDropsNotGiven_) return perDropFactorFor(scaleFactor, factor);
  return false;
}

}  // namespace bw
