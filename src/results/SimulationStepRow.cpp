// The step's results written back into its [Step] row of the step database.

#include <string>

#include "database/StepSet.h"
#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr char kStepNotFound[] = "ERROR: Could not find step in database!";
// These two labels are looked up in the timing table by updateStepRow; if either is not found
// there, it falls back to fixed positions.
constexpr char kReadOperationData[] = "Read Operation data";
constexpr char kSimulateBatch[] = "Simulate batch";

// s between two clock readings (ms) of the timing table; 0 when either is missing.
double secondsBetween(Array<long>& ticks, int from, int to) {
  // A label that was not found arrives as a negative index, and a run that stopped early has fewer
  // readings than the fixed positions expect.
  if (from < 0 || to < 0 || from >= ticks.getCount() || to >= ticks.getCount()) return 0.0;
  // Dividing by 1000.0 keeps the fraction: readings 1500 and 4250 give 2.75 s.
  return static_cast<double>(ticks[to] - ticks[from]) / 1000.0;
}

// The columns both write-backs set.
void setRunResults(CStepSet& row, Step& step) {
  row.m_ProductFactor = step.getProductFactor();
  row.m_II2ProductFactor = step.getII2ProductFactor();
  row.m_II3Productfactor = step.getII3ProductFactor();
  row.m_OI2ProductFactor = step.getOI2ProductFactor();
  row.m_OI3Productfactor = step.getOI3ProductFactor();
  row.m_BatchSize = step.getBatchSize();
  row.m_BatchSizeMW = step.getBatchSizeMolecularWeight();
  row.m_PotentialBatchSize = step.getPotentialBatchSize();
  row.m_MinimumBatchSize = step.getMinimumBatchSize();
  row.m_ReactionText = step.getReactionText();
  row.m_AverageBatchTime = step.getAverageBatchTime();
  row.m_AverageCycleTime = step.getAverageCycleTime();
  row.m_CampaignTime = step.getCampaignTime();
  row.m_ProductYield = step.getProductYield();
  // Without a key operation neither column is assigned here.
  if (Operation* keyOperation = step.getKeyOperation()) {
    row.m_KeyOperationID = keyOperation->getId();
    row.m_KeyOperationName = keyOperation->getName();
  }
  // A key stream takes precedence over a key vessel, and the name of the other kind is cleared so
  // that the row does not name both. With neither, this block assigns nothing.
  if (Stream* keyStream = step.getKeyStream()) {
    row.m_KeyVesselName.clear();
    row.m_KeyStreamName = keyStream->getDiagramLabel();
    row.m_KeyStreamID = keyStream->getStreamID();
  } else if (EquipmentUnit* keyVessel = step.getKeyVessel()) {
    row.m_KeyVesselName = keyVessel->getTag();
    row.m_KeyVesselID = keyVessel->getId();
    row.m_KeyStreamName.clear();
  }
  row.m_MaxSizeUtilized = step.getMaxSizeUtilized();
  row.m_MaxSizeUtilizedOperationName = step.getMaxSizeUtilizedOperationName();
  row.m_MaxSizeLimitingEquipmentName = step.getMaxSizeLimitingEquipmentName();
  row.m_PotBatchSizeLimitingEquipmentName = step.getPotBatchSizeLimitingEquipmentName();
  row.m_MinBatchSizeLimitingEquipmentName = step.getMinBatchSizeLimitingEquipmentName();
}

// Opens the step's row, lets `set` fill it and stores it.
template <class Fill>
bool editStepRow(Step* step, Fill&& fill) {
  if (!step) return false;
  CStepSet row;
  // A row that cannot be opened is reported to the user and counts as a failed write-back; the set
  // is closed on this road too.
  if (!row.OpenSet(static_cast<unsigned long>(step->getId()))) {
    showMessage(kStepNotFound);
    row.CloseSet();
    return false;
  }
  // Edit has to come before the columns change and Update after, as only Update stores them. The
  // outcome is held in a variable so that the row is closed before it is returned.
  const bool stored = guardDao([&] {
    row.Edit();
    fill(row);
    row.Update();
  });
  row.CloseSet();
  return stored;
}

}  // namespace

bool Simulation::updateStepRow(Step* step) {
  // The lambda may dereference step because editStepRow tests it for null before calling the
  // lambda.
  return editStepRow(step, [&](CStepSet& row) {
    setRunResults(row, *step);
    row.m_OriginalBatchSize = step->getBatchSize();
    row.m_BatchSizeUpdatedByScaleFactor = step->getBatchSize();
    // A simulate-batch run labels its readings; other runs take readings 2 and 3.
    const int read = findTimingTick(kReadOperationData);
    const int simulated = findTimingTick(kSimulateBatch);
    // Both labels are needed. With readings 0, 800 and 5800 ms, the last two labelled, reading
    // took 0.8 s and simulating 5 s.
    if (read >= 0 && simulated >= 0) {
      row.m_ReadDataTime = secondsBetween(timingTicks_, 0, read);
      row.m_SimulationTime = secondsBetween(timingTicks_, read, simulated);
    } else {
      row.m_ReadDataTime = secondsBetween(timingTicks_, 0, 2);
      // With only three readings the read time is still worked out, while this one becomes 0.
      row.m_SimulationTime = secondsBetween(timingTicks_, 2, 3);
    }
  });
}

// Leaves the original batch size, the scale factor's batch size and both timings unassigned,
// unlike updateStepRow.
bool Simulation::updateScaledStepRow(Step* step) {
  return editStepRow(step, [&](CStepSet& row) { setRunResults(row, *step); });
}

}  // namespace bw
