// Closing a batch and the batch-size limits of a step.
//
// Batch sizes are kmol on the step's batch-size basis. A volume-based unit that held at most
// V m3 in a batch of BatchSize B, of which U m3 do not grow with the batch, limits the batch
// size to (C - U) / ((V - U) / B), C the volume it may hold (EquipmentUnit::getUsableVolume,
// taken for continuous storage too, which answers no usable capacity of its own). What does
// not grow with the batch is a packed column's bed, which the column sizes, a separator's
// drop where the drops follow its capacity, and what reached the unit of the amounts a
// scale-up keeps as they are: a scale-invariant operation's streams and an eluent measured in
// the column's bed volumes (Stream::getUnscaledVolume); a unit passes them on in proportion
// to what it passes on. Taking all of V as growing understates the largest batch of a step
// whose column holds a bed, and each scale-up to it would find a larger one. Its emptiest
// moment v sets the minimum batch size s / (v / B), s its minimum stirred volume (0 when not
// given). The potential batch size is the smallest limit, the minimum the largest minimum,
// never above the potential. A batch larger than the potential batch size is warned of,
// naming the unit that limits it.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/EquipmentClassNames.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

constexpr double kNoLimit = 1e35;
constexpr long kAbovePotentialBatchSize = 10001070;

bool isContinuousStorage(const EquipmentUnit* unit) { return equalsIgnoreCase(unit->getUnitType(), "ContinuousStorage"); }

// Batch and continuous-storage units take part; inventory locations and continuous units
// never do.
bool limitsBatchSize(const EquipmentUnit* unit) {
  return (equalsIgnoreCase(unit->getUnitType(), "Batch") || isContinuousStorage(unit)) &&
         !EquipmentUnit::isInventoryLocationClass(unit->getClassName());
}

// kg, or kmol where the batch size has no molecular weight, as a message shows it.
std::string batchSizeText(double kmol, double molecularWeight) {
  return molecularWeight > 0 ? formatGeneral(kmol * molecularWeight) + " kg" : formatGeneral(kmol) + " kmol";
}

// The latest end among the unit procedure's elements whose operation runs for no handed-over
// batch.
double latestOwnBatchEnd(const UnitProcedure* unitProcedure) {
  double latest = 0;
  const SFCTable chart = unitProcedure->getSfcTable();
  for (int i = 0; i < chart.getElementCount(); ++i) {
    const SfcElement* element = chart.getElementAt(i);
    const Operation* operation = element->getOperation();
    if (operation && operation->getElementBatchNumber() == 0) latest = std::max(latest, element->getEndTime());
  }
  return latest;
}

// Whether the liquid the stream carries is the unit's liquid as it was held: a share of the
// whole, not a layer, a cut or a vapour of it.
bool carriesAsHeld(const Contents& carried, const Contents& held) {
  const Contents liquid = removeVaporPhase(held);
  if (!(carried.getMoles() > 0) || !(liquid.getMoles() > 0)) return false;
  constexpr double kSame = 1e-4;
  for (PHASE phase : {LIQUID1, LIQUID2, SOLID, CELL1, CELL2})
    if (std::fabs(carried.getPhaseFraction(phase) - liquid.getPhaseFraction(phase)) > kSame) return false;
  for (const Contents* side : {&carried, &liquid})
    for (const PureComponent& component : side->getPureComponentList())
      if (std::fabs(carried.getMoleFraction(component) - liquid.getMoleFraction(component)) > kSame) return false;
  return true;
}

double volumeOf(const Contents* contents) { return contents ? contents->getNonVaporVolume() : 0.0; }

// A stream's liquid, found once when a share asks for it.
struct Flow {
  const Stream* stream;
  std::optional<Contents> liquid;
  const Contents& carried() {
    if (!liquid) liquid = removeVaporPhase(createContentsFromStream(*stream));
    return *liquid;
  }
  double volume() { return carried().getNonVaporVolume(); }
};

}  // namespace

