// What belongs to the step itself rather than to a pass: the bottleneck and the batch and
// cycle averages, the start of a plan batch, the reaction text, scaling the operations, the
// last contents and stream ids in use, the pool unit of a plan line, pruning the equipment
// set and the disposal cost of an output stream.

#include <algorithm>
#include <set>

#include "database/CostCategorySets.h"
#include "database/StepTableSets.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/InterfaceOperation.h"
#include "properties/ReactionDataSetText.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr double kCycleTimeMargin = 1e-9;  // s

void scaleOperation(Operation* operation, double factor) {
  operation->scale(factor);
  operation->scaleAirEmissionAmounts(factor);
}

// The basis of a cost unit: the text after the first "/", the whole text without one.
std::string costBasis(const std::string& unit) {
  const std::size_t slash = unit.find('/');
  return slash == std::string::npos ? unit : unit.substr(slash + 1);
}

bool isAnyOf(const std::string& basis, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return equalsIgnoreCase(basis, name); });
}

// Costs are often written with "$" ("$/kg"), the keyword spelling of the table's "USD/kg".
std::string tableUnitOf(const std::string& unit) {
  return findUnitIndex(unit) >= 0 ? unit : fromSimulatorUnitName(unit);
}

}  // namespace

void Step::computeCycleTime(int batch) {
  cycleTimeLimitingUnit = nullptr;
  AverageCycleTime = 0;
  auto search = [&](bool skipSharedExclusive, double& longest, EquipmentUnit*& winner) {
    for (int i = 0; i < equipmentUnitCount; ++i) {
      EquipmentUnit* unit = equipmentUnits[i];
      if (unit->isBufferTank()) continue;
      if (skipSharedExclusive && simulation && simulation->isSharedExclusiveEquipment(unit->getId())) continue;
      const double t = unit->getStepOccupancyTime(this, batch);
      if (t > longest + kCycleTimeMargin) {
        longest = t;
        winner = unit;
      }
    }
  };
  search(false, AverageCycleTime, cycleTimeLimitingUnit);
  if (!cycleTimeLimitingUnit || !simulation || batchTimes.getCount() <= 1 ||
      !simulation->isSharedExclusiveEquipment(cycleTimeLimitingUnit->getId()))
    return;
  double longest = 0;
  EquipmentUnit* winner = nullptr;
  search(true, longest, winner);
  if (!winner) return;
  AverageCycleTime = longest;
  cycleTimeLimitingUnit = winner;
}

int Step::computeAverageCycleTime() {
  const int ends = batchEndTimes.getCount();
  if (ends <= 1) {
    averageCycleTimeFromBatches = AverageCycleTime;
    return 0;
  }
  averageCycleTimeFromBatches = (batchEndTimes[ends - 1] - batchEndTimes[0]) / (ends - 1);
  return ends - 1;
}

double Step::getAverageCycleTime() const {
  if (batchTimes.getCount() <= 1) return AverageCycleTime;
  const int ends = batchEndTimes.getCount();
  // The sum of the intervals between consecutive ends is the last end minus the first.
  return ends <= 1 ? AverageCycleTime : (batchEndTimes[ends - 1] - batchEndTimes[0]) / (ends - 1);
}

void Step::startBatch(double time) {
  lastBatchStartTime = time;
  if (simulatedBatchCount == 0) {
    firstBatchStartTime = time;
    computeCycleTime(1);
  }
  sfcTable.setStartElementTimes(lastBatchStartTime);
}

void Step::rebuildReactionText() {
  ReactionText.clear();
  CStepReactionSet rows;
  if (rows.OpenSet(StepID)) {
    for (; !rows.IsEOF(); rows.MoveNext()) ReactionText += getReactionDataSetText(rows.m_LongValue);
  }
  rows.CloseSet();
}

void Step::scaleOperations(double factor) {
  const bool scalingBack = simulation && simulation->isToOriginalScale();
  for (Operation* operation : scalableOperations) {
    double stored = 1.0;
    if (scalingBack && CInterfaceOperation::getScaleFactor(StepID, operation->getId(), stored)) {
      scaleOperation(operation, stored * factor);
    } else if (!isScaleInvariantOperation(operation->getId())) {
      scaleOperation(operation, factor);
    }
  }
}

void Step::setScaleFactorForOperations(double factor) {
  for (const auto& operation : operations) CInterfaceOperation::setScaleFactor(StepID, operation->getId(), factor);
}

void Step::updateLastContentsId() {
  int highest = 1;
  for (int i = 0; i < equipmentUnitCount; ++i) {
    EquipmentUnit* unit = equipmentUnits[i];
    if (!equalsIgnoreCase(unit->getUnitType(), "batch")) continue;
    const auto* batchUnit = dynamic_cast<const BatchEquipmentUnit*>(unit);
    // A unit that holds nothing yet has no contents id to keep.
    const ContentsHistoryEntry* last = batchUnit ? batchUnit->getLastContentsTableEntry() : nullptr;
    const Contents* contents = last ? last->getContentsAtEnd() : nullptr;
    if (contents) highest = std::max(highest, contents->getContentsID());
  }
  lastContentsId = highest;
}

