/*
 * Reads the units and feed rate of a continuous operation and turns what its source holds or sends
 * into feed streams. readContinuousUnits fills the members the rest works from and decides whether
 * the data is valid. simulateContinuous builds one feed, from a batch unit's contents or from a
 * stream of the step, and passes it to the derived operation's model builder. For a continuous
 * storage, computeEarliestStartTime sets the start and end times, and discretiseTime then cuts the
 * draw between them into generatedStreams_, so the two run in that order.
 */
#include "operations/continuous/ContOperation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/EquipmentClassNames.h"
#include "database/FieldDataLimits.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/continuous/ContinuousModel.h"
#include "operations/framework/FieldReaders.h"
#include "platform/dao/Value.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr long kFeedStreamSpecGroup = 200009;
constexpr long kFeedSpecificationGroup = 200004;
constexpr long kFeedStreamSpecIndex = 300032;
constexpr long kContinuousFeedRateDefault = 197;
// Default: a feed from a batch unit without a feed rate takes operation default 197.
constexpr long kFeedRateDefaulted = 10001711;
constexpr long kProcessUnitField = 100094;
constexpr long kOutletDestinationField = 100069;

void writeContinuousDiagnostics(const std::string& text) { writeToRunFile(RunFile::DBG, text); }

// kmol/s of the feed rate for material of that kind; 0 when it does not convert to a rate
// above 0.
double drawRateFor(const std::string& unit, double rate, const Contents& material) {
  // The conversion uses the material's molecular weight and density, so one entered rate can give
  // different mole rates for different contents.
  const double converted =
      convertUserToInternalUnits(unit, rate, material.getTransferMolecularWeight(), material.getTransferDensity());
  // NaN, infinite and negative results also become 0, so a caller that divides by the rate needs
  // only to test for above 0.
  return std::isfinite(converted) && converted > 0 ? converted : 0.0;
}

// A storage whose holdups stand on its grid: one per time point (holdup 0 at least).
bool hasHoldupsToDraw(const ContinuousStorage* storage) {
  // With 5 time points 5 holdups pass and 4 do not, which lets callers read holdup i + 1 for every
  // interval i of the grid.
  return storage && storage->getContentsCount() > 0 && storage->getContentsCount() >= storage->getTimePointCount();
}

}  // namespace

ContOperation::ContOperation(long operationID, const std::string& label, IUnitProcedure* owner)
    : Operation(operationID, label, owner) {
  startTime_ = 0;
  endTime_ = 0;
}

ContOperation::~ContOperation() = default;

// Reached only when a derived operation has no version of its own: it reports the call and
// simulates nothing.
int ContOperation::simulate(int) {
  showMessage("ERROR: Called ContOperation::simulate(int)");
  return 0;
}

void ContOperation::readData(dao::Database*) { showMessage("ERROR: Called ContOperation::readData (CDaoDatabase *)"); }

std::string ContOperation::unitKindForField(long fieldTypeID) const {
  return fieldTypeID == kProcessUnitField ? "Continuous" : kAnyUnitKind;
}

double ContOperation::getSimulationTime() {
  showMessage("ERROR: Called ContOperation::getSimulationTime(void)");
  return 0;
}

// Compares the earliest stream start of this batch with the latest stream end of the batch before,
// both from the process unit's stream table. A source other than a buffer tank gives false at
// once.
bool ContOperation::overlapsPreviousBatch(int batch) const {
  const IEquipmentUnit* source = getCurrentUnit();
  if (!source || !isBufferTankClassName(source->getClassName())) return false;
  const auto* unit = dynamic_cast<const ContEquipmentUnit*>(getProcessingUnit());
  double firstStart = op::kNotGiven;
  double lastEnd = 0;
  if (unit) {
    for (const StreamTableEntry* entry : unit->getStreamTableEntriesOfBatch(batch)) {
      if (const Stream* stream = entry ? entry->getStream() : nullptr) firstStart = std::min(firstStart, stream->getStartTime());
    }
    for (const StreamTableEntry* entry : unit->getStreamTableEntriesOfBatch(batch - 1)) {
      if (const Stream* stream = entry ? entry->getStream() : nullptr) lastEnd = std::max(lastEnd, stream->getEndTime());
    }
  }
  // Touching counts as overlapping: with a last end of 4000, a first start of 3600 or 4000 gives
  // true and 4100 gives false.
  return lastEnd >= firstStart;
}