void Step::recordUnscaledVolumes() {
  unscaledAtUse.clear();
  Array<long> invariant = scaleInvariantOperationIds;
  if (invariant.isEmpty()) CSharedScaleInvariantOperation::getScaleInvariantOperationSet(StepID, invariant);

  // Each unit's uses, in the order they start; each stream with the first use of its
  // operation on the unit it leaves and on the one it reaches.
  struct Use {
    BatchEquipmentUnit* unit;
    const ContentsHistoryEntry* entry;
  };
  std::vector<Use> uses;
  for (EquipmentUnit* unit : equipmentUnits) {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    if (!batchUnit || batchUnit->isChromatographyColumn()) continue;
    for (int j = 0; j < batchUnit->getContentsTableCount(); ++j)
      if (const ContentsHistoryEntry* entry = batchUnit->getContentsTableEntry(j)) uses.push_back({batchUnit, entry});
  }
  std::stable_sort(uses.begin(), uses.end(),
                   [](const Use& a, const Use& b) { return a.entry->getStartTime() < b.entry->getStartTime(); });
  using Key = std::pair<const IEquipmentUnit*, const IOperation*>;
  std::map<Key, std::vector<Flow*>> arriving, leaving;
  std::vector<Flow> flows;
  flows.reserve(streams.size());
  for (const auto& stream : streams)
    if (stream) flows.push_back({stream.get(), std::nullopt});
  for (Flow& flow : flows) {
    const IOperation* operation = flow.stream->getOperation();
    if (IEquipmentUnit* to = flow.stream->getToUnit()) arriving[{to, operation}].push_back(&flow);
    if (IEquipmentUnit* from = flow.stream->getFromUnit()) leaving[{from, operation}].push_back(&flow);
  }

  // The share of each unit's liquid that does not grow with the batch, and that share as it
  // stood before each of its uses (a stream leaving in a use carries the share before it).
  std::map<const IEquipmentUnit*, double> share;
  std::map<Key, double> shareBefore;
  auto shareNow = [&](const IEquipmentUnit* unit) {
    const auto now = share.find(unit);
    return now == share.end() ? 0.0 : now->second;
  };
  auto shareOf = [&](const IEquipmentUnit* unit, const IOperation* operation) {
    const auto before = shareBefore.find({unit, operation});
    return before != shareBefore.end() ? before->second : shareNow(unit);
  };
  // What of the flow's liquid does not grow: what an amount the scale-up keeps sets (so many
  // bed volumes, a scale-invariant operation's charge), or the share of its source's liquid
  // when it carries that liquid as held. Anything else counts as growing: a unit is then
  // taken as growing more, never less, than it does.
  auto unscaledOf = [&](Flow& flow) {
    const Stream& stream = *flow.stream;
    const IOperation* operation = stream.getOperation();
    IEquipmentUnit* from = stream.getFromUnit();
    if (!from && operation && invariant.contains(operation->getId())) return flow.volume();
    double unscaled = stream.getUnscaledVolume();
    const auto* source = dynamic_cast<const BatchEquipmentUnit*>(from);
    const double sourceShare = source && !source->isChromatographyColumn() ? shareOf(from, operation) : 0.0;
    if (sourceShare > 0) {
      const ContentsHistoryEntry* use = source->findUse(operation, stream.getBatchNumber());
      if (use && use->getContentsAtStart() && carriesAsHeld(flow.carried(), *use->getContentsAtStart()))
        unscaled = std::max(unscaled, sourceShare * flow.volume());
    }
    return unscaled > 0 ? std::min(unscaled, flow.volume()) : 0.0;
  };

  std::set<Key> used;
  for (const Use& use : uses) {
    const IOperation* operation = use.entry->getOperation();
    const Key key{use.unit, operation};
    const double before = shareNow(use.unit);
    shareBefore.emplace(key, before);
    const double start = volumeOf(use.entry->getContentsAtStart());
    const double end = volumeOf(use.entry->getContentsAtEnd());
    // The flows of the operation count with its first use of the unit.
    double in = 0, unscaledIn = 0, out = 0, unscaledOut = 0;
    if (used.insert(key).second) {
      const std::vector<Flow*>& arrivals = arriving[key];
      for (Flow* flow : arrivals) unscaledIn += unscaledOf(*flow);
      if (before > 0 || unscaledIn > 0)
        for (Flow* flow : arrivals) in += flow->volume();
      if (before > 0)
        for (Flow* flow : leaving[key]) {
          const double volume = flow->volume();
          out += volume;
          // A layer or a vapour of what the unit held: it takes of the share all it can.
          const bool asHeld = use.entry->getContentsAtStart() &&
                              carriesAsHeld(flow->carried(), *use.entry->getContentsAtStart());
          unscaledOut += asHeld ? before * volume : std::min(volume, before * start);
        }
    }
    double after = 0;
    if (before > 0 || unscaledIn > 0) {
      const double whole = start - out + in;
      after = whole > 0 ? std::clamp((before * start - unscaledOut + unscaledIn) / whole, 0.0, 1.0) : 0.0;
    }
    share[use.unit] = after;
    if (before > 0 || after > 0) unscaledAtUse[use.entry] = {before * start, after * end};
  }
}

