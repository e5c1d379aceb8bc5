// Closing a batch and the batch-size limits of a step.
//
// Batch sizes are kmol on the step's batch-size basis. A volume-based unit that held at most
// V m3 in a batch of BatchSize B limits the batch size to C / (V / B), C the volume it may
// hold (EquipmentUnit::getUsableVolume, taken for continuous storage too, which answers no
// usable capacity of its own). Its emptiest moment v sets the minimum batch size s / (v / B),
// s its minimum stirred volume (0 when not given). The potential batch size is the smallest
// limit, the minimum the largest minimum, never above the potential. A batch larger than the
// potential batch size is warned of, naming the unit that limits it.

#include <algorithm>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

constexpr double kNoLimit = 1e35;
constexpr long kAbovePotentialBatchSize = 10001070;
constexpr double kOverPotentialPercent = 0.1;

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

}  // namespace

double Step::getUnitPotentialBatchSize(EquipmentUnit* unit, IOperation** reachedBy) {
  IOperation* operation = nullptr;
  const double largest = unit->getMaximumVolume(&operation);
  if (reachedBy) *reachedBy = operation;
  if (largest == 0 || BatchSize == 0) return kNoLimit;
  const double perBatchSize = largest / BatchSize;
  unit->setVolumePerBatchSize(perBatchSize);
  return unit->getUsableVolume() / perBatchSize;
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
    if (smallest != 0) {
      PotentialBatchSize = smallest;
      ScaleFactor = smallest / BatchSize;
      // By as much as the vessels' overfill warnings allow: a batch scaled to its potential
      // batch size rounds to either side of it.
      if (potentialUnit && (BatchSize - smallest) * 100.0 / smallest >= kOverPotentialPercent)
        tellMessage(formatErrorMessage(kAbovePotentialBatchSize, StepName, batchSizeText(BatchSize, BatchSizeMW),
                                       batchSizeText(smallest, BatchSizeMW), potentialUnit->getTag()),
                    StepMessageCounter::Warning);
    } else {
      showMessage("The potential batch size for this step was calculated to be 0.0.");
    }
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
    if (equalsIgnoreCase(unit->getClassName(), "Buffer Tank")) continue;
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
    if (equalsIgnoreCase(unit->getClassName(), "Buffer Tank") || simulation->isSharedExclusiveEquipment(unit->getId()))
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