long ContOperation::findContinuousGroup(long groupTypeID, long groupIndex) const {
  return singleGroup(groupTypeID, groupIndex);
}

long ContOperation::readContinuousUnits(long groupTypeID, bool withProcessUnits) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long groupID = findContinuousGroup(groupTypeID, -1);
  // Kept so that simulateContinuous can point its default message at field 100018 of this group
  // type.
  feedRateGroupType_ = groupTypeID;
  // Only a row that is there changes a member.
  const auto hasRow = [&](long fieldTypeID) {
    // The tests run left to right, so the set is opened only with a group, a field set and a step
    // ID of 0 or more.
    return groupID != kMissingId && fields && stepID >= 0 &&
           fields->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID) && !fields->IsEOF();
  };
  if (hasRow(100019)) readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, groupID);
  if (withProcessUnits && hasRow(kProcessUnitField))
    readFieldEquipment(kProcessUnitField, &processUnits_, this, fields, stepID, groupID);
  if (hasRow(100018)) {
    readFieldValueWithUnit(100018, &feedRate_, &feedRateUnit_, fields, stepID, groupID, true);
    // An entered 0 means no rate, so later code has a single value to test for.
    if (feedRate_ == 0.0) feedRate_ = kNotGiven;
    feedRateField_ = feedRate_ == kNotGiven ? std::string()
                                            : "field 100018 of group " + std::to_string(groupID) + ", " +
                                                  shownFieldValue(dao::Value(feedRate_), feedRateUnit_);
  }
  // The feed rate plays no part here: a batch source can fall back on the default, and a
  // continuous source brings its stream's own flow.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && (!withProcessUnits || processUnits_.getCurrentUnit()));
  // Has to follow setDataValid above, which would otherwise overwrite a refusal with true.
  if (withProcessUnits) refuseSharedProcessUnit(groupID);
  return groupID;
}

// Marks the data invalid and notes the unit reference when the process unit is also the source or
// already belongs to another continuous operation of the step.
void ContOperation::refuseSharedProcessUnit(long groupID) {
  const auto* unit = dynamic_cast<const EquipmentUnit*>(processUnits_.getCurrentUnit());
  if (!unit) return;
  // The unit's holdup, time points and streams are its operation's: one that drew from it,
  // or a second operation running in it, would take them as its own.
  std::string shared;
  if (sourceUnits_.getCurrentUnit() == processUnits_.getCurrentUnit()) {
    shared = "which it also draws from";
  } else if (IStep* step = getStep()) {
    for (int i = 0; i < step->getOperationCount(); ++i) {
      const auto* continuous = dynamic_cast<const ContOperation*>(step->getOperation(i));
      // Only operations whose data is read have a known process unit. When two that share one are
      // read in turn, the first passes and the second is refused. The ID test also leaves out
      // another object standing for this same operation.
      if (continuous && continuous != this && continuous->getId() != getId() && continuous->isDataRead() &&
          continuous->getProcessingUnit() == processUnits_.getCurrentUnit()) {
        shared = "which operation " + continuous->getName() + " runs in";
        break;
      }
    }
  }
  if (shared.empty()) return;
  noteUnitReference(kProcessUnitField, groupID, unit->getId(), "the continuous unit " + unit->getTag() + ", " + shared);
  setDataValid(false);
}

// Call it after readContinuousUnits, which fills processUnits_ and sets the validity afresh. Units
// are matched by ID, and a null destination passes.
void ContOperation::refuseOutletIntoProcessUnit(long groupID, const IEquipmentUnit* destination) {
  const auto* unit = dynamic_cast<const EquipmentUnit*>(processUnits_.getCurrentUnit());
  const auto* outlet = dynamic_cast<const EquipmentUnit*>(destination);
  if (!unit || !outlet || outlet->getId() != unit->getId()) return;
  noteUnitReference(kOutletDestinationField, groupID, outlet->getId(),
                    "the continuous unit " + unit->getTag() + ", which the operation runs in");
  setDataValid(false);
}