void Step::updateLastStreamId() {
  int highest = streams.empty() ? 0 : streams.back()->getStreamID();
  if (!airEmissionStreams.empty() && airEmissionStreams.back()->getStreamID() >= highest)
    highest = airEmissionStreams.back()->getStreamID();
  if (!utilities.empty()) {
    if (const Stream* supply = utilities.back()->getSupplyStream()) highest = std::max(highest, supply->getStreamID());
  }
  lastStreamId = highest;
}

EquipmentUnit* Step::choosePlanUnit(long requestedID, int key) const {
  const Array<EquipmentUnit*> units = getUnitsRequestedThrough(requestedID);
  if (units.getCount() == 0) return nullptr;
  const int position = planPositions.find(key);
  if (position < 0) return units[0];
  return units[position % units.getCount()];
}

void Step::pruneEquipment() {
  std::set<long> dropped;
  // The operations' emission-control paths point at their devices' units, the final vents
  // included: those stay.
  std::set<long> pathUnits;
  // A unit an operation holds is in use whatever the rows say: freeing it would leave the
  // operation pointing at nothing.
  std::set<long> heldUnits;
  for (int i = 0; i < getOperationCount(); ++i) {
    const Operation* operation = getOperation(i);
    if (!operation) continue;
    for (int p = 0; p < operation->getEmissionPathCount(); ++p) {
      const IEmissionControlPath* path = operation->getEmissionPath(p);
      for (int j = 0; path && j < path->getDevicePositionCount(); ++j) pathUnits.insert(path->getDevicePositionUnitId(j));
    }
    for (int u = 0; u < operation->getEquipmentUnitCount(); ++u)
      if (const EquipmentUnit* unit = operation->getEquipmentUnit(u)) heldUnits.insert(unit->getId());
  }
  auto keep = [&](long id) {
    if (dropped.count(id)) return false;
    if (heldUnits.count(id) || usesEquipment(id) || pathUnits.count(id)) return true;
    dropped.insert(id);
    return false;
  };
  Array<EquipmentUnit*> units;
  for (int i = 0; i < equipmentUnitCount; ++i) {
    if (keep(equipmentUnits[i]->getId())) units.add(equipmentUnits[i]);
  }
  Array<EquipmentUsageRecord*> records;
  for (EquipmentUsageRecord* record : equipmentUsageRecords) {
    if (keep(record->getEquipmentId())) records.add(record);
  }
  equipmentUnits = units;
  equipmentUnitCount = units.getCount();
  equipmentUsageRecords = records;
  // Only now: the facility frees what it removes, and the ids above were read from it.
  if (facility) {
    for (long id : dropped) facility->removeEquipmentUnit(id);
  }
}

double Step::getOutputStreamCost(const Stream* stream) {
  if (!stream) return 0;
  const long category = stream->getStreamCategoryID();
  if (category == 0 || category == -5) return 0;
  double cost = 0;
  std::string unit;
  bool found = false;
  {
    CStreamCategorySet categories;
    if (categories.OpenSet(-1)) {
      for (; !categories.IsEOF(); categories.MoveNext()) {
        if (categories.m_StreamCategoryID != category) continue;
        cost = categories.m_DisposalCost;
        unit = categories.m_DisposalCostUOM;
        found = true;
        break;
      }
    }
    categories.CloseSet();
  }
  if (!found || unit.empty()) return 0;
  const std::string basis = costBasis(unit);
  const double duration = stream->getEndTime() - stream->getStartTime();
  auto converted = [&] { return convertUserToInternalUnits(tableUnitOf(unit), cost, 1, 1); };
  if (isAnyOf(basis, {"gmole", "kmole", "lbmole"})) return duration * stream->getMoleFlowRate() * converted();
  if (isAnyOf(basis, {"gal", "liter"})) return duration * stream->getVolumeFlowRate() * converted();
  if (isAnyOf(basis, {"BTU", "cal", "J", "KJ", "kcal", "ft-lb", "kwh"}))
    return duration * stream->getMoleFlowRate() * stream->getBTUContent() * converted();
  // An oxygen demand is priced per kg of oxygen as given: the cost is not converted.
  if (equalsIgnoreCase(basis, "BOD")) return duration * stream->getMassFlowRate() * stream->getBOD() * cost;
  if (equalsIgnoreCase(basis, "COD")) return duration * stream->getMassFlowRate() * stream->getCOD() * cost;
  if (equalsIgnoreCase(basis, "ThOD")) return duration * stream->getMassFlowRate() * stream->getThOD() * cost;
  if (isAnyOf(basis, {"g", "kg", "lb"})) return duration * stream->getMassFlowRate() * converted();
  return 0;
}

}  // namespace bw
