/*
 * Lets a chart run an operation, a unit procedure or a step through one interface, each call going
 * to whichever of the three pointers is set. A simulate passes the start time down, runs the
 * object, then copies back the times the object reports. The object can ask for a second pass
 * while it runs, by setting a flag on this element that is read once its simulate returns.
 */
#include "recipe/SfcElement.h"

#include "operations/framework/Operation.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

SfcElement::SfcElement(Operation* operation) : kind_(Kind::Operation), operation_(operation) {}
SfcElement::SfcElement(UnitProcedure* unitProcedure) : kind_(Kind::UnitProcedure), unitProcedure_(unitProcedure) {}
SfcElement::SfcElement(Step* step) : kind_(Kind::Step), step_(step) {}

std::string SfcElement::getName() const {
  if (operation_) return operation_->getOperationName();
  if (unitProcedure_) return unitProcedure_->getName();
  if (step_) return step_->getName();
  return {};
}

long SfcElement::getObjectId() const {
  if (operation_) return operation_->getId();
  if (unitProcedure_) return unitProcedure_->getId();
  if (step_) return step_->getId();
  return 0;
}

std::string SfcElement::getOperationMode() const {
  if (operation_) return operation_->getOperationMode();
  if (unitProcedure_) return unitProcedure_->getOperationMode();
  return "BATCH";
}

ISfcTransition* SfcElement::getTransition(int j) const { return transitions_[j]; }

int SfcElement::simulate(int batch) {
  // Only an answer of 0 sets this flag, so after a breakpoint stop (3 or 4) the next call runs the
  // object again.
  if (simulated_) return 0;
  // An element built on a null pointer has nothing to run.
  if (!operation_ && !unitProcedure_ && !step_) return 1;
  int result = 0;
  // Cleared before the run, so that a request found afterwards was made during it.
  secondPassRequest_ = 0;
  secondPassRunning_ = 0;
  if (operation_) {
    operation_->setStartTime(startTime_);
    operation_->setElementBatchNumber(batchNumber_);
    operation_->setInterleaved(interleaved_ != 0);
    operation_->setSfcElement(this);
    result = operation_->simulate(batch);
    if (secondPassRequest_) {
      operation_->setSecondPass(true);
      secondPassRunning_ = 1;
      operation_->simulate(batch);
      operation_->setSecondPass(false);
    }
  } else if (unitProcedure_) {
    // The unit procedure takes no hand-over values.
    unitProcedure_->setStartTime(startTime_);
    result = unitProcedure_->simulate(batch);
  } else {
    // Neither does the step; its batch starts at the element's start time.
    step_->startBatch(startTime_);
    result = step_->simulate(batch);
    if (secondPassRequest_) {
      secondPassRunning_ = 1;
      step_->simulate(batch);
    }
  }
  secondPassRequest_ = 0;
  // An error or a cancel leaves the element's earlier times and batch as they were; a breakpoint
  // stop still updates both.
  if (result == 1 || result == 2) return result;
  refreshTimes(batch);
  if (operation_) operation_->setSfcElement(this);
  simulatedBatch_ = batch;
  if (result == 0) simulated_ = 1;
  return result;
}

void SfcElement::refreshTimes(int) {
  if (operation_) {
    setStartTime(operation_->getStartTime());
    setEndTime(operation_->getEndTime());
  } else if (unitProcedure_) {
    setStartTime(unitProcedure_->getStartTime());
    setEndTime(unitProcedure_->getEndTime());
  } else if (step_) {
    setStartTime(step_->getLastBatchStartTime());
    setEndTime(step_->getLastBatchEndTime());
  }
}

void SfcElement::refreshUnitProcedureTimes(int batch) {
  if (!unitProcedure_) return;
  // An element built outside a plan batch (key 0) stands for the batch it last ran, so a
  // plain run's shift still refreshes its unit procedures.
  const bool ofBatch = batchKey_ != 0 ? batchKey_ == batch : simulatedBatch_ == batch;
  // With key 2, a call for batch 3 ends here even if the element last ran for batch 3.
  if (!ofBatch) return;
  // Must come first, since refreshTimes only copies the times the unit procedure holds.
  unitProcedure_->updateTimesForBatch(batch);
  refreshTimes(batch);
}

std::string getElementStepName(const ISfcElement* element) {
  // The cast gives null for a null or foreign element, which then yields the empty name.
  const auto* own = dynamic_cast<const SfcElement*>(element);
  return own && own->getStep() ? own->getStep()->getName() : std::string();
}

}  // namespace bw