double Step::getUnscaledVolumeAtFullest(EquipmentUnit* unit, double largest, const IOperation* reachedBy) const {
  const auto* batchUnit = dynamic_cast<const BatchEquipmentUnit*>(unit);
  bool atEnd = true;
  const ContentsHistoryEntry* use = batchUnit ? batchUnit->findFullestUse(atEnd) : nullptr;
  // An operation's own volume (a separator's drop) at the unit's fullest.
  if (!use) return batchUnit && reachedBy && !reachedBy->filterDryVolumeGrowsWithBatch() ? largest : 0;
  if (unit->isChromatographyColumn()) {
    const Contents* fullest = atEnd ? use->getContentsAtEnd() : use->getContentsAtStart();
    const double bed = unit->getBedVolume();
    const bool packed = fullest && fullest->getPackingComponentID() != 0 && bed > 0 && bed < kNoLimit;
    return packed ? std::min(bed, largest) : 0;
  }
  const auto found = unscaledAtUse.find(use);
  if (found == unscaledAtUse.end()) return 0;
  return std::min(atEnd ? found->second.second : found->second.first, largest);
}

double Step::getUnitPotentialBatchSize(EquipmentUnit* unit, IOperation** reachedBy) {
  IOperation* operation = nullptr;
  const double largest = unit->getMaximumVolume(&operation);
  if (reachedBy) *reachedBy = operation;
  if (largest == 0 || BatchSize == 0) return kNoLimit;
  const double unscaled = getUnscaledVolumeAtFullest(unit, largest, operation);
  unit->setUnscaledVolume(unscaled);
  unit->setVolumePerBatchSize((largest - unscaled) / BatchSize);
  return unit->getBatchSizeForVolume(unit->getUsableVolume());
}

double Step::getUnitMinimumBatchSize(EquipmentUnit* unit) {
  const double smallest = unit->getMinimumVolume();
  if (smallest == 0) return 0;
  if (smallest == kNoLimit || BatchSize == 0) return kNoLimit;
  const double perBatchSize = smallest / BatchSize;
  unit->setMinimumVolumePerBatchSize(perBatchSize);
  double stirred = unit->getMinimumStirredVolume();
  if (stirred == kNoLimit) stirred = 0;
  return stirred / perBatchSize;
}

