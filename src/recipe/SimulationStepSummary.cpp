// The run controller's services that read the step itself: the run summary shown after a
// batch run, the scale-up's warning about unscaled operations, the point where a run
// stopped and the step's output materials.

#include <cstdint>
#include <string>

#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/Facility.h"
#include "recipe/RefusedResultValues.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

constexpr char kRunSummary[] = "run summary";

constexpr char kZeroBatchSize[] =
    "Batch Size for the Step is calculated to be 0.0, since  the simulation did not detect any Key Output "
    "Intermediate in the user-specified output stream  (or any output stream or final equipment contents in case "
    "the user has not specified the key  output stream). The recipe in its current form does not produce any Key "
    "Output Intermediate.";

// A null component gives an empty name, so callers that want a visible word must test the pointer
// themselves, as the run summary does for the key input.
std::string commonNameOf(const PureComponent* component) { return component ? component->getCommonName() : ""; }

Step* firstStepOf(const Simulation& simulation) { return dynamic_cast<Step*>(simulation.getFirstStep()); }

long materialIdOf(const Material* material) { return material ? material->getMaterialID() : 0; }

}  // namespace

// The search ends at the first element with this id; if that element is not a Step the result is
// null, and later elements are not tried.
Step* Simulation::findStep(long stepID) const {
  for (const std::unique_ptr<IStep>& step : steps_)
    if (step && step->getId() == stepID) return dynamic_cast<Step*>(step.get());
  return nullptr;
}

long Simulation::getPlantId() const {
  const auto* facility = dynamic_cast<const Facility*>(getFacility(0));
  return facility ? facility->getId() : 0;
}

// The three output material ids are read from the first step only. Zero stands for both a missing
// step and a material that is not set.
long Simulation::getKeyOutputMaterialId() const {
  const Step* step = firstStepOf(*this);
  return step ? materialIdOf(step->getOutputMaterial()) : 0;
}

long Simulation::getSecondOutputMaterialId() const {
  const Step* step = firstStepOf(*this);
  return step ? materialIdOf(step->getOutput2Material()) : 0;
}

long Simulation::getThirdOutputMaterialId() const {
  const Step* step = firstStepOf(*this);
  return step ? materialIdOf(step->getOutput3Material()) : 0;
}

// Unit procedures are searched before operations, so a stop at a unit procedure wins when both
// kinds are stopped. An element must be marked as a breakpoint and also be stopped there; a
// breakpoint the run has not halted at is passed over. Zero means no such stop was found.
long Simulation::getStoppedRecipeSequenceNumber() const {
  const Step* step = firstStepOf(*this);
  if (!step) return 0;
  for (int i = 0; i < step->getUnitProcedureCount(); ++i) {
    const UnitProcedure* unitProcedure = step->getUnitProcedure(i);
    if (unitProcedure && unitProcedure->isBreakpoint() && unitProcedure->isStoppedAtBreakpoint())
      return CSharedTextRecipeFunctions::getRecipeSequenceNumber(step->getId(), unitProcedure->getId(),
                                                                 "Unit Procedure");
  }
  // Operations are taken in the order of the operation sequence, so the first stopped one in that
  // order is reported. Ids with no operation are skipped.
  for (long id : step->getOperationSequence()) {
    const Operation* operation = step->findOperation(id);
    if (operation && operation->isBreakpoint() && operation->isStopped())
      return CSharedTextRecipeFunctions::getRecipeSequenceNumber(step->getId(), id, "Operation");
  }
  return 0;
}

void Simulation::assignPlanBatchNumbers(long planId) {
  for (const std::unique_ptr<IStep>& step : steps_)
    if (auto* own = dynamic_cast<Step*>(step.get())) own->readPlanPositions(planId);
}

