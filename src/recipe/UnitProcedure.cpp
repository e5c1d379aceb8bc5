/*
 * Runs one unit procedure of a step: a chart of operations whose start can be held back by other
 * unit procedures of the same step. The conditions are read from the database into conditions_;
 * simulate then tests the breakpoint, moves the start if a condition asks for it, runs the chart
 * and takes the start and end times back from it. Those times are in turn what the conditions of
 * other unit procedures read, so a predecessor has to be simulated for the batch before its
 * followers.
 */
#include "recipe/UnitProcedure.h"

#include <algorithm>
#include <cstdio>

#include "database/ConditionalLogicSets.h"
#include "database/EngineRecordset.h"
#include "database/RecipeChartSets.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/DebugTrace.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr char kStartsAfter[] = "Starts-After";
constexpr char kUnitProcedureKind[] = "Unit Procedure";

// Without a step there is no step ID to look up, so the answer is no breakpoint.
bool readBreakpoint(const Step* step, long unitProcedureID) {
  return step && CSharedTextRecipeFunctions::isBreakpoint(step->getId(), unitProcedureID, kUnitProcedureKind);
}

}  // namespace

UnitProcedure::UnitProcedure(const CUnitProcedureSet& row, Step* step)
    : UnitProcedure(row.m_UnitProcedureID, row.m_UnitProcedureName, step) {}

UnitProcedure::UnitProcedure(long unitProcedureID, std::string name, Step* step)
    : unitProcedureID_(unitProcedureID), unitProcedureName_(std::move(name)), step_(step) {
  breakpoint_ = readBreakpoint(step_, unitProcedureID_);
  // Uses the member because the name parameter has been moved from by now.
  sfcTable_.setName(unitProcedureName_);
}

Facility* UnitProcedure::getFacility() const { return step_ ? step_->getFacility() : nullptr; }

void UnitProcedure::clearOperationElements() {
  // The fresh table drops the elements and the name together, so the name has to be set again.
  sfcTable_ = SFCTable();
  sfcTable_.setName(unitProcedureName_);
}

// Replaces the conditions with those stored for this unit procedure. The set is opened by step ID,
// so rows of its other unit procedures are passed over here. A row is also dropped when the step
// cannot find the unit procedure it names, so the step's unit procedures must be in place before
// this is called.
void UnitProcedure::readConditionalLogic() {
  conditions_.removeAll();
  if (!step_) return;
  CUnitProcedureConditionalLogicParameterSet set;
  if (!set.OpenSet(static_cast<unsigned long>(step_->getId()))) return;
  guardDao([&] {
    for (; !set.IsEOF(); set.MoveNext()) {
      if (set.IsFieldNull(&set.m_CurrentUnitProcedureID) || set.m_CurrentUnitProcedureID != unitProcedureID_) continue;
      if (!equalsIgnoreCase(set.m_ConditionalLogic, kStartsAfter)) continue;
      if (set.IsFieldNull(&set.m_UnitProcedureParameterID)) continue;
      if (!step_->findUnitProcedure(set.m_UnitProcedureParameterID)) continue;
      ScheduleConstraint condition;
      condition.type = kStartsAfter;
      // Despite the field's name, this holds a unit procedure ID; the lookups below pass it to
      // findUnitProcedure.
      condition.otherOperationId = set.m_UnitProcedureParameterID;
      if (!set.IsFieldNull(&set.m_Delay)) {
        condition.delayUnit = set.m_DelayUOM;
        condition.delay = convertUserToInternalUnits(set.m_DelayUOM, set.m_Delay, 1, 1);
      }
      conditions_.add(condition);
    }
  });
  set.CloseSet();
}

ChartEnd UnitProcedure::evaluateOperationSequence(int batch) { return sfcTable_.evaluate(batch); }

// Returns 4 when it stops at a breakpoint, otherwise the chart's own result. Results 1 and 2
// return before the times are read back, so startTime_ and endTime_ keep their earlier values;
// other results update them, and only 0 is logged as done.
int UnitProcedure::simulate(int batch) {
  Utf16TextStream* seq = sequenceResultFile();
  breakpoint_ = readBreakpoint(step_, unitProcedureID_);
  // The flag lets the next call go past the same breakpoint; without it a resumed run would stop
  // here again.
  if (breakpoint_ && !stoppedAtBreakpoint_) {
    if (seq) *seq << "\r\n\t\tSimulation stopped at Unit Procedure: " << unitProcedureName_ << "\r\n";
    stoppedAtBreakpoint_ = true;
    return 4;
  }
  if (seq) *seq << "\r\n\t\tSimulating Unit Procedure: " << unitProcedureName_ << "\r\n";
  // Must come before the run, since it sets the times of the chart's start elements.
  applyStartsAfter(batch);
  const int result = sfcTable_.run(batch);
  if (result == 1 || result == 2) return result;
  startTime_ = sfcTable_.getEarliestStartTime(batch);
  endTime_ = sfcTable_.getLatestEndTime(batch);
  if (result != 0) return result;
  if (seq) *seq << "\t\t\tUnit Procedure - done\r\n";
  return 0;
}

void UnitProcedure::setStartTime(double time) {
  startTime_ = time;
  sfcTable_.setStartElementTimes(time);
}