void ContOperation::readFeedSpecifications() {
  const long stepID = getStepId();
  // Emptied first, so that a second read does not double the charges.
  charges_.removeAll();
  for (const ListedGroup& group : groupsOfType(kFeedSpecificationGroup))
    charges_.add(ChargeSpec(this, stepID, group.groupID, kMissingId, 0.0));
}

void ContOperation::readFeedStreamSpec() {
  // Cleared first, so that a read that finds no group leaves no specification from an earlier one.
  feedStreamSpec_.reset();
  const long groupID = findContinuousGroup(kFeedStreamSpecGroup, kFeedStreamSpecIndex);
  if (groupID != kMissingId) feedStreamSpec_ = std::make_unique<TransferSpec>(this, getStepId(), groupID);
}

// Returns the number of streams that could be the feed: 1 for a batch unit, the matching step
// streams for a continuous unit, and 0 for another source, whose feed then spans no time. More
// than one lets the caller warn.
int ContOperation::buildPrimaryFeedStream(Stream& feed, int batch) {
  double flow = feedRate_;
  double duration = 0;
  int count = 0;
  auto* source = dynamic_cast<EquipmentUnit*>(getCurrentUnit());
  const std::string sourceType = source ? source->getUnitType() : std::string();
  // A feed rate absent, or 0 (which stands for none), from a batch unit has no stream whose
  // rate it could take: the default stands in, told.
  feedRateDefaulted_ = sourceType == "Batch" && feedRate_ == kNotGiven;
  // The default goes into local copies. feedRate_ and feedRateUnit_ keep what was read, so each
  // call decides anew whether the default applies.
  std::string rateUnit = feedRateUnit_;
  if (feedRateDefaulted_) {
    const COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
    flow = defaults->getDefault(kContinuousFeedRateDefault);
    rateUnit = defaults->getDefaultUOM(kContinuousFeedRateDefault);
  }

  if (sourceType == "Batch") {
    // A unit without a use yet holds nothing.
    Contents held;
    if (const Contents* current = currentContentsOf(source)) held = *current;
    flow = drawRateFor(rateUnit, flow, held);
    // The feed lasts until the non-vapor contents are used up: 20 kmol at 0.01 kmol/s takes 2000
    // s. A rate of 0 gives no duration instead of a division by zero.
    duration = flow > 0 ? held.getNonVaporMoles() / flow : 0.0;
    feed = createStreamWithoutVapor(held);
    count = 1;
  } else if (sourceType == "Continuous") {
    Stream* candidate = nullptr;
    const IEquipmentUnit* processUnit = getProcessingUnit();
    IStep* step = getStep();
    // The first pass takes streams already directed to the process unit; only if there are none
    // does the second take those with no destination. Every match is counted and the last one
    // becomes the candidate.
    const auto pick = [&](bool withoutDestination) {
      for (int i = 0; step && i < step->getStreamCount(); ++i) {
        Stream* s = step->getStream(i);
        if (!s || s->getBatchNumber() != batch || s->getFromUnit() != source) continue;
        if (withoutDestination ? s->getToUnit() != nullptr : s->getToUnit() != processUnit) continue;
        ++count;
        candidate = s;
      }
    };
    pick(false);
    if (count == 0) pick(true);
    // The entered rate does not apply to a continuous source: the flow is the picked stream's, or
    // 0 without one.
    flow = 0;
    if (candidate) {
      // Changes the step's own stream, not a copy. With a destination set it no longer turns up in
      // another operation's second pass, and with an operation set keepWhatWasSent skips it.
      candidate->setToUnits(processUnits_);
      candidate->setToOperation(this);
      feed = *candidate;
      duration = candidate->getEndTime() - candidate->getStartTime();
      flow = candidate->getMoleFlowRate();
      // The operation starts when its feed does, and the interval set below uses this time.
      startTime_ = candidate->getStartTime();
    }
  }

  // These settings follow the assignments to feed above, which replace the whole stream.
  feed.initInterval(startTime_, startTime_ + duration);
  feed.setToOperation(this);
  feed.setOperation(this);
  feed.setStreamID();
  feed.setMoleFlowRate(flow);
  feed.setFromUnits(sourceUnits_);
  feed.setToUnits(processUnits_);
  if (feedStreamSpec_) {
    feed.setUserLabel(feedStreamSpec_->getStreamLabel());
    feed.setCompanyCode(feedStreamSpec_->getStreamField100091());
    const long category = feedStreamSpec_->getStreamField100092();
    feed.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
    feed.setSpecifiedUnits(EquipmentUnitList(feedStreamSpec_->getFirstUnit100078()));
  }
  return count;
}

