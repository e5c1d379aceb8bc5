#pragma once
// One unit procedure of a step: a chart of operations (START first) that evaluation turns
// into the operation sequence and simulate runs for one batch, after its "Starts-After"
// conditions have held it back until the unit procedures it waits for ended (their end +
// the delay, s). A breakpoint on the unit procedure stops the first run that reaches it
// (answer 4); the continued run passes it.
//
// Owned by the step; the chart's elements and operations belong to the step too.

#include <string>

#include "foundation/Array.h"
#include "foundation/neighbours.h"
#include "operations/framework/OperationRecords.h"
#include "recipe/SFCTable.h"
#include "recipe/Step.h"

namespace bw {

class CUnitProcedureSet;
class Facility;
class SfcElement;

class UnitProcedure : public IUnitProcedure {
 public:
  // The row's id and name; the breakpoint from the step's text recipe.
  UnitProcedure(const CUnitProcedureSet& row, Step* step);
  UnitProcedure(long unitProcedureID, std::string name, Step* step);

  long getId() const override { return unitProcedureID_; }
  std::string getName() const override { return unitProcedureName_; }
  Step* getStep() const override { return step_; }
  // Null without a step.
  Facility* getFacility() const;
  std::string getOperationMode() const { return "BATCH"; }
  bool isBreakpoint() const { return breakpoint_; }
  bool isStoppedAtBreakpoint() const { return stoppedAtBreakpoint_; }

  void addOperationElement(SfcElement* element) { sfcTable_.addElement(element); }
  // The chart becomes empty; the elements are not deleted.
  void clearOperationElements();
  // A copy that shares the elements.
  SFCTable getSfcTable() const { return sfcTable_; }
  SFCTable& chart() { return sfcTable_; }

  // Re-reads the "Starts-After" conditions of the unit procedure from the step database;
  // rows naming no unit procedure of the step are dropped.
  void readConditionalLogic();
  Array<ScheduleConstraint> getConditions() const { return conditions_; }
  // For the step reader and tests: a condition on another unit procedure, delay in s.
  void addCondition(const ScheduleConstraint& condition) { conditions_.add(condition); }

  // Evaluates the chart; the ids of the evaluation are chart().getOperationIds().
  ChartEnd evaluateOperationSequence(int batch);

  // 0 done, 1 or 2 an error or cancel in an operation (times kept), 3 an operation stopped
  // at its breakpoint (times updated), 4 stopped at this unit procedure's breakpoint.
  int simulate(int batch);

  double getStartTime() const override { return startTime_; }
  double getEndTime() const { return endTime_; }
  // Also the START element's start and end.
  void setStartTime(double time);

  // The latest (end + delay) of the unit procedures the conditions name that ran the batch
  // to their last element; raises the start time, never lowers it.
  void applyStartsAfter(int batch);
  // The largest (start + delay) over the conditions whose unit procedure exists; at least 0.
  double getStartsAfterStartTime() const;
  // The delay of the first condition on that unit procedure, 0 without one.
  double getConditionDelay(long otherID) const;
  bool hasConditionOn(long otherID) const;
  // One of the conditions is "Starts-After" (ignoring case).
  bool hasStartsAfterCondition() const override;
  // The operation of the chart's last element (last) or of element 1 has simulated the batch.
  bool isSimulatedForBatch(int batch, bool last) const;
  // Elements of the batch take their operations' times again; then the unit procedure's.
  void updateTimesForBatch(int batch);

  void resetActiveList();
  // Every element with transitions gives its first transition the token.
  void resetTransitionTokens();
  // Trace dump to standard output while the debug-trace flag is set.
  void print() const;

 private:
  SFCTable sfcTable_;
  long unitProcedureID_ = 0;
  std::string unitProcedureName_;
  Step* step_ = nullptr;
  double startTime_ = 0;
  double endTime_ = 0;
  bool breakpoint_ = false;
  bool stoppedAtBreakpoint_ = false;
  Array<ScheduleConstraint> conditions_;
};

}  // namespace bw
