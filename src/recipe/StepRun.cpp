// Running one batch of a step and shifting a simulated batch on the time axis.

#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// A semi-continuous operation may stay where it is: moving it would pull its draw from the
// buffer tank in front of the previous batch still in the tank.
void shiftOperation(Operation* operation, double offset, int batch, bool keepBufferTankOverlap) {
  if (!operation) return;
  const double end = operation->getEndTime();
  if (keepBufferTankOverlap && equalsIgnoreCase(operation->getOperationMode(), "SEMI-CONTINUOUS")) {
    const auto* continuous = dynamic_cast<const IContOperation*>(operation);
    if (continuous && continuous->overlapsPreviousBatch(batch)) return;
  }
  operation->moveToTime(end - offset, batch);
}

}  // namespace

int Step::simulate(int batch) {
  if (Utf16TextStream* dbg = diagnosticsResultFile()) *dbg << "\tSimulating Step... " << StepName << "\r\n";
  return sfcTable.run(batch);
}

void Step::shiftBatch(double offset, int batch, bool keepBufferTankOverlap) {
  for (const std::unique_ptr<Operation>& operation : operations) {
    shiftOperation(operation.get(), offset, batch, keepBufferTankOverlap);
  }
  refreshBatchTimes(batch);
}

void Step::shiftPlanBatch(double offset, int batch, bool keepBufferTankOverlap) {
  for (const std::unique_ptr<SfcElement>& element : operationElements) {
    if (element && element->getBatchKey() == batch) {
      shiftOperation(element->getOperation(), offset, batch, keepBufferTankOverlap);
    }
  }
  refreshBatchTimes(batch);
}

}  // namespace bw