// The feed, the charges and the model are made inside simulateFrame's callback, in that order, so
// the builder finds the first two ready.
int ContOperation::simulateContinuous(int batch, bool warnOnSeveralFeeds, bool prepareChargeSpecs,
                                      const ContinuousModelBuilder& build) {
  const int result = simulateFrame(batch, [&](Contents*) -> std::unique_ptr<Model> {
    Stream feed;
    const int candidates = buildPrimaryFeedStream(feed, batch);
    if (warnOnSeveralFeeds && candidates > 1)
      showMessage("There is more than primary feed stream to the continuous operation " + getName() + ".");
    if (prepareChargeSpecs) prepareCharges();
    std::unique_ptr<Model> model = build(feed);
    // The message's operation default is followed by its value and unit where it is told.
    if (model && feedRateDefaulted_) {
      const IEquipmentUnit* source = getCurrentUnit();
      model->addDefaultMessage({feedRateGroupType_, {100018}}, kFeedRateDefaulted,
                               source ? source->getTag() : std::string());
    }
    return model;
  });
  // Tested after the frame has run, so that a fault raised during the run counts as well.
  const bool refused = !isDataValid() || hasInvalidatingDataFault();
  if (refused && result != 2 && result != 3) keepWhatWasSent(batch);
  return result;
}

// For a refused operation, records on its process unit the streams of this batch that were sent
// there and that no operation took, so that their material is not lost from the unit.
void ContOperation::keepWhatWasSent(int batch) {
  auto* unit = dynamic_cast<ContEquipmentUnit*>(getProcessingUnit());
  IStep* step = getStep();
  if (!unit || !step) return;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    Stream* s = step->getStream(i);
    // A stream another operation took, or this one kept before, is accounted for.
    if (!s || s->getBatchNumber() != batch || s->getToUnit() != unit || s->getToOperation()) continue;
    // Marks the stream as taken, so a second call does not keep it twice.
    s->setToOperation(this);
    unit->keepReceived(*s, getId());
  }
}

const Stream* ContOperation::getGeneratedStream(int i) const {
  return i >= 0 && i < getGeneratedStreamCount() ? generatedStreams_[static_cast<std::size_t>(i)].get() : nullptr;
}

// Finds the earliest start at which a steady draw never takes more than the storage holds. A draw
// begun at T has taken rate * (t - T) by time t, so T must be at least t - held / rate. With 10
// kmol held at 1000 s and a rate of 0.02 kmol/s that is 500 s; the largest such value over the
// grid wins, and never less than 0.
void ContOperation::computeEarliestStartTime() {
  auto* storage = dynamic_cast<ContinuousStorage*>(getCurrentUnit());
  if (!hasHoldupsToDraw(storage)) {
    writeContinuousDiagnostics("Continuous Operation " + std::to_string(getId()) +
                               ": no holdups of a continuous storage unit to draw from; times left as they are\r\n");
    return;
  }
  const int points = storage->getTimePointCount();
  writeContinuousDiagnostics("\r\n\r\nCalculating Earliest Start Time for Continuous Operation " +
                             std::to_string(getId()) + "\r\n\r\n");
  double earliest = 0;
  for (int i = 0; i + 1 < points; ++i) {
    // Holdup i + 1 belongs to the end of interval i, the time it is paired with below.
    const Contents held = storage->getContentsList(i + 1);
    // Converted anew for each holdup, as its composition may differ. One whose rate converts to 0
    // sets no limit.
    const double rate = drawRateFor(feedRateUnit_, drawnRate(), held);
    if (rate > 0) earliest = std::max(earliest, storage->getEndTimeMatrix(i) - held.getNonVaporMoles() / rate);
  }
  startTime_ = earliest;
  double end = 0;
  if (points >= 2) {
    const Contents* last = storage->getLastContents();
    const double rate = last ? drawRateFor(feedRateUnit_, drawnRate(), *last) : 0.0;
    // The draw ends once the last holdup is used up: a start of 500 s with 30 kmol at 0.02 kmol/s
    // ends at 2000 s.
    if (rate > 0) end = std::max(startTime_ + last->getNonVaporMoles() / rate, 0.0);
  }
  endTime_ = end;
  writeContinuousDiagnostics("\r\nEarliest Start Time: " + formatGeneral(startTime_) + "\r\nEnd Time: " +
                             formatGeneral(endTime_) + "\r\n");
}