// Takes the latest of the predecessors' end times plus delays and only ever moves the start later.
// Ends of 100 with delay 20 and 110 with delay 0 give 120: a start of 90 moves to 120, one of 130
// stays.
void UnitProcedure::applyStartsAfter(int batch) {
  if (!step_) return;
  double latest = 0;
  for (const ScheduleConstraint& condition : conditions_) {
    if (!equalsIgnoreCase(condition.type, kStartsAfter) || condition.otherOperationId == 0) continue;
    const UnitProcedure* other = step_->findUnitProcedure(condition.otherOperationId);
    // A predecessor whose last element has not run for this batch is ignored, as its end time
    // would not belong to the batch.
    if (other && other->isSimulatedForBatch(batch, true)) {
      latest = std::max(latest, other->getEndTime() + condition.delay);
    }
  }
  if (latest > startTime_) setStartTime(latest);
}

// Unlike applyStartsAfter, this works from the start times of the other unit procedures, does not
// ask whether they ran for a batch, and changes nothing. The result is 0 at least.
double UnitProcedure::getStartsAfterStartTime() const {
  double latest = 0;
  if (!step_) return latest;
  for (const ScheduleConstraint& condition : conditions_) {
    if (!equalsIgnoreCase(condition.type, kStartsAfter)) continue;
    if (const UnitProcedure* other = step_->findUnitProcedure(condition.otherOperationId)) {
      latest = std::max(latest, other->getStartTime() + condition.delay);
    }
  }
  return latest;
}

// Gives the delay of the first condition on that unit procedure. A result of 0 can mean no delay
// or no condition; hasConditionOn tells the two apart.
double UnitProcedure::getConditionDelay(long otherID) const {
  for (const ScheduleConstraint& condition : conditions_) {
    if (condition.otherOperationId == otherID) return condition.delay;
  }
  return 0;
}

bool UnitProcedure::hasConditionOn(long otherID) const {
  for (const ScheduleConstraint& condition : conditions_) {
    if (condition.otherOperationId == otherID) return true;
  }
  return false;
}

bool UnitProcedure::hasStartsAfterCondition() const {
  for (const ScheduleConstraint& condition : conditions_) {
    if (equalsIgnoreCase(condition.type, kStartsAfter)) return true;
  }
  return false;
}

bool UnitProcedure::isSimulatedForBatch(int batch, bool last) const {
  const int count = sfcTable_.getElementCount();
  // Looks at the last element or at the one in position 1, passing over position 0. With a single
  // element, only the last form can succeed.
  const int at = last ? count - 1 : 1;
  if (count == 0 || at >= count) return false;
  const Operation* operation = sfcTable_.getElementAt(at)->getOperation();
  return operation && operation->hasSimulatedBatch(batch);
}

void UnitProcedure::updateTimesForBatch(int batch) {
  for (int i = 0; i < sfcTable_.getElementCount(); ++i) {
    SfcElement* element = sfcTable_.getElementAt(i);
    if (element->getSimulatedBatch() == batch) element->refreshTimes(batch);
  }
  // Read after the loop, because both values are taken from the element times just refreshed.
  startTime_ = sfcTable_.getEarliestStartTime(batch);
  endTime_ = sfcTable_.getLatestEndTime(batch);
}

void UnitProcedure::resetActiveList() {
  sfcTable_.resetActiveList();
}

void UnitProcedure::resetTransitionTokens() {
  for (int i = 0; i < sfcTable_.getElementCount(); ++i) {
    SfcElement* element = sfcTable_.getElementAt(i);
    // Only the first transition of each element gets the token; further ones are left as they are.
    if (element->getTransitionCount() > 0) element->getTransitions()[0]->setToken(true);
  }
}

void UnitProcedure::print() const {
  if (debugTrace == 0) return;
  auto line = [](const std::string& text) { writeDebugTrace(text.c_str()); };
  line("ID = " + std::to_string(unitProcedureID_));
  line("Unit Procedure Name: " + unitProcedureName_ + " Start Time: " + formatGeneral(startTime_) +
       " EndTime: " + formatGeneral(endTime_));
  line("The Unit Procedure has the following Operations: ");
  for (int i = 0; i < sfcTable_.getElementCount(); ++i) line("\t" + sfcTable_.getElementAt(i)->getName());
  for (int i = 0; i < sfcTable_.getElementCount(); ++i) {
    const SfcElement* element = sfcTable_.getElementAt(i);
    line(element->getName() + " Start Time: " + formatGeneral(element->getStartTime()) +
         " End Time: " + formatGeneral(element->getEndTime()));
    line("Transitions are: " + std::to_string(element->getTransitionCount()));
    for (int j = 0; j < element->getTransitionCount(); ++j) {
      const SfcTransition* transition = element->getTransitions()[j];
      std::string from = "From Step: ";
      for (int k = 0; k < transition->getFromCount(); ++k) from += transition->getFromElement(k)->getName() + "\t";
      std::string to = "To Step: ";
      for (int k = 0; k < transition->getToCount(); ++k) to += transition->getToElement(k)->getName() + "\t";
      line("Transition ID: " + transition->getLabel());
      line(from);
      line(to);
      line(std::string("Enabled: ") + (transition->isEnabled() ? "1" : "0") + "\tValue: " +
           (transition->hasToken() ? "1" : "0"));
    }
  }
  line("The Unit Procedure has the following Equipment Units: ");
  line("Finished publishing Unit Procedure");
}

}  // namespace bw