// Does nothing without a step, with the summary option at 0, or in a run mode other than Batch,
// which is compared without regard to case. runSummaryShown_ is set only once the full summary has
// been shown, not after the zero batch size message.
void Simulation::showRunSummary(Step* step, int passResult) {
  if (!step || options_.SimulationSummaryMessage == 0 || !equalsIgnoreCase(runMode_, "Batch")) return;
  // A step that names no key output has said so in its warning; its summary says none.
  const std::string noOutput = step->keyColumnHoldingNone(true);
  // The zero message replaces the whole summary, so it is kept for a step that is not a cleaning
  // step, has a passResult of 0 and does name a key output. A batch size that is not a number
  // fails the comparison with 0.0 and goes on to the printable checks below.
  if (!step->isCleaningStep() && step->getBatchSize() == 0.0 && passResult == 0 && noOutput.empty()) {
    showMessage(kZeroBatchSize);
    return;
  }
  // A batch size or yield that is not a number, or a negative batch size, is an error of the
  // run and is not shown.
  const double batchKg = step->getBatchSize() * step->getBatchSizeMolecularWeight();
  // The yield is held as a fraction: 0.85 is shown as 85.00%. The batch size is multiplied by its
  // molecular weight to give kilograms, so 2.5 at 400 is shown as 1000.00 kg.
  const double yieldPercent = step->getProductYield() * 100.0;
  const bool batchShown = printableReportValue(kRunSummary, "Batch Size", batchKg, ReportValue::Held);
  const bool yieldShown = printableReportValue(kRunSummary, "Step Yield", yieldPercent);
  recordRefusedResultValues(step);
  const std::string output = commonNameOf(step->getKeyOutputIntermediate());
  // The missing key output is tested first, so in that case no batch figure is printed even if
  // batchShown is true.
  std::string text =
      !noOutput.empty() ? "The step names no key output intermediate (" + noOutput + " holds none), so it has no "
                                                                                   "output batch size."
      : batchShown      ? "The output batch size was calculated to be " + formatFixed(batchKg, 2) + " kg of " + output + "."
                        : "The output batch size of " + output + " is not known.";
  // A key stream takes precedence over a key vessel; with neither, the text has no line on where
  // the product is.
  if (step->getKeyStream())
    text += "\nThe product is present in Stream " + step->getKeyStream()->getDiagramLabel() + ".";
  else if (step->getKeyVessel())
    text += "\nThe product is in vessel " + step->getKeyVessel()->getTag() + ". ";
  // The pointer is tested here because commonNameOf would leave the brackets in the yield line
  // empty for a missing key input.
  const std::string input =
      step->getKeyInputIntermediate() ? commonNameOf(step->getKeyInputIntermediate()) : std::string("none");
  // Yield and batch size are judged separately, so one can be printed while the other is reported
  // as not known.
  text += yieldShown ? "\nThe Step Yield is " + formatFixed(yieldPercent, 2) + "% based on key input intermediate (" +
                           input + ").\n\n"
                     : "\nThe Step Yield based on key input intermediate (" + input + ") is not known.\n\n";
  text += runSummaryCountsText(step->getRunMessageCounts(), getRunFileBaseName("step", step->getId()) + ".SEQ");
  showMessage(text);
  runSummaryShown_ = true;
}

// Mode 1 checks the key operations and mode 2 the max size utilized operation. The warning is
// replaced, not appended to, and only when a match is found; in every other case scaleUpWarning_
// keeps what it held.
void Simulation::composeScaleInvariantWarning(int mode) {
  const Step* step = firstStepOf(*this);
  if (!step || (mode != 1 && mode != 2)) return;
  Array<long> ids;
  CSharedScaleInvariantOperation::getScaleInvariantOperationSet(step->getId(), ids);
  if (ids.isEmpty()) return;
  // This text opens with a space and kRow closes with a full stop, so the two read properly only
  // with kRow first.
  constexpr char kTail[] = " It might not reach scale-up target.";
  // Where a user keeps an operation out of scaling.
  constexpr char kRow[] = " (a ScaleInvariantOperation row of the step).";
  // All matching key operations share one warning: with Charge and Heat kept out of scaling, it
  // begins "Charge, Heat: Key operation is kept out of scaling".
  if (mode == 1) {
    std::string names;
    for (long id : ids) {
      const Operation* operation = step->findOperation(id);
      if (!operation || !step->isKeyOperation(id)) continue;
      if (!names.empty()) names += ", ";
      names += operation->getName();
    }
    if (!names.empty())
      scaleUpWarning_ = names + ": Key operation is kept out of scaling" + kRow + kTail;
    return;
  }
  // The step gives this operation by name rather than by id, so each listed id is resolved to its
  // operation and the names are compared exactly. The first match ends the search, since a second
  // operation of the same name would give the same text.
  const std::string maxSizeOperation = step->getMaxSizeUtilizedOperationName();
  for (long id : ids) {
    const Operation* operation = step->findOperation(id);
    if (operation && operation->getName() == maxSizeOperation) {
      scaleUpWarning_ =
          operation->getName() + ": max size utilized operation is kept out of scaling" + kRow + kTail;
      return;
    }
  }
}

}  // namespace bw