// Adds one draw stream per grid interval from startTime_ on, each recorded on the storage and kept
// in generatedStreams_. It needs the times set by computeEarliestStartTime.
void ContOperation::discretiseTime() {
  auto* storage = dynamic_cast<ContinuousStorage*>(getCurrentUnit());
  if (!hasHoldupsToDraw(storage)) {
    writeContinuousDiagnostics("Continuous Operation " + std::to_string(getId()) +
                               ": no holdups of a continuous storage unit to draw from; no draw streams\r\n");
    return;
  }
  Array<double> points = storage->getTimePoints();
  // Start and end become grid points, so that no interval straddles the start of the draw. A time
  // already on the grid is not added twice.
  for (double t : {startTime_, endTime_})
    if (points.find(t) < 0) points.add(t);
  points.sort(1);
  storage->setTimePoints(points);
  // The holdups have to be computed again for the new grid before they are read below.
  storage->computeHoldup();
  // The holdups stand on the storage's grid, which its own streams may have refined.
  timePoints_ = storage->getTimePoints();

  // The holdups before any draw of this operation: the draws' mixtures follow from them.
  std::vector<Contents> holdups;
  // Copied before the loop, because recording draws changes the storage's own holdups. Vapor is
  // left out, as in the amounts used for the times.
  for (int k = 0; k < storage->getContentsCount(); ++k) holdups.push_back(removeVaporPhase(storage->getContentsList(k)));
  Contents drawn;
  IStep* step = getStep();
  for (int i = 0; i + 1 < timePoints_.getCount() && i + 1 < static_cast<int>(holdups.size()); ++i) {
    if (timePoints_[i] < startTime_) continue;
    // Only the composition and state of this mixture matter: the draw runs at the feed rate.
    Contents mixture = holdups[static_cast<std::size_t>(i) + 1];
    // The copied holdups know nothing of earlier draws, so the amount drawn so far comes off both
    // ends of the interval. With 10 and 14 kmol at the ends and 4 drawn, the mixture is 10 + 6 =
    // 16 kmol, twice the mean holdup.
    mixture -= drawn;
    mixture += holdups[static_cast<std::size_t>(i)];
    mixture -= drawn;
    auto stream = std::make_unique<Stream>(createStreamFromContents(mixture));
    stream->initInterval(timePoints_[i], timePoints_[i + 1]);
    stream->setMoleFlowRate(drawRateFor(feedRateUnit_, drawnRate(), mixture));
    stream->setStreamID();
    stream->setOperation(this);
    stream->setFromUnits(sourceUnits_);
    // Recorded before the holdup is computed, so that the computation sees this draw and can cut
    // it.
    storage->recordUse(nullptr, nullptr, stream.get(), this, getUnitProcedure(), step, 0, -1);
    // The tank cuts a draw to what it holds; the operation's stream follows its record.
    storage->computeHoldup();
    // The last stream on the storage is the one just recorded.
    stream->setMoleFlowRate(storage->getLastStream()->getMoleFlowRate());
    // Added only after the flow is corrected, so that later mixtures lose what really left: a draw
    // cut from 0.02 to 0.015 kmol/s over 100 s counts as 1.5 kmol, not 2.
    drawn += *stream;
    // The move passes on ownership only; the stream stays at the address given to recordUse.
    generatedStreams_.push_back(std::move(stream));
  }
}

}  // namespace bw