void Step::calculatePotentialBatchSize() {
  if (BatchSize == 0) {
    PotentialBatchSize = 0;
    MinimumBatchSize = 0;
    ScaleFactor = 1.0;
    return;
  }
  if (equipmentUnits.getCount() == 0) {
    showMessage("There are no equipment units in this step!  The potential batch size of this Step cannot be calculated.");
    return;
  }
  recordUnscaledVolumes();
  double bestRatio = 0;
  IOperation* bestOperation = nullptr;
  EquipmentUnit* fullestUnit = nullptr;
  double smallestPotential = kNoLimit;
  EquipmentUnit* potentialUnit = nullptr;
  double largestMinimum = 0;
  EquipmentUnit* minimumUnit = nullptr;
  std::vector<double> potentials;
  std::vector<double> minimums;
  for (EquipmentUnit* unit : equipmentUnits) {
    if (!limitsBatchSize(unit)) continue;
    IOperation* operation = nullptr;
    const double largest = unit->getMaximumVolume(&operation);
    const double capacity = unit->getUsableVolume();
    if (operation && capacity != 0 && !isContinuousStorage(unit) && largest / capacity > bestRatio) {
      bestRatio = largest / capacity;
      bestOperation = operation;
      fullestUnit = unit;
    }
    const double potential = getUnitPotentialBatchSize(unit, nullptr);
    if (potential != kNoLimit) {
      if (potential < smallestPotential) {
        smallestPotential = potential;
        potentialUnit = unit;
      }
      potentials.push_back(potential);
    }
    const double minimum = getUnitMinimumBatchSize(unit);
    if (minimum != kNoLimit) {
      if (minimum > largestMinimum) {
        largestMinimum = minimum;
        minimumUnit = unit;
      }
      minimums.push_back(minimum);
    }
  }
  if (bestRatio != 0 && bestOperation) {
    MaxSizeUtilized = bestRatio;
    MaxSizeUtilizedOperationName = bestOperation->getName();
    MaxSizeLimitingEquipmentName = fullestUnit->getTag();
  }
  if (potentialUnit) PotBatchSizeLimitingEquipmentName = potentialUnit->getTag();
  MinBatchSizeLimitingEquipmentName = minimumUnit ? minimumUnit->getTag() : std::string();
  if (potentials.empty()) {
    showMessage(
        "The potential batch size for this step cannot be calculated.\n  Possible causes are:\n\t(1) There are no batch "
        "equipment units in this Step.\n\t(2) The size utilized for all batch equipment units is 0.0");
  } else {
    const double smallest = *std::min_element(potentials.begin(), potentials.end());
    // A unit that what does not grow with the batch fills (a column its bed fills) holds no
    // batch at all: its potential batch size is 0, and every batch is above it.
    PotentialBatchSize = smallest;
    ScaleFactor = smallest / BatchSize;
    // By as much as the vessels' overfill warnings allow: a batch scaled to its potential
    // batch size rounds to either side of it.
    if (potentialUnit && (smallest == 0 || (BatchSize - smallest) * 100.0 / smallest >= kAtPotentialPercent))
      tellMessage(formatErrorMessage(kAbovePotentialBatchSize, StepName, batchSizeText(BatchSize, BatchSizeMW),
                                     batchSizeText(smallest, BatchSizeMW), potentialUnit->getTag()),
                  StepMessageCounter::Warning);
  }
  if (!minimums.empty()) {
    const double largest = *std::max_element(minimums.begin(), minimums.end());
    if (largest != 0) MinimumBatchSize = std::min(largest, PotentialBatchSize);
  }
}

void Step::endBatch(int batch) {
  lastBatchStartTime = sfcTable.getEarliestStartTime(batch);
  if (simulation && simulation->isResimulating()) {
    lastBatchEndTime = 0;
    for (int i = 1; i < sfcTable.getElementCount(); ++i) {
      const SfcElement* element = sfcTable.getElementAt(i);
      if (element->getSimulatedBatch() != batch || !element->getUnitProcedure()) continue;
      lastBatchEndTime = std::max(lastBatchEndTime, latestOwnBatchEnd(element->getUnitProcedure()));
    }
  } else {
    lastBatchEndTime = sfcTable.getLatestEndTime(batch);
  }
  batchEndTimes.add(lastBatchEndTime);
  batchTimes.add(lastBatchEndTime - lastBatchStartTime);
  if (simulatedBatchCount == 0) {
    firstBatchStartTime = lastBatchStartTime;
    computeCycleTime(batch);
    rebuildReactionText();
  }
  if (Utf16TextStream* dbg = diagnosticsResultFile()) *dbg << "\t...Done simulating Step " << StepName << "\r\n";
  if (!simulatedBatches.contains(batch)) simulatedBatches.add(batch);
}

double Step::getLongestOccupancyTime(int batch) {
  if (equipmentUnits.getCount() == 0) return 0;
  double best = 0;
  EquipmentUnit* winner = equipmentUnits[0];
  for (EquipmentUnit* unit : equipmentUnits) {
    if (isBufferTankClassName(unit->getClassName())) continue;
    const double t = unit->getBatchOccupancyTime(this, batch);
    if (t > best) {
      best = t;
      winner = unit;
    }
  }
  if (!simulation || !simulation->isSharedExclusiveEquipment(winner->getId())) return best;
  double other = 0;
  bool found = false;
  for (EquipmentUnit* unit : equipmentUnits) {
    if (isBufferTankClassName(unit->getClassName()) || simulation->isSharedExclusiveEquipment(unit->getId()))
      continue;
    const double t = unit->getBatchOccupancyTime(this, batch);
    if (t > other) {
      other = t;
      found = true;
    }
  }
  return found ? other : best;
}

}  // namespace bw
