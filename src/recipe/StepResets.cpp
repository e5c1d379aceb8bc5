// The step's resets between runs and the refresh of its batch times after a move.

#include "equipment/Utility.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "foundation/Stream.h"
#include "operations/framework/Operation.h"
#include "platform/material/Material.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

// Takes a step back to its starting state at several depths: calculated figures, charts, element
// flags, tokens, or the results with their streams. The methods work on fields they share and hand
// the reset down to unit procedures, operations and chart elements. Figures go back to 0, but
// ScaleFactor and keyInputCoefficient go back to 1.0. The last method instead reads the batch's
// start and end anew from the chart.
void Step::clearCalculatedResults() {
  ReactionText.clear();
  reactions_.removeAll();
  simulatedBatchCount = 0;
  ProductFactor = II2ProductFactor = II3Productfactor = OI2ProductFactor = OI3Productfactor = 0;
  BatchSize = BatchSizeMW = 0;
  batchTimes.removeAll();
  batchEndTimes.removeAll();
  ScaleFactor = 1.0;
  lastBatchEndTime = firstBatchStartTime = 0;
  averageCycleTimeFromBatches = AverageCycleTime = PotentialBatchSize = MinimumBatchSize = 0;
  cycleTimeLimitingUnit = nullptr;
  ProductYield = 0;
  keyOutputCoefficient = 0;
  keyInputCoefficient = 1.0;
  releaseOutputMaterials();
  keyVesselId = 0;
  keyVessel = nullptr;
  keyStream = nullptr;
  keyOperations.removeAll();
  output2VesselId = output3VesselId = 0;
  keyOutputMoles = output2Moles = output3Moles = 0;
  for (int i = 0; i < 4; ++i) messageCounts[i] = 0;
  totalKeyOutputMass = totalKeyInputMass = batchYieldSum = 0;
  droppedBatchRecords.removeAll();
  scaleInvariantOperationIds.removeAll();
  MaxSizeUtilized = 0;
  MaxSizeUtilizedOperationName.clear();
  MaxSizeLimitingEquipmentName.clear();
  PotBatchSizeLimitingEquipmentName.clear();
  MinBatchSizeLimitingEquipmentName.clear();
}

void Step::clearCharts() {
  clearOperationChart();
  clearUnitProcedureChart();
  sfcTable = SFCTable();
  // Operations still point at their elements: the step keeps them until it is destroyed.
  clearOperationElements();
  clearUnitProcedureElements();
  for (const auto& unitProcedure : unitProcedures) unitProcedure->clearOperationElements();
}

void Step::resetElementFlags() {
  for (const auto& element : unitProcedureElements) {
    element->setActive(false);
    element->setDone(false);
  }
  for (const auto& element : operationElements) {
    element->setActive(false);
    element->setDone(false);
  }
}

void Step::resetActiveLists() {
  sfcTable.resetActiveList();
  for (const auto& unitProcedure : unitProcedures) unitProcedure->resetActiveList();
  operationSequence.removeAll();
}

// Gives a token to the first transition of an element; an element without transitions is passed
// over, as it has no index 0. An element with a unit procedure hands the reset on to that
// procedure's own chart. The result counts elements, not tokens: 5 elements, 2 of them without
// transitions, give 5.
int Step::resetTransitionTokens() {
  const int count = sfcTable.getElementCount();
  for (int i = 0; i < count; ++i) {
    SfcElement* element = sfcTable.getElementAt(i);
    if (element->getTransitionCount() > 0) element->getTransitions()[0]->setToken(true);
    if (UnitProcedure* unitProcedure = element->getUnitProcedure()) unitProcedure->resetTransitionTokens();
  }
  return count;
}

void Step::resetOperationHandOver() {
  for (const auto& operation : operations) operation->resetForStep();
}

// Goes further than clearCalculatedResults in dropping streams, utilities and services, but
// doesn't itself touch the message counts or the key mass totals, which that method sets to 0.
void Step::resetResults() {
  ReactionText.clear();
  ProductFactor = II2ProductFactor = II3Productfactor = OI2ProductFactor = OI3Productfactor = 0;
  BatchSize = BatchSizeMW = PotentialBatchSize = MinimumBatchSize = 0;
  AverageCycleTime = averageCycleTimeFromBatches = 0;
  lastBatchStartTime = lastBatchEndTime = firstBatchStartTime = 0;
  SimulationTime = ProductYield = keyOutputCoefficient = 0;
  ScaleFactor = keyInputCoefficient = 1.0;
  simulatedBatchCount = 0;

  batchTimes.removeAll();
  batchEndTimes.removeAll();
  simulatedBatches.removeAll();
  keyOperations.removeAll();
  keyOperationIds.removeAll();

  cycleTimeLimitingUnit = nullptr;
  keyStream = nullptr;
  keyVessel = nullptr;
  keyVesselId = 0;
  // The materials already stored in the materials database stay there.
  releaseOutputMaterials();
  output2VesselId = output3VesselId = 0;
  keyOutputMoles = output2Moles = output3Moles = 0;

  designFacilityId = 0;
  designHeuristic.clear();
  sizeLimitingUnits.removeAll();

  streams.clear();
  // Both lookups are invalidated together with the list, so that neither goes on answering for the
  // streams just dropped.
  streamIndex.invalidate();
  batchStreams.invalidate();
  utilities.clear();
  equipmentServices.clear();
  airEmissionStreams.clear();

  for (const auto& operation : operations) operation->resetResults();
}

void Step::resetOperationResults() {
  for (const auto& operation : operations) operation->clearResults();
}

// The elements must be refreshed first, because the start and end are then read from them.
// Procedures running from 2 to 5 and from 3 to 9 give a batch from 2 to 9.
void Step::refreshBatchTimes(int batch) {
  for (int i = 0; i < sfcTable.getElementCount(); ++i) sfcTable.getElementAt(i)->refreshUnitProcedureTimes(batch);
  lastBatchStartTime = sfcTable.getEarliestStartTime(batch);
  lastBatchEndTime = sfcTable.getLatestEndTime(batch);
}

}  // namespace bw
